#pragma once
// The one place every path of the program comes from.
//
// By default the folders are those of the running user (XDG user dirs on Linux).
// Setting the environment variable QOR_ROOT (or calling Srodowisko::ustawKorzen) moves
// every folder under that root, so tests and scripted runs never touch the real home folder:
//   $QOR_ROOT/program   program folder: what the program ships, read-only (unless QOR_PROGRAM_DIR
//                       names another one, or the program runs installed, when its data folder
//                       share/okrevia is used)
//   $QOR_ROOT/share/okrevia  the user's data folder ($XDG_DATA_HOME/okrevia): every data file the
//                       program writes, its logs and reports, the update's downloads
//   $QOR_ROOT/tmp       temporary work ($XDG_CACHE_HOME/okrevia/tmp)
//   $QOR_ROOT/Dokumenty documents       $QOR_ROOT/Pulpit     desktop
//   $QOR_ROOT/config    settings file "qor/qor.ini" and the registry stores
//   $QOR_ROOT/run       runtime folder (single-instance markers)
//   $QOR_ROOT/c         what the Windows paths "c:\..." mean
//   $QOR_ROOT/dom       the user's home folder as the setup tools search it
//   $QOR_ROOT/opt/qor   the default installation folder of the setup tools
//   $QOR_ROOT/applications  the desktop's application menu (desktop entries)
//   $QOR_ROOT/Trash     the desktop's Trash
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace qor {

class Srodowisko {
public:
    static Srodowisko& instancja();

    // Moves every folder under `korzen` (creates the folders). An empty text restores the defaults.
    void ustawKorzen(const QString& korzen);
    QString korzen() const { return korzen_; }

    // Folder of the running program's files: the folder of the program file; for an installed
    // program (<prefix>/bin/orba) the folder <prefix>/share/okrevia, where the install target
    // puts its data. QOR_PROGRAM_DIR or ustawFolderProgramu name another one.
    QString folderProgramu() const;
    // <prefix>/share/okrevia when the program runs installed, else empty.
    QString folderDanychInstalacji() const;
    void ustawFolderProgramu(const QString& folder);
    QString plikProgramu() const; // full path of the running program file
    void ustawPlikProgramu(const QString& plik);

    // The split between what the program ships and what it writes:
    //  - folderProgramu() is the shipped folder: read, never written;
    //  - folderDanych() is the user's data folder ($XDG_DATA_HOME/okrevia, made when missing):
    //    data lists, data sets, reports and logs, the update's list, log and downloads, copies.
    // A file of the shipped folder is read from there until a file of the same name exists in
    // the data folder: then the user's file wins (plikDoOdczytu). One exception, for a package
    // upgrade: a file the automatic update downloaded (odnotujPlikAktualizacji) loses to the
    // shipped one once the shipped file has changed since the download and is the newer of the
    // two. A file the user saved (any later durable write of it) always wins.
    QString folderDanych() const;
    void ustawFolderDanych(const QString& folder); // empty: the default again
    // The file to read for a bare file name (the user's copy or the shipped one, as above; the
    // data folder's path when neither exists, so that it can be created there).
    QString plikDoOdczytu(const QString& nazwa) const;
    // Where a file of that name is written: always the data folder.
    QString plikDoZapisu(const QString& nazwa) const;
    // plikDoOdczytu for a full path that lies directly in the data folder; other paths unchanged.
    QString sciezkaOdczytu(const QString& sciezka) const;
    // Whether a path lies in the shipped folder (symbolic links resolved as far as they exist).
    bool wFolderzeWydania(const QString& sciezka) const;
    // Called by the automatic update after it placed a file in the data folder.
    void odnotujPlikAktualizacji(const QString& sciezka);
    // Writes into the shipped folder seen by odnotujZapisTrwaly (none in a sound run).
    int liczbaZapisowDoWydania() const { return zapisyDoWydania_; }

    // Documents ($XDG_DOCUMENTS_DIR, else ~/Documents; made when missing): big copies.
    QString folderDokumentow() const;
    QString folderPulpitu() const;
    QString folderKonfiguracji() const;      // $XDG_CONFIG_HOME/qor
    QString plikUstawien() const;            // the settings file "qor.ini"
    QString plikRejestruUzytkownika() const; // registry store: current user's hive
    QString plikRejestruMaszyny() const;     // registry store: local machine's hive
    QString folderUruchomieniowy() const;    // per-user runtime folder
    QString folderTymczasowy() const;        // temporary work: $XDG_CACHE_HOME/okrevia/tmp

    // What the setup tools use (the installer, the uninstaller, the shortcut check):
    QString folderDomowy() const; // the user's home folder
    // The default installation folder (the old "c:\qor"): ~/.local/opt/qor, for root too (a
    // system-wide folder such as /opt/qor only when the user picks it).
    QString folderInstalacji() const;
    // The user's application menu: desktop entries, $XDG_DATA_HOME/applications.
    QString folderMenu() const;
    // The user's Trash ($XDG_DATA_HOME/Trash, with "files" and "info" inside).
    QString folderKosza() const;
    // Menu layout files of the user's desktop ($XDG_CONFIG_HOME/menus and
    // $XDG_DATA_HOME/desktop-directories), for the submenu of the family of programs.
    QString folderUkladuMenu() const;
    QString folderKatalogowMenu() const;

    // Maps a Windows path such as "c:\pomoc\powiaty.win" to a local path (drive letters go
    // under the "c" root; backslashes become slashes). Other paths are returned unchanged.
    QString sciezkaWindows(const QString& sciezka) const;

    // Durable writes: every file the program replaces whole and syncs to disk (settings file,
    // registry stores, data files) is reported here by the writers of persistence/zapis.h. The
    // counts serve tests and diagnostics. With QOR_DZIENNIK_ZAPISOW set, every durable write also
    // appends its file's path as one line to the file named there, and every stage of the run
    // (odnotujEtap) a line "# <stage>", so a test can count the writes of another process.
    void odnotujZapisTrwaly(const QString& plik);
    int liczbaZapisowTrwalych(const QString& plik = QString()) const; // all files when empty
    void wyzerujLicznikZapisow();
    void odnotujEtap(const QString& etap);

    // What a module keeps between calls (its caches, its marks, the hooks set on it) lives in one
    // struct of the module, held here: one object of each type, made at the first use.
    // wyczyscStan() drops them all, the last made first, so every module starts again as in a
    // fresh run (the test fixtures call it before and after each test). A state reached from a
    // destructor while they are dropped is a fresh one.
    template <class T>
    T& stan();
    void wyczyscStan();
    // The same for what a run keeps from its start to its end whatever the tests do between
    // them (the county tree that a suite of window tests reads once): wyczyscStan leaves it.
    template <class T>
    T& stanTrwaly();

private:
    Srodowisko();
    ~Srodowisko();
    void utworzRaz(const QString& folder) const;
    mutable QSet<QString> utworzone_;
    QString wPodkatalogu(const QString& nazwa) const;
    QString korzen_;
    QString folderProgramu_;
    QString folderDanych_;
    int zapisyDoWydania_ = 0;
    struct Pochodzenie {
        qint64 rozmiar = -1;
        qint64 czas = 0;
    };
    QHash<QString, Pochodzenie> czytajPochodzenie() const;
    void zapiszPochodzenie(const QHash<QString, Pochodzenie>& p);
    QString plikPochodzenia() const;
    QString plikProgramu_;
    QHash<QString, int> zapisyTrwale_;
    void dopiszDoDziennika(const QString& linia);
    mutable QString programDanych_, folderDanychInst_; // what folderDanychInstalacji found last
    struct StanModulu {
        std::type_index typ;
        std::shared_ptr<void> obiekt;
    };
    std::recursive_mutex blokadaStanow_; // a state's constructor may reach another state
    std::vector<StanModulu> stany_;      // in the order made; dropped in reverse
    std::vector<StanModulu> trwale_;     // likewise, with the environment
    template <class T>
    static T& znajdzLubUtworz(std::vector<StanModulu>& stany);
};

template <class T>
T& Srodowisko::znajdzLubUtworz(std::vector<StanModulu>& stany)
{
    const std::type_index typ(typeid(T));
    for (const StanModulu& s : stany)
        if (s.typ == typ) return *static_cast<T*>(s.obiekt.get());
    auto nowy = std::make_shared<T>();
    T& wynik = *nowy;
    stany.push_back(StanModulu{typ, std::move(nowy)});
    return wynik;
}

template <class T>
T& Srodowisko::stan()
{
    std::lock_guard<std::recursive_mutex> blokada(blokadaStanow_);
    return znajdzLubUtworz<T>(stany_);
}

template <class T>
T& Srodowisko::stanTrwaly()
{
    std::lock_guard<std::recursive_mutex> blokada(blokadaStanow_);
    return znajdzLubUtworz<T>(trwale_);
}

inline Srodowisko& srodowisko() { return Srodowisko::instancja(); }

} // namespace qor
