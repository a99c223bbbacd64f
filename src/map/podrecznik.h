#pragma once
// The user manual: plain HTML pages (data/pomoc, next to the program and installed in
// share/okrevia/pomoc), opened in the desktop's browser through the shell opener of
// online/powloka.h (tests replace it, nothing starts).
#include <QString>

class QWidget;

namespace qor::mapa {

// The folder of the manual: that of the help file the start-up found when it is the manual's
// index, else "pomoc" in the program folder. Empty when there is no manual.
QString FolderPodrecznika();
// The page (file name, optionally with "#anchor") for a window: its property "StronaPodrecznika"
// or that of a parent, else by the window's name (the pick lists, the update, the technical
// contact, the About window, the backup options, the installer and the uninstaller, the print
// windows); "index.html" when nothing fits.
QString StronaPodrecznika(const QWidget* okno);
// Opens a page of the manual in the desktop's browser (xdg-open); tells the user when the manual
// is missing, and, with the manual's path, when there is no browser: xdg-open missing, or ending
// with an error (no program for web pages) a moment later. False when it could not even start.
bool OtworzPodrecznik(const QString& strona);
// F1 in every window of the program opens the manual at the page of that window (the focused
// widget's "StronaPodrecznika" up the parents, else by the window's name); windows with an F1
// command of their own keep it. Installed once, on the application object.
void WlaczPomocF1();

} // namespace qor::mapa
