// The splash window's timer rules and its estimate of the remaining time, on the program's clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "app/okna/splash.h"
#include "persistence/dziennik.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;
using namespace qor::app;

class SplashTest : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        ZniszczSplash();
        UstawAkcjeKoncaLadowania({});
        Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    }
    void TearDown() override
    {
        ZniszczSplash();
        test::SrodowiskoTestowe::TearDown();
    }
    // Lets `ms` pass on the program's clock and runs the timer when it is due.
    static void czekaj(qint64 ms)
    {
        Zegar::przesun(ms);
        if (Splash()) Splash()->sprawdzTimer();
    }
    static bool widoczny() { return Splash() && Splash()->isVisible(); }
};

TEST_F(SplashTest, StatusTextsKeepItVisibleUntilOneSecondAfterTheLast)
{
    KomunikatSplash(QStringLiteral("Odczytuję bazę banków..."));
    EXPECT_TRUE(widoczny());
    EXPECT_EQ(Splash()->lbCo->text(), QStringLiteral("Odczytuję bazę banków... "));
    czekaj(600);
    KomunikatSplash(QStringLiteral("Odczytuję bazę urzędów skarbowych..."));
    czekaj(600);
    EXPECT_TRUE(widoczny()); // 1.2 s after the first, 0.6 s after the last
    czekaj(399);
    EXPECT_TRUE(widoczny());
    czekaj(1);
    EXPECT_FALSE(widoczny());
}

TEST_F(SplashTest, AfterTheEndEveryTextDisappearsAfter10ms)
{
    PokazSplash();
    EXPECT_TRUE(widoczny());
    czekaj(1000); // the timer runs from the moment the window exists
    EXPECT_FALSE(widoczny());
    int koniec = 0;
    UstawAkcjeKoncaLadowania([&] { ++koniec; });
    KomunikatSplash(QStringLiteral("a"));
    KoniecSplash();
    EXPECT_EQ(koniec, 1);
    czekaj(9);
    EXPECT_TRUE(widoczny());
    czekaj(1);
    EXPECT_FALSE(widoczny());
    KomunikatSplash(QStringLiteral("Odczytuję towary..."));
    EXPECT_TRUE(widoczny());
    czekaj(10);
    EXPECT_FALSE(widoczny());
}

TEST_F(SplashTest, ProgressStaysUntilTheNextCallAndEstimatesTheRest)
{
    PostepSplash(5, 100); // before the window ever existed: nothing
    EXPECT_EQ(Splash(), nullptr);

    KomunikatSplash(QStringLiteral("Zapisuję..."));
    PostepSplash(2, 100);
    EXPECT_TRUE(Splash()->ProgressBar1->isVisible());
    EXPECT_EQ(Splash()->ProgressBar1->value(), 2);
    EXPECT_FALSE(Splash()->lbIleJeszcze->isVisible()); // too early for an estimate
    czekaj(10000);
    PostepSplash(50, 100);
    EXPECT_TRUE(Splash()->lbIleJeszcze->isVisible());
    EXPECT_EQ(Splash()->lbIleJeszcze->text(), QStringLiteral("jeszcze ok. 10 sek."));
    czekaj(3600 * 1000); // however long: still visible
    EXPECT_TRUE(widoczny());
    KomunikatSplash(QStringLiteral("dalej"));
    czekaj(999);
    EXPECT_TRUE(widoczny());
    czekaj(1);
    EXPECT_FALSE(widoczny());

    // Hidden: a progress call shows it again with "..." as its text.
    PostepSplash(1, 10);
    EXPECT_TRUE(widoczny());
    EXPECT_EQ(Splash()->lbCo->text(), QStringLiteral("..."));
    KoniecSplash();
    EXPECT_FALSE(Splash()->ProgressBar1->isVisible());
    czekaj(10);
    EXPECT_FALSE(widoczny());
}

TEST_F(SplashTest, NoEstimateAcrossMidnightOrNearTheEnd)
{
    Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(23, 59, 50)));
    KomunikatSplash(QStringLiteral("Kopia zapasowa..."));
    czekaj(20000);
    PostepSplash(50, 100);
    EXPECT_FALSE(Splash()->lbIleJeszcze->isVisible());
    Zegar::ustaw(QDateTime(QDate(2026, 12, 25), QTime(1, 0)));
    KomunikatSplash(QStringLiteral("Kopia zapasowa..."));
    czekaj(20000);
    PostepSplash(95, 100);
    EXPECT_FALSE(Splash()->lbIleJeszcze->isVisible());
    PostepSplash(25, 100); // 20 s for a quarter: another minute
    EXPECT_EQ(Splash()->lbIleJeszcze->text(), QStringLiteral("jeszcze ok. 1 min. 0 sek."));
}

TEST_F(SplashTest, DurationTexts)
{
    struct Przypadek {
        qint64 ms;
        const char* tekst;
    };
    const Przypadek przypadki[] = {
        {3903000, "1 godz. 5 min. 3 sek."}, {470, "0,47 sek."}, {1000, "1 sek."}, {0, "0 sek."}, {1500, "1,50 sek."}, {2000, "2 sek."},
        {61000, "1 min. 1 sek."},           {5, "0,01 sek."}};
    for (const auto& p : przypadki) EXPECT_EQ(CzasTrwaniaMs(p.ms), QString::fromUtf8(p.tekst)) << p.ms;
}

// A failing end-of-loading action is not shown; it goes to the event log, with or without the
// window, and the window still ends as usual.
TEST_F(SplashTest, FailingEndActionIsLoggedNotShown)
{
    UstawAkcjeKoncaLadowania([] { throw std::runtime_error("x"); });
    for (bool zOknem : {false, true}) {
        SCOPED_TRACE(zOknem);
        WyczyscOstrzezenia();
        if (zOknem) PokazSplash();
        KoniecSplash();
        EXPECT_EQ(OstatnieOstrzezenia(), QStringList{QStringLiteral("Czynność na koniec ładowania danych nie powiodła się.")});
        EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
        czekaj(10);
        EXPECT_FALSE(widoczny());
    }
}

// The parts sit in the fixed window without a layout: with the progress bar and the estimate
// shown, every visible part lies inside its parent, tall enough for a line of its font, and no two
// visible parts of the panel overlap.
TEST_F(SplashTest, PartsFitTheWindowWithTheProgressShown)
{
    PokazSplash();
    Zegar::przesun(10000);
    PostepSplash(50, 100);
    ASSERT_TRUE(Splash()->lbIleJeszcze->isVisible());
    EXPECT_EQ(Splash()->size(), QSize(474, 154));
    QList<QWidget*> panel;
    for (QWidget* w : Splash()->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap())
            EXPECT_GE(l->height(), qMin(16, l->fontMetrics().height()));
        if (w->parentWidget() == Splash()->lbProdukt->parentWidget()) panel << w;
    }
    EXPECT_EQ(panel.size(), 7); // product, description, logo, version, comments, bar, estimate
    for (int i = 0; i < panel.size(); ++i)
        for (int j = i + 1; j < panel.size(); ++j)
            EXPECT_FALSE(panel[i]->geometry().intersects(panel[j]->geometry()))
                << panel[i]->objectName().toStdString() << " / " << panel[j]->objectName().toStdString();
}
