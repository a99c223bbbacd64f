#pragma once
// Backups of the data files, shared by all the maker's programs.
//
// Small copy: before a data file is saved (tQorList::SaveToFile with its small-copy flag) the old
// file is copied next to it as "Kopia <yy><period> <name>", one copy per file and per week-like
// period (year mod 100, then month × 7 + day div 7: "Kopia 2411 Kody.dat" on 31 January 2024);
// every save of the period replaces that copy. Old copies may be deleted automatically.
//
// Big copy: one cabinet archive "qorKopiaZapasowa_yyyymmdd_hhnnss.qor" (MSZIP) in the backup
// folder, holding every data file (the reference kinds only when asked), the settings file and the
// tax-id exceptions file and the registry stores, each under its file name. Made before an
// automatic update, before a restore and every DuzeKopieCoDni days at start. A copy with no data
// file to hold is refused (nothing written). When the name is taken, "_N" (N random 0..99) goes
// before the extension, so that the copy is still found by the pattern "*qorKopia*.qor".
//
// Old big copies: after a big copy, with "Kasuj duże kopie automatycznie" the copies in the
// backup folder at least KasujDuzePoDniach days old are deleted (never the one just made); with
// "Kasuj duże kopie zapytaj" the user is asked first (only where messages are shown). At start,
// once the data are loaded, a big copy is offered when DuzeKopieCoDni days have passed since the
// last one (or since it was last declined).
//
// The settings live under the current user's "Software\QOR\Kopie zapasowe" (yes/no as "TAK"/"NIE",
// numbers as decimal text); the last big copy under "Software\QOR\-" ("Kopia zapasowa" and
// "Kopia zapasowa - data", the day number); the backup folder also under "Software\QOR\QOR",
// "Ścieżka kopii zapasowych", where the maker's other programs look for it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor {

struct TUstawieniaKopii {
    bool DuzeKopie = true;               // "Wykonuj duże kopie"
    bool KasujDuzeAutomatycznie = false; // "Kasuj duże kopie automatycznie"
    bool KasujDuzeZapytaj = true;        // "Kasuj duże kopie zapytaj"
    int DuzeKopieCoDni = 14;             // "Duże kopie co dni"
    int KasujDuzePoDniach = 21;          // "Kasuj duże kopie po dniach"
    QString SciezkaKopii;                // "Ścieżka kopii zapasowych" (empty: see FolderKopii)
    bool MaleKopie = true;               // "Wykonuj małe kopie"
    bool KasujMaleAutomatycznie = false; // "Kasuj małe kopie automatycznie"
    int KasujMalePoDniach = 21;          // "Kasuj małe kopie po dniach"
};
// The process-wide settings.
TUstawieniaKopii& UstawieniaKopii();
void WczytajUstawieniaKopii();
void ZapiszUstawieniaKopii();
inline const char* const KluczKopii = "Software\\QOR\\Kopie zapasowe";
inline const char* const KluczOstatniejKopii = "Software\\QOR\\-";

// The backup folder with a trailing "/": SciezkaKopii when it can be entered, else the documents
// folder, else the program folder. Also written under "Software\QOR\QOR".
QString FolderKopii();

// --- small copies ---------------------------------------------------------------------------------
// The name of a data file's small copy on a day (full path, in the file's folder).
QString NazwaMalejKopii(const QString& plik, const QDate& dzien);
// Copies the file to its small-copy name (written whole or not at all; the copy keeps the file's
// last-write time, as a file copy does). With `kasuj` and "Kasuj małe kopie automatycznie", then
// deletes the file's other small copies at least KasujMalePoDniach days old (today at midnight
// minus their last-write time) and says how much was freed. False when the file is missing, small
// copies are off or the copy failed; a failure never stops the save that asked for it.
bool ZrobMalaKopie(const QString& plik, bool kasuj);
// The small copies of a data file next to it ("Kopia * <name>").
QStringList MaleKopiePliku(const QString& plik);
// Every small copy in a folder ("Kopia <digits> <name>" of any file).
QStringList MaleKopieWFolderze(const QString& folder);

// --- big copies -----------------------------------------------------------------------------------
// Makes a big copy. `etykieta`: the caller's caption (the product family before an update, empty
// from the options window); `dodatkowyPlik`: a file put in first (the program file before an
// update); `pytaj`: ask first; `komunikaty`: say how it went; `zReferencyjnymi`: the reference kinds
// too. Before an update: ZrobDuzaKopie(RodzinaProduktow(), plik programu, true, true, true).
// Before a restore: ZrobDuzaKopie(QString(), QString(), false, true, false).
// True when the archive was created (its path in OstatniaDuzaKopia()).
bool ZrobDuzaKopie(const QString& etykieta, const QString& dodatkowyPlik, bool pytaj, bool komunikaty, bool zReferencyjnymi);
// Another observer of a big copy's progress (bytes packed so far, total), besides the splash window:
// the qor tool, tests.
void UstawPostepDuzejKopii(std::function<void(qint64 zrobione, qint64 wszystkie)> f);
// Why the last big copy failed (empty after one that succeeded): for the qor tool.
QString BladDuzejKopii();
// The path of the last big copy made by this process (empty before the first one).
QString OstatniaDuzaKopia();
// A data file the program ships that is no data kind (the map's woj1999.dat, punkty.dat), in the
// user's data folder under the shipped name: the user's own copy, which big copies hold and a restore
// puts back into the data folder.
bool JestWlasnaKopiaDanychWydania(const QString& nazwa);
QStringList WlasneKopieDanychWydania();
// The files a big copy would hold, in order, without two of one name (letter case ignored).
QStringList PlikiDuzejKopii(const QString& etykieta, const QString& dodatkowyPlik, bool zReferencyjnymi);
// The name of a new big copy at a moment (the "_N" form when the plain one is taken).
QString NazwaDuzejKopii(const QString& folder, const QDateTime& chwila);
// The big copies in FolderKopii() old enough to be deleted, except `pominieta`.
QStringList StareDuzeKopie(const QString& pominieta);
// Deletes them as the settings say (see above); the number deleted.
int UsunStareDuzeKopie(const QString& pominieta, bool komunikaty);
// Whether the big copy "co N dni" is due today (no record yet: today is recorded, not due).
bool DuzaKopiaNalezna();
// The English texts of the cabinet services and of the system's errors in a reason, in Polish.
QString PolskiPowodBledu(const QString& tekst);
// The big copies in a folder (FolderKopii() when empty): the files matching "*qorKopia*.cab",
// then "*qorKopia*.qor", each once.
QStringList SzukajKopii(const QString& folder = QString());

// Registers the backups: the start hook of step 4 (reads the settings; its end writes them) and
// the small copy as the action SaveToFile runs before it writes.
void ZarejestrujKopieZapasowe();

} // namespace qor
