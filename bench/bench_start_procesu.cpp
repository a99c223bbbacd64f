// The whole program up to its shown main window against the minimal Qt program that shows the
// map picture (bench/minimalny_qt.cpp), both as whole processes from start to exit, run
// interleaved 20 times each in the same conditions (off-screen, a fresh settings root of their
// own, the shipped data). Reported: the medians and their ratio (limit: 1.5).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

double Uruchom(const QString& program, const QString& korzen)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QOR_ROOT"), korzen);
    env.insert(QStringLiteral("QOR_PROGRAM_DIR"), kBin);
    env.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + korzen + QStringLiteral("/brak-szyny"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void StartDoOkna(benchmark::State& st)
{
    QTemporaryDir korzenOrba, korzenMinimalny;
    // One run of each first: the settings stores exist then, as at every start but the first.
    Uruchom(kBin + QStringLiteral("/orba"), korzenOrba.path());
    Uruchom(kBin + QStringLiteral("/okrevia_minimalny_qt"), korzenMinimalny.path());
    std::vector<double> orba, minimalny;
    for (auto _ : st) {
        for (int i = 0; i < 20; ++i) {
            minimalny.push_back(Uruchom(kBin + QStringLiteral("/okrevia_minimalny_qt"), korzenMinimalny.path()));
            orba.push_back(Uruchom(kBin + QStringLiteral("/orba"), korzenOrba.path()));
        }
    }
    if (std::count(orba.begin(), orba.end(), -1.0) || std::count(minimalny.begin(), minimalny.end(), -1.0))
        st.SkipWithError("a run failed");
    st.counters["orba_ms"] = Mediana(orba);
    st.counters["minimalny_ms"] = Mediana(minimalny);
    st.counters["stosunek"] = Mediana(orba) / Mediana(minimalny);
}
BENCHMARK(StartDoOkna)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
