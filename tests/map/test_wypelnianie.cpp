// The border-bounded fill against a plain reference fill and on small hand-drawn pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <QStringList>

#include <deque>

#include "map/model/wypelnianie.h"

using qor::mapa::WypelnijObszar;

namespace {

// A picture from rows of digits/letters: '#' = 0 (black), '.' = 15 (white), 'y' = 11 (yellow),
// 'g' = 10 (lime), 'r' = 9 (red).
QImage obrazek(const QStringList& wiersze)
{
    QImage o(int(wiersze.first().size()), int(wiersze.size()), QImage::Format_Indexed8);
    o.setColorCount(16);
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            const QChar c = wiersze[y][x];
            uchar v = c == '#' ? 0 : c == '.' ? 15 : c == 'y' ? 11 : c == 'g' ? 10 : c == 'r' ? 9 : uchar(c.digitValue());
            o.scanLine(y)[x] = v;
        }
    return o;
}

QStringList opis(const QImage& o)
{
    QStringList w;
    for (int y = 0; y < o.height(); ++y) {
        QString s;
        for (int x = 0; x < o.width(); ++x) {
            const uchar v = o.constScanLine(y)[x];
            s += v == 0 ? '#' : v == 15 ? '.' : v == 11 ? 'y' : v == 10 ? 'g' : v == 9 ? 'r' : QChar('0' + v);
        }
        w << s;
    }
    return w;
}

// Plain breadth-first fill with a visited map: the meaning the span fill must reproduce.
QRect wzorzec(QImage& o, int x, int y, uchar kolor, uchar granica)
{
    if (x < 0 || y < 0 || x >= o.width() || y >= o.height() || o.pixelIndex(x, y) == granica) return {};
    std::vector<char> byl(size_t(o.width() * o.height()), 0);
    std::deque<QPoint> kolejka{QPoint(x, y)};
    byl[size_t(y * o.width() + x)] = 1;
    QRect r;
    while (!kolejka.empty()) {
        const QPoint p = kolejka.front();
        kolejka.pop_front();
        o.scanLine(p.y())[p.x()] = kolor;
        r |= QRect(p, QSize(1, 1));
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= o.width() || q.y() >= o.height()) continue;
            char& b = byl[size_t(q.y() * o.width() + q.x())];
            if (b || o.pixelIndex(q) == granica) continue;
            b = 1;
            kolejka.push_back(q);
        }
    }
    return r;
}

struct Przypadek {
    const char* nazwa;
    QStringList przed;
    QPoint ziarno;
    uchar kolor;
    QStringList po;
    QRect obszar;
};

} // namespace

TEST(Wypelnianie, ObrazkiWzorcowe)
{
    const Przypadek przypadki[] = {
        {"prostokąt w ramce", {"#####", "#yyy#", "#yyy#", "#####"}, {2, 1}, 9, {"#####", "#rrr#", "#rrr#", "#####"}, QRect(1, 1, 3, 2)},
        {"ziarno na granicy nic nie maluje", {"#####", "#yyy#", "#####"}, {0, 0}, 9, {"#####", "#yyy#", "#####"}, QRect()},
        {"ukośna szczelina nie przepuszcza (4-spójność)",
         {"yy#..", "yy#..", "###..", "...#y", "...#y"},
         {0, 0},
         9,
         {"rr#..", "rr#..", "###..", "...#y", "...#y"},
         QRect(0, 0, 2, 2)},
        {"przez piksele w kolorze wypełnienia i inne kolory, do granicy",
         {"######", "#yrry#", "#gyy.#", "######", "yyyyyy"},
         {1, 1},
         9,
         {"######", "#rrrr#", "#rrrr#", "######", "yyyyyy"},
         QRect(1, 1, 4, 2)},
        {"kształt U wymaga powrotu w górę",
         {"y#y#y", "y#y#y", "y#y#y", "yyyyy", "#####"},
         {4, 0},
         9,
         {"r#r#r", "r#r#r", "r#r#r", "rrrrr", "#####"},
         QRect(0, 0, 5, 4)},
        {"spirala",
         {"yyyyyyy", "######y", "yyyyy#y", "y###y#y", "y#yyy#y", "y#####y", "yyyyyyy"},
         {2, 4},
         9,
         {"rrrrrrr", "######r", "rrrrr#r", "r###r#r", "r#rrr#r", "r#####r", "rrrrrrr"},
         QRect(0, 0, 7, 7)},
        {"brzegi obrazka ograniczają jak granica", {"yyy", "yyy"}, {1, 1}, 10, {"ggg", "ggg"}, QRect(0, 0, 3, 2)},
        {"ziarno poza obrazkiem", {"yyy"}, {3, 0}, 9, {"yyy"}, QRect()},
        {"czerwony obszar maluje się z powrotem na żółto", {"#rr#", "#rr#"}, {1, 0}, 11, {"#yy#", "#yy#"}, QRect(1, 0, 2, 2)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QImage o = obrazek(p.przed);
        const QRect r = WypelnijObszar(o, p.ziarno.x(), p.ziarno.y(), p.kolor, 0);
        EXPECT_EQ(opis(o), p.po);
        EXPECT_EQ(r, p.obszar);
    }
}

TEST(Wypelnianie, LosoweObrazkiJakWzorzec)
{
    // Random mazes of black walls over a few colours; every seed of every picture must give the
    // reference result pixel for pixel.
    QRandomGenerator los(1999);
    for (int n = 0; n < 200; ++n) {
        const int w = 1 + int(los.bounded(40)), h = 1 + int(los.bounded(30));
        QImage o(w, h, QImage::Format_Indexed8);
        o.setColorCount(16);
        const int gestosc = 20 + int(los.bounded(40));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) o.scanLine(y)[x] = int(los.bounded(100)) < gestosc ? 0 : uchar(9 + los.bounded(3));
        for (int k = 0; k < 5; ++k) {
            const int x = int(los.bounded(w)), y = int(los.bounded(h));
            const uchar kolor = uchar(9 + los.bounded(3));
            QImage a = o, b = o;
            const QRect ra = WypelnijObszar(a, x, y, kolor, 0);
            const QRect rb = wzorzec(b, x, y, kolor, 0);
            ASSERT_EQ(opis(a), opis(b)) << "obrazek " << n << " ziarno " << x << "," << y;
            ASSERT_EQ(ra, rb);
            o = a;
        }
    }
}

TEST(Wypelnianie, InnaGranicaIInnyFormat)
{
    // The border index is a parameter; black is then ordinary interior.
    QImage o = obrazek({"#y8y#", "8y8##"});
    WypelnijObszar(o, 1, 0, 9, 8);
    EXPECT_EQ(opis(o), (QStringList{"rr8y#", "8r8##"}));

    // A picture in a non-indexed format is left alone.
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(Qt::yellow);
    EXPECT_TRUE(WypelnijObszar(rgb, 1, 1, 9, 0).isNull());
    EXPECT_EQ(rgb.pixel(1, 1), QColor(Qt::yellow).rgb());
}

TEST(Wypelnianie, DuzyObszarBezRekurencji)
{
    // A whole large picture in one area with a comb of walls: deep enough to overflow any
    // recursive fill, and every pixel must be reached.
    QImage o(1200, 1000, QImage::Format_Indexed8);
    o.setColorCount(16);
    o.fill(11);
    for (int x = 1; x < o.width(); x += 2)
        for (int y = (x % 4 == 1 ? 0 : 1); y < o.height() - (x % 4 == 1 ? 1 : 0); ++y) o.scanLine(y)[x] = 0;
    QImage b = o;
    WypelnijObszar(o, 0, 0, 9, 0);
    wzorzec(b, 0, 0, 9, 0);
    EXPECT_TRUE(o == b);
    EXPECT_EQ(o.pixelIndex(o.width() - 2, o.height() / 2), 9);
}
