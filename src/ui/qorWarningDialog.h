#pragma once
// TeQorWarningDialog: the one dialog through which the program shows messages and asks yes/no
// questions. It answers the requests of kind "uwaga" of the dialog seam (persistence/okna.h);
// what it shows is worked out by qor::UkladUwagi and its count-down by qor::OdliczanieUwagi
// (persistence/komunikaty.h).
#include <QDialog>
#include <QTextDocument>
#include <QVariant>

#include "persistence/komunikaty.h"
#include "persistence/okna.h"

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qor::ui {

// Draws the message markup of the warning dialog: "<b>", "</b>", "<br>" and
// <img src="lsys:PATH"> (the large system icon of that file). Every other "<" is shown as it is.
class EtykietaZnacznikow : public QWidget {
    Q_OBJECT
public:
    explicit EtykietaZnacznikow(QWidget* parent = nullptr);
    void ustawZnaczniki(const QString& znaczniki, int szerokosc);
    QString znaczniki() const { return znaczniki_; }
    const QTextDocument& dokument() const { return dok_; }
    // The markup as the Qt rich text it is drawn with (icons as resources "qorikona:N").
    static QString naHtml(const QString& znaczniki, QStringList* ikony = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString znaczniki_;
    QTextDocument dok_;
};

class TeQorWarningDialog : public QDialog {
    Q_OBJECT
public:
    explicit TeQorWarningDialog(const Zapytanie& z, QWidget* parent = nullptr);

    const UkladUwagi& uklad() const { return uklad_; }
    const OdliczanieUwagi& odliczanie() const { return odliczanie_; }
    bool zamknietyPrzezCzas() const { return przezCzas_; }

    // Components, named as the program's other windows refer to them.
    QLabel* iInfo;
    QLabel* iStop;
    QLabel* iWykrzyknik;
    QLabel* iQuestion;
    QFrame* panelLB;
    EtykietaZnacznikow* lb;
    QProgressBar* Gauge1;
    QLabel* lbCzas;
    QCheckBox* cbDontShowAgain;
    QPushButton* bOK;
    QPushButton* bAnuluj;
    QPushButton* bStoj;
    QLabel* lbInfo;
    QTimer* Timer1;

public Q_SLOTS:
    void tyknij();              // one tick of the count-down
    void zatrzymajOdliczanie(); // a click on the background, on lbCzas or on bStoj
    void pokazInformacje();     // lbInfo

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void poAktywacji();
    UkladUwagi uklad_;
    OdliczanieUwagi odliczanie_;
    bool przezCzas_ = false;
    bool pokazujeInformacje_ = false;
    bool aktywowany_ = false;
};

// Shows the dialog modally for a request; answers 1 or 2, or the text "czas" when it closed
// itself after its time-out.
QVariant PokazOknoUwagi(const Zapytanie& z);
// Registers the dialog for the kind "uwaga".
void ZarejestrujOknoUwagi();

} // namespace qor::ui
