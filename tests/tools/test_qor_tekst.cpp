// The qor tool's text commands, run as a separate program: one line of UTF-8 output and status 0,
// or a one-line Polish error and status 2, with any locale of the environment.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/qor_proces.h"

namespace {

using Wynik = qor::test::WynikProgramu;

Wynik uruchom(const QStringList& argumenty, const QString& jezyk = QStringLiteral("C"))
{
    return qor::test::UruchomQor(argumenty, {{QStringLiteral("QOR_TERAZ"), QStringLiteral("2024-06-15T10:30:00")},
                                             {QStringLiteral("LC_ALL"), jezyk},
                                             {QStringLiteral("LANG"), jezyk}});
}

QString u(const char* s) { return QString::fromUtf8(s); }

class QorTekst : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(QStringLiteral(OKREVIA_BIN_DIR "/qor"))) GTEST_FAIL() << "the qor program is not built in " OKREVIA_BIN_DIR;
    }
};

} // namespace

TEST_F(QorTekst, CommandsPrintTheResultAloneOnOneLine)
{
    struct {
        QStringList args;
        const char* w;
    } przypadki[] = {
        {{u("slownie"), u("2002000")}, "dwa miliony dwa tysiące \n"},
        {{u("slownie"), u("-999999999")},
         "minus dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset "
         "dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć\n"},
        {{u("slownie"), u("1000000000")}, "### za dużo! ;) ###\n"},
        {{u("slownie"), u("112000")}, "sto dwanaście tysięcy \n"},
        {{u("kwota"), u("-2.5")}, "minus dwa 50/100\n"},
        {{u("kwota"), u("123.45")}, "sto dwadzieścia trzy 45/100\n"},
        {{u("kwota"), u("0,05")}, "zero 05/100\n"},
        {{u("kwota"), u("0.005")}, "zero 01/100\n"},
        {{u("kwota"), u("1.00005")}, "jeden 00/100\n"},
        {{u("kwota"), u("-0.004")}, "zero 00/100\n"},
        {{u("data"), u("d mmmmm yyyy"), u("2024-05-01")}, "1 maja 2024\n"},
        {{u("data"), u("dddd, d mmmmm yyyy, h:mm"), u("2024-12-31T09:05:00")}, "wtorek, 31 grudnia 2024, 9:05\n"},
        {{u("data"), u("%R"), u("2024-03-10")}, "III\n"},
        {{u("data"), u("d mmmmm"), u("0")}, "-\n"},
        {{u("wzgledna"), u("2024-06-14")}, "wczoraj\n"},
        {{u("wzgledna"), u("2024-09-16")}, "za 3 miesiące\n"},
        {{u("wzgledna"), u("2024-05-31")}, "ponad dwa tygodnie temu\n"},
        {{u("czas"), u("3903")}, "1 godz. 5 min. 3 sek.\n"},
        {{u("czas"), u("0.47")}, "0,47 sek.\n"},
        {{u("czas"), u("0")}, "0 sek.\n"},
        {{u("wielkie"), u("ul. armii krajowej 5")}, "ul. Armii Krajowej 5\n"},
        {{u("wielkie"), u("nowy"), u("dwór"), u("n/wisłą")}, "Nowy Dwór n/Wisłą\n"},
        {{u("numer"), u("\"FV/\""), u("12"), u("\"/\"yyyy"), u("2024-03-15")}, "FV/12/2024\n"},
        {{u("numer"), u("KP/mm/"), u("7"), u(""), u("2024-03-15")}, "KP/03/7\n"},
        {{u("numer"), u("\"FV/\""), u("12"), u("\"/\"yyyy"), u("0")}, "-12-\n"},
    };
    for (const auto& c : przypadki) {
        const Wynik w = uruchom(c.args);
        EXPECT_EQ(w.kod, 0) << c.args.join(u' ').toStdString() << ": " << w.bledy.toStdString();
        EXPECT_EQ(w.wyjscie, u(c.w)) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(w.bledy.isEmpty()) << w.bledy.toStdString();
    }
}

TEST_F(QorTekst, SameOutputUnderAPolishOrUtf8Locale)
{
    for (const char* jezyk : {"C.UTF-8", "pl_PL.UTF-8"}) {
        const Wynik w = uruchom({u("wielkie"), u("żółta łąka")}, QString::fromLatin1(jezyk));
        EXPECT_EQ(w.kod, 0) << jezyk;
        EXPECT_EQ(w.wyjscie, u("Żółta Łąka\n")) << jezyk;
    }
}

TEST_F(QorTekst, BadArgumentsGiveOnePolishLineAndStatus2)
{
    const QList<QStringList> zle = {
        {u("slownie")},
        {u("slownie"), u("dwa")},
        {u("slownie"), u("99999999999999999999")},
        {u("slownie"), u("1"), u("2")},
        {u("kwota"), u("1.2.3")},
        {u("kwota"), u("")},
        {u("kwota"), u("1e5")},
        {u("kwota"), u("999999999999999")},
        {u("data"), u("d")},
        {u("data"), u("d"), u("2024-02-30")},
        {u("data"), u("d"), u("15.03.2024")},
        {u("data"), QStringLiteral("'") + QString(300, u'x') + QStringLiteral("'"), u("2024-03-15")},
        {u("wzgledna"), u("wczoraj")},
        {u("czas"), u("1h")},
        {u("wielkie")},
        {u("numer"), u("a"), u("b"), u("c")},
        {u("numer"), u("a"), u("b"), u("c"), u("2024-13-01")},
        {u("nieznane")},
    };
    for (const QStringList& a : zle) {
        const Wynik w = uruchom(a);
        EXPECT_EQ(w.kod, 2) << a.join(u' ').toStdString();
        EXPECT_TRUE(w.wyjscie.isEmpty()) << a.join(u' ').toStdString() << ": " << w.wyjscie.toStdString();
        EXPECT_TRUE(w.bledy.startsWith(u("qor: "))) << w.bledy.toStdString();
        EXPECT_EQ(w.bledy.count(u'\n'), 1) << w.bledy.toStdString();
    }
}

TEST_F(QorTekst, HelpListsTheCommands)
{
    const Wynik w = uruchom({u("--help")});
    EXPECT_EQ(w.kod, 0);
    for (const char* polecenie : {"slownie", "kwota", "data", "wzgledna", "czas", "wielkie", "numer"})
        EXPECT_TRUE(w.wyjscie.contains(u("\n  ") + u(polecenie) + QChar(u' '))) << polecenie;
}
