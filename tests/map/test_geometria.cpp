// The map bitmap against the geometry it is drawn from: random points well inside every county
// (every piece of it) of the boundaries, projected with the generator's own frame, must be found
// as that county by the program's hit test, and no land is drawn black except the borders.
//
// The boundaries are those of powiaty_lad.geojson, the land version the bitmap is drawn from
// (powiaty.geojson reaches into the Gulf of Gdańsk, which the map shows as sea).
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>

#include "../tools/mapgen/kontury.h"
#include "../tools/mapgen/rzut.h"
#include "map/model/bitmapa.h"
#include "map/model/czesci.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "map/model/wypelnianie.h"
#include "prawdziwe_dane.h"
#include "support/srodowisko_testowe.h"

namespace {

using qor::mapgen::Rzutowanie;

constexpr int kSzer = 916, kWys = 864, kMargines = 8;

struct Kawalek {
    std::vector<std::vector<QPointF>> pierscienie; // pixels
    QRectF obrys;
};
struct PowiatGeo {
    QString teryt, nazwa;
    std::vector<Kawalek> kawalki;
};

std::vector<PowiatGeo> CzytajGranice()
{
    QFile f(QStringLiteral(OKREVIA_SOURCE_DATA "/powiaty_lad.geojson"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument geo = QJsonDocument::fromJson(f.readAll());
    const Rzutowanie rzut;
    std::vector<PowiatGeo> wynik;
    std::vector<std::vector<QPointF>> wszystkie;
    for (const QJsonValue& fv : geo.object().value(QStringLiteral("features")).toArray()) {
        const QJsonObject o = fv.toObject();
        const QJsonObject w = o.value(QStringLiteral("properties")).toObject();
        PowiatGeo p{w.value(QStringLiteral("teryt")).toString(), w.value(QStringLiteral("nazwa")).toString(), {}};
        const QJsonObject g = o.value(QStringLiteral("geometry")).toObject();
        QJsonArray wielokaty = g.value(QStringLiteral("coordinates")).toArray();
        if (g.value(QStringLiteral("type")).toString() == QLatin1String("Polygon")) wielokaty = QJsonArray{wielokaty};
        for (const QJsonValue& wv : wielokaty) {
            Kawalek k;
            for (const QJsonValue& rv : wv.toArray()) {
                std::vector<QPointF> r;
                for (const QJsonValue& pv : rv.toArray()) r.push_back(rzut(pv.toArray()[0].toDouble(), pv.toArray()[1].toDouble()));
                k.pierscienie.push_back(r);
                wszystkie.push_back(r);
            }
            p.kawalki.push_back(k);
        }
        wynik.push_back(p);
    }
    const qor::mapgen::Ramka ramka = qor::mapgen::ObliczRamke(wszystkie, kSzer, kWys, kMargines);
    for (PowiatGeo& p : wynik)
        for (Kawalek& k : p.kawalki) {
            for (auto& r : k.pierscienie)
                for (QPointF& q : r) q = ramka.naPiksele(q);
            QPolygonF zewn(QList<QPointF>(k.pierscienie.front().begin(), k.pierscienie.front().end()));
            k.obrys = zewn.boundingRect();
        }
    std::sort(wynik.begin(), wynik.end(), [](const PowiatGeo& a, const PowiatGeo& b) { return a.teryt < b.teryt; });
    return wynik;
}

bool Wewnatrz(const Kawalek& k, QPointF p)
{
    bool w = false;
    for (const auto& r : k.pierscienie)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const QPointF a = r[i], b = r[j];
            if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x()) w = !w;
        }
    return w;
}

// Distance of every pixel centre to the nearest county boundary, up to `zasieg` pixels (farther:
// zasieg).
std::vector<float> OdlegloscOdGranic(const std::vector<PowiatGeo>& powiaty, int zasieg)
{
    std::vector<float> d(size_t(kSzer) * kWys, float(zasieg));
    for (const PowiatGeo& p : powiaty)
        for (const Kawalek& k : p.kawalki)
            for (const auto& r : k.pierscienie)
                for (size_t i = 0; i + 1 < r.size(); ++i) {
                    const QPointF a = r[i], b = r[i + 1];
                    const int x0 = std::max(0, int(std::floor(std::min(a.x(), b.x()))) - zasieg);
                    const int x1 = std::min(kSzer - 1, int(std::ceil(std::max(a.x(), b.x()))) + zasieg);
                    const int y0 = std::max(0, int(std::floor(std::min(a.y(), b.y()))) - zasieg);
                    const int y1 = std::min(kWys - 1, int(std::ceil(std::max(a.y(), b.y()))) + zasieg);
                    for (int y = y0; y <= y1; ++y)
                        for (int x = x0; x <= x1; ++x) {
                            float& e = d[size_t(y) * kSzer + x];
                            e = std::min(e, float(qor::mapgen::detail::OdlegloscOdOdcinka(QPointF(x + 0.5, y + 0.5), a, b)));
                        }
                }
    return d;
}

class Geometria : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        qor::srodowisko().ustawFolderProgramu(QStringLiteral(OKREVIA_BIN_DIR));
        qor::mapa::WczytajPunktyCzesci(qor::mapa::PlikCzesci());
        bitmapa = qor::mapa::BitmapaMapy();
        ASSERT_FALSE(bitmapa.isNull());
        obszary.Zbuduj(bitmapa);
        granice = CzytajGranice();
        ASSERT_EQ(granice.size(), 380u);
        for (int i = 0; i < LiczbaWojewodztw(); ++i)
            for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) drzewo.push_back(WojewodztwoNr(i)->Powiat(j));
        ASSERT_EQ(drzewo.size(), 380u); // in TERYT order, as the granice
        for (size_t i = 0; i < drzewo.size(); ++i) ASSERT_EQ(drzewo[i]->Nazwa, granice[i].nazwa) << granice[i].teryt.toStdString();
        odleglosc = OdlegloscOdGranic(granice, 4);
    }
    QImage bitmapa;
    qor::mapa::TObszaryMapy obszary;
    std::vector<PowiatGeo> granice;
    std::vector<TPowiat*> drzewo;
    std::vector<float> odleglosc;
};

TEST_F(Geometria, LosowePunktyWewnatrzPowiatowTrafiajaWTenPowiat)
{
    // At least 1.5 pixels from every boundary (the pixel centre's distance less half a diagonal).
    constexpr float kDaleko = 1.5f + 0.71f;
    std::mt19937 los(20260101);
    int punkty = 0, chybione = 0, kawalkiBezPunktow = 0;
    for (size_t i = 0; i < granice.size(); ++i)
        for (const Kawalek& k : granice[i].kawalki) {
            std::uniform_real_distribution<double> lx(k.obrys.left(), k.obrys.right()), ly(k.obrys.top(), k.obrys.bottom());
            int tu = 0;
            for (int proba = 0; proba < 400 && tu < 40; ++proba) {
                const QPointF q(lx(los), ly(los));
                const int x = int(std::floor(q.x())), y = int(std::floor(q.y()));
                if (x < 0 || y < 0 || x >= kSzer || y >= kWys || odleglosc[size_t(y) * kSzer + x] < kDaleko || !Wewnatrz(k, q)) continue;
                ++tu;
                ++punkty;
                if (obszary.PowiatW(x, y) != drzewo[i]) {
                    ++chybione;
                    if (chybione <= 20) ADD_FAILURE() << granice[i].nazwa.toStdString() << " przy " << x << "," << y;
                }
            }
            if (tu > 0) continue;
            // A piece too small for points well inside: some pixel whose centre lies in it
            // must find the county.
            ++kawalkiBezPunktow;
            bool trafiony = false;
            for (int y = int(k.obrys.top()); y <= int(k.obrys.bottom()) && !trafiony; ++y)
                for (int x = int(k.obrys.left()); x <= int(k.obrys.right()) && !trafiony; ++x)
                    trafiony = Wewnatrz(k, QPointF(x + 0.5, y + 0.5)) && obszary.PowiatW(x, y) == drzewo[i];
            EXPECT_TRUE(trafiony) << "mały kawałek powiatu " << granice[i].nazwa.toStdString() << " nie daje się wskazać";
        }
    ASSERT_GT(punkty, 10000);
    EXPECT_LE(chybione * 1000, punkty) << chybione << " z " << punkty;
    EXPECT_LE(kawalkiBezPunktow, 7); // at most the further parts, all small
}

TEST_F(Geometria, CzarneSaTylkoGranice)
{
    // A black pixel whose centre lies inside the country is border only near a boundary: the
    // county and voivodeship lines, the outline and the links the joins drew.
    int czarnychWKraju = 0;
    for (int y = 0; y < kWys; ++y)
        for (int x = 0; x < kSzer; ++x) {
            if (bitmapa.pixelIndex(x, y) != 0) continue;
            const float d = odleglosc[size_t(y) * kSzer + x];
            if (d < 2.5f) continue;
            bool wKraju = false;
            for (const PowiatGeo& p : granice)
                for (const Kawalek& k : p.kawalki)
                    if (!wKraju && k.obrys.contains(QPointF(x + 0.5, y + 0.5)) && Wewnatrz(k, QPointF(x + 0.5, y + 0.5))) wKraju = true;
            if (!wKraju) continue;
            ++czarnychWKraju;
            if (czarnychWKraju <= 20) ADD_FAILURE() << "czarna ziemia przy " << x << "," << y << " (" << d << " piksela od granicy)";
        }
    EXPECT_EQ(czarnychWKraju, 0);
}

TEST_F(Geometria, TablicaObszarowZgadzaSieZTestemWypelnieniem)
{
    // The areas found once agree with the fill-based rule: fill red at the point, then the
    // county whose point (or a point of its further part) turned red, the last voivodeship's
    // first. Tried at every county point and a grid of points.
    std::vector<QPoint> proby;
    for (int y = 4; y < kWys; y += 23)
        for (int x = 4; x < kSzer; x += 23) proby.emplace_back(x, y);
    for (TPowiat* p : drzewo) proby.push_back(p->Punkt);
    for (const QPoint& q : proby) {
        const uchar piksel = uchar(bitmapa.pixelIndex(q));
        TPowiat* wgWypelnienia = nullptr;
        if (piksel != 0 && piksel != 15) {
            QImage obraz = bitmapa.copy();
            qor::mapa::WypelnijObszar(obraz, q.x(), q.y(), 9, 0);
            for (int i = 0; i < LiczbaWojewodztw(); ++i)
                for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) {
                    TPowiat* p = WojewodztwoNr(i)->Powiat(j);
                    bool czerwony = false;
                    for (const QPoint& r : qor::mapa::PunktyPowiatu(p)) czerwony = czerwony || obraz.pixelIndex(r) == 9;
                    if (czerwony) {
                        wgWypelnienia = p;
                        break;
                    }
                }
        }
        EXPECT_EQ(obszary.PowiatW(q), wgWypelnienia) << q.x() << "," << q.y();
    }
}

} // namespace
