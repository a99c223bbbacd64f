#include "map/model/wypelnianie.h"

#include <algorithm>
#include <vector>

namespace qor::mapa {
namespace {

struct Ziarno {
    int x;
    int y;
};

// Pending seeds of the fill, kept between calls so that a fill allocates nothing once the stack
// has grown to the largest area seen. The program fills on the GUI thread only; the benchmark
// and tests may fill on others, hence one stack per thread.
std::vector<Ziarno>& stos()
{
    thread_local std::vector<Ziarno> s = [] {
        std::vector<Ziarno> v;
        v.reserve(4096);
        return v;
    }();
    return s;
}

} // namespace

QRect WypelnijObszar(QImage& obraz, int x, int y, uchar kolor, uchar granica)
{
    if (obraz.format() != QImage::Format_Indexed8) return {};
    const int w = obraz.width();
    const int h = obraz.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    if (obraz.constScanLine(y)[x] == granica) return {};

    // Filled pixels get a temporary marker index first, so that pixels which already carry the
    // fill index are still recognised as unvisited interior and filled through. The map's
    // pictures use indices 0..15 only; the marker is one of the top indices.
    uchar znacznik = 255;
    while (znacznik == kolor || znacznik == granica) --znacznik;

    uchar* const bity = obraz.bits(); // detaches once, before any pointer is taken
    const qsizetype krok = obraz.bytesPerLine();
    auto wiersz = [&](int r) { return bity + r * krok; };
    auto wnetrze = [&](uchar p) { return p != granica && p != znacznik; };

    int minX = x, maxX = x, minY = y, maxY = y;
    std::vector<Ziarno>& s = stos();
    s.clear();
    s.push_back({x, y});

    while (!s.empty()) {
        const Ziarno z = s.back();
        s.pop_back();
        uchar* r = wiersz(z.y);
        if (!wnetrze(r[z.x])) continue;

        int l = z.x;
        while (l > 0 && wnetrze(r[l - 1])) --l;
        int p = z.x;
        while (p < w - 1 && wnetrze(r[p + 1])) ++p;
        std::fill(r + l, r + p + 1, znacznik);

        minX = std::min(minX, l);
        maxX = std::max(maxX, p);
        minY = std::min(minY, z.y);
        maxY = std::max(maxY, z.y);

        // One seed per run of interior pixels in the rows above and below the span.
        for (int ny : {z.y - 1, z.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const uchar* n = wiersz(ny);
            int i = l;
            while (i <= p) {
                if (wnetrze(n[i])) {
                    s.push_back({i, ny});
                    while (i <= p && wnetrze(n[i])) ++i;
                } else {
                    ++i;
                }
            }
        }
    }

    for (int r = minY; r <= maxY; ++r) {
        uchar* a = wiersz(r) + minX;
        const int n = maxX - minX + 1;
        for (int i = 0; i < n; ++i) a[i] = a[i] == znacznik ? kolor : a[i];
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

} // namespace qor::mapa
