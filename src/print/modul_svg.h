#pragma once
// The module libokrevia_svg.so (src/svg), opened once at the first SVG document: beside the
// running program (the build, tests), then where the installation puts it relative to the
// program's folder. Qt SVG comes with it, so the program does not load it at every start.
#include <QByteArray>
#include <QString>
#include <functional>

#include "svg/rysunek_svg.h"

class QPainter;

namespace qor {

// The document `rysuj` paints onto an SVG generator made as `opis` says. False with the Polish
// reason in `blad` when the module cannot be opened ("Brak modułu SVG libokrevia_svg.so (…).").
bool RysujSvg(const svg::OpisRysunku& opis, const std::function<void(QPainter&)>& rysuj, QByteArray* dokument,
              QString* blad = nullptr);

} // namespace qor
