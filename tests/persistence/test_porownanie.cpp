// Letter case and the Polish alphabetical order, independent of the machine's locale.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <clocale>
#include <map>

#include "persistence/porownanie.h"
#include "persistence/zaokraglenie.h"

using namespace qor;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(Wielkosc, PolishLettersChangeCaseAndKeepLength)
{
    EXPECT_EQ(WielkieLitery(u("zażółć gęślą jaźń")), u("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
    EXPECT_EQ(MaleLitery(u("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")), u("zażółć gęślą jaźń"));
    // One character to one: ß and µ have no other case in the code page, positions stay.
    EXPECT_EQ(WielkieLitery(u("straße µm")), u("STRAßE µM"));
    EXPECT_EQ(WielkieLitery(u("")), u(""));
    EXPECT_EQ(WielkaLitera(QChar(u'i')), QChar(u'I')); // no Turkish dotted capital whatever the locale
}

TEST(Wielkosc, PredicatesFoldPolishLetters)
{
    EXPECT_TRUE(RowneBezWielkosci(u("Łódź"), u("ŁÓDŹ")));
    EXPECT_TRUE(RowneBezWielkosci(u(""), u("")));
    EXPECT_FALSE(RowneBezWielkosci(u("Lodz"), u("Łódź"))); // diacritics are letters of their own
    EXPECT_FALSE(RowneBezWielkosci(u("ab"), u("abc")));

    EXPECT_TRUE(ZawieraBezWielkosci(u("Powiat ŻYWIECKI"), u("żywiec")));
    EXPECT_TRUE(ZawieraBezWielkosci(u("cokolwiek"), u("")));
    EXPECT_FALSE(ZawieraBezWielkosci(u(""), u("a")));
    EXPECT_TRUE(ZaczynaSieBezWielkosci(u("Świętokrzyskie"), u("ŚWIĘ")));
    EXPECT_FALSE(ZaczynaSieBezWielkosci(u("Ś"), u("ŚW")));
    EXPECT_TRUE(KonczySieBezWielkosci(u("Bielsko-Biała"), u("BIAŁA")));
    EXPECT_FALSE(KonczySieBezWielkosci(u("Biała"), u("BIALA")));

    EXPECT_EQ(PozycjaBezWielkosci(u("ĄĘ"), u("xąęyąę")), 2);
    EXPECT_EQ(PozycjaBezWielkosci(u("ĄĘ"), u("xąęyąę"), 3), 5);
    EXPECT_EQ(PozycjaBezWielkosci(u("ĄĘ"), u("xąęyąę"), 6), 0);
    EXPECT_EQ(PozycjaBezWielkosci(u(""), u("abc")), 0);
    EXPECT_EQ(PozycjaBezWielkosci(u("abcd"), u("abc")), 0);
}

TEST(Porzadek, PolishAlphabet)
{
    // Every neighbour pair of the alphabet, in both cases mixed.
    const QString alfabet = u("aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż");
    for (int i = 0; i + 1 < alfabet.size(); ++i) {
        const QString a = alfabet.mid(i, 1), b = alfabet.mid(i + 1, 1);
        EXPECT_LT(PorownajBezWielkosci(a, b), 0) << a.toStdString() << b.toStdString();
        EXPECT_LT(PorownajBezWielkosci(WielkieLitery(a), b), 0) << a.toStdString() << b.toStdString();
        EXPECT_GT(PorownajBezWielkosci(b, WielkieLitery(a)), 0) << a.toStdString() << b.toStdString();
    }
    QStringList l{u("żary"),   u("Zabrze"),  u("Łódź"),    u("lublin"), u("Ostrów"),   u("Ósmy"), u("oświęcim"), u("Źródło"), u("Ząbki"),
                  u("zamość"), u("Ćmielów"), u("Cieszyn"), u("Łomża"),  u("LIMANOWA"), u("123"),  u(" spacja"),  u("Środa"),  u("Sanok")};
    SortujBezWielkosci(l);
    const QStringList oczekiwane{u(" spacja"), u("123"),    u("Cieszyn"), u("Ćmielów"),  u("LIMANOWA"), u("lublin"),
                                 u("Łomża"),   u("Łódź"),   u("Ostrów"),  u("oświęcim"), u("Ósmy"),     u("Sanok"),
                                 u("Środa"),   u("Zabrze"), u("zamość"),  u("Ząbki"),    u("Źródło"),   u("żary")};
    EXPECT_EQ(l, oczekiwane);
}

TEST(Porzadek, CaseAndForeignAccents)
{
    EXPECT_EQ(PorownajBezWielkosci(u("GDAŃSK"), u("gdańsk")), 0);
    EXPECT_EQ(PorownajBezWielkosci(u(""), u("")), 0);
    EXPECT_LT(PorownajBezWielkosci(u(""), u("a")), 0);
    EXPECT_LT(PorownajTeksty(u("gdańsk"), u("Gdańsk")), 0); // lower case first
    EXPECT_GT(PorownajTeksty(u("Gdańsk"), u("gdańsk")), 0);
    EXPECT_LT(PorownajTeksty(u("Gdańsk"), u("gdynia")), 0); // letters before case
    // Foreign accents weigh less than letters: cote < côte < coter; but ą is a letter of its own.
    EXPECT_LT(PorownajBezWielkosci(u("cote"), u("côte")), 0);
    EXPECT_LT(PorownajBezWielkosci(u("côte"), u("coter")), 0);
    EXPECT_LT(PorownajBezWielkosci(u("Müller"), u("Mullerowa")), 0);
    EXPECT_GT(PorownajBezWielkosci(u("ąb"), u("az")), 0);
    EXPECT_NE(PorownajBezWielkosci(u("Müller"), u("Muller")), 0);

    std::map<QString, int, MniejszyBezWielkosci> m;
    m[u("Kraków")] = 1;
    m[u("KRAKÓW")] = 2;
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(KluczBezWielkosci(u("kraków")), KluczBezWielkosci(u("KRAKÓW")));
}

TEST(Porzadek, SortKeysCompareAsTheTexts)
{
    // Every pair of a list with the cases the comparison tells apart: prefixes, case only,
    // foreign accents against their base letter, signs and digits, other scripts, NUL.
    const QStringList teksty{u(""),
                             u("a"),
                             u("A"),
                             u("ą"),
                             u("Ą"),
                             u("az"),
                             u("ąb"),
                             u("cote"),
                             u("côte"),
                             u("coter"),
                             u("Müller"),
                             u("Muller"),
                             u("Mullerowa"),
                             u("GDAŃSK"),
                             u("gdańsk"),
                             u("Gdańsk Wrzeszcz"),
                             u("123"),
                             u("12a"),
                             u(" spacja"),
                             u("-"),
                             u("Łódź"),
                             u("lodz"),
                             u("ŁÓDŹ"),
                             u("Straße"),
                             u("strasse"),
                             u("Ωmega"),
                             u("ωmega"),
                             u("żary"),
                             u("Żary"),
                             u("źródło"),
                             QString(QChar(0)),
                             QString(QChar(0)) + u("a"),
                             u("a") + QString(QChar(0)),
                             u("é"),
                             u("e"),
                             u("ę")};
    for (const QString& a : teksty)
        for (const QString& b : teksty) {
            const int oczekiwane = PorownajBezWielkosci(a, b);
            const QByteArray ka = KluczPorzadku(a), kb = KluczPorzadku(b);
            const int klucze = ka < kb ? -1 : kb < ka ? 1 : 0;
            EXPECT_EQ(klucze, oczekiwane < 0 ? -1 : oczekiwane > 0 ? 1 : 0) << a.toStdString() << " / " << b.toStdString();
        }
}

TEST(Porzadek, SameResultUnderAnyCLocale)
{
    // The process locale must not change anything.
    const QString a = u("Łódź"), b = u("Lublin");
    const int przed = PorownajBezWielkosci(a, b);
    const QString wielkie = WielkieLitery(u("żółw"));
    const char* stary = std::setlocale(LC_ALL, nullptr);
    const std::string zapas = stary ? stary : "C";
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale(QLocale::Turkish));
    EXPECT_EQ(PorownajBezWielkosci(a, b), przed);
    EXPECT_GT(przed, 0);
    EXPECT_EQ(WielkieLitery(u("żółw i")), wielkie + u(" I"));
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, zapas.c_str());
}

TEST(Zaokraglanie, ExactHalvesAfterAddingOneTenth)
{
    struct {
        double x;
        qint64 w;
    } przypadki[] = {
        {2.5, 3},    {-2.5, -2},    {0.5, 1},      {-0.5, 0}, {1.5, 2},     {-1.5, -1},   {2.4999, 2},
        {2.5001, 3}, {-2.5001, -3}, {-2.4999, -2}, {0.0, 0},  {172.8, 173}, {183.2, 183}, {-7.0, -7},
    };
    for (const auto& p : przypadki) EXPECT_EQ(Zaokraglij(p.x), p.w) << p.x;
    EXPECT_EQ(ZaokraglijInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(Zaokraglij(std::nan("")), 0);
}

TEST(Zaokraglanie, MoneyInTenThousandths)
{
    EXPECT_EQ(KwotaZLiczby(123.45), 1234500);
    EXPECT_EQ(KwotaZLiczby(-2.5), -25000);
    EXPECT_DOUBLE_EQ(KwotaNaLiczbe(1234500), 123.45);
    struct {
        Kwota k;
        qint64 grosze;
    } przypadki[] = {
        {50, 1}, {49, 0}, {-50, -1}, {-49, 0}, {12345, 123}, {12350, 124}, {0, 0}, {1234500, 12345},
    };
    for (const auto& p : przypadki) EXPECT_EQ(KwotaWGroszach(p.k), p.grosze) << p.k;
    EXPECT_EQ(ZaokraglijDoGroszy(12350), 12400);
}
