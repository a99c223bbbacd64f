#pragma once
// The five-page wizard of the automatic update over the flow TAutoAktualizacja
// (online/aktualizacja.h), and its entry operation.
#include <QDialog>
#include <QString>

#include "online/aktualizacja.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TqorClickableLabel;
class TqorDalejWsteczButton;
class TqorHTMLComboBox;
class TqorHtmlCheckListBox;
class TqorTabSetFlat;
class TQorInfoLabel;

namespace qor {
namespace ui {
class WyborHtml;
}

// The update for a product; true when at least one file was downloaded.
bool AktualizujProgram(const QString& produkt);

} // namespace qor

class TeAutoAktualizacja : public QDialog {
    Q_OBJECT
public:
    explicit TeAutoAktualizacja(const QString& produkt, QWidget* parent = nullptr);
    ~TeAutoAktualizacja() override;

    static QString KluczUstawien(); // "Software\QOR\AutoRejestracja"
    qor::TAutoAktualizacja& Model() { return *model_; }

    TqorClickableLabel* lbPowitanie;
    TQorInfoLabel* lbUruchomione;
    QPushButton* bCoNowego;
    TqorTabSetFlat* ts;
    QStackedWidget* nb;
    QLabel* lbInformacja;
    QLabel* lbStatus1;
    TqorClickableLabel* lbInfoAktualizacji;
    TqorHtmlCheckListBox* clPliki;
    QLabel* lbWersja;
    qor::ui::WyborHtml* cbKopia;
    qor::ui::WyborHtml* cbZachowaj;
    TqorHTMLComboBox* cbSerwer;
    qor::ui::WyborHtml* rbSzybka;
    qor::ui::WyborHtml* rbTradycyjna;
    QLabel* lbNazwaPliku;
    QLabel* lbUrl;
    QLabel* lbPostep;
    QProgressBar* pbPostep;
    QLabel* lbStatus4;
    QPushButton* bZamknij;
    TqorDalejWsteczButton* dwDalej;

    // The one handler of the wizard button, before (`przed`) and after the move.
    void Krok(int strona, bool przed, bool& pozwol);
    void ZamknijClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void listaGotowa();
    void czytajUstawienia();
    void zapiszUstawienia();
    qor::TAutoAktualizacja* model_;
    bool pokazane_ = false;
};
