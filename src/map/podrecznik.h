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
// or that of a parent, else by the window's name; "index.html" when nothing fits.
QString StronaPodrecznika(const QWidget* okno);
// Opens a page of the manual; tells the user when the manual is missing or cannot be opened.
bool OtworzPodrecznik(const QString& strona);

} // namespace qor::mapa
