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
#include <span>
#include <vector>

namespace qor::mapgen {

constexpr uchar kCzarnyPiksel = 0;

// The parts of every county: 4-connected non-black pixels of one label. `czesc` gets the part's
// number per pixel (-1 for black and outside), the result lists each part's pixels.
inline std::vector<std::vector<size_t>> CzesciPowiatow(const std::vector<uchar>& obraz, const std::vector<int>& etykieta, int kSzer,
                                                       int kWys, std::vector<int>& czesc)
{
    std::vector<std::vector<size_t>> czesci;
    czesc.assign(obraz.size(), -1);
    const size_t szer = size_t(kSzer), rozmiar = size_t(kSzer) * size_t(kWys);
    struct Punkt {
        size_t p;
        int x; // its column (the walk carries it instead of dividing)
    };
    std::vector<Punkt> stos;
    for (size_t s = 0, xs = 0; s < obraz.size(); ++s, xs = xs + 1 == szer ? 0 : xs + 1) {
        if (etykieta[s] < 0 || obraz[s] == kCzarnyPiksel || czesc[s] >= 0) continue;
        const int l = etykieta[s];
        const int numer = int(czesci.size());
        czesci.emplace_back();
        std::vector<size_t>& lista = czesci.back();
        stos.assign(1, Punkt{s, int(xs)});
        czesc[s] = numer;
        auto wez = [&](size_t q, int x) {
            if (czesc[q] < 0 && etykieta[q] == l && obraz[q] != kCzarnyPiksel) {
                czesc[q] = numer;
                stos.push_back({q, x});
            }
        };
        while (!stos.empty()) {
            const Punkt t = stos.back();
            stos.pop_back();
            lista.push_back(t.p);
            // (the neighbours in the order left, right, up, down)
            if (t.x > 0) wez(t.p - 1, t.x - 1);
            if (t.x + 1 < kSzer) wez(t.p + 1, t.x + 1);
            if (t.p >= szer) wez(t.p - szer, t.x);
            if (t.p + szer < rozmiar) wez(t.p + szer, t.x);
        }
    }
    return czesci;
}

// The parts inside the rectangle of rows y0..y1 and columns x0..x1 (only those of county
// `tylko` when it is not negative), found by runs: each row's stretches of non-black pixels of one
// county, joined to the stretches of the row above they touch. The parts come in the order of
// their first pixels, each part's pixels in increasing order: part i is
// piksele[poczatki[i] .. poczatki[i + 1]), of county powiat[i].
struct CzesciBiegami {
    std::vector<quint32> piksele, poczatki;
    std::vector<int> powiat;
};
inline void ZnajdzCzesciBiegami(const std::vector<uchar>& obraz, const std::vector<int>& etykieta, int kSzer, int y0, int y1, int x0,
                                int x1, int tylko, CzesciBiegami& w)
{
    struct Bieg {
        int y, od, doo, powiat; // pixels od..doo of row y
    };
    std::vector<Bieg> biegi;
    std::vector<int> rodzic;
    std::vector<size_t> poczatekWiersza; // the first run of each row, and the end
    auto korzen = [&](int r) {
        while (rodzic[size_t(r)] != r) {
            rodzic[size_t(r)] = rodzic[size_t(rodzic[size_t(r)])];
            r = rodzic[size_t(r)];
        }
        return r;
    };
    biegi.reserve(size_t(y1 - y0 + 1) * 64);
    rodzic.reserve(biegi.capacity());
    for (int y = y0; y <= y1; ++y) {
        poczatekWiersza.push_back(biegi.size());
        const size_t wiersz = size_t(y) * size_t(kSzer);
        for (int x = x0; x <= x1;) {
            const size_t q = wiersz + size_t(x);
            const int l = etykieta[q];
            if (l < 0 || (tylko >= 0 && l != tylko) || obraz[q] == kCzarnyPiksel) {
                ++x;
                continue;
            }
            int k = x + 1;
            while (k <= x1 && etykieta[wiersz + size_t(k)] == l && obraz[wiersz + size_t(k)] != kCzarnyPiksel) ++k;
            biegi.push_back({y, x, k - 1, l});
            rodzic.push_back(int(rodzic.size()));
            x = k;
        }
    }
    poczatekWiersza.push_back(biegi.size());
    // Runs of one county touching along a column are one part.
    for (size_t r = 1; r + 1 < poczatekWiersza.size(); ++r) {
        size_t a = poczatekWiersza[r - 1];
        const size_t aKoniec = poczatekWiersza[r];
        for (size_t b = poczatekWiersza[r]; b < poczatekWiersza[r + 1]; ++b) {
            while (a < aKoniec && biegi[a].doo < biegi[b].od) ++a;
            for (size_t c = a; c < aKoniec && biegi[c].od <= biegi[b].doo; ++c)
                if (biegi[c].powiat == biegi[b].powiat) {
                    const int ka = korzen(int(c)), kb = korzen(int(b));
                    if (ka != kb) rodzic[size_t(std::max(ka, kb))] = std::min(ka, kb);
                }
        }
    }
    // Parts numbered in the order of their first runs; then their pixels, run by run.
    std::vector<int> numer(biegi.size(), -1), czescBiegu(biegi.size());
    std::vector<quint32> rozmiar;
    w.powiat.clear();
    for (size_t r = 0; r < biegi.size(); ++r) {
        const int k = korzen(int(r));
        if (numer[size_t(k)] < 0) {
            numer[size_t(k)] = int(rozmiar.size());
            rozmiar.push_back(0);
            w.powiat.push_back(biegi[r].powiat);
        }
        czescBiegu[r] = numer[size_t(k)];
        rozmiar[size_t(czescBiegu[r])] += quint32(biegi[r].doo - biegi[r].od + 1);
    }
    w.poczatki.assign(rozmiar.size() + 1, 0);
    for (size_t i = 0; i < rozmiar.size(); ++i) w.poczatki[i + 1] = w.poczatki[i] + rozmiar[i];
    w.piksele.resize(w.poczatki.back());
    std::vector<quint32> wolne(w.poczatki.begin(), w.poczatki.end() - 1);
    for (size_t r = 0; r < biegi.size(); ++r) {
        quint32& cel = wolne[size_t(czescBiegu[r])];
        const quint32 wiersz = quint32(biegi[r].y) * quint32(kSzer);
        for (int x = biegi[r].od; x <= biegi[r].doo; ++x) w.piksele[cel++] = wiersz + quint32(x);
    }
}

// The same parts as CzesciPowiatow, in the same order, kept compactly: all pixels in one array,
// part after part; `czesci[i]` is a view of part i, its pixels in increasing order (the first is
// the same, the order of the others is not that of the walk).
struct UkladCzesci {
    std::vector<quint32> piksele;
    std::vector<std::span<const quint32>> czesci;
    std::vector<std::vector<quint32>> wlasne; // (the views may point here instead, one list a part)
};
inline UkladCzesci UlozCzesci(const std::vector<uchar>& obraz, const std::vector<int>& etykieta, int kSzer, int kWys)
{
    CzesciBiegami b;
    ZnajdzCzesciBiegami(obraz, etykieta, kSzer, 0, kWys - 1, 0, kSzer - 1, -1, b);
    UkladCzesci u;
    u.piksele = std::move(b.piksele);
    u.czesci.reserve(b.powiat.size());
    for (size_t i = 0; i < b.powiat.size(); ++i) u.czesci.emplace_back(u.piksele.data() + b.poczatki[i], b.poczatki[i + 1] - b.poczatki[i]);
    return u;
}

// Parts cut off. A thin stretch of a county (a mountain strip between a city and the state
// border, the tip of a spit touching the rest only at a corner) can lose its link to the
// county's largest part to the border lines. Such a part holds no point, so a click there
// would find no county. Each cut-off part is joined again along the cheapest path of border
// pixels of its own county or of the outside (the path's pixels take the county's colour
// `kolor(county)` and every other neighbour of them turns black, so no fill can leak); a sliver
// that cannot be joined that way becomes border; a bigger part that cannot (a county made of
// separate pieces) stays as it is. A pixel once opened stays open, so joins never undo each other.
//
// With `kawalek` (the piece of its county, a separate polygon, each pixel lies in) two more
// rules hold: a part cut from the piece the county's largest part lies in may be joined along a
// longer path (a county drawn in one piece stays one area, however long the narrow stretch the
// borders closed), and the largest part of every other piece (an exclave such as Sławków) never
// becomes border, whatever its size: it keeps its colour and gets a point of its own.
//
// With `wynik` the parts of the picture left are given back, as UlozCzesci would find them.
template <typename Kolor>
void ZlaczOdcieteCzesci(std::vector<uchar>& obraz, std::vector<int>& etykieta, int kSzer, int kWys, Kolor kolor,
                        const std::vector<int>* kawalek = nullptr, UkladCzesci* wynik = nullptr)
{
    constexpr int kNajdrozszaDroga = 6; // border pixels a join may open
    constexpr int kDrogaWKawalku = 64;  // the same inside the piece of the county's largest part
    constexpr size_t kDrobna = 40;      // a part this small that cannot be joined becomes border
    const size_t rozmiar = obraz.size();
    const size_t szer = size_t(kSzer);
    auto sasiedzi4 = [&](size_t p, size_t(&s)[4]) {
        const quint32 x = quint32(p) % quint32(kSzer);
        s[0] = x > 0 ? p - 1 : p;
        s[1] = x + 1 < quint32(kSzer) ? p + 1 : p;
        s[2] = p >= szer ? p - szer : p;
        s[3] = p + szer < rozmiar ? p + szer : p;
    };

    // Every county's rectangle (rows and columns its pixels, black ones included, lie in). Taken
    // row by row, a rectangle gives the county's pixels in increasing order.
    int liczbaPowiatow = 0;
    for (int l : etykieta) liczbaPowiatow = std::max(liczbaPowiatow, l + 1);
    struct Prostokat {
        int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max(), x1 = -1, y1 = -1;
        void dodaj(int x, int y)
        {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    };
    std::vector<Prostokat> prostokat(static_cast<size_t>(liczbaPowiatow));
    std::vector<char> odwiedzony(rozmiar, 0);
    for (int y = 0; y < kWys; ++y) {
        const int* wiersz = etykieta.data() + size_t(y) * szer;
        for (int x = 0; x < kSzer;) { // by stretches of one label
            const int l = wiersz[x];
            int k = x + 1;
            while (k < kSzer && wiersz[k] == l) ++k;
            if (l >= 0) {
                prostokat[size_t(l)].dodaj(x, y);
                prostokat[size_t(l)].dodaj(k - 1, y);
            }
            x = k;
        }
    }

    // The parts, found once and then again only for the counties a change touched (parts of a
    // county in the order of their first pixels). A part searched from needs its pixels in the
    // order of the depth-first walk from its first pixel (the search's queue starts in that
    // order): that order is made when it is first needed.
    struct Czesc {
        int powiat = -1;
        std::vector<quint32> piksele;   // in increasing order
        std::vector<quint32> wgSciezki; // in the order of the walk, once made
    };
    std::vector<Czesc> czesci;
    std::vector<std::vector<int>> czesciPowiatu(static_cast<size_t>(liczbaPowiatow)); // in the order of their first pixels
    std::vector<int> czesc(rozmiar, -1);
    CzesciBiegami biegi;
    auto przyjmij = [&](const CzesciBiegami& b) {
        for (size_t i = 0; i < b.powiat.size(); ++i) {
            const int numer = int(czesci.size());
            czesci.push_back({b.powiat[i],
                              std::vector<quint32>(b.piksele.begin() + b.poczatki[i], b.piksele.begin() + b.poczatki[i + 1]),
                              {}});
            czesciPowiatu[size_t(b.powiat[i])].push_back(numer);
            for (quint32 p : czesci.back().piksele) czesc[p] = numer;
        }
    };
    auto oznacz = [&](int l) {
        for (int c : czesciPowiatu[size_t(l)]) {
            for (quint32 p : czesci[size_t(c)].piksele) czesc[p] = -1;
            czesci[size_t(c)].piksele = {};
            czesci[size_t(c)].wgSciezki = {};
        }
        czesciPowiatu[size_t(l)].clear();
        const Prostokat& r = prostokat[size_t(l)];
        if (r.x1 < 0) return;
        ZnajdzCzesciBiegami(obraz, etykieta, kSzer, r.y0, r.y1, r.x0, r.x1, l, biegi);
        przyjmij(biegi);
    };
    ZnajdzCzesciBiegami(obraz, etykieta, kSzer, 0, kWys - 1, 0, kSzer - 1, -1, biegi);
    przyjmij(biegi);
    struct Punkt {
        quint32 p;
        int x;
    };
    std::vector<Punkt> stos;
    auto wgSciezki = [&](int c) -> const std::vector<quint32>& {
        Czesc& cz = czesci[size_t(c)];
        if (!cz.wgSciezki.empty()) return cz.wgSciezki;
        // The walk of the whole picture's labelling: from the first pixel, the last found first,
        // the neighbours in the order left, right, up, down.
        std::vector<quint32>& lista = cz.wgSciezki;
        lista.reserve(cz.piksele.size());
        std::vector<char>& byl = odwiedzony;
        const quint32 s = cz.piksele.front();
        stos.assign(1, Punkt{s, int(s % quint32(kSzer))});
        byl[s] = 1;
        auto wez = [&](size_t q, int x) {
            if (!byl[q] && czesc[q] == c) {
                byl[q] = 1;
                stos.push_back({quint32(q), x});
            }
        };
        while (!stos.empty()) {
            const Punkt t = stos.back();
            stos.pop_back();
            lista.push_back(t.p);
            const size_t p = t.p;
            if (t.x > 0) wez(p - 1, t.x - 1);
            if (t.x + 1 < kSzer) wez(p + 1, t.x + 1);
            if (p >= szer) wez(p - szer, t.x);
            if (p + szer < rozmiar) wez(p + szer, t.x);
        }
        for (quint32 p : lista) byl[p] = 0;
        return lista;
    };

    std::vector<char> otwarty(rozmiar, 0);
    auto obokOtwartego = [&](size_t q, int l) {
        size_t sas[4];
        sasiedzi4(q, sas);
        for (size_t r : sas)
            if (r != q && otwarty[r] && etykieta[r] != l) return true;
        return false;
    };
    constexpr uchar kNieosiagniety = std::numeric_limits<uchar>::max(); // costs stay below it (at most kDrogaWKawalku + 1)
    std::vector<uchar> koszt(rozmiar, kNieosiagniety);
    std::vector<qint32> skad(rozmiar, -1);
    std::vector<quint32> dotkniete;
    std::deque<quint32> kolejka;
    std::vector<int> glowna(size_t(liczbaPowiatow), -1);
    auto pierwszy = [&](int c) { return czesci[size_t(c)].piksele.front(); };
    auto kawalekCzesci = [&](int c) { return kawalek ? (*kawalek)[pierwszy(c)] : 0; };
    // A county's largest part (the first of equal ones).
    auto ustalGlowna = [&](int l) {
        glowna[size_t(l)] = -1;
        for (int c : czesciPowiatu[size_t(l)]) {
            const int g = glowna[size_t(l)];
            if (g < 0 || czesci[size_t(c)].piksele.size() > czesci[size_t(g)].piksele.size()) glowna[size_t(l)] = c;
        }
    };
    // The largest part of a piece of a county (the first of equal ones).
    auto glownaKawalka = [&](int l, int k) {
        int g = -1;
        for (int c : czesciPowiatu[size_t(l)])
            if (kawalekCzesci(c) == k && (g < 0 || czesci[size_t(c)].piksele.size() > czesci[size_t(g)].piksele.size())) g = c;
        return g;
    };
    for (int l = 0; l < liczbaPowiatow; ++l) ustalGlowna(l);
    // All parts in the order of their first pixels, kept up to date as counties are labelled again.
    std::vector<std::pair<quint32, int>> kolejnosc;
    for (int l = 0; l < liczbaPowiatow; ++l)
        for (int c : czesciPowiatu[size_t(l)]) kolejnosc.push_back({pierwszy(c), c});
    std::sort(kolejnosc.begin(), kolejnosc.end());
    std::vector<char> oznaczonyZnow(size_t(liczbaPowiatow), 0);
    std::vector<std::pair<quint32, int>> nowe;
    std::vector<int> zmienione;

    // 0-1 breadth-first search from part c of county l: a black pixel of the county or of the
    // outside costs 1, a pixel of the county's own colour 0; it ends in the largest part, or
    // gives -1 when that costs more than `limit`. `koszt` and `skad` then hold the path.
    auto SzukajDrogi = [&](int c, int l, int limit) -> qint64 {
        for (quint32 p : dotkniete) {
            koszt[p] = kNieosiagniety;
            skad[p] = -1;
        }
        dotkniete.clear();
        kolejka.clear();
        for (quint32 p : wgSciezki(c)) {
            koszt[p] = 0;
            dotkniete.push_back(p);
            kolejka.push_back(p);
        }
        while (!kolejka.empty()) {
            const size_t p = kolejka.front();
            kolejka.pop_front();
            if (czesc[p] == glowna[size_t(l)]) return qint64(p);
            if (koszt[p] > limit) continue;
            size_t sas[4];
            sasiedzi4(p, sas);
            for (size_t q : sas) {
                if (q == p) continue;
                const bool czarny = obraz[q] == kCzarnyPiksel;
                // The longer path inside the piece may also take border pixels of other
                // counties (the narrow stretch left no pixel of the county's own there).
                const bool dozwolony = czarny ? (etykieta[q] == l || etykieta[q] < 0 || limit == kDrogaWKawalku) : etykieta[q] == l;
                if (!dozwolony) continue;
                // A pixel opened by an earlier join stays open: no path may run next to one
                // of another county (that would have to close it again, and joins could
                // undo each other for ever).
                if (czarny && obokOtwartego(q, l)) continue;
                const int k = koszt[p] + (czarny ? 1 : 0);
                if (k >= koszt[q]) continue;
                if (koszt[q] == kNieosiagniety) dotkniete.push_back(quint32(q));
                koszt[q] = uchar(k);
                skad[q] = qint32(p);
                if (czarny) kolejka.push_back(quint32(q));
                else kolejka.push_front(quint32(q));
            }
        }
        return -1;
    };

    // One change per pass, in the order of the parts' first pixels; the bound only guards the build.
    bool gotowe = false;
    for (int przebieg = 0; przebieg < 10000; ++przebieg) {
        bool zmiana = false;
        for (const auto& [pierwszyPiksel, c] : kolejnosc) {
            const int l = czesci[size_t(c)].powiat;
            if (glowna[size_t(l)] == c) continue;
            const bool wKawalkuGlownej = kawalek && kawalekCzesci(c) == kawalekCzesci(glowna[size_t(l)]);
            qint64 cel = -1;
            for (const int limit : {kNajdrozszaDroga, kDrogaWKawalku}) {
                if (limit == kDrogaWKawalku && !wKawalkuGlownej) break;
                cel = SzukajDrogi(c, l, limit);
                if (cel >= 0) break;
            }
            zmienione.assign(1, l);
            if (cel >= 0) {
                for (qint64 p = cel; p >= 0 && koszt[size_t(p)] > 0; p = skad[size_t(p)]) {
                    if (obraz[size_t(p)] != kCzarnyPiksel) continue;
                    etykieta[size_t(p)] = l;
                    prostokat[size_t(l)].dodaj(int(size_t(p) % szer), int(size_t(p) / szer));
                    obraz[size_t(p)] = kolor(l);
                    otwarty[size_t(p)] = 1;
                }
                // Every neighbour of another county or of the outside next to the county's
                // pixels of the path becomes border.
                for (qint64 p = cel; p >= 0 && koszt[size_t(p)] > 0; p = skad[size_t(p)]) {
                    const size_t u = size_t(p);
                    size_t sas[4];
                    sasiedzi4(u, sas);
                    for (size_t q : sas)
                        if (q != u && etykieta[q] != l) {
                            if (obraz[q] != kCzarnyPiksel && etykieta[q] >= 0) zmienione.push_back(etykieta[q]);
                            obraz[q] = kCzarnyPiksel;
                        }
                }
            } else if (czesci[size_t(c)].piksele.size() <= kDrobna &&
                       !(kawalek && !wKawalkuGlownej && glownaKawalka(l, kawalekCzesci(c)) == c)) {
                // (the largest part of a separate piece is never made border)
                for (quint32 p : czesci[size_t(c)].piksele) obraz[p] = kCzarnyPiksel;
            } else {
                continue;
            }
            zmiana = true;
            break;
        }
        if (!zmiana) {
            gotowe = true;
            break;
        }
        {
            std::sort(zmienione.begin(), zmienione.end());
            zmienione.erase(std::unique(zmienione.begin(), zmienione.end()), zmienione.end());
            // The changed counties are labelled again; their parts take new places in the order.
            nowe.clear();
            for (int m : zmienione) {
                oznacz(m);
                ustalGlowna(m);
                oznaczonyZnow[size_t(m)] = 1;
                for (int d : czesciPowiatu[size_t(m)]) nowe.push_back({pierwszy(d), d});
            }
            kolejnosc.erase(std::remove_if(kolejnosc.begin(), kolejnosc.end(),
                                           [&](const auto& e) { return oznaczonyZnow[size_t(czesci[size_t(e.second)].powiat)] != 0; }),
                            kolejnosc.end());
            for (int m : zmienione) oznaczonyZnow[size_t(m)] = 0;
            std::sort(nowe.begin(), nowe.end());
            const size_t stare = kolejnosc.size();
            kolejnosc.insert(kolejnosc.end(), nowe.begin(), nowe.end());
            std::inplace_merge(kolejnosc.begin(), kolejnosc.begin() + qsizetype(stare), kolejnosc.end());
        }
    }
    if (!gotowe) std::fprintf(stderr, "okrevia_mapgen: nie wszystkie odcięte części powiatów dały się złączyć\n");
    if (wynik) { // the parts in the order of their first pixels, each in increasing order (handed over)
        wynik->piksele.clear();
        wynik->czesci.clear();
        wynik->wlasne.clear();
        wynik->wlasne.reserve(kolejnosc.size());
        for (const auto& e : kolejnosc) {
            wynik->wlasne.push_back(std::move(czesci[size_t(e.second)].piksele));
            wynik->czesci.emplace_back(wynik->wlasne.back().data(), wynik->wlasne.back().size());
        }
    }
}

} // namespace qor::mapgen
