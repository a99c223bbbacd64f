#pragma once
// The About window: the program's names, version and release date, where the program and its
// settings file are, the working environment, the sources and licences of the map data, and the
// tools "Aplikacje", "Zmień zestaw danych" and "Odinstaluj".
#include <QDialog>

#include "online/o_programie.h"

class QLabel;
class QStackedWidget;
class QTextBrowser;
class TqorClickableLabel;
class TqorTabSetFlat;

namespace qor {

void PokazOProgramie();

// The "Aplikacje" entry: the running programs in the message list.
void PokazUruchomioneAplikacje();

} // namespace qor

class TeAbout : public QDialog {
    Q_OBJECT
public:
    explicit TeAbout(QWidget* parent = nullptr);

    TqorTabSetFlat* ts;
    QLabel* lbTytul;
    QLabel* imLogo;
    QStackedWidget* nb;
    QLabel* lbProdukt;
    QLabel* lbOpis;
    QLabel* lbUwagi;
    QLabel* lbWersja;
    QLabel* lbNota;
    TqorClickableLabel* lbFolder;
    TqorClickableLabel* lbUstawienia;
    TqorClickableLabel* lbData;
    TqorClickableLabel* lbSrodowisko;
    TqorClickableLabel* lAplikacje;
    TqorClickableLabel* lZestawDanych;
    TqorClickableLabel* lOdinstaluj;
    QTextBrowser* tZrodla;

    // The folder and file the two clickable labels open.
    QString Folder() const { return folder_; }
    QString PlikUstawien() const { return plik_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ustawEtykiety();
    QString folder_, plik_;
    bool pokazane_ = false;
};
