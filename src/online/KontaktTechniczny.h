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

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class TqorClickableLabel;
class TqorDalejWsteczButton;
class TqorTabSetFlat;
class TqorUserData;
class TqorUserInfo;

namespace qor {

namespace online { class WyborHtml; }

// The release date encoded in a version "y.m.d.n": y is 99 for 1999 and 1800 + y for 200 … 299
// (226 is 2026); an unknown year code or an impossible date gives an invalid date.
QDate DataWersji(const QString& wersja);
// Whether the running program is recent enough for the technical contact: today earlier than its
// release date + 45 days (without a date: earlier than 31 December 2002).
bool WersjaAktualna();
bool WersjaAktualna(const QString& wersja, const QDate& dzis);
// The refusal shown instead of the window.
QString TekstZaStaraWersja(const QString& wersja);

// Opens the wizard for a product (checks WersjaAktualna first and raises its refusal).
void PokazKontaktTechniczny(const QString& produkt);

// The subject of the message for the chosen subject button (0, 1, 2; -1 none).
QString TematKontaktu(int wybor);

// What the message is made of.
struct SkladnikiKontaktu {
    QString temat;
    QString tresc;                            // the memo
    QList<QPair<QString, QString>> nadawca;   // the 14 rows of the contact data
    QList<QPair<QString, QString>> techniczne; // the technical rows as the user left them
    QList<QPair<QString, QString>> kontrolki; // name and text of every named control of the window
};
// The message in markup, macros expanded and every "[" + control name + "]" replaced by that
// control's text.
QString SkomponujWiadomosc(const SkladnikiKontaktu& s);
// The line put in front of a printed message.
QString NaglowekFaksu();

} // namespace qor

class TeKontaktTechniczny : public QDialog {
    Q_OBJECT
public:
    explicit TeKontaktTechniczny(const QString& produkt, QWidget* parent = nullptr);
    ~TeKontaktTechniczny() override;

    static QString KluczUstawien(); // "Software\QOR\Kontakt Techniczny"

    // The chosen subject button (0, 1, 2) or -1.
    int WybranyTemat() const;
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
    qor::online::WyborHtml* rbTechniczne;
    qor::online::WyborHtml* rbZamowienia;
    qor::online::WyborHtml* rbZlotaRybka;
    TqorUserData* udDane;
    TqorUserInfo* uiTechniczne;
    QPlainTextEdit* mTresc;
    qor::online::WyborHtml* rbDrukuj;
    qor::online::WyborHtml* rbMailem;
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
