// County labels that read well: no two shown labels overlap (city counties and larger counties
// win), they let clicks through to the map, they are never cut at the map's edge, their font
// grows with the scale, and a land county seated in a city county is labelled "pow. ...".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include "map/etykiety.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

class UkladEtykiet : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        okno = std::make_unique<TeKarvo>();
        okno->resize(900, 700);
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        okno->PokazEtykietyClick();
    }
    void TearDown() override
    {
        okno.reset();
        KazdyPowiat([](int, TWojewodztwo&, int, TPowiat& p) { p.Zaznaczony = false; });
        SrodowiskoTestowe::TearDown();
    }
    QList<QLabel*> widoczne() const
    {
        QList<QLabel*> w;
        for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia()))
            if (!l->isHidden()) w << l;
        return w;
    }
    TPowiat* powiat(const QString& nazwa) const
    {
        TPowiat* w = nullptr;
        KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
            if (p.Nazwa == nazwa) w = &p;
        });
        return w;
    }
    QLabel* etykieta(const TPowiat* p) const
    {
        for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia()))
            if (PowiatEtykiety(l) == p) return l;
        return nullptr;
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(UkladEtykiet, WidoczneEtykietyNieNachodzaNaSiebieW11IW12)
{
    for (int skala : {10, 20, 5}) {
        okno->UstawSkale(skala);
        const QList<QLabel*> w = widoczne();
        ASSERT_GT(w.size(), skala == 20 ? 40 : 120) << skala;
        int nachodzace = 0;
        for (int i = 0; i < w.size(); ++i)
            for (int j = i + 1; j < w.size(); ++j) {
                // The letters (the label less its halo).
                const QRect a = w[i]->geometry().adjusted(2, 2, -2, -2), b = w[j]->geometry().adjusted(2, 2, -2, -2);
                if (a.intersects(b) && ++nachodzace <= 5)
                    ADD_FAILURE() << skala << ": " << w[i]->text().toStdString() << " / " << w[j]->text().toStdString();
            }
        EXPECT_EQ(nachodzace, 0);
        // Never cut at the map's edge: the surface holds every label shown.
        for (QLabel* l : w)
            EXPECT_TRUE(QRect(QPoint(0, 0), okno->Powierzchnia()->size()).contains(l->geometry())) << l->text().toStdString();
    }
    // Zooming in makes room: more labels show at 2:1 than at 1:2.
    okno->UstawSkale(20);
    const qsizetype przy12 = widoczne().size();
    okno->UstawSkale(5);
    EXPECT_GT(widoczne().size(), przy12);
}

TEST_F(UkladEtykiet, MiastaIWiekszePowiatyWygrywaja)
{
    okno->UstawSkale(20);
    // Kraków (a city county) keeps its label over the land county around it; of the labels
    // hidden, none belongs to a city county that overlaps only land counties' labels.
    TPowiat* krakow = powiat(QStringLiteral("Kraków"));
    ASSERT_NE(krakow, nullptr);
    EXPECT_FALSE(etykieta(krakow)->isHidden());
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia())) {
        if (!l->isHidden() || PowiatEtykiety(l)->Rodzaj == 0) continue;
        // A hidden land county's label overlaps, or comes within 2 px of, a shown one of a city
        // county or of a county at least as large (the letters lie 2 px inside the halo).
        const int pole = okno->PolePowiatu(PowiatEtykiety(l));
        bool ktosWygral = false;
        for (QLabel* w : widoczne())
            if (w->geometry().intersects(l->geometry().adjusted(2, 2, -2, -2)))
                ktosWygral = ktosWygral || PowiatEtykiety(w)->Rodzaj == 0 || okno->PolePowiatu(PowiatEtykiety(w)) >= pole;
        EXPECT_TRUE(ktosWygral) << l->text().toStdString();
    }
}

TEST_F(UkladEtykiet, KlikniecieWTekstEtykietyWybieraPowiatPodNia)
{
    okno->UstawSkale(10);
    int sprawdzone = 0;
    for (QLabel* l : widoczne()) {
        if (sprawdzone >= 25) break;
        // The middle of the label's text, where it is on the screen; only labels scrolled into view.
        const QPoint naEkranie = okno->Powierzchnia()->mapToGlobal(l->geometry().center());
        const QPoint wWidoku = okno->Ui().scr->viewport()->mapFromGlobal(naEkranie);
        if (!okno->Ui().scr->viewport()->rect().adjusted(4, 4, -4, -4).contains(wWidoku)) continue;
        // The label lies on top, but the system gives the mouse to the map under it.
        ASSERT_EQ(QApplication::widgetAt(naEkranie), okno->ObrazMapy()) << l->text().toStdString();
        const QPoint srodek = okno->ObrazMapy()->mapFromGlobal(naEkranie);
        QTest::mouseClick(okno->ObrazMapy(), Qt::LeftButton, Qt::NoModifier, srodek);
        const QPoint b = KontrolkaNaBitmape(srodek, 10);
        TPowiat* oczekiwany = okno->PowiatPod(okno->ObrazMapy()->mapTo(okno->Powierzchnia(), srodek));
        EXPECT_EQ(okno->Biezacy(), oczekiwany) << l->text().toStdString() << " " << b.x() << "," << b.y();
        ++sprawdzone;
    }
    EXPECT_GT(sprawdzone, 0);
    // The labels take no mouse events at all.
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia())) EXPECT_TRUE(l->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(UkladEtykiet, CzcionkaRosnieZeSkala)
{
    EXPECT_EQ(RozmiarCzcionkiEtykiet(50), 7);
    EXPECT_EQ(RozmiarCzcionkiEtykiet(10), 7);
    EXPECT_EQ(RozmiarCzcionkiEtykiet(5), 10);
    EXPECT_EQ(RozmiarCzcionkiEtykiet(3), 12);
    okno->UstawSkale(5);
    EXPECT_EQ(etykieta(powiat(QStringLiteral("Kraków")))->font().pointSize(), 10);
    okno->UstawSkale(20);
    EXPECT_EQ(etykieta(powiat(QStringLiteral("Kraków")))->font().pointSize(), 7);
}

TEST_F(UkladEtykiet, PowiatZSiedzibaWMiescieNaPrawachPowiatuMaNazwePowiatu)
{
    TPowiat* krakowski = nullptr;
    KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& p) {
        if (p.Nazwa == QStringLiteral("krakowski") && w.Nazwa == QStringLiteral("małopolskie")) krakowski = &p;
    });
    ASSERT_NE(krakowski, nullptr);
    EXPECT_EQ(TekstEtykiety(*krakowski, true), QStringLiteral("pow. krakowski"));
    EXPECT_EQ(TekstEtykiety(*krakowski, false), QStringLiteral("krakowski"));
    EXPECT_EQ(etykieta(krakowski)->text(), QStringLiteral("pow. krakowski"));
    // A land county seated in a town of its own keeps the town's name.
    EXPECT_EQ(TekstEtykiety(*WojewodztwoNr(0)->Powiat(0), true), QStringLiteral("Bolesławiec"));
    int powiatow = 0;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { powiatow += TekstEtykiety(p, true).startsWith(QStringLiteral("pow. ")); });
    EXPECT_EQ(powiatow, 45);
}

} // namespace
