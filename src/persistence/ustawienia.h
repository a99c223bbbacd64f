#pragma once
// The settings store: the INI file "qor.ini" plus the registry keys "Software\QOR\" + section.
// On Linux the registry is a set of text files (current user, local machine, ...) under the
// configuration folder of the environment object (see persistence/rejestr_magazyn.h).
//
// The INI file keeps the rules of a Windows profile file: sections and keys compare without
// regard to letter case, values are trimmed, a value in double quotes loses the quotes. It is
// written in Windows-1250 with CR LF line ends (UTF-8 with a byte-order mark only when a value
// holds characters outside that code page), lines the program does not know are kept as they
// are, and every change replaces the file atomically. A file that is not text starts the
// program with defaults; the user is told, and a copy of the damaged file is kept.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor {

// Registry roots by their small code: 1 current user, 2 local machine, 3 users,
// 4 dynamic data, anything else the classes root.
enum class KorzenRejestru { Klasy = 0, Uzytkownik = 1, Maszyna = 2, Uzytkownicy = 3, Dynamiczne = 4 };
KorzenRejestru KorzenZKodu(int kod);

namespace Rejestr {
// key: a registry path such as "Software\QOR\ścieżki"; name: the value name.
// Czytaj gives the stored value with its type: QString (text and expandable text), int
// (32-bit integer) or QByteArray (raw bytes); `domyslna` when the key or the value is missing.
QVariant Czytaj(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& domyslna = {});
// The low-level read as text: a text as is, an integer as its decimal text, an expandable
// text as "*** ext string ***", raw bytes as the decimal of their first four bytes
// (little-endian). A key that cannot be opened gives `domyslny` and records
// "Can't open key. " + key (see OstatniBlad).
QString CzytajWartosc(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QString& domyslny = QString());
// Writes by the type of `wartosc`: integers (and nothing else) as 32-bit integers, QByteArray
// as raw bytes, bool as "True"/"False", anything else as text. A failure shows the warning
// "Nie udała się wymiana danych z Rejestrem Windows! " + the error text, keyed
// "RegSaveErr" + today's day number so that it can be silenced for the day; returns false.
bool Zapisz(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& wartosc);
bool ZapiszRozszerzalny(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QString& wartosc);
bool Usun(KorzenRejestru korzen, const QString& klucz, const QString& nazwa);
bool UsunKlucz(KorzenRejestru korzen, const QString& klucz); // the key with every subkey
bool IstniejeKlucz(KorzenRejestru korzen, const QString& klucz);
QStringList NazwyWartosci(KorzenRejestru korzen, const QString& klucz);
QStringList Podklucze(KorzenRejestru korzen, const QString& klucz);
// The text recorded by the last read of a key that could not be opened (empty after a good read).
QString OstatniBlad();
// The file holding a root's store.
QString PlikKorzenia(KorzenRejestru korzen);
} // namespace Rejestr

namespace Ustawienia {
// INI first; when empty there, the registry (current user, "Software\QOR\" + section), else the default.
QString CzytajTekst(const QString& sekcja, const QString& klucz, const QString& domyslny = QString());
// Registry value (with the default), then the INI value with the registry's result as default.
// True when the text in lower case is "1", "true", "tak" or "yes".
bool CzytajBool(const QString& sekcja, const QString& klucz, bool domyslny = false);
// Registry value converted (with the default), then the INI value with that as default.
int CzytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna = 0);
// Writes go to the registry and to the INI file. Booleans as "True"/"False". False when either
// file could not be written: the user has been told (once a day per file), the value stays in
// memory for the rest of the run and every later write (or PonowZapisy) tries the file again.
bool ZapiszTekst(const QString& sekcja, const QString& klucz, const QString& wartosc);
bool ZapiszBool(const QString& sekcja, const QString& klucz, bool wartosc);
bool ZapiszLiczbe(const QString& sekcja, const QString& klucz, int wartosc);
// The last failed write of the run: "Nie mogę zapisać pliku <path> (<reason>)." (empty when none
// or after PonowZapisy wrote everything).
QString BladZapisu();
// Writes again every settings and registry file whose last write failed; true when all are
// written, else the failures' texts go to `bledy`. The program's end runs it.
bool PonowZapisy(QStringList* bledy = nullptr);
// The INI file alone. Reading turns every "~" into a double quote and gives at most 200
// characters; writing stores every double quote as "~" (line breaks in a value become spaces,
// so that a value can never add lines to the file). A write failure is shown to the user
// (keyed "IniSaveErr" + today's day number) and the function returns false.
QString CzytajIni(const QString& sekcja, const QString& klucz, const QString& domyslny = QString());
bool ZapiszIni(const QString& sekcja, const QString& klucz, const QString& wartosc);
bool UsunIni(const QString& sekcja, const QString& klucz);
QStringList SekcjeIni();
// How the settings store reads the bytes of a settings file (for checks of the reader): the
// entries in file order (section, key, value), the numbers of the lines it could not read,
// whether it took the file for binary, and the bytes it would write back with nothing changed
// (for a text file, the same bytes).
struct OdczytIni {
    QList<QStringList> wpisy;
    QList<int> nieczytelne;
    bool binarny = false;
    QByteArray bezZmian;
};
OdczytIni CzytajTekstIni(const QByteArray& bajty);
QStringList KluczeIni(const QString& sekcja);
// Whether a boolean text means true ("1", "true", "tak", "yes" in any letter case).
bool TekstNaBool(const QString& tekst);

// Forgets what was read (the next access reads the files again), as after a restart.
void ZapomnijOdczytane();
// Many writes at once (a window storing its options): declare a qor::ZapisGrupowy
// (persistence/rejestr_magazyn.h) around them and every file is written once at its end.
} // namespace Ustawienia

} // namespace qor
