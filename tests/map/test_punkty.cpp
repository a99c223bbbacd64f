// "punkty.dat": writing the county points and reading them back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "support/srodowisko_testowe.h"

namespace {

class Punkty : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        NowaListaWojewodztw();
        auto* maz = new TWojewodztwo();
        maz->Nazwa = QStringLiteral("mazowieckie");
        Wojewodztwa->Add(maz);
        warszawa = Dodaj(maz, 0, QStringLiteral("Warszawa"), QStringLiteral("Warszawa"), QPoint(620, 380));
        ostrowski = Dodaj(maz, 1, QStringLiteral("ostrowski"), QStringLiteral("Ostrowi Mazowieckiej"), QPoint(700, 300));
        auto* wlkp = new TWojewodztwo();
        wlkp->Nazwa = QStringLiteral("wielkopolskie");
        Wojewodztwa->Add(wlkp);
        ostrowWlkp = Dodaj(wlkp, 1, QStringLiteral("ostrowski"), QStringLiteral("Ostrowie Wielkopolskim"), QPoint(0, 0));
    }
    void TearDown() override
    {
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    static TPowiat* Dodaj(TWojewodztwo* w, quint8 rodzaj, const QString& nazwa, const QString& miasto, QPoint punkt)
    {
        auto* p = new TPowiat();
        p->Rodzaj = rodzaj;
        p->Nazwa = nazwa;
        p->Miasto = miasto;
        p->Punkt = punkt;
        return w->DodajPowiat(p);
    }
    void ZapiszLinie(const QString& plik, const QString& tekst)
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(qor::cp1250::koduj(tekst));
    }
    TPowiat *warszawa = nullptr, *ostrowski = nullptr, *ostrowWlkp = nullptr;
};

TEST_F(Punkty, ZapisWKolejnosciDrzewaWCp1250ZCrLf)
{
    const QString plik = sciezka(QStringLiteral("punkty.dat"));
    ZapiszLinie(plik, QStringLiteral("stara zawartość, dłuższa niż nowa\r\n").repeated(50));
    ASSERT_TRUE(qor::mapa::ZapiszPunkty(plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), qor::cp1250::koduj(QStringLiteral("mazowieckie;Warszawa;Warszawa;620;380\r\n"
                                                             "mazowieckie;ostrowski;Ostrowi Mazowieckiej;700;300\r\n"
                                                             "wielkopolskie;ostrowski;Ostrowie Wielkopolskim;0;0\r\n")));
    EXPECT_TRUE(qor::mapa::PlikPunktow().endsWith(QStringLiteral("/punkty.dat")));
}

TEST_F(Punkty, OdczytUstawiaPunktyIOddajeNiedopasowaneWiersze)
{
    const QString plik = sciezka(QStringLiteral("punkty.dat"));
    ZapiszLinie(plik, QStringLiteral("WIELKOPOLSKIE;Ostrowski;ostrowie wielkopolskim;10;20\r\n" // letter case ignored
                                     "mazowieckie;Warszawa;Warszawa;abc;7\r\n"                  // not a number: 0
                                     "mazowieckie;Warszawa;Warszawa;1;1\r\n"                    // second line for the same key
                                     "śląskie;Bytom;Bytom;5;5\r\n"                              // no such county
                                     "\r\n"));
    const QStringList reszta = qor::mapa::OdczytajPunkty(plik);
    EXPECT_EQ(ostrowWlkp->Punkt, QPoint(10, 20));
    // The working list is sorted, so of the two Warsaw lines the one with "1;1" comes first.
    EXPECT_EQ(warszawa->Punkt, QPoint(1, 1));
    EXPECT_EQ(ostrowski->Punkt, QPoint(700, 300)); // no line: unchanged
    EXPECT_EQ(reszta, QStringList({QStringLiteral("mazowieckie;Warszawa;Warszawa;abc;7"), QStringLiteral("śląskie;Bytom;Bytom;5;5")}));
}

TEST_F(Punkty, ZapisIOdczytSaOdwrotne)
{
    const QString plik = sciezka(QStringLiteral("punkty.dat"));
    ASSERT_TRUE(qor::mapa::ZapiszPunkty(plik));
    for (TPowiat* p : {warszawa, ostrowski, ostrowWlkp}) p->Punkt = QPoint(-1, -1);
    EXPECT_TRUE(qor::mapa::OdczytajPunkty(plik).isEmpty());
    EXPECT_EQ(warszawa->Punkt, QPoint(620, 380));
    EXPECT_EQ(ostrowski->Punkt, QPoint(700, 300));
    EXPECT_EQ(ostrowWlkp->Punkt, QPoint(0, 0));
}

TEST_F(Punkty, BrakPlikuToBladBezZmianPunktow)
{
    EXPECT_THROW(qor::mapa::OdczytajPunkty(sciezka(QStringLiteral("brak.dat"))), qor::Blad);
    EXPECT_EQ(warszawa->Punkt, QPoint(620, 380));
}

TEST_F(Punkty, NieudanyZapisZglaszaPowod)
{
    const QString folder = sciezka(QStringLiteral("nie-ma-folderu/punkty.dat"));
    EXPECT_FALSE(qor::mapa::ZapiszPunkty(folder));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Nie udało się zapisać pliku ") + folder));
}

} // namespace
