#pragma once
// Parts of counties cut off by the border lines of the map bitmap, and their joining.
//
// The bitmap is a row-major vector of palette indices (`kCzarnyPiksel` is the border), `etykieta`
// gives each pixel's county (-1 outside the country). A part is a 4-connected set of non-black
// pixels of one county.
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <vector>

namespace qor::mapgen {

constexpr uchar kCzarnyPiksel = 0;

// The parts of every county: 4-connected non-black pixels of one label. `czesc` gets the part's
// number per pixel (-1 for black and outside), the result lists each part's pixels.
inline std::vector<std::vector<size_t>> CzesciPowiatow(const std::vector<uchar>& obraz, const std::vector<int>& etykieta,
                                                       int kSzer, int kWys, std::vector<int>& czesc)
{
    std::vector<std::vector<size_t>> czesci;
    czesc.assign(obraz.size(), -1);
    std::vector<size_t> stos;
    for (size_t s = 0; s < obraz.size(); ++s) {
        if (etykieta[s] < 0 || obraz[s] == kCzarnyPiksel || czesc[s] >= 0) continue;
        const int l = etykieta[s];
        const int numer = int(czesci.size());
        czesci.emplace_back();
        stos.assign(1, s);
        czesc[s] = numer;
        while (!stos.empty()) {
            const size_t p = stos.back();
            stos.pop_back();
            czesci.back().push_back(p);
            const int x = int(p % kSzer), y = int(p / kSzer);
            const size_t sasiedzi[4] = {x > 0 ? p - 1 : p, x + 1 < kSzer ? p + 1 : p, y > 0 ? p - kSzer : p,
                                        y + 1 < kWys ? p + kSzer : p};
            for (size_t q : sasiedzi)
                if (q != p && czesc[q] < 0 && etykieta[q] == l && obraz[q] != kCzarnyPiksel) {
                    czesc[q] = numer;
                    stos.push_back(q);
                }
        }
    }
    return czesci;
}

// Parts cut off. A thin stretch of a county (a mountain strip between a city and the state
// border, the tip of a spit touching the rest only at a corner) can lose its link to the
// county's largest part to the border lines. Such a part holds no point, so a click there
// would find no county. Each cut-off part is joined again along the cheapest path of border
// pixels of its own county or of the outside (the path's pixels take the county's colour
// `kolor(county)` and every other neighbour of them turns black, so no fill can leak); a sliver
// that cannot be joined that way becomes border; a bigger part that cannot (a county made of
// separate pieces) stays as it is. A pixel once opened stays open, so joins never undo each other.
template <typename Kolor>
void ZlaczOdcieteCzesci(std::vector<uchar>& obraz, std::vector<int>& etykieta, int kSzer, int kWys, Kolor kolor)
{
    constexpr int kNajdrozszaDroga = 6; // border pixels a join may open
    constexpr size_t kDrobna = 40;      // a part this small that cannot be joined becomes border
    std::vector<char> otwarty(obraz.size(), 0);
    auto obokOtwartego = [&](size_t q, int l) {
        const int x = int(q % kSzer), y = int(q / kSzer);
        const size_t sasiedzi[4] = {x > 0 ? q - 1 : q, x + 1 < kSzer ? q + 1 : q, y > 0 ? q - kSzer : q,
                                    y + 1 < kWys ? q + kSzer : q};
        for (size_t r : sasiedzi)
            if (r != q && otwarty[r] && etykieta[r] != l) return true;
        return false;
    };
    // One change per pass (the parts are counted again after it); the bound only guards the build.
    for (int przebieg = 0; przebieg < 10000; ++przebieg) {
        std::vector<int> czesc;
        const std::vector<std::vector<size_t>> czesci = CzesciPowiatow(obraz, etykieta, kSzer, kWys, czesc);
        std::map<int, int> glowna; // county -> its largest part (the first of equal ones)
        for (int c = 0; c < int(czesci.size()); ++c) {
            const int l = etykieta[czesci[c].front()];
            auto it = glowna.find(l);
            if (it == glowna.end() || czesci[c].size() > czesci[it->second].size()) glowna[l] = c;
        }
        bool zmiana = false;
        for (int c = 0; c < int(czesci.size()); ++c) {
            const int l = etykieta[czesci[c].front()];
            if (glowna[l] == c) continue;
            // 0-1 breadth-first search from the part: a black pixel of the county or of the
            // outside costs 1, a pixel of the county's own colour 0; it ends in the largest part.
            std::vector<int> koszt(obraz.size(), std::numeric_limits<int>::max());
            std::vector<qint64> skad(obraz.size(), -1);
            std::deque<size_t> kolejka;
            for (size_t p : czesci[c]) {
                koszt[p] = 0;
                kolejka.push_back(p);
            }
            qint64 cel = -1;
            while (!kolejka.empty()) {
                const size_t p = kolejka.front();
                kolejka.pop_front();
                if (czesc[p] == glowna[l]) {
                    cel = qint64(p);
                    break;
                }
                if (koszt[p] > kNajdrozszaDroga) continue;
                const int x = int(p % kSzer), y = int(p / kSzer);
                const size_t sasiedzi[4] = {x > 0 ? p - 1 : p, x + 1 < kSzer ? p + 1 : p, y > 0 ? p - kSzer : p,
                                            y + 1 < kWys ? p + kSzer : p};
                for (size_t q : sasiedzi) {
                    if (q == p) continue;
                    const bool czarny = obraz[q] == kCzarnyPiksel;
                    if (czarny ? (etykieta[q] != l && etykieta[q] >= 0) : etykieta[q] != l) continue;
                    // A pixel opened by an earlier join stays open: no path may run next to one
                    // of another county (that would have to close it again, and joins could
                    // undo each other for ever).
                    if (czarny && obokOtwartego(q, l)) continue;
                    const int k = koszt[p] + (czarny ? 1 : 0);
                    if (k >= koszt[q]) continue;
                    koszt[q] = k;
                    skad[q] = qint64(p);
                    if (czarny) kolejka.push_back(q);
                    else kolejka.push_front(q);
                }
            }
            if (cel >= 0) {
                for (qint64 p = cel; p >= 0 && koszt[size_t(p)] > 0; p = skad[size_t(p)]) {
                    if (obraz[size_t(p)] != kCzarnyPiksel) continue;
                    etykieta[size_t(p)] = l;
                    obraz[size_t(p)] = kolor(l);
                    otwarty[size_t(p)] = 1;
                }
                // Every neighbour of another county or of the outside next to the county's
                // pixels of the path becomes border.
                for (qint64 p = cel; p >= 0 && koszt[size_t(p)] > 0; p = skad[size_t(p)]) {
                    const size_t u = size_t(p);
                    const int x = int(u % kSzer), y = int(u / kSzer);
                    const size_t sasiedzi[4] = {x > 0 ? u - 1 : u, x + 1 < kSzer ? u + 1 : u, y > 0 ? u - kSzer : u,
                                                y + 1 < kWys ? u + kSzer : u};
                    for (size_t q : sasiedzi)
                        if (q != u && etykieta[q] != l) obraz[q] = kCzarnyPiksel;
                }
            } else if (czesci[c].size() <= kDrobna) {
                for (size_t p : czesci[c]) obraz[p] = kCzarnyPiksel;
            } else {
                continue;
            }
            zmiana = true;
            break;
        }
        if (!zmiana) return;
    }
    std::fprintf(stderr, "okrevia_mapgen: nie wszystkie odcięte części powiatów dały się złączyć\n");
}

} // namespace qor::mapgen
