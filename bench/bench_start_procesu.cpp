// The whole program up to its shown main window against the least Qt program that shows the map
// picture (bench/minimalny_qt.cpp: Qt Widgets, one QLabel, the bitmap as a resource, no library
// of the project), both as whole processes from start to exit, run interleaved 20 times each in the
// same conditions (a fresh settings root of their own, the shipped data), off-screen and, when
// Xvfb is installed, on an X server of their own. Reported: the medians of the wall time and of the
// peak memory (ru_maxrss) and their ratios against the minimal program.
//
// OKREVIA_ORBA_POPRZEDNIA=<folder> also runs the `orba` of another build (its bin folder, say a
// copy made before a change) in the same rounds, so an old and a new program are compared in the
// same minutes: its figures are the counters poprzednia_ms and poprzednia_MiB.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

struct Przebieg {
    double ms = -1;
    double mib = -1;
};

// One run of a program in the given environment: wall time from spawn to its end, and its peak
// resident memory.
Przebieg Uruchom(const QString& program, const QProcessEnvironment& env)
{
    std::vector<std::string> zmienne;
    for (const QString& z : env.toStringList()) zmienne.push_back(z.toStdString());
    std::vector<char*> envp;
    for (std::string& z : zmienne) envp.push_back(z.data());
    envp.push_back(nullptr);
    std::string sciezka = program.toStdString();
    char* argv[] = {sciezka.data(), nullptr};
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, sciezka.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return {};
    int status = 0;
    rusage zuzycie{};
    if (wait4(pid, &status, 0, &zuzycie) != pid) return {};
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {ms, double(zuzycie.ru_maxrss) / 1024.0};
}

QProcessEnvironment Srodowisko(const QString& korzen, const QString& platforma, const QString& ekran)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platforma);
    if (!ekran.isEmpty()) env.insert(QStringLiteral("DISPLAY"), ekran);
    env.insert(QStringLiteral("HOME"), korzen);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), korzen + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), korzen + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QOR_ROOT"), korzen);
    env.insert(QStringLiteral("QOR_PROGRAM_DIR"), kBin);
    env.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + korzen + QStringLiteral("/brak-szyny"));
    return env;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Porownaj(benchmark::State& st, const QString& platforma, const QString& ekran)
{
    QTemporaryDir korzenOrba, korzenMinimalny;
    const QProcessEnvironment envOrba = Srodowisko(korzenOrba.path(), platforma, ekran);
    const QProcessEnvironment envMin = Srodowisko(korzenMinimalny.path(), platforma, ekran);
    const QString orba = kBin + QStringLiteral("/orba");
    const QString minimalny = kBin + QStringLiteral("/okrevia_minimalny_qt");
    // The other build's program, with a settings root of its own and its own program folder.
    const QString folderPoprzedniej = qEnvironmentVariable("OKREVIA_ORBA_POPRZEDNIA");
    QTemporaryDir korzenPoprzedniej;
    QProcessEnvironment envPoprzedniej = Srodowisko(korzenPoprzedniej.path(), platforma, ekran);
    envPoprzedniej.insert(QStringLiteral("QOR_PROGRAM_DIR"), folderPoprzedniej);
    const QString poprzednia = folderPoprzedniej + QStringLiteral("/orba");
    // One run of each first: the settings stores exist then, as at every start but the first.
    Uruchom(orba, envOrba);
    Uruchom(minimalny, envMin);
    if (!folderPoprzedniej.isEmpty()) Uruchom(poprzednia, envPoprzedniej);
    std::vector<double> czasO, czasM, pamO, pamM, czasP, pamP;
    bool blad = false;
    for (auto _ : st) {
        for (int i = 0; i < 20; ++i) {
            const Przebieg m = Uruchom(minimalny, envMin);
            const Przebieg o = Uruchom(orba, envOrba);
            blad = blad || m.ms < 0 || o.ms < 0;
            czasM.push_back(m.ms);
            czasO.push_back(o.ms);
            pamM.push_back(m.mib);
            pamO.push_back(o.mib);
            if (!folderPoprzedniej.isEmpty()) {
                const Przebieg p = Uruchom(poprzednia, envPoprzedniej);
                blad = blad || p.ms < 0;
                czasP.push_back(p.ms);
                pamP.push_back(p.mib);
            }
        }
    }
    if (blad) st.SkipWithError("a run failed");
    st.counters["orba_ms"] = Mediana(czasO);
    st.counters["minimalny_ms"] = Mediana(czasM);
    st.counters["stosunek"] = Mediana(czasO) / Mediana(czasM);
    st.counters["orba_MiB"] = Mediana(pamO);
    st.counters["minimalny_MiB"] = Mediana(pamM);
    st.counters["stosunek_pamieci"] = Mediana(pamO) / Mediana(pamM);
    if (!folderPoprzedniej.isEmpty()) {
        st.counters["poprzednia_ms"] = Mediana(czasP);
        st.counters["poprzednia_MiB"] = Mediana(pamP);
        st.counters["poprzednia_stosunek"] = Mediana(czasP) / Mediana(czasM);
    }
}

void StartDoOknaOffscreen(benchmark::State& st) { Porownaj(st, QStringLiteral("offscreen"), {}); }
BENCHMARK(StartDoOknaOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// An X server of the benchmark's own (Xvfb on a display it picks), ended afterwards.
void StartDoOknaX11(benchmark::State& st)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        st.SkipWithError("no Xvfb");
        return;
    }
    int rura[2];
    if (pipe(rura) != 0) {
        st.SkipWithError("pipe");
        return;
    }
    const std::string fd = std::to_string(rura[1]);
    std::string program = xvfb.toStdString();
    std::string a1 = "-displayfd", a3 = "-screen", a4 = "0", a5 = "1600x1200x24", a6 = "-nolisten", a7 = "tcp";
    std::string a2 = fd;
    char* argv[] = {program.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        st.SkipWithError("Xvfb did not start");
        return;
    }
    close(rura[1]);
    char bufor[32] = {};
    const ssize_t n = read(rura[0], bufor, sizeof bufor - 1);
    close(rura[0]);
    if (n > 0) {
        const QString ekran = QStringLiteral(":") + QString::fromLatin1(bufor, int(n)).trimmed();
        Porownaj(st, QStringLiteral("xcb"), ekran);
    } else {
        st.SkipWithError("Xvfb gave no display");
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
BENCHMARK(StartDoOknaX11)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
