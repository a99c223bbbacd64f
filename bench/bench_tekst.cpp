// ZamienWszystko on a 1 MB text with 10,000 occurrences, as list fills and markup conversions
// run it: a plain replacement, a shrinking one that repeats over runs (two spaces -> one) and a
// growing one (CR LF -> "<br>").
#include <benchmark/benchmark.h>

#include <QString>

#include "persistence/porownanie.h"
#include "persistence/tekst.h"

namespace {

constexpr int kRozmiar = 1 << 20;
constexpr int kWystapienia = 10000;

// `rozmiar` characters of Polish words with `wstawka` placed `ile` times at even distances.
QString tekst(const QString& wstawka, int rozmiar = kRozmiar, int ile = kWystapienia)
{
    const QString slowa = QString::fromUtf8("Zażółć gęślą jaźń w powiecie łódzkim i żywieckim ");
    QString w;
    w.reserve(rozmiar + 64);
    const int odstep = rozmiar / ile - int(wstawka.size());
    for (int i = 0; i < ile; ++i) {
        for (int k = 0; k < odstep; ++k) w += slowa[(i + k) % slowa.size()];
        w += wstawka;
    }
    for (int k = 0; w.size() < rozmiar; ++k) w += slowa[k % slowa.size()];
    return w;
}

void zamien(benchmark::State& stan, const QString& szukany, const QString& zamiana, const QString& wstawka)
{
    const QString zrodlo = tekst(wstawka);
    for (auto _ : stan) {
        QString t = zrodlo;
        qor::ZamienWszystko(szukany, zamiana, t);
        benchmark::DoNotOptimize(t.constData());
    }
    stan.SetBytesProcessed(int64_t(stan.iterations()) * kRozmiar * 2);
}

void BM_ZamienWszystko_Zwykla(benchmark::State& s)
{
    zamien(s, QString::fromUtf8("ŁÓDŹ"), QStringLiteral("Lodz"), QString::fromUtf8("Łódź"));
}
void BM_ZamienWszystko_DwieSpacje(benchmark::State& s) { zamien(s, QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("     ")); }
void BM_ZamienWszystko_KoniecLinii(benchmark::State& s)
{
    zamien(s, QStringLiteral("\r\n"), QStringLiteral("<br>"), QStringLiteral("\r\n"));
}
void BM_ZamienWszystko_ZawieraSzukany(benchmark::State& s) { zamien(s, QStringLiteral("ii"), QStringLiteral("II"), QStringLiteral("ii")); }

// The same density of occurrences on texts from 256 kB to 4 MB: the time grows with the length.
void BM_ZamienWszystko_Skala(benchmark::State& stan)
{
    const int rozmiar = int(stan.range(0));
    const QString zrodlo = tekst(QStringLiteral("  "), rozmiar, rozmiar / 105);
    for (auto _ : stan) {
        QString t = zrodlo;
        qor::ZamienWszystko(QStringLiteral("  "), QStringLiteral(" "), t);
        benchmark::DoNotOptimize(t.constData());
    }
    stan.SetComplexityN(rozmiar);
}

} // namespace

BENCHMARK(BM_ZamienWszystko_Skala)->RangeMultiplier(4)->Range(1 << 18, 1 << 22)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ZamienWszystko_Zwykla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_DwieSpacje)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_KoniecLinii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_ZawieraSzukany)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
