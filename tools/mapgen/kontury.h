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

// `pierscienie[i]` are the rings of county i (closed or not), `wojewodztwo[i]` its voivodeship.
inline Kontury ZbudujKontury(const std::vector<std::vector<std::vector<QPointF>>>& pierscienie, const std::vector<int>& wojewodztwo,
                             double tolerancja)
{
    // Vertices: equal coordinates are one vertex.
    std::map<std::pair<double, double>, int> numery;
    std::vector<QPointF> wsp;
    std::vector<std::vector<std::vector<int>>> rings(pierscienie.size());
    for (size_t i = 0; i < pierscienie.size(); ++i)
        for (const auto& r : pierscienie[i]) {
            std::vector<int> ids;
            for (const QPointF& q : r) {
                const auto [it, nowy] = numery.emplace(std::make_pair(q.x(), q.y()), int(wsp.size()));
                if (nowy) wsp.push_back(q);
                if (ids.empty() || ids.back() != it->second) ids.push_back(it->second);
            }
            while (ids.size() > 1 && ids.front() == ids.back()) ids.pop_back();
            if (ids.size() >= 3) rings[i].push_back(std::move(ids));
        }
    // Edges and the counties on their sides.
    std::map<std::pair<int, int>, std::vector<int>> krawedzie;
    std::vector<std::vector<int>> sasiedzi(wsp.size());
    for (size_t i = 0; i < rings.size(); ++i)
        for (const auto& r : rings[i])
            for (size_t k = 0; k < r.size(); ++k) {
                const int a = r[k], b = r[(k + 1) % r.size()];
                std::vector<int>& w = krawedzie[{std::min(a, b), std::max(a, b)}];
                if (std::find(w.begin(), w.end(), int(i)) == w.end()) w.push_back(int(i));
                if (std::find(sasiedzi[size_t(a)].begin(), sasiedzi[size_t(a)].end(), b) == sasiedzi[size_t(a)].end())
                    sasiedzi[size_t(a)].push_back(b);
                if (std::find(sasiedzi[size_t(b)].begin(), sasiedzi[size_t(b)].end(), a) == sasiedzi[size_t(b)].end())
                    sasiedzi[size_t(b)].push_back(a);
            }
    auto wlasciciele = [&](int a, int b) -> const std::vector<int>& { return krawedzie.at({std::min(a, b), std::max(a, b)}); };
    // Junctions: other than two neighbours, or the two edges with different counties on their sides.
    std::vector<char> wezel(wsp.size(), 0);
    for (size_t v = 0; v < wsp.size(); ++v) {
        if (sasiedzi[v].size() != 2) {
            wezel[v] = 1;
            continue;
        }
        std::vector<int> a = wlasciciele(int(v), sasiedzi[v][0]), b = wlasciciele(int(v), sasiedzi[v][1]);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) wezel[v] = 1;
    }
    // Arcs between junctions; closed loops without one start at their smallest vertex.
    std::map<std::pair<int, int>, char> przebyta;
    std::vector<std::vector<int>> luki;
    auto idz = [&](int start, int nast) {
        std::vector<int> luk = {start};
        int poprz = start, v = nast;
        przebyta[{std::min(poprz, v), std::max(poprz, v)}] = 1;
        while (true) {
            luk.push_back(v);
            if (wezel[size_t(v)] || v == start) break;
            const int dalej = sasiedzi[size_t(v)][0] == poprz ? sasiedzi[size_t(v)][1] : sasiedzi[size_t(v)][0];
            poprz = v;
            v = dalej;
            przebyta[{std::min(poprz, v), std::max(poprz, v)}] = 1;
        }
        luki.push_back(std::move(luk));
    };
    for (size_t v = 0; v < wsp.size(); ++v) {
        if (!wezel[v]) continue;
        std::vector<int> s = sasiedzi[v];
        std::sort(s.begin(), s.end());
        for (int n : s)
            if (!przebyta.count({std::min(int(v), n), std::max(int(v), n)})) idz(int(v), n);
    }
    for (const auto& [k, w] : krawedzie) {
        (void)w;
        if (przebyta.count(k)) continue;
        // A loop: begin at its smallest vertex.
        int v = k.first;
        wezel[size_t(v)] = 1;
        std::vector<int> s = sasiedzi[size_t(v)];
        std::sort(s.begin(), s.end());
        idz(v, s.front());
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
        const std::vector<int>& w = wlasciciele(luk[0], luk[1]);
        LiniaGranicy l;
        l.rodzaj = w.size() < 2 || wojewodztwo[size_t(w[0])] != wojewodztwo[size_t(w[1])] ? 2 : 1;
        for (int v : luk)
            if (zostaje[size_t(v)]) l.punkty.push_back(wsp[size_t(v)]);
        wynik.linie.push_back(std::move(l));
    }
    // County borders first, so the voivodeship borders are drawn over them.
    std::stable_sort(wynik.linie.begin(), wynik.linie.end(), [](const LiniaGranicy& a, const LiniaGranicy& b) { return a.rodzaj < b.rodzaj; });
    return wynik;
}

} // namespace qor::mapgen
