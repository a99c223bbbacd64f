// The self-installer and the uninstaller on an installed tree: the copy follows the tree's list of
// installed files (modules, the manual, data, not the package's own menu entries) and keeps its
// layout; only programs with windows get desktop and menu entries; "wywal wszystko" removes what
// the installer and the first-run check wrote, their registry records, and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "app/nazwa_aplikacji.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "setup/instalator.h"
#include "setup/skroty.h"
#include "setup/szukanie.h"
#include "setup/usuwator.h"
#include "setup/zapis_instalacji.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "setup/instalacja_testowa.h"

using namespace qor;
using namespace qor::setup;
using namespace qor::test;

namespace {

// An installed tree as the package lays it out, with its list of installed files.
const QStringList kPliki{
    QStringLiteral("bin/alfa"),
    QStringLiteral("bin/konsola"),
    QStringLiteral("lib/x86_64-linux-gnu/okrevia/libokrevia_siec.so"),
    QStringLiteral("share/okrevia/woj1999.dat"),
    QStringLiteral("share/okrevia/powiaty.win"),
    QStringLiteral("share/okrevia/zrodla_danych.txt"),
    QStringLiteral("share/okrevia/pomoc/index.html"),
    QStringLiteral("share/okrevia/pomoc/styl.css"),
    QStringLiteral("share/icons/hicolor/scalable/apps/pl.qor.orba.svg"),
    QStringLiteral("share/applications/pl.qor.orba.desktop"),
    QStringLiteral("share/metainfo/pl.qor.orba.metainfo.xml"),
    QStringLiteral("share/okrevia/pliki-instalacji.txt"),
};

class InstalacjaPakietu : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ZapewnijAplikacje();
        Zegar::ustaw(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        zrodlo = ZUkosnikiem(sciezka(QStringLiteral("usr")));
        Kopiuj(ProgramTestowy(QStringLiteral("nowe"), QStringLiteral("alfa")), zrodlo + QStringLiteral("bin/alfa"));
        Kopiuj(ProgramTestowy(QStringLiteral("konsola"), QStringLiteral("konsola")), zrodlo + QStringLiteral("bin/konsola"));
        for (const QString& p : kPliki)
            if (!p.startsWith(QLatin1String("bin/"))) ZapiszTekst(zrodlo + p, p.toUtf8());
        ZapiszTekst(zrodlo + QString::fromLatin1(kManifestInstalacji), (kPliki.join(u'\n') + u'\n').toUtf8());
        // Not in the list: never copied.
        ZapiszTekst(zrodlo + QStringLiteral("share/okrevia/obcy.dat"), "obcy");
        cel = ZUkosnikiem(srodowisko().folderInstalacji());
        m.zrodlo = zrodlo;
        m.ustawCel(cel);
    }
    void instaluj()
    {
        m.SzukajProgramow();
        m.ZbierzPliki();
        m.KopiujPliki();
    }
    QString zrodlo, cel;
    ModelInstalatora m;
};

} // namespace

TEST_F(InstalacjaPakietu, CopiesTheTreeByItsListKeepingItsLayout)
{
    instaluj();
    QStringList nazwy;
    for (const auto& p : m.programy) nazwy << QFileInfo(p.sciezka).fileName();
    nazwy.sort();
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("alfa"), QStringLiteral("konsola")}));
    for (const QString& p : kPliki) {
        const bool kopiowany = !p.startsWith(QLatin1String("share/applications/")) && !p.startsWith(QLatin1String("share/metainfo/"));
        EXPECT_EQ(QFileInfo::exists(cel + p), kopiowany) << p.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("share/okrevia/obcy.dat")));
    EXPECT_TRUE(QFileInfo(cel + QStringLiteral("bin/alfa")).isExecutable());
}

TEST_F(InstalacjaPakietu, OnlyProgramsWithWindowsGetEntriesAndTheUninstallRecordNamesTheUninstaller)
{
    ASSERT_FALSE(TNazwaAplikacji::zPliku(zrodlo + QStringLiteral("bin/konsola")).Okna);
    ASSERT_TRUE(TNazwaAplikacji::zPliku(zrodlo + QStringLiteral("bin/alfa")).Okna);
    instaluj();
    for (const QString& folder : {srodowisko().folderPulpitu(), FolderRodziny()}) {
        WpisPulpitu w;
        ASSERT_TRUE(CzytajSkrot(SciezkaSkrotu(folder, QStringLiteral("Alfa Faktury")), &w)) << folder.toStdString();
        EXPECT_EQ(w.cel, cel + QStringLiteral("bin/alfa"));
        EXPECT_EQ(w.ikona, cel + QStringLiteral("share/icons/hicolor/scalable/apps/pl.qor.orba.svg"));
        EXPECT_EQ(BledyWpisu(SciezkaSkrotu(folder, QStringLiteral("Alfa Faktury"))), QString());
        EXPECT_FALSE(QFileInfo::exists(SciezkaSkrotu(folder, QStringLiteral("Konsola QOR")))) << folder.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(SciezkaSkrotu(srodowisko().folderMenu(), QStringLiteral("Alfa Faktury"))));
    const QString k = KluczDeinstalacji() + QStringLiteral("\\QOR");
    const QString polecenie = Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, k, QStringLiteral("UninstallString"));
    EXPECT_EQ(polecenie, PolecenieExec(cel + QStringLiteral("bin/alfa")) + QStringLiteral(" /usuwator"));
    EXPECT_EQ(ProgramZExec(polecenie), cel + QStringLiteral("bin/alfa"));
    // Each program under its own product name.
    const QString sciezki = QString::fromUtf8(KluczSciezek);
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, sciezki, QStringLiteral("Alfa Faktury")), cel + QStringLiteral("bin/alfa"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, sciezki, QStringLiteral("Konsola QOR")), cel + QStringLiteral("bin/konsola"));
}

TEST_F(InstalacjaPakietu, WywalWszystkoRemovesWhatTheInstallerWroteAndNothingElse)
{
    instaluj();
    // The first-run check of the installed program finds its menu entry where the installer put it.
    TNazwaAplikacji n = TNazwaAplikacji::zPliku(cel + QStringLiteral("bin/alfa"));
    TNazwaAplikacji::ustawDlaProgramu(n);
    srodowisko().ustawPlikProgramu(cel + QStringLiteral("bin/alfa"));
    SprawdzSkroty();
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
    EXPECT_EQ(QDir(FolderRodziny()).entryList(QDir::Files).size(), 1);
    // What the user has: a file of their own beside the installation, and the data folder.
    ZapiszTekst(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.txt"), "nie ruszac");
    ZapiszTekst(srodowisko().plikDoZapisu(QStringLiteral("notatka.txt")), "moje");

    ModelUsuwatora u;
    u.wybor = WywalWszystko;
    for (int s = StronaProgramy; s <= StronaIni; ++s) u.Szukaj(s);
    u.Szukaj(StronaPodsumowanie);
    QStringList programy;
    for (const auto& p : u.pozycje[StronaProgramy]) programy << QFileInfo(p.sciezka).fileName();
    EXPECT_EQ(programy, QStringList{QStringLiteral("konsola")}); // the running program is not listed
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // delete
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // the final message
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // keep the uninstaller for now
    u.Usun();

    // Left: the running program (the eraser's part) and what the user made.
    QStringList zostalo;
    for (QDirIterator it(cel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        zostalo << QDir(cel).relativeFilePath(it.next());
    EXPECT_EQ(zostalo, QStringList{QStringLiteral("bin/alfa")});
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("share")));
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("lib")));
    EXPECT_FALSE(QFileInfo::exists(SciezkaSkrotu(srodowisko().folderPulpitu(), QStringLiteral("Alfa Faktury"))));
    EXPECT_FALSE(QFileInfo::exists(FolderRodziny()));
    EXPECT_FALSE(QFileInfo::exists(srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged/programy-qor.menu")));
    EXPECT_FALSE(QFileInfo::exists(srodowisko().folderKatalogowMenu() + QStringLiteral("/programy-qor.directory")));
    EXPECT_FALSE(QFileInfo::exists(PlikZapisuInstalacji()));
    EXPECT_EQ(Tresc(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.txt")), QByteArray("nie ruszac"));
    EXPECT_EQ(Tresc(srodowisko().plikDoZapisu(QStringLiteral("notatka.txt"))), QByteArray("moje"));
    // The records of what went: the deleted program's path and installation day, the shortcut records.
    const QString sciezki = QString::fromUtf8(KluczSciezek);
    EXPECT_TRUE(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, sciezki, QStringLiteral("Konsola QOR")).isEmpty());
    EXPECT_FALSE(Rejestr::NazwyWartosci(KorzenRejestru::Maszyna, KluczDeinstalacji()).contains(QStringLiteral("konsola")));
    EXPECT_TRUE(Rejestr::NazwyWartosci(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\Qor\\Lnk")).isEmpty());
    EXPECT_TRUE(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki")).isEmpty());
    TNazwaAplikacji::ustawDlaProgramu({});
    srodowisko().ustawPlikProgramu(QString());
}

TEST(TekstReadme, Utf8WhenValidElseWindows1250)
{
    const struct {
        QByteArray bajty;
        QString tekst;
    } przypadki[] = {
        {QByteArray("Wa\xC5\xBCne"), QStringLiteral("Ważne")},             // UTF-8
        {QByteArray("\xEF\xBB\xBFWa\xC5\xBCne"), QStringLiteral("Ważne")}, // with its mark
        {QByteArray("Wa\xBFne"), QStringLiteral("Ważne")},                 // Windows-1250
        {QByteArray("zwykly tekst"), QStringLiteral("zwykly tekst")},
    };
    for (const auto& p : przypadki) EXPECT_EQ(TekstPliku(p.bajty), p.tekst) << p.bajty.toHex().toStdString();
}

TEST_F(InstalacjaPakietu, TheReadmeIsShownWithTheInformationPicture)
{
    ZapiszTekst(zrodlo + QStringLiteral("readme.txt"), "Wa\xC5\xBCne informacje\nDruga linia");
    m.Zakoncz();
    const auto z = odpowiadacz.zapytania(QStringLiteral("listaKomunikatow"));
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].pole(QStringLiteral("ikona")).toString(), QStringLiteral("informacja"));
    EXPECT_EQ(z[0].pole(QStringLiteral("linie")).toStringList(),
              (QStringList{QStringLiteral("Ważne informacje"), QStringLiteral("Druga linia")}));
}

TEST_F(InstalacjaPakietu, TheDefaultTargetIsPerUserAlsoForRoot)
{
    srodowisko().ustawKorzen(QString());
    const QString domyslny = srodowisko().folderInstalacji();
    srodowisko().ustawKorzen(katalog.path());
    EXPECT_EQ(domyslny, QDir::homePath() + QStringLiteral("/.local/opt/qor"));
}

TEST(NazwyProgramow, EachProgramHasItsOwnNamesAndOnlyTheMapHasWindows)
{
    const TNazwaAplikacji orba = TNazwaAplikacji::zPliku(QStringLiteral(OKREVIA_BIN_DIR "/orba"));
    const TNazwaAplikacji qor = TNazwaAplikacji::zPliku(QStringLiteral(OKREVIA_BIN_DIR "/qor"));
    if (orba.Produkt.isEmpty() || qor.Produkt.isEmpty()) GTEST_SKIP() << "brak orba albo qor";
    EXPECT_NE(orba.Produkt, qor.Produkt);
    EXPECT_NE(orba.Opis, qor.Opis);
    EXPECT_EQ(orba.Firma, qor.Firma);
    EXPECT_EQ(orba.Wersja, qor.Wersja);
    EXPECT_TRUE(orba.Okna);
    EXPECT_FALSE(qor.Okna);
}

namespace {

// A folder without the list of installed files (a disc, the build folder): the program's module,
// the county names file and the manual's folder come along with the data files.
class InstalacjaZFolderu : public SrodowiskoTestowe {};

TEST_F(InstalacjaZFolderu, TheModuleTheManualAndTheCountyNamesComeAlong)
{
    ZapewnijAplikacje();
    const QString zrodlo = UtworzZrodlo(sciezka(QStringLiteral("budowa")));
    for (const char* p : {"libokrevia_siec.so", "powiaty.win", "pomoc/index.html", "pomoc/styl.css"})
        ZapiszTekst(zrodlo + QString::fromUtf8(p), p);
    ModelInstalatora m;
    m.zrodlo = zrodlo;
    m.ustawCel(srodowisko().folderInstalacji());
    m.SzukajProgramow();
    m.ZbierzPliki();
    QStringList cele;
    for (const QString& c : m.cele) cele << QDir(srodowisko().folderInstalacji()).relativeFilePath(c);
    for (const char* p : {"libokrevia_siec.so", "powiaty.win", "pomoc/index.html", "pomoc/styl.css", "Kontrahenci.dat"})
        EXPECT_TRUE(cele.contains(QString::fromUtf8(p))) << p << ": " << cele.join(u',').toStdString();
    EXPECT_FALSE(cele.contains(QStringLiteral("zostaje.bin")));
}

} // namespace
