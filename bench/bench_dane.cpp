// The map data: loading "woj1999.dat" at start-up, and the whole generator run (the bitmap,
// the points and the builder's text, then woj1999.dat, Miasta.dat and Kody.dat).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "map/model/powiaty.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

QString FolderZrodel()
{
    QFile f(kBin + QStringLiteral("/../CMakeCache.txt"));
    if (f.open(QIODevice::ReadOnly))
        for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (l.startsWith(QStringLiteral("OKREVIA_SOURCE_DATA:"))) return l.section(u'=', 1).trimmed();
    return QStringLiteral(OKREVIA_SOURCE_DIR "/../shared/data");
}

void WczytanieWoj1999(benchmark::State& stan)
{
    qor::OdpowiadaczSkryptowy odpowiadacz;
    qor::ustawOdpowiadacz(&odpowiadacz);
    qor::srodowisko().ustawFolderProgramu(kBin);
    for (auto _ : stan) {
        WczytajWojewodztwa();
        benchmark::DoNotOptimize(Wojewodztwa);
    }
    if (LiczbaWojewodztw() != 16 || !odpowiadacz.komunikaty().isEmpty()) stan.SkipWithError("woj1999.dat nie wczytał się");
    qor::ustawOdpowiadacz(nullptr);
}
BENCHMARK(WczytanieWoj1999)->Unit(benchmark::kMillisecond);

bool Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kBin + QLatin1Char('/') + program, argumenty);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void CalyGenerator(benchmark::State& stan)
{
    const QString zrodla = FolderZrodel();
    for (auto _ : stan) {
        QTemporaryDir cel;
        if (!Uruchom(QStringLiteral("okrevia_mapgen"), {zrodla, cel.filePath(QStringLiteral("mapa.bmp")), cel.path()}) ||
            !Uruchom(QStringLiteral("okrevia_dane"), {zrodla, cel.path()})) {
            stan.SkipWithError("generator zakończył się błędem");
            break;
        }
    }
}
BENCHMARK(CalyGenerator)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
