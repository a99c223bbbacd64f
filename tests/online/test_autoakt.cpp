// The automatic update against a real HTTP server on 127.0.0.1: the signed list, the digests of
// the files, streamed downloads that leave the old file alone on every failure, the backups, the
// autostart entry of an installer; and the small functions of the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "app/uslugi.h"
#include "online/autoakt.h"
#include "online/konfiguracja.h"
#include "online/kontrolki_online.h"
#include "online/lista_aktualizacji.h"
#include "online/podpis.h"
#include "online/uslugi_online.h"
#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "serwer_testowy.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHTMLComboBox.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorcolorbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using qor::test::SrodowiskoTestowe;
std::string s(const QString& t) { return t.toStdString(); }

double dzien(int r, int m, int d, int g = 0, int min = 0, int sek = 0) { return qor::DataNaLiczbe(QDateTime(QDate(r, m, d), QTime(g, min, sek))); }

TEST(DataZNaglowka, HeaderLines)
{
    const struct {
        const char* linia;
        double data;
    } przypadki[] = {
        {"Last-Modified: Wed, 24 Dec 2026 10:20:30 GMT", dzien(2026, 12, 24, 10, 20, 30)},
        {"last-modified: Mon, 01 Jan 2001 00:00:01 GMT", dzien(2001, 1, 1, 0, 0, 1)},
        {"Last-Modified:Tue,  3 Mar 2020 23:59:59 GMT", dzien(2020, 3, 3, 23, 59, 59)},
        {"Last-Modified: Thu, 31 Dec 1998 12:00:00 GMT", 0}, // a year before 1999 is not recognised
        {"Last-Modified: 24 2026 10:00:00", 0},            // no month
        {"Content-Length: 123", 0},
        {"", 0},
    };
    for (const auto& p : przypadki) EXPECT_DOUBLE_EQ(qor::DataZNaglowka(QString::fromUtf8(p.linia)), p.data) << p.linia;
}

TEST(TekstInformacji, SpacesMarkLineBreaks)
{
    const struct {
        const char *z, *na;
    } przypadki[] = {
        {"Nowa wersja  mapy", "Nowa wersja\r\nmapy"},
        {"Nowa wersja   mapy", "Nowa wersja\r\nmapy"},
        {"a  b\r\n\r\nc", "a\r\nb\r\nc"},
        {"a    b", "a\r\nb"},
        {"jedna linia", "jedna linia"},
    };
    for (const auto& p : przypadki) EXPECT_EQ(s(qor::TekstInformacji(QString::fromUtf8(p.z))), p.na) << p.z;
}

TEST(PolaLinii, FourFields)
{
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("orba.exe=nowa;Program mapy;pliki/orba.exe")),
              (QStringList{QStringLiteral("orba.exe"), QStringLiteral("nowa"), QStringLiteral("Program mapy"), QStringLiteral("pliki/orba.exe")}));
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("a.dat=;opis;x")).value(1), QString()); // an empty note
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("a.dat=n;o")).value(3), QString());
}

TEST(CzytajListe, SectionsMirrorsAndFileLines)
{
    const QByteArray lista = qor::cp1250::koduj(QStringLiteral(
        "[informacja]\r\nINFORMACJA=Nowa mapa  powiatów\r\n"
        "[-serwery]\r\nPoznań=ftp.qor.PL\r\nUSA=mirror.qor.com\r\nKraków=krk.qor.pl\r\n"
        "[Okrevia]\r\n<info>=Wersja z grudnia\r\n"
        "woj1999.dat=nowe dane;Powiaty 2026;pliki/woj1999.dat\r\n"
        "pusta.dat=;bez notatki;pliki/pusta.dat\r\n"
        "WOJ1999.DAT=drugi raz;inny;pliki/inny.dat\r\n"
        "orba.exe=program;Mapa;pliki/orba.exe\r\n"
        "[-sumy]\r\nWoj1999.dat=ABCDEF\r\n"));
    const qor::ListaAktualizacji l = qor::CzytajListe(lista, QStringLiteral("okrevia"));
    EXPECT_EQ(s(l.informacja), "Nowa mapa  powiatów");
    EXPECT_EQ(l.info, QStringLiteral("Wersja z grudnia"));
    ASSERT_EQ(l.serwery.size(), 2); // ".PL" is offered, ".com" is not
    EXPECT_EQ(s(l.serwery[0]), s(QStringLiteral("Poznań         ftp.qor.PL") + QString(42, u' ') + QStringLiteral("<z>ftp.qor.PL</z>")));
    EXPECT_TRUE(l.serwery[1].startsWith(QStringLiteral("Kraków")));
    ASSERT_EQ(l.pliki.size(), 2); // no empty note, the first line of a name given twice, no "<info>"
    EXPECT_EQ(l.pliki[0].nazwa, QStringLiteral("woj1999.dat"));
    EXPECT_EQ(l.pliki[0].sciezka, QStringLiteral("pliki/woj1999.dat"));
    EXPECT_EQ(l.pliki[1].nazwa, QStringLiteral("orba.exe"));
    EXPECT_EQ(l.sumy.value(QStringLiteral("woj1999.dat")), QByteArray("abcdef"));
    EXPECT_TRUE(qor::CzytajListe("[Informacja]\nInformacja=x\n", QStringLiteral("Okrevia")).serwery.isEmpty());
    EXPECT_EQ(qor::TAutoAktualizacja::LosowySerwer(1), 0); // no mirrors: always the first item
}

TEST(EtykietaPliku, MarksAgainstTheStoredDay)
{
    const qor::PlikAktualizacji p{QStringLiteral("a.dat"), QStringLiteral("n"), QStringLiteral("opis")};
    const int dzienAktualizacji = qor::DzienNaLiczbe(QDate(2026, 12, 20));
    // The same day with a later time is new: the stored value is a midnight date.
    EXPECT_EQ(s(qor::EtykietaPliku(p, dzien(2026, 12, 20, 8, 0), dzienAktualizacji)),
              "<b><u>NOWE!</u></b><br>niedziela, 20 grudnia 2026<br><b>a.dat</b> (n)<br>opis");
    EXPECT_TRUE(qor::EtykietaPliku(p, dzien(2026, 12, 19, 23, 0), dzienAktualizacji).startsWith(QStringLiteral("(już było ściągnięte)<br>")));
    EXPECT_EQ(s(qor::EtykietaPliku(p, 0, dzienAktualizacji)), "<br><b>a.dat</b> (n)<br>opis");
}

class Aktualizacja : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
        program = sciezka(QStringLiteral("Program"));
        QDir().mkpath(program);
        qor::srodowisko().ustawFolderProgramu(program);
        // The update writes into the data folder; these tests read what it wrote from `program`.
        qor::srodowisko().ustawFolderDanych(program);
        qor::srodowisko().ustawPlikProgramu(program + QStringLiteral("/orba"));
        zapisz(program + QStringLiteral("/orba"), "program w starej wersji");
        qor::TNazwaAplikacji n;
        n.Produkt = QStringLiteral("Okrevia");
        n.Firma = QStringLiteral("QOR");
        n.Wersja = QStringLiteral("226.12.1.100");
        qor::TNazwaAplikacji::ustawDlaProgramu(n);
        qor::UstawListeUruchomionych([] { return QStringList(); });
        serwer = sciezka(QStringLiteral("serwer"));
        QDir().mkpath(serwer + QStringLiteral("/pliki"));
        klucze = qor::podpis::NowaPara();
        qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"), QString::fromLatin1(klucze.publiczny.toHex()));
        http = std::make_unique<qor::test::SerwerTestowy>(serwer);
        ASSERT_TRUE(http->dziala());
        qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Serwer aktualizacji"), http->adres());
        qor::UstawZakonczenieProgramu([this] { ++zakonczenia; });
    }
    void TearDown() override
    {
        http.reset();
        qor::UstawZakonczenieProgramu({});
        qor::UstawListeUruchomionych({});
        qor::TNazwaAplikacji::ustawDlaProgramu({});
        qor::srodowisko().ustawPlikProgramu(QString());
        SrodowiskoTestowe::TearDown();
    }
    static void zapisz(const QString& plik, const QByteArray& dane)
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
    }
    static QByteArray czytaj(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
    }
    // A file on the server (under "pliki/") with its modification time.
    void plikNaSerwerze(const QString& nazwa, const QByteArray& dane, const QDateTime& kiedy = QDateTime(QDate(2026, 12, 22), QTime(9, 0), Qt::UTC))
    {
        const QString p = serwer + QStringLiteral("/pliki/") + nazwa;
        zapisz(p, dane);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(kiedy, QFileDevice::FileModificationTime);
    }
    // The list and its signature; `linie` of the product's section, `sumy` of "-sumy".
    void opublikuj(const QString& linie, const QString& sumy, bool podpisz = true)
    {
        const QByteArray lista = qor::cp1250::koduj(QStringLiteral("[Informacja]\r\nInformacja=Nowe dane  powiatów\r\n[Okrevia]\r\n") + linie +
                                                   QStringLiteral("[-sumy]\r\n") + sumy);
        zapisz(serwer + QStringLiteral("/a.qor"), lista);
        QFile::remove(serwer + QStringLiteral("/a.qor.sig"));
        if (podpisz) zapisz(serwer + QStringLiteral("/a.qor.sig"), qor::podpis::NaTekstHex(qor::podpis::Podpisz(lista, klucze.tajny)) + "\n");
    }
    static QString suma(const QString& nazwa, const QByteArray& dane) { return nazwa + u'=' + QString::fromLatin1(qor::podpis::Sha256Hex(dane)) + QStringLiteral("\r\n"); }
    QStringList plikiProgramu() const { return QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString program, serwer;
    qor::podpis::ParaKluczy klucze;
    std::unique_ptr<qor::test::SerwerTestowy> http;
    int zakonczenia = 0;
};

TEST_F(Aktualizacja, ListWithoutAValidSignatureIsRefused)
{
    plikNaSerwerze(QStringLiteral("woj1999.dat"), "nowe");
    for (int przypadek = 0; przypadek < 3; ++przypadek) {
        SCOPED_TRACE(przypadek);
        odpowiadacz.wyczysc();
        opublikuj(QStringLiteral("woj1999.dat=n;Powiaty;pliki/woj1999.dat\r\n"), suma(QStringLiteral("woj1999.dat"), "nowe"), przypadek != 0);
        if (przypadek == 1) zapisz(serwer + QStringLiteral("/a.qor"), czytaj(serwer + QStringLiteral("/a.qor")) + "zmiana=1\r\n"); // changed after signing
        if (przypadek == 2) qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"),
                                                       QString::fromLatin1(qor::podpis::NowaPara().publiczny.toHex())); // another maker
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        EXPECT_FALSE(a.PobierzListe());
        ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Lista aktualizacji nie ma prawidłowego podpisu producenta!")));
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].endsWith(QStringLiteral("Spróbuj jeszcze raz za jakiś czas lub ściągnij nasze programy wprost z www.qor.example")));
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/a.qor")));
    }
}

TEST_F(Aktualizacja, ListFailuresCarryTheCommonTail)
{
    qor::TAutoAktualizacja brak(QStringLiteral("Okrevia"));
    EXPECT_FALSE(brak.PobierzListe()); // 404
    EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)), s(QStringLiteral("Nie udało się pobrać danych!") + qor::OgonBleduListy()));
    odpowiadacz.wyczysc();
    opublikuj(QString(), QString());
    qor::TAutoAktualizacja pusta(QStringLiteral("Okrevia"));
    EXPECT_FALSE(pusta.PobierzListe());
    EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)), s(QStringLiteral("Nie ma żadnych plików do zaktualizowania!") + qor::OgonBleduListy()));
}

TEST_F(Aktualizacja, GoodListIsSavedAndDatedAndTheFileReplacesTheOldOneWithABackup)
{
    const QByteArray nowe = QByteArray("nowe dane powiatów ").repeated(1000);
    plikNaSerwerze(QStringLiteral("woj1999.dat"), nowe);
    opublikuj(QStringLiteral("woj1999.dat=nowe;Powiaty 2026;pliki/woj1999.dat\r\n"), suma(QStringLiteral("woj1999.dat"), nowe));
    zapisz(program + QStringLiteral("/woj1999.dat"), "stare dane");
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe()) << s(odpowiadacz.komunikaty().join(u'|'));
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.qor")), czytaj(serwer + QStringLiteral("/a.qor")));
    ASSERT_EQ(a.DatyPlikow().size(), 1);
    EXPECT_DOUBLE_EQ(a.DatyPlikow()[0], dzien(2026, 12, 22, 9, 0));
    EXPECT_TRUE(a.EtykietyPlikow()[0].startsWith(QStringLiteral("<b><u>NOWE!</u></b>")));
    EXPECT_EQ(s(a.Informacja()), "Nowe dane\r\npowiatów");

    ASSERT_EQ(a.PobierzWybrane({0}, {}), 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/woj1999.dat")), nowe);
    EXPECT_EQ(czytaj(program + QStringLiteral("/Kopia woj1999.dat")), QByteArray("stare dane"));
    EXPECT_TRUE(odpowiadacz.komunikaty().last().startsWith(QStringLiteral("Pobrałem plik OK: ") + program + QStringLiteral("/woj1999.dat, 20,000 kB")))
        << s(odpowiadacz.komunikaty().last());
    EXPECT_TRUE(odpowiadacz.komunikaty().last().endsWith(QStringLiteral("W razie błędu masz na dysku kopię zapasową w pliku ") + program +
                                                          QStringLiteral("/Kopia woj1999.dat")));
    EXPECT_FALSE(QFileInfo(program + QStringLiteral("/woj1999.dat")).isExecutable()); // a data file is only stored
    // A second download: the backup is the file as it was just before.
    ASSERT_EQ(a.PobierzWybrane({0}, {}), 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/Kopia woj1999.dat")), nowe);
    EXPECT_TRUE(czytaj(program + QStringLiteral("/aa.rap")).contains("HEAD: Last-Modified: Tue, 22 Dec 2026 09:00:00 GMT"));
}

TEST_F(Aktualizacja, EveryFailedFileLeavesTheOldFileAndNoTemporaryFile)
{
    const QByteArray nowe = QByteArray("nowa treść ").repeated(3000);
    plikNaSerwerze(QStringLiteral("a.dat"), nowe);
    plikNaSerwerze(QStringLiteral("pusty.dat"), QByteArray());
    const struct {
        const char* linia;
        QString suma;
        QString komunikat;
    } przypadki[] = {
        // a tampered file: the list's digest is another content's
        {"a.dat=n;o;pliki/a.dat\r\n", suma(QStringLiteral("a.dat"), "inna treść"), QStringLiteral("Pobrany plik a.dat różni się od pliku opisanego na liście")},
        // no digest at all
        {"a.dat=n;o;pliki/a.dat\r\n", QString(), QStringLiteral("Pobrany plik a.dat różni się od pliku opisanego na liście")},
        // announced more bytes than sent
        {"a.dat=n;o;krotki/pliki/a.dat\r\n", suma(QStringLiteral("a.dat"), nowe), QStringLiteral("Pobrano plik mniejszy niż oczekiwano.")},
        {"a.dat=n;o;pliki/brak.dat\r\n", suma(QStringLiteral("a.dat"), nowe), QStringLiteral("203: Nie udało się pobrać danych!")},
        {"a.dat=n;o;pliki/pusty.dat\r\n", suma(QStringLiteral("a.dat"), QByteArray()), QStringLiteral("Nie udało się pobrać prawidłowych danych!")},
    };
    zapisz(program + QStringLiteral("/a.dat"), "stara treść");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        odpowiadacz.wyczysc();
        opublikuj(QString::fromUtf8(p.linia), p.suma);
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        ASSERT_TRUE(a.PobierzListe());
        odpowiadacz.wyczysc();
        EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
        EXPECT_TRUE(odpowiadacz.komunikaty().value(0).startsWith(p.komunikat)) << s(odpowiadacz.komunikaty().join(u'|'));
        EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("stara treść"));
        EXPECT_EQ(plikiProgramu(), (QStringList{QStringLiteral("a.dat"), QStringLiteral("a.qor"), QStringLiteral("aa.rap"), QStringLiteral("orba")}));
    }
}

TEST_F(Aktualizacja, AnEmptyOldFileCannotBeBackedUp)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    zapisz(program + QStringLiteral("/a.dat"), QByteArray());
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    odpowiadacz.wyczysc();
    EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Błąd biblioteki LZ 0")});
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Kopia a.dat")));
}

TEST_F(Aktualizacja, AnInstallerIsExecutableOnlyAfterItsCheckAndRunsAtTheNextLogIn)
{
    const QByteArray instalator = "#!/bin/sh\nexit 0\n";
    plikNaSerwerze(QStringLiteral("Instaluj.EXE"), instalator);
    opublikuj(QStringLiteral("Instaluj.EXE=n;Instalator;pliki/Instaluj.EXE\r\n"), suma(QStringLiteral("Instaluj.EXE"), instalator));
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    odpowiadacz.wyczysc();
    ASSERT_EQ(a.PobierzWybrane({0}, {}), 1); // the traditional mode
    const QString cel = program + QStringLiteral("/Instaluj.EXE");
    EXPECT_TRUE(QFileInfo(cel).isExecutable());
    const QString wpis = qor::PlikAutostartuAktualizacji();
    EXPECT_EQ(wpis, sciezka(QStringLiteral("config/autostart/okrevia-aktualizacja.desktop")));
    const QString tekst = QString::fromUtf8(czytaj(wpis));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\nExec=\"") + cel + QStringLiteral("\" -o \"") + program + QStringLiteral("/\"\n"))) << s(tekst);
    EXPECT_EQ(odpowiadacz.komunikaty().value(1), cel + QStringLiteral("\r\nTen plik EXE zostanie zaktualizowany przy następnym uruchomieniu "
                                                                      "Windows.\r\nZamknij wszystkie programy, zakończ pracę komputera i "
                                                                      "uruchom go jeszcze raz!"));
    // The installer takes the entry away when it starts.
    EXPECT_TRUE(qor::UsunAutostartAktualizacji());
    EXPECT_FALSE(QFileInfo::exists(wpis));

    // The fast mode starts it and ends the program.
    qor::TAutoAktualizacja::Opcje szybko;
    szybko.szybko = true;
    odpowiadacz.wyczysc();
    ASSERT_EQ(a.PobierzWybrane({0}, szybko), 1);
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_FALSE(QFileInfo::exists(wpis));
    EXPECT_TRUE(odpowiadacz.komunikaty().value(1).startsWith(QStringLiteral("Czy zamknąć program i zainstalować nową aktualizację?")));
}

TEST_F(Aktualizacja, KeepingTheProgramAndTheBackupBeforeTheDownloads)
{
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    // Keep the program: a copy of the same size and a menu entry.
    EXPECT_TRUE(a.PrzygotujAktualizacje(true, false));
    EXPECT_EQ(czytaj(program + QStringLiteral("/_AA_226.12.1.100_orba")), czytaj(program + QStringLiteral("/orba")));
    EXPECT_TRUE(QFileInfo::exists(sciezka(QStringLiteral("share/applications/qor-zachowane-_AA_226.12.1.100_orba.desktop"))));
    // A big copy that fails: continuing is the user's choice.
    qor::UstawDuzaKopiePrzedAktualizacja([](const QString&, const QString&) { return false; });
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2);
    EXPECT_THROW(a.PrzygotujAktualizacje(false, true), qor::Blad);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Niestety, nie udało się wykonać kopii zapasowej.\r\nMożesz kontynuować na własne ryzyko.")});
    QString etykieta, dodatkowy;
    qor::UstawDuzaKopiePrzedAktualizacja([&](const QString& e, const QString& d) {
        etykieta = e;
        dodatkowy = d;
        return true;
    });
    odpowiadacz.wyczysc();
    EXPECT_TRUE(a.PrzygotujAktualizacje(false, true));
    qor::UstawDuzaKopiePrzedAktualizacja({});
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_EQ(etykieta, QStringLiteral("Programy QOR"));
    EXPECT_EQ(dodatkowy, program + QStringLiteral("/orba"));
}

TEST_F(Aktualizacja, FolderDanychKeepsTheCaseAndAvoidsTheDesktop)
{
    EXPECT_EQ(qor::FolderDanych(), program + u'/');
    // The user's data folder, wherever the program lies (the desktop included).
    qor::srodowisko().ustawFolderDanych(QString());
    qor::srodowisko().ustawFolderProgramu(qor::srodowisko().folderPulpitu());
    EXPECT_EQ(qor::FolderDanych(), qor::srodowisko().folderDanych() + u'/');
}

// The whole wizard, from the Help menu's service to the stored day.
class OknoAktualizacji : public Aktualizacja {
protected:
    // Drives the wizard while it runs modally: Start, then on with every page.
    void prowadz(std::function<void(TeAutoAktualizacja&)> naStronie4 = {})
    {
        auto* zegar = new QTimer;
        QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, naStronie4] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* o = qobject_cast<TeAutoAktualizacja*>(w);
                if (!o || !o->isVisible() || !o->dwDalej->isEnabled()) continue;
                const int s = o->nb->currentIndex();
                if (s == 3 && naStronie4) naStronie4(*o);
                if (s == 0 || s == 2 || s == 3) o->dwDalej->click();
            }
        });
        zegar->start(10);
        zegarProwadzacy.reset(zegar);
    }
    std::unique_ptr<QTimer> zegarProwadzacy;
};

TEST_F(OknoAktualizacji, OkAfterADownloadedFileWritesTheLastUpdateDay)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    qor::ZarejestrujUslugiOnline();
    prowadz([](TeAutoAktualizacja& o) {
        o.cbKopia->setChecked(false);
        o.cbZachowaj->setChecked(false);
    });
    EXPECT_TRUE(qor::UruchomUsluge(QString::fromUtf16(qor::usluga::Aktualizacja), QStringLiteral("Okrevia")));
    EXPECT_EQ(qor::OstatniaAktualizacja(QStringLiteral("Okrevia")), qor::DzienNaLiczbe(QDate(2026, 12, 24)));
    EXPECT_EQ(odpowiadacz.komunikaty().last(),
              QStringLiteral("Jak najszybciej zamknij program i uruchom Windows ponownie, aby zobaczyć efekty wprowadzonych zmian."));
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("nowe"));
}

TEST_F(OknoAktualizacji, NoDayIsWrittenWithoutADownloadedFile)
{
    opublikuj(QStringLiteral("a.dat=n;o;pliki/brak.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    prowadz([](TeAutoAktualizacja& o) {
        o.cbKopia->setChecked(false);
        o.cbZachowaj->setChecked(false);
    });
    EXPECT_FALSE(qor::AktualizujProgram(QStringLiteral("Okrevia")));
    EXPECT_EQ(qor::OstatniaAktualizacja(QStringLiteral("Okrevia")), 0);
}

TEST_F(OknoAktualizacji, ClosingDuringADownloadKeepsOkOnlyAfterAnEarlierFile)
{
    const QByteArray duzy = QByteArray(400 * 1024, 'x');
    plikNaSerwerze(QStringLiteral("a.dat"), "pierwszy");
    plikNaSerwerze(QStringLiteral("b.dat"), duzy);
    plikNaSerwerze(QStringLiteral("c.dat"), "trzeci");
    for (bool zPierwszym : {true, false}) {
        SCOPED_TRACE(zPierwszym);
        QFile::remove(program + QStringLiteral("/a.dat"));
        QFile::remove(program + QStringLiteral("/b.dat"));
        QFile::remove(program + QStringLiteral("/c.dat"));
        opublikuj((zPierwszym ? QStringLiteral("a.dat=n;o;pliki/a.dat\r\n") : QString()) +
                      QStringLiteral("b.dat=n;o;wolny/pliki/b.dat\r\nc.dat=n;o;pliki/c.dat\r\n"),
                  suma(QStringLiteral("a.dat"), "pierwszy") + suma(QStringLiteral("b.dat"), duzy) + suma(QStringLiteral("c.dat"), "trzeci"));
        TeAutoAktualizacja* okno = nullptr;
        prowadz([&okno](TeAutoAktualizacja& o) {
            o.cbKopia->setChecked(false);
            o.cbZachowaj->setChecked(false);
            if (okno) return;
            okno = &o;
            // The close button as soon as the slow file sends data.
            QObject::connect(&o.Model(), &qor::TAutoAktualizacja::postep, &o, [&o](const QString&, qint64 ile, qint64) {
                if (ile > 0 && o.lbNazwaPliku->text().endsWith(QLatin1String("b.dat"))) o.bZamknij->click();
            });
        });
        EXPECT_EQ(qor::AktualizujProgram(QStringLiteral("Okrevia")), zPierwszym);
        EXPECT_EQ(QFileInfo::exists(program + QStringLiteral("/a.dat")), zPierwszym);
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/b.dat")));
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/c.dat"))); // no further file is started
        zegarProwadzacy.reset();
    }
}

} // namespace
