// The uninstaller on a real installation: every scan, the selection buttons on a fixed clock,
// the summary, the deletion (programs deleted, databases and settings files to the Trash,
// nothing else touched) and the self-removal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QRadioButton>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

#include "persistence/tekst.h"
#include "ui/qorHtmlCheckListBox.h"

#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "setup/instalator.h"
#include "setup/skroty.h"
#include "setup/szukanie.h"
#include "setup/usuwator.h"
#include "setup/okna/usuwator_mainform.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "setup/instalacja_testowa.h"

using namespace qor;
using namespace qor::setup;
using namespace qor::test;

namespace {

class Usuwator : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ZapewnijAplikacje();
        Zegar::ustaw(QDateTime::currentDateTime());
        cel = ZUkosnikiem(srodowisko().folderInstalacji());
        {
            ModelInstalatora inst;
            inst.zrodlo = UtworzZrodlo(sciezka(QStringLiteral("plyta")));
            inst.ustawCel(cel);
            inst.SzukajProgramow();
            inst.ZbierzPliki();
            inst.KopiujPliki();
        }
        // What the stored-objects code leaves: data kinds recorded under "ścieżki", a small copy,
        // an emergency copy, the settings file; and a big backup in the backup folder.
        const QString k = QString::fromUtf8(KluczSciezek);
        Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("tts_Kontrahenci"), cel + QStringLiteral("Kontrahenci.dat"));
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QStringLiteral("tts_Towary"), cel + QStringLiteral("Towary.dat"));
        ZapiszTekst(cel + QStringLiteral("Towary.dat"), QByteArray("towary"));
        ZapiszTekst(cel + QStringLiteral("Stare.dat"), QByteArray("inna baza"));
        ZapiszTekst(cel + QStringLiteral("Kopia Kontrahenci.dat"), QByteArray("mala kopia"));
        ZapiszTekst(cel + QStringLiteral("Kontrahenci.akz.20260301.dat"), QByteArray("awaryjna"));
        kopie = sciezka(QStringLiteral("kopie"));
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\QOR"), QStringLiteral("Ścieżka kopii zapasowych"),
                        kopie);
        ZapiszTekst(kopie + QStringLiteral("/qorKopiaZapasowa_20260301_101010.qor"), QByteArray("duza kopia"));
        Ustawienia::ZapiszIni(QStringLiteral("Systemowe"), QStringLiteral("Test"), QStringLiteral("1"));
        ZapiszTekst(srodowisko().folderDomowy() + QStringLiteral("/stary/qor.ini"), QByteArray("[x]\r\n"));
        ZapiszTekst(srodowisko().folderDomowy() + QStringLiteral("/stary/faktury.exe.ini"), QByteArray("[x]\r\n"));
        ZapiszTekst(srodowisko().folderDomowy() + QStringLiteral("/wyjatki.nip"), QByteArray("1234563218"));
        // Something that must survive every deletion, and a link into it.
        ZapiszTekst(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.dat"), QByteArray("nie ruszac"));
        QFile::link(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.dat"), cel + QStringLiteral("link.dat"));
        // The running program is the uninstaller of this installation.
        srodowisko().ustawPlikProgramu(cel + QStringLiteral("usuwator"));
    }
    void TearDown() override
    {
        srodowisko().ustawPlikProgramu(QString());
        SrodowiskoTestowe::TearDown();
    }
    static QStringList sciezki(const QList<PozycjaUsuwatora>& l)
    {
        QStringList w;
        for (const auto& p : l) w << p.sciezka;
        return w;
    }
    QString cel, kopie;
    ModelUsuwatora m;
};

TEST_F(Usuwator, ScansFindWhatTheInstallerAndTheDataFilesLeft)
{
    m.Szukaj(StronaProgramy);
    // The uninstaller that runs is never listed.
    EXPECT_EQ(sciezki(m.pozycje[StronaProgramy]).size(), 3);
    EXPECT_FALSE(sciezki(m.pozycje[StronaProgramy]).contains(cel + QStringLiteral("usuwator")));
    EXPECT_TRUE(sciezki(m.pozycje[StronaProgramy]).contains(cel + QStringLiteral("gamma")));
    for (const auto& p : m.pozycje[StronaProgramy]) {
        if (p.sciezka != cel + QStringLiteral("gamma")) continue;
        EXPECT_EQ(p.tekst, QStringLiteral("<b>Gamma Kasa (qor) 1.0.0.0</b> z 2 lutego 2026 w %1<br>Raporty kasowe <b>(%2)</b><br>"
                                          "ostatnio instalowany: dzisiaj<z>%1</z>")
                               .arg(p.sciezka, RozmiarSlownie(QFileInfo(p.sciezka).size(), false)));
    }

    m.Szukaj(StronaSkroty);
    const QStringList skroty = sciezki(m.pozycje[StronaSkroty]);
    EXPECT_TRUE(skroty.contains(SciezkaSkrotu(srodowisko().folderPulpitu(), QStringLiteral("Gamma Kasa"))));
    EXPECT_TRUE(skroty.contains(SciezkaSkrotu(FolderRodziny(), QStringLiteral("Alfa Faktury"))));
    EXPECT_EQ(skroty.size(), 8); // four programs, desktop and menu each

    m.Szukaj(StronaKopie);
    QStringList kopieZnalezione = sciezki(m.pozycje[StronaKopie]);
    kopieZnalezione.sort();
    EXPECT_EQ(kopieZnalezione,
              (QStringList{kopie + QStringLiteral("/qorKopiaZapasowa_20260301_101010.qor"),
                           cel + QStringLiteral("Kontrahenci.akz.20260301.dat"), cel + QStringLiteral("Kopia Kontrahenci.dat")}));

    m.Szukaj(StronaBazy);
    QStringList bazy;
    for (const auto& p : m.pozycje[StronaBazy]) bazy << (p.wUzyciu ? QStringLiteral("*") : QString()) + QFileInfo(p.sciezka).fileName();
    // Towary.dat is recorded in the user's store only: with names in the machine's store it is
    // found as a file of the data folder, not as a kind in use. Small copies are not databases.
    EXPECT_EQ(bazy, (QStringList{QStringLiteral("*Kontrahenci.dat"), QStringLiteral("Kontrahenci.akz.20260301.dat"),
                                 QStringLiteral("Stare.dat"), QStringLiteral("Towary.dat"), QStringLiteral("wyjatki.nip")}));
    EXPECT_TRUE(m.pozycje[StronaBazy][0].tekst.startsWith(QStringLiteral("*<b>Kontrahenci.dat</b>  w ")));

    m.Szukaj(StronaIni);
    QStringList ini;
    for (const auto& p : m.pozycje[StronaIni]) ini << (p.tekst.startsWith(QLatin1Char('*')) ? QStringLiteral("*") : QString()) + p.sciezka;
    ini.sort();
    EXPECT_EQ(ini, (QStringList{QStringLiteral("*") + srodowisko().plikUstawien(),
                                srodowisko().folderDomowy() + QStringLiteral("/stary/faktury.exe.ini"),
                                srodowisko().folderDomowy() + QStringLiteral("/stary/qor.ini")}));
}

TEST_F(Usuwator, SelectionButtonsFollowTheClockAndTheInUseMarks)
{
    const QDateTime dzis = Zegar::teraz();
    // Seven days before today at noon is not older than a week; eight days is.
    auto ustawDate = [](const QString& p, const QDateTime& kiedy) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(kiedy, QFileDevice::FileModificationTime));
    };
    ustawDate(cel + QStringLiteral("Kopia Kontrahenci.dat"), QDateTime(dzis.date().addDays(-7), QTime(12, 0), QTimeZone::utc()));
    ustawDate(cel + QStringLiteral("Kontrahenci.akz.20260301.dat"), QDateTime(dzis.date().addDays(-8), QTime(12, 0), QTimeZone::utc()));
    ustawDate(kopie + QStringLiteral("/qorKopiaZapasowa_20260301_101010.qor"), QDateTime(dzis.date(), QTime(1, 0), QTimeZone::utc()));
    m.Szukaj(StronaKopie);
    m.DrugiPrzycisk(StronaKopie);
    QStringList zaznaczone;
    for (const auto& p : m.pozycje[StronaKopie])
        if (p.zaznaczona) zaznaczone << QFileInfo(p.sciezka).fileName();
    EXPECT_EQ(zaznaczone, QStringList{QStringLiteral("Kontrahenci.akz.20260301.dat")});
    EXPECT_EQ(m.PodsumowanieStrony(StronaKopie), QStringLiteral("<b>1</b> plików, <b>%1</b>").arg(RozmiarSlownie(8, false)));

    m.Szukaj(StronaIni);
    m.TylkoNieUzywane(StronaIni);
    for (const auto& p : m.pozycje[StronaIni]) EXPECT_EQ(p.zaznaczona, p.sciezka != srodowisko().plikUstawien());

    // Useless shortcuts: those pointing at a checked program, and those whose program is gone.
    m.Szukaj(StronaProgramy);
    for (auto& p : m.pozycje[StronaProgramy]) p.zaznaczona = p.sciezka == cel + QStringLiteral("gamma");
    m.Szukaj(StronaSkroty);
    QFile::remove(cel + QStringLiteral("beta"));
    m.ZbedneSkroty();
    QStringList zbedne;
    for (const auto& p : m.pozycje[StronaSkroty])
        if (p.zaznaczona) zbedne << QFileInfo(p.sciezka).fileName();
    zbedne.sort();
    EXPECT_EQ(zbedne, (QStringList{QStringLiteral("Beta-Przelewy.desktop"), QStringLiteral("Beta-Przelewy.desktop"),
                                   QStringLiteral("Gamma-Kasa.desktop"), QStringLiteral("Gamma-Kasa.desktop")}));

    // "usuń zbędne elementy" applies the second buttons when each page is scanned.
    m.wybor = UsunZbedne;
    m.Szukaj(StronaBazy);
    for (const auto& p : m.pozycje[StronaBazy]) EXPECT_EQ(p.zaznaczona, !p.wUzyciu) << p.sciezka.toStdString();
}

TEST_F(Usuwator, DeletesOnlyListedFilesAndPutsDatabasesIntoTheTrash)
{
    m.wybor = WywalWszystko;
    for (int s = StronaProgramy; s <= StronaIni; ++s) m.Szukaj(s);
    m.Szukaj(StronaPodsumowanie);
    EXPECT_TRUE(m.usunUsuwatora);
    const int n = m.pozycje[StronaPodsumowanie].size();
    EXPECT_EQ(n, 3 + 8 + 5 + 3 + 3 - 1); // the emergency copy is found twice, listed once
    EXPECT_TRUE(m.TekstPodsumowania().startsWith(QStringLiteral("<b>Czy na pewno usunąć %1 plików, ").arg(n)));
    // A listed file replaced by a link before the deletion is left alone.
    QFile::remove(cel + QStringLiteral("Stare.dat"));
    QFile::link(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.dat"), cel + QStringLiteral("Stare.dat"));

    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // delete
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // the final message
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // keep the uninstaller
    EXPECT_FALSE(m.Usun());                        // the window stays open
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_EQ(k.size(), 3);
    EXPECT_TRUE(
        k[0].contains(QStringLiteral("Pliki usunięte być może wylądują w Koszu i będą możliwe do odzyskania, a być może już nie...")));
    // The listed files but the link, then what the installer wrote and no page listed: the manual
    // page, the text file and the font it copied, the submenu's directory and menu files.
    EXPECT_EQ(k[1], QStringLiteral("Usunąłem łącznie %1 plików, %2.").arg(n - 1 + 5).arg(RozmiarSlownie(m.usunieteRozmiar, false)));
    EXPECT_TRUE(k[2].startsWith(QStringLiteral("Usuwator za chwilę usunięty z systemu. Czy aby na pewno?")));

    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("gamma")));
    EXPECT_FALSE(QFileInfo::exists(SciezkaSkrotu(srodowisko().folderPulpitu(), QStringLiteral("Gamma Kasa"))));
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("Kopia Kontrahenci.dat")));
    // Databases and settings files are in the Trash, with where they came from.
    const QString kosz = srodowisko().folderKosza();
    EXPECT_EQ(Tresc(kosz + QStringLiteral("/files/Towary.dat")), QByteArray("towary"));
    EXPECT_TRUE(Tresc(kosz + QStringLiteral("/info/Towary.dat.trashinfo"))
                    .contains("Path=" + QUrl::toPercentEncoding(cel + QStringLiteral("Towary.dat"), "/")));
    EXPECT_TRUE(QFileInfo::exists(kosz + QStringLiteral("/files/qor.ini")));
    EXPECT_TRUE(QFileInfo::exists(kosz + QStringLiteral("/files/qor.1.ini")));
    EXPECT_FALSE(QFileInfo::exists(srodowisko().plikUstawien()));
    // Untouched: what no scan listed, the link and what it points at, the uninstaller itself.
    EXPECT_EQ(Tresc(srodowisko().folderDomowy() + QStringLiteral("/moje/wazne.dat")), QByteArray("nie ruszac"));
    EXPECT_TRUE(QFileInfo(cel + QStringLiteral("Stare.dat")).isSymLink());
    EXPECT_TRUE(QFileInfo(cel + QStringLiteral("link.dat")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(cel + QStringLiteral("usuwator")));
    // "wywal wszystko" takes what the installer wrote too, and nothing else.
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("pomoc.html")));
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("Opis.TXT")));
    EXPECT_FALSE(QFileInfo::exists(srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged/programy-qor.menu")));
    EXPECT_FALSE(QFileInfo::exists(srodowisko().folderKatalogowMenu() + QStringLiteral("/programy-qor.directory")));
    EXPECT_FALSE(QFileInfo::exists(FolderRodziny()));
    EXPECT_TRUE(Rejestr::IstniejeKlucz(KorzenRejestru::Maszyna, KluczDeinstalacji() + QStringLiteral("\\QOR")));
}

TEST_F(Usuwator, SelfRemovalDeletesTheUninstallEntriesAndStartsTheEraser)
{
    m.Szukaj(StronaPodsumowanie);
    m.usunUsuwatora = true;
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    m.gumka.Proces = 999999999; // a process that does not exist: the script goes to work at once
    EXPECT_TRUE(m.Usun());
    EXPECT_FALSE(Rejestr::IstniejeKlucz(KorzenRejestru::Maszyna, KluczDeinstalacji() + QStringLiteral("\\QOR")));
    ASSERT_FALSE(m.gumka.Skrypt().isEmpty());
    EXPECT_EQ(QFileInfo(m.gumka.Skrypt()).absolutePath(), QFileInfo(QDir::cleanPath(cel)).absolutePath());
    QDeadlineTimer limit(30000);
    while (QFileInfo::exists(cel + QStringLiteral("usuwator")) && !limit.hasExpired()) QThread::msleep(20);
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("usuwator")));
    while (QFileInfo::exists(m.gumka.Skrypt()) && !limit.hasExpired()) QThread::msleep(20);
    EXPECT_FALSE(QFileInfo::exists(m.gumka.Skrypt()));
    // The folder still holds other files, so it stays.
    EXPECT_TRUE(QFileInfo::exists(cel + QStringLiteral("gamma")));
}

TEST_F(Usuwator, WindowShowsTheSummaryOfTheChoice)
{
    TeUsuwator_MainForm okno;
    okno.show();
    okno.ui.rbWybor[UsunZbedne]->setChecked(true);
    for (int i = 0; i < 6; ++i) okno.Dalej();
    ASSERT_EQ(okno.strona(), StronaPodsumowanie);
    EXPECT_TRUE(okno.ui.wUsunUsuwatora->isVisibleTo(&okno));
    EXPECT_FALSE(okno.ui.cbUsunUsuwatora->isChecked());
    EXPECT_GT(okno.ui.lista[StronaPodsumowanie]->count(), 0);
    EXPECT_EQ(okno.ui.lbPodsumowanie[StronaPodsumowanie]->text(), okno.model.TekstPodsumowania());
    const QString zrzuty = qEnvironmentVariable("QOR_ZRZUTY");
    if (!zrzuty.isEmpty()) okno.grab().save(zrzuty + QStringLiteral("/usuwator_podsumowanie.png"));
    // Back steps one page.
    okno.Wstecz();
    EXPECT_EQ(okno.strona(), StronaIni);
}

} // namespace
