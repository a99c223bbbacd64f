#pragma once
// Data kinds and where their files live.
//
// Each of the 44 data kinds has a registry value name and a default file name. The path last
// resolved for a kind is kept in DataPaths and in the registry under "Software\QOR\ścieżki"
// (local machine and current user, value named by the kind's value name), shared with the
// maker's other programs. Reference kinds (R) hold shipped data: read on first access, never
// saved by save-all, no question when their file is missing.
#include <QString>
#include <QStringList>
#include <array>

namespace qor {

inline constexpr int LiczbaRodzajow = 44;

struct RodzajDanych {
    const char* nazwaWartosci; // registry value name (UTF-8)
    const char* nazwaPliku;    // default file name (UTF-8)
    bool referencyjny;
};

// The table, indexed 0..43.
const std::array<RodzajDanych, LiczbaRodzajow>& DataKinds();
bool ReferenceKind(int kind);
QString NazwaWartosciRodzaju(int kind); // "" outside 0..43
QString DomyslnaNazwaPliku(int kind);   // "" outside 0..43
inline const char* const KluczSciezek = "Software\\QOR\\ścieżki";
// The list class that holds a kind's file (a registered class name): "tQorGenericLIst" for
// postal codes and towns, "tQorList" unless the module of a kind sets its own.
QString KlasaListyRodzaju(int kind);
void UstawKlaseListyRodzaju(int kind, const QString& klasa);
// The kind whose default file name is that of the given path (letter case ignored), or -1.
int RodzajZNazwyDomyslnej(const QString& sciezka);

// The folder of data files, with a trailing "/": the user's data folder
// (Srodowisko::folderDanych, $XDG_DATA_HOME/okrevia). A shipped file of a kind is read from the
// program's folder through the data folder's path until the data folder has its own
// (Srodowisko::sciezkaOdczytu); a path recorded in the program's folder means the data folder.
QString DataFolder();

// Per kind, the full path last resolved for it (empty until then).
QStringList& DataPaths();

// Resolves the file of a kind starting from a suggested name (may be empty or a bare file
// name); with `szukaj` a missing file is searched for and the user asked about what is found.
// Records the result in DataPaths and in the registry (unless neither the file nor its folder
// exists).
QString ResolveDataPath(int kind, const QString& nazwa, bool szukaj);

// Depth-first search of `foldery` (separated by ";") for files named `nazwa` (letter case
// ignored); appends full paths not yet in `wynik`. `plasko`: no subfolders.
void SearchDataFile(const QString& nazwa, const QString& foldery, QStringList& wynik, bool plasko = false);

int KindOfFile(const QString& nazwaLubSciezka); // 0 when no kind matches
QString KindLabel(const QString& nazwaPliku);   // the kind's value name or "(nieznany plik!)"
QString CurrentPathOfFile(const QString& nazwaPliku);

// The three-line description of a file: "plik %s\r\nzajmuje %s\r\nostatnio zapisany: %s".
QString OpisPliku(const QString& sciezka);

// Log lines (Windows-1250, CR LF). AppendLine: false only for an empty path; an input/output
// failure raises EFileError. AppendTimestampedLine: "dd-mm-yyyy hh:mm:ss - text"; a bare file
// name goes to the data folder.
bool AppendLine(const QString& sciezka, const QString& tekst);
bool AppendTimestampedLine(const QString& sciezka, const QString& tekst);
// To the program's event log (the program file's name + ".log", in the data folder) and to
// EventReport.
void LogEvent(const QString& tekst);
QString& EventReport();

// Message of the last exception met by LoadFromFile or SaveToFile.
QString& LastDataError();

// Whether a stored date-time lies within the years 1..9999 (a file may hold any bytes there).
bool DataPoprawna(double data);

} // namespace qor
