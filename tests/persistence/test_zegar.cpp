// Day numbers and local time: every number maps to a valid local date-time around both changes
// of the clocks, the skipped spring hour moves forward as clocks do, and the zone is read once,
// not for every conversion (again when TZ changes).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <string>

#include "persistence/zegar.h"

using namespace qor;

namespace {

// Sets TZ for one test and restores it afterwards.
class StrefaTestowa : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        mialTz_ = tz != nullptr;
        if (tz) poprzedni_ = tz;
    }
    void TearDown() override
    {
        if (mialTz_) setenv("TZ", poprzedni_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void ustaw(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    bool mialTz_ = false;
    std::string poprzedni_;
};

QDate OstatniaNiedziela(int rok, int miesiac)
{
    QDate d(rok, miesiac, QDate(rok, miesiac, 1).daysInMonth());
    while (d.dayOfWeek() != Qt::Sunday) d = d.addDays(-1);
    return d;
}

TEST_F(StrefaTestowa, KazdaLiczbaDajePrawidlowyCzasPrzyObuZmianachCzasu)
{
    ustaw("Europe/Warsaw");
    // The example of the complaint: 31 March 2024, 02:30 does not exist in Warsaw.
    const QDateTime przyklad = LiczbaNaDate(45382 + 2.5 / 24);
    ASSERT_TRUE(przyklad.isValid());
    EXPECT_EQ(przyklad.date(), QDate(2024, 3, 31));
    EXPECT_EQ(przyklad.time(), QTime(3, 30));
    EXPECT_EQ(przyklad.toUTC(), QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC));

    struct Godzina {
        double godziny; // the fraction of the day, in hours
        QTime sciany;   // the wall-clock time shown
        double utc;     // hours after midnight UTC of that day (UTC of the day before when < 0)
    };
    // Spring: 02:00 CET becomes 03:00 CEST; the skipped hour moves forward by one hour.
    const Godzina wiosna[] = {
        {0.0, QTime(0, 0), -1.0}, {1.0, QTime(1, 0), 0.0},        {1.75, QTime(1, 45), 0.75}, {2.0, QTime(3, 0), 1.0},
        {2.5, QTime(3, 30), 1.5}, {2.99, QTime(3, 59, 24), 1.99}, {3.0, QTime(3, 0), 1.0},    {3.5, QTime(3, 30), 1.5},
        {4.0, QTime(4, 0), 2.0},  {23.5, QTime(23, 30), 21.5},
    };
    // Autumn: 03:00 CEST becomes 02:00 CET; every wall time exists, 02:xx twice.
    const Godzina jesien[] = {
        {1.0, QTime(1, 0), -1.0},
        {2.5, QTime(2, 30), 0.5},
        {3.0, QTime(3, 0), 2.0},
        {4.0, QTime(4, 0), 3.0},
    };
    for (int rok : {2019, 2020, 2021, 2023, 2024, 2025, 2026, 2037}) {
        for (const auto& [miesiac, tabela, ile] : {std::tuple{3, wiosna, std::size(wiosna)}, std::tuple{10, jesien, std::size(jesien)}}) {
            const QDate dzien = OstatniaNiedziela(rok, miesiac);
            const int numer = DzienNaLiczbe(dzien);
            for (size_t i = 0; i < ile; ++i) {
                const Godzina& g = tabela[i];
                SCOPED_TRACE(QStringLiteral("%1 %2h").arg(dzien.toString(Qt::ISODate)).arg(g.godziny).toStdString());
                const QDateTime t = LiczbaNaDate(numer + g.godziny / 24);
                ASSERT_TRUE(t.isValid());
                EXPECT_EQ(t.date(), dzien);
                EXPECT_LE(std::abs(t.time().msecsTo(g.sciany)), 1);
                if (miesiac == 10 && g.godziny == 2.5) continue; // either 02:30 is right
                const QDateTime utc = QDateTime(dzien, QTime(0, 0), Qt::UTC).addMSecs(qint64(g.utc * 3600000.0));
                EXPECT_LE(std::abs(t.toUTC().msecsTo(utc)), 1) << t.toUTC().toString(Qt::ISODate).toStdString();
            }
        }
    }
    // Away from the gap the number and the wall time convert back and forth exactly.
    for (double x : {45382.0 + 1.5 / 24, 45382.0 + 3.25 / 24, 45592.0 + 2.5 / 24, 45500.123456, 1.0, -1.25})
        EXPECT_NEAR(DataNaLiczbe(LiczbaNaDate(x)), x, 1e-8) << x;
}

TEST_F(StrefaTestowa, StrefaCzytanaRazNieDlaKazdejZamiany)
{
    ustaw("Europe/Warsaw");
    ZapomnijStrefeCzasu();
    const int przed = LiczbaOdczytowStrefyCzasu();
    QDateTime ostatni;
    for (int i = 0; i < 1000; ++i) ostatni = LiczbaNaDate(45000 + i * 0.37);
    EXPECT_TRUE(ostatni.isValid());
    EXPECT_LE(LiczbaOdczytowStrefyCzasu() - przed, 1);
    EXPECT_GE(LiczbaOdczytowStrefyCzasu() - przed, 1);

    // A changed TZ is noticed at the next conversion: in UTC 02:30 exists.
    ustaw("UTC");
    const QDateTime utc = LiczbaNaDate(45382 + 2.5 / 24);
    EXPECT_EQ(utc.time(), QTime(2, 30));
    EXPECT_EQ(utc.offsetFromUtc(), 0);
    ustaw("Europe/Warsaw");
    EXPECT_EQ(LiczbaNaDate(45382 + 2.5 / 24).time(), QTime(3, 30));
    EXPECT_EQ(LiczbaNaDate(45382 + 12.0 / 24).offsetFromUtc(), 7200);
}

} // namespace
