#pragma once
// Border-bounded area fill on the map's 16-colour picture.
//
// The map keeps its picture as an 8-bit indexed QImage whose pixels are indices 0..15 of the
// standard 16-colour palette (see bitmapa.h). A county is an area bounded by black lines;
// painting it means filling, 4-connected, every pixel reachable from a seed without crossing a
// pixel of the border index. Pixels that already carry the fill index are filled through like
// any other interior pixel, so an area that is partly painted is painted whole.
//
// The fill is a span (scan-line) fill: it walks whole runs of a row at once, keeps its pending
// runs on an explicit stack (no recursion) and reuses that stack between calls (no allocation
// per pixel, none at all once the stack has grown to the largest area seen).
#include <QImage>
#include <QRect>

namespace qor::mapa {

// Fills the area around (x, y) bounded by pixels of index `granica` with index `kolor`.
// `obraz` must be Format_Indexed8 (anything else is left unchanged). Nothing happens when the
// seed lies outside the picture or on a border pixel. Returns the bounding rectangle of the
// pixels filled (empty when none was).
QRect WypelnijObszar(QImage& obraz, int x, int y, uchar kolor, uchar granica = 0);

} // namespace qor::mapa
