#pragma once
// The technical contact without widgets: the freshness check of the version (asking the update
// list whether a newer version exists), the contact data and which of them are required, the
// page checks, the composed message and its sending (printer or mail program). The wizard
// TeKontaktTechniczny (online/okna) only copies its controls into TKontaktTechniczny.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qor {

// The release date encoded in a version "y.m.d.n": y is 99 for 1999 and 1800 + y for 200 … 299
// (226 is 2026); an unknown year code or an impossible date gives an invalid date.
QDate DataWersji(const QString& wersja);
// Whether a version is recent enough by its age alone: today earlier than its release date + 45
// days (without a date: earlier than 31 December 2002).
bool WersjaAktualna();
bool WersjaAktualna(const QString& wersja, const QDate& dzis);
// The refusal shown instead of the window.
QString TekstZaStaraWersja(const QString& wersja);
// Whether the update list of the product, when it can be fetched and is signed, offers a file
// dated after the release day `dataProgramu`. An unreachable or refused list offers nothing.
bool ListaOferujeNowszaWersje(const QString& produkt, const QDate& dataProgramu);
// The check before the contact opens: an old program is refused only when the update list offers
// a newer version (raises the refusal then).
void SprawdzWersjeDlaKontaktu(const QString& produkt);

// The subject of the message for the chosen subject button (0, 1, 2; -1 none).
QString TematKontaktu(int wybor);

// The 14 labels of the contact data ("Imię" … "Regon"), which also name the stored values.
QStringList EtykietyDanych();
// The rows the wizard requires: first name, last name, address, town, e-mail.
QList<int> WymaganeDane();
// First name at least 2 characters, last name 3, address 6, town 4; otherwise the message
// "Musisz podać wszystkie dane poprawnie!" / "Wymagane są: imię, nazwisko, adres i miasto!" and
// false.
bool DaneKompletne(const QStringList& dane);

// What the message is made of.
struct SkladnikiKontaktu {
    QString temat;
    QString tresc;                             // the memo
    QList<QPair<QString, QString>> nadawca;    // the 14 rows of the contact data
    QList<QPair<QString, QString>> techniczne; // the technical rows as the user left them
    QList<QPair<QString, QString>> kontrolki;  // name and text of every named control of the window
};
// The message in markup, macros expanded and every "[" + control name + "]" replaced by that
// control's text.
QString SkomponujWiadomosc(const SkladnikiKontaktu& s);
// The line put in front of a printed message.
QString NaglowekFaksu();

// The flow of the wizard: its state, the page checks and the sending.
class TKontaktTechniczny {
public:
    explicit TKontaktTechniczny(const QString& produkt) : produkt_(produkt) {}
    const QString& Produkt() const { return produkt_; }

    enum Wysylka { BrakWysylki = -1, Druk = 0, Poczta = 1 };
    int temat = -1;   // the subject button (0, 1, 2) or -1
    QStringList dane; // the 14 contact values
    QString tresc;    // the memo
    Wysylka wysylka = Poczta;

    // The check made before leaving a page; raises the page's error.
    void SprawdzStrone(int strona) const;
    // The sending at "&Zakończ" of the composed message: printed (true when it went to the
    // printer, false when only previewed) or handed to the mail program (true when accepted; a
    // failure has said why in one message). True means the window closes with OK.
    bool Wyslij(const QString& wiadomosc) const;

private:
    QString produkt_;
};

} // namespace qor
