// The desktop shortcut check of the first run, and desktop entries that keep odd program paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/nazwa_aplikacji.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "setup/instalacja_testowa.h"
#include "setup/skroty.h"
#include "support/srodowisko_testowe.h"

using namespace qor;
using namespace qor::setup;
using namespace qor::test;

namespace {

class Skroty : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        TNazwaAplikacji n;
        n.Produkt = QStringLiteral("Okrevia");
        n.Firma = QStringLiteral("QOR");
        TNazwaAplikacji::ustawDlaProgramu(n);
        program = sciezka(QStringLiteral("program/orba"));
        srodowisko().ustawPlikProgramu(program);
        pulpit = SciezkaSkrotu(srodowisko().folderPulpitu(), QStringLiteral("Okrevia"));
        // The menu entry is in the family's submenu, where the installer puts it too.
        menu = SciezkaSkrotu(FolderRodziny(), QStringLiteral("Okrevia"));
    }
    void TearDown() override
    {
        TNazwaAplikacji::ustawDlaProgramu({});
        srodowisko().ustawPlikProgramu(QString());
        QDir::setCurrent(QDir::tempPath());
        SrodowiskoTestowe::TearDown();
    }
    QString rekord() const
    {
        return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\Qor\\Lnk"), QStringLiteral("Okrevia"));
    }
    QString program, pulpit, menu;
};

TEST_F(Skroty, BothRightAsksNothingAndRecordsTheMenu)
{
    ASSERT_TRUE(ZapiszSkrot(pulpit, {QStringLiteral("Okrevia"), QString(), program.toUpper(), QString(), QString()}));
    ASSERT_TRUE(ZapiszSkrot(menu, {QStringLiteral("Okrevia"), QString(), program, QString(), QString()}));
    SprawdzSkroty();
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()); // letter case does not matter
    EXPECT_EQ(rekord(), FolderRodziny() + QLatin1Char('/') + menu);
}

TEST_F(Skroty, WrongTargetIsRepairedAndMissingOneCreatedOnYes)
{
    ASSERT_TRUE(ZapiszSkrot(pulpit, {QStringLiteral("Okrevia"), QString(), QStringLiteral("/inny/program"), QString(), QString()}));
    SprawdzSkroty();
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0], QStringLiteral("Znalazłem skrót do programu, ale wskazuje na inny plik, niż powinien. Poprawić?\r\nprogram: Okrevia\r\n"
                                   "lokalizacja skrótu: %1/\r\nplik: /inny/program")
                        .arg(srodowisko().folderPulpitu()));
    EXPECT_EQ(k[1], QStringLiteral("Czy stworzyć automatycznie skrót do programu?\r\nlokalizacja: skrótu: %1/\r\nprogram: Okrevia")
                        .arg(FolderRodziny()));
    for (const QString& p : {pulpit, menu}) {
        WpisPulpitu w;
        ASSERT_TRUE(CzytajSkrot(p, &w));
        EXPECT_EQ(w.cel, program);
        EXPECT_EQ(BledyWpisu(p), QString());
    }
}

TEST_F(Skroty, NoLeavesThingsAsTheyAreTheUninstallerChecksOnlyTheMenu)
{
    odpowiadacz.ustawDomyslna(QStringLiteral("uwaga"), 2);
    srodowisko().ustawPlikProgramu(sciezka(QStringLiteral("program/usuwator")));
    SprawdzSkroty();
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].contains(srodowisko().folderMenu()));
    EXPECT_FALSE(QFileInfo::exists(menu));
    EXPECT_FALSE(rekord().isEmpty());
}

TEST_F(Skroty, AFileNamedLikeTheShortcutInTheCurrentFolderStopsTheCheck)
{
    const QString biezacy = sciezka(QStringLiteral("biezacy"));
    ZapiszTekst(biezacy + QLatin1Char('/') + NazwaPlikuSkrotu(QStringLiteral("Okrevia")), QByteArray("x"));
    QDir::setCurrent(biezacy);
    SprawdzSkroty();
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_TRUE(rekord().isEmpty());
}

TEST(WpisyPulpitu, OddProgramPathsSurviveAndStayValid)
{
    QTemporaryDir tmp;
    for (const QString& cel :
         {QStringLiteral("/opt/qor/Mój program/orba"), QStringLiteral("/opt/a\"b$c`d\\e%f"), QStringLiteral("/opt/100% pewne")}) {
        const QString plik = tmp.filePath(NazwaPlikuSkrotu(QStringLiteral("Mój / program")));
        EXPECT_EQ(QFileInfo(plik).fileName(), QStringLiteral("Mój---program.desktop"));
        ASSERT_TRUE(ZapiszSkrot(plik, {QStringLiteral("Mój program"), QStringLiteral("opis\nw dwóch liniach"), cel, QString(),
                                       QStringLiteral("Office;")}));
        WpisPulpitu w;
        ASSERT_TRUE(CzytajSkrot(plik, &w));
        EXPECT_EQ(w.cel, cel);
        EXPECT_EQ(w.opis, QStringLiteral("opis\nw dwóch liniach"));
        EXPECT_EQ(BledyWpisu(plik), QString()) << cel.toStdString();
    }
}

} // namespace
