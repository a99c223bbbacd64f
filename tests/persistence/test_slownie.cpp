// Numbers, amounts, dates and durations in Polish words.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/blad.h"
#include "persistence/slownie.h"
#include "persistence/tekst.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
double dzien(int r, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return DataNaLiczbe(QDateTime(QDate(r, m, d), QTime(h, min, s, ms)));
}
double sekundy(double s) { return s / 86400.0; }
} // namespace

TEST(Slowa, TableKeys)
{
    struct {
        int k;
        const char* w;
    } przypadki[] = {
        {38000, "zero"},
        {38010, "dziesięć"},
        {38019, "dziewiętnaście"},
        {38020, "dwadzieścia "},
        {38090, "dziewięćdziesiąt "},
        {38100, "sto "},
        {38900, "dziewięćset "},
        {39003, "trzeci"},
        {39020, "dwudziesty "},
        {39200, "dwieście "},
        {40300, "trzechsetny "},
        {41010, "niedzieli"},
        {41013, "środy"},
        {41020, "stycznia"},
        {41031, "grudnia"},
        {38025, ""},
        {38150, ""},
        {37999, ""},
        {41017, ""},
        {41032, ""},
        {40000, ""},
        {0, ""},
    };
    for (const auto& c : przypadki) EXPECT_EQ(SlowoZTabeli(c.k), u(c.w)) << c.k;
}

TEST(Liczebniki, NounFormFollowsTheLastTwoDigits)
{
    // Singular for 1; nominative plural for last digit 2-4 except 12-14; genitive otherwise.
    struct {
        qint64 n;
        const char* w;
    } przypadki[] = {
        {1, "tysiąc"},     {2, "tysiące"},    {4, "tysiące"},   {5, "tysięcy"},   {0, "tysięcy"},   {11, "tysięcy"},
        {12, "tysięcy"},   {13, "tysięcy"},   {14, "tysięcy"},  {20, "tysięcy"},  {21, "tysięcy"},  {22, "tysiące"},
        {25, "tysięcy"},   {101, "tysięcy"},  {112, "tysięcy"}, {113, "tysięcy"}, {114, "tysięcy"}, {122, "tysiące"},
        {1012, "tysięcy"}, {1022, "tysiące"}, {-2, "tysiące"},  {-1, "tysiąc"},
    };
    for (const auto& c : przypadki) EXPECT_EQ(FormaLiczebnika(c.n, u"tysiąc", u"tysiące", u"tysięcy"), u(c.w)) << c.n;

    EXPECT_EQ(FormaMnoga(u"%d %s temu", 113, u"miesiąc", u"miesiące", u"miesięcy"), u("113 miesięcy temu"));
    EXPECT_EQ(FormaMnoga(u"za %d %s", 22, u"miesiąc", u"miesiące", u"miesięcy"), u("za 22 miesiące"));
    EXPECT_EQ(FormaMnogaSlownie(u"%s %s", 112, u"tysiąc", u"tysiące", u"tysięcy"), u("sto dwanaście tysięcy"));
    EXPECT_EQ(FormaMnoga(u"%d %d", 5, u"a", u"b", u"c"), u("--- błąd ---"));
    EXPECT_EQ(FormaMnogaSlownie(u"%d", 5, u"a", u"b", u"c"), u("--- błąd ---"));
}

TEST(LiczbySlownie, WholeNumbers)
{
    struct {
        qint64 n;
        const char* w;
    } przypadki[] = {
        {0, "zero"},
        {1, "jeden"},
        {21, "dwadzieścia jeden"},
        {105, "sto pięć"},
        {110, "sto dziesięć"},
        {113, "sto trzynaście"},
        {1001, "jeden tysiąc jeden"},
        {1012, "jeden tysiąc dwanaście"},
        {2000, "dwa tysiące "},
        {5000, "pięć tysięcy "},
        {112000, "sto dwanaście tysięcy "},
        {113500, "sto trzynaście tysięcy pięćset"},
        {114000, "sto czternaście tysięcy "},
        {122000, "sto dwadzieścia dwa tysiące "},
        {1000000, "jeden milion "},
        {1001000, "jeden milion jeden tysiąc "},
        {2002000, "dwa miliony dwa tysiące "},
        {12000000, "dwanaście milionów "},
        {-1500000, "minus jeden milion pięćset tysięcy "},
        {-7, "minus siedem"},
        {999999999, "dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
                    "dziewięćset dziewięćdziesiąt dziewięć"},
        {-999999999, "minus dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć "
                     "tysięcy dziewięćset dziewięćdziesiąt dziewięć"},
        {1000000000, "### za dużo! ;) ###"},
        {-1000000000, "### za dużo! ;) ###"},
        {9000000000000LL, "### za dużo! ;) ###"},
    };
    for (const auto& c : przypadki) EXPECT_EQ(LiczbaSlownie(c.n), u(c.w)) << c.n;
}

TEST(LiczbySlownie, MoneyAmounts)
{
    struct {
        Kwota k;
        const char* w;
    } przypadki[] = {
        {500, "zero 05/100"},
        {-25000, "minus dwa 50/100"},
        {1234500, "sto dwadzieścia trzy 45/100"},
        {0, "zero 00/100"},
        {50, "zero 01/100"}, // an exact half of a grosz goes up
        {49, "zero 00/100"},
        {-40, "zero 00/100"}, // -0.004 rounds to zero grosze: no sign
        {-49, "zero 00/100"},
        {-50, "minus zero 01/100"},
        {29950, "trzy 00/100"},  // 2.995
        {12345, "jeden 23/100"}, // 1.2345
        {12350, "jeden 24/100"},
        {20000000, "dwa tysiące  00/100"},
        {1120000000LL, "sto dwanaście tysięcy  00/100"},
        {10000000000000LL, "### za dużo! ;) ### 00/100"},
    };
    for (const auto& c : przypadki) EXPECT_EQ(KwotaSlownie(c.k), u(c.w)) << c.k;
    EXPECT_EQ(KwotaSlownie(KwotaZLiczby(-2.5)), u("minus dwa 50/100"));
}

TEST(Daty, PatternsWithPolishNames)
{
    const double maj = dzien(2024, 5, 1, 9, 5, 7, 30);
    const double luty = dzien(2024, 2, 29, 15, 30);
    struct {
        const char* wzor;
        double d;
        const char* w;
    } przypadki[] = {
        {"d mmmmm yyyy", maj, "1 maja 2024"},
        {"%R", dzien(2024, 3, 2), "III"},
        {"%r.%R", dzien(2024, 12, 2), "xii.XII"},
        {"dddd, d mmmmm yyyy", dzien(2024, 1, 1), "poniedziałek, 1 stycznia 2024"},
        {"dddd, d mmmmm yyyy", luty, "czwartek, 29 lutego 2024"},
        {"dddd, d mmmmm yyyy", dzien(2023, 12, 31), "niedziela, 31 grudnia 2023"},
        {"dd/mm/yy", luty, "29.02.24"},
        {"yyyy-mm-dd", luty, "2024-02-29"},
        {"ddd mmm mmmm", luty, "czw. lut luty"},
        {"h:mm", maj, "9:05"}, // m after h is the minute
        {"hh:nn:ss.zzz", maj, "09:05:07.030"},
        {"h:nn am/pm", luty, "3:30 pm"},
        {"ddddd", luty, "29.02.2024"},
        {"dddddd", maj, "1 maja 2024"},
        {"c", luty, "29.02.2024 15:30:00"},
        {"c", dzien(2024, 2, 29), "29.02.2024"},
        {"'d' \"mm\" d", luty, "d mm 29"},
        {"#'Dnia'# d`", luty, "\"Dnia\" 29'"},
        {"mmmmm mmmmm", maj, "maja maj"}, // only the first mmmmm is the genitive
        {"d mmmmm yyyy", 0.0, "-"},
    };
    for (const auto& c : przypadki) EXPECT_EQ(FormatujDate(QString::fromUtf8(c.wzor), c.d), u(c.w)) << c.wzor;
    EXPECT_EQ(FormatujDate(u"d mmmmm", QDateTime(QDate(2024, 10, 9), QTime(8, 0))), u("9 października"));
    EXPECT_EQ(FormatujDate(u"d mmmmm", QDateTime()), u("-"));
    // Values no calendar can show are no date either.
    EXPECT_EQ(FormatujDate(u"d mmmmm yyyy", std::nan("")), u("-"));
    EXPECT_EQ(FormatujDate(u"d mmmmm yyyy", 1e300), u("-"));
    EXPECT_EQ(FormatujDate(u"d mmmmm yyyy", 2958465.5), u("31 grudnia 9999"));
    EXPECT_EQ(FormatujDate(u"d mmmmm yyyy", 2958466.0), u("-"));
    EXPECT_EQ(FormatujDate(u"d mmmmm yyyy", -693593.0), u("1 stycznia 0001"));
    EXPECT_EQ(DataWzgledna(-1e300), u("-"));
    EXPECT_EQ(CzasTrwania(std::nan("")), u("0 sek."));
}

TEST(Daty, RangeLimitOf255)
{
    const QString wypelnienie(254, u'x');
    const double d = dzien(2024, 5, 1);
    EXPECT_NO_THROW(FormatujDate(QStringLiteral("'") + QString(240, u'x') + QStringLiteral("' mmmmm"), d)); // code at 243
    EXPECT_THROW(FormatujDate(QStringLiteral("'") + wypelnienie + QStringLiteral("'%R"), d), Blad);         // code at 257
    EXPECT_THROW(FormatujDate(QStringLiteral("'") + QString(256, u'x') + QStringLiteral("'"), d), Blad);    // result of 256
    EXPECT_EQ(FormatujDate(QStringLiteral("'") + QString(255, u'x') + QStringLiteral("'"), d).size(), 255);
    try {
        FormatujDate(QStringLiteral("dddd ").repeated(50), d);
        FAIL();
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), u("Range check error"));
    }
}

TEST(Daty, NamedTextsAndRomanNumerals)
{
    const double d = dzien(2024, 5, 1, 9, 5);
    EXPECT_EQ(DataDluga(d), u("środa, 1 maja 2024"));
    EXPECT_EQ(DataKrotka(d), u("1 maja 2024"));
    EXPECT_EQ(DataLiczbowa(d), u("1.05.2024"));
    EXPECT_EQ(DataDlugaZCzasem(d), u("środa, 1 maja 2024, 9:05"));
    for (auto f : {DataDluga, DataKrotka, DataLiczbowa, DataDlugaZCzasem}) EXPECT_EQ(f(0), u("-"));

    struct {
        int n;
        const char* w;
    } rzymskie[] = {
        {1, "I"},       {4, "IV"}, {9, "IX"},  {14, "XIV"}, {40, "XL"}, {1994, "MCMXCIV"}, {3998, "MMMCMXCVIII"},
        {3999, "3999"}, {0, "0"},  {-3, "-3"},
    };
    for (const auto& r : rzymskie) EXPECT_EQ(LiczbaRzymska(r.n), u(r.w)) << r.n;
}

class DatyWzgledne : public test::SrodowiskoTestowe {};

TEST_F(DatyWzgledne, AgainstTodaysDate)
{
    Zegar::ustaw(QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    const QDate dzis(2024, 6, 15);
    struct {
        int d;
        const char* w;
    } przypadki[] = {
        {0, "dzisiaj"},
        {1, "jutro"},
        {2, "pojutrze"},
        {3, "za 3 dni"},
        {7, "za tydzień"},
        {14, "za dwa tygodnie"},
        {21, "za trzy tygodnie"},
        {28, "za cztery tygodnie"},
        {29, "za 29 dni"},
        {30, "za miesiąc"},
        {31, "za miesiąc"},
        {45, "za 45 dni"},
        {59, "za 59 dni"},
        {62, "za 2 miesiące"},
        {93, "za 3 miesiące"},
        {155, "za 5 miesięcy"},
        {-1, "wczoraj"},
        {-2, "przedwczoraj"},
        {-3, "3 dni temu"},
        {-4, "4 dni temu"},
        {-5, "prawie tydzień temu"},
        {-6, "prawie tydzień temu"},
        {-7, "tydzień temu"},
        {-8, "ponad tydzień temu"},
        {-10, "ponad tydzień temu"},
        {-11, "prawie dwa tygodnie temu"},
        {-13, "prawie dwa tygodnie temu"},
        {-14, "dwa tygodnie temu"},
        {-15, "ponad dwa tygodnie temu"},
        {-17, "ponad dwa tygodnie temu"},
        {-18, "prawie trzy tygodnie temu"},
        {-20, "prawie trzy tygodnie temu"},
        {-21, "trzy tygodnie temu"},
        {-22, "22 dni temu"},
        {-27, "27 dni temu"},
        {-28, "cztery tygodnie temu"},
        {-29, "ponad cztery tygodnie temu"},
        {-30, "miesiąc temu"},
        {-31, "miesiąc temu"},
        {-45, "45 dni temu"},
        {-62, "2 miesiące temu"},
        {-22 * 31, "22 miesiące temu"},
        {-112 * 31, "112 miesięcy temu"},
        {-113 * 31, "113 miesięcy temu"},
        {-114 * 31, "114 miesięcy temu"},
        {-122 * 31, "122 miesiące temu"},
    };
    for (const auto& c : przypadki) EXPECT_EQ(DataWzgledna(DzienNaLiczbe(dzis.addDays(c.d))), u(c.w)) << c.d;
    EXPECT_EQ(DataWzgledna(0), u("-"));
    // The time of day does not count.
    EXPECT_EQ(DataWzgledna(dzien(2024, 6, 14, 23, 59)), u("wczoraj"));
    EXPECT_EQ(DataWzgledna(dzien(2024, 6, 16, 0, 1)), u("jutro"));
}

TEST_F(DatyWzgledne, AcrossMonthBoundaries)
{
    Zegar::ustaw(QDateTime(QDate(2024, 3, 1), QTime(0, 5)));
    EXPECT_EQ(DataWzgledna(dzien(2024, 2, 29, 23, 0)), u("wczoraj"));
    EXPECT_EQ(DataWzgledna(dzien(2024, 2, 1)), u("ponad cztery tygodnie temu"));
    EXPECT_EQ(DataWzgledna(dzien(2024, 3, 31)), u("za miesiąc"));
    Zegar::ustaw(QDateTime(QDate(2023, 12, 31), QTime(23, 0)));
    EXPECT_EQ(DataWzgledna(dzien(2024, 1, 1)), u("jutro"));
    EXPECT_EQ(DataWzgledna(dzien(2024, 1, 7)), u("za tydzień"));
}

TEST(Czas, Durations)
{
    struct {
        double okres;
        const char* w;
    } przypadki[] = {
        {sekundy(3600 + 5 * 60 + 3), "1 godz. 5 min. 3 sek."},
        {sekundy(0.47), "0,47 sek."},
        {sekundy(1), "1 sek."},
        {0.0, "0 sek."},
        {sekundy(1.47), "1,47 sek."},
        {sekundy(2.5), "2 sek."},
        {sekundy(59 * 60), "59 min. 0 sek."},
        {sekundy(0.005), "0,01 sek."}, // an exact half of a hundredth goes up
        {sekundy(0.004), "0,00 sek."},
        {sekundy(0.995), "1,00 sek."}, // rounded up to a whole second
        {sekundy(1.999), "2,00 sek."},
        {sekundy(26 * 3600 + 1), "26 godz. 1 sek."}, // hours beyond a day are kept
        {sekundy(7200), "2 godz. 0 sek."},
        {-sekundy(5), "-5 sek."},
    };
    for (const auto& c : przypadki) EXPECT_EQ(CzasTrwania(c.okres), u(c.w)) << c.w;
}

TEST(Numery, DocumentNumbers)
{
    const double marzec = dzien(2024, 3, 15);
    struct {
        const char* pre;
        const char* nr;
        const char* suf;
        double d;
        const char* w;
    } przypadki[] = {
        {"\"FV/\"", "12", "\"/\"yyyy", marzec, "FV/12/2024"},
        {"KP/mm/", "7", "", marzec, "KP/03/7"},
        {"\"FV/\"", "12", "\"/\"yyyy", 0.0, "-12-"},
        {"", "5", "", 0.0, "5"},
        {"FV/", "1", "/yy", marzec, "FV/1/24"},
        {"PA/yyyy/", "33", "", marzec, "PA/2024/33"},
        {"hh/nn/ss/t/c/a/p/", "1", "", marzec, "hh/nn/ss/t/c/a/p/1"},
        {"Ś/%R/", "2", "/ŻĄĆ", marzec, "Ś/III/2/ŻĄĆ"},
        {"RACH mmmmm ", "9", "", marzec, "RACH marca 9"},
        {"d.m.", "4", "#", marzec, "15.3.4\""},
    };
    for (const auto& c : przypadki) EXPECT_EQ(NumerDokumentu(u(c.pre), u(c.nr), u(c.suf), c.d), u(c.w)) << c.pre << " " << c.suf;
    // The program's own date separator is untouched afterwards.
    EXPECT_EQ(FormatujDate(u"d/m", marzec), u("15.3"));
}
