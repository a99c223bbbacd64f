// The county searches of the map model, built and linked without any widget library: the place
// name matched without letter case and marks, the ranking of whole names, and the places of the
// postal towns database found through their codes.
#include <gtest/gtest.h>

#include "map/model/powiaty.h"
#include "map/model/szukanie.h"
#include "postal/kody.h"
#include "persistence/generyczne.h"
#include "drzewo_testowe.h"
#include "support/srodowisko_testowe.h"

#include <QTemporaryDir>

using namespace qor::mapa;

namespace {


using qor::mapa::test::Nazwy;
using qor::mapa::test::Powiat;
using qor::mapa::test::Wojewodztwo;

class Szukanie : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        NowaListaWojewodztw();
        ZapomnijWielkieLitery();
    }
    void TearDown() override
    {
        qor::poczta::ZamknijBazeKodow();
        NowaListaWojewodztw();
        ZapomnijWielkieLitery();
        SrodowiskoTestowe::TearDown();
    }
};

// Whole names rank: the city county of that name, the county seated there, a county with a town
// or commune of that name, then the names that only contain it; each rank in tree order, whatever
// the case and the marks of the query.
TEST_F(Szukanie, RangiCalychNazw)
{
    auto* w = Wojewodztwo("łódzkie");
    Powiat(w, 1, "brzeziński", "Brzeziny", "Brzezinach", "95-060", {"Brzeziny"}, {"Łódź Kaliska"});
    Powiat(w, 1, "łódzki wschodni", "Łódź", "Łodzi", "95-020", {"Koluszki"}, {"Andrespol"});
    Powiat(w, 1, "tomaszowski", "Tomaszów Mazowiecki", "Tomaszowie Mazowieckim", "97-200", {"Łódź"}, {});
    Powiat(w, 0, "Łódź", "Łódź", "", "90-001", {"Łódź"}, {});
    const QStringList oczekiwane{"Łódź", "łódzki wschodni", "tomaszowski", "brzeziński"};
    for (const char* q : {"Łódź", "lodz", "ŁODZ", " łódź "})
        EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QString::fromUtf8(q))), oczekiwane) << q;
    // Part of a name only: tree order.
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("łód"))),
              (QStringList{"brzeziński", "łódzki wschodni", "tomaszowski", "Łódź"}));
}

TEST(KluczSzukania, WielkoscIZnakiDiakrytyczne)
{
    const struct {
        const char* tekst;
        const char* klucz;
    } przypadki[] = {
        {"Łódź", "lodz"},
        {"BIAŁYSTOK", "bialystok"},
        {"Żółć Gęślą Jaźń", "zolc gesla jazn"},
        {"Zürich Česká", "zurich ceska"},
        {"Nowe\r\nMiasto", "nowe\r\nmiasto"},
        {"", ""},
    };
    for (const auto& p : przypadki) {
        const QString t = QString::fromUtf8(p.tekst);
        EXPECT_EQ(KluczSzukania(t), QString::fromUtf8(p.klucz)) << p.tekst;
        EXPECT_EQ(KluczSzukania(t).size(), t.size()) << p.tekst; // positions keep their meaning
    }
}


// A place only the postal towns database names is found through its code, once per county and
// after the counties that name it themselves; a list read again is looked at afresh.
TEST_F(Szukanie, MiejscowosciBazyPocztowejPrzezKod)
{
    auto* w = Wojewodztwo("lubelskie");
    Powiat(w, 1, "bialski", "Biała Podlaska", "Białej Podlaskiej", "21-500 21-540", {"Terespol"}, {"Terespol"});
    Powiat(w, 0, "Biała Podlaska", "Biała Podlaska", "", "21-500", {"Biała Podlaska"}, {});
    Powiat(w, 1, "łukowski", "Łuków", "Łukowie", "21-400", {"Łuków", "Małaszewicze Duże"}, {});
    qor::poczta::RejestrujTypyKodow();
    QTemporaryDir d;
    const QString plik = d.filePath(QStringLiteral("Miasta.dat"));
    auto zapisz = [&](const QList<std::pair<const char*, const char*>>& miasta) {
        qor::tQorGenericLIst l;
        for (const auto& [kod, nazwa] : miasta) l.Add(new TMiasto(QString::fromUtf8(kod), QString::fromUtf8(nazwa)));
        ASSERT_TRUE(l.SaveToFile(plik, false));
        ASSERT_TRUE(qor::poczta::WczytajMiasta(plik));
    };
    zapisz({{"21-540", "Małaszewicze"}, {"21-540", "Małaszewicze"}});
    // Without marks, in capitals: the county of the code once, after the one naming it in a town.
    const auto wyniki = ZnajdzPowiatyMiejscowosci(QStringLiteral("MALASZEWICZE"));
    EXPECT_EQ(Nazwy(wyniki), (QStringList{"łukowski", "bialski"}));
    ASSERT_EQ(wyniki.size(), 2);
    EXPECT_EQ(wyniki[1].tekst, QStringLiteral("bialski (Biała Podlaska, woj. lubelskie) – przez miejscowość Małaszewicze (21-540)"));
    // Only a whole name of the database counts.
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("Małaszew"))), QStringList{"łukowski"});

    zapisz({{"21-500", "Zalesie"}});
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("zalesie"))), (QStringList{"bialski", "Biała Podlaska"}));
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("Małaszewicze"))), QStringList{"łukowski"});
}

} // namespace
