// Round trip of a command that does nothing ("NIC") through the command interface, against the
// bus daemon's own org.freedesktop.DBus.Peer.Ping on the same private bus.
//
// The server runs in its own thread with its own connection, as the map does in its GUI thread;
// the benchmark thread is the client. BM_ExecuteNicProgram sends the same command to the real
// program (when it has been built) on a bus of its own. The "gdbus" cases start the command-line client for every
// call, as a script would.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include "map/dde.h"

using namespace qor::mapa;

namespace {

struct CelNic : CelPolecenDde {
    void NaWierzch() override {}
    void PokazKod(const QString&) override {}
    void Zachowaj() override {}
    void Zamknij() override {}
};

class Srodowisko {
public:
    Srodowisko()
    {
        demon.setProgram(QStringLiteral("dbus-daemon"));
        demon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        demon.start();
        demon.waitForStarted(5000);
        QElapsedTimer t;
        t.start();
        while (!demon.canReadLine() && t.elapsed() < 5000) demon.waitForReadyRead(100);
        adres = QString::fromUtf8(demon.readLine()).trimmed();

        obiektWatku.moveToThread(&watek);
        watek.start();
        QSemaphore gotowe;
        QMetaObject::invokeMethod(
            &obiektWatku,
            [&] {
                auto c = QDBusConnection::connectToBus(adres, QStringLiteral("bench-serwer"));
                serwer = new SerwerDde;
                serwer->UstawCel([this]() -> CelPolecenDde* { return &cel; });
                ok = serwer->Uruchom(QStringLiteral("pl.qor.orba"), c);
                gotowe.release();
            },
            Qt::QueuedConnection);
        gotowe.acquire();
        klient = QDBusConnection::connectToBus(adres, QStringLiteral("bench-klient"));
    }
    ~Srodowisko()
    {
        QSemaphore koniec;
        QMetaObject::invokeMethod(
            &obiektWatku,
            [&] {
                delete serwer;
                QDBusConnection::disconnectFromBus(QStringLiteral("bench-serwer"));
                koniec.release();
            },
            Qt::QueuedConnection);
        koniec.acquire();
        watek.quit();
        watek.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-klient"));
        demon.terminate();
        demon.waitForFinished(3000);
    }

    QProcess demon;
    QString adres;
    QThread watek;
    QObject obiektWatku;
    SerwerDde* serwer = nullptr;
    CelNic cel;
    bool ok = false;
    QDBusConnection klient{QString()};
};

std::unique_ptr<Srodowisko> srodowisko;
Srodowisko& Env()
{
    if (!srodowisko) srodowisko = std::make_unique<Srodowisko>();
    return *srodowisko;
}

void BM_ExecuteNic(benchmark::State& st)
{
    auto& e = Env();
    if (!e.ok) {
        st.SkipWithError("no server");
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("pl.qor.orba"), QStringLiteral("/ORBA99"), QStringLiteral("pl.qor.DDE"),
                                                    QStringLiteral("Execute"));
    m << QStringLiteral("NIC");
    for (auto _ : st) {
        const QDBusMessage r = e.klient.call(m);
        if (r.type() != QDBusMessage::ReplyMessage) st.SkipWithError("error reply");
    }
}
BENCHMARK(BM_ExecuteNic)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same command to the real program (offscreen, every path in a temporary root).
class Orba {
public:
    Orba()
    {
        const QString bin = QStringLiteral(OKREVIA_BIN_DIR);
        if (!QFile::exists(bin + QStringLiteral("/orba")) || !QFile::exists(bin + QStringLiteral("/woj1999.dat"))) return;
        demon.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        demon.waitForStarted(5000);
        QElapsedTimer d;
        d.start();
        while (!demon.canReadLine() && d.elapsed() < 5000) demon.waitForReadyRead(100);
        const QString adres = QString::fromUtf8(demon.readLine()).trimmed();
        QDir().mkpath(korzen.filePath(QStringLiteral("program")));
        QFile::copy(bin + QStringLiteral("/woj1999.dat"), korzen.filePath(QStringLiteral("program/woj1999.dat")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
        env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
        proces.setProcessEnvironment(env);
        proces.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        proces.start(bin + QStringLiteral("/orba"), {});
        proces.waitForStarted(5000);
        klient = QDBusConnection::connectToBus(adres, QStringLiteral("bench-orba"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && proces.state() == QProcess::Running) {
            QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("pl.qor.orba"), QStringLiteral("/ORBA99"),
                                                            QStringLiteral("pl.qor.DDE"), QStringLiteral("Request"));
            m << QStringLiteral("SZUKAJ");
            if (klient.call(m, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage) {
                gotowy = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    ~Orba()
    {
        if (proces.state() != QProcess::NotRunning) {
            proces.terminate();
            if (!proces.waitForFinished(5000)) proces.kill();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-orba"));
        demon.terminate();
        demon.waitForFinished(3000);
    }
    QProcess demon;
    QTemporaryDir korzen;
    QProcess proces;
    QDBusConnection klient{QString()};
    bool gotowy = false;
};

std::unique_ptr<Orba> orba;

void BM_ExecuteNicProgram(benchmark::State& st)
{
    // A private bus of its own, so that the name of the in-process server does not stand in the way.
    if (!orba) orba = std::make_unique<Orba>();
    if (!orba->gotowy) {
        st.SkipWithError("orba not running");
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("pl.qor.orba"), QStringLiteral("/ORBA99"), QStringLiteral("pl.qor.DDE"),
                                                    QStringLiteral("Execute"));
    m << QStringLiteral("NIC");
    for (auto _ : st) {
        const QDBusMessage r = orba->klient.call(m);
        if (r.type() != QDBusMessage::ReplyMessage) st.SkipWithError("error reply");
    }
}
BENCHMARK(BM_ExecuteNicProgram)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PeerPingSzyny(benchmark::State& st)
{
    auto& e = Env();
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    for (auto _ : st) {
        const QDBusMessage r = e.klient.call(m);
        if (r.type() != QDBusMessage::ReplyMessage) st.SkipWithError("error reply");
    }
}
BENCHMARK(BM_PeerPingSzyny)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void Gdbus(benchmark::State& st, const QStringList& argumenty)
{
    auto& e = Env();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), e.adres);
    for (auto _ : st) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gdbus"), argumenty);
        p.waitForFinished(10000);
        if (p.exitCode() != 0) st.SkipWithError("gdbus failed");
    }
}

void BM_GdbusExecuteNic(benchmark::State& st)
{
    Gdbus(st, {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), QStringLiteral("pl.qor.orba"),
               QStringLiteral("--object-path"), QStringLiteral("/ORBA99"), QStringLiteral("--method"), QStringLiteral("pl.qor.DDE.Execute"),
               QStringLiteral("NIC")});
}
BENCHMARK(BM_GdbusExecuteNic)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_GdbusPeerPingSzyny(benchmark::State& st)
{
    Gdbus(st, {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), QStringLiteral("org.freedesktop.DBus"),
               QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
               QStringLiteral("org.freedesktop.DBus.Peer.Ping")});
}
BENCHMARK(BM_GdbusPeerPingSzyny)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orba.reset();
    srodowisko.reset();
    return 0;
}
