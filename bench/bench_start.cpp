// Start-up costs: settings reads and writes, the scan for other running programs, the
// application step, and the whole program up to its first shown main window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/aplikacja.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/ustawienia.h"

using namespace qor;

namespace {
struct Korzen {
    QTemporaryDir katalog;
    OdpowiadaczSkryptowy odpowiadacz;
    Korzen()
    {
        srodowisko().ustawKorzen(katalog.path());
        ustawOdpowiadacz(&odpowiadacz);
        // A settings store of a working program: 40 sections of 10 values each.
        for (int s = 0; s < 40; ++s)
            for (int k = 0; k < 10; ++k)
                Ustawienia::ZapiszTekst(QStringLiteral("Sekcja %1").arg(s), QStringLiteral("Klucz %1").arg(k),
                                        QStringLiteral("wartość %1").arg(k));
    }
    ~Korzen()
    {
        ustawOdpowiadacz(nullptr);
        srodowisko().ustawKorzen(QString());
    }
};
} // namespace

static void BM_CzytajBool(benchmark::State& state)
{
    Korzen k;
    for (auto _ : state) benchmark::DoNotOptimize(Ustawienia::CzytajBool(QStringLiteral("Sekcja 39"), QStringLiteral("Klucz 9"), false));
}
BENCHMARK(BM_CzytajBool);

static void BM_ZapiszTekst(benchmark::State& state)
{
    Korzen k;
    int i = 0;
    for (auto _ : state) Ustawienia::ZapiszTekst(QStringLiteral("Sekcja 20"), QStringLiteral("Licznik"), QString::number(++i));
}
BENCHMARK(BM_ZapiszTekst)->Unit(benchmark::kMicrosecond);

static void BM_InneProgramy(benchmark::State& state)
{
    Korzen k;
    for (auto _ : state) benchmark::DoNotOptimize(InneProgramy(false, false));
    state.counters["procesy"] = double(ListaUruchomionych().size());
}
BENCHMARK(BM_InneProgramy)->Unit(benchmark::kMillisecond);

static void BM_KrokAplikacji(benchmark::State& state)
{
    Korzen k;
    for (auto _ : state) {
        WyczyscHaki();
        ZarejestrujHak({6, QStringLiteral("Aplikacja"), [] { return KrokAplikacji(); }, [] { KoniecAplikacji(); }});
        benchmark::DoNotOptimize(UruchomStart());
        UruchomKoniec();
    }
}
BENCHMARK(BM_KrokAplikacji)->Unit(benchmark::kMillisecond);

// The real program, from process start to its first shown main window.
static void BM_StartProgramuDoOkna(benchmark::State& state)
{
    const QString orba = QStringLiteral(OKREVIA_BIN_DIR "/orba");
    if (!QFile::exists(orba)) {
        state.SkipWithError("brak programu orba");
        return;
    }
    QTemporaryDir katalog;
    QDir().mkpath(katalog.filePath(QStringLiteral("program")));
    for (const char* plik : {"woj1999.dat", "Miasta.dat", "Kody.dat"})
        QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/") + QLatin1String(plik),
                    katalog.filePath(QStringLiteral("program/")) + QLatin1String(plik));
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_ROOT"), katalog.path());
    env.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(orba, {});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("orba nie zakończył się poprawnie");
            return;
        }
    }
}
BENCHMARK(BM_StartProgramuDoOkna)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
