#pragma once
// The map bitmap compiled into the program.
//
// 916 × 864 pixels, drawn in the 16 standard colours: white outside the country, yellow land
// counties, lime city counties, black borders (county borders one pixel wide, voivodeship
// borders and the country's outline two), two grey pixels of a caption in the lower right
// corner. Of every two 4-neighbouring pixels of different counties at least one is black, so
// an area fill bounded by black never leaves its county.
#include <QImage>
#include <QList>

namespace qor::mapa {

// The 16 standard colours in their usual order: 0 black, 1 BF0000, 2 00BF00, 3 BFBF00,
// 4 0000BF, 5 BF00BF, 6 00BFBF, 7 C0C0C0, 8 808080, 9 FF0000, 10 00FF00, 11 FFFF00, 12 0000FF,
// 13 FF00FF, 14 00FFFF, 15 FFFFFF.
const QList<QRgb>& KoloryBitmapy();

// Palette indices of the colours the map uses.
enum IndeksKoloru : uchar {
    kCzarny = 0,    // borders (legend row 2)
    kCzerwony = 9,  // marked county, hit-test fill (legend row 4)
    kLimonka = 10,  // city county (legend row 0)
    kZolty = 11,    // land county (legend row 1)
    kBialy = 15,    // outside the country (legend row 3)
    kPozaMapa = 255 // what `TStanMapy::Piksel` gives outside the picture
};

// The same colours as `KoloryBitmapy` (one table, map/model/paleta.h): 9 red, 10 lime,
// 11 yellow, 15 white.
const QList<QRgb>& PaletaMapy();
// The palette index of a colour (the nearest palette colour when it is not one of them).
uchar IndeksWPalecie(QRgb kolor);
// A picture in any format as the map keeps it: Format_Indexed8 with `PaletaMapy` and every pixel
// the index of its nearest palette colour.
QImage NaObrazMapy(const QImage& obraz);

// A 4-bit BMP file (BI_RGB, bottom-up or top-down, or BI_RLE4 whose stream fills every row) as
// Format_Indexed8 with `KoloryBitmapy`, each pixel its index in the file; a null image for any
// other file.
QImage CzytajBmp4(const QByteArray& plik);

// A copy of the map bitmap: Format_Indexed8, exactly the 16 colours above, every pixel an index
// 0..15. A null image when the resource is missing or damaged.
QImage BitmapaMapy();

} // namespace qor::mapa
