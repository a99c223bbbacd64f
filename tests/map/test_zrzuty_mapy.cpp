// Pictures of the map window for the documentation, made only when QOR_ZRZUTY names a folder
// (run under Xvfb; with QT_SCALE_FACTOR=2 for a screen of pixel ratio 2): the whole map at 1:1
// with a county selected, the labels and the legend; the same at 3:1; the exported SVG rendered
// back by rsvg-convert.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "map/eksport_wektorowy.h"
#include "map/karvo.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

class ZrzutyMapy : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        folder = qEnvironmentVariable("QOR_ZRZUTY");
        if (folder.isEmpty()) GTEST_SKIP() << "QOR_ZRZUTY nie wskazuje folderu na obrazki";
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane());
        const QDir program(qor::srodowisko().folderProgramu());
        for (const char* plik : {"kontury.dat", "czesci.dat", "zrodla_danych.txt"})
            QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/") + QLatin1String(plik), program.filePath(QLatin1String(plik)));
    }
    QString folder;
};

TEST_F(ZrzutyMapy, OknoW11I31OrazSvg)
{
    TeKarvo okno;
    okno.resize(1180, 960);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    TPowiat* krakow = nullptr;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        if (p.Nazwa == QStringLiteral("krakowski")) krakow = &p;
    });
    ASSERT_NE(krakow, nullptr);
    okno.UstawSkale(10);
    okno.PokazEtykietyClick();
    okno.UstawPowiat(krakow);
    okno.Ui().aLegenda->setChecked(true);
    okno.Ui().scr->horizontalScrollBar()->setValue(0);
    okno.Ui().scr->verticalScrollBar()->setValue(0);
    QTest::qWait(50);
    const bool gesty = okno.devicePixelRatioF() > 1.0;
    okno.grab().save(folder + (gesty ? QStringLiteral("/okno_mapa_11_dpr2.png") : QStringLiteral("/okno_mapa_11.png")));
    if (gesty) return;

    // The SVG export at 1:1, rendered back by another program.
    const QString svg = folder + QStringLiteral("/mapa.svg");
    QString blad;
    ASSERT_TRUE(ZapiszMapeSvg(okno.DoWydruku(), svg, &blad)) << blad.toStdString();
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), folder + QStringLiteral("/mapa_svg.png"), svg});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QFile::remove(svg);

    okno.UstawSkale(3);
    okno.PrzewinTak(QPointF(krakow->Punkt), okno.Ui().scr->viewport()->rect().center());
    QTest::qWait(50);
    okno.grab().save(folder + QStringLiteral("/okno_mapa_31.png"));
}

} // namespace
