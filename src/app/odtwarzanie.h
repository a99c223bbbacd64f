#pragma once
// Restoring data files from a big copy: what the options window and the restore window do,
// without widgets.
//
// A file is restored under its entry name in its target's folder: the entry is extracted whole to
// a temporary file and renamed over the target in one step, so a failed extraction (a full disk, a
// damaged archive) keeps the current file. Entry names that are not plain file names are refused
// by the cabinet component. After a restore the program ends (without saving any open list), so
// that no list writes its old contents over the restored files.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/cab/qorcab.h"

namespace qor {

// One line of the restore window's list: the entry, its target (empty when the entry is no data
// file, settings file or auxiliary file of the program) and the markup of the line.
struct PozycjaOdtwarzania {
    QString wpis, cel, linia;
};

class TOdtwarzanieKopii {
public:
    explicit TOdtwarzanieKopii(const QString& archiwum);
    QString Archiwum() const { return CABFile1.CABFile; }
    // Reads the archive's contents (raises qor::Blad when it cannot be read).
    void Wczytaj();
    const QList<PozycjaOdtwarzania>& Pozycje() const { return pozycje_; }
    // "Odtwórz zaznaczone pliki" with the ticked lines (indexes into Pozycje()); the number
    // restored. When it is not 0 the program is ended (UstawKoniecPoOdtworzeniu).
    int OdtworzZaznaczone(const QList<int>& zaznaczone);
    // The "jako" link of one line ("entry|target"): that file alone, without ending the program.
    bool OdtworzZLinku(const QString& link);
    // Whether at least one file was restored (the window's result).
    bool Odtworzono() const { return odtworzono_; }

    TCABFile CABFile1;

private:
    bool odtworz(const QString& wpis, const QString& cel, const QString& pytanie);
    QList<PozycjaOdtwarzania> pozycje_;
    bool odtworzono_ = false;
};

// The line of one entry: SafeFormat("<z>%s|%s</z> <b>%s</b>  (%s) %s - %s<br>jako: <a href=\"%s|%s\">%s</a>").
QString LiniaPozycji(const TCABFileEntry& e, const QString& cel);

// The options window's restore page: its heading and one line per big copy in FolderKopii()
// (both patterns, each archive once).
// The lines are newest first; each carries the links "Sprawdź" (href LinkSprawdzKopie + path),
// "Usuń" (LinkUsunKopie + path) and "Odtwórz z tej kopii" (the path).
QString NaglowekListyKopii();
QStringList LinieListyKopii();
QString LiniaKopii(const QString& archiwum);
inline const char* const LinkSprawdzKopie = "sprawdz|";
inline const char* const LinkUsunKopie = "usun|";
// The big copies of a folder (FolderKopii() when empty), the newest first.
QStringList KopieOdNajnowszej(const QString& folder = QString());
// "Sprawdź": every entry of the archive extracted and checked in a temporary folder; the outcome
// in Polish in *wynik. SprawdzKopieZPytaniem also shows it.
bool SprawdzKopie(const QString& archiwum, QString* wynik);
bool SprawdzKopieZPytaniem(const QString& archiwum);
// "Usuń": asks, then deletes the archive; true when it is gone.
bool UsunKopieZPytaniem(const QString& archiwum);
// Where a restored entry goes: the current file of its kind (its recorded or default place when
// no list of it is open), the settings file, the auxiliary files, the registry stores; empty
// when the name is none of them.
QString CelOdtwarzania(const QString& wpis);

// "Odtwórz z tej kopii": asks, makes a big copy first (`kopiaPrzed`, else asks whether to), runs
// OdtworzZKopii, and after a restore ends the program once the user confirms. When the copy
// fails, asks whether to go on without it (no answer: no). True when restored.
bool OdtworzZTejKopii(const QString& archiwum, bool kopiaPrzed);
// Shows the restore window for an archive; true when at least one file was restored. Raises
// qor::Blad ("Plik nie istnieje!") when the file does not exist.
bool OdtworzZKopii(const QString& archiwum);

// The restore window (set by the window's module; tests put their own) and the end of the
// program after a restore (by default the end hooks run, the open groups of writes are written
// and the process ends at once). Restoring asks first when other programs of the maker run
// (InneProgramy) and refuses while they run.
void UstawOknoOdtwarzania(std::function<bool(const QString& archiwum)> okno);
void UstawKoniecPoOdtworzeniu(std::function<void()> koniec);
void ZakonczProgramPoOdtworzeniu();

} // namespace qor
