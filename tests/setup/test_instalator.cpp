// The self-installer: program discovery with its three states, the copy list, the copy engine
// (copies, uninstall values, desktop and menu entries, fonts), its questions and the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "persistence/blad.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorTabSetFlat.h"

#include "app/aplikacja.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "setup/bledy_systemowe.h"
#include "setup/instalator.h"
#include "setup/okna/instaluj_mainform.h"
#include "setup/skroty.h"
#include "setup/szukanie.h"
#include "support/aplikacja_testowa.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"
#include "setup/instalacja_testowa.h"

using namespace qor;
using namespace qor::setup;
using namespace qor::test;

namespace {

class Instalator : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ZapewnijAplikacje();
        Zegar::ustaw(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        zrodlo = UtworzZrodlo(sciezka(QStringLiteral("plyta")));
        cel = ZUkosnikiem(srodowisko().folderInstalacji());
        // Installed before: the old version of alfa, and beta exactly as on the disc.
        Kopiuj(ProgramTestowy(QStringLiteral("stare"), QStringLiteral("alfa")), cel + QStringLiteral("alfa"));
        Kopiuj(ProgramTestowy(QStringLiteral("nowe"), QStringLiteral("beta")), cel + QStringLiteral("stare/beta"));
        m.zrodlo = zrodlo;
        m.ustawCel(cel);
    }
    const ProgramInstalatora* program(const QString& nazwa) const
    {
        for (const auto& p : m.programy)
            if (QFileInfo(p.sciezka).fileName() == nazwa) return &p;
        return nullptr;
    }
    QString zrodlo, cel;
    ModelInstalatora m;
};

TEST_F(Instalator, OffersOnlyProgramsOfTheMakerWithTheirStatesAndDefaultChecks)
{
    m.SzukajProgramow();
    QStringList nazwy;
    for (const auto& p : m.programy) nazwy << QFileInfo(p.sciezka).fileName();
    nazwy.sort();
    // Another maker's program and one without a release date are not offered; data files neither.
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("usuwator")}));

    const struct {
        const char* nazwa;
        int stan;
        bool zaznaczony;
        const char* wTekscie;
    } oczekiwane[] = {
        {"alfa", 1, true, " • na dysku jest wersja z 10 stycznia 2025"},
        {"beta", 2, false, " • na dysku jest wersja z 1 lutego 2026...<u>czyli ta sama!</u>"},
        {"gamma", 0, true, "<b>Gamma Kasa</b> "},
    };
    for (const auto& o : oczekiwane) {
        const ProgramInstalatora* p = program(QString::fromUtf8(o.nazwa));
        ASSERT_NE(p, nullptr) << o.nazwa;
        EXPECT_EQ(p->stan, o.stan) << o.nazwa;
        EXPECT_EQ(p->zaznaczony, o.zaznaczony) << o.nazwa;
        EXPECT_TRUE(p->tekst.contains(QString::fromUtf8(o.wTekscie))) << p->tekst.toStdString();
        EXPECT_TRUE(p->tekst.endsWith(QStringLiteral("<z>%1</z>").arg(p->sciezka)));
    }
    EXPECT_EQ(program(QStringLiteral("gamma"))->tekst,
              QStringLiteral("<b>Gamma Kasa</b> %1gamma • 2 lutego 2026<br>Raporty kasowe<z>%1gamma</z>").arg(zrodlo));
    // The list is sorted by its texts.
    for (int i = 1; i < m.programy.size(); ++i) EXPECT_LT(m.programy[i - 1].tekst, m.programy[i].tekst);

    // The "Instaluj:" boxes check the programs of their state at once.
    m.instaluj[0] = false;
    m.instaluj[2] = true;
    m.ZaznaczAutomatycznie();
    EXPECT_FALSE(program(QStringLiteral("gamma"))->zaznaczony);
    EXPECT_TRUE(program(QStringLiteral("beta"))->zaznaczony);
    EXPECT_TRUE(program(QStringLiteral("alfa"))->zaznaczony);
}

TEST_F(Instalator, CopyListTakesCheckedProgramsAndTheDataMasksOnce)
{
    // The installer itself, named "instaluj", lies on the disc too: it can be offered but never copied.
    Kopiuj(ProgramTestowy(QStringLiteral("nowe"), QStringLiteral("gamma")), zrodlo + QStringLiteral("instaluj"));
    m.SzukajProgramow();
    ASSERT_NE(program(QStringLiteral("instaluj")), nullptr);
    for (auto& p : m.programy)
        if (QFileInfo(p.sciezka).fileName() == QLatin1String("usuwator")) p.zaznaczony = false;
    m.ZbierzPliki();
    QStringList pliki;
    for (const QString& z : m.zrodla) pliki << QFileInfo(z).fileName();
    // Programs first (alfa and gamma are checked; beta, usuwator are not), then *.dat, *.txt, *.htm?.
    EXPECT_EQ(pliki, (QStringList{QStringLiteral("alfa"), QStringLiteral("gamma"), QStringLiteral("Kontrahenci.dat"),
                                  QStringLiteral("Opis.TXT"), QStringLiteral("pomoc.html")}));
    EXPECT_EQ(m.cele.value(3), cel + QStringLiteral("Opis.TXT"));
    qint64 suma = 0;
    for (const QString& z : m.zrodla) suma += QFileInfo(z).size();
    EXPECT_EQ(m.suma, suma);
    EXPECT_EQ(m.linie.value(2), QStringLiteral("%1 -> %2, %3")
                                    .arg((zrodlo + QStringLiteral("Kontrahenci.dat")).toLower(),
                                         (cel + QStringLiteral("Kontrahenci.dat")).toLower(), ModelInstalatora::TekstRozmiaru(17)));
    EXPECT_EQ(m.Podsumowanie(), QStringLiteral("3 programów, 5 plików, <b>%1</b>").arg(ModelInstalatora::TekstRozmiaru(suma)));

    // Collecting again gives the same list; a file added twice is listed once.
    m.DodajPlik(zrodlo + QStringLiteral("Opis.TXT"));
    EXPECT_EQ(m.linie.size(), 5);
    // The running program counts 2.5 MB whatever its size.
    const QString ja = srodowisko().plikProgramu();
    m.zrodlo = ZUkosnikiem(QFileInfo(ja).absolutePath());
    const qint64 przed = m.suma;
    m.DodajPlik(ja);
    EXPECT_EQ(m.suma - przed, RozmiarInstalatora);
}

TEST_F(Instalator, LeavingPagesChecksTheChoiceAndAsksBeforeCopying)
{
    m.SzukajProgramow();
    for (auto& p : m.programy) p.zaznaczony = false;
    EXPECT_FALSE(m.MoznaOpuscicProgramy());
    EXPECT_EQ(odpowiadacz.komunikaty().value(0), QStringLiteral("Wybierz jakieś programy do zainstalowania!"));
    m.ZbierzPliki();
    m.linie.clear();
    EXPECT_FALSE(m.MoznaKopiowac());
    EXPECT_EQ(odpowiadacz.komunikaty().value(1), QStringLiteral("Nie ma żadnych plików do zainstalowania!"));
    m.ZaznaczAutomatycznie();
    m.ZbierzPliki();
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    EXPECT_FALSE(m.MoznaKopiowac());
    const QString pytanie = odpowiadacz.komunikaty().value(2);
    EXPECT_TRUE(pytanie.startsWith(QStringLiteral("Czy rozpocząć kopiowanie plików?"))) << pytanie.toStdString();
    EXPECT_TRUE(pytanie.contains(QStringLiteral("3 programów, 6 plików, "))) << pytanie.toStdString();
    EXPECT_TRUE(m.MoznaKopiowac());
}

TEST_F(Instalator, CopiesRegistersAndMakesValidEntriesKeepingTheFirstInstallationDay)
{
    m.SzukajProgramow();
    m.ZbierzPliki();
    m.KopiujPliki();
    for (int i = 0; i < m.zrodla.size(); ++i) {
        EXPECT_EQ(Tresc(m.cele[i]), Tresc(m.zrodla[i])) << m.cele[i].toStdString();
        EXPECT_EQ(QFileInfo(m.cele[i]).permissions(), QFileInfo(m.zrodla[i]).permissions());
    }
    EXPECT_TRUE(QFileInfo(cel + QStringLiteral("alfa")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("zostaje.bin")));
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("obcy")));
    // No temporary copies are left.
    EXPECT_TRUE(QDir(cel).entryList({QStringLiteral(".*qor-*")}, QDir::Hidden | QDir::Files).isEmpty());
    EXPECT_TRUE(m.raport.contains(QStringLiteral("- Gamma Kasa, 1.0.0.0  (%1)")
                                      .arg(ModelInstalatora::TekstRozmiaru(QFileInfo(cel + QStringLiteral("gamma")).size()))));

    const QString klucz = KluczDeinstalacji();
    const QString pierwszy = QString::number(DzienNaLiczbe(QDate(2026, 3, 20)));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, klucz, QStringLiteral("gamma")), pierwszy);
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, klucz + QStringLiteral("\\QOR"), QStringLiteral("DisplayName")),
              QStringLiteral("QOR - Usuwanie plików i programów"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, klucz + QStringLiteral("\\QOR"), QStringLiteral("UninstallString")),
              cel + QStringLiteral("usuwator"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki")), cel);

    // Desktop and menu entries point at the installed programs and pass the validator.
    for (const QString& folder : {srodowisko().folderPulpitu(), FolderRodziny()}) {
        const QString plik = SciezkaSkrotu(folder, QStringLiteral("Gamma Kasa"));
        WpisPulpitu w;
        ASSERT_TRUE(CzytajSkrot(plik, &w)) << plik.toStdString();
        EXPECT_EQ(w.cel, cel + QStringLiteral("gamma"));
        EXPECT_EQ(w.nazwa, QStringLiteral("Gamma Kasa"));
        EXPECT_EQ(BledyWpisu(plik), QString());
    }
    EXPECT_EQ(BledyWpisu(srodowisko().folderKatalogowMenu() + QStringLiteral("/programy-qor.directory")), QString());
    EXPECT_TRUE(QFileInfo::exists(srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged/programy-qor.menu")));

    // The font is copied once: a second installation does not overwrite it.
    EXPECT_EQ(Tresc(cel + QStringLiteral("tahoma.ttf")), QByteArray("czcionka"));
    ZapiszTekst(zrodlo + QStringLiteral("tahoma.ttf"), QByteArray("inna czcionka"));
    // The second installation, ten days later, keeps the first day.
    Zegar::ustaw(QDateTime(QDate(2026, 3, 30), QTime(10, 0)));
    ModelInstalatora drugi;
    drugi.zrodlo = zrodlo;
    drugi.ustawCel(cel);
    drugi.SzukajProgramow();
    EXPECT_EQ(drugi.programy.size(), 4);
    for (const auto& p : drugi.programy) EXPECT_EQ(p.stan, 2) << p.tekst.toStdString();
    drugi.instaluj[2] = true;
    drugi.ZaznaczAutomatycznie();
    drugi.ZbierzPliki();
    drugi.KopiujPliki();
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, klucz, QStringLiteral("gamma")), pierwszy);
    EXPECT_EQ(Tresc(cel + QStringLiteral("tahoma.ttf")), QByteArray("czcionka"));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(QLatin1Char('|')).toStdString();
}

TEST_F(Instalator, AFailedCopyKeepsTheInstalledFileAndNamesTheSystemError)
{
    const QString z = zrodlo + QStringLiteral("Kontrahenci.dat");
    ZapiszTekst(z, QByteArray(64 * 1024, 'n'));
    const QString c = cel + QStringLiteral("Kontrahenci.dat");
    ZapiszTekst(c, QByteArray("stare dane"));
    int blad = 0;
    {
        LimitRozmiaruPliku limit(4096);
        ASSERT_TRUE(limit.ok());
        blad = KopiujPlikBezpiecznie(z, c);
    }
    EXPECT_EQ(blad, EFBIG);
    EXPECT_EQ(Tresc(c), QByteArray("stare dane"));
    EXPECT_EQ(QDir(cel).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Kontrahenci")).size(), 1);

    // A folder where the file should go: the engine reports the error and goes on.
    QDir().mkpath(cel + QStringLiteral("Opis.TXT"));
    m.zrodla = {zrodlo + QStringLiteral("Opis.TXT"), zrodlo + QStringLiteral("brak.dat"), zrodlo + QStringLiteral("pomoc.html")};
    m.cele = {cel + QStringLiteral("Opis.TXT"), cel + QStringLiteral("brak.dat"), cel + QStringLiteral("pomoc.html")};
    m.linie = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    m.KopiujPliki();
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_GE(k.size(), 2);
    EXPECT_EQ(k[0], QStringLiteral("Błąd systemowy nr %1: EISDIR").arg(EISDIR));
    EXPECT_EQ(k[1], QStringLiteral("Plik nie istnieje.\r\n") + zrodlo + QStringLiteral("brak.dat"));
    EXPECT_EQ(Tresc(cel + QStringLiteral("pomoc.html")), QByteArray("<html></html>"));
}

TEST(BledySystemowe, NamesErrnoAndLzCodesAndNothingForOthers)
{
    OdpowiadaczSkryptowy o;
    ustawOdpowiadacz(&o);
    EXPECT_EQ(NazwaBleduSystemowego(0, ENOENT), QStringLiteral("Błąd systemowy nr 2: ENOENT"));
    EXPECT_EQ(NazwaBleduSystemowego(0, EACCES), QStringLiteral("Błąd systemowy nr 13: EACCES"));
    EXPECT_EQ(NazwaBleduSystemowego(0, -3), QStringLiteral("Błąd systemowy nr -3: LZERROR_READ"));
    EXPECT_EQ(NazwaBleduSystemowego(BladPokaz, 99999), QString());
    EXPECT_EQ(NazwaBleduSystemowego(BladPokaz, 0), QString());
    EXPECT_TRUE(o.komunikaty().isEmpty());
    NazwaBleduSystemowego(BladPokaz, ENOSPC);
    EXPECT_EQ(o.komunikaty(), QStringList{QStringLiteral("Błąd systemowy nr 28: ENOSPC")});
    EXPECT_THROW(NazwaBleduSystemowego(BladZglos, EPERM), Blad);
    ustawOdpowiadacz(nullptr);
}

TEST_F(Instalator, FinishShowsTheReadmeOfTheDisc)
{
    m.Zakoncz();
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("listaKomunikatow")).isEmpty());
    ZapiszTekst(zrodlo + QStringLiteral("czytajto.txt"), QByteArray("Pierwsza linia\r\nZa\xbf\xf3\xb3\xe6"));
    m.Zakoncz();
    const auto z = odpowiadacz.zapytania(QStringLiteral("listaKomunikatow"));
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Ważne informacje"));
    EXPECT_EQ(z[0].pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("Przeczytaj ważne informacje, dotyczące programów zamieszczonych na tej płycie."));
    EXPECT_EQ(z[0].pole(QStringLiteral("linie")).toStringList(), (QStringList{QStringLiteral("Pierwsza linia"), QStringLiteral("Zażółć")}));
}

TEST_F(Instalator, WindowWalksThroughThePagesAndAsksBeforeClosingMidway)
{
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("deFolder.Text"), cel);
    UstawLiniePolecen(QStringLiteral("/instaluj -o ") + zrodlo);
    TeInstaluj_MainForm okno;
    UstawLiniePolecen(QString());
    EXPECT_EQ(odpowiadacz.komunikaty().value(0), QStringLiteral("Rozpoczynam właśnie procedurę automatycznej aktualizacji internetowej."));
    okno.model.zrodlo = zrodlo;
    okno.show();
    EXPECT_EQ(okno.model.cel, cel);
    okno.Dalej();
    ASSERT_EQ(okno.strona(), 1);
    EXPECT_EQ(okno.model.programy.size(), 4);
    EXPECT_EQ(okno.ui.lbProgramy->count(), 4);
    EXPECT_EQ(okno.ui.lbProgramy->LiczbaZaznaczonych(), 3);
    const QString zrzuty = qEnvironmentVariable("QOR_ZRZUTY");
    if (!zrzuty.isEmpty()) okno.grab().save(zrzuty + QStringLiteral("/instalator_programy.png"));
    // Closing on a middle page asks; "no" keeps the window.
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    okno.close();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(odpowiadacz.komunikaty().last(), QStringLiteral("Czy chcesz przerwać instalowanie?"));
    okno.Dalej();
    ASSERT_EQ(okno.strona(), 2);
    EXPECT_EQ(okno.ui.lbPliki->count(), 6);
    okno.Dalej();
    okno.Dalej(); // the question before copying: yes
    EXPECT_EQ(okno.strona(), 5);
    EXPECT_TRUE(okno.ui.mRaport->toPlainText().contains(QStringLiteral("- Alfa Faktury, 1.0.0.0")));
    okno.Dalej(); // finish
    EXPECT_FALSE(okno.isVisible());
}

} // namespace
