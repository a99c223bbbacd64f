#pragma once
// Several data files replaced as one: after a kill at any moment either every file is the old one
// or every file is the new one (opening a data set replaces all user-data files at once).
//
// The journal ("zamiana-plikow.dziennik" in the configuration folder, written whole through a
// temporary file) names every pair of temporary file and target before the first temporary file
// is made:
//   1. `przygotuj`: the journal in the state "przygotowanie";
//   2. the caller fills the temporary files (next to their targets, so that a rename replaces a
//      target in one step) and checks them; `utrwal` flushes each to disk;
//   3. `zatwierdz`: the journal in the state "zatwierdzony" (from here on the new files win),
//      every temporary file renamed over its target, the folders flushed, the journal removed.
// A process killed before 3 leaves a journal "przygotowanie": the next start removes its temporary
// files (the old files stay). Killed during 3: the next start renames what is left and the data
// set the journal names becomes current. While a replacement runs its process holds a lock
// ("zamiana-plikow.blokada"), so a start of another program never touches it.
//
// DokonczPrzerwaneZamiany (start hook of step 4, before any list opens, and the qor tool) also
// removes the temporary files that killed saves of lists left next to the data files
// (".<name>.zapis-XXXXXX", unless a running save holds them) and stale ".<name>.zestaw-*" files.
#include <QList>
#include <QString>
#include <QStringList>

namespace qor {

class ZamianaPlikow {
public:
    ZamianaPlikow();
    // Removes the temporary files and the journal unless `zatwierdz` succeeded.
    ~ZamianaPlikow();
    ZamianaPlikow(const ZamianaPlikow&) = delete;
    ZamianaPlikow& operator=(const ZamianaPlikow&) = delete;

    // Adds a target; gives the path of its temporary file (".<name>.zestaw-<random>" next to it).
    QString dodaj(const QString& cel);
    // Takes the lock and writes the journal "przygotowanie" naming every pair and the data set
    // `zestaw` (made current when a killed replacement is finished at the next start).
    // False (a Polish reason in *blad) when another process replaces files or the journal cannot
    // be written.
    bool przygotuj(const QString& zestaw, QString* blad);
    // Flushes every temporary file to disk; false (the reason) when one is missing or cannot be
    // flushed.
    bool utrwal(QString* blad);
    // The commit and the renames (see above). False when the journal cannot be written (nothing
    // replaced) or a rename fails (the journal stays, the next start finishes the replacement).
    bool zatwierdz(QString* blad);

private:
    struct Para {
        QString tymczasowy, cel;
    };
    bool zapiszDziennik(const QString& stan, QString* blad);
    void porzuc();
    QList<Para> pary_;
    QString zestaw_;
    int blokada_ = -1;
    bool przygotowany_ = false;
    bool zatwierdzony_ = false;
};

// The journal and the lock (for tests).
QString PlikDziennikaZamiany();

struct WynikNaprawyZamiany {
    bool dokonczona = false; // a committed replacement was finished
    bool wycofana = false;   // an uncommitted one was rolled back
    QString zestaw;          // the data set a finished replacement made current
    int usunieteTymczasowe = 0;
};
// Finishes or rolls back what a killed replacement left, then removes the stale temporary files
// of killed saves in the folders of the data files (`foldery`; empty: the folders of every data
// kind known to the registry, the data folder and the program folder).
WynikNaprawyZamiany DokonczPrzerwaneZamiany(const QStringList& foldery = {});

} // namespace qor
