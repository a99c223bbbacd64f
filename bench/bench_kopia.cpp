// A big copy of about 100 MB of data files (list files of generic records that look like
// contractors, invoices and goods), and extracting every file from it again, side by side with
// `gzip -6` and `gunzip` on the same files in the same run. Bytes per second are those of the
// data files; the counters give the archive's and the gzip files' sizes.
// ArchiwumWzgledemGzip and RozpakowanieWzgledemGunzip time the cabinet and the gzip tool in turns
// within every iteration (one `gzip -6 -c` over all files, one `gunzip -c`), for 1 thread and for
// as many as the machine has: `razy_gzip` is the gzip tool's time over the cabinet's (above 1:
// the cabinet is faster), `obciazenie` the load average (1 minute) when the run began, `rdzenie`
// the cores the process may run on (`taskset`), `rdzenie_zajete` the processor time the cabinet
// used over its wall-clock time: how many cores it kept busy on average (below `watki` on
// `rdzenie` free cores: a part that runs alone; below it only under load: cores taken by others).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>

#include "app/cab/qorcab.h"
#include "app/qorbackup.h"
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/okna.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"

using namespace qor;

namespace {

const char* const kImiona[] = {"Jan",    "Anna",    "Piotr", "Katarzyna", "Krzysztof", "Małgorzata", "Andrzej", "Agnieszka",
                               "Tomasz", "Barbara", "Paweł", "Ewa",       "Michał",    "Zofia",      "Łukasz",  "Joanna"};
const char* const kNazwiska[] = {"Nowak",     "Kowalski",  "Wiśniewski", "Wójcik",    "Kowalczyk", "Kamiński",  "Lewandowski",
                                 "Zieliński", "Szymański", "Woźniak",    "Dąbrowski", "Kozłowski", "Jankowski", "Mazur"};
const char* const kMiasta[] = {"Warszawa", "Kraków",    "Łódź",     "Wrocław", "Poznań",      "Gdańsk", "Szczecin", "Bydgoszcz",
                               "Lublin",   "Białystok", "Katowice", "Gdynia",  "Częstochowa", "Radom",  "Toruń",    "Kielce"};
const char* const kUlice[] = {"Armii Krajowej", "Mickiewicza", "Słowackiego", "Kościuszki", "Piłsudskiego", "Polna",        "Leśna",
                              "Lipowa",         "Ogrodowa",    "Długa",       "Kwiatowa",   "Szkolna",      "Jana Pawła II"};
const char* const kTowary[] = {"Usługa transportowa", "Papier A4 80 g",      "Toner czarny",      "Konsultacja księgowa",
                               "Krzesło biurowe",     "Abonament serwisowy", "Materiały biurowe", "Naprawa drukarki"};

template <size_t N>
QString los(QRandomGenerator& g, const char* const (&t)[N])
{
    return QString::fromUtf8(t[g.bounded(int(N))]);
}

// One list file of generic records, ~10 MB (a narrow list holds at most 32767 records).
qint64 zapiszListe(const QString& sciezka, int rekordow, quint32 ziarno)
{
    QRandomGenerator g(ziarno);
    tQorGenericLIst l;
    for (int i = 0; i < rekordow; ++i) {
        auto* r = new TqorGenericItem;
        const QString imie = los(g, kImiona), nazwisko = los(g, kNazwiska), miasto = los(g, kMiasta);
        r->S[0] = imie + QLatin1Char(' ') + nazwisko;
        r->S[1] = QStringLiteral("ul. %1 %2/%3").arg(los(g, kUlice)).arg(g.bounded(1, 200)).arg(g.bounded(1, 60));
        r->S[2] = QStringLiteral("%1-%2 %3").arg(g.bounded(10, 99)).arg(g.bounded(100, 999)).arg(miasto);
        r->S[3] = QStringLiteral("%1").arg(qint64(g.bounded(1000000000)) * 10 + g.bounded(10), 10, 10, QLatin1Char('0'));
        r->S[4] = QStringLiteral("FV/%1/2024").arg(i + 1);
        r->S[5] = los(g, kTowary);
        r->S[6] = g.bounded(4) == 0 ? QStringLiteral("Płatność przelewem w terminie 14 dni") : QString();
        r->S[7] = QStringLiteral("%1.%2@example.pl").arg(imie.toLower(), nazwisko.toLower());
        r->S[8] = g.bounded(3) == 0
                      ? QStringLiteral("+48 %1 %2 %3").arg(g.bounded(500, 899)).arg(g.bounded(100, 999)).arg(g.bounded(100, 999))
                      : QString();
        for (int k = 0; k < TqorGenericItem::N; ++k) {
            r->I[k] = k < 3 ? g.bounded(1000) : 0;
            r->C[k] = k < 4 ? qint64(g.bounded(10000000)) * 100 : 0;
            r->B[k] = k < 2 ? quint8(g.bounded(2)) : 0;
            r->D[k] = k < 2 ? 45292.0 + g.bounded(366) + g.bounded(86400) / 86400.0 : 0.0;
        }
        l.Add(r);
    }
    tQorStream s;
    l.Store(s);
    s.SaveToFile(sciezka);
    return s.Size();
}

struct Dane {
    QTemporaryDir katalog;
    QStringList pliki;
    qint64 bajty = 0;
    OdpowiadaczSkryptowy nikt;
    Dane()
    {
        RejestrujTypyPodstawowe();
        srodowisko().ustawKorzen(katalog.path());
        ustawOdpowiadacz(&nikt);
        const QString program = QDir(srodowisko().folderProgramu()).absolutePath() + QLatin1Char('/');
        // Ten user-data kinds of about 10 MB each.
        const int rodzaje[] = {1, 2, 3, 4, 5, 6, 8, 10, 14, 17};
        quint32 ziarno = 1;
        for (const int k : rodzaje) {
            const QString p = program + DomyslnaNazwaPliku(k);
            bajty += zapiszListe(p, 30000, ziarno++);
            pliki << p;
        }
        for (auto& p : DataPaths()) p.clear();
    }
    static Dane& jedne()
    {
        static Dane d;
        return d;
    }
};

QString gz(const QString& p) { return p + QStringLiteral(".gz"); }

bool uruchom(const QString& program, const QStringList& argumenty, const QString& wejscie, const QString& wyjscie)
{
    QProcess p;
    p.setStandardInputFile(wejscie);
    p.setStandardOutputFile(wyjscie);
    p.start(program, argumenty);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void DuzaKopia(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    qint64 rozmiar = 0;
    for (auto _ : st) {
        if (!ZrobDuzaKopie(QString(), QString(), false, false, false)) st.SkipWithError("big copy failed");
        st.PauseTiming();
        rozmiar = QFileInfo(OstatniaDuzaKopia()).size();
        QFile::remove(OstatniaDuzaKopia());
        st.ResumeTiming();
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
    st.counters["dane_MB"] = double(d.bajty) / 1e6;
    st.counters["archiwum_MB"] = double(rozmiar) / 1e6;
}

void Rozpakowanie(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    if (!ZrobDuzaKopie(QString(), QString(), false, false, false)) {
        st.SkipWithError("big copy failed");
        return;
    }
    const QString archiwum = OstatniaDuzaKopia();
    const QString cel = d.katalog.filePath(QStringLiteral("rozpakowane"));
    QDir().mkpath(cel);
    for (auto _ : st) {
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.ReadContents();
        QList<QPair<QString, QString>> wpisy;
        for (const TCABFileEntry& e : cab.CABFileContents) wpisy.append({e.Name, cel + QLatin1Char('/') + e.Name});
        if (cab.ExtractMany(wpisy) != wpisy.size()) st.SkipWithError(qPrintable(cab.OstatniBlad()));
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
    QFile::remove(archiwum);
}

void Gzip6(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    qint64 rozmiar = 0;
    for (auto _ : st) {
        rozmiar = 0;
        for (const QString& p : d.pliki) {
            if (!uruchom(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c")}, p, gz(p))) st.SkipWithError("gzip failed");
            rozmiar += QFileInfo(gz(p)).size();
        }
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
    st.counters["gzip_MB"] = double(rozmiar) / 1e6;
}

void Gunzip(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    for (const QString& p : d.pliki)
        if (!QFileInfo::exists(gz(p))) uruchom(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c")}, p, gz(p));
    const QString cel = d.katalog.filePath(QStringLiteral("gunzip"));
    QDir().mkpath(cel);
    for (auto _ : st) {
        for (const QString& p : d.pliki)
            if (!uruchom(QStringLiteral("gunzip"), {QStringLiteral("-c")}, gz(p), cel + QLatin1Char('/') + QFileInfo(p).fileName()))
                st.SkipWithError("gunzip failed");
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
}

double obciazenie()
{
    double l[1] = {0};
    return getloadavg(l, 1) == 1 ? l[0] : -1;
}

// The processor time this process has used so far (user and system, its threads together; the
// gzip tools are child processes and are not counted).
double czasProcesora()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Cores this process may run on (the affinity mask, as `taskset` sets it).
int rdzenieMaski()
{
    cpu_set_t m;
    CPU_ZERO(&m);
    return sched_getaffinity(0, sizeof m, &m) == 0 ? CPU_COUNT(&m) : -1;
}

int watkiZArgumentu(const benchmark::State& st) { return st.range(0) > 0 ? int(st.range(0)) : qBound(1, QThread::idealThreadCount(), 16); }

// All the files gzipped -6 into one stream, as the yardstick of the cabinet's compression.
bool gzipWszystkie(const QStringList& pliki, const QString& cel)
{
    QProcess p;
    p.setStandardOutputFile(cel);
    p.start(QStringLiteral("gzip"), QStringList{QStringLiteral("-6"), QStringLiteral("-c")} + pliki);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// `f` timed: its wall time in seconds, added to `czas`; the process's processor time meanwhile
// added to `procesor`.
template <class F>
double ZmierzNasz(double& czas, double& procesor, F f)
{
    QElapsedTimer t;
    const double p0 = czasProcesora();
    t.start();
    f();
    const double s = double(t.nsecsElapsed()) / 1e9;
    procesor += czasProcesora() - p0;
    czas += s;
    return s;
}

// Ours and the yardstick timed in turns, which of them goes first swapped every call, so neither
// always finds the caches as the other left them; the time is ours.
template <class Nasz, class Obcy>
double NaZmiane(bool& kolejnosc, Nasz nasz, Obcy obcy)
{
    double s;
    if (kolejnosc) {
        obcy();
        s = nasz();
    } else {
        s = nasz();
        obcy();
    }
    kolejnosc = !kolejnosc;
    return s;
}

// Both timed in turns, the order swapped every iteration; the reported time is the cabinet's.
void ArchiwumWzgledemGzip(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    const int watki = watkiZArgumentu(st);
    const double l = obciazenie();
    const QString archiwum = d.katalog.filePath(QStringLiteral("porownanie.cab"));
    const QString wszystkieGz = d.katalog.filePath(QStringLiteral("wszystkie.gz"));
    double gzip = 0, cab = 0, procesor = 0;
    qint64 rozmiar = 0, rozmiarGz = 0;
    bool kolejnosc = false;
    for (auto _ : st) {
        auto zrobCab = [&] {
            return ZmierzNasz(cab, procesor, [&] {
                TCABFile c;
                c.CABFile = archiwum;
                c.Watki = watki;
                for (const QString& p : d.pliki) c.CABFileContents.Add(p);
                c.Create();
            });
        };
        auto zrobGzip = [&] {
            QElapsedTimer t;
            t.start();
            if (!gzipWszystkie(d.pliki, wszystkieGz)) st.SkipWithError("gzip failed");
            gzip += double(t.nsecsElapsed()) / 1e9;
        };
        st.SetIterationTime(NaZmiane(kolejnosc, zrobCab, zrobGzip));
        rozmiar = QFileInfo(archiwum).size();
        rozmiarGz = QFileInfo(wszystkieGz).size();
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
    st.counters["razy_gzip"] = cab > 0 ? gzip / cab : 0;
    st.counters["watki"] = watki;
    st.counters["rdzenie"] = rdzenieMaski();
    st.counters["rdzenie_zajete"] = cab > 0 ? procesor / cab : 0;
    st.counters["obciazenie"] = l;
    st.counters["archiwum_MB"] = double(rozmiar) / 1e6;
    st.counters["gzip_MB"] = double(rozmiarGz) / 1e6;
}

void RozpakowanieWzgledemGunzip(benchmark::State& st)
{
    Dane& d = Dane::jedne();
    const int watki = watkiZArgumentu(st);
    const double l = obciazenie();
    const QString archiwum = d.katalog.filePath(QStringLiteral("porownanie.cab"));
    const QString wszystkieGz = d.katalog.filePath(QStringLiteral("wszystkie.gz"));
    {
        TCABFile c;
        c.CABFile = archiwum;
        for (const QString& p : d.pliki) c.CABFileContents.Add(p);
        c.Create();
        gzipWszystkie(d.pliki, wszystkieGz);
    }
    const QString cel = d.katalog.filePath(QStringLiteral("porownanie"));
    QDir().mkpath(cel);
    double gunzip = 0, cab = 0, procesor = 0;
    bool kolejnosc = false;
    for (auto _ : st) {
        auto zrobCab = [&] {
            return ZmierzNasz(cab, procesor, [&] {
                TCABFile c;
                c.CABFile = archiwum;
                c.Watki = watki;
                c.ReadContents();
                QList<QPair<QString, QString>> wpisy;
                for (const TCABFileEntry& e : c.CABFileContents) wpisy.append({e.Name, cel + QLatin1Char('/') + e.Name});
                if (c.ExtractMany(wpisy) != wpisy.size()) st.SkipWithError(qPrintable(c.OstatniBlad()));
            });
        };
        auto zrobGunzip = [&] {
            QElapsedTimer t;
            t.start();
            if (!uruchom(QStringLiteral("gunzip"), {QStringLiteral("-c")}, wszystkieGz, cel + QStringLiteral("/wszystkie")))
                st.SkipWithError("gunzip failed");
            gunzip += double(t.nsecsElapsed()) / 1e9;
        };
        st.SetIterationTime(NaZmiane(kolejnosc, zrobCab, zrobGunzip));
    }
    st.SetBytesProcessed(st.iterations() * d.bajty);
    st.counters["razy_gunzip"] = cab > 0 ? gunzip / cab : 0;
    st.counters["watki"] = watki;
    st.counters["rdzenie"] = rdzenieMaski();
    st.counters["rdzenie_zajete"] = cab > 0 ? procesor / cab : 0;
    st.counters["obciazenie"] = l;
}

} // namespace

BENCHMARK(ArchiwumWzgledemGzip)->ArgName("watki")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(RozpakowanieWzgledemGunzip)->ArgName("watki")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(DuzaKopia)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Gzip6)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Rozpakowanie)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Gunzip)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_MAIN();
