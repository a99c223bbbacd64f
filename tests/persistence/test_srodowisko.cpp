// The foundations every subsystem stands on: paths under a test root, the clock, the code page
// and the message seam.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <functional>
#include <vector>

#include "persistence/cichy_start.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

class Fundamenty : public test::SrodowiskoTestowe {};

TEST_F(Fundamenty, EveryFolderLiesUnderTheTestRoot)
{
    const QString root = QDir(katalog.path()).canonicalPath();
    for (const QString& p : {srodowisko().folderProgramu(), srodowisko().folderDokumentow(), srodowisko().folderPulpitu(),
                             srodowisko().plikUstawien(), srodowisko().plikRejestruUzytkownika(), srodowisko().plikRejestruMaszyny(),
                             srodowisko().folderUruchomieniowy(), srodowisko().sciezkaWindows(QStringLiteral("c:\\pomoc\\powiaty.win"))}) {
        EXPECT_TRUE(QDir(p).absolutePath().startsWith(katalog.path()) || QDir(p).absolutePath().startsWith(root)) << p.toStdString();
    }
    EXPECT_TRUE(srodowisko().plikUstawien().endsWith(QStringLiteral("/qor.ini")));
    EXPECT_TRUE(srodowisko().sciezkaWindows(QStringLiteral("c:\\Pomoc\\Powiaty.WIN")).endsWith(QStringLiteral("/c/Pomoc/Powiaty.WIN")));
    EXPECT_EQ(srodowisko().sciezkaWindows(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x"));
}

TEST_F(Fundamenty, DayNumbersStartOn30December1899)
{
    EXPECT_EQ(DzienNaLiczbe(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DzienNaLiczbe(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DzienNaLiczbe(QDate(2002, 10, 9)), 37538);
    EXPECT_DOUBLE_EQ(DataNaLiczbe(QDateTime(QDate(1899, 12, 30), QTime(18, 0))), 0.75);
    EXPECT_EQ(LiczbaNaDate(37538.5), QDateTime(QDate(2002, 10, 9), QTime(12, 0)));
    EXPECT_EQ(LiczbaNaDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    for (double zla : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e18}) EXPECT_FALSE(LiczbaNaDate(zla).isValid()) << zla;
}

TEST_F(Fundamenty, FixedClockMovesOnlyWhenTold)
{
    Zegar::ustaw(QDateTime(QDate(2002, 10, 8), QTime(23, 59, 59)));
    EXPECT_EQ(Zegar::dzis(), QDate(2002, 10, 8));
    const qint64 t0 = Zegar::ms();
    Zegar::przesun(1000);
    EXPECT_EQ(Zegar::dzis(), QDate(2002, 10, 9));
    EXPECT_EQ(Zegar::ms() - t0, 1000);
}

TEST_F(Fundamenty, Windows1250KeepsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString s = cp1250::dekoduj(all);
    EXPECT_EQ(cp1250::koduj(s), all);
    EXPECT_EQ(cp1250::dekoduj(QByteArray("\xA5\xB9\xA3\xB3\xAF\xBF\x8C\x9C")), QStringLiteral("ĄąŁłŻżŚś"));
    bool straty = false;
    EXPECT_EQ(cp1250::koduj(u"a€\u4e2d", &straty), QByteArray("a\x80?"));
    EXPECT_TRUE(straty);
}

TEST_F(Fundamenty, ScriptedResponderAnswersInOrderAndRecords)
{
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(QStringLiteral("abc"), QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(zapytaj({QStringLiteral("wprowadzTekst"), {}}).toString(), QStringLiteral("abc"));
    EXPECT_EQ(zapytaj({QStringLiteral("uwaga"), {{QStringLiteral("naglowek"), QStringLiteral("Czy?")}}}).toInt(), 2);
    EXPECT_EQ(zapytaj({QStringLiteral("uwaga"), {}}).toInt(), 1); // script used up: OK
    EXPECT_FALSE(zapytaj({QStringLiteral("wybierzZListy"), {}}).isValid());
    ASSERT_EQ(odpowiadacz.zapytania().size(), 4);
    EXPECT_EQ(odpowiadacz.komunikaty().first(), QStringLiteral("Czy?"));
}

namespace {
// Records the order in which module states are dropped.
QStringList& porzadekUsuwania()
{
    static QStringList l;
    return l;
}
struct StanA {
    int wartosc = 1;
    ~StanA() { porzadekUsuwania() << QStringLiteral("A"); }
};
struct StanC {
    int wartosc = 3;
};
struct StanTrwaly {
    int wartosc = 4;
};
struct StanB {
    int wartosc = 2;
    // Reaching another state while the states are dropped makes a fresh one, never a dangling one.
    ~StanB() { porzadekUsuwania() << QStringLiteral("B") + QString::number(srodowisko().stan<StanC>().wartosc); }
};
} // namespace

TEST_F(Fundamenty, ModuleStateIsOnePerTypeAndDroppedLastFirst)
{
    porzadekUsuwania().clear();
    StanA& a = srodowisko().stan<StanA>();
    EXPECT_EQ(&a, &srodowisko().stan<StanA>());
    a.wartosc = 10;
    srodowisko().stan<StanC>().wartosc = 30;
    srodowisko().stan<StanB>().wartosc = 20;
    srodowisko().stanTrwaly<StanTrwaly>().wartosc = 40;
    srodowisko().stan<StanTrwaly>().wartosc = 41; // the same type as a droppable state: another object
    EXPECT_EQ(srodowisko().stan<StanA>().wartosc, 10);
    EXPECT_TRUE(porzadekUsuwania().isEmpty());

    srodowisko().wyczyscStan();
    // The last made goes first; B's destructor saw a fresh C, not the dropped one.
    EXPECT_EQ(porzadekUsuwania(), QStringList({QStringLiteral("B3"), QStringLiteral("A")}));
    EXPECT_EQ(srodowisko().stan<StanA>().wartosc, 1);
    EXPECT_EQ(srodowisko().stan<StanB>().wartosc, 2);
    EXPECT_EQ(srodowisko().stan<StanC>().wartosc, 3);
    EXPECT_EQ(srodowisko().stan<StanTrwaly>().wartosc, 4);
    EXPECT_EQ(srodowisko().stanTrwaly<StanTrwaly>().wartosc, 40); // kept for the whole run
}

// What the modules mark while a test runs is gone when the state is dropped (the fixture does it
// before and after every test), so no test undoes the marks of another by hand.
TEST_F(Fundamenty, DroppedStateForgetsTheMarksOfEveryModule)
{
    struct Znak {
        const char* nazwa;
        std::function<void()> ustaw;
        std::function<bool()> czysty;
    };
    const std::vector<Znak> znaki = {
        {"cichy start", [] { UstawCichyStart(true); }, [] { return !CichyStart(); }},
        {"tytuł", [] { UstawTytulAplikacji(QStringLiteral("Inny")); }, [] { return TytulAplikacji() == QStringLiteral("Okrevia"); }},
        {"komunikat utracony", [] { UstawKomunikatUtracony(true); }, [] { return !KomunikatUtracony(); }},
        {"kursor", [] { UstawKursor(Kursor::Zapis); }, [] { return BiezacyKursor() == Kursor::Normalny; }},
        {"ścieżka danych", [] { DataPaths()[3] = QStringLiteral("/x/y.dat"); }, [] { return DataPaths().value(3).isEmpty(); }},
        {"błąd danych", [] { LastDataError() = QStringLiteral("zły"); }, [] { return LastDataError().isEmpty(); }},
    };
    for (const Znak& z : znaki) {
        z.ustaw();
        EXPECT_FALSE(z.czysty()) << z.nazwa;
    }
    srodowisko().wyczyscStan();
    for (const Znak& z : znaki) EXPECT_TRUE(z.czysty()) << z.nazwa;
}
