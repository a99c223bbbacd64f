#pragma once
// The map as vector shapes for files and other programs: SVG ("Zapisz do pliku..." and the
// clipboard, as "image/svg+xml") and the map of the printed page and its PDF (druk_mapy.h).
//
// What is drawn: every county's outline (model/kontury.h) filled with the colour the bitmap holds
// at its point (so the current marks and the red county show as on the screen), the county and
// voivodeship borders, the labels when they are shown (with their halo), and under the map the
// attribution line the data licences ask for (model/zrodla.h). Without the outlines file the
// bitmap is drawn instead of the shapes.
#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "map/druk_mapy.h"

namespace qor::mapa {

// The map and its labels into `cel` (painter coordinates), the aspect ratio of the bitmap kept
// and the map centred at the top; `linia` is the width of a county border in painter units
// (voivodeship borders twice that). Returns where the map went.
QRectF RysujMapeWektorowo(QPainter& p, const WydrukMapy& w, const QRectF& cel, qreal linia);

// The whole map as an SVG document: the map at 1:1 (916 × 864 user units, borders 0.5 and 1 unit
// wide) and the attribution line under it. Empty when the SVG module cannot be opened (its reason
// goes to the log, qor::Ostrzezenie): the clipboard then carries the picture alone.
QByteArray SvgMapy(const WydrukMapy& w);
// Writes SvgMapy to a file, replaced only when the whole document has been written; false with a
// Polish reason in `blad` (without the SVG module: "Brak modułu SVG …", and no file is written).
bool ZapiszMapeSvg(const WydrukMapy& w, const QString& plik, QString* blad = nullptr);

} // namespace qor::mapa
