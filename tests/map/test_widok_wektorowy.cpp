// The map view above 1:1: the counties drawn as vector shapes from "kontury.dat" in the colours
// the bitmap holds for them, so the picture shows exactly what the bitmap says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/czesci.h"
#include "map/model/kontury.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

namespace {

using namespace qor::mapa;

class WidokWektorowy : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        qor::test::ZapewnijAplikacje();
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        qor::srodowisko().ustawFolderProgramu(QStringLiteral(OKREVIA_BIN_DIR)); // kontury.dat, czesci.dat
        qor::mapa::WczytajPunktyCzesci(qor::mapa::PlikCzesci());
        ASSERT_FALSE(KonturyProgramu().pusty());
        stan.UstawBitmape(BitmapaMapy());
        KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { powiaty << &p; });
    }
    void TearDown() override
    {
        for (TPowiat* p : powiaty) p->Zaznaczony = false;
        SrodowiskoTestowe::TearDown();
    }
    // Every point of every county: the colour drawn there equals the bitmap's.
    void PorownajZBitmapa(TObrazMapy& widok)
    {
        const QImage obraz = widok.grab().toImage();
        const double fx = double(widok.width()) / stan.Bitmapa().width(), fy = double(widok.height()) / stan.Bitmapa().height();
        int zle = 0;
        for (TPowiat* p : powiaty)
            for (const QPoint& q : PunktyPowiatu(p)) {
                const QRgb bitmapa = PaletaMapy()[stan.Piksel(q.x(), q.y())];
                const QRgb widac = obraz.pixel(int((q.x() + 0.5) * fx), int((q.y() + 0.5) * fy));
                if (qRgb(qRed(widac), qGreen(widac), qBlue(widac)) != bitmapa && ++zle <= 10)
                    ADD_FAILURE() << p->Nazwa.toStdString() << " przy " << q.x() << "," << q.y();
            }
        EXPECT_EQ(zle, 0);
    }
    TStanMapy stan;
    QList<TPowiat*> powiaty;
};

TEST_F(WidokWektorowy, W31KolorKazdegoPowiatuIJegoCzesciJakWBitmapiePrzedIPoZaznaczeniu)
{
    TObrazMapy widok(stan);
    widok.UstawSkale(3); // 3.3 screen pixels a picture pixel
    ASSERT_TRUE(widok.Wektorowo());
    PorownajZBitmapa(widok);
    // A marked voivodeship and a selected county of several pieces (every part red).
    stan.Zaznacz(WojewodztwoNr(5), nullptr);
    stan.Odmaluj();
    PorownajZBitmapa(widok);
    TPowiat* rybnicki = nullptr;
    for (TPowiat* p : powiaty)
        if (p->Nazwa == QStringLiteral("rybnicki")) rybnicki = p;
    ASSERT_NE(rybnicki, nullptr);
    stan.KliknijPunkt(PunktyCzesci(rybnicki).front().x(), PunktyCzesci(rybnicki).front().y());
    ASSERT_EQ(stan.Biezacy(), rybnicki);
    PorownajZBitmapa(widok);
}

// On the screen a paint does not wait for tiles it cannot get in time: it shows the picture
// stretched there and paints each tile when it comes. Once they have all come, the screen shows
// exactly the whole drawing, also when the scale or the picture changed while they were drawn;
// a view closed meanwhile takes its workers with it.
TEST_F(WidokWektorowy, NaEkraniePoNadejsciuKafliWidacCalyRysunek)
{
    struct Przypadek {
        const char* nazwa;
        QPoint polozenie;              // of the view in its window (the map scrolled)
        std::vector<double> skale;     // changed in turn, each followed by a paint
        bool zaznaczWojewodztwo;       // the picture changes before the tiles come
    };
    const Przypadek przypadki[] = {
        {"jedna skala", QPoint(0, 0), {3}, false},
        {"przesunięta mapa", QPoint(-1100, -900), {4}, false},
        {"dwie skale szybko po sobie", QPoint(-300, -200), {5, 3}, false},
        {"zmiana obrazu w trakcie", QPoint(-700, -1200), {3}, true},
    };
    int wDrodze = 0; // cases whose tiles came after everything else was painted
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        QWidget okno;
        okno.resize(1000, 800);
        auto* widok = new TObrazMapy(stan, &okno);
        widok->UstawCzasNaKafle(0);
        widok->UstawSkale(8);
        widok->move(c.polozenie);
        okno.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
        for (double s : c.skale) {
            widok->UstawSkale(s);
            widok->repaint(); // waits for no tile: they come later
        }
        if (c.zaznaczWojewodztwo) {
            stan.Zaznacz(WojewodztwoNr(7), nullptr);
            stan.Odmaluj();
        }
        // Everything else waiting is painted now: what is painted later is the tiles coming.
        okno.repaint();
        wDrodze += widok->KafleWDrodze();
        QElapsedTimer czas;
        czas.start();
        while (widok->KafleWDrodze() && czas.elapsed() < 10000) QTest::qWait(2);
        EXPECT_FALSE(widok->KafleWDrodze());
        // The whole drawing, made by another view (one that waits for all its tiles).
        TObrazMapy wzor(stan);
        wzor.UstawSkale(c.skale.back());
        const QImage calosc = wzor.grab(QRect(-c.polozenie, okno.size())).toImage().convertToFormat(QImage::Format_RGB32);
        auto ekran = [&] {
            return okno.screen()->grabWindow(okno.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), okno.size()));
        };
        while (ekran() != calosc && czas.elapsed() < 10000) QTest::qWait(5);
        EXPECT_TRUE(ekran() == calosc);
        if (c.zaznaczWojewodztwo) {
            for (TPowiat* p : powiaty) p->Zaznaczony = false;
            stan.Odmaluj();
        }
    }
    EXPECT_GT(wDrodze, 0);
    // Closed while its tiles are drawn.
    auto okno = std::make_unique<QWidget>();
    okno->resize(700, 500);
    auto* widok = new TObrazMapy(stan, okno.get());
    widok->UstawCzasNaKafle(0);
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    widok->UstawSkale(3);
    widok->repaint();
    okno.reset();
    QTest::qWait(20);
}

TEST_F(WidokWektorowy, Przy11NaZwyklymEkranieBitmapaBezZmian)
{
    TObrazMapy widok(stan);
    widok.UstawSkale(10);
    if (widok.devicePixelRatioF() > 1.0) GTEST_SKIP() << "ekran o gęstości większej niż 1";
    EXPECT_FALSE(widok.Wektorowo());
    const QImage obraz = widok.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(obraz == stan.Bitmapa().convertToFormat(QImage::Format_RGB32));
}

TEST(PodgladMapy, CzescNamalowanaIZmianyPozniejDajaCalyObrazJakBitmapa)
{
    // The copy in screen colours is made piece by piece as paints reach it: a change of the
    // picture after a paint of one corner must show in that corner and everywhere else.
    qor::test::ZapewnijAplikacje();
    const uchar czarny = IndeksWPalecie(qRgb(0, 0, 0));
    QImage obraz(300, 140, QImage::Format_Indexed8);
    obraz.setColorTable(PaletaMapy());
    obraz.fill(10);
    for (int x = 0; x < obraz.width(); ++x) obraz.scanLine(70)[x] = czarny;   // two areas: above and below
    for (int y = 0; y < obraz.height(); ++y) obraz.scanLine(y)[200] = czarny; // and left and right of x=200
    TStanMapy stan;
    stan.UstawBitmape(obraz);
    TObrazMapy widok(stan);
    widok.UstawSkale(10);
    if (widok.devicePixelRatioF() > 1.0) GTEST_SKIP() << "ekran o gęstości większej niż 1";
    const auto jakBitmapa = [&] {
        return widok.grab().toImage().convertToFormat(QImage::Format_RGB32) == stan.Bitmapa().convertToFormat(QImage::Format_RGB32);
    };
    (void)widok.grab(QRect(0, 0, 40, 20));               // only the top left corner painted
    EXPECT_FALSE(stan.Wypelnij(5, 5, 11).isEmpty());     // inside the painted corner's area
    EXPECT_FALSE(stan.Wypelnij(250, 120, 12).isEmpty()); // never painted yet
    EXPECT_TRUE(jakBitmapa());
    EXPECT_FALSE(stan.Wypelnij(5, 100, 13).isEmpty()); // after the whole was painted
    EXPECT_TRUE(jakBitmapa());
    // A new picture of another size starts the copy again.
    stan.UstawBitmape(obraz.copy(0, 0, 150, 90));
    EXPECT_EQ(widok.size(), QSize(150, 90));
    EXPECT_TRUE(jakBitmapa());
}

TEST(KonturyMapy, UszkodzonyPlikDajePusteKontury)
{
    qor::test::TymczasowyKorzen korzen;
    const QString plik = korzen.sciezka() + QStringLiteral("/kontury.dat");
    QFile wzor(QStringLiteral(OKREVIA_BIN_DIR "/kontury.dat"));
    ASSERT_TRUE(wzor.open(QIODevice::ReadOnly));
    const QByteArray dane = wzor.readAll();
    const KonturyMapy dobre = WczytajKontury(wzor.fileName());
    EXPECT_EQ(dobre.powiaty.size(), 380);
    EXPECT_EQ(dobre.rozmiar, QSize(916, 864));
    for (const qsizetype dlugosc : {qsizetype(0), qsizetype(7), qsizetype(30), dane.size() / 2, dane.size() - 3}) {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane.left(dlugosc));
        f.close();
        QString blad;
        EXPECT_TRUE(WczytajKontury(plik, &blad).pusty()) << dlugosc;
        EXPECT_FALSE(blad.isEmpty()) << dlugosc;
    }
    QByteArray duzo = dane;
    duzo[16] = char(0xFF), duzo[17] = char(0xFF), duzo[18] = char(0xFF), duzo[19] = char(0x7F); // a huge count
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(duzo);
    f.close();
    EXPECT_TRUE(WczytajKontury(plik).pusty());
}

} // namespace
