// The map bitmap is unpacked by the program's own reader of 4-bit BMP files: the same pixel
// indices as Qt's reader for the real bitmap and for small files of every row layout, and any
// other kind of file is left to Qt's reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <cstring>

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

// A BI_RLE4 file of `szer` x `wys` whose pixel data is the stream given (pairs of bytes written as
// they are).
QByteArray Rle4(int szer, int wys, const QByteArray& strumien)
{
    QByteArray b = Bmp(szer, wys, 4, 2);
    const int poczatek = 14 + 40 + 4 * 16;
    b.truncate(poczatek);
    b += strumien;
    const quint32 calosc = qToLittleEndian(quint32(b.size())), dane = qToLittleEndian(quint32(strumien.size()));
    std::memcpy(b.data() + 2, &calosc, 4);
    std::memcpy(b.data() + 34, &dane, 4);
    return b;
}

QByteArray Bajty(std::initializer_list<int> b)
{
    QByteArray w;
    for (int c : b) w.append(char(c));
    return w;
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

// A 4-bit bitmap of the given size compressed as RLE4 with the given stream.
struct PrzypadekRle4 {
    const char* opis;
    int szer, wys;
    QByteArray strumien;
};

TEST(CzytanieBmp, Rle4JakCzytnikQt)
{
    // Rows bottom-up: runs of one index and of two alternating ones, pixels as they are (an odd
    // count padded to a whole word, an even one not), the end of a row, of the bitmap, or none
    // after the last row.
    const PrzypadekRle4 przypadki[] = {
        {"jeden kolor", 4, 1, Bajty({4, 0x77, 0, 1})},
        {"naprzemian", 5, 1, Bajty({5, 0x3C, 0, 1})},
        {"dwa wiersze", 3, 2, Bajty({3, 0x11, 0, 0, 1, 0x22, 2, 0xAB, 0, 1})},
        {"piksele wprost, nieparzyście", 5, 1, Bajty({0, 3, 0x12, 0x30, 2, 0xEE, 0, 1})},
        {"piksele wprost, parzyście", 4, 1, Bajty({0, 4, 0x9A, 0xBC, 0, 1})},
        {"bez końca bitmapy", 2, 2, Bajty({2, 0x45, 0, 0, 2, 0x66, 0, 0})},
        {"255 pikseli", 300, 1, Bajty({255, 0xF0, 45, 0x0F, 0, 1})},
    };
    for (const PrzypadekRle4& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QByteArray plik = Rle4(p.szer, p.wys, p.strumien);
        const QImage nasz = CzytajBmp4(plik), qt = PrzezQt(plik);
        ASSERT_FALSE(qt.isNull());
        ASSERT_FALSE(nasz.isNull());
        EXPECT_EQ(nasz.size(), qt.size());
        EXPECT_EQ(Indeksy(nasz), Indeksy(qt.convertToFormat(QImage::Format_Indexed8, qt.colorTable())));
        EXPECT_EQ(nasz.colorTable(), KoloryBitmapy());
    }
}

TEST(CzytanieBmp, Rle4KtoryNieWypelniaWierszyDlaCzytnikaQt)
{
    const PrzypadekRle4 przypadki[] = {
        {"wiersz za długi", 3, 1, Bajty({4, 0x11, 0, 1})},
        {"piksele wprost poza wierszem", 3, 1, Bajty({0, 4, 0x12, 0x34, 0, 1})},
        {"wiersz za krótki", 4, 2, Bajty({3, 0x11, 0, 0, 4, 0x22, 0, 1})},
        {"koniec bitmapy przed ostatnim wierszem", 2, 2, Bajty({2, 0x11, 0, 1})},
        {"skok", 4, 2, Bajty({0, 2, 1, 1, 4, 0x11, 0, 1})},
        {"ucięte piksele wprost", 5, 1, Bajty({0, 5, 0x12})},
        {"ucięty strumień", 4, 2, Bajty({4, 0x11, 0, 0})},
        {"wiersze z góry", 4, -1, Bajty({4, 0x11, 0, 1})},
        {"pusty strumień", 4, 1, QByteArray()},
    };
    for (const PrzypadekRle4& p : przypadki) EXPECT_TRUE(CzytajBmp4(Rle4(p.szer, p.wys, p.strumien)).isNull()) << p.opis;
}

// The program's bitmap is compiled in as RLE4 and unpacked by this reader (not Qt's): the pixels
// of the plain 4-bit file the generator drew.
TEST(CzytanieBmp, ZasobMapyWRle4ToTeSamePiksele)
{
    ASSERT_FALSE(BitmapaMapy().isNull()); // registers the resource as well
    const QResource zasob(QStringLiteral(":/mapa/mapa.bmp"));
    ASSERT_TRUE(zasob.isValid());
    const QByteArray rle = zasob.uncompressedData();
    ASSERT_GE(rle.size(), 54);
    EXPECT_EQ(qFromLittleEndian<quint32>(rle.constData() + 30), 2u) << "BI_RLE4";
    QFile plik(QStringLiteral(OKREVIA_BIN_DIR "/../generated/mapa/mapa.bmp"));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QByteArray zwykly = plik.readAll();
    EXPECT_LT(rle.size(), zwykly.size() / 2);
    const QImage zRle = CzytajBmp4(rle), zZwyklego = CzytajBmp4(zwykly);
    ASSERT_FALSE(zRle.isNull());
    ASSERT_FALSE(zZwyklego.isNull());
    EXPECT_EQ(zRle.size(), zZwyklego.size());
    EXPECT_EQ(Indeksy(zRle), Indeksy(zZwyklego));
}
