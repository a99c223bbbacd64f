// okrevia_mapgen: draws the map bitmap of Poland from the county boundaries and writes the
// county points ("punkty.dat") and the builder's source text ("powiaty.win").
//
//   okrevia_mapgen <source-data folder> <bitmap file> <output folder>
//
// The boundaries (powiaty_lad.geojson, WGS84) are projected to the Polish national grid
// (EPSG:2180) and fitted into the 916 × 864 frame with an 8-pixel margin. A pixel belongs to the
// county whose polygon holds its centre. Borders are black and drawn so that no fill can leak:
// of every two 4-neighbouring pixels of different counties (or a county and the outside) at
// least one is black. A border between two counties of one voivodeship is one pixel wide (the
// pixel of the bigger county is taken, so small city counties keep their area); voivodeship
// borders are two pixels wide (both pixels of the pair), the country's outline too (drawn
// outwards, on the outside pixel of the pair and the one beyond it).
// Parts of a county that the border lines cut off are joined to it again, crumbs that cannot be
// joined become border (odciete.h), so that every area of the picture but the pieces of counties
// really made of several pieces holds a county's point.
// Each county's point is the pixel of its largest part farthest from black (exact Euclidean
// distance), ties broken by the nearness to the interior point of powiaty.csv.
// Same inputs give byte-identical outputs.
#include <QCoreApplication>
#include <QtEndian>
#include <QDir>
#include <QMap>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

#include "map/model/paleta.h"
#include "json.h"
#include "kontury.h"
#include "odciete.h"
#include "rzut.h"
#include "persistence/kodowanie.h"
#include "wspolne.h"

using namespace qor::mapgen;

namespace {

constexpr int kSzer = 916;
constexpr int kWys = 864;
constexpr int kMargines = 8;
constexpr int kMinPole = 12;

enum : uchar { kCzarny = 0, kSzary = 8, kLimonka = 10, kZolty = 11, kBialy = 15 };

struct Powiat {
    QString teryt, woj, wojNazwa, nazwa, miasto;
    int rodzaj = 1;                                // 0 city with county rights, 1 land county
    double lon = 0, lat = 0;                       // interior point of powiaty.csv
    QPointF srodek;                                // the same in pixels
    std::vector<std::vector<QPointF>> pierscienie; // in pixels
    std::vector<int> kawalekPierscienia;           // the piece (polygon) each ring belongs to
    int kawalki = 0;                               // pieces (separate polygons) of the county
    int piksele = 0;                               // pixels of its area before the borders
    int x = 0, y = 0;                              // the point
    int pole = 0;                                  // pixels of the largest part
    std::vector<QPoint> czesci;                    // a point in each further part (a county of several pieces)
};

// The projection of the boundary vertices. A vertex shared by neighbouring counties stands in
// the source once per county, with the same numbers: it is projected once and then looked up.
class RzutWierzcholkow {
public:
    explicit RzutWierzcholkow(const Rzutowanie& rzut) : rzut_(rzut) { znane_.reserve(1 << 15); }
    QPointF operator()(double lon, double lat)
    {
        const auto [it, nowy] = znane_.try_emplace(Klucz{lon, lat});
        if (nowy) it->second = rzut_(lon, lat);
        return it->second;
    }

private:
    struct Klucz {
        double lon, lat;
        bool operator==(const Klucz& k) const { return bity(lon) == bity(k.lon) && bity(lat) == bity(k.lat); }
    };
    static quint64 bity(double x)
    {
        quint64 b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    }
    struct Skrot {
        size_t operator()(const Klucz& k) const { return size_t((bity(k.lon) * 0x9E3779B97F4A7C15ull) ^ bity(k.lat)); }
    };
    const Rzutowanie& rzut_;
    std::unordered_map<Klucz, QPointF, Skrot> znane_;
};

std::vector<QPointF> Pierscien(const DokumentJson& geo, DokumentJson::Indeks a, RzutWierzcholkow& rzut)
{
    std::vector<QPointF> w;
    const DokumentJson::Indeks n = geo.rozmiar(a);
    w.reserve(n);
    for (DokumentJson::Indeks i = 0; i < n; ++i) {
        const DokumentJson::Indeks p = geo.element(a, i);
        if (geo.rozmiar(p) < 2) Przerwij(QStringLiteral("Błędny wierzchołek w granicach powiatu"));
        w.push_back(rzut(geo.liczba(geo.element(p, 0)), geo.liczba(geo.element(p, 1))));
    }
    return w;
}

// The squared Euclidean distance of a pixel to the nearest black one, exact (whole numbers);
// kDalekoOdCzarnego when the picture has no black pixel. Made at once: down every column, the
// squared distance to the nearest black pixel of the column (one sweep down and one up, row by
// row, in the order of memory), which is also a bound from above of the distance. Asked for a
// pixel: along its row, the nearest of those plus the squared horizontal step, searched outwards
// only as far as a step could still give less.
constexpr qint32 kDalekoOdCzarnego = std::numeric_limits<qint32>::max();
class OdlegloscOdCzarnego {
public:
    explicit OdlegloscOdCzarnego(const std::vector<uchar>& obraz) : g_(obraz.size(), kBrak)
    {
        constexpr int kNie = std::numeric_limits<int>::min() / 2;
        std::vector<int> ostatni(kSzer, kNie); // the row of the last black pixel met in each column
        for (int y = 0; y < kWys; ++y) {
            const uchar* wiersz = obraz.data() + size_t(y) * kSzer;
            qint32* gw = g_.data() + size_t(y) * kSzer;
            for (int x = 0; x < kSzer; ++x) {
                if (wiersz[x] == kCzarny) ostatni[size_t(x)] = y;
                if (ostatni[size_t(x)] != kNie) gw[x] = (y - ostatni[size_t(x)]) * (y - ostatni[size_t(x)]);
            }
        }
        std::fill(ostatni.begin(), ostatni.end(), kNie);
        for (int y = kWys - 1; y >= 0; --y) {
            const uchar* wiersz = obraz.data() + size_t(y) * kSzer;
            qint32* gw = g_.data() + size_t(y) * kSzer;
            for (int x = 0; x < kSzer; ++x) {
                if (wiersz[x] == kCzarny) ostatni[size_t(x)] = y;
                if (ostatni[size_t(x)] == kNie) continue;
                const qint32 w = (ostatni[size_t(x)] - y) * (ostatni[size_t(x)] - y);
                if (w < gw[x]) gw[x] = w;
            }
        }
    }
    // A bound from above of the distance of pixel q (that of the nearest black pixel of its column).
    qint32 gornaGranica(size_t q) const { return g_[q]; } // (kBrak is kDalekoOdCzarnego)
    qint32 operator()(size_t q) const
    {
        const qint32* f = g_.data() + q - q % kSzer;
        const qint64 x = qint64(q % kSzer);
        qint64 naj = f[x];
        for (qint64 r = 1; r * r < naj && (x - r >= 0 || x + r < kSzer); ++r) {
            if (x - r >= 0) naj = std::min(naj, f[x - r] + r * r);
            if (x + r < kSzer) naj = std::min(naj, f[x + r] + r * r);
        }
        return naj >= kBrak ? kDalekoOdCzarnego : qint32(naj);
    }

private:
    static constexpr qint32 kBrak = kDalekoOdCzarnego; // no black pixel in the column
    std::vector<qint32> g_;
};

// The bitmap in the program's own 16-colour BMP form, with the header fields it always had.
QByteArray Bmp4(const std::vector<uchar>& obraz)
{
    qor::mapa::NaglowekBmp16 n;
    n.pikseliNaMetr = 2835;
    n.waznychKolorow = 16;
    return qor::mapa::ZapiszBmp16(
        kSzer, kWys, [&](int x, int y) { return obraz[size_t(y) * kSzer + x]; }, n);
}


// ---------------------------------------------------------------------------------------------
// The steps of the generator, in the order main runs them.

// 1. The counties of powiaty.csv, ordered by TERYT.
QMap<QString, Powiat> CzytajPowiaty(const QDir& zrodla)
{
    TabelaCsv csv(zrodla.filePath(QStringLiteral("powiaty.csv")));
    QMap<QString, Powiat> wgTeryt;
    for (int i = 0; i < csv.liczba(); ++i) {
        Powiat p;
        p.teryt = csv.pole(i, QStringLiteral("teryt"));
        p.woj = csv.pole(i, QStringLiteral("woj"));
        p.wojNazwa = csv.nazwa(i, QStringLiteral("wojewodztwo"));
        p.nazwa = csv.nazwa(i, QStringLiteral("nazwa"));
        p.rodzaj = csv.pole(i, QStringLiteral("rodzaj_kod")).toInt();
        // The builder takes a land county's town from its seat line (the locative form) and a
        // city county's from its own name; the points file is keyed by the same texts.
        p.miasto = p.rodzaj == 0 ? p.nazwa : csv.nazwa(i, QStringLiteral("siedziba_miejscownik"));
        bool ok1 = false, ok2 = false;
        p.lon = csv.pole(i, QStringLiteral("punkt_lon")).toDouble(&ok1);
        p.lat = csv.pole(i, QStringLiteral("punkt_lat")).toDouble(&ok2);
        if (p.teryt.size() != 4 || !ok1 || !ok2) Przerwij(QStringLiteral("Błędny wiersz %1 pliku powiaty.csv").arg(i + 2));
        wgTeryt.insert(p.teryt, p);
    }
    return wgTeryt;
}

// 2. Their boundaries from powiaty_lad.geojson, projected (still in metres).
std::vector<Powiat> DolaczGranice(QMap<QString, Powiat> wgTeryt, const QDir& zrodla, const Rzutowanie& rzutowanie)
{
    DokumentJson geo;
    QString blad;
    if (!geo.parsuj(CzytajPlik(zrodla.filePath(QStringLiteral("powiaty_lad.geojson"))), &blad))
        Przerwij(QStringLiteral("powiaty_lad.geojson: %1").arg(blad));
    RzutWierzcholkow rzut(rzutowanie);
    using I = DokumentJson::Indeks;
    const I cechy = geo.pole(geo.korzen(), "features");
    for (I nr = 0; nr < geo.rozmiar(cechy); ++nr) {
        const I f = geo.element(cechy, nr);
        const QString teryt = geo.napis(geo.pole(geo.pole(f, "properties"), "teryt"));
        auto it = wgTeryt.find(teryt);
        if (it == wgTeryt.end()) Przerwij(QStringLiteral("Powiat %1 z granic nie występuje w powiaty.csv").arg(teryt));
        if (!it->pierscienie.empty()) Przerwij(QStringLiteral("Powiat %1 występuje w granicach dwa razy").arg(teryt));
        const I g = geo.pole(f, "geometry");
        const std::string_view typ = geo.tekst(geo.pole(g, "type"));
        const I wsp = geo.pole(g, "coordinates");
        auto dodajWielokat = [&](I wielokat) {
            for (I r = 0; r < geo.rozmiar(wielokat); ++r) {
                it->pierscienie.push_back(Pierscien(geo, geo.element(wielokat, r), rzut));
                it->kawalekPierscienia.push_back(it->kawalki);
            }
            ++it->kawalki;
        };
        if (typ == "Polygon") {
            dodajWielokat(wsp);
        } else if (typ == "MultiPolygon") {
            for (I w = 0; w < geo.rozmiar(wsp); ++w) dodajWielokat(geo.element(wsp, w));
        } else Przerwij(QStringLiteral("Powiat %1: nieobsługiwany typ geometrii %2").arg(teryt, geo.napis(geo.pole(g, "type"))));
    }
    std::vector<Powiat> powiaty;
    powiaty.reserve(size_t(wgTeryt.size()));
    for (Powiat& p : wgTeryt) powiaty.push_back(std::move(p));
    for (const Powiat& p : powiaty)
        if (p.pierscienie.empty()) Przerwij(QStringLiteral("Brak granic powiatu %1").arg(p.teryt));
    return powiaty;
}

// 3. The frame: the country fitted into the picture with the margin, centred; every ring and
// interior point converted to pixels (x to the right, y downwards, a pixel's centre at +0.5).
double DopasujDoRamki(std::vector<Powiat>& powiaty, const Rzutowanie& rzut)
{
    std::vector<std::vector<QPointF>> wszystkie;
    for (const Powiat& p : powiaty) wszystkie.insert(wszystkie.end(), p.pierscienie.begin(), p.pierscienie.end());
    const Ramka ramka = ObliczRamke(wszystkie, kSzer, kWys, kMargines);
    for (Powiat& p : powiaty) {
        for (auto& r : p.pierscienie)
            for (QPointF& q : r) q = ramka.naPiksele(q);
        p.srodek = ramka.naPiksele(rzut(p.lon, p.lat));
    }
    return ramka.skala;
}

// 4. Pixel centres to counties (even-odd rule per piece of a county; shared edges are computed
// from the same canonical end points, so a centre on a shared edge goes to exactly one county).
// `kawalek` gets the piece of the county each pixel lies in.
std::vector<int> Rasteryzuj(std::vector<Powiat>& powiaty, std::vector<int>& kawalek)
{
    std::vector<int> etykieta(size_t(kSzer) * kWys, -1);
    kawalek.assign(etykieta.size(), -1);
    std::vector<double> xs;
    struct Krawedz {
        QPointF a, b;
    };
    std::vector<Krawedz> kr;
    std::vector<const Krawedz*> czynne;
    for (int i = 0; i < int(powiaty.size()); ++i) {
        Powiat& pw = powiaty[size_t(i)];
        for (int k = 0; k < pw.kawalki; ++k) {
            kr.clear();
            double gy = 1e300, dy = -1e300;
            for (size_t n = 0; n < pw.pierscienie.size(); ++n) {
                if (pw.kawalekPierscienia[n] != k) continue;
                const auto& r = pw.pierscienie[n];
                for (size_t j = 0; j < r.size(); ++j) { // closed rings give one empty edge, skipped
                    QPointF a = r[j], b = r[(j + 1) % r.size()];
                    if (a.y() == b.y()) continue;
                    if (std::make_pair(a.y(), a.x()) > std::make_pair(b.y(), b.x())) std::swap(a, b);
                    kr.push_back({a, b});
                    gy = std::min(gy, a.y());
                    dy = std::max(dy, b.y());
                }
            }
            const int y0 = std::max(0, int(std::floor(gy - 0.5))), y1 = std::min(kWys - 1, int(std::ceil(dy)));
            // The edges a row's centre crosses: taken in as the rows reach their upper ends,
            // dropped past their lower ends (the crossings are sorted, so their order is free).
            std::sort(kr.begin(), kr.end(), [](const Krawedz& u, const Krawedz& w) { return u.a.y() < w.a.y(); });
            size_t nastepna = 0;
            czynne.clear();
            for (int y = y0; y <= y1; ++y) {
                const double yc = y + 0.5;
                while (nastepna < kr.size() && kr[nastepna].a.y() <= yc) czynne.push_back(&kr[nastepna++]);
                xs.clear();
                size_t zostaje = 0;
                for (const Krawedz* e : czynne) {
                    if (!(yc < e->b.y())) continue; // passed for good: rows only go down
                    czynne[zostaje++] = e;
                    xs.push_back(e->a.x() + (yc - e->a.y()) * (e->b.x() - e->a.x()) / (e->b.y() - e->a.y()));
                }
                czynne.resize(zostaje);
                std::sort(xs.begin(), xs.end());
                for (size_t j = 0; j + 1 < xs.size(); j += 2) {
                    const int x0 = std::max(0, int(std::ceil(xs[j] - 0.5)));
                    const int x1 = std::min(kSzer - 1, int(std::ceil(xs[j + 1] - 0.5)) - 1);
                    for (int x = x0; x <= x1; ++x) {
                        const size_t q = size_t(y) * kSzer + x;
                        if (etykieta[q] < 0) {
                            etykieta[q] = i;
                            kawalek[q] = k;
                            ++pw.piksele;
                        }
                    }
                }
            }
        }
    }
    return etykieta;
}

// 5. The areas in their colours and the black borders between them.
std::vector<uchar> RysujGranice(const std::vector<Powiat>& powiaty, const std::vector<int>& etykieta)
{
    std::vector<uchar> obraz(size_t(kSzer) * kWys, kBialy);
    for (size_t i = 0; i < obraz.size(); ++i)
        if (etykieta[i] >= 0) obraz[i] = powiaty[size_t(etykieta[i])].rodzaj == 0 ? kLimonka : kZolty;
    // The outline is drawn outwards (the outside pixel of the pair and the next one beyond it),
    // so that narrow land such as the Hel peninsula keeps its pixels.
    auto granica = [&](size_t p, size_t q) {
        const int a = etykieta[p], b = etykieta[q];
        if (a == b) return;
        if (a < 0 || b < 0) {
            const size_t zew = a < 0 ? p : q, wew = a < 0 ? q : p;
            obraz[zew] = kCzarny;
            const qint64 dalej = 2 * qint64(zew) - qint64(wew);
            const bool wPoziomie = (zew > wew ? zew - wew : wew - zew) == 1;
            const bool wRamce = dalej >= 0 && dalej < qint64(obraz.size()) && (!wPoziomie || size_t(dalej) / kSzer == zew / kSzer);
            if (wRamce && etykieta[size_t(dalej)] < 0) obraz[size_t(dalej)] = kCzarny;
            return;
        }
        if (powiaty[size_t(a)].woj != powiaty[size_t(b)].woj) {
            obraz[p] = kCzarny;
            obraz[q] = kCzarny;
            return;
        }
        const bool wiekszyA = powiaty[size_t(a)].piksele != powiaty[size_t(b)].piksele
                                  ? powiaty[size_t(a)].piksele > powiaty[size_t(b)].piksele
                                  : a > b;
        obraz[wiekszyA ? p : q] = kCzarny;
    };
    for (int y = 0; y < kWys; ++y)
        for (int x = 0; x < kSzer; ++x) {
            const size_t p = size_t(y) * kSzer + x;
            if (x + 1 < kSzer) granica(p, p + 1);
            if (y + 1 < kWys) granica(p, p + kSzer);
        }
    return obraz;
}

// 6a. Pieces too small for the borders. A separate piece of a county (an exclave such as
// Sławków, a small part of rybnicki) can be so small that the borders drawn around it leave no
// pixel of it, or only a crumb, in its colour. Such a piece is drawn again in its colour with the
// borders on its neighbours' side, so it stays land with an area of its own.
void ZachowajMaleKawalki(const std::vector<Powiat>& powiaty, std::vector<uchar>& obraz, const std::vector<int>& etykieta,
                         const std::vector<int>& kawalek)
{
    // Per county and piece: its pixels and its largest part. Only counties of several pieces
    // have further pieces, so only they are looked at (each within its rectangle).
    struct Prostokat {
        int x0 = kSzer, y0 = kWys, x1 = -1, y1 = -1;
    };
    std::vector<Prostokat> prostokat(powiaty.size());
    std::map<std::pair<int, int>, size_t> wszystkie; // (county, piece) -> its pixels
    for (int y = 0; y < kWys; ++y)
        for (int x = 0; x < kSzer; ++x) {
            const size_t q = size_t(y) * kSzer + size_t(x);
            const int l = etykieta[q];
            if (l < 0 || powiaty[size_t(l)].kawalki < 2) continue;
            ++wszystkie[{l, kawalek[q]}];
            Prostokat& r = prostokat[size_t(l)];
            r.x0 = std::min(r.x0, x);
            r.x1 = std::max(r.x1, x);
            r.y0 = std::min(r.y0, y);
            r.y1 = std::max(r.y1, y);
        }
    std::map<std::pair<int, int>, size_t> najwieksza; // (county, piece) -> its largest part
    CzesciBiegami b;
    for (size_t l = 0; l < powiaty.size(); ++l) {
        const Prostokat& r = prostokat[l];
        if (r.x1 < 0) continue;
        ZnajdzCzesciBiegami(obraz, etykieta, kSzer, r.y0, r.y1, r.x0, r.x1, int(l), b);
        for (size_t i = 0; i + 1 < b.poczatki.size(); ++i) {
            size_t& n = najwieksza[{int(l), kawalek[b.piksele[b.poczatki[i]]]}];
            n = std::max(n, size_t(b.poczatki[i + 1] - b.poczatki[i]));
        }
    }
    for (const auto& [klucz, liczba] : wszystkie) {
        const auto [l, k] = klucz;
        const auto it = najwieksza.find(klucz);
        if (it != najwieksza.end() && it->second >= size_t(kMinPole)) continue;
        // The county's largest piece is never this small, so this is a further piece.
        const uchar kolor = powiaty[size_t(l)].rodzaj == 0 ? kLimonka : kZolty;
        const Prostokat& r = prostokat[size_t(l)];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                const size_t q = size_t(y) * kSzer + size_t(x);
                if (etykieta[q] != l || kawalek[q] != k) continue;
                obraz[q] = kolor;
                const size_t sasiedzi[4] = {x > 0 ? q - 1 : q, x + 1 < kSzer ? q + 1 : q, y > 0 ? q - kSzer : q,
                                            y + 1 < kWys ? q + kSzer : q};
                for (size_t s : sasiedzi)
                    if (s != q && etykieta[s] != l) obraz[s] = kCzarny;
            }
        (void)liczba;
    }
}

// 7. Points: the pixel of the largest part farthest from black, ties broken by the nearness to
// the interior point of powiaty.csv. Every further part of a county (a county of several
// pieces) gets a point of its own the same way, ties broken by the nearness to its middle.
void WyznaczPunkty(std::vector<Powiat>& powiaty, const std::vector<uchar>& obraz, const std::vector<int>& etykieta,
                   const UkladCzesci& uklad)
{
    const int n = int(powiaty.size());
    // (distances are read only in the parts: the country's pixels that are not black)
    const OdlegloscOdCzarnego odleglosc(obraz);
    using Czesc = std::span<const quint32>;
    std::vector<std::vector<const Czesc*>> czesciPowiatu(static_cast<size_t>(n));
    for (const auto& c : uklad.czesci) czesciPowiatu[size_t(etykieta[c.front()])].push_back(&c);
    auto najdalszy = [&](const Czesc& c, QPointF srodek, bool wgSrodka = true) {
        qint64 najlepsza = -1;
        double blisko = 0;
        size_t wybrany = 0;
        for (size_t q : c) {
            // A pixel whose distance is surely below the best found cannot win: its exact distance
            // is not needed.
            if (odleglosc.gornaGranica(q) < najlepsza) continue;
            const qint64 d = odleglosc(q);
            if (d < najlepsza) continue;
            const double dx = (q % kSzer) + 0.5 - srodek.x(), dy = (q / kSzer) + 0.5 - srodek.y();
            const double b = wgSrodka ? dx * dx + dy * dy : 0.0;
            if (d > najlepsza || (d == najlepsza && (b < blisko || (b == blisko && q < wybrany)))) {
                najlepsza = d;
                blisko = b;
                wybrany = q;
            }
        }
        return QPoint(int(wybrany % kSzer), int(wybrany / kSzer));
    };
    for (int i = 0; i < n; ++i) {
        Powiat& p = powiaty[size_t(i)];
        auto& lista = czesciPowiatu[size_t(i)];
        // The largest part first (the first of equal ones), the others in the order of their
        // first pixels.
        std::stable_sort(lista.begin(), lista.end(), [](auto* x, auto* y) { return x->size() > y->size(); });
        p.pole = lista.empty() ? 0 : int(lista.front()->size());
        if (p.pole < kMinPole) Przerwij(QStringLiteral("Powiat %1 %2 ma na mapie tylko %3 pikseli").arg(p.teryt, p.nazwa).arg(p.pole));
        const QPoint punkt = najdalszy(*lista.front(), p.srodek, true);
        p.x = punkt.x();
        p.y = punkt.y();
        std::vector<const Czesc*> dalsze(lista.begin() + 1, lista.end());
        std::sort(dalsze.begin(), dalsze.end(), [](auto* x, auto* y) { return x->front() < y->front(); });
        for (const auto* c : dalsze) {
            // A further part's ties go to the pixel nearest its middle (small exclaves are only
            // a few pixels, all as far from black).
            double sx = 0, sy = 0;
            for (size_t q : *c) {
                sx += (q % kSzer) + 0.5;
                sy += (q / kSzer) + 0.5;
            }
            p.czesci.push_back(najdalszy(*c, QPointF(sx / double(c->size()), sy / double(c->size())), true));
        }
    }
}

// 8. The caption: two grey pixels in the lower right corner (inside the white margin).
void DodajPodpis(std::vector<uchar>& obraz)
{
    obraz[size_t(kWys - 3) * kSzer + (kSzer - 4)] = kSzary;
    obraz[size_t(kWys - 3) * kSzer + (kSzer - 3)] = kSzary;
}

// 9. The outputs.
void ZapiszBitmape(const QString& plik, const std::vector<uchar>& obraz)
{
    QDir().mkpath(QFileInfo(plik).absolutePath());
    ZapiszPlik(plik, Bmp4(obraz));
}

void ZapiszTekst1250(const QString& plik, const QString& tekst, const QString& nazwa)
{
    bool straty = false;
    const QByteArray bajty = qor::cp1250::koduj(tekst, &straty);
    if (straty) Przerwij(QStringLiteral("%1: znaki spoza strony kodowej 1250").arg(nazwa));
    ZapiszPlik(plik, bajty);
}

void ZapiszPunkty(const QDir& cel, const std::vector<Powiat>& powiaty)
{
    QString punkty;
    for (const Powiat& p : powiaty) punkty += QStringLiteral("%1;%2;%3;%4;%5\r\n").arg(p.wojNazwa, p.nazwa, p.miasto).arg(p.x).arg(p.y);
    ZapiszTekst1250(cel.filePath(QStringLiteral("punkty.dat")), punkty, QStringLiteral("punkty.dat"));
}

// "czesci.dat": a point in every further part of a county made of several pieces, one line a
// part, "%s;%s;%d;%d" with the voivodeship's and the county's names and the point (pixels at
// 1:1); Windows-1250, CR LF. The county data file and "punkty.dat" keep one point a county.
void ZapiszPunktyCzesci(const QDir& cel, const std::vector<Powiat>& powiaty)
{
    QString tekst;
    for (const Powiat& p : powiaty)
        for (const QPoint& q : p.czesci) tekst += QStringLiteral("%1;%2;%3;%4\r\n").arg(p.wojNazwa, p.nazwa).arg(q.x()).arg(q.y());
    ZapiszTekst1250(cel.filePath(QStringLiteral("czesci.dat")), tekst, QStringLiteral("czesci.dat"));
}

// "kontury.dat": the outlines as vector paths in pixels at 1:1 (the bitmap's frame), simplified
// to kTolerancjaKonturu. Little-endian:
//   "OKRKONT1", u32 width, u32 height,
//   u32 counties, each: text voivodeship, text county name, u8 kind, u32 rings, each ring u32 n
//     and n points (f32 x, f32 y); the rings of a county are filled by the even-odd rule,
//   u32 lines, each: u8 kind (1 county border, 2 voivodeship border or the country's outline),
//     u32 n and n points;
// a text is u16 length and Windows-1250 bytes. Counties in TERYT order, county lines first.
constexpr double kTolerancjaKonturu = 0.05; // pixels at 1:1: a tenth of a screen pixel at 2:1
void ZapiszKontury(const QDir& cel, std::vector<Powiat>& powiaty)
{
    // (the rings are not needed after this step: they are handed over, not copied)
    std::vector<std::vector<std::vector<QPointF>>> pierscienie;
    std::vector<int> woj;
    for (Powiat& p : powiaty) {
        pierscienie.push_back(std::move(p.pierscienie));
        woj.push_back(p.woj.toInt());
    }
    const Kontury k = ZbudujKontury(pierscienie, woj, kTolerancjaKonturu);
    // The bytes written straight, little-endian.
    QByteArray dane;
    qsizetype punktow = 0, list = qsizetype(k.linie.size());
    for (const KonturPowiatu& p : k.powiaty) {
        list += qsizetype(p.pierscienie.size());
        for (const auto& r : p.pierscienie) punktow += qsizetype(r.size());
    }
    for (const LiniaGranicy& l : k.linie) punktow += qsizetype(l.punkty.size());
    dane.reserve(20 + 128 * qsizetype(powiaty.size()) + 5 * list + 8 * punktow); // (names at most 128 bytes: else it grows)
    auto liczba = [&](auto v) {
        const auto le = qToLittleEndian(v);
        dane.append(reinterpret_cast<const char*>(&le), sizeof le);
    };
    auto ulamek = [&](float f) {
        quint32 b;
        std::memcpy(&b, &f, sizeof b);
        liczba(b);
    };
    dane.append("OKRKONT1", 8);
    liczba(quint32(kSzer));
    liczba(quint32(kWys));
    liczba(quint32(powiaty.size()));
    auto tekst = [&](const QString& t) {
        bool straty = false;
        const QByteArray b = qor::cp1250::koduj(t, &straty);
        if (straty || b.size() > 0xFFFF) Przerwij(QStringLiteral("kontury.dat: nazwa %1 spoza strony kodowej 1250").arg(t));
        liczba(quint16(b.size()));
        dane.append(b);
    };
    auto punkty = [&](const std::vector<QPointF>& l) {
        liczba(quint32(l.size()));
        for (const QPointF& q : l) {
            ulamek(float(q.x()));
            ulamek(float(q.y()));
        }
    };
    for (size_t i = 0; i < powiaty.size(); ++i) {
        tekst(powiaty[i].wojNazwa);
        tekst(powiaty[i].nazwa);
        liczba(quint8(powiaty[i].rodzaj));
        liczba(quint32(k.powiaty[i].pierscienie.size()));
        for (const auto& r : k.powiaty[i].pierscienie) punkty(r);
    }
    liczba(quint32(k.linie.size()));
    for (const LiniaGranicy& l : k.linie) {
        liczba(quint8(l.rodzaj));
        punkty(l.punkty);
    }
    ZapiszPlik(cel.filePath(QStringLiteral("kontury.dat")), dane);
    int pojedyncze = 0;
    for (const LiniaGranicy& l : k.linie) pojedyncze += l.rodzaj == 2 ? 1 : 0;
    std::printf("kontury: %d wierzchołków z %d, %d linii granic (%d województw lub kraju)\n", k.wierzcholkiPo, k.wierzcholkiPrzed,
                int(k.linie.size()), pojedyncze);
}

// The builder's source text: podzial_powiatow.txt in the program's code page. Every line is a
// name or a keyword line; a line that could not be shown as plain text stops the build.
void ZapiszTekstBudowniczego(const QDir& zrodla, const QDir& cel)
{
    const QString plik = zrodla.filePath(QStringLiteral("podzial_powiatow.txt"));
    const QString podzial = QString::fromUtf8(CzytajPlik(plik));
    const QStringList linie = podzial.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linie.size(); ++i) {
        QString l = linie[i];
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        const QString blad = BladNazwy(l);
        if (!blad.isEmpty()) Przerwij(QStringLiteral("%1, wiersz %2: %3: %4").arg(plik).arg(i + 1).arg(blad, l));
    }
    ZapiszTekst1250(cel.filePath(QStringLiteral("powiaty.win")), podzial, QStringLiteral("podzial_powiatow.txt"));
}


} // namespace

int main(int argc, char** argv)
{
    UstawPamiec();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) Przerwij(QStringLiteral("Użycie: okrevia_mapgen <folder danych źródłowych> <plik bitmapy> <folder wyników>"));
    const QDir zrodla(a[1]);
    const QString plikBitmapy = a[2];
    const QDir cel(a[3]);
    if (!QDir().mkpath(cel.path())) Przerwij(QStringLiteral("Nie można utworzyć folderu %1").arg(cel.path()));

    const Rzutowanie rzut;
    std::vector<Powiat> powiaty = DolaczGranice(CzytajPowiaty(zrodla), zrodla, rzut);
    const double skala = DopasujDoRamki(powiaty, rzut);
    std::vector<int> kawalek;
    std::vector<int> etykieta = Rasteryzuj(powiaty, kawalek);
    std::vector<uchar> obraz = RysujGranice(powiaty, etykieta);
    // 6. Parts cut off by the borders are joined to their county again (odciete.h).
    ZachowajMaleKawalki(powiaty, obraz, etykieta, kawalek);
    // (the join gives back the parts it leaves, the points are found in them)
    UkladCzesci czesci;
    ZlaczOdcieteCzesci(
        obraz, etykieta, kSzer, kWys, [&](int l) { return powiaty[size_t(l)].rodzaj == 0 ? kLimonka : kZolty; }, &kawalek, &czesci);
    WyznaczPunkty(powiaty, obraz, etykieta, czesci);
    DodajPodpis(obraz);

    ZapiszBitmape(plikBitmapy, obraz);
    ZapiszPunkty(cel, powiaty);
    ZapiszPunktyCzesci(cel, powiaty);
    ZapiszKontury(cel, powiaty);
    ZapiszTekstBudowniczego(zrodla, cel);

    const auto najmniejszy = std::min_element(powiaty.begin(), powiaty.end(),
                                              [](const Powiat& x, const Powiat& y) { return x.pole < y.pole; });
    std::printf("mapa %dx%d, %.3f km/piksel, %d powiatów, najmniejszy obszar: %s (%d pikseli)\n", kSzer, kWys, skala / 1000.0,
                int(powiaty.size()), najmniejszy->nazwa.toUtf8().constData(), najmniejszy->pole);
    return 0;
}
