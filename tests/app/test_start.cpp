// Start-up: the order of the hooks, the application step (duplicate copy, clock, help file,
// names, other programs, switches) and its end.
#include <gtest/gtest.h>

#include <QProcess>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sched.h>

#include "app/aplikacja.h"
#include "app/okna/okna_aplikacji.h"
#include "app/nazwa_aplikacji.h"
#include "app/okna/splash.h"
#include "app/praca_obok.h"
#include "persistence/cichy_start.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* o) { *o << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class StartTest : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
        WyczyscHaki();
        UstawLiniePolecen(QString());
        UstawCichyStart(false);
        UstawAutomatycznePokazanie(true);
        UstawListeUruchomionych([] { return QStringList(); });
        Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
        srodowisko().ustawPlikProgramu(srodowisko().folderProgramu() + QStringLiteral("/orba"));
    }
    void TearDown() override
    {
        UruchomKoniec();
        WyczyscHaki();
        srodowisko().ustawPlikProgramu(QString());
        app::ZniszczSplash();
        test::SrodowiskoTestowe::TearDown();
    }
    WynikStartu krok()
    {
        ZarejestrujHak({6, QStringLiteral("Aplikacja"), [] { return KrokAplikacji(); }, [] { KoniecAplikacji(); }});
        return UruchomStart();
    }
};

TEST_F(StartTest, HooksRunInStepOrderAndEndInReverse)
{
    QStringList dziennik;
    auto hak = [&](int krok, const QString& nazwa) {
        ZarejestrujHak({krok, nazwa,
                        [&dziennik, nazwa] {
                            dziennik << QStringLiteral("start ") + nazwa;
                            return WynikStartu::Dalej;
                        },
                        [&dziennik, nazwa] { dziennik << QStringLiteral("koniec ") + nazwa; }});
    };
    // Registered in the order the modules happen to be linked, not in step order.
    hak(9, QStringLiteral("Kody"));
    hak(7, QStringLiteral("Powiaty"));
    hak(1, QStringLiteral("Typy"));
    ZarejestrujHakiSzkieletu();
    hak(5, QStringLiteral("Banki"));
    ZarejestrujHak({4, QStringLiteral("Kopie"), {}, {}});
    ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
    EXPECT_EQ(PrzebiegStartu(),
              (QStringList{"Typy", "Typy trwałe", "Kursory", "Splash", "Kopie", "Banki", "Aplikacja", "Powiaty", "Kody"}));
    EXPECT_EQ(NazwaProgramu(), QStringLiteral("Okrevia")); // set before the splash shows
    ASSERT_NE(app::Splash(), nullptr);
    UruchomKoniec();
    UruchomKoniec(); // once only
    EXPECT_EQ(dziennik, (QStringList{"start Typy", "start Banki", "start Powiaty", "start Kody", "koniec Kody", "koniec Powiaty",
                                     "koniec Banki", "koniec Typy"}));
}

// A loading group of the start-up (the postal codes, the data sets) ends with KoniecSplash: the
// framework runs the end-of-loading action and the window goes 10 ms later.
TEST_F(StartTest, TheEndOfALoadingGroupRunsTheEndOfLoadingAction)
{
    ZarejestrujHakiSzkieletu();
    int koniec = 0;
    app::UstawAkcjeKoncaLadowania([&] { ++koniec; });
    ZarejestrujHak({9,
                    QStringLiteral("Grupa danych"),
                    [] {
                        KomunikatSplash(QStringLiteral("Odczytuję bazę kodów pocztowych..."));
                        qor::KoniecSplash();
                        return WynikStartu::Dalej;
                    },
                    {}});
    ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
    app::UstawAkcjeKoncaLadowania({});
    EXPECT_EQ(koniec, 1);
    ASSERT_NE(app::Splash(), nullptr);
    EXPECT_EQ(app::Splash()->interwal(), 10);
}

TEST_F(StartTest, AStepThatEndsTheProgramEndsOnlyTheStartedSteps)
{
    QStringList dziennik;
    for (int k : {1, 6, 7}) {
        ZarejestrujHak({k, QString::number(k),
                        [&dziennik, k] {
                            dziennik << QStringLiteral("start %1").arg(k);
                            return k == 6 ? WynikStartu::ZakonczProgram : WynikStartu::Dalej;
                        },
                        [&dziennik, k] { dziennik << QStringLiteral("koniec %1").arg(k); }});
    }
    EXPECT_EQ(UruchomStart(), WynikStartu::ZakonczProgram);
    EXPECT_EQ(dziennik, (QStringList{"start 1", "start 6", "koniec 6", "koniec 1"}));
}

TEST_F(StartTest, AFailingHookIsReportedAndStartUpGoesOn)
{
    ZarejestrujHak({5, QStringLiteral("Banki"), []() -> WynikStartu { ZglosBlad(QStringLiteral("Brak pliku banki.dat")); }, {}});
    bool dalej = false;
    ZarejestrujHak({7,
                    QStringLiteral("Powiaty"),
                    [&] {
                        dalej = true;
                        return WynikStartu::Dalej;
                    },
                    {}});
    EXPECT_EQ(UruchomStart(), WynikStartu::Dalej);
    EXPECT_TRUE(dalej);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("%Brak pliku banki.dat")});
}

TEST_F(StartTest, ClockBoundary)
{
    struct Przypadek {
        QDate dzien;
        bool dalej;
    };
    for (const auto& p : {Przypadek{QDate(2002, 10, 8), false}, Przypadek{QDate(2002, 10, 9), true}, Przypadek{QDate(1999, 1, 1), false}}) {
        SCOPED_TRACE(p.dzien.toString(Qt::ISODate).toStdString());
        WyczyscHaki();
        odpowiadacz.wyczysc();
        QFile::remove(ZnacznikInstancji(srodowisko().plikProgramu()).plik());
        Zegar::ustaw(QDateTime(p.dzien, QTime(23, 59, 59)));
        EXPECT_EQ(krok() == WynikStartu::Dalej, p.dalej);
        if (p.dalej) {
            EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
        } else {
            EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{TekstZlejDaty()});
            EXPECT_EQ(JakZakonczylSieKrok(), KoniecKrokuAplikacji::ZlaData);
            // The marker of a program stopped by the clock check stays.
            EXPECT_TRUE(ZnacznikInstancji(srodowisko().plikProgramu()).istnieje());
        }
        UruchomKoniec();
    }
    EXPECT_EQ(TekstZlejDaty(), QStringLiteral("Niestety, masz źle ustawioną datę w komputerze.\r\nUruchom Panel Sterowania i ustaw "
                                              "datę na właściwą. Bez tego program nie będzie działać."));
}

// With the hand-over registered, a copy that takes the arguments ends this start without the
// question; one that does not answer leaves the question as it was.
TEST_F(StartTest, DuplicateCopyHandedOverToTheRunningOne)
{
    ZnacznikInstancji z(srodowisko().plikProgramu());
    ASSERT_TRUE(z.dodaj());
    QStringList przekazane;
    bool odpowiada = true;
    UstawPrzekazanieKopii([&](const QStringList& a) {
        przekazane = a;
        return odpowiada;
    });
    EXPECT_EQ(krok(), WynikStartu::ZakonczProgram);
    EXPECT_EQ(JakZakonczylSieKrok(), KoniecKrokuAplikacji::PrzekazanoKopii);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_EQ(przekazane, QCoreApplication::arguments().mid(1));
    EXPECT_TRUE(z.istnieje()); // the running copy keeps its marker: a third start hands over too

    odpowiada = false;
    odpowiadacz.dodaj(2);
    EXPECT_EQ(krok(), WynikStartu::ZakonczProgram);
    EXPECT_EQ(JakZakonczylSieKrok(), KoniecKrokuAplikacji::OdmowaKopii);
    EXPECT_EQ(odpowiadacz.zapytania().size(), 1);
    UstawPrzekazanieKopii({});
}

TEST_F(StartTest, DuplicateCopyQuestion)
{
    const QString program = srodowisko().plikProgramu();
    ZnacznikInstancji z(program);
    ASSERT_TRUE(z.dodaj()); // left by a copy that runs (or crashed)
    UstawNazweProgramu(QStringLiteral("Okrevia"));
    odpowiadacz.dodaj(2);
    EXPECT_EQ(krok(), WynikStartu::ZakonczProgram);
    ASSERT_EQ(odpowiadacz.zapytania().size(), 1);
    const Zapytanie q = odpowiadacz.zapytania().first();
    EXPECT_EQ(q.pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("<img src=\"lsys:") + program +
                  QStringLiteral("\"><b> Okrevia:<br>Przynajmniej jedna kopia tego programu jest lub była przed chwilą "
                                 "uruchomiona. Czy jesteś pewien, że chcesz uruchomić KOLEJNĄ kopię tego samego programu?"));
    EXPECT_EQ(q.pole(QStringLiteral("szczegoly")).toString(),
              QStringLiteral("Zignoruj to ostrzeżenie, jeśli poprzednia kopia programu niespodziewanie zakończyła pracę."));
    EXPECT_EQ(q.pole(QStringLiteral("przyciskOK")).toString(), QStringLiteral("&Tak"));
    EXPECT_EQ(JakZakonczylSieKrok(), KoniecKrokuAplikacji::OdmowaKopii);
    EXPECT_TRUE(z.istnieje()); // the other copy's marker is not taken away

    // Answered "Tak": the program starts and removes the marker when it ends.
    WyczyscHaki();
    odpowiadacz.wyczysc();
    EXPECT_EQ(krok(), WynikStartu::Dalej);
    EXPECT_EQ(odpowiadacz.zapytania().size(), 1);
    UruchomKoniec();
    EXPECT_FALSE(z.istnieje());
}

// A marker naming a process that no longer runs is stale: removed without the question. One
// naming a live copy still asks (DuplicateCopyQuestion).
TEST_F(StartTest, StaleMarkerOfAnEndedProcessIsRemovedWithoutAsking)
{
    const QString program = srodowisko().plikProgramu();
    ZnacznikInstancji z(program);
    QProcess zakonczony; // a process that has run and ended
    zakonczony.start(QStringLiteral("true"), QStringList());
    const qint64 pid = zakonczony.processId();
    ASSERT_TRUE(zakonczony.waitForFinished(10000));
    ASSERT_GT(pid, 0);
    QFile f(z.plik());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((program + QStringLiteral("\n%1").arg(pid)).toUtf8());
    f.close();
    EXPECT_FALSE(z.istnieje());
    EXPECT_FALSE(QFile::exists(z.plik()));
    EXPECT_EQ(krok(), WynikStartu::Dalej);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_TRUE(z.istnieje()); // this copy's own marker, with its own (live) process
    UruchomKoniec();
    EXPECT_FALSE(QFile::exists(z.plik()));
}

TEST_F(StartTest, SwitchesAreCaseInsensitiveAndEndingOnesEndQuietly)
{
    struct Przypadek {
        const char* linia;
        bool konczy;
        const char* komunikat; // the first line of the message, nullptr for none
    };
    const Przypadek przypadki[] = {
        {"/PIERWSZYKROK", true, nullptr},
        {"-x /PierwszyKrok", true, nullptr},
        {"/About", true, "!Okno „O programie” nie jest dostępne w tej wersji programu."},
        {"/kopiezapasowe", true, "!Okno ustawień kopii zapasowych nie jest dostępne w tej wersji programu."},
        {"/ustawienia", true, "!Okno ustawień drukowania nie jest dostępne w tej wersji programu."},
        {"/usuwator", true, "!Deinstalator programu nie jest dostępny w tej wersji programu."},
        {"/instaluj", true, "!Instalator programu nie jest dostępny w tej wersji programu."},
        {"/pierwszyraz", false, nullptr},
        {"/kolorystandardowe", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        WyczyscHaki();
        odpowiadacz.wyczysc();
        UstawCichyStart(false);
        UstawAutomatycznePokazanie(true);
        UstawLiniePolecen(QString::fromUtf8(p.linia));
        EXPECT_EQ(krok() == WynikStartu::ZakonczProgram, p.konczy);
        EXPECT_EQ(CichyStart(), p.konczy);
        EXPECT_EQ(AutomatyczniePokazOknoGlowne(), !p.konczy);
        EXPECT_EQ(odpowiadacz.komunikaty().size(), p.komunikat ? 1 : 0);
        if (p.komunikat && !odpowiadacz.komunikaty().isEmpty()) {
            EXPECT_EQ(odpowiadacz.komunikaty().first(), QString::fromUtf8(p.komunikat) + QStringLiteral("\r\nProgram kończy pracę."));
        }
        UruchomKoniec();
    }
    // A module that builds the window of a switch registers it: it opens instead of the message.
    WyczyscHaki();
    odpowiadacz.wyczysc();
    int otwarte = 0;
    ZarejestrujOknoPrzelacznika(QStringLiteral("/about"), [&] { ++otwarte; });
    UstawLiniePolecen(QStringLiteral("/ABOUT"));
    EXPECT_EQ(krok(), WynikStartu::ZakonczProgram);
    EXPECT_EQ(otwarte, 1);
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    ZarejestrujOknoPrzelacznika(QStringLiteral("/about"), {});
    // The program's own path is not part of the switches (this program was started as "t").
    UstawLiniePolecen(QString());
    EXPECT_EQ(LiniaPolecen(), QString());
}

TEST_F(StartTest, ApplicationNamesAndThePathForOtherPrograms)
{
    const TNazwaAplikacji ja = TNazwaAplikacji::zPliku(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    EXPECT_EQ(ja.Produkt, QStringLiteral("Okrevia"));
    EXPECT_EQ(ja.Firma, QStringLiteral("QOR"));
    EXPECT_FALSE(ja.Opis.isEmpty());
    EXPECT_FALSE(ja.Uwagi.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ja.Wersja).hasMatch()) << ja.Wersja.toStdString();
    EXPECT_EQ(ja.Pelna, QStringLiteral("Okrevia (QOR) ") + ja.Wersja);
    // A file without the block: the name up to its first ".".
    QFile obcy(srodowisko().folderProgramu() + QStringLiteral("/inny.program.bin"));
    ASSERT_TRUE(obcy.open(QIODevice::WriteOnly));
    obcy.write("\x7f"
               "ELF garbage that is not a real header");
    obcy.close();
    const TNazwaAplikacji n = TNazwaAplikacji::zPliku(obcy.fileName());
    EXPECT_EQ(n.Pelna, QStringLiteral("inny"));
    EXPECT_TRUE(n.Produkt.isEmpty() && n.Firma.isEmpty());
    EXPECT_EQ(TNazwaAplikacji::zPliku(QStringLiteral("/brak/pliku.exe")).Pelna, QStringLiteral("pliku"));

    UstawSeparatorDaty(QLatin1Char('.'));
    ASSERT_EQ(krok(), WynikStartu::Dalej);
    EXPECT_EQ(SeparatorDaty(), QLatin1Char('-'));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QStringLiteral("Software\\QOR\\ścieżki"), QStringLiteral("Okrevia")),
              srodowisko().plikProgramu());
}

TEST_F(StartTest, HelpFileLookup)
{
    const QString folder = srodowisko().folderProgramu();
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Pomoc/pl")));
    QFile f(folder + QStringLiteral("/Pomoc/pl/QOR.HLP"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(ZnajdzPlikPomocy(), f.fileName()); // letter case of the name does not matter; the path keeps its own
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik")), f.fileName());
    EXPECT_EQ(PlikPomocy(), f.fileName());
    // A stored file that exists wins over the search.
    QFile inny(folder + QStringLiteral("/inny.hlp"));
    ASSERT_TRUE(inny.open(QIODevice::WriteOnly));
    inny.close();
    Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), inny.fileName());
    EXPECT_EQ(ZnajdzPlikPomocy(), inny.fileName());
    // A stored file that is gone: searched again.
    QFile::remove(inny.fileName());
    EXPECT_EQ(ZnajdzPlikPomocy(), f.fileName());
}

// The search below the program folder is bounded: only the help folders ("doc", "pomoc") and a
// few levels under them; a help file elsewhere in a big tree is not looked for.
TEST_F(StartTest, HelpFileSearchStaysInTheHelpFolders)
{
    const QString folder = srodowisko().folderProgramu();
    auto utworz = [&](const QString& p) {
        ASSERT_TRUE(QDir(folder).mkpath(QFileInfo(QDir(folder).filePath(p)).path()));
        QFile f(QDir(folder).filePath(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    utworz(QStringLiteral("lib/okrevia/qor.hlp"));                           // not a help folder
    utworz(QStringLiteral("doc/a/b/c/qor.hlp"));                             // too deep
    ASSERT_TRUE(QFile::link(folder, folder + QStringLiteral("/doc/petla"))); // a loop back to the top
    EXPECT_EQ(ZnajdzPlikPomocy(), QString());
    utworz(QStringLiteral("DOC/okrevia/qor.hlp"));
    EXPECT_EQ(ZnajdzPlikPomocy(), folder + QStringLiteral("/DOC/okrevia/qor.hlp"));
    // The program folder itself still comes first.
    Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    utworz(QStringLiteral("qor.hlp"));
    EXPECT_EQ(ZnajdzPlikPomocy(), folder + QStringLiteral("/qor.hlp"));
}

TEST_F(StartTest, OtherProgramsOfTheMaker)
{
    const QString ja = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString pomocnik = QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_instancji");
    ASSERT_TRUE(QFile::exists(pomocnik));
    const QString instalator = srodowisko().folderProgramu() + QStringLiteral("/instaluj");
    QFile::copy(pomocnik, instalator);
    srodowisko().ustawPlikProgramu(ja);
    UstawListeUruchomionych([&] { return QStringList{ja, QStringLiteral("/bin/sh"), instalator}; });
    EXPECT_FALSE(InneProgramy(true, true)); // only itself, a stranger and the installer
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());

    UstawListeUruchomionych([&] { return QStringList{ja, pomocnik, pomocnik}; });
    EXPECT_TRUE(InneProgramy(false, false));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    odpowiadacz.dodaj(1);
    EXPECT_FALSE(InneProgramy(true, true)); // "Tak": go on as if none ran
    ASSERT_EQ(odpowiadacz.zapytania().size(), 1);
    const QString szczegoly = odpowiadacz.zapytania().first().pole(QStringLiteral("szczegoly")).toString();
    EXPECT_TRUE(szczegoly.endsWith(QStringLiteral("Uruchomiony program:\r\n") + TNazwaAplikacji::zPliku(pomocnik).Pelna))
        << szczegoly.toStdString();
    EXPECT_EQ(odpowiadacz.zapytania().first().pole(QStringLiteral("przyciskOK")).toString(), QStringLiteral("&Tak"));
    odpowiadacz.dodaj(2);
    EXPECT_TRUE(InneProgramy(true, false));
    EXPECT_FALSE(ZadanoZakonczenia());
    odpowiadacz.dodaj(2);
    EXPECT_TRUE(InneProgramy(true, true));
    EXPECT_TRUE(ZadanoZakonczenia());

    // The command-line tool shares the framework but is not counted.
    const QString narzedzie = srodowisko().folderProgramu() + QStringLiteral("/qor");
    QFile::copy(pomocnik, narzedzie);
    UstawListeUruchomionych([&] { return QStringList{ja, narzedzie}; });
    EXPECT_FALSE(InneProgramy(false, false));
    UstawListeUruchomionych([&] { return QStringList{ja, pomocnik}; });

    // The excluded names come from the settings too.
    Ustawienia::ZapiszIni(QStringLiteral("Systemowe"), QStringLiteral("Programy pominięte"), QStringLiteral("pomocnik_instancji"));
    EXPECT_FALSE(InneProgramy(false, false));

    // In the application step a refusal ends the program.
    Ustawienia::ZapiszIni(QStringLiteral("Systemowe"), QStringLiteral("Programy pominięte"), QString());
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2);
    EXPECT_EQ(krok(), WynikStartu::ZakonczProgram);
    EXPECT_EQ(JakZakonczylSieKrok(), KoniecKrokuAplikacji::InnyProgram);
}

TEST_F(StartTest, RealProcessListHoldsTheRunningProgram)
{
    const QString ja = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    UstawListeUruchomionych({});
    EXPECT_TRUE(SciezkiProcesow().contains(ja));
    // Listed at most once (left out only when it is the first program file found).
    EXPECT_LE(ListaUruchomionych().count(ja), 1);
}

// The process list made ahead (while the splash shows) is the one the application step takes, and
// only once: the next look is a new one.
TEST_F(StartTest, ProcessListMadeAheadIsTakenOnce)
{
    const QString ja = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    ZacznijSciezkiProcesow();
    EXPECT_TRUE(SciezkiProcesow().contains(ja));
    EXPECT_TRUE(SciezkiProcesow().contains(ja));
    // Made ahead and never taken: dropped with the module states, the job waited for.
    ZacznijSciezkiProcesow();
    srodowisko().wyczyscStan();
    EXPECT_TRUE(SciezkiProcesow().contains(ja));
}

// A job made to run beside the caller runs on another processor (where there is one), its result
// is there once it has been waited for, and waiting again or at the end is harmless.
TEST(PracaObok, RunsOffTheCallersProcessorAndIsWaitedFor)
{
    cpu_set_t dozwolone;
    ASSERT_EQ(sched_getaffinity(0, sizeof dozwolone, &dozwolone), 0);
    int procesoryPracy = -1;
    bool zrobione = false;
    {
        app::PracaObok praca([&] {
            cpu_set_t moje;
            if (sched_getaffinity(0, sizeof moje, &moje) == 0) procesoryPracy = CPU_COUNT(&moje);
            zrobione = true;
        });
        praca.zaczekaj();
        EXPECT_TRUE(zrobione);
        EXPECT_EQ(praca.naWatku(), CPU_COUNT(&dozwolone) > 1);
        // On its thread the job may use every allowed processor but one, the caller's.
        EXPECT_EQ(procesoryPracy, praca.naWatku() ? CPU_COUNT(&dozwolone) - 1 : CPU_COUNT(&dozwolone));
        praca.zaczekaj();
    }
    EXPECT_TRUE(zrobione);
}

TEST_F(StartTest, EndRenamesTheLeftOverCopyFile)
{
    const QString kopia = srodowisko().folderDanych() + QStringLiteral("/!!kopia.qor");
    QFile f(kopia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Zegar::ustaw(QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9)));
    ASSERT_EQ(krok(), WynikStartu::Dalej);
    UruchomKoniec();
    EXPECT_FALSE(QFile::exists(kopia));
    EXPECT_TRUE(QFile::exists(kopia + QStringLiteral("_260105_0708_.log")));
}
