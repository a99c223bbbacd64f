// Pictures of the backup windows for the documentation: with QOR_ZRZUTY=<folder> set (run under
// Xvfb) the options window's three pages and the restore window are drawn into PNG files there.
// Without it the test only checks that the windows draw.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include "app/cab/qorcab.h"
#include "app/okna/opcje_kopii.h"
#include "app/okna/qorCabRozpakuj.h"
#include "app/qorbackup.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/zapis.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlCheckListBox.h"

using namespace qor;

namespace {

class Zrzuty : public test::SrodowiskoTestowe {};

TEST_F(Zrzuty, OknaKopiiZapasowych)
{
    test::ZapewnijAplikacje();
    for (auto& p : DataPaths()) p.clear();
    UstawieniaKopii() = TUstawieniaKopii();
    const QString program = QDir(srodowisko().folderDanych()).absolutePath() + QLatin1Char('/'); // the data folder
    const int rodzaje[] = {2, 3, 5, 6};
    for (const int k : rodzaje) {
        DataPaths()[k] = program + DomyslnaNazwaPliku(k);
        ASSERT_TRUE(ZapiszPlikBezpiecznie(DataPaths()[k], QByteArray(1500 * k, char('a' + k))));
    }
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, false));
    const QString kopia = OstatniaDuzaKopia();
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, false));

    const QString folder = qEnvironmentVariable("QOR_ZRZUTY");
    auto zapisz = [&](QWidget& w, const char* nazwa) {
        const QImage obraz = w.grab().toImage();
        EXPECT_FALSE(obraz.isNull());
        if (!folder.isEmpty()) EXPECT_TRUE(obraz.save(QDir(folder).filePath(QString::fromLatin1(nazwa))));
    };
    TeOpcjeKopiiZapasowych opcje;
    opcje.show();
    const char* strony[] = {"opcje_kopii_duze.png", "opcje_kopii_male.png", "opcje_kopii_odtwarzanie.png"};
    for (int i = 0; i < 3; ++i) {
        opcje.pc->setCurrentIndex(i);
        QCoreApplication::processEvents();
        zapisz(opcje, strony[i]);
    }
    opcje.hide();

    TeQorCabRozpakuj okno(kopia);
    okno.Wypelnij();
    okno.lbPliki->setChecked(0, true);
    okno.show();
    QCoreApplication::processEvents();
    zapisz(okno, "odtwarzanie_kopii.png");
}

} // namespace
