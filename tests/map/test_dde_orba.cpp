// The command interface end to end: the real program `orba` (offscreen, every path in a temporary
// root, questions answered by script) on a private session bus, driven by `qor dde` and `gdbus`.
//
// What the program showed is read back from the scripted responder's log (QOR_ODPOWIEDZI_LOG,
// one JSON object per request).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/szyna_prywatna.h"

namespace {

const QString kNazwa = QStringLiteral("pl.qor.orba");
const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

struct Wynik {
    int kod = -1;
    QString wyjscie, bledy;
};

using qor::test::SzynaPrywatna;

class ProgramNaSzynie : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char* argv[] = {(char*)"t", nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        szyna = new SzynaPrywatna;
        if (!szyna->uruchom()) {
            delete szyna;
            szyna = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-orba"));
        delete szyna;
        szyna = nullptr;
    }

    void SetUp() override
    {
        if (!szyna) GTEST_SKIP() << "nie udało się uruchomić dbus-daemon";
        const QString orba = kBin + QStringLiteral("/orba");
        if (!QFile::exists(orba) || !QFile::exists(kBin + QStringLiteral("/woj1999.dat")))
            GTEST_SKIP() << "brak orba albo woj1999.dat w " << kBin.toStdString();
        {
            // The command interface is linked into the program only when its entry registers it.
            QFile f(orba);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            if (!f.readAll().contains("pl.qor.DDE")) GTEST_SKIP() << "orba nie rejestruje interfejsu poleceń (qor::mapa::ZarejestrujDde)";
        }
        ASSERT_TRUE(korzen.isValid());
        program = korzen.filePath(QStringLiteral("program"));
        QDir().mkpath(program);
        for (const char* plik : {"woj1999.dat", "Miasta.dat", "Kody.dat"})
            QFile::copy(kBin + u'/' + QString::fromLatin1(plik), program + u'/' + QString::fromLatin1(plik));
        log = korzen.filePath(QStringLiteral("odpowiedzi.jsonl"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), szyna->adres());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
        env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
        env.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log);
        env.remove(QStringLiteral("QOR_PROGRAM_DIR"));
        srodowisko = env;
        proces.setProcessEnvironment(env);
        proces.setProgram(orba);
        proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces.start();
        ASSERT_TRUE(proces.waitForStarted(5000));

        polaczenie = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("test-orba"));
        ASSERT_TRUE(polaczenie.isConnected());
        // Ready when the topic answers (the main window exists).
        QElapsedTimer t;
        t.start();
        bool gotowy = false;
        while (!gotowy && t.elapsed() < 30000 && proces.state() == QProcess::Running) {
            QDBusMessage m = QDBusMessage::createMethodCall(kNazwa, QStringLiteral("/ORBA99"), QStringLiteral("pl.qor.DDE"),
                                                            QStringLiteral("Request"));
            m << QStringLiteral("SZUKAJ");
            gotowy = polaczenie.call(m, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
            if (!gotowy) QThread::msleep(50);
        }
        ASSERT_TRUE(gotowy) << "orba nie udostępnił " << kNazwa.toStdString();
    }

    void TearDown() override
    {
        if (proces.state() != QProcess::NotRunning) {
            proces.terminate();
            if (!proces.waitForFinished(5000)) proces.kill();
            proces.waitForFinished(2000);
        }
    }

    Wynik Uruchom(const QString& program, const QStringList& argumenty)
    {
        QProcess p;
        p.setProcessEnvironment(srodowisko);
        p.start(program, argumenty);
        Wynik w;
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return w;
        }
        w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        w.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
        w.bledy = QString::fromUtf8(p.readAllStandardError());
        return w;
    }
    Wynik Qor(const QStringList& argumenty)
    {
        return Uruchom(kBin + QStringLiteral("/qor"), QStringList{QStringLiteral("dde")} + argumenty);
    }
    Wynik Gdbus(const QString& metoda, const QStringList& argumenty)
    {
        return Uruchom(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                                            kNazwa, QStringLiteral("--object-path"), QStringLiteral("/ORBA99"),
                                                            QStringLiteral("--method"), QStringLiteral("pl.qor.DDE.") + metoda} +
                                                    argumenty);
    }

    // The messages the program has shown so far (heading CR LF details).
    QStringList Komunikaty() const
    {
        QStringList w;
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return w;
        for (const QByteArray& linia : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(linia).object();
            if (o.value(QStringLiteral("rodzaj")).toString() != QLatin1String("uwaga")) continue;
            QString t = o.value(QStringLiteral("naglowek")).toString();
            const QString s = o.value(QStringLiteral("szczegoly")).toString();
            if (!s.isEmpty()) t += QStringLiteral("\r\n") + s;
            w << t;
        }
        return w;
    }
    QStringList NoweKomunikaty(qsizetype& widziane) const
    {
        const QStringList k = Komunikaty();
        const QStringList nowe = k.mid(widziane);
        widziane = k.size();
        return nowe;
    }

    static inline SzynaPrywatna* szyna = nullptr;
    QTemporaryDir korzen;
    QString program, log;
    QProcessEnvironment srodowisko;
    QProcess proces;
    QDBusConnection polaczenie{QString()};
};

TEST_F(ProgramNaSzynie, PokazKodZaznaczaPowiat)
{
    qsizetype widziane = Komunikaty().size();

    // The prefix in lower case, sent by gdbus.
    Wynik w = Gdbus(QStringLiteral("Execute"), {QStringLiteral("pokaż kod 00-950")});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("(true,)"));
    QStringList k = NoweKomunikaty(widziane);
    ASSERT_EQ(k.size(), 1);
    EXPECT_TRUE(k[0].startsWith(QStringLiteral("Znalazłem powiat:\r\nWarszawa\r\nmiasto na prawach powiatu"))) << k[0].toStdString();

    // Without the space after "KOD" nothing happens (and the execute is still acknowledged).
    w = Qor({QStringLiteral("POKAŻ KOD")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_TRUE(NoweKomunikaty(widziane).isEmpty());

    // The code on the second line of the command.
    w = Qor({QStringLiteral("POKAŻ KOD "), QStringLiteral("59-700")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    k = NoweKomunikaty(widziane);
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0],
              QStringLiteral("Znalazłem powiat:\r\npowiat bolesławiecki\r\nz siedzibą władz w Bolesławcu\r\nwojewództwo: dolnośląskie"));

    // A code nobody has: the negative message on the program's screen, the execute acknowledged.
    w = Qor({QStringLiteral("POKAŻ KOD 99-999")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(NoweKomunikaty(widziane), QStringList{QStringLiteral("Nie znalazłem powiatu, który miałby kod 99-999.")});
}

TEST_F(ProgramNaSzynie, ZapiszZapisujeTylkoSamo)
{
    // Saved into the user's data folder; the program's own file stays as shipped.
    const QString plik = korzen.filePath(QStringLiteral("share/okrevia/woj1999.dat"));
    const QString kopia = korzen.filePath(QStringLiteral("share/okrevia/Kopia woj1999.dat"));
    const QString wydany = program + QStringLiteral("/woj1999.dat");
    const auto tresc = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray przedZapisem = tresc(wydany);
    const QDateTime przed = QFileInfo(wydany).lastModified();
    Wynik w = Qor({QStringLiteral("ZAPISZ X")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_FALSE(QFile::exists(kopia));
    EXPECT_FALSE(QFile::exists(plik));

    QThread::msleep(20);
    w = Gdbus(QStringLiteral("Execute"), {QStringLiteral("zapisz")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_TRUE(QFile::exists(kopia));
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_EQ(tresc(plik), tresc(kopia)); // nothing changed in the data: saved as it was read
    EXPECT_EQ(tresc(plik), przedZapisem);
    EXPECT_EQ(tresc(wydany), przedZapisem);
    EXPECT_EQ(QFileInfo(wydany).lastModified(), przed);

    QFile::remove(kopia);
    w = Qor({QStringLiteral("ZACHOWAJ")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_TRUE(QFile::exists(kopia));
    EXPECT_EQ(QFileInfo(wydany).lastModified(), przed);
    // Nothing else appeared in the program's folder either (logs, copies, reports).
    QStringList wFolderze = QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    wFolderze.sort();
    EXPECT_EQ(wFolderze, (QStringList{QStringLiteral("Kody.dat"), QStringLiteral("Miasta.dat"), QStringLiteral("woj1999.dat")}));
}

TEST_F(ProgramNaSzynie, DwajKlienciNaraz)
{
    qsizetype widziane = Komunikaty().size();
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->setProcessEnvironment(srodowisko);
    a.start(kBin + QStringLiteral("/qor"), {QStringLiteral("dde"), QStringLiteral("POKAŻ KOD 00-950")});
    b.start(QStringLiteral("gdbus"), {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), kNazwa,
                                      QStringLiteral("--object-path"), QStringLiteral("/ORBA99"), QStringLiteral("--method"),
                                      QStringLiteral("pl.qor.DDE.Execute"), QStringLiteral("POKAŻ KOD 30-001")});
    ASSERT_TRUE(a.waitForFinished(30000));
    ASSERT_TRUE(b.waitForFinished(30000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    const QStringList k = NoweKomunikaty(widziane);
    ASSERT_EQ(k.size(), 2);
    const QString razem = k.join(u'|');
    EXPECT_TRUE(razem.contains(QStringLiteral("Znalazłem powiat:\r\nWarszawa"))) << razem.toStdString();
    EXPECT_TRUE(razem.contains(QStringLiteral("Znalazłem powiat:\r\nKraków"))) << razem.toStdString();
}

TEST_F(ProgramNaSzynie, RequestDajeOstatniWstawionyTekst)
{
    Wynik w = Qor({QStringLiteral("--request"), QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.wyjscie, QStringLiteral("\n"));
    w = Qor({QStringLiteral("--poke"), QStringLiteral("SZUKAJ"), QStringLiteral("Gdańsk 80-001")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    w = Gdbus(QStringLiteral("Request"), {QStringLiteral("SZUKAJ")});
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("('Gdańsk 80-001',)"));
    EXPECT_TRUE(Komunikaty().isEmpty() || !Komunikaty().last().contains(QStringLiteral("Gdańsk")));
}

// A second start while the program runs: the running copy takes it over and the second one ends
// at once with status 0, without the question about another copy.
TEST_F(ProgramNaSzynie, DrugieUruchomienieOddajeOknoPierwszemu)
{
    const QString log2 = korzen.filePath(QStringLiteral("odpowiedzi2.jsonl"));
    QProcessEnvironment env = srodowisko;
    env.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log2);
    // Twice: the second start leaves the running copy's marker, so the next one hands over too.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QProcess drugi;
        drugi.setProcessEnvironment(env);
        drugi.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        drugi.start(kBin + QStringLiteral("/orba"), {QStringLiteral("/cokolwiek")});
        ASSERT_TRUE(drugi.waitForFinished(30000));
        const qint64 ms = t.elapsed();
        EXPECT_EQ(drugi.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(drugi.exitCode(), 0);
        // The 2 s of the hand-over are the most it waits; start-up of the process comes on top.
        EXPECT_LT(ms, 5000);
    }
    QFile f(log2);
    const QByteArray pytania = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    EXPECT_FALSE(QString::fromUtf8(pytania).contains(QStringLiteral("KOLEJNĄ"))) << pytania.toStdString();
    // The first copy still runs and serves its commands.
    EXPECT_EQ(proces.state(), QProcess::Running);
    EXPECT_EQ(Qor({QStringLiteral("--request"), QStringLiteral("SZUKAJ")}).kod, 0);
}

TEST_F(ProgramNaSzynie, ZamknijKonczyProgram)
{
    const Wynik w = Qor({QStringLiteral("ZAMKNIJ")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    ASSERT_TRUE(proces.waitForFinished(15000));
    EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proces.exitCode(), 0);
    // The name is released with the program.
    EXPECT_FALSE(polaczenie.interface()->isServiceRegistered(kNazwa).value());
    const Wynik potem = Qor({QStringLiteral("ZAPISZ")});
    EXPECT_EQ(potem.kod, 3);
    EXPECT_TRUE(potem.bledy.contains(QStringLiteral("nie jest uruchomiony"))) << potem.bledy.toStdString();
}

} // namespace
