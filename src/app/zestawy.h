#pragma once
// Save-all and data sets.
//
// A data set is a cabinet archive (MSZIP, app/cab/qorcab.h) holding one entry per user-data file,
// named by the file name alone. The current one (CurrentDataSet) is read at start, before any
// list opens, from the current user's "Software\QOR\- Ścieżki", value "Zestaw danych", and
// written back by every SaveAll. A big backup (app/qorbackup.h) opens as a data set as well.
//
// Opening a data set replaces data files only when every entry it brings was extracted whole: the
// entries go to temporary files next to their targets first, and only then are put in place and
// the lists loaded from them. A damaged archive or a full disk leaves every current file as it was.
//
// The file dialogs are the question kind "wybierzPlik" of qor::zapytaj:
//   "tytul" QString, "katalog" QString (initial folder), "nazwa" QString (offered file name),
//   "filtr" QString ("Opis|*.wzór|Opis|*.wzór"), "zapis" bool (save dialog);
//   answer: the chosen path (QString), or an invalid QVariant for "cancel".
#include <QString>
#include <functional>

namespace qor {

class tQorList;

inline const char* const KluczZestawu = "Software\\QOR\\- Ścieżki";
inline const char* const RodzajWyboruPliku = "wybierzPlik";

// What the windows do for data sets, set by app/okna (ZarejestrujOknaZestawow): the main window
// gets the caption, and the shown windows are repainted after a set was opened. Without them
// (the qor tool, tests) nothing is shown.
struct OknaZestawow {
    std::function<void(const QString& tytul)> tytul;
    std::function<void()> odswiez;
};
void UstawOknaZestawow(OknaZestawow o);

// The full path of the current data-set archive (empty when none).
QString& CurrentDataSet();
// Reads CurrentDataSet from the registry.
void WczytajBiezacyZestaw();

// Makes `sciezka` current; the main window's caption becomes the application's title, four
// spaces and "[" + the archive's file name + "]" when that file exists, else the plain title.
// Returns whether the file exists.
bool SetCurrentDataSet(const QString& sciezka);
// The caption for a data set (what SetCurrentDataSet gives the main window).
QString TytulZZestawem(const QString& tytul, const QString& sciezka);

// Saves every opened user-data list, then packs their files into CurrentDataSet when one is
// current; writes CurrentDataSet to the registry. True when every save and the packing succeeded.
bool SaveAll();
// The packing step of SaveAll alone: the files of the opened user-data lists (each file name once)
// into a data-set archive; false (the reason in *blad) when it cannot be written. For the qor tool,
// which has no unsaved data and may not know a list's class well enough to write it back.
bool SpakujZestaw(const QString& sciezka, QString* blad = nullptr);
// Asks whether to keep the current data in a data set (a new one is named through the save
// dialog) and packs them. Raises qor::Blad while other programs of the maker run, or when no
// name was chosen. True when the data were packed.
bool KeepCurrentData();

struct WynikOtwarciaZestawu {
    int odczytane = 0;
    int brakujace = 0;
    bool otwarty = false; // the set was read (the lists now hold its files)
};
// Opens a data set: every user-data list whose file is in the archive gets it; the others are
// emptied (and reported). With `pytaj` the questions of the operation are asked; without it a set
// with another number of files than there are lists is used only with `innaLiczba`, and no report
// is shown. Errors end the operation with the warning dialog (with `blad`, there instead of the
// dialog). Nothing happens when the file does not exist.
WynikOtwarciaZestawu OtworzZestaw(const QString& sciezka, bool pytaj = true, QString* blad = nullptr, bool innaLiczba = false);
// The operation as the framework names it (result false).
bool OpenDataSet(const QString& sciezka);
// Whether any user-data list (not a reference kind) is open: what a data set would hold.
bool SaDaneZestawu();
// KeepCurrentData, then the open dialog and OpenDataSet. Raises qor::Blad as KeepCurrentData does,
// when no file was chosen and when there are no user data (SaDaneZestawu). True when a data set
// was opened.
bool SwitchDataSet();

// Moves the file of every data kind into `folder` (asking per file; one answer covers ten days per
// folder), points the kind's path, its open list and both registry values at the new place.
// A file is copied, flushed and checked before its source is deleted; a failed move leaves the
// source and the registry as they were. A file already in the folder is left alone, as is a
// target name that is taken (nothing is overwritten). Raises qor::Blad when the folder does not
// exist.
void MoveDataFiles(const QString& folder);
// The first opened list of a kind in UserLists, else in ReferenceLists, else nullptr.
tQorList* FindOpenList(int kind);

// The name offered for a new data set: "Mój zestaw danych.qor" in the program folder.
QString ProponowanyZestaw();
// The filter text of the data-set dialogs.
QString FiltrZestawow();

// Registers the data sets: the start hook that finishes a killed open and reads CurrentDataSet
// (its end clears it) and,
// once the data are loaded (step 13) and only when there are user data, the service
// "zmienZestawDanych" (SwitchDataSet, for the About window, which shows the link only then).
// The county data are no part of a data set: woj1999.dat is the map of Poland, the same for every
// company, and is saved only on request.
void ZarejestrujZestawyDanych();

} // namespace qor
