#pragma once
// The one place every path of the program comes from.
//
// By default the folders are those of the running user (XDG user dirs on Linux).
// Setting the environment variable QOR_ROOT (or calling Srodowisko::ustawKorzen) moves
// every folder under that root, so tests and scripted runs never touch the real home folder:
//   $QOR_ROOT/program   program folder (unless QOR_PROGRAM_DIR names another one, or the program
//                       runs installed, when its data folder share/okrevia is used)
//   $QOR_ROOT/Dokumenty documents       $QOR_ROOT/Pulpit     desktop
//   $QOR_ROOT/config    settings file "qor/qor.ini" and the registry stores
//   $QOR_ROOT/run       runtime folder (single-instance markers)
//   $QOR_ROOT/c         what the Windows paths "c:\..." mean
//   $QOR_ROOT/dom       the user's home folder as the setup tools search it
//   $QOR_ROOT/opt/qor   the default installation folder of the setup tools
//   $QOR_ROOT/applications  the desktop's application menu (desktop entries)
//   $QOR_ROOT/Trash     the desktop's Trash
#include <QHash>
#include <QString>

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
    QString plikProgramu() const;        // full path of the running program file
    void ustawPlikProgramu(const QString& plik);

    QString folderDokumentow() const;
    QString folderPulpitu() const;
    QString folderKonfiguracji() const;  // $XDG_CONFIG_HOME/qor
    QString plikUstawien() const;        // the settings file "qor.ini"
    QString plikRejestruUzytkownika() const; // registry store: current user's hive
    QString plikRejestruMaszyny() const;     // registry store: local machine's hive
    QString folderUruchomieniowy() const;    // per-user runtime folder
    QString folderTymczasowy() const;

    // What the setup tools use (the installer, the uninstaller, the shortcut check):
    QString folderDomowy() const;        // the user's home folder
    // The default installation folder (the old "c:\qor"): ~/.local/opt/qor, /opt/qor for root.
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

private:
    Srodowisko();
    QString wPodkatalogu(const QString& nazwa) const;
    QString korzen_;
    QString folderProgramu_;
    QString plikProgramu_;
    QHash<QString, int> zapisyTrwale_;
    void dopiszDoDziennika(const QString& linia);
    mutable QString programDanych_, folderDanych_; // what folderDanychInstalacji found last
};

inline Srodowisko& srodowisko() { return Srodowisko::instancja(); }

} // namespace qor
