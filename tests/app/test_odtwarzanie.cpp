// Restoring from a big copy: the restore window's flows (ticked lines, the "jako" link, nothing
// ticked, a failure that keeps the current file) and the backup options window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "app/aplikacja.h"
#include "app/cab/qorcab.h"
#include "app/odtwarzanie.h"
#include "app/okna/opcje_kopii.h"
#include "app/okna/qorCabRozpakuj.h"
#include "app/qorbackup.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorHtmlCheckListBox.h"

using namespace qor;

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Odtwarzanie : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        test::ZapewnijAplikacje();
        for (auto& p : DataPaths()) p.clear();
        UstawieniaKopii() = TUstawieniaKopii();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
        program = QDir(srodowisko().folderDanych()).absolutePath() + QLatin1Char('/'); // the data folder
        UstawKoniecPoOdtworzeniu([this] { ++zakonczenia; });
        // Other test programs may run meanwhile: none of the maker's programs counts as running.
        UstawListeUruchomionych([] { return QStringList(); });
        // The files of two kinds, recorded as the kinds' current paths, and a big copy of them.
        for (const int k : {2, 5}) {
            DataPaths()[k] = program + DomyslnaNazwaPliku(k);
            ASSERT_TRUE(ZapiszPlikBezpiecznie(DataPaths()[k], QByteArray("zarchiwizowane ") + QByteArray::number(k)));
        }
        TCABFile cab;
        cab.CABFile = QDir(srodowisko().folderDokumentow()).absoluteFilePath(QStringLiteral("qorKopiaZapasowa_20240130_101500.qor"));
        cab.CABFileContents.Add(DataPaths()[2]);
        cab.CABFileContents.Add(DataPaths()[5]);
        const QString obcy = sciezka(QStringLiteral("inne/notatki.txt"));
        QDir().mkpath(QFileInfo(obcy).absolutePath());
        ASSERT_TRUE(ZapiszPlikBezpiecznie(obcy, "obcy"));
        cab.CABFileContents.Add(obcy);
        ASSERT_TRUE(cab.Create());
        archiwum = cab.CABFile;
        for (const int k : {2, 5}) ASSERT_TRUE(ZapiszPlikBezpiecznie(DataPaths()[k], QByteArray("obecne ") + QByteArray::number(k)));
    }
    QString program, archiwum;
    int zakonczenia = 0;
};

TEST_F(Odtwarzanie, LinieListyZRodzajemCelemILinkiem)
{
    TeQorCabRozpakuj okno(archiwum);
    okno.Wypelnij();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Opcje kopii zapasowych"));
    EXPECT_TRUE(okno.lbNazwaKopii->text().contains(archiwum));
    ASSERT_EQ(okno.lbPliki->count(), 3);
    const auto& p = okno.Odtwarzanie().Pozycje();
    EXPECT_EQ(p[0].wpis, QStringLiteral("Kontrahenci.dat"));
    EXPECT_EQ(p[0].cel, program + QStringLiteral("Kontrahenci.dat"));
    EXPECT_TRUE(p[0].linia.startsWith(QStringLiteral("<z>Kontrahenci.dat|") + p[0].cel +
                                      QStringLiteral("</z> <b>Kontrahenci.dat</b>  (tts_Kontrahenci) ")))
        << p[0].linia.toStdString();
    EXPECT_TRUE(p[0].linia.endsWith(QStringLiteral(" - 16 B<br>jako: <a href=\"Kontrahenci.dat|") + p[0].cel + QStringLiteral("\">") +
                                    p[0].cel + QStringLiteral("</a>")))
        << p[0].linia.toStdString();
    EXPECT_EQ(p[2].cel, QString());
    EXPECT_TRUE(p[2].linia.contains(QStringLiteral("(nieznany plik!)")));
}

TEST_F(Odtwarzanie, DwaZaznaczonePlikiOdtworzoneLiczba2IKoniecProgramu)
{
    TeQorCabRozpakuj okno(archiwum);
    okno.Wypelnij();
    okno.lbPliki->setChecked(0, true);
    okno.lbPliki->setChecked(1, true);
    okno.bOdtworzClick();
    EXPECT_EQ(czytaj(program + QStringLiteral("Kontrahenci.dat")), QByteArray("zarchiwizowane 2"));
    EXPECT_EQ(czytaj(program + QStringLiteral("Faktury.dat")), QByteArray("zarchiwizowane 5"));
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_EQ(k.size(), 6) << k.join(u'|').toStdString();
    EXPECT_TRUE(k[0].startsWith(QStringLiteral("Jeśli aktualnie są uruchomione jakieś inne programy QOR, zakmnij je teraz")));
    EXPECT_TRUE(
        k[1].startsWith(QStringLiteral("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie utracona!\r\n")));
    EXPECT_FALSE(k[1].contains(QStringLiteral("<z>")));
    EXPECT_EQ(k[2], QStringLiteral("Plik odtworzono pomyślnie."));
    EXPECT_EQ(k[5], QStringLiteral(
                        "!Liczba odtworzonych plików: 2\r\nAby odtworzone pliki zostały zachowane, program musi teraz zakończyć pracę."));
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_TRUE(okno.Odtwarzanie().Odtworzono());
}

TEST_F(Odtwarzanie, NicNieZaznaczoneOdmowaILinkJednegoPliku)
{
    TeQorCabRozpakuj okno(archiwum);
    okno.Wypelnij();
    try {
        okno.bOdtworzClick();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("%Wybierz jakieś pliki do odtworzenia!"));
    }
    // Ticked but declined: nothing restored.
    odpowiadacz.wyczysc();
    okno.lbPliki->setChecked(1, true);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    okno.bOdtworzClick();
    EXPECT_EQ(odpowiadacz.komunikaty().last(), QStringLiteral("Nie udało się odtworzyć żadnych plików!"));
    EXPECT_EQ(czytaj(program + QStringLiteral("Faktury.dat")), QByteArray("obecne 5"));
    EXPECT_EQ(zakonczenia, 0);

    // The "jako" link: one file, without ending the program.
    odpowiadacz.wyczysc();
    okno.lbPlikiAnchorClick(QStringLiteral("Faktury.dat|") + program + QStringLiteral("Faktury.dat"));
    EXPECT_EQ(czytaj(program + QStringLiteral("Faktury.dat")), QByteArray("zarchiwizowane 5"));
    EXPECT_EQ(odpowiadacz.komunikaty()[1], QStringLiteral("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie "
                                                          "utracona!\r\nFaktury.dat\r\n   jako    \r\n") +
                                               program + QStringLiteral("Faktury.dat"));
    EXPECT_EQ(zakonczenia, 0);
    try {
        okno.lbPlikiAnchorClick(QStringLiteral("Brak.dat|") + program + QStringLiteral("Brak.dat"));
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("%Nie znalazłem pliku w archiwum!\r\nBrak.dat"));
    }
}

TEST_F(Odtwarzanie, NieudaneOdtworzenieZostawiaObecnyPlik)
{
    TeQorCabRozpakuj okno(archiwum);
    okno.Wypelnij();
    okno.lbPliki->setChecked(0, true);
    {
        test::LimitRozmiaruPliku limit(5); // the extracted file cannot be written whole
        ASSERT_TRUE(limit.ok());
        try {
            okno.bOdtworzClick();
            ADD_FAILURE();
        } catch (const Blad& e) {
            EXPECT_TRUE(e.tekst().startsWith(QStringLiteral("%Nie udało się odtworzyć pliku!"))) << e.tekst().toStdString();
            EXPECT_TRUE(e.tekst().endsWith(QStringLiteral("Obecny plik pozostał bez zmian.")));
        }
    }
    EXPECT_EQ(czytaj(program + QStringLiteral("Kontrahenci.dat")), QByteArray("obecne 2"));
    EXPECT_EQ(zakonczenia, 0);

    // A damaged archive: the last bytes of its data block changed.
    QByteArray b = czytaj(archiwum);
    for (qsizetype i = b.size() - 8; i < b.size(); ++i) b[i] = char(b[i] ^ 0x5A);
    ASSERT_TRUE(ZapiszPlikBezpiecznie(archiwum, b));
    TeQorCabRozpakuj uszkodzone(archiwum);
    uszkodzone.Wypelnij();
    uszkodzone.lbPliki->setChecked(0, true);
    uszkodzone.lbPliki->setChecked(1, true);
    try {
        uszkodzone.bOdtworzClick();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_TRUE(e.tekst().startsWith(QStringLiteral("%Nie udało się odtworzyć pliku!"))) << e.tekst().toStdString();
    }
    EXPECT_EQ(czytaj(program + QStringLiteral("Kontrahenci.dat")), QByteArray("obecne 2"));
    EXPECT_EQ(czytaj(program + QStringLiteral("Faktury.dat")), QByteArray("obecne 5"));
    EXPECT_EQ(zakonczenia, 0);
    for (const QString& n : QDir(program).entryList(QDir::Files | QDir::Hidden)) EXPECT_FALSE(n.startsWith(u'.')) << n.toStdString();
}

TEST_F(Odtwarzanie, OdtworzZTejKopiiNajpierwKopiaPotemOknoPotemKoniec)
{
    QString pokazane;
    UstawOknoOdtwarzania([&](const QString& a) {
        pokazane = a;
        return true;
    });
    EXPECT_TRUE(OdtworzZTejKopii(archiwum, true));
    EXPECT_EQ(pokazane, archiwum);
    EXPECT_EQ(SzukajKopii().size(), 2); // the copy made before the restore
    EXPECT_EQ(zakonczenia, 1);
    const QStringList k = odpowiadacz.komunikaty();
    EXPECT_EQ(k.first(), QStringLiteral("Czy spróbować odtworzyć dane z kopii zapasowej?\r\n") + archiwum);
    EXPECT_EQ(k.last(), QStringLiteral("Aby zachować integralność danych, zamknę teraz program."));

    // Without the tick the copy is asked for; "no" makes none. A missing file fails.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // do not end
    EXPECT_TRUE(OdtworzZTejKopii(archiwum, false));
    EXPECT_EQ(SzukajKopii().size(), 2);
    EXPECT_EQ(zakonczenia, 1);
    try {
        OdtworzZKopii(sciezka(QStringLiteral("brak.qor")));
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("%Plik nie istnieje!\r\n") + sciezka(QStringLiteral("brak.qor")));
    }
}

TEST_F(Odtwarzanie, OknoOpcjiZapisujeUstawieniaPrzyZamknieciuIListujeKazdaKopieRaz)
{
    const QString stara = QDir(srodowisko().folderDokumentow()).absoluteFilePath(QStringLiteral("stara qorKopia.cab"));
    ASSERT_TRUE(ZapiszPlikBezpiecznie(stara, "x"));
    {
        QFile f(stara);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(Zegar::teraz().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    TeOpcjeKopiiZapasowych okno;
    okno.show();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Opcje kopii zapasowych"));
    EXPECT_EQ(okno.pc->count(), 3);
    EXPECT_EQ(okno.pc->tabText(2), QStringLiteral("Odtwarzanie danych"));
    EXPECT_EQ(okno.ceDuzeKopieCoDni->value(), 14);
    EXPECT_TRUE(okno.cbUsuwajDuzeKopieZapytaj->isChecked());
    EXPECT_TRUE(okno.cbBackup->isChecked());
    okno.pc->setCurrentIndex(2);
    EXPECT_EQ(okno.lbKopieZapasowe->Count(), 2);
    EXPECT_TRUE(okno.lbDostepneKopie->text().startsWith(QStringLiteral("Kopie zapasowe dostępne w <b>")));
    // Newest first (the older ".cab" copy second), each with "Sprawdź" and "Usuń".
    EXPECT_TRUE(okno.lbKopieZapasowe->Tekst(1).startsWith(stara + QStringLiteral("<br><b>dzisiaj, 1 B</b><z>")))
        << okno.lbKopieZapasowe->Tekst(1).toStdString();
    EXPECT_TRUE(okno.lbKopieZapasowe->Tekst(0).endsWith(QStringLiteral("</z> <a href=\"sprawdz|") + archiwum +
                                                        QStringLiteral("\">Sprawdź</a> <a href=\"usun|") + archiwum +
                                                        QStringLiteral("\">Usuń</a> <a href=\"") + archiwum +
                                                        QStringLiteral("\">Odtwórz z tej kopii</a>")))
        << okno.lbKopieZapasowe->Tekst(0).toStdString();
    okno.WypelnijListeKopii(); // again: still each once
    EXPECT_EQ(okno.lbKopieZapasowe->Count(), 2);

    okno.ceDuzeKopieCoDni->setValue(10);
    okno.cbUsuwajMaleKopieAutomatycznie->setChecked(true);
    okno.close();
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii), QStringLiteral("Duże kopie co dni")),
              QStringLiteral("10"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii),
                                     QStringLiteral("Kasuj małe kopie automatycznie")),
              QStringLiteral("TAK"));
    EXPECT_TRUE(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii),
                                       QStringLiteral("Ścieżka kopii zapasowych"))
                    .endsWith(QLatin1Char('/')));
    EXPECT_EQ(okno.result(), QDialog::Accepted);
}

// A restore started from the options window of "/kopiezapasowe" runs inside the start-up's group
// of writes and ends the process at once: the settings and registry writes of the run reach the
// stores all the same. (The child draws nothing: painting in a forked Qt process can hang.)
TEST_F(Odtwarzanie, KoniecPoOdtworzeniuWGrupieZapisowZachowujeRejestr)
{
    UstawKoniecPoOdtworzeniu(nullptr); // the real end: std::_Exit
    UstawOknoOdtwarzania([](const QString&) { return true; });
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // try the restore?
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // no copy first
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // "zamknę teraz program"
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            ZapisGrupowy startu;
            UstawieniaKopii().DuzeKopieCoDni = 9; // what the window takes over before the restore
            ZapiszUstawieniaKopii();
            Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczOstatniejKopii), QStringLiteral("Kopia zapasowa"), archiwum);
            Ustawienia::ZapiszTekst(QStringLiteral("Test"), QStringLiteral("Przed końcem"), QStringLiteral("tak"));
            OdtworzZTejKopii(archiwum, false);
            std::exit(7); // not reached: the restore ends the program
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczOstatniejKopii), QStringLiteral("Kopia zapasowa")),
              archiwum);
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii), QStringLiteral("Duże kopie co dni")),
              QStringLiteral("9"));
    EXPECT_TRUE(czytaj(srodowisko().plikUstawien()).contains("Przed ko")) << czytaj(srodowisko().plikUstawien()).toStdString();
}

// The safety copy was asked for and failed: the restore goes on only on an explicit "Tak".
TEST_F(Odtwarzanie, NieudanaKopiaBezpieczenstwaPytaODalszeOdtwarzanie)
{
    struct Przypadek {
        const char* nazwa;
        QVariant odpowiedz;
        bool odtworzone;
    };
    const Przypadek przypadki[] = {
        {"Nie", 2, false},
        {"bez odpowiedzi (czas minął)", QStringLiteral("czas"), false},
        {"Tak", 1, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        int pokazane = 0;
        UstawOknoOdtwarzania([&](const QString&) { return ++pokazane, true; });
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(1, QStringLiteral("uwaga"));           // try the restore?
        odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("uwaga")); // go on without the copy?
        UstawieniaKopii().DuzeKopie = false;                     // the copy asked for cannot be made
        const bool wynik = OdtworzZTejKopii(archiwum, true);
        EXPECT_EQ(wynik, p.odtworzone);
        EXPECT_EQ(pokazane, p.odtworzone ? 1 : 0);
        EXPECT_TRUE(SzukajKopii().size() == 1);
        const QStringList k = odpowiadacz.komunikaty();
        ASSERT_GE(k.size(), 2);
        EXPECT_TRUE(
            k[1].startsWith(QStringLiteral("?Kopia zapasowa obecnych danych nie powstała.\r\nCzy mimo to odtworzyć dane bez tej kopii?")))
            << k[1].toStdString();
    }
}

TEST_F(Odtwarzanie, InneProgramyWstrzymujaOdtwarzanie)
{
    const QString pomocnik = QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_instancji");
    if (!QFileInfo::exists(pomocnik)) GTEST_SKIP() << "bez programu pomocnik_instancji";
    UstawListeUruchomionych([&] { return QStringList{pomocnik}; });
    TeQorCabRozpakuj okno(archiwum);
    okno.Wypelnij();
    okno.lbPliki->setChecked(0, true);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // the warning
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // another program runs: do not go on
    try {
        okno.bOdtworzClick();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_TRUE(e.tekst().contains(QStringLiteral("Nie mogę odtworzyć danych, gdy są uruchomione inne programy QOR")))
            << e.tekst().toStdString();
    }
    EXPECT_EQ(czytaj(program + QStringLiteral("Kontrahenci.dat")), QByteArray("obecne 2"));
    EXPECT_EQ(zakonczenia, 0);
}

TEST_F(Odtwarzanie, SprawdzIUsunKopieIPustaKopia)
{
    QString wynik;
    EXPECT_TRUE(SprawdzKopie(archiwum, &wynik)) << wynik.toStdString();
    EXPECT_TRUE(wynik.startsWith(QStringLiteral("Kopia zapasowa jest poprawna.\r\nLiczba plików: 3"))) << wynik.toStdString();
    // Damaged data blocks.
    QByteArray b = czytaj(archiwum);
    for (qsizetype i = b.size() - 20; i < b.size() - 4; ++i) b[i] = char(b[i] ^ 0x33);
    const QString zla = QDir(srodowisko().folderDokumentow()).absoluteFilePath(QStringLiteral("qorKopiaZapasowa_20240101_000000.qor"));
    ASSERT_TRUE(ZapiszPlikBezpiecznie(zla, b));
    EXPECT_FALSE(SprawdzKopie(zla, &wynik));
    EXPECT_TRUE(wynik.startsWith(QStringLiteral("Kopia zapasowa jest uszkodzona: "))) << wynik.toStdString();
    // "Usuń": "Nie" keeps it, "Tak" deletes it.
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    EXPECT_FALSE(UsunKopieZPytaniem(zla));
    EXPECT_TRUE(QFileInfo::exists(zla));
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    EXPECT_TRUE(UsunKopieZPytaniem(zla));
    EXPECT_FALSE(QFileInfo::exists(zla));
    // An archive of nothing is refused for a restore.
    const QString pusta = QDir(srodowisko().folderDokumentow()).absoluteFilePath(QStringLiteral("pusta qorKopia.qor"));
    {
        // The bare header of a cabinet without folders or files.
        QByteArray h(36, '\0');
        h.replace(0, 4, "MSCF");
        h[8] = 36;
        h[16] = 36;
        h[24] = 3;
        h[25] = 1;
        ASSERT_TRUE(ZapiszPlikBezpiecznie(pusta, h));
    }
    TOdtwarzanieKopii o(pusta);
    try {
        o.Wczytaj();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_TRUE(e.tekst().contains(QStringLiteral("nie ma czego odtworzyć")) || e.tekst().contains(QStringLiteral("pusty")))
            << e.tekst().toStdString();
    }
}

} // namespace
