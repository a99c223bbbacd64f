#pragma once
// The program's own type faces: Tahoma and Georgia, registered for this process from the font
// folder for the duration of the run (QFontDatabase::addApplicationFont) and removed again at
// its end. Only files that lie in the font folder are registered; the program ships none.
//
// Font folder: the current user's registry value "Czcionki" under "Software\QOR" (written by the
// installer), else the data folder.
#include <QString>
#include <QStringList>

namespace qor::setup {

// The six files, in the order they are registered.
QStringList PlikiCzcionek();
QString FolderCzcionek();

void ZainstalujCzcionki(); // start hook
void OdinstalujCzcionki(); // end hook
// The files this run registered (full paths).
QStringList ZarejestrowaneCzcionki();

} // namespace qor::setup
