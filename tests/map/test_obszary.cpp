// The area table of the map picture: every pixel gets the area a fill from it would reach, and
// the areas are numbered in the order of their first pixel row by row. Checked against a plain
// fill from every unlabelled pixel, on the shipped bitmap and on shapes whose parts meet only
// further down (a U, a comb, a spiral), where a single pass over the rows first sees several
// areas.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "map/model/bitmapa.h"
#include "map/model/obszary.h"

namespace {

constexpr uchar kCzarny = 0, kBialy = 15;

// The reference: a fill from each non-black pixel not yet reached, in row order.
std::vector<int> ObszaryWypelnianiem(const QImage& b, int* liczba)
{
    const int w = b.width(), h = b.height();
    std::vector<int> o(size_t(w) * size_t(h), -1);
    int n = 0;
    std::vector<QPoint> stos;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (b.pixelIndex(x0, y0) == kCzarny || o[size_t(y0) * w + x0] >= 0) continue;
            o[size_t(y0) * w + x0] = n;
            stos.assign(1, QPoint(x0, y0));
            while (!stos.empty()) {
                const QPoint p = stos.back();
                stos.pop_back();
                for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    if (o[size_t(q.y()) * w + q.x()] >= 0 || b.pixelIndex(q) == kCzarny) continue;
                    o[size_t(q.y()) * w + q.x()] = n;
                    stos.push_back(q);
                }
            }
            ++n;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (b.pixelIndex(x, y) == kBialy) o[size_t(y) * w + x] = -1;
    *liczba = n;
    return o;
}

// A picture from rows of characters: '#' black, '.' white, a digit the colour index.
QImage Obraz(const std::vector<const char*>& wiersze)
{
    const int h = int(wiersze.size()), w = int(strlen(wiersze[0]));
    QImage b(w, h, QImage::Format_Indexed8);
    b.setColorTable(qor::mapa::KoloryBitmapy());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = wiersze[size_t(y)][x];
            b.setPixel(x, y, c == '#' ? kCzarny : c == '.' ? kBialy : uint(c - '0'));
        }
    return b;
}

void SprawdzJakWypelnienie(const QImage& b)
{
    int n = 0;
    const std::vector<int> oczekiwane = ObszaryWypelnianiem(b, &n);
    qor::mapa::TObszaryMapy obszary;
    obszary.Zbuduj(b);
    ASSERT_EQ(obszary.LiczbaObszarow(), n);
    int bledy = 0;
    for (int y = 0; y < b.height() && bledy < 5; ++y)
        for (int x = 0; x < b.width() && bledy < 5; ++x)
            if (obszary.Obszar(x, y) != oczekiwane[size_t(y) * b.width() + x]) {
                ++bledy;
                ADD_FAILURE() << x << "," << y << ": " << obszary.Obszar(x, y) << " zamiast " << oczekiwane[size_t(y) * b.width() + x];
            }
}

TEST(ObszaryMapy, KsztaltyLaczoneNizejJakWypelnienie)
{
    const std::vector<std::vector<const char*>> ksztalty = {
        // A U: the two arms are one area, joined in the last row.
        {"3#3#3", "3#3#3", "33333"},
        // A comb whose teeth join at the bottom, beside a separate area on the right.
        {"2#2#2#2##5", "2#2#2#2##5", "2222222##5"},
        // A spiral around a black wall, with white inside it.
        {"1111111", "######1", "1...#11", "1#1##1#", "1#11111"},
        // Joins that link labels seen earlier in a chain (right to left).
        {"4#4#4#4", "4#4#4#4", "4444#44", "####444"},
        // Nothing but black, and a single pixel.
        {"###", "###"},
        {"7"},
    };
    for (size_t i = 0; i < ksztalty.size(); ++i) {
        SCOPED_TRACE(i);
        SprawdzJakWypelnienie(Obraz(ksztalty[i]));
    }
}

TEST(ObszaryMapy, MapaJakWypelnienie)
{
    const QImage b = qor::mapa::BitmapaMapy();
    ASSERT_FALSE(b.isNull());
    SprawdzJakWypelnienie(b);
}

} // namespace
