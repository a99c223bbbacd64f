// The program's fonts: a file in the font folder is usable by name during the run and gone
// after the end hook; a missing file registers nothing.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "persistence/ustawienia.h"
#include "setup/czcionki.h"
#include "setup/instalacja_testowa.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;
using namespace qor::setup;
using namespace qor::test;

namespace {

// A copy of a system font under a family name no system has: the names in its name table
// ("DejaVu" in UTF-16 and in single bytes) are overwritten with "QorTes" of the same length.
QByteArray CzcionkaOWlasnejNazwie()
{
    QByteArray b = Tresc(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    b.replace(QByteArray("D\0e\0j\0a\0V\0u\0", 12), QByteArray("Q\0o\0r\0T\0e\0s\0", 12));
    b.replace(QByteArray("DejaVu"), QByteArray("QorTes"));
    return b;
}

class Czcionki : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ZapewnijAplikacje();
    }
};

TEST_F(Czcionki, RegisteredForTheRunAndRemovedAtTheEnd)
{
    const QByteArray czcionka = CzcionkaOWlasnejNazwie();
    if (czcionka.isEmpty()) GTEST_SKIP() << "no DejaVu Sans (fonts-dejavu-core)";
    const QString folder = sciezka(QStringLiteral("czcionki"));
    ZapiszTekst(folder + QStringLiteral("/tahoma.ttf"), czcionka);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki"), folder);
    EXPECT_EQ(FolderCzcionek(), folder + QLatin1Char('/'));
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("QorTes Sans")));

    ZainstalujCzcionki();
    EXPECT_EQ(ZarejestrowaneCzcionki(), QStringList{folder + QStringLiteral("/tahoma.ttf")});
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("QorTes Sans")));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("QorTes Sans"))).family(), QStringLiteral("QorTes Sans"));

    OdinstalujCzcionki();
    EXPECT_TRUE(ZarejestrowaneCzcionki().isEmpty());
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("QorTes Sans")));
}

TEST_F(Czcionki, WithoutTheValueTheDataFolderIsUsedAndMissingFilesRegisterNothing)
{
    EXPECT_TRUE(FolderCzcionek().startsWith(srodowisko().folderProgramu()));
    ZapiszTekst(srodowisko().folderProgramu() + QStringLiteral("/georgia.ttf"), QByteArray("to nie jest czcionka"));
    ZainstalujCzcionki();
    EXPECT_TRUE(ZarejestrowaneCzcionki().isEmpty());
    OdinstalujCzcionki();
}

} // namespace
