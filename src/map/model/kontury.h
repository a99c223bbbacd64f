#pragma once
// The county outlines as vector paths, read from "kontury.dat" in the program folder (written by
// the map generator from the same projected geometry as the bitmap; format in
// tools/mapgen/mapgen.cpp, ZapiszKontury). Coordinates are bitmap pixels at 1:1.
//
// Used to draw the map sharp above 1:1 and on screens with a device pixel ratio above 1, and for
// the vector exports; the bitmap stays the truth of the hit test and of the marks, so the view
// fills every county's path with the colour the bitmap holds at the county's point.
#include <QList>
#include <QPainterPath>
#include <QSize>
#include <QString>

class TPowiat;

namespace qor::mapa {

struct KonturyMapy {
    QSize rozmiar; // the bitmap's size the coordinates refer to
    struct Powiat {
        QString wojewodztwo, nazwa; // as in the county tree
        quint8 rodzaj = 1;
        QPainterPath obrys; // even-odd filled rings
        QRectF granice;
    };
    QList<Powiat> powiaty;        // in the file's (TERYT) order
    QPainterPath liniePowiatow;   // county borders
    QPainterPath linieWojewodztw; // voivodeship borders and the country's outline
    bool pusty() const { return powiaty.isEmpty(); }
    // The county of the tree an entry stands for (by the names), or none.
    const Powiat* dlaPowiatu(const TPowiat* p) const;
};

// "kontury.dat" in the program folder.
QString PlikKonturow();
// Reads the file; an empty result (and `blad`) when it is missing or damaged.
KonturyMapy WczytajKontury(const QString& sciezka, QString* blad = nullptr);
// The outlines of PlikKonturow(), read on first need (again when the program folder changed).
const KonturyMapy& KonturyProgramu();

} // namespace qor::mapa
