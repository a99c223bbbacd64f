// The map's navigation without a window: zoom steps and zooming around a point, fitting at any
// scale and refitting, centring a map smaller than the view, panning within the edges, showing
// a point, a stored view restored, and the keyboard's neighbour among county points.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "map/model/nawigacja.h"

using qor::mapa::TNawigacjaMapy;

namespace {

const QSize kObraz(916, 864);

void przygotuj(TNawigacjaMapy& n, QSize widok, double skala)
{
    n.UstawWidok(widok);
    n.UstawSkale(skala);
}

} // namespace

TEST(Nawigacja, PowiekszanieWokolPunktuTrzymaGoPodMysza)
{
    TNawigacjaMapy n(kObraz);
    n.UstawWidok(QSize(600, 500));
    n.UstawSkale(5); // 1832 × 1728: room to scroll everywhere
    n.UstawPrzesuniecie(QPoint(600, 500));
    const QPointF mysz(200, 150);
    for (int krok : {1, 1, -1, -1, -1, -1}) {
        const QPointF b = n.WidokNaObraz(mysz);
        ASSERT_TRUE(n.Powieksz(krok, mysz));
        const QPointF teraz = n.ObrazNaWidok(b);
        EXPECT_LE(std::abs(teraz.x() - mysz.x()), 1.0) << n.Skala();
        EXPECT_LE(std::abs(teraz.y() - mysz.y()), 1.0) << n.Skala();
    }
    EXPECT_EQ(n.Skala(), 7); // 5 → 4 → 3, back out to 4, 5, 6, 7
    // At the ends of the steps nothing changes.
    n.UstawSkale(3);
    EXPECT_FALSE(n.Powieksz(1));
    n.UstawSkale(50);
    EXPECT_FALSE(n.Powieksz(-1));
}

TEST(Nawigacja, MapaMniejszaOdWidokuLezyPosrodku)
{
    const struct {
        QSize widok;
        double skala;
        QPoint polozenie; // of the map's top-left corner in the view
    } przypadki[] = {
        {QSize(800, 600), 50, QPoint(400 - 183 / 2, 300 - 173 / 2)}, // 1:5: both ways
        {QSize(800, 600), 20, QPoint(400 - 458 / 2, 300 - 432 / 2)},
        {QSize(400, 1000), 10, QPoint(0, 500 - 864 / 2)}, // only up and down
        {QSize(1000, 300), 10, QPoint(500 - 916 / 2, 0)}, // only sideways
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.widok.width());
        TNawigacjaMapy n(kObraz);
        przygotuj(n, p.widok, p.skala);
        n.Przesun(QPoint(-500, -500)); // a drag cannot move a centred direction
        const QPoint spodziewane(p.polozenie.x() ? p.polozenie.x() : -n.Przesuniecie().x(),
                                 p.polozenie.y() ? p.polozenie.y() : -n.Przesuniecie().y());
        EXPECT_EQ(n.PolozenieMapy(), spodziewane);
        if (p.polozenie.x()) EXPECT_EQ(n.Przesuniecie().x(), 0);
        if (p.polozenie.y()) EXPECT_EQ(n.Przesuniecie().y(), 0);
        // The middle of the view shows the middle of the picture where the map is centred.
        if (p.polozenie.x() && p.polozenie.y()) {
            EXPECT_NEAR(n.SrodekWidoku().x(), 458, 3);
            EXPECT_NEAR(n.SrodekWidoku().y(), 432, 3);
        }
    }
}

TEST(Nawigacja, PrzesuwanieZostajeWGranicachMapy)
{
    TNawigacjaMapy n(kObraz);
    przygotuj(n, QSize(500, 400), 10);
    n.Przesun(QPoint(50, 50)); // the map moves right and down: nothing more to show there
    EXPECT_EQ(n.Przesuniecie(), QPoint(0, 0));
    n.Przesun(QPoint(-120, -30));
    EXPECT_EQ(n.Przesuniecie(), QPoint(120, 30));
    n.Przesun(QPoint(-5000, -5000));
    EXPECT_EQ(n.Przesuniecie(), QPoint(916 - 500, 864 - 400));
    // A larger view pulls the offset back within range.
    n.UstawWidok(QSize(800, 800));
    EXPECT_EQ(n.Przesuniecie(), QPoint(916 - 800, 864 - 800));
}

TEST(Nawigacja, DopasowanieWypelniaObszarPrzyKazdejSkaliIPodazaZaRozmiarem)
{
    const QSize obszary[] = {QSize(625, 538), QSize(800, 600), QSize(300, 1000), QSize(2100, 1900), QSize(1400, 700)};
    TNawigacjaMapy n(kObraz);
    QSignalSpy skale(&n, &TNawigacjaMapy::SkalaZmieniona);
    n.UstawWidok(QSize(600, 400)); // with scroll bars
    n.UstawSkale(5);
    for (const QSize a : obszary) {
        SCOPED_TRACE(a.width());
        // The whole area without scroll bars is what fitting fills.
        n.UstawWidok(a - QSize(15, 15), a);
        if (a == obszary[0]) n.Dopasuj();
        ASSERT_TRUE(n.Dopasowana());
        const QSize m = n.RozmiarMapy();
        EXPECT_LE(m.width(), a.width());
        EXPECT_LE(m.height(), a.height());
        EXPECT_TRUE(m.width() >= a.width() - 1 || m.height() >= a.height() - 1) << m.width() << "x" << m.height();
        EXPECT_EQ(n.Przesuniecie(), QPoint(0, 0));
        EXPECT_EQ(n.SkalaBiezaca(), int(std::trunc(n.Skala())));
    }
    EXPECT_GE(skale.count(), 4);
    // A scale chosen otherwise ends the fitting: a new size keeps the scale.
    n.UstawSkale(20);
    EXPECT_FALSE(n.Dopasowana());
    n.UstawWidok(QSize(900, 900));
    EXPECT_EQ(n.Skala(), 20);
    // From a fitted fraction the steps go on from the nearest step in that direction.
    n.UstawWidok(QSize(800, 600));
    n.Dopasuj();
    const double dopasowana = n.Skala();
    ASSERT_NE(dopasowana, std::trunc(dopasowana));
    n.Powieksz(1);
    EXPECT_LT(n.Skala(), dopasowana);
    EXPECT_GT(n.Skala(), dopasowana - 5);
    EXPECT_FALSE(n.Dopasowana());
}

TEST(Nawigacja, PokazPunktPrzewijaTylkoGdyTrzeba)
{
    TNawigacjaMapy n(kObraz);
    przygotuj(n, QSize(300, 200), 10);
    n.PokazPunkt(QPointF(100, 100), 50); // in view with its margin
    EXPECT_EQ(n.Przesuniecie(), QPoint(0, 0));
    n.PokazPunkt(QPointF(700, 600), 50); // scrolled just far enough
    EXPECT_EQ(n.Przesuniecie(), QPoint(700 + 50 - 300, 600 + 50 - 200));
    n.Wysrodkuj(QPointF(458, 432));
    EXPECT_EQ(n.Przesuniecie(), QPoint(458 - 150, 432 - 100));
    EXPECT_NEAR(n.SrodekWidoku().x(), 458, 1);
}

TEST(Nawigacja, PrzywrocenieWidoku)
{
    TNawigacjaMapy n(kObraz);
    n.UstawWidok(QSize(200, 150));
    n.Przywroc(20, QPointF(600, 500), false);
    EXPECT_EQ(n.Skala(), 20);
    EXPECT_NEAR(n.SrodekWidoku().x(), 600, 2);
    EXPECT_NEAR(n.SrodekWidoku().y(), 500, 2);
    n.UstawWidok(QSize(400, 300));
    n.Przywroc(20, QPointF(), true);
    EXPECT_TRUE(n.Dopasowana());
    EXPECT_EQ(n.RozmiarMapy().height(), 300);
    // Fitting never goes beyond 1:5: a tiny area gets the map at 1:5, with scroll bars.
    n.UstawWidok(QSize(100, 80));
    EXPECT_EQ(n.Skala(), 50);
}

TEST(Nawigacja, NazwyINajblizszeSkale)
{
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(15.5), QStringLiteral("skala 1:1,55"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(8), QStringLiteral("skala 1,25:1"));
    const QList<int> menu = {5, 10, 20, 30, 40, 50};
    const struct {
        double skala;
        int najblizsza;
    } przypadki[] = {{7, 5}, {7.5, 10}, {14.1, 10}, {14.2, 20}, {15.5, 20}, {3, 5}, {47, 50}};
    for (const auto& p : przypadki) EXPECT_EQ(TNawigacjaMapy::NajblizszaSkala(p.skala, menu), p.najblizsza) << p.skala;
}

TEST(Nawigacja, SasiadWKierunku)
{
    //        2 (10,-12)
    // 4 ── 0 ── 1 (12,0) ── 3 (40,0)
    //        5 (3,20)
    const QList<QPointF> punkty = {{0, 0}, {12, 0}, {10, -12}, {40, 0}, {-15, 0}, {3, 20}};
    const struct {
        QPointF kierunek;
        int od;
        int sasiad;
    } przypadki[] = {
        {{1, 0}, 0, 1},                                     // the nearer of two straight ahead
        {{1, 0}, 1, 3},   {{0, -1}, 0, 2},                  // 40° off, the only one up
        {{-1, 0}, 0, 4},  {{0, 1}, 0, 5},  {{0, 1}, 5, -1}, // nothing below
        {{-1, 0}, 4, -1}, {{0, 0}, 0, -1},                  // no direction
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(qor::mapa::SasiadWKierunku(punkty[p.od], p.kierunek, punkty), p.sasiad)
            << p.od << " " << p.kierunek.x() << "," << p.kierunek.y();
    EXPECT_EQ(qor::mapa::NajblizszyPunkt(QPointF(30, 2), punkty), 3);
    EXPECT_EQ(qor::mapa::NajblizszyPunkt(QPointF(), {}), -1);
}
