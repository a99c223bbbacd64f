// The program entry of `orba`, run as a real process with every path in a temporary root.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

namespace {
const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

struct Przebieg {
    int kod = -1;
    QString bledy;
    QStringList naglowki; // headings of the messages the program showed
};

Przebieg uruchom(QTemporaryDir& korzen, const QStringList& argumenty, const QMap<QString, QString>& zmienne)
{
    Przebieg w;
    const QString program = korzen.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    for (const char* plik : {"woj1999.dat", "Miasta.dat", "Kody.dat"})
        QFile::copy(kBin + QLatin1Char('/') + QLatin1String(plik), program + QLatin1Char('/') + QLatin1String(plik));
    const QString log = korzen.filePath(QStringLiteral("odpowiedzi.jsonl"));
    QFile::remove(log);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log);
    env.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    env.remove(QStringLiteral("QOR_PROGRAM_DIR"));
    // Not on the session bus of the test run: other tests own the map's bus name there.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + korzen.filePath(QStringLiteral("brak-szyny")));
    for (auto it = zmienne.begin(); it != zmienne.end(); ++it) env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kBin + QStringLiteral("/orba"), argumenty);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return w;
    }
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    w.bledy = QString::fromUtf8(p.readAllStandardError());
    QFile f(log);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) {
                const QString n = QJsonDocument::fromJson(l).object().value(QStringLiteral("naglowek")).toString();
                // Other test programs of the maker may run at the same time: that question is not counted.
                if (!n.startsWith(QStringLiteral("Działa już inny program QOR"))) w.naglowki << n;
            }
    return w;
}
} // namespace

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kBin + QStringLiteral("/orba"))) GTEST_SKIP() << "brak programu orba";
        ASSERT_TRUE(korzen.isValid());
    }
    QTemporaryDir korzen;
};

TEST_F(Program, StartsShowsTheMainWindowAndEndsCleanly)
{
    const Przebieg p = uruchom(korzen, {}, {});
    ASSERT_EQ(p.kod, 0) << p.bledy.toStdString();
    EXPECT_TRUE(p.bledy.contains(QStringLiteral("Okno główne pokazane"))) << p.bledy.toStdString();
    QFile rejestr(korzen.filePath(QStringLiteral("config/qor/rejestr-maszyny.ini")));
    ASSERT_TRUE(rejestr.open(QIODevice::ReadOnly));
    // The program's path is a value of the key "Software\QOR\ścieżki" (the banks of step 5 record
    // their files in the same key before it).
    const QString tekst = QString::fromUtf8(rejestr.readAll());
    const qsizetype klucz = tekst.indexOf(QStringLiteral("[Software\\QOR\\ścieżki]\n"));
    ASSERT_GE(klucz, 0) << tekst.toStdString();
    const qsizetype nastepny = tekst.indexOf(QStringLiteral("\n["), klucz);
    const QString wartosci = tekst.mid(klucz, nastepny < 0 ? -1 : nastepny - klucz);
    EXPECT_TRUE(wartosci.contains(QStringLiteral("\n\"Okrevia\"=\"") + kBin + QStringLiteral("/orba\"\n"))) << tekst.toStdString();
    // The single-instance marker went with the program.
    EXPECT_TRUE(QDir(korzen.filePath(QStringLiteral("run"))).entryList({QStringLiteral("*.znacznik")}).isEmpty());
}

TEST_F(Program, OneDurableWritePerStoreAtStartAndAtClose)
{
    // The environment object logs every durable write of the process (QOR_DZIENNIK_ZAPISOW) and
    // the stages "okno pokazane" and "koniec"; per stage each settings or registry store may be
    // written once. The first run creates the stores, the second finds its values already there.
    const QString dziennik = korzen.filePath(QStringLiteral("zapisy.log"));
    const QStringList magazyny = {korzen.filePath(QStringLiteral("config/qor/qor.ini")),
                                  korzen.filePath(QStringLiteral("config/qor/rejestr-uzytkownika.ini")),
                                  korzen.filePath(QStringLiteral("config/qor/rejestr-maszyny.ini"))};
    for (int przebieg = 1; przebieg <= 2; ++przebieg) {
        SCOPED_TRACE(przebieg);
        QFile::remove(dziennik);
        const Przebieg p = uruchom(korzen, {}, {{QStringLiteral("QOR_DZIENNIK_ZAPISOW"), dziennik}});
        ASSERT_EQ(p.kod, 0) << p.bledy.toStdString();
        QFile f(dziennik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linie = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const qsizetype pokazane = linie.indexOf(QStringLiteral("# okno pokazane"));
        const qsizetype koniec = linie.indexOf(QStringLiteral("# koniec"));
        ASSERT_GE(pokazane, 0) << linie.join(u'\n').toStdString();
        ASSERT_GT(koniec, pokazane);
        for (const QString& m : magazyny) {
            const QString plik = QDir::cleanPath(m);
            const int przyStarcie = int(linie.mid(0, pokazane).count(plik));
            const int przyZamknieciu = int(linie.mid(pokazane, koniec - pokazane).count(plik));
            EXPECT_LE(przyStarcie, 1) << plik.toStdString() << "\n" << linie.join(u'\n').toStdString();
            EXPECT_LE(przyZamknieciu, 1) << plik.toStdString() << "\n" << linie.join(u'\n').toStdString();
            if (przebieg == 1 && !plik.endsWith(QStringLiteral("qor.ini"))) EXPECT_EQ(przyStarcie, 1) << plik.toStdString();
        }
    }
}

TEST_F(Program, EndingSwitchesEndBeforeTheMainWindow)
{
    struct Przypadek {
        const char* przelacznik;
        bool komunikat;
    };
    for (const auto& c : {Przypadek{"/PIERWSZYKROK", false}, Przypadek{"/KopieZapasowe", false}}) {
        SCOPED_TRACE(c.przelacznik);
        const Przebieg p = uruchom(korzen, {QString::fromUtf8(c.przelacznik)}, {});
        ASSERT_EQ(p.kod, 0) << p.bledy.toStdString();
        EXPECT_FALSE(p.bledy.contains(QStringLiteral("Okno główne pokazane")));
        EXPECT_EQ(p.naglowki.size(), c.komunikat ? 1 : 0) << p.naglowki.join(QLatin1Char('|')).toStdString();
    }
    // The backup options window shows, and the program ends after it.
    const Przebieg k = uruchom(korzen, {QStringLiteral("/kopiezapasowe")}, {});
    ASSERT_EQ(k.kod, 0) << k.bledy.toStdString();
    EXPECT_TRUE(k.bledy.contains(QStringLiteral("Okno opcji kopii zapasowych pokazane"))) << k.bledy.toStdString();
    EXPECT_FALSE(k.bledy.contains(QStringLiteral("Okno główne pokazane")));
}

TEST_F(Program, AWrongDateEndsTheProgramWithItsMessage)
{
    const Przebieg p = uruchom(korzen, {}, {{QStringLiteral("QOR_TERAZ"), QStringLiteral("2002-10-08T12:00:00")}});
    ASSERT_EQ(p.kod, 0) << p.bledy.toStdString();
    EXPECT_FALSE(p.bledy.contains(QStringLiteral("Okno główne pokazane")));
    ASSERT_EQ(p.naglowki.size(), 1);
    EXPECT_EQ(p.naglowki.first(), QStringLiteral("Niestety, masz źle ustawioną datę w komputerze."));
}

// SIGTERM ends the program the way closing its window does: the marker is removed, exit 0.
TEST(ProgramOrba, SigtermKonczyJakZamkniecieOkna)
{
    QTemporaryDir korzen;
    const QString program = korzen.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    for (const char* plik : {"woj1999.dat", "Miasta.dat", "Kody.dat"})
        QFile::copy(kBin + QLatin1Char('/') + QLatin1String(plik), program + QLatin1Char('/') + QLatin1String(plik));
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.remove(QStringLiteral("QOR_PROGRAM_DIR"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + korzen.filePath(QStringLiteral("brak-szyny")));
    auto znaczniki = [&] {
        QStringList w;
        QDirIterator it(korzen.path(), {QStringLiteral("qor-*.znacznik")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) w << it.next();
        return w;
    };
    for (int sygnal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sygnal);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(kBin + QStringLiteral("/orba"), {});
        ASSERT_TRUE(p.waitForStarted(30000));
        QElapsedTimer t;
        t.start();
        while (znaczniki().isEmpty() && t.elapsed() < 60000) p.waitForFinished(50);
        ASSERT_EQ(znaczniki().size(), 1) << "brak znacznika uruchomionej kopii";
        // The window is up once its options file can be written at the end; give the loop a turn.
        p.waitForFinished(500);
        ::kill(pid_t(p.processId()), sygnal);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_TRUE(znaczniki().isEmpty());
    }
}
