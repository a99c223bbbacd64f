#pragma once
// Shortcuts on Linux are freedesktop desktop entries ("<name>.desktop"):
//   - the desktop: the user's XDG desktop folder (Srodowisko::folderPulpitu);
//   - the Start menu: the user's application menu, $XDG_DATA_HOME/applications;
//   - the family folder: the subfolder "programy-qor" of the application menu, shown as the
//     submenu "Programy QOR" through a menu file in $XDG_CONFIG_HOME/menus/applications-merged
//     and a directory entry in $XDG_DATA_HOME/desktop-directories.
// A shortcut's target is the program of its "Exec" line; its description the "Comment".
#include <QString>

namespace qor::setup {

struct WpisPulpitu {
    QString nazwa;     // Name
    QString opis;      // Comment
    QString cel;       // the program started (Exec, without arguments)
    QString ikona;     // Icon
    QString kategorie; // Categories, e.g. "Office;"
};

// The file name of the shortcut of a product: the name with every character that a desktop
// file name should not hold (spaces, slashes, ...) made "-", and ".desktop".
QString NazwaPlikuSkrotu(const QString& produkt);
// The Exec value that starts `program` with no arguments (quoted and escaped as the desktop
// entry format wants), and the program back from an Exec value.
QString PolecenieExec(const QString& program);
QString ProgramZExec(const QString& exec);

// Writes a desktop entry (executable, so that desktops trust it); false on failure.
bool ZapiszSkrot(const QString& plik, const WpisPulpitu& w);
// Reads a desktop entry of an application; false when the file is not one.
bool CzytajSkrot(const QString& plik, WpisPulpitu* w);
// The shortcut of product `produkt` in `folder`, and its removal (true when none is left).
QString SciezkaSkrotu(const QString& folder, const QString& produkt);
bool UsunSkrot(const QString& folder, const QString& produkt);

// The family folder of the application menu (created with its menu files on request).
QString FolderRodziny();
QString NazwaFolderuRodziny(); // "programy-qor"
bool UtworzFolderRodziny();
// The category that puts an entry into the family's submenu.
QString KategoriaRodziny();

// The desktop shortcut check of the first run ("/pierwszyraz").
void SprawdzSkroty();

} // namespace qor::setup
