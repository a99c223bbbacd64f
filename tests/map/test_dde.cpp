// The command interface for other programs: the command handler, and the D-Bus server driven by
// real clients (gdbus and qor dde) over a private bus started by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "map/dde.h"
#include "persistence/blad.h"
#include "persistence/okna.h"
#include "support/aplikacja_testowa.h"
#include "support/szyna_prywatna.h"

#include <unistd.h>

using namespace qor::mapa;

namespace {

// ---------------------------------------------------------------------------------------------
// A target that records what the handler asked of the program.
struct CelZapisujacy : CelPolecenDde {
    QStringList zdarzenia;
    int naWierzch = 0;
    int czekajMs = 0; // PokazKod keeps "its message" open this long (a nested event loop)
    void NaWierzch() override { ++naWierzch; }
    void PokazKod(const QString& kod) override
    {
        zdarzenia << QStringLiteral("kod:") + kod;
        if (czekajMs > 0) {
            QEventLoop petla;
            QTimer::singleShot(czekajMs, &petla, &QEventLoop::quit);
            petla.exec();
            zdarzenia << QStringLiteral("koniec:") + kod;
        }
    }
    void Zachowaj() override
    {
        zdarzenia << QStringLiteral("zapisz");
        if (bladZapisu) throw qor::Blad(QStringLiteral("%Dysk pełny"));
    }
    bool bladZapisu = false;
    void Zamknij() override { zdarzenia << QStringLiteral("zamknij"); }
};

struct PrzypadekPolecenia {
    const char* tekst;
    const char* oczekiwane; // events joined with "|", empty for none
};

const PrzypadekPolecenia kPolecenia[] = {
    {"POKAŻ KOD 00-950", "kod:00-950"},
    {"pokaż kod 00-950", "kod:00-950"},
    {"Pokaż Kod 62-800", "kod:62-800"},
    {"POKAŻ KOD", ""},                      // no trailing space: not the command
    {"POKAŻ KOD\n00-950", ""},              // the tenth character is a line break
    {"POKAŻ KOD \n00-950", "kod:00-950"},   // code on the second line
    {"POKAŻ KOD 00-\r\n950", "kod:00-950"}, // lines after the code are glued to it
    {"POKAŻ KOD    00-950   ", "kod:00-950"},
    {"POKAŻ KOD ", "kod:"},   // an empty code still runs the search
    {"POKAZ KOD 00-950", ""}, // without the Polish letter
    {" POKAŻ KOD 00-950", ""},
    {"pokaż kod ab-cde", "kod:AB-CDE"}, // the whole text is upper-cased
    {"ZAPISZ", "zapisz"},
    {"zapisz", "zapisz"},
    {"ZAPISZ\n", "zapisz"},
    {"ZAP\nISZ", "zapisz"},
    {"ZACHOWAJ", "zapisz"},
    {"ZAPISZ X", ""},
    {"ZAPISZ ", ""},
    {"ZAMKNIJ", "zamknij"},
    {"zamknij", "zamknij"},
    {"ZAMKNIJ\r\nZAPISZ", ""},
    {"NIC", ""},
    {"", ""},
};

TEST(PolecenieDde, KazdePolecenieWedlugTabeli)
{
    for (const auto& p : kPolecenia) {
        CelZapisujacy cel;
        const QString tekst = QString::fromUtf8(p.tekst);
        WykonajPolecenieDde(LinieDde(tekst), cel);
        EXPECT_EQ(cel.zdarzenia.join(u'|'), QString::fromUtf8(p.oczekiwane)) << p.tekst;
        EXPECT_EQ(cel.naWierzch, 1) << p.tekst; // every command brings the program to the front first
    }
}

TEST(PolecenieDde, PodzialNaLinie)
{
    EXPECT_EQ(LinieDde(QString()), QStringList());
    EXPECT_EQ(LinieDde(QStringLiteral("a")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(LinieDde(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(LinieDde(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(LinieDde(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

TEST(PolecenieDde, NazwyUslugi)
{
    EXPECT_EQ(NazwaUslugiDde(QStringLiteral("/opt/okrevia/orba")), QStringLiteral("orba"));
    EXPECT_EQ(NazwaUslugiDde(QStringLiteral("C:/Program/orba.exe")), QStringLiteral("orba"));
    EXPECT_EQ(NazwaUslugiDde(QStringLiteral("/x/orba.test.bin")), QStringLiteral("orba"));
    EXPECT_EQ(NazwaMagistraliDde(QStringLiteral("orba")), QStringLiteral("pl.qor.orba"));
    EXPECT_EQ(NazwaMagistraliDde(QStringLiteral("ORBA")), QStringLiteral("pl.qor.orba"));
    EXPECT_EQ(NazwaMagistraliDde(QStringLiteral("mapa ż")), QStringLiteral("pl.qor.mapa__"));
    EXPECT_EQ(NazwaMagistraliDde(QStringLiteral("9x")), QStringLiteral("pl.qor._9x"));
    EXPECT_EQ(NazwaMagistraliDde(QString()), QStringLiteral("pl.qor.orba"));
}

// ---------------------------------------------------------------------------------------------
// A private session bus for the whole suite.
using qor::test::SzynaPrywatna;

struct WynikProcesu {
    int kod = -1;
    QString wyjscie, bledy;
    qint64 ms = 0;
};

// Runs a client while this thread keeps serving the bus.
class Klient {
public:
    Klient(const QString& adres, const QString& program, const QStringList& argumenty)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres);
        p_.setProcessEnvironment(env);
        p_.setProgram(program);
        p_.setArguments(argumenty);
        zegar_.start();
        p_.start();
    }
    WynikProcesu zaczekaj(int limitMs = 20000)
    {
        if (p_.state() != QProcess::NotRunning) {
            QEventLoop petla;
            QObject::connect(&p_, &QProcess::finished, &petla, &QEventLoop::quit);
            QTimer::singleShot(limitMs, &petla, &QEventLoop::quit);
            if (p_.state() != QProcess::NotRunning) petla.exec();
        }
        WynikProcesu w;
        w.ms = zegar_.elapsed();
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(1000);
            w.bledy = QStringLiteral("(przekroczony czas)");
            return w;
        }
        w.kod = p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
        w.wyjscie = QString::fromUtf8(p_.readAllStandardOutput());
        w.bledy = QString::fromUtf8(p_.readAllStandardError());
        return w;
    }

private:
    QProcess p_;
    QElapsedTimer zegar_;
};

QString Qor() { return QStringLiteral(OKREVIA_BIN_DIR "/qor"); }

QStringList Gdbus(const QString& nazwa, const QString& metoda, const QStringList& argumenty)
{
    return QStringList{QStringLiteral("call"),          QStringLiteral("--session"),
                       QStringLiteral("--dest"),        nazwa,
                       QStringLiteral("--object-path"), QStringLiteral("/ORBA99"),
                       QStringLiteral("--method"),      QStringLiteral("pl.qor.DDE.") + metoda} +
           argumenty;
}

class SerwerNaSzynie : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qor::test::ZapewnijAplikacje();
        szyna = new SzynaPrywatna;
        if (!szyna->uruchom()) {
            delete szyna;
            szyna = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-serwer"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test-drugi"));
        delete szyna;
        szyna = nullptr;
    }
    void SetUp() override
    {
        if (!szyna) GTEST_SKIP() << "nie udało się uruchomić dbus-daemon";
        polaczenie = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("test-serwer"));
        ASSERT_TRUE(polaczenie.isConnected());
        serwer = std::make_unique<SerwerDde>();
        serwer->UstawCel([this]() -> CelPolecenDde* { return bezCelu ? nullptr : &cel; });
        QString blad;
        ASSERT_TRUE(serwer->Uruchom(kNazwa, polaczenie, &blad)) << blad.toStdString();
    }
    void TearDown() override { serwer.reset(); }

    WynikProcesu Uruchom(const QString& program, const QStringList& argumenty)
    {
        return Klient(szyna->adres(), program, argumenty).zaczekaj();
    }

    static inline SzynaPrywatna* szyna = nullptr;
    const QString kNazwa = QStringLiteral("pl.qor.orba");
    QDBusConnection polaczenie{QString()};
    std::unique_ptr<SerwerDde> serwer;
    CelZapisujacy cel;
    bool bezCelu = false;
};

TEST_F(SerwerNaSzynie, ExecuteZGdbusIQorDde)
{
    auto w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Execute"), {QStringLiteral("pokaż kod 62-800")}));
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("(true,)"));

    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("POKAŻ KOD 00-950")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    // Several arguments of qor dde are the lines of one command.
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("POKAŻ KOD "), QStringLiteral("30-001")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("ZAPISZ X")});
    EXPECT_EQ(w.kod, 0);
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("zapisz")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(cel.zdarzenia, (QStringList{"kod:62-800", "kod:00-950", "kod:30-001", "zapisz"}));
    EXPECT_EQ(cel.naWierzch, 5);
}

TEST_F(SerwerNaSzynie, PokeIRequestTylkoDlaSzukaj)
{
    auto w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--request"), QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.wyjscie, QStringLiteral("\n")); // initially empty

    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--poke"), QStringLiteral("SZUKAJ"), QStringLiteral("Łódź 90-001")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Request"), {QStringLiteral("szukaj")}));
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("('Łódź 90-001',)"));
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--request"), QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.wyjscie, QStringLiteral("Łódź 90-001\n"));
    EXPECT_TRUE(cel.zdarzenia.isEmpty()); // a poke makes the program do nothing

    // Another item is refused, and so is a value that is not text.
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--poke"), QStringLiteral("INNE"), QStringLiteral("x")});
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("Nieznana pozycja \"INNE\""))) << w.bledy.toStdString();
    w = Uruchom(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kNazwa,
                 QStringLiteral("/ORBA99"), QStringLiteral("pl.qor.DDE.Poke"), QStringLiteral("string:SZUKAJ"),
                 QStringLiteral("int32:42")});
    EXPECT_NE(w.kod, 0) << w.wyjscie.toStdString();
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--request"), QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.wyjscie, QStringLiteral("Łódź 90-001\n"));
}

// Execute and Poke take texts of one limit: up to NajdluzszePolecenieDde characters, not one more.
TEST_F(SerwerNaSzynie, ExecuteIPokeMajaJedenLimit)
{
    const struct {
        const char* metoda;
        qsizetype dlugosc;
        bool przyjete;
    } przypadki[] = {
        {"Poke", NajdluzszePolecenieDde, true},
        {"Poke", NajdluzszePolecenieDde + 1, false},
        {"Execute", NajdluzszePolecenieDde, true},
        {"Execute", NajdluzszePolecenieDde + 1, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.metoda) + " " + std::to_string(p.dlugosc));
        const QString tekst(p.dlugosc, u'x');
        const QStringList argumenty = QLatin1String(p.metoda) == QLatin1String("Poke") ? QStringList{QStringLiteral("SZUKAJ"), tekst}
                                                                                       : QStringList{tekst};
        const auto w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QString::fromLatin1(p.metoda), argumenty));
        EXPECT_EQ(w.kod == 0, p.przyjete) << w.bledy.left(300).toStdString();
        if (!p.przyjete) EXPECT_TRUE(w.bledy.contains(QLatin1String(BladZaDlugiePolecenie))) << w.bledy.left(300).toStdString();
    }
    // The refused poke left the value of the accepted one.
    EXPECT_EQ(serwer->Wartosc().size(), NajdluzszePolecenieDde);
}

// A second start hands its arguments over: the window comes to the front and the answer is
// true; without the window (still starting) the call is refused, so the second start waits.
TEST_F(SerwerNaSzynie, AktywujPrzenosiOknoNaWierzch)
{
    auto w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Aktywuj"), {QStringLiteral("['/pierwszyraz', 'x y']")}));
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("(true,)"));
    EXPECT_EQ(cel.naWierzch, 1);
    EXPECT_TRUE(cel.zdarzenia.isEmpty());
    EXPECT_EQ(serwer->Przekazane(), (QStringList{"/pierwszyraz", "x y"}));

    bezCelu = true;
    w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Aktywuj"), {QStringLiteral("@as []")}));
    EXPECT_NE(w.kod, 0);
    EXPECT_TRUE(w.bledy.contains(QLatin1String(BladBrakTematu))) << w.bledy.toStdString();
    EXPECT_EQ(cel.naWierzch, 1);
}

// Nobody answering under the program's name: the second start gives up after the limit, not
// sooner and not much later.
TEST_F(SerwerNaSzynie, PrzekazanieBezOdpowiedziKonczySiePoLimicie)
{
    QDBusConnection drugi = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("test-drugi"));
    ASSERT_TRUE(drugi.isConnected());
    ASSERT_NE(NazwaMagistraliProgramu(), kNazwa); // this test program's own name is not taken
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(PrzekazDzialajacejKopii({QStringLiteral("/x")}, 300, drugi));
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_LT(t.elapsed(), 1500);
}

TEST_F(SerwerNaSzynie, ExecuteOdpowiadaPoZakonczeniuObslugiIObslugujeDwochKlientow)
{
    cel.czekajMs = 600;
    Klient a(szyna->adres(), Qor(), {QStringLiteral("dde"), QStringLiteral("POKAŻ KOD 11-111")});
    Klient b(szyna->adres(), QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Execute"), {QStringLiteral("POKAŻ KOD 22-222")}));
    const auto wa = a.zaczekaj();
    const auto wb = b.zaczekaj();
    EXPECT_EQ(wa.kod, 0) << wa.bledy.toStdString();
    EXPECT_EQ(wb.kod, 0) << wb.bledy.toStdString();
    EXPECT_GE(wa.ms, 600);
    EXPECT_GE(wb.ms, 600);
    EXPECT_TRUE(cel.zdarzenia.contains(QStringLiteral("koniec:11-111"))) << cel.zdarzenia.join(u' ').toStdString();
    EXPECT_TRUE(cel.zdarzenia.contains(QStringLiteral("koniec:22-222"))) << cel.zdarzenia.join(u' ').toStdString();
}

TEST_F(SerwerNaSzynie, BladPoleceniaPokazanyAPotwierdzenieDodatnie)
{
    qor::OdpowiadaczSkryptowy odp;
    qor::ustawOdpowiadacz(&odp);
    cel.bladZapisu = true;
    const auto w = Uruchom(QStringLiteral("gdbus"), Gdbus(kNazwa, QStringLiteral("Execute"), {QStringLiteral("ZAPISZ")}));
    qor::ustawOdpowiadacz(nullptr);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("(true,)"));
    ASSERT_EQ(odp.komunikaty().size(), 1);
    EXPECT_TRUE(odp.komunikaty()[0].contains(QStringLiteral("Dysk pełny"))) << odp.komunikaty()[0].toStdString();
    EXPECT_TRUE(serwer->Uruchomiony());
}

TEST_F(SerwerNaSzynie, BezOknaMapyTematuNieMa)
{
    bezCelu = true;
    const auto w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("ZAPISZ")});
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("Okno mapy nie jest otwarte"))) << w.bledy.toStdString();
}

TEST_F(SerwerNaSzynie, DrugiSerwerNieZabieraNazwy)
{
    QDBusConnection drugie = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("test-drugi"));
    SerwerDde drugi;
    QString blad;
    EXPECT_FALSE(drugi.Uruchom(kNazwa, drugie, &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("zajęta"))) << blad.toStdString();
    EXPECT_TRUE(serwer->Uruchomiony());
    // After the first one is released the name is free again.
    serwer->Zatrzymaj();
    EXPECT_TRUE(drugi.Uruchom(kNazwa, drugie, &blad)) << blad.toStdString();
    drugi.Zatrzymaj();
}

TEST_F(SerwerNaSzynie, QorDdeBezProgramuMowiToWprost)
{
    serwer->Zatrzymaj();
    auto w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("ZAPISZ")});
    EXPECT_EQ(w.kod, 3);
    EXPECT_EQ(w.bledy.trimmed(),
              QStringLiteral("qor: program orba nie jest uruchomiony (nikt nie udostępnia pl.qor.orba na szynie sesji)"));
    // No bus at all.
    w = Klient(QStringLiteral("unix:path=/nonexistent/bus"), Qor(), {QStringLiteral("dde"), QStringLiteral("ZAPISZ")}).zaczekaj();
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.startsWith(QStringLiteral("qor: brak połączenia z szyną sesji D-Bus"))) << w.bledy.toStdString();
    w = Uruchom(Qor(), {QStringLiteral("dde")});
    EXPECT_EQ(w.kod, 2);
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--poke"), QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.kod, 2);
    w = Uruchom(Qor(), {QStringLiteral("dde"), QStringLiteral("--bzdura"), QStringLiteral("x")});
    EXPECT_EQ(w.kod, 2);
    EXPECT_TRUE(w.bledy.startsWith(QStringLiteral("qor: nieznana opcja"))) << w.bledy.toStdString();
}

// A bus that lets every user connect, so that a caller of another user reaches the server: the
// server asks the bus daemon for the caller's uid and refuses it.
TEST(SerwerDdeInnyUzytkownik, OdmawiaObcemu)
{
    if (::getuid() != 0) GTEST_SKIP() << "potrzebny root, żeby uruchomić klienta jako nobody";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) GTEST_SKIP() << "brak setpriv";
    qor::test::ZapewnijAplikacje();
    QTemporaryDir katalog;
    const QString konfiguracja = katalog.filePath(QStringLiteral("szyna.conf"));
    {
        QFile f(konfiguracja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:dir=/tmp</listen><auth>EXTERNAL</auth>\n"
                "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    QProcess demon;
    demon.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + konfiguracja, QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(demon.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!demon.canReadLine() && t.elapsed() < 5000) demon.waitForReadyRead(100);
    const QString adres = QString::fromUtf8(demon.readLine()).trimmed();
    ASSERT_FALSE(adres.isEmpty());
    {
        QDBusConnection c = QDBusConnection::connectToBus(adres, QStringLiteral("test-obcy"));
        CelZapisujacy cel;
        SerwerDde serwer;
        serwer.UstawCel([&]() -> CelPolecenDde* { return &cel; });
        QString blad;
        ASSERT_TRUE(serwer.Uruchom(QStringLiteral("pl.qor.orba"), c, &blad)) << blad.toStdString();

        auto gdbus = [&](bool obcy, const QString& metoda, const QStringList& arg) {
            QStringList a = Gdbus(QStringLiteral("pl.qor.orba"), metoda, arg);
            QString program = QStringLiteral("gdbus");
            if (obcy) {
                a = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                QStringLiteral("gdbus")} +
                    a;
                program = QStringLiteral("setpriv");
            }
            return Klient(adres, program, a).zaczekaj();
        };
        WynikProcesu w = gdbus(true, QStringLiteral("Execute"), {QStringLiteral("ZAMKNIJ")});
        EXPECT_NE(w.kod, 0);
        EXPECT_TRUE(w.bledy.contains(QStringLiteral("AccessDenied"))) << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.contains(QStringLiteral("Mapą może sterować tylko jej użytkownik."))) << w.bledy.toStdString();
        w = gdbus(true, QStringLiteral("Poke"), {QStringLiteral("SZUKAJ"), QStringLiteral("obce")});
        EXPECT_NE(w.kod, 0);
        EXPECT_TRUE(cel.zdarzenia.isEmpty());
        EXPECT_EQ(cel.naWierzch, 0);
        EXPECT_TRUE(serwer.Wartosc().isEmpty());
        // The owner is still served.
        w = gdbus(false, QStringLiteral("Execute"), {QStringLiteral("ZAMKNIJ")});
        EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
        EXPECT_EQ(cel.zdarzenia, QStringList{QStringLiteral("zamknij")});
        serwer.Zatrzymaj();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("test-obcy"));
    demon.terminate();
    demon.waitForFinished(3000);
}

} // namespace
