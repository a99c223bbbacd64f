// The automatic update's download of a 200 MB file from a loopback HTTP server (the tests'
// serwer_http.py), through the whole file step of the update (streamed into a temporary file,
// SHA-256, checks, put in place), side by side with curl fetching the same file in the same run.
// Counters: bytes per second, and the growth of the resident memory during the download.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/nazwa_aplikacji.h"
#include "online/aktualizacja.h"
#include "online/podpis.h"
#include "persistence/kodowanie.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"

using namespace qor;

namespace {

constexpr qint64 kRozmiar = 200LL * 1000 * 1000;

qint64 rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

struct Srodowisko200 {
    QTemporaryDir katalog;
    OdpowiadaczSkryptowy odpowiadacz;
    QProcess serwer;
    QString adres, program;
    QByteArray suma;
    Srodowisko200()
    {
        srodowisko().ustawKorzen(katalog.path());
        ustawOdpowiadacz(&odpowiadacz);
        program = katalog.filePath(QStringLiteral("program"));
        QDir().mkpath(program);
        srodowisko().ustawFolderProgramu(program);
        const QString srv = katalog.filePath(QStringLiteral("srv"));
        QDir().mkpath(srv + QStringLiteral("/pliki"));
        // 200 MB of data that does not compress.
        QFile f(srv + QStringLiteral("/pliki/duzy.dat"));
        f.open(QIODevice::WriteOnly);
        QCryptographicHash h(QCryptographicHash::Sha256);
        QByteArray blok(1 << 20, Qt::Uninitialized);
        QRandomGenerator los(7);
        for (qint64 zapisane = 0; zapisane < kRozmiar;) {
            los.fillRange(reinterpret_cast<quint32*>(blok.data()), blok.size() / 4);
            const qint64 n = qMin<qint64>(blok.size(), kRozmiar - zapisane);
            f.write(blok.constData(), n);
            h.addData(QByteArrayView(blok.constData(), n));
            zapisane += n;
        }
        f.close();
        suma = h.result().toHex();
        const podpis::ParaKluczy k = podpis::NowaPara();
        const QByteArray lista = "[Informacja]\r\nInformacja=Test\r\n[Okrevia]\r\nduzy.dat=n;o;pliki/duzy.dat\r\n[-sumy]\r\nduzy.dat=" +
                                 suma + "\r\n";
        QFile l(srv + QStringLiteral("/a.qor"));
        l.open(QIODevice::WriteOnly);
        l.write(lista);
        l.close();
        QFile s(srv + QStringLiteral("/a.qor.sig"));
        s.open(QIODevice::WriteOnly);
        s.write(podpis::NaTekstHex(podpis::Podpisz(lista, k.tajny)));
        s.close();
        Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"), QString::fromLatin1(k.publiczny.toHex()));
        serwer.start(QStringLiteral("python3"), {QStringLiteral(OKREVIA_SOURCE_DIR "/tests/online/serwer_http.py"), srv});
        serwer.waitForStarted(30000);
        while (!serwer.canReadLine() && serwer.waitForReadyRead(30000)) {
        }
        adres = QStringLiteral("http://127.0.0.1:%1/").arg(serwer.readLine().trimmed().toInt());
        Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Serwer aktualizacji"), adres);
    }
    ~Srodowisko200()
    {
        serwer.kill();
        serwer.waitForFinished(10000);
        ustawOdpowiadacz(nullptr);
        srodowisko().ustawKorzen(QString());
    }
};

Srodowisko200& srodowisko200()
{
    static Srodowisko200 s;
    return s;
}

} // namespace

static void BM_PobranieAktualizacji(benchmark::State& state)
{
    Srodowisko200& s = srodowisko200();
    TAutoAktualizacja a(QStringLiteral("Okrevia"));
    if (!a.PobierzListe()) {
        state.SkipWithError("lista");
        return;
    }
    qint64 wzrost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(s.program + QStringLiteral("/duzy.dat"));
        const qint64 przed = rssKb();
        qint64 szczyt = przed;
        QTimer probkowanie;
        QObject::connect(&probkowanie, &QTimer::timeout, [&] { szczyt = qMax(szczyt, rssKb()); });
        probkowanie.start(5);
        state.ResumeTiming();
        if (a.PobierzWybrane({0}, {}) != 1) state.SkipWithError("pobieranie");
        state.PauseTiming();
        probkowanie.stop();
        szczyt = qMax(szczyt, rssKb());
        wzrost = qMax(wzrost, szczyt - przed);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kRozmiar);
    state.counters["rss_wzrost_MB"] = double(wzrost) / 1024.0;
}

static void BM_PobranieCurl(benchmark::State& state)
{
    Srodowisko200& s = srodowisko200();
    const QString cel = s.program + QStringLiteral("/curl.dat");
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), cel, s.adres + QStringLiteral("pliki/duzy.dat")});
        if (!curl.waitForFinished(300000) || curl.exitCode() != 0) state.SkipWithError("curl");
    }
    QFile::remove(cel);
    state.SetBytesProcessed(state.iterations() * kRozmiar);
}

BENCHMARK(BM_PobranieAktualizacji)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PobranieCurl)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TNazwaAplikacji n;
    n.Produkt = QStringLiteral("Okrevia");
    n.Firma = QStringLiteral("QOR");
    n.Wersja = QStringLiteral("226.12.24.100");
    TNazwaAplikacji::ustawDlaProgramu(n);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
