#pragma once
// The technical contact: a six-page wizard in which the user writes the maker a question, a
// problem report or a wish, with the contact data and a description of the program and the
// computer; the message goes to the desktop's mail client or to the printer.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "online/kontakt.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QStackedWidget;
class TqorClickableLabel;
class TqorDalejWsteczButton;
class TqorTabSetFlat;
class TqorUserData;
class TqorUserInfo;

namespace qor {

namespace ui {
class WyborHtml;
}

// Opens the wizard for a product (an old program is refused when the update list offers a
// newer version: SprawdzWersjeDlaKontaktu).
void PokazKontaktTechniczny(const QString& produkt);

} // namespace qor

class TeKontaktTechniczny : public QDialog {
    Q_OBJECT
public:
    explicit TeKontaktTechniczny(const QString& produkt, QWidget* parent = nullptr);
    ~TeKontaktTechniczny() override;

    static QString KluczUstawien(); // "Software\QOR\Kontakt Techniczny"

    // The chosen subject button (0, 1, 2) or -1.
    int WybranyTemat() const;
    // The flow with the controls' state copied in.
    qor::TKontaktTechniczny Model() const;
    qor::SkladnikiKontaktu Skladniki() const;
    QString Wiadomosc() const { return qor::SkomponujWiadomosc(Skladniki()); }
    // The sending at "&Zakończ": print or mail; true when the window closed with OK.
    bool Wyslij();
    // The page check of the next button (raises the page's error).
    void SprawdzStrone(int strona);
    // Fills the technical grid (at show time).
    void WypelnijInformacje();

    QLabel* lbNaglowek;
    TqorTabSetFlat* ts;
    QStackedWidget* nb;
    qor::ui::WyborHtml* rbTechniczne;
    qor::ui::WyborHtml* rbZamowienia;
    qor::ui::WyborHtml* rbZlotaRybka;
    TqorUserData* udDane;
    TqorUserInfo* uiTechniczne;
    QPlainTextEdit* mTresc;
    qor::ui::WyborHtml* rbDrukuj;
    qor::ui::WyborHtml* rbMailem;
    QPushButton* bAnuluj; // from the second page on (on the first, the back button is "Anuluj")
    TqorDalejWsteczButton* dwWstecz;
    TqorDalejWsteczButton* dwDalej;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void ustawNaglowek();
    void ustawPrzyciski();
    void czytajUstawienia();
    void zapiszUstawienia();
    QString produkt_;
    QButtonGroup* grupaTematu_;
    QButtonGroup* grupaWysylki_;
    bool wypelnione_ = false;
};
