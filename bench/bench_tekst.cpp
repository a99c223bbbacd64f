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

// 1 MB of Polish words with `wstawka` placed 10,000 times at even distances.
QString tekst(const QString& wstawka)
{
    const QString slowa = QString::fromUtf8("Zażółć gęślą jaźń w powiecie łódzkim i żywieckim ");
    QString w;
    w.reserve(kRozmiar + 64);
    const int odstep = kRozmiar / kWystapienia - int(wstawka.size());
    for (int i = 0; i < kWystapienia; ++i) {
        for (int k = 0; k < odstep; ++k)
            w += slowa[(i + k) % slowa.size()];
        w += wstawka;
    }
    for (int k = 0; w.size() < kRozmiar; ++k)
        w += slowa[k % slowa.size()];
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
void BM_ZamienWszystko_DwieSpacje(benchmark::State& s)
{
    zamien(s, QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("     "));
}
void BM_ZamienWszystko_KoniecLinii(benchmark::State& s)
{
    zamien(s, QStringLiteral("\r\n"), QStringLiteral("<br>"), QStringLiteral("\r\n"));
}
void BM_ZamienWszystko_ZawieraSzukany(benchmark::State& s)
{
    zamien(s, QStringLiteral("ii"), QStringLiteral("II"), QStringLiteral("ii"));
}

} // namespace

BENCHMARK(BM_ZamienWszystko_Zwykla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_DwieSpacje)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_KoniecLinii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZamienWszystko_ZawieraSzukany)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
