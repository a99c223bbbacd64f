// The completion list of the place field on the real county data: "lodz" offers "Łódź",
// choosing a name runs the search.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "map/karvo.h"
#include "map/podpowiedzi.h"
#include "map/model/powiaty.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorLuEd.h"

using namespace qor::mapa;

namespace {

class Podpowiedzi : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        if (!qor::test::WczytajPrawdziweDane()) GTEST_SKIP() << "brak woj1999.dat obok programu";
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        podpowiedzi = okno->Ui().eSzukaj->findChild<QCompleter*>(QStringLiteral("podpowiedziMiejscowosci"));
        ASSERT_TRUE(podpowiedzi);
    }
    void TearDown() override
    {
        okno.reset();
        SrodowiskoTestowe::TearDown();
    }
    QStringList Podpowiedziane(const QString& wpisane)
    {
        podpowiedzi->setCompletionPrefix(KluczPodpowiedzi(wpisane));
        QStringList w;
        for (int i = 0; podpowiedzi->setCurrentRow(i); ++i) w << podpowiedzi->currentIndex().data().toString();
        return w;
    }
    std::unique_ptr<TeKarvo> okno;
    QCompleter* podpowiedzi = nullptr;
};

TEST(KluczPodpowiedzi, BezPolskichZnakowIWielkosciLiter)
{
    EXPECT_EQ(KluczPodpowiedzi(QStringLiteral("Łódź")), QStringLiteral("lodz"));
    EXPECT_EQ(KluczPodpowiedzi(QStringLiteral("ŻÓŁĆ gęślą jaźń")), QStringLiteral("zolc gesla jazn"));
    EXPECT_EQ(KluczPodpowiedzi(QStringLiteral("Kraków")), QStringLiteral("krakow"));
}

TEST_F(Podpowiedzi, LodzPodpowiadaLodz)
{
    const struct {
        const char* wpisane;
        const char* oczekiwane;
    } przypadki[] = {{"lodz", "Łódź"}, {"ŁÓDŹ", "Łódź"}, {"krakow", "Kraków"}, {"zyrardow", "Żyrardów"}};
    for (const auto& p : przypadki) {
        const QStringList w = Podpowiedziane(QString::fromUtf8(p.wpisane));
        EXPECT_TRUE(w.contains(QString::fromUtf8(p.oczekiwane))) << p.wpisane << ": " << w.join(u',').toStdString();
        for (const QString& n : w) EXPECT_TRUE(KluczPodpowiedzi(n).startsWith(KluczPodpowiedzi(QString::fromUtf8(p.wpisane))));
    }
}

TEST_F(Podpowiedzi, WybranaNazwaUruchamiaSzukanie)
{
    odpowiadacz.dodaj(-1, QStringLiteral("listaWyboru")); // Łódź may be in more than one county's texts
    QTest::keyClicks(okno->Ui().eSzukaj, QStringLiteral("lodz"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return podpowiedzi->popup()->isVisible(); }, 10000));
    // OKREVIA_ZRZUTY=<folder> keeps a picture of the window with the list (docs/).
    if (const QString folder = qEnvironmentVariable("OKREVIA_ZRZUTY"); !folder.isEmpty()) {
        QImage obraz = okno->grab().toImage();
        QPainter p(&obraz);
        p.drawPixmap(okno->mapFromGlobal(podpowiedzi->popup()->mapToGlobal(QPoint(0, 0))), podpowiedzi->popup()->grab());
        p.end();
        obraz.save(folder + QStringLiteral("/podpowiedzi_miejscowosci.png"));
    }
    const QStringList w = Podpowiedziane(QStringLiteral("lodz"));
    const int i = int(w.indexOf(QStringLiteral("Łódź")));
    ASSERT_GE(i, 0);
    podpowiedzi->setCurrentRow(i);
    const QModelIndex wybrany = podpowiedzi->popup()->model()->index(i, 0);
    podpowiedzi->popup()->setCurrentIndex(wybrany);
    QTest::keyClick(podpowiedzi->popup(), Qt::Key_Return);
    // The search ran: its pick list (cancelled here, which reports nothing) or its message.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !odpowiadacz.komunikaty().isEmpty() || !odpowiadacz.zapytania(QStringLiteral("listaWyboru")).isEmpty(); }, 10000));
    EXPECT_EQ(okno->Ui().eSzukaj->text(), QStringLiteral("Łódź"));
    EXPECT_TRUE(okno->Biezacy() == nullptr || okno->Biezacy()->Wojewodztwo->Nazwa == QStringLiteral("łódzkie"));
}

// The first Enter in the open list counts: with no row chosen it searches what was typed, and
// "lodz" finds the city of Łódź (first of the pick list, before the county seated there).
TEST_F(Podpowiedzi, PierwszyEnterWLiscieSzukaLodzi)
{
    odpowiadacz.dodaj(0, QStringLiteral("listaWyboru"));
    QTest::keyClicks(okno->Ui().eSzukaj, QStringLiteral("lodz"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return podpowiedzi->popup()->isVisible(); }, 10000));
    QTest::keyClick(podpowiedzi->popup(), Qt::Key_Return);
    EXPECT_FALSE(podpowiedzi->popup()->isVisible());
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].pole("pozycje").toStringList().value(0), QStringLiteral("Łódź (Łódź, woj. łódzkie)"));
    ASSERT_TRUE(okno->Biezacy());
    EXPECT_EQ(okno->Biezacy()->Nazwa, QStringLiteral("Łódź"));
    EXPECT_EQ(okno->Biezacy()->Rodzaj, 0);
}

} // namespace
