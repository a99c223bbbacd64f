#pragma once
// The one place every path of the program comes from.
//
// By default the folders are those of the running user (XDG user dirs on Linux).
// Setting the environment variable QOR_ROOT (or calling Srodowisko::ustawKorzen) moves
// every folder under that root, so tests and scripted runs never touch the real home folder:
//   $QOR_ROOT/program   program folder (unless QOR_PROGRAM_DIR names another one)
//   $QOR_ROOT/Dokumenty documents       $QOR_ROOT/Pulpit     desktop
//   $QOR_ROOT/config    settings file "qor/qor.ini" and the registry stores
//   $QOR_ROOT/run       runtime folder (single-instance markers)
//   $QOR_ROOT/c         what the Windows paths "c:\..." mean
#include <QString>

namespace qor {

class Srodowisko {
public:
    static Srodowisko& instancja();

    // Moves every folder under `korzen` (creates the folders). An empty text restores the defaults.
    void ustawKorzen(const QString& korzen);
    QString korzen() const { return korzen_; }

    QString folderProgramu() const;      // folder of the running program file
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

    // Maps a Windows path such as "c:\pomoc\powiaty.win" to a local path (drive letters go
    // under the "c" root; backslashes become slashes). Other paths are returned unchanged.
    QString sciezkaWindows(const QString& sciezka) const;

private:
    Srodowisko();
    QString wPodkatalogu(const QString& nazwa) const;
    QString korzen_;
    QString folderProgramu_;
    QString plikProgramu_;
};

inline Srodowisko& srodowisko() { return Srodowisko::instancja(); }

} // namespace qor
