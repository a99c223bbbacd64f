#pragma once
// The county outlines as vector paths, from the same projected geometry the bitmap is drawn from.
//
// Neighbouring counties share their boundary vertices (the source is arc-based), so the
// boundaries are cut into arcs between junctions (a vertex with other than two neighbours), each
// arc is simplified once (Douglas-Peucker, end points kept) and both counties on its sides take
// the same kept vertices: the simplified map has no gaps and no overlaps. An arc with one county
// on one side is the country's outline; with two counties of different voivodeships a
// voivodeship border; otherwise a county border.
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <map>
#include <utility>
#include <vector>

namespace qor::mapgen {

struct KonturPowiatu {
    std::vector<std::vector<QPointF>> pierscienie; // outer rings and holes (even-odd)
};

struct LiniaGranicy {
    int rodzaj = 1; // 1 county border, 2 voivodeship border or the country's outline
    std::vector<QPointF> punkty;
};

struct Kontury {
    std::vector<KonturPowiatu> powiaty;
    std::vector<LiniaGranicy> linie;
    int wierzcholkiPrzed = 0, wierzcholkiPo = 0;
};

namespace detail {

inline double OdlegloscOdOdcinka(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double d2 = dx * dx + dy * dy;
    double t = d2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / d2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey);
}

// Marks the vertices of ids[from..to] that Douglas-Peucker keeps at `tolerancja`.
inline void Uprosc(const std::vector<int>& ids, const std::vector<QPointF>& wsp, size_t od, size_t doo, double tolerancja,
                   std::vector<char>& zostaje)
{
    if (doo <= od + 1) return;
    double naj = -1;
    size_t k = od;
    for (size_t i = od + 1; i < doo; ++i) {
        const double d = OdlegloscOdOdcinka(wsp[size_t(ids[i])], wsp[size_t(ids[od])], wsp[size_t(ids[doo])]);
        if (d > naj) {
            naj = d;
            k = i;
        }
    }
    if (naj <= tolerancja) return;
    zostaje[size_t(ids[k])] = 1;
    Uprosc(ids, wsp, od, k, tolerancja, zostaje);
    Uprosc(ids, wsp, k, doo, tolerancja, zostaje);
}

} // namespace detail

namespace detail {

// The counties on the sides of one edge, in the order they were met (two at most but where
// polygons overlap).
struct Wlasciciele {
    int n = 0;
    int w[2] = {-1, -1};
    std::vector<int> dalsze;
    int operator[](int k) const { return k < 2 ? w[k] : dalsze[size_t(k - 2)]; }
    void dodaj(int i)
    {
        for (int k = 0; k < n; ++k)
            if ((*this)[k] == i) return;
        if (n < 2) w[n] = i;
        else dalsze.push_back(i);
        ++n;
    }
    std::vector<int> posortowane() const
    {
        std::vector<int> v;
        for (int k = 0; k < n; ++k) v.push_back((*this)[k]);
        std::sort(v.begin(), v.end());
        return v;
    }
    bool tacySami(const Wlasciciele& o) const // the same set of counties
    {
        if (n != o.n) return false;
        if (n <= 2) {
            const int a0 = std::min(w[0], n == 2 ? w[1] : w[0]), a1 = std::max(w[0], n == 2 ? w[1] : w[0]);
            const int b0 = std::min(o.w[0], n == 2 ? o.w[1] : o.w[0]), b1 = std::max(o.w[0], n == 2 ? o.w[1] : o.w[0]);
            return a0 == b0 && a1 == b1;
        }
        return posortowane() == o.posortowane();
    }
};

struct KluczPunktu {
    double x, y;
    bool operator==(const KluczPunktu& k) const { return x == k.x && y == k.y; }
};
struct SkrotPunktu {
    size_t operator()(const KluczPunktu& k) const
    {
        // (equal coordinates give one hash: a zero of either sign is taken as +0)
        const double x = k.x == 0 ? 0.0 : k.x, y = k.y == 0 ? 0.0 : k.y;
        std::uint64_t bx, by;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        return size_t((bx * 0x9E3779B97F4A7C15ull) ^ (by + 0x632BE59BD9B4E019ull + (bx << 6) + (bx >> 2)));
    }
};

} // namespace detail

// `pierscienie[i]` are the rings of county i (closed or not), `wojewodztwo[i]` its voivodeship.
inline Kontury ZbudujKontury(const std::vector<std::vector<std::vector<QPointF>>>& pierscienie, const std::vector<int>& wojewodztwo,
                             double tolerancja)
{
    // Vertices: equal coordinates are one vertex, numbered in the order first met.
    size_t wszystkich = 0;
    for (const auto& p : pierscienie)
        for (const auto& r : p) wszystkich += r.size();
    std::unordered_map<detail::KluczPunktu, int, detail::SkrotPunktu> numery;
    numery.reserve(wszystkich);
    std::vector<QPointF> wsp;
    std::vector<std::vector<std::vector<int>>> rings(pierscienie.size());
    for (size_t i = 0; i < pierscienie.size(); ++i)
        for (const auto& r : pierscienie[i]) {
            std::vector<int> ids;
            ids.reserve(r.size());
            for (const QPointF& q : r) {
                const auto [it, nowy] = numery.emplace(detail::KluczPunktu{q.x(), q.y()}, int(wsp.size()));
                if (nowy) wsp.push_back(q);
                if (ids.empty() || ids.back() != it->second) ids.push_back(it->second);
            }
            while (ids.size() > 1 && ids.front() == ids.back()) ids.pop_back();
            if (ids.size() >= 3) rings[i].push_back(std::move(ids));
        }
    // Edges and the counties on their sides. A vertex lists its neighbours in the order first
    // met, each with the edge between them.
    struct Sasiad {
        int v, krawedz;
    };
    struct Krawedz {
        int a, b; // a < b
        detail::Wlasciciele w;
        bool przebyta = false;
    };
    std::vector<Krawedz> krawedzie;
    krawedzie.reserve(wszystkich);
    std::vector<std::vector<Sasiad>> sasiedzi(wsp.size());
    auto krawedz = [&](int a, int b) -> int { // -1 when there is none
        for (const Sasiad& s : sasiedzi[size_t(a)])
            if (s.v == b) return s.krawedz;
        return -1;
    };
    for (size_t i = 0; i < rings.size(); ++i)
        for (const auto& r : rings[i])
            for (size_t k = 0; k < r.size(); ++k) {
                const int a = r[k], b = r[(k + 1) % r.size()];
                int e = krawedz(a, b);
                if (e < 0) {
                    e = int(krawedzie.size());
                    krawedzie.push_back({std::min(a, b), std::max(a, b), {}, false});
                    sasiedzi[size_t(a)].push_back({b, e});
                    sasiedzi[size_t(b)].push_back({a, e});
                }
                krawedzie[size_t(e)].w.dodaj(int(i));
            }
    auto wlasciciele = [&](int a, int b) -> const detail::Wlasciciele& { return krawedzie[size_t(krawedz(a, b))].w; };
    auto posortowaniSasiedzi = [&](int v) {
        std::vector<int> s;
        for (const Sasiad& x : sasiedzi[size_t(v)]) s.push_back(x.v);
        std::sort(s.begin(), s.end());
        return s;
    };
    // Junctions: other than two neighbours, or the two edges with different counties on their sides.
    std::vector<char> wezel(wsp.size(), 0);
    for (size_t v = 0; v < wsp.size(); ++v) {
        const auto& s = sasiedzi[v];
        if (s.size() != 2) {
            wezel[v] = 1;
            continue;
        }
        if (!krawedzie[size_t(s[0].krawedz)].w.tacySami(krawedzie[size_t(s[1].krawedz)].w)) wezel[v] = 1;
    }
    // Arcs between junctions; closed loops without one start at their smallest vertex.
    std::vector<std::vector<int>> luki;
    auto idz = [&](int start, int nast) {
        std::vector<int> luk = {start};
        int poprz = start, v = nast;
        krawedzie[size_t(krawedz(poprz, v))].przebyta = true;
        while (true) {
            luk.push_back(v);
            if (wezel[size_t(v)] || v == start) break;
            const auto& s = sasiedzi[size_t(v)];
            const int dalej = s[0].v == poprz ? s[1].v : s[0].v;
            const int e = s[0].v == poprz ? s[1].krawedz : s[0].krawedz;
            poprz = v;
            v = dalej;
            krawedzie[size_t(e)].przebyta = true;
        }
        luki.push_back(std::move(luk));
    };
    for (size_t v = 0; v < wsp.size(); ++v) {
        if (!wezel[v]) continue;
        for (int n : posortowaniSasiedzi(int(v)))
            if (!krawedzie[size_t(krawedz(int(v), n))].przebyta) idz(int(v), n);
    }
    // The edges left are loops: taken in the order of their end points.
    std::vector<int> reszta;
    for (size_t e = 0; e < krawedzie.size(); ++e)
        if (!krawedzie[e].przebyta) reszta.push_back(int(e));
    std::sort(reszta.begin(), reszta.end(), [&](int x, int y) {
        return std::make_pair(krawedzie[size_t(x)].a, krawedzie[size_t(x)].b) <
               std::make_pair(krawedzie[size_t(y)].a, krawedzie[size_t(y)].b);
    });
    for (int e : reszta) {
        if (krawedzie[size_t(e)].przebyta) continue;
        // A loop: begin at its smallest vertex.
        const int v = krawedzie[size_t(e)].a;
        wezel[size_t(v)] = 1;
        idz(v, posortowaniSasiedzi(v).front());
    }
    // Simplification, once per arc.
    std::vector<char> zostaje(wsp.size(), 0);
    for (const auto& luk : luki) {
        zostaje[size_t(luk.front())] = 1;
        zostaje[size_t(luk.back())] = 1;
        if (luk.front() == luk.back()) {
            // A loop keeps the vertex farthest from its start too, so it stays a ring.
            size_t k = 1;
            double naj = -1;
            for (size_t i = 1; i + 1 < luk.size(); ++i) {
                const double dx = wsp[size_t(luk[i])].x() - wsp[size_t(luk[0])].x();
                const double dy = wsp[size_t(luk[i])].y() - wsp[size_t(luk[0])].y();
                if (dx * dx + dy * dy > naj) {
                    naj = dx * dx + dy * dy;
                    k = i;
                }
            }
            zostaje[size_t(luk[k])] = 1;
            detail::Uprosc(luk, wsp, 0, k, tolerancja, zostaje);
            detail::Uprosc(luk, wsp, k, luk.size() - 1, tolerancja, zostaje);
        } else {
            detail::Uprosc(luk, wsp, 0, luk.size() - 1, tolerancja, zostaje);
        }
    }
    Kontury wynik;
    wynik.wierzcholkiPrzed = int(wsp.size());
    for (char z : zostaje) wynik.wierzcholkiPo += z ? 1 : 0;
    wynik.powiaty.resize(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        for (const auto& r : rings[i]) {
            std::vector<QPointF> punkty;
            for (int v : r)
                if (zostaje[size_t(v)]) punkty.push_back(wsp[size_t(v)]);
            if (punkty.size() < 3) { // a ring too small to keep its shape keeps all its vertices
                punkty.clear();
                for (int v : r) punkty.push_back(wsp[size_t(v)]);
            }
            wynik.powiaty[i].pierscienie.push_back(std::move(punkty));
        }
    for (const auto& luk : luki) {
        const detail::Wlasciciele& w = wlasciciele(luk[0], luk[1]);
        LiniaGranicy l;
        l.rodzaj = w.n < 2 || wojewodztwo[size_t(w[0])] != wojewodztwo[size_t(w[1])] ? 2 : 1;
        for (int v : luk)
            if (zostaje[size_t(v)]) l.punkty.push_back(wsp[size_t(v)]);
        wynik.linie.push_back(std::move(l));
    }
    // County borders first, so the voivodeship borders are drawn over them.
    std::stable_sort(wynik.linie.begin(), wynik.linie.end(),
                     [](const LiniaGranicy& a, const LiniaGranicy& b) { return a.rodzaj < b.rodzaj; });
    return wynik;
}

} // namespace qor::mapgen
