#pragma once
// The text functions the whole program shares.
//
// Texts are QStrings whose characters lie in Windows-1250 (persistence/kodowanie.h converts
// them to and from the bytes of the files). Positions and field numbers are 1-based.
// "Without regard to case" always means the Polish case folding of persistence/porownanie.h,
// which does not depend on the machine's locale.
#include <QString>
#include <QStringList>
#include <QStringView>

#include "persistence/porownanie.h"

namespace qor {

// ---- Formatting -----------------------------------------------------------------------------

// One argument of Format: a whole number, a floating-point number or a text (a character is
// a text of one character).
class ArgFormatu {
public:
    enum class Rodzaj { Brak, Calkowita, Zmienna, Tekst };
    ArgFormatu() = default;
    ArgFormatu(int v) : rodzaj_(Rodzaj::Calkowita), calkowita_(v) {}
    ArgFormatu(unsigned v) : rodzaj_(Rodzaj::Calkowita), calkowita_(v) {}
    ArgFormatu(long v) : rodzaj_(Rodzaj::Calkowita), calkowita_(v) {}
    ArgFormatu(long long v) : rodzaj_(Rodzaj::Calkowita), calkowita_(v) {}
    ArgFormatu(unsigned long v) : rodzaj_(Rodzaj::Calkowita), calkowita_(static_cast<qint64>(v)) {}
    ArgFormatu(unsigned long long v) : rodzaj_(Rodzaj::Calkowita), calkowita_(static_cast<qint64>(v)) {}
    ArgFormatu(double v) : rodzaj_(Rodzaj::Zmienna), zmienna_(v) {}
    ArgFormatu(float v) : rodzaj_(Rodzaj::Zmienna), zmienna_(v) {}
    ArgFormatu(const QString& v) : rodzaj_(Rodzaj::Tekst), tekst_(v) {}
    ArgFormatu(QStringView v) : rodzaj_(Rodzaj::Tekst), tekst_(v.toString()) {}
    ArgFormatu(const char16_t* v) : rodzaj_(Rodzaj::Tekst), tekst_(QString::fromUtf16(v)) {}
    ArgFormatu(const char* v) : rodzaj_(Rodzaj::Tekst), tekst_(QString::fromUtf8(v)) {} // UTF-8
    ArgFormatu(QChar v) : rodzaj_(Rodzaj::Tekst), tekst_(v) {}

    Rodzaj rodzaj() const { return rodzaj_; }
    qint64 calkowita() const { return calkowita_; }
    double zmienna() const { return zmienna_; }
    const QString& tekst() const { return tekst_; }
    QString& tekst() { return tekst_; }

private:
    Rodzaj rodzaj_ = Rodzaj::Brak;
    qint64 calkowita_ = 0;
    double zmienna_ = 0;
    QString tekst_;
};

// The program's Format: "%" [index ":"] ["-"] [width] ["." precision] type, where width,
// precision and index may be "*" (taken from the next whole-number argument) and type is one of
//   d (whole number; precision = least digits), u (unsigned), x (hexadecimal, upper case),
//   f (fixed, precision default 2), n (as f with thousands separated), e (scientific,
//   precision default 15), g (general, precision default 15), m (money: as n with " zł"),
//   s (text; precision = most characters), p (a whole number as 8 hexadecimal digits);
// "%%" gives "%". Floating-point types need a floating-point argument and d/u/x a whole number.
// Decimal digits round half away from zero.
// An invalid format, a missing argument or a wrong type throws qor::Blad with the message
// "Format '<format>' jest nieprawidłowy lub niezgodny z argumentem".
QString FormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile);
template <typename... A>
QString Format(QStringView wzor, const A&... a)
{
    const ArgFormatu t[] = {ArgFormatu(a)..., ArgFormatu()};
    return FormatZListy(wzor, t, qsizetype(sizeof...(A)));
}

// Format that never fails: text arguments longer than 1024 characters are first shortened with
// Skroc to 1024; when formatting fails the result is the error message, CR LF and the format.
QString SafeFormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile);
template <typename... A>
QString SafeFormat(QStringView wzor, const A&... a)
{
    const ArgFormatu t[] = {ArgFormatu(a)..., ArgFormatu()};
    return SafeFormatZListy(wzor, t, qsizetype(sizeof...(A)));
}

// Decimal, thousands, date and time separators the formatting uses (the program's own, not the
// machine's locale): "," "\u00A0" "." ":" by default.
QChar SeparatorDziesietny();
QChar SeparatorTysiecy();
QChar SeparatorDaty();
QChar SeparatorCzasu();
void UstawSeparatorDziesietny(QChar c);
void UstawSeparatorDaty(QChar c);

// ---- Replacing and fields --------------------------------------------------------------------

// Replaces every occurrence of `szukany` (found without regard to case) by `zamiana`, in place.
// Nothing happens when the two are identical. A replacement repeats over text it creates itself
// (two spaces -> one turns any run of spaces into one; "--" -> "-" any run of dashes), while a
// replacement that contains the find text, or differs from it only in case, is never matched
// inside itself. Linear in the length of the text.
void ZamienWszystko(QStringView szukany, QStringView zamiana, QString& tekst);
// The same, returning the result.
QString Zamienione(QStringView szukany, QStringView zamiana, QString tekst);

// Field n (from 1) of a text divided by `separator`; empty for n < 1 or too few fields.
QString Pole(QChar separator, int n, QStringView tekst);
int LiczZnaki(QChar znak, QStringView tekst);
// Removes every copy of the character from both ends of the text.
void Obetnij(QString& tekst, QChar znak = QChar(u' '));
// Shortens a text longer than n (n > 0) to at most n characters at a word boundary and appends
// the ellipsis "…"; when no space lies in the second half, the text is cut at n div 2.
QString Skroc(int n, const QString& tekst);

QString TylkoCyfry(QStringView tekst);  // "0".."9"
QString TylkoLitery(QStringView tekst); // letters, Polish letters included
// Letters, digits, "-", "." and "_" (and spaces when zeSpacjami is set).
QString ZnakiNazwy(QStringView tekst, bool zeSpacjami = false);

// Pads the text with the character on the left or on the right up to `szerokosc` characters.
QString Uzupelnij(QChar znak, bool zLewej, int szerokosc, const QString& tekst);
// The same with spaces.
QString Uzupelnij(bool zLewej, int szerokosc, const QString& tekst);

// ---- Searches in text lists (without regard to case) -----------------------------------------
// Index of the first line that ends with / starts with / contains the text, or -1.
int IndeksKonczacejSie(const QStringList& lista, QStringView tekst);
int IndeksZaczynajacejSie(const QStringList& lista, QStringView tekst);
int IndeksZawierajacej(const QStringList& lista, QStringView tekst);
bool KtoraKonczySie(const QStringList& lista, QStringView tekst);

// ---- Markup and plain text -------------------------------------------------------------------

// CR LF becomes "<br>", every other character below 32 a space.
QString TekstJednoLiniowy(const QString& tekst);
// The hidden key between the first "<z>" and the first "</z>" (any case); empty without them.
QString TekstUkryty(QStringView tekst);
// Expands the markup shortcuts "[*f7]"/"#*f7" ... "[*DATA]", "[DATA]", "[*DATADŁUGA]", "[*PATH]".
void SkrotyZnacznikow(QString& tekst);
// Deletes every stretch from `poczatek` to the end of the next `koniec` (at most 2048 stretches).
void UsunMiedzy(QStringView poczatek, QStringView koniec, QString& tekst);
// Markup to plain text with CR LF line breaks; `zostawPodstawowe` keeps <b> <i> <u> <hr>.
void ZnacznikiNaTekst(QString& tekst, bool zostawPodstawowe);
QString ZnacznikiNaTekst(const QString& tekst);

// ---- Sizes, yes/no, addresses ----------------------------------------------------------------

// "1,5 megabajtów" / "1,5 MB" ...; thresholds 1024 B, 1 MB, 1 GB.
QString RozmiarSlownie(qint64 bajty, bool dlugie);
// "1,50 MB" ...
QString RozmiarKrotko(qint64 bajty);

QString TakNie(bool tak);               // "tak" / "nie"
bool CzyTak(QStringView tekst);         // "tak", "1", "yes", "ok", "true", "prawda" in any case
QString TakNieWielkie(bool tak);        // "TAK" / "NIE": the backup settings' values
QString PrawdaFalsz(bool tak);          // "True" / "False": the registry and settings-file values
bool CzyTakUstawien(QStringView tekst); // "1", "true", "tak", "yes" in any case
// A yes/no value of the settings store written as "TAK"/"NIE" (read with CzyTakUstawien;
// a missing value gives the default).
bool CzytajTakNie(const QString& sekcja, const QString& klucz, bool domyslna);
void ZapiszTakNie(const QString& sekcja, const QString& klucz, bool wartosc);

// Capitalises the words of an address or a name: "ul. armii krajowej 5" -> "ul. Armii Krajowej 5",
// "jana pawła ii" -> "Jana Pawła II", "nowy dwór n/wisłą" -> "Nowy Dwór n/Wisłą".
QString AdresWielkieLitery(const QString& tekst);

// ---- Polish letters in 8-bit encodings ---------------------------------------------------------

enum KodowaniePolskie {
    KodowanieLacinskie = 1, // Polish letters as their plain Latin letters (diacritics removed)
    KodowanieCp852 = 2,     // code page 852 (DOS Latin 2)
    KodowanieMazovia = 3,
    KodowanieWindows1250 = 4,
    KodowanieRzedami = 5, // capitals at 80..88 hex, small letters in the next row at 90..98
    KodowanieCiagiem = 6, // capitals at 80..88 hex, small letters right after them at 89..91
    KodowanieIso88592 = 7,
};
// Converts the bytes of the 18 Polish letters from one encoding to another; every other byte
// stays. An empty text, equal encodings or an encoding outside 1..7 leave the text unchanged.
QByteArray KonwersjaPolskichLiter(int z, int na, const QByteArray& tekst);
// The same for a text of the program: its Windows-1250 bytes are converted and read back as
// Windows-1250 (from 4 to 1 removes the Polish diacritics).
QString KonwersjaPolskichLiter(int z, int na, const QString& tekst);

} // namespace qor
