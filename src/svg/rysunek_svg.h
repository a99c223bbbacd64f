#pragma once
// The SVG documents of the program (the map's "rysunek SVG" and its clipboard copy, a preview page
// saved as SVG). Qt SVG's generator lives in the module libokrevia_svg.so, built from this folder
// alone (QtCore, QtGui and QtSvg, nothing else of the program) and opened at the first SVG
// document (print/modul_svg.h): the program does not load Qt SVG at every start.
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace qor::svg {

// What a document says about itself: its size, the user units of its view box, the resolution
// its painter works in, its title and description.
struct OpisRysunku {
    QSize rozmiar;
    QRect widok;
    int rozdzielczosc = 96;
    QString tytul;
    QString opis;
};

// Paints with `rysuj` onto an SVG generator made as `opis` says and returns the whole document.
using RysujSvg = QByteArray (*)(const OpisRysunku& opis, const std::function<void(QPainter&)>& rysuj);

inline constexpr const char* kFunkcjaRysuj = "okrevia_svg_rysuj";
inline constexpr const char* kPlikModulu = "libokrevia_svg.so";

} // namespace qor::svg
