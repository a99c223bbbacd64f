// The main window fitted to the screen and zoomed: the first start shows the whole map when the
// screen allows, Ctrl + wheel and Ctrl + plus/minus zoom by steps around the mouse, "Dopasuj do
// okna" shows the whole map, and the status bar names the county under the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/nawigacja.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "okno_z_danymi.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

class Powiekszanie : public qor::test::OknoZDanymiPowiatow {
protected:
    void SetUp() override
    {
        OknoZDanymiPowiatow::SetUp();
        if (HasFatalFailure()) return;
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        okno.reset();
        SrodowiskoTestowe::TearDown();
    }
    // Where a point of the picture (pixels at 1:1) is in the map area's viewport now.
    QPointF wWidoku(QPointF b) const
    {
        const double f = 10.0 / okno->SkalaBiezaca();
        return QPointF(b.x() * f, b.y() * f) + QPointF(okno->Powierzchnia()->pos());
    }
    void kolko(QPoint wWidokuMapy, int kat)
    {
        QWidget* v = okno->ObrazMapy();
        const QPoint k = v->mapFrom(okno->Ui().scr->viewport(), wWidokuMapy);
        QWheelEvent e(QPointF(k), QPointF(v->mapToGlobal(k)), QPoint(), QPoint(0, kat), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
        QApplication::processEvents();
    }
    QString zaznaczonaSkala() const
    {
        for (QAction* a : okno->Ui().grupaSkali->actions())
            if (a->isChecked()) return a->text().remove(QLatin1Char('&')); // without its accelerator
        return QString();
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(Powiekszanie, PierwszyStartPokazujeCalaMapeGdyEkranPozwala)
{
    // No placement is stored in the fresh environment.
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize mapa = okno->ObrazMapy()->size();
    const QSize widok = okno->Ui().scr->viewport()->size();
    if (ekran.width() >= 1200 && ekran.height() >= 1000) {
        EXPECT_GE(widok.width(), mapa.width());
        EXPECT_GE(widok.height(), mapa.height());
    } else {
        // A small screen: the window takes the room there is, not the old 604 × 472.
        EXPECT_GE(okno->width(), std::min(ekran.width() - 16, 1093));
    }
    EXPECT_LE(okno->width(), ekran.width());
    EXPECT_TRUE(ekran.contains(okno->geometry().center()));
}

TEST_F(Powiekszanie, KolkoZCtrlPowiekszaWokolMyszyIPunktZostajePodNia)
{
    okno->resize(800, 600);
    okno->UstawSkale(10);
    QApplication::processEvents();
    const QPoint mysz(300, 200);
    // (Where the map would have to scroll beyond its edge the point cannot stay; these steps
    // stay clear of the edges.)
    for (int krok : {120, 120, 120, -120, -120}) {
        const QPointF b = (QPointF(mysz) - QPointF(okno->Powierzchnia()->pos())) / (10.0 / okno->SkalaBiezaca());
        const int przed = okno->SkalaBiezaca();
        kolko(mysz, krok);
        ASSERT_NE(okno->SkalaBiezaca(), przed);
        const QPointF teraz = wWidoku(b);
        EXPECT_LE(std::abs(teraz.x() - mysz.x()), 1.0) << okno->SkalaBiezaca();
        EXPECT_LE(std::abs(teraz.y() - mysz.y()), 1.0) << okno->SkalaBiezaca();
    }
    // From 1:1: 8, 7, 6 in, then back out to 7, 8.
    EXPECT_EQ(okno->SkalaBiezaca(), 8);
    // The menu's check follows the nearest scale; the scale edit holds the step itself.
    EXPECT_EQ(zaznaczonaSkala(), QStringLiteral("1:1"));
    EXPECT_EQ(okno->Ui().rceSkala->value(), 8);
    EXPECT_EQ(okno->Ui().lbSkala->text(), QStringLiteral("skala 1,25:1"));
}

TEST_F(Powiekszanie, KolkoBezCtrlNiePowieksza)
{
    QWidget* v = okno->ObrazMapy();
    QWheelEvent e(QPointF(50, 50), QPointF(v->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
    EXPECT_EQ(okno->SkalaBiezaca(), 10);
}

TEST_F(Powiekszanie, CtrlPlusIMinusIdaKrokamiAzDoGranic)
{
    okno->UstawSkale(10);
    QList<int> przebyte;
    for (int i = 0; i < 8; ++i) {
        okno->Ui().aPowieksz->trigger();
        przebyte << okno->SkalaBiezaca();
    }
    EXPECT_EQ(przebyte, (QList<int>{8, 7, 6, 5, 4, 3, 3, 3}));
    EXPECT_EQ(zaznaczonaSkala(), QStringLiteral("2:1"));
    EXPECT_EQ(okno->Ui().lbSkala->text(), QStringLiteral("skala 3,33:1"));
    przebyte.clear();
    for (int i = 0; i < 15; ++i) {
        okno->Ui().aPomniejsz->trigger();
        przebyte << okno->SkalaBiezaca();
    }
    EXPECT_EQ(przebyte, (QList<int>{4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30, 40, 50, 50, 50}));
    EXPECT_EQ(zaznaczonaSkala(), QStringLiteral("1:5"));
}

TEST_F(Powiekszanie, DopasujDoOknaPokazujeCalaMape)
{
    for (const QSize r : {QSize(700, 500), QSize(1300, 1000), QSize(620, 900)}) {
        okno->resize(r);
        okno->UstawSkale(3);
        QApplication::processEvents();
        okno->Ui().aDopasujDoOkna->trigger();
        QApplication::processEvents();
        const QSize mapa = okno->ObrazMapy()->size();
        const QSize miejsce = okno->Ui().scr->size();
        EXPECT_LE(mapa.width(), miejsce.width()) << r.width();
        EXPECT_LE(mapa.height(), miejsce.height()) << r.width();
        // ... as large as fits, at any scale (not only a step): one side fills the area.
        EXPECT_TRUE(mapa.width() >= miejsce.width() - 1 || mapa.height() >= miejsce.height() - 1)
            << mapa.width() << "x" << mapa.height() << " in " << miejsce.width() << "x" << miejsce.height();
        EXPECT_EQ(okno->Ui().scr->horizontalScrollBar()->value(), 0);
    }
}

TEST_F(Powiekszanie, PasekStanuNazywaPowiatPodMysza)
{
    okno->UstawSkale(10);
    QApplication::processEvents();
    TPowiat* wroclaw = nullptr;
    TPowiat* boleslawiecki = WojewodztwoNr(0)->Powiat(0);
    for (int j = 0; j < WojewodztwoNr(0)->LiczbaPowiatow(); ++j)
        if (WojewodztwoNr(0)->Powiat(j)->Nazwa == QStringLiteral("Wrocław")) wroclaw = WojewodztwoNr(0)->Powiat(j);
    ASSERT_NE(wroclaw, nullptr);
    auto ruch = [&](QPoint b) {
        QWidget* v = okno->ObrazMapy();
        QMouseEvent e(QEvent::MouseMove, QPointF(b), QPointF(v->mapToGlobal(b)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    ruch(boleslawiecki->Punkt);
    EXPECT_EQ(okno->Ui().lbPodMysza->text(), QStringLiteral("powiat bolesławiecki, siedziba: Bolesławiec, województwo dolnośląskie"));
    EXPECT_TRUE(okno->ObrazMapy()->toolTip().startsWith(QStringLiteral("powiat bolesławiecki\nz siedzibą władz w Bolesławcu")));
    ruch(wroclaw->Punkt);
    EXPECT_EQ(okno->Ui().lbPodMysza->text(), QStringLiteral("Wrocław, miasto na prawach powiatu, województwo dolnośląskie"));
    ruch(QPoint(2, 2)); // outside the country
    EXPECT_TRUE(okno->Ui().lbPodMysza->text().isEmpty());
    EXPECT_TRUE(okno->ObrazMapy()->toolTip().isEmpty());
    // A plain move selects nothing.
    EXPECT_EQ(okno->Biezacy(), nullptr);
    // Leaving the map empties the status bar's county.
    ruch(wroclaw->Punkt);
    ASSERT_FALSE(okno->Ui().lbPodMysza->text().isEmpty());
    QEvent wyjscie(QEvent::Leave);
    QApplication::sendEvent(okno->ObrazMapy(), &wyjscie);
    EXPECT_TRUE(okno->Ui().lbPodMysza->text().isEmpty());
    EXPECT_TRUE(okno->ObrazMapy()->toolTip().isEmpty());
}

TEST(NazwaSkali, Ulamki)
{
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(10), QStringLiteral("skala 1:1"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(5), QStringLiteral("skala 2:1"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(3), QStringLiteral("skala 3,33:1"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(12), QStringLiteral("skala 1:1,2"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(25), QStringLiteral("skala 1:2,5"));
    EXPECT_EQ(TNawigacjaMapy::NazwaSkali(50), QStringLiteral("skala 1:5"));
}

} // namespace
