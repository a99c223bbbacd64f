#pragma once
// Printing the map ("Drukuj mapę..." in the main window's Plik menu, Ctrl+Shift+P, and a PDF from
// "Zapisz do pliku..."): one page of the print engine with a title line (the current county's
// description, or "Mapa administracyjna Polski"), the map as it is on screen (marks, the red
// county, the labels when shown) scaled to fill the text area, and under it the date and the line
// of data sources that the data licences require.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

namespace qor::mapa {

// A county label as printed: its top-left corner and height in bitmap pixels (1:1).
struct EtykietaMapy {
    QPointF polozenie;
    double wysokosc = 12;
    QString tekst;
    QFont czcionka;
    QColor kolor;
};

struct WydrukMapy {
    QImage mapa; // the bitmap as shown (1:1)
    QList<EtykietaMapy> etykiety;
    QString tytul; // empty: "Mapa administracyjna Polski"
};

// The sources line printed under the map.
QString ZrodlaDanychMapy();
// Draws the page into the current job (print/wydruk.h).
void RysujStroneMapy(const WydrukMapy& w);
// The whole job through the printer dialog (print or preview). Fails like RozpocznijWydruk.
void DrukujMape(const WydrukMapy& w);
// The page straight into a PDF file (no dialog); false with a Polish message in *blad.
bool ZapiszMapeDoPdf(const WydrukMapy& w, const QString& plik, QString* blad);

} // namespace qor::mapa
