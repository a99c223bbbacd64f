#pragma once
// Plugin modules of the program (the network, LZX and SVG modules): opened by their full path,
// never searched for by name, first beside the running program (the build folder, tests), then
// where the installation puts them relative to the program's folder. A module that opens stays
// loaded for the rest of the run.
#include <QString>
#include <functional>

class QLibrary;

namespace qor {

// Opens the module file `plik` beside the program, else in `wzgledny` (a folder relative to the
// program's folder). `pobierz` takes what the caller needs from an opened library and says
// whether all of it is there; the first library for which it does is kept. The result is empty
// then, else why no module was opened (the loader's reason, or "<path>: brak funkcji modułu").
QString OtworzModul(const char* plik, const char* wzgledny, const std::function<bool(QLibrary&)>& pobierz);

} // namespace qor
