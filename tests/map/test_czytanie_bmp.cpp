// The map bitmap is unpacked by the program's own reader of 4-bit BMP files: the same pixel
// indices as Qt's reader for the real bitmap and for small files of every row layout, and any
// other kind of file is left to Qt's reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "map/model/bitmapa.h"

using namespace qor::mapa;

namespace {

template <class T>
void dopisz(QByteArray& b, T v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A BMP of `szer` x `wys` (a negative height: rows top-down) with `bity` bits per pixel and the
// given compression; pixel (x, y) has index (x * 3 + y * 5) % 16.
QByteArray Bmp(int szer, int wys, quint16 bity = 4, quint32 kompresja = 0, int obciecie = 0)
{
    const int h = std::abs(wys);
    const int wiersz = (szer * bity + 31) / 32 * 4;
    const int kolory = 1 << bity;
    QByteArray piksele(wiersz * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int wPliku = wys > 0 ? h - 1 - y : y;
        for (int x = 0; x < szer; ++x) {
            const uchar i = uchar((x * 3 + y * 5) % 16);
            uchar& c = reinterpret_cast<uchar&>(piksele[wPliku * wiersz + (bity == 4 ? x / 2 : x)]);
            if (bity == 8) c = i;
            else c |= (x % 2) ? i : uchar(i << 4);
        }
    }
    QByteArray b("BM");
    const quint32 poczatek = 14 + 40 + 4 * kolory;
    dopisz<quint32>(b, poczatek + quint32(piksele.size()));
    dopisz<quint32>(b, 0);
    dopisz<quint32>(b, poczatek);
    dopisz<quint32>(b, 40);
    dopisz<qint32>(b, szer);
    dopisz<qint32>(b, wys);
    dopisz<quint16>(b, 1);
    dopisz<quint16>(b, bity);
    dopisz<quint32>(b, kompresja);
    dopisz<quint32>(b, quint32(piksele.size()));
    dopisz<qint32>(b, 2835);
    dopisz<qint32>(b, 2835);
    dopisz<quint32>(b, quint32(kolory));
    dopisz<quint32>(b, 0);
    for (int i = 0; i < kolory; ++i) dopisz<quint32>(b, quint32(i * 0x0F0F0F) & 0xFFFFFF);
    b += piksele;
    b.chop(obciecie);
    return b;
}

// The pixel indices of a picture, row by row.
QByteArray Indeksy(const QImage& o)
{
    QByteArray w;
    for (int y = 0; y < o.height(); ++y) w.append(reinterpret_cast<const char*>(o.constScanLine(y)), o.width());
    return w;
}

QImage PrzezQt(const QByteArray& b)
{
    QBuffer bufor;
    bufor.setData(b);
    QImageReader r(&bufor, "bmp");
    return r.read();
}

} // namespace

TEST(CzytanieBmp, TeSameIndeksyCoCzytnikQt)
{
    // Odd and even widths (a row's last byte half used), widths a row pads to 4 bytes, both row
    // orders; from 32 pixels on a row is unpacked 32 pixels at a time and the rest one byte at a
    // time (the widths just below, at and above each step, and the map's own width).
    for (const auto& [szer, wys] : std::vector<std::pair<int, int>>{{1, 1},
                                                                    {2, 3},
                                                                    {3, 2},
                                                                    {5, 4},
                                                                    {8, 3},
                                                                    {9, -3},
                                                                    {17, 5},
                                                                    {4, -1},
                                                                    {31, 2},
                                                                    {32, 3},
                                                                    {33, -2},
                                                                    {63, 2},
                                                                    {64, -3},
                                                                    {65, 2},
                                                                    {916, 3}}) {
        SCOPED_TRACE(testing::Message() << szer << "x" << wys);
        const QByteArray plik = Bmp(szer, wys);
        const QImage nasz = CzytajBmp4(plik), qt = PrzezQt(plik);
        ASSERT_FALSE(qt.isNull());
        ASSERT_FALSE(nasz.isNull());
        EXPECT_EQ(nasz.format(), QImage::Format_Indexed8);
        EXPECT_EQ(nasz.size(), qt.size());
        EXPECT_EQ(Indeksy(nasz), Indeksy(qt.convertToFormat(QImage::Format_Indexed8, qt.colorTable())));
        EXPECT_EQ(nasz.colorTable(), KoloryBitmapy());
    }
}

TEST(CzytanieBmp, InnePlikiDlaCzytnikaQt)
{
    struct Przypadek {
        const char* opis;
        QByteArray plik;
    };
    QByteArray naglowekV1 = Bmp(4, 2);
    naglowekV1[14] = 12; // the old 12-byte header
    QByteArray nieBmp = Bmp(4, 2);
    nieBmp[0] = 'X';
    const Przypadek przypadki[] = {
        {"8 bitów", Bmp(4, 2, 8)},      {"RLE4", Bmp(4, 2, 4, 2)}, {"ucięte piksele", Bmp(5, 4, 4, 0, 1)},
        {"stary nagłówek", naglowekV1}, {"nie BMP", nieBmp},       {"zerowa szerokość", Bmp(0, 2)},
        {"pusty", QByteArray()},
    };
    for (const Przypadek& p : przypadki) EXPECT_TRUE(CzytajBmp4(p.plik).isNull()) << p.opis;
}

TEST(CzytanieBmp, BitmapaMapyJakCzytnikQt)
{
    const QImage nasz = BitmapaMapy(); // registers the resource as well
    ASSERT_FALSE(nasz.isNull());
    const QImage qt(QStringLiteral(":/mapa/mapa.bmp"));
    ASSERT_EQ(qt.format(), QImage::Format_Indexed8);
    EXPECT_EQ(nasz.size(), qt.size());
    EXPECT_EQ(Indeksy(nasz), Indeksy(qt));
    EXPECT_EQ(nasz.colorTable(), KoloryBitmapy());
    // Unpacked again (new counties loaded), after the file's bytes were given back to the system.
    EXPECT_EQ(Indeksy(BitmapaMapy()), Indeksy(nasz));
}

// A picture with the map's own table keeps its pixels only when every index lies in the table;
// one index beyond it, wherever it is in the rows, makes the picture mapped colour by colour
// (such an index becomes the border colour).
TEST(CzytanieBmp, IndeksPozaTablicaGdziekolwiekWWierszu)
{
    const int szer = 21, wys = 3; // two eight-pixel words and five pixels more per row
    for (const QPoint miejsce : {QPoint(0, 0), QPoint(7, 0), QPoint(8, 1), QPoint(15, 2), QPoint(16, 0), QPoint(20, 2)}) {
        SCOPED_TRACE(testing::Message() << miejsce.x() << "," << miejsce.y());
        QImage o(szer, wys, QImage::Format_Indexed8);
        o.setColorTable(PaletaMapy());
        o.fill(3);
        o.scanLine(miejsce.y())[miejsce.x()] = 0x13; // setPixel refuses an index beyond the table
        const QImage m = NaObrazMapy(o);
        ASSERT_EQ(m.format(), QImage::Format_Indexed8);
        for (int y = 0; y < wys; ++y)
            for (int x = 0; x < szer; ++x) EXPECT_EQ(m.pixelIndex(x, y), QPoint(x, y) == miejsce ? int(kCzarny) : 3) << x << "," << y;
    }
    QImage calaWTablicy(szer, wys, QImage::Format_Indexed8);
    calaWTablicy.setColorTable(PaletaMapy());
    calaWTablicy.fill(15);
    EXPECT_EQ(NaObrazMapy(calaWTablicy).constBits(), calaWTablicy.constBits()); // shared, not copied
}
