#pragma once
// Form cells of bank-transfer and tax payment forms, and the printer test sheet.
//
// A row of character cells (DrukujKratki) has one pattern letter per cell; the letter chooses the
// separators at the cell's edges (a bar one fifth of the cell wide, centred on the edge, rising from
// the row's bottom to the full height or, as a tick, to a fifth of it):
//   "U" full|full, "L" full|tick, "J" tick|full, "_" tick|tick,
//   "Z" tick|full before a non-"Z", "G" full after a non-"G"|tick (with the decimal comma after "Z"),
//   "M", "R" full where the neighbour has another letter, else tick; any other letter: none.
// Positions in device pixels of the canvas, sizes in tenths of a millimetre (print/wydruk.h).
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace qor {

enum StylKratek : int {
    KratkiBialyPrzecinek = 1, // the decimal comma drawn in white
    KratkiZnaczki = 2,        // draw the ticks (without: only the full-height separators)
    KratkiSlowo = 4,          // missing pattern letters: "L" first, "J" last, "_" between
    KratkiLinieBoczne = 8,    // a thin vertical line at both edges of every cell
    KratkiLiniaDol = 16,      // a line along the bottom of every cell whose letter is not a space
    KratkiLiniaGora = 32,     // ... along the top
    KratkiWielkieLitery = 64, // capitals
};

// Draws a row of `liczba` cells in `r`; returns the cell width (pixels).
int DrukujKratki(QPainter& p, const QRect& r, const QFont& czcionka, bool calyTekst, bool bezTla, int styl, const QString& wzor,
                 const QString& tekst, const QColor& linie, const QColor& tlo, int liczba, double skalaCzcionki = 1.0);

// A form field 5.5 mm tall from x to prawyX at y in the current job (the CzerwoneDruki font, the
// form line colour on white, top and bottom lines unless `bezGoryIDolu`); with the option
// Inteligentny a longer text gets more cells. Returns the row's rectangle.
QRect PoleFormularza(int x, int y, int prawyX, bool bezGoryIDolu, bool calyTekst, int liczba, const QString& wzor, const QString& tekst);
// The same with its caption above it (CzerwoneDrukiOpis, red on white, bottom at y, 3 mm in).
QRect PoleFormularzaZOpisem(int x, int y, int prawyX, bool bezGoryIDolu, bool calyTekst, int liczba, const QString& wzor,
                            const QString& tekst, const QString& opis);

// The printer test sheet ("Linijka i pasery"): rulers, registration marks, colour bars and the
// explanation, as a job of its own. True when it was drawn.
bool DrukujLinijkeIPasery();

} // namespace qor
