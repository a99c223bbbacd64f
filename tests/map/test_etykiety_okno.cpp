// County labels and the placing tools on the main window with the real county data: show and
// hide, the city-name option, scale moves, the corner label, dragging at 1:1, "Ustaw srodek na
// mapie", and "punkty.dat" written and read through the maintenance buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "map/etykiety.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlListBox.h"

using namespace qor::mapa;

namespace {

int LiczbaPowiatow()
{
    int n = 0;
    for (int i = 0; i < LiczbaWojewodztw(); ++i) n += WojewodztwoNr(i)->LiczbaPowiatow();
    return n;
}

QLabel* Etykieta(TeKarvo& okno, const TPowiat* p)
{
    for (QLabel* l : EtykietyPowiatow(okno.Powierzchnia()))
        if (PowiatEtykiety(l) == p) return l;
    return nullptr;
}

class EtykietyWOknie : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        if (!qor::test::WczytajPrawdziweDane()) GTEST_SKIP() << "brak woj1999.dat obok programu";
        ASSERT_EQ(LiczbaPowiatow(), 380);
        odpowiadacz.wyczysc();
        okno = std::make_unique<TeKarvo>();
        okno->show();
        warszawa = WojewodztwoNr(6)->Powiat(0);
        for (int i = 0; i < LiczbaWojewodztw(); ++i)
            for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j)
                if (WojewodztwoNr(i)->Powiat(j)->Nazwa == QLatin1String("Warszawa")) warszawa = WojewodztwoNr(i)->Powiat(j);
        boleslawiec = WojewodztwoNr(0)->Powiat(0);
    }
    void TearDown() override
    {
        okno.reset();
        NowaListaWojewodztw();
        UstawTrybSerwisowy(false);
        SrodowiskoTestowe::TearDown();
    }
    std::unique_ptr<TeKarvo> okno;
    TPowiat* warszawa = nullptr;
    TPowiat* boleslawiec = nullptr;
};

TEST_F(EtykietyWOknie, PokazIUkryj)
{
    ASSERT_EQ(okno->SkalaBiezaca(), 10);
    PokazEtykiety(okno->Etykiety());
    QList<QLabel*> e = EtykietyPowiatow(okno->Powierzchnia());
    ASSERT_EQ(e.size(), 380);
    EXPECT_EQ(e.first()->objectName(), QStringLiteral("lab_0_0"));
    EXPECT_EQ(PowiatEtykiety(e.first()), boleslawiec);
    // "Nazwa miasta zamiast nazwy powiatu" is checked at first: town names for land and city counties.
    ASSERT_TRUE(okno->Ui().Nazwamiastazamiastnazwypowiatu1->isChecked());
    EXPECT_EQ(e.first()->text(), QStringLiteral("Bolesławiec"));
    EXPECT_EQ(Etykieta(*okno, warszawa)->text(), QStringLiteral("Warszawa"));
    EXPECT_EQ(e.first()->pos(), boleslawiec->Punkt);
    EXPECT_EQ(e.first()->toolTip(), OpisPowiatu(boleslawiec));
    EXPECT_FALSE(okno->Ui().pLogo->isVisible());

    // A second show adds nothing.
    PokazEtykiety(okno->Etykiety());
    EXPECT_EQ(EtykietyPowiatow(okno->Powierzchnia()).size(), 380);

    UkryjEtykiety(okno->Etykiety());
    EXPECT_TRUE(EtykietyPowiatow(okno->Powierzchnia()).isEmpty());
    EXPECT_TRUE(okno->Ui().Image1 && okno->Ui().Image1->parent() == okno->Powierzchnia()); // the map stays
}

TEST_F(EtykietyWOknie, PolecenieMenu)
{
    okno->Ui().aPokazEtykiety->trigger();
    EXPECT_EQ(EtykietyPowiatow(okno->Powierzchnia()).size(), 380);
    okno->Ui().Nazwamiastazamiastnazwypowiatu1->trigger(); // unchecks and rebuilds
    EXPECT_FALSE(okno->Ui().Nazwamiastazamiastnazwypowiatu1->isChecked());
    ASSERT_EQ(EtykietyPowiatow(okno->Powierzchnia()).size(), 380);
    EXPECT_EQ(EtykietyPowiatow(okno->Powierzchnia()).first()->text(), QStringLiteral("bolesławiecki"));
    okno->Ui().aUkryjEtykiety->trigger();
    EXPECT_TRUE(EtykietyPowiatow(okno->Powierzchnia()).isEmpty());
}

TEST_F(EtykietyWOknie, PrzelaczenieNazwyMiastaPrzebudowujeEtykiety)
{
    PokazEtykiety(okno->Etykiety());
    okno->Ui().Nazwamiastazamiastnazwypowiatu1->setChecked(false);
    ZmienNazwyEtykiet(okno->Etykiety());
    const QList<QLabel*> e = EtykietyPowiatow(okno->Powierzchnia());
    ASSERT_EQ(e.size(), 380);
    EXPECT_EQ(e.first()->text(), QStringLiteral("bolesławiecki"));
    okno->Ui().Nazwamiastazamiastnazwypowiatu1->setChecked(true);
    ZmienNazwyEtykiet(okno->Etykiety());
    EXPECT_EQ(EtykietyPowiatow(okno->Powierzchnia()).first()->text(), QStringLiteral("Bolesławiec"));
}

TEST_F(EtykietyWOknie, SkalaPrzesuwaEtykiety)
{
    // The places by the rule; a label near the right or bottom edge is shown moved in from
    // its place, so that it is whole (checked below).
    PokazEtykiety(okno->Etykiety());
    QList<QPoint> przed;
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia())) przed << MiejsceEtykiety(l);
    okno->UstawSkale(20);
    QList<QPoint> polowa;
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia())) {
        polowa << MiejsceEtykiety(l);
        EXPECT_TRUE(QRect(QPoint(0, 0), okno->Powierzchnia()->size()).contains(l->geometry())) << l->text().toStdString();
    }
    ASSERT_EQ(polowa.size(), przed.size());
    for (qsizetype i = 0; i < przed.size(); ++i) {
        EXPECT_EQ(polowa[i], PolozenieEtykiety(przed[i], 20)) << i; // halved, rounded
    }
    okno->UstawSkale(10);
    const QList<QLabel*> e = EtykietyPowiatow(okno->Powierzchnia());
    for (qsizetype i = 0; i < e.size(); ++i) EXPECT_EQ(MiejsceEtykiety(e[i]), polowa[i] * 2) << i; // doubled back
    // Labels shown at another scale start at the point shown at that scale.
    UkryjEtykiety(okno->Etykiety());
    okno->UstawSkale(30);
    PokazEtykiety(okno->Etykiety());
    EXPECT_EQ(Etykieta(*okno, warszawa)->pos(), PolozenieEtykiety(warszawa->Punkt, 30));
}

TEST_F(EtykietyWOknie, PowiatBezPunktuWLewymGornymRogu)
{
    boleslawiec->Punkt = QPoint(0, 0);
    PokazEtykiety(okno->Etykiety());
    EXPECT_EQ(Etykieta(*okno, boleslawiec)->pos(), QPoint(0, 0));
}

TEST_F(EtykietyWOknie, PrzeciagniecieTylkoW11)
{
    PokazEtykiety(okno->Etykiety());
    QLabel* l = Etykieta(*okno, warszawa);
    ASSERT_TRUE(l);
    EXPECT_TRUE(KoniecPrzeciagania(okno->Etykiety(), l, 200, 150));
    EXPECT_EQ(l->pos(), QPoint(200, 150));
    EXPECT_EQ(warszawa->Punkt, QPoint(200, 150));

    okno->UstawSkale(20);
    const QPoint teraz = l->pos();
    EXPECT_FALSE(KoniecPrzeciagania(okno->Etykiety(), l, 10, 10));
    EXPECT_EQ(l->pos(), teraz);
    EXPECT_EQ(warszawa->Punkt, QPoint(200, 150));

    okno->UstawSkale(10);
    EXPECT_FALSE(KoniecPrzeciagania(okno->Etykiety(), okno->Ui().pLogo, 10, 10)); // not a county label
}

TEST_F(EtykietyWOknie, PrzeciaganieMysza)
{
    // The shipped configuration: a press on a label drags nothing.
    PokazEtykiety(okno->Etykiety());
    QLabel* l = Etykieta(*okno, warszawa);
    const QPoint punkt = warszawa->Punkt;
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(l, QPoint(40, 30));
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(warszawa->Punkt, punkt);
    UkryjEtykiety(okno->Etykiety());

    // The maintenance configuration: the drop position becomes the label's corner and the point.
    UstawTrybSerwisowy(true);
    PokazEtykiety(okno->Etykiety());
    l = Etykieta(*okno, warszawa);
    const QPoint start = l->pos();
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(2, 2));
    QMouseEvent ruch(QEvent::MouseMove, QPointF(25, 12), l->mapToGlobal(QPointF(25, 12)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(l, &ruch);
    const QPoint upuszczenie = l->mapToParent(QPoint(5, 6));
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(l->pos(), upuszczenie);
    EXPECT_EQ(warszawa->Punkt, upuszczenie);
    EXPECT_NE(upuszczenie, start);

    // At another scale a drop puts the label back and keeps the point.
    okno->UstawSkale(20);
    const QPoint przed = l->pos();
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(l->pos(), przed);
    EXPECT_EQ(warszawa->Punkt, upuszczenie);
}

TEST_F(EtykietyWOknie, UstawSrodekNaMapie)
{
    boleslawiec->Punkt = QPoint(0, 0);
    okno->Odswiez(false);
    ASSERT_EQ(okno->Ui().pd->Count(), 1); // only the county not placed yet
    okno->Stan().OstatniX = 123;
    okno->Stan().OstatniY = 45;

    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru")); // Anuluj
    UstawSrodekNaMapie(okno->Etykiety());
    EXPECT_EQ(boleslawiec->Punkt, QPoint(0, 0));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());

    odpowiadacz.dodaj(0, QStringLiteral("listaWyboru"));
    UstawSrodekNaMapie(okno->Etykiety());
    EXPECT_EQ(boleslawiec->Punkt, QPoint(123, 45));
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Ustawiłem środek bolesławiecki na (123, 45)")});
    EXPECT_EQ(okno->Ui().pd->Count(), 0); // the county has left the placing list
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 2);
    EXPECT_EQ(pytania[0].pole("tytul").toString(), QStringLiteral("Wybierz powiat"));
    EXPECT_EQ(pytania[0].pole("ok").toString(), QStringLiteral("Ustaw"));
}

TEST_F(EtykietyWOknie, PunktyZapisaneIOdczytane)
{
    ZapiszPunktyMapy(okno->Etykiety());
    QFile f(PlikPunktow());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linie = qor::cp1250::dekoduj(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    f.close();
    ASSERT_EQ(linie.size(), 380);
    EXPECT_EQ(linie[0],
              QStringLiteral("dolnośląskie;bolesławiecki;Bolesławiec;%1;%2").arg(boleslawiec->Punkt.x()).arg(boleslawiec->Punkt.y()));

    // A line whose coordinates are not numbers sets the point to 0; a line of no county stays listed.
    QStringList nowe = linie;
    nowe[0] = QStringLiteral("dolnośląskie;bolesławiecki;Bolesławiec;abc;77");
    nowe << QStringLiteral("nieznane;powiat;miasto;1;2");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(qor::cp1250::koduj(nowe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.close();
    const QPoint warszawaPrzed = warszawa->Punkt;
    OdczytajPunktyMapy(okno->Etykiety());
    EXPECT_EQ(boleslawiec->Punkt, QPoint(0, 77));
    EXPECT_EQ(warszawa->Punkt, warszawaPrzed);
    ASSERT_EQ(okno->Ui().lbMiasta->count(), 1);
    EXPECT_EQ(okno->Ui().lbMiasta->item(0)->text(), QStringLiteral("nieznane;powiat;miasto;1;2"));
}

TEST_F(EtykietyWOknie, NarzedziaPunktowTylkoWTrybieSerwisowym)
{
    PrzygotujNarzedziaPunktow(okno->Etykiety());
    EXPECT_FALSE(okno->Ui().aUstawSrodek->isEnabled());
    EXPECT_FALSE(okno->Ui().aUstawSrodek->isVisible());
    UstawTrybSerwisowy(true);
    PrzygotujNarzedziaPunktow(okno->Etykiety());
    EXPECT_TRUE(okno->Ui().aUstawSrodek->isEnabled());
    EXPECT_TRUE(okno->Ui().aUstawSrodek->isVisible());
    EXPECT_TRUE(okno->Ui().bZapiszPowiaty->isEnabled());
}

} // namespace
