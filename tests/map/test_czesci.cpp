// The counties made of several pieces on the map state: a click on any part selects the county,
// and every part turns red; the points of the parts are read from "czesci.dat" by the names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/model/bitmapa.h"
#include "map/model/czesci.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "map/model/wypelnianie.h"
#include "persistence/kodowanie.h"
#include "prawdziwe_dane.h"
#include "support/srodowisko_testowe.h"

namespace {

using namespace qor::mapa;
constexpr uchar kCzerwony = 9, kCzarny = 0;

class CzesciPowiatow : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        ASSERT_TRUE(QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/czesci.dat"), PlikCzesci()));
        WczytajPunktyCzesci(PlikCzesci());
        czysta = BitmapaMapy();
        stan.UstawBitmape(czysta);
    }
    void TearDown() override
    {
        KazdyPowiat([](int, TWojewodztwo&, int, TPowiat& p) { p.Zaznaczony = false; });
        WczytajPunktyCzesci(QString()); // no parts for the tests that follow
        SrodowiskoTestowe::TearDown();
    }
    QList<TPowiat*> wieloczesciowe() const
    {
        QList<TPowiat*> l;
        KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
            if (!PunktyCzesci(&p).isEmpty()) l << &p;
        });
        return l;
    }
    TStanMapy stan;
    QImage czysta;
};

TEST_F(CzesciPowiatow, KlikniecieWKazdaCzescWybieraPowiatIMalujeWszystkieCzesci)
{
    const QList<TPowiat*> powiaty = wieloczesciowe();
    ASSERT_EQ(powiaty.size(), 5);
    for (TPowiat* p : powiaty) {
        QImage oczekiwany = czysta;
        for (const QPoint& q : PunktyPowiatu(p)) WypelnijObszar(oczekiwany, q.x(), q.y(), kCzerwony, kCzarny);
        for (const QPoint& q : PunktyPowiatu(p)) {
            SCOPED_TRACE(p->Nazwa.toStdString() + " " + std::to_string(q.x()) + "," + std::to_string(q.y()));
            stan.KliknijPunkt(0, 0); // white: nothing current is changed, the marks are cleared
            stan.UstawPowiat(nullptr);
            stan.KliknijPunkt(q.x(), q.y());
            ASSERT_EQ(stan.Biezacy(), p);
            EXPECT_TRUE(p->Zaznaczony);
            EXPECT_TRUE(stan.Bitmapa() == oczekiwany);
        }
        // Unmarked again, every part gets its colour back.
        stan.UstawPowiat(nullptr);
        EXPECT_TRUE(stan.Bitmapa() == czysta);
    }
}

TEST_F(CzesciPowiatow, TablicaObszarowZnajdujeKazdaCzesc)
{
    TObszaryMapy obszary;
    obszary.Zbuduj(czysta);
    for (TPowiat* p : wieloczesciowe())
        for (const QPoint& q : PunktyPowiatu(p)) EXPECT_EQ(obszary.PowiatW(q), p) << p->Nazwa.toStdString();
    EXPECT_EQ(obszary.PowiatW(-1, 5), nullptr);
    EXPECT_EQ(obszary.PowiatW(2, 2), nullptr); // the white margin
}

TEST(PlikCzesci, ZleWierszeSaPomijane)
{
    qor::test::TymczasowyKorzen korzen;
    const QString plik = QDir(qor::srodowisko().folderProgramu()).filePath(QStringLiteral("czesci.dat"));
    QDir().mkpath(qor::srodowisko().folderProgramu());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(qor::cp1250::koduj(QStringLiteral("śląskie;będziński;470;671\r\nśląskie;będziński;x;1\r\n;będziński;1;1\r\nśląskie;rybnicki;"
                                              "376;698;9\r\n\r\nmałopolskie;krakowski;550;700")));
    f.close();
    EXPECT_EQ(WczytajPunktyCzesci(plik), 2);
    EXPECT_EQ(WczytajPunktyCzesci(plik + QStringLiteral(".brak")), 0);
}

} // namespace
