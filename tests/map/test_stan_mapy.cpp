// The map state on the real map and county data, without any widget or GUI application: the
// click rule (hit test, fill and restore), marking, repainting, the signals and the tree
// replacement.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "map/model/bitmapa.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "map/model/wypelnianie.h"
#include "prawdziwe_dane.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

QList<TPowiat*> wszystkiePowiaty()
{
    QList<TPowiat*> l;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { l << &p; });
    return l;
}

class StanMapy : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        if (!qor::test::WczytajPrawdziweDane()) GTEST_SKIP() << "brak woj1999.dat obok programu";
        czysta = BitmapaMapy();
        ASSERT_FALSE(czysta.isNull());
        stan.UstawBitmape(czysta);
        powiaty = wszystkiePowiaty();
        ASSERT_EQ(powiaty.size(), 380);
    }
    void TearDown() override
    {
        for (TPowiat* p : powiaty) p->Zaznaczony = false;
        SrodowiskoTestowe::TearDown();
    }

    // The clean map with exactly these counties red.
    QImage oczekiwany(const QList<TPowiat*>& czerwone) const
    {
        QImage o = czysta;
        for (TPowiat* p : czerwone) WypelnijObszar(o, p->Punkt.x(), p->Punkt.y(), kCzerwony, kCzarny);
        return o;
    }
    QList<TPowiat*> zaznaczone() const
    {
        QList<TPowiat*> z;
        for (TPowiat* p : powiaty)
            if (p->Zaznaczony) z << p;
        return z;
    }

    TStanMapy stan;
    QImage czysta;
    QList<TPowiat*> powiaty;
};

TEST_F(StanMapy, KlikniecieWPunktKazdegoPowiatuWybieraGoIMalujeTylkoJego)
{
    QSignalSpy biezacy(&stan, &TStanMapy::BiezacyZmieniony);
    for (TPowiat* p : powiaty) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        biezacy.clear();
        stan.KliknijPunkt(p->Punkt.x(), p->Punkt.y());
        ASSERT_EQ(stan.Biezacy(), p);
        ASSERT_EQ(biezacy.size(), 1);
        EXPECT_EQ(biezacy.at(0).at(0).value<TPowiat*>(), p);
        ASSERT_EQ(zaznaczone(), QList<TPowiat*>{p});
        ASSERT_TRUE(stan.Bitmapa() == oczekiwany({p}));
    }
}

TEST_F(StanMapy, KlikniecieBiezacegoTylkoGoZaznaczaPonownie)
{
    TPowiat* p = powiaty.at(42);
    stan.KliknijPunkt(p->Punkt.x(), p->Punkt.y());
    QSignalSpy biezacy(&stan, &TStanMapy::BiezacyZmieniony);
    QSignalSpy zaznaczenia(&stan, &TStanMapy::ZaznaczeniaZmienione);
    stan.KliknijPunkt(p->Punkt.x() + 1, p->Punkt.y());
    EXPECT_EQ(stan.Biezacy(), p);
    EXPECT_TRUE(biezacy.isEmpty());
    ASSERT_FALSE(zaznaczenia.isEmpty());
    EXPECT_EQ(zaznaczenia.last().at(0).toInt(), 1);
    EXPECT_TRUE(stan.Bitmapa() == oczekiwany({p}));
}

TEST_F(StanMapy, KlikniecieWGraniceTloIPozaObrazemNicNieMaluje)
{
    TPowiat* p = powiaty.at(7);
    // A border pixel to the right of the county's point.
    QPoint granica = p->Punkt;
    while (stan.Piksel(granica.x(), granica.y()) != kCzarny) granica.rx()++;
    // A border is a click on no county; the background and the outside leave the current one.
    const struct {
        const char* co;
        QPoint punkt;
        bool biezacyZostaje;
    } przypadki[] = {{"granica", granica, false}, {"tło", QPoint(1, 1), true}, {"poza obrazem", QPoint(-5, 4000), true}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.co);
        stan.UstawPowiat(nullptr);
        stan.KliknijPunkt(p->Punkt.x(), p->Punkt.y());
        ASSERT_EQ(stan.Biezacy(), p);
        stan.KliknijPunkt(c.punkt.x(), c.punkt.y());
        // The marks are cleared and the picture restored.
        EXPECT_TRUE(zaznaczone().isEmpty());
        EXPECT_TRUE(stan.Bitmapa() == czysta);
        EXPECT_EQ(stan.Biezacy(), c.biezacyZostaje ? p : nullptr);
    }
}

TEST_F(StanMapy, ObszarBezPunktuPowiatuOdzyskujeKolor)
{
    // The pieces of counties made of several parts hold no county point.
    QImage robocza = czysta;
    for (TPowiat* p : powiaty) WypelnijObszar(robocza, p->Punkt.x(), p->Punkt.y(), 7, kCzarny);
    QPoint kawalek(-1, -1);
    for (int y = 0; y < robocza.height() && kawalek.x() < 0; ++y)
        for (int x = 0; x < robocza.width(); ++x)
            if (robocza.pixelIndex(x, y) == kZolty || robocza.pixelIndex(x, y) == kLimonka) {
                kawalek = QPoint(x, y);
                break;
            }
    if (kawalek.x() < 0) GTEST_SKIP() << "każdy obszar mapy ma punkt powiatu";
    stan.KliknijPunkt(kawalek.x(), kawalek.y());
    EXPECT_EQ(stan.Biezacy(), nullptr);
    EXPECT_TRUE(zaznaczone().isEmpty());
    EXPECT_TRUE(stan.Bitmapa() == czysta);
}

TEST_F(StanMapy, ZaznaczenieWojewodztwaIOdmalowanie)
{
    QSignalSpy zaznaczenia(&stan, &TStanMapy::ZaznaczeniaZmienione);
    TWojewodztwo* w = WojewodztwoNr(6); // mazowieckie
    ASSERT_TRUE(w);
    const int n = stan.Zaznacz(w, nullptr);
    EXPECT_EQ(n, w->LiczbaPowiatow());
    ASSERT_EQ(zaznaczenia.size(), 1);
    EXPECT_EQ(zaznaczenia.at(0).at(0).toInt(), n);
    stan.Odmaluj();
    EXPECT_TRUE(stan.Bitmapa() == oczekiwany(zaznaczone()));
    // A county given with its voivodeship wins.
    EXPECT_EQ(stan.Zaznacz(w, w->Powiat(3)), 1);
    stan.Odmaluj();
    EXPECT_TRUE(stan.Bitmapa() == oczekiwany({w->Powiat(3)}));
    EXPECT_EQ(stan.Zaznacz(nullptr, nullptr), 0);
    stan.Odmaluj();
    EXPECT_TRUE(stan.Bitmapa() == czysta);
}

TEST_F(StanMapy, ZmianyObrazuSaZglaszaneZObszarem)
{
    QSignalSpy obraz(&stan, &TStanMapy::ObrazZmieniony);
    TPowiat* p = powiaty.at(100);
    stan.KliknijPunkt(p->Punkt.x(), p->Punkt.y());
    ASSERT_FALSE(obraz.isEmpty());
    QRect razem;
    for (const auto& s : obraz) razem |= s.at(0).toRect();
    EXPECT_TRUE(razem.contains(p->Punkt));
    // Nothing to repaint: no change reported.
    obraz.clear();
    stan.Odmaluj();
    EXPECT_TRUE(obraz.isEmpty());
}

TEST_F(StanMapy, ZastapienieDrzewaNajpierwSygnalizuje)
{
    TPowiat* p = powiaty.at(5);
    stan.UstawPowiat(p);
    bool sygnal = false, przedBudowa = false;
    QObject::connect(&stan, &TStanMapy::DrzewoZastapione, [&] {
        sygnal = true;
        EXPECT_EQ(stan.Biezacy(), nullptr); // dropped before anyone hears of it
    });
    stan.ZastapDrzewo([&] { przedBudowa = sygnal; });
    EXPECT_TRUE(przedBudowa);
    EXPECT_EQ(stan.Biezacy(), nullptr);
}

} // namespace
