#pragma once
// The further parts of the counties made of several pieces (an exclave such as Sławków, the
// parts of rybnicki, włocławski, krakowski, zduńskowolski): one point in each part, read from
// "czesci.dat" in the program folder, which the map generator writes beside "punkty.dat".
//
// "czesci.dat": text lines ended by CR LF in Windows-1250, one a part, "%s;%s;%d;%d" with the
// voivodeship's Nazwa, the county's Nazwa and the point (pixels of the bitmap at 1:1). The county
// data file "woj1999.dat" and its format keep one point a county (`Punkt`); these points are
// kept beside the tree, by the names, so a rebuilt tree finds them again.
//
// The hit test, the repainting of a county and marking use every point of a county: a click on
// any part selects it and every part turns red.
#include <QList>
#include <QPoint>
#include <QString>

class TPowiat;

namespace qor::mapa {

// "czesci.dat" in the program folder.
QString PlikCzesci();

// The points of the further parts of a county (none for a county of one piece, or without a
// voivodeship). Read from PlikCzesci() on first need, and again when the environment's root
// changed; after pointing the program folder elsewhere call WczytajPunktyCzesci.
QList<QPoint> PunktyCzesci(const TPowiat* p);
// Every point of a county: its `Punkt` (when placed) first, then the points of its further parts.
QList<QPoint> PunktyPowiatu(const TPowiat* p);

// The table as PunktyCzesci reads it, taken once for a pass over every county (a repaint asks
// for each county twice per click; PunktyCzesci finds the table and checks the root each time).
// Valid while the table is not read again.
struct TabelaCzesci;
class CzesciPowiatow {
public:
    CzesciPowiatow();
    // The points of the further parts of a county, as PunktyCzesci gives them.
    const QList<QPoint>& Punkty(const TPowiat* p) const;

private:
    const TabelaCzesci& t_;
};

// Reads the table from a file, replacing what was read before. A missing file gives no further
// parts; a line that is not "text;text;number;number" is skipped. Returns the number of points.
int WczytajPunktyCzesci(const QString& sciezka);

} // namespace qor::mapa
