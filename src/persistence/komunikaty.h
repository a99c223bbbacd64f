#pragma once
// The message functions: the one way every part of the program talks to the user.
// They prepare a request of kind "uwaga" for the dialog seam (persistence/okna.h); the warning
// dialog of the ui library (or a scripted responder in tests) answers it.
//
// Fields of an "uwaga" request, as the caller gave them:
//   "tytul", "naglowek", "szczegoly", "informacja", "klucz" ("-" when silencing is not offered),
//   "oferujWyciszenie" (bool), "limitSekund" (int)
// and what the dialog shows, worked out by UkladUwagi:
//   "wiadomosc" (the message in markup), "obrazy" (QStringList of "info", "stop", "wykrzyknik",
//   "pytanie"), "przyciskOK" ("&OK" or "&Tak"), "przyciskAnuluj" ("&Anuluj" or "&Nie"),
//   "anulujWidoczny" (bool), "limitTykniec" (int).
// Answer: int 1 (OK/Tak) or 2 (Anuluj/Nie); the text "czas" means that nobody answered and the
// dialog closed itself (the message goes to the lost-messages log, the result is 1).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor {

struct Zapytanie;

// Result 1 for OK/Tak, 2 for Anuluj/Nie.
int OknoUwagi(const QString& tytul, const QString& naglowek, const QString& szczegoly, const QString& informacja, const QString& klucz,
              bool oferujWyciszenie, int limitSekund);

bool Komunikat(const QString& tekst);
bool KomunikatDwa(const QString& naglowek, const QString& szczegoly);
bool KomunikatZInfo(const QString& naglowek, const QString& szczegoly, const QString& informacja);
bool KomunikatZKluczem(const QString& tekst, const QString& klucz, bool oferujWyciszenie);

// Raises an error for the user: "%" is put in front of the text (stop picture) unless the text
// is at most one character long or already starts with "%". Throws qor::Blad.
[[noreturn]] void ZglosBlad(const QString& tekst);
// What ZglosBlad does first to reset the screen cursor (set by the application).
void UstawPrzywracanieKursora(std::function<void()> f);

// The application's title used by the message functions ("Okrevia" once the program runs).
QString TytulAplikacji();
void UstawTytulAplikacji(const QString& tytul);

// Set when the last dialog closed itself after its time-out.
bool KomunikatUtracony();
void UstawKomunikatUtracony(bool);
// The key of the current (or last) dialog; "-" when it did not offer silencing.
QString KluczKomunikatu();

// ---- what the warning dialog shows (no screen needed) -------------------------------------

// Splits a message text: the first line (up to the first CR or LF) is the heading, the rest
// after the line break the details; both trimmed.
void PodzielKomunikat(const QString& tekst, QString& naglowek, QString& szczegoly);
// Heading or details made ready for the markup: CR LF becomes "<br>", every other character
// below code 32 a space.
QString NaZnaczniki(const QString& tekst);
// Removes the leading "!" characters, then "*", then "%" (each while two or more characters remain).
QString BezZnacznikow(const QString& naglowek);

struct UkladUwagi {
    bool obrazInfo = false, obrazStop = false, obrazWykrzyknik = false, obrazPytanie = false;
    bool pytanie = false;        // "?" in the heading: buttons "&Tak"/"&Nie"
    bool anulujWidoczny = false; // with "?" in the heading or with details
    QString tytul, wiadomosc, informacja, klucz;
    bool wyciszenieWidoczne = false;
    int limitTykniec = -1; // ticks before the dialog closes itself; negative: never
    QString przyciskOK() const { return pytanie ? QStringLiteral("&Tak") : QStringLiteral("&OK"); }
    QString przyciskAnuluj() const { return pytanie ? QStringLiteral("&Nie") : QStringLiteral("&Anuluj"); }
    // The footer names the buttons shown: "Naciśnij OK, aby zakończyć." (OK only), "Naciśnij Tak
    // lub Nie, aby zakończyć." (a question), "Naciśnij OK lub Anuluj, aby zakończyć." (both).
    QString tekstStopki() const
    {
        if (pytanie) return QStringLiteral("Naciśnij Tak lub Nie, aby zakończyć.");
        return anulujWidoczny ? QStringLiteral("Naciśnij OK lub Anuluj, aby zakończyć.") : QStringLiteral("Naciśnij OK, aby zakończyć.");
    }
    QStringList obrazy() const;

    static constexpr int kInterwalMs = 200; // the dialog's timer
    static UkladUwagi utworz(const QString& tytul, const QString& naglowek, const QString& szczegoly, const QString& informacja,
                             const QString& klucz, bool oferujWyciszenie, int limitSekund);
    static UkladUwagi zZapytania(const Zapytanie& z);
};

// The count-down of the dialog: one call of tyknij() per timer tick.
class OdliczanieUwagi {
public:
    explicit OdliczanieUwagi(int limitTykniec) : limit_(limitTykniec) {}
    struct Stan {
        int postep = 0;            // per cent shown by the bar
        bool paskWidoczny = false; // the bar, above 35 %
        bool czasWidoczny = false; // the count-down text and the stop button, above 30 %
        QString tekstCzasu;
        bool zamknij = false; // time is up: close with OK and log the message
    };
    Stan tyknij();
    int licznik() const { return licznik_; }
    int limit() const { return limit_; }
    bool aktywne() const { return limit_ >= 0; }
    // The text of the stopped count-down (and of the dialog before the count-down shows).
    static QString tekstZatrzymany() { return QStringLiteral("Naciśnij OK lub Anuluj, aby zakończyć."); }

private:
    int limit_;
    int licznik_ = 0;
};

// The lost-messages log "!Stracone komunikaty.log" in the data folder.
QString PlikStraconychKomunikatow();
QString LiniaStraconegoKomunikatu(const QDateTime& kiedy, const QString& tytul, const QString& wiadomosc);
// Appends one line (time from the program's clock); Windows-1250, CR LF. When the program's
// folder cannot be written, the line goes to the same file in the configuration folder.
bool DopiszStraconyKomunikat(const QString& tytul, const QString& wiadomosc);

} // namespace qor
