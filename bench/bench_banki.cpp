// The bank directory and the tax offices over the shipped data: naming the bank of an account and
// finding the office of a NIP, per call (a list of thousands of transfers calls them in a row).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include "business/banki.h"
#include "business/urzedy.h"
#include "business/walidacja.h"
#include "persistence/okna.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

struct Dane {
    QStringList konta, nipy;
    Dane()
    {
        static qor::OdpowiadaczSkryptowy odpowiadacz;
        qor::ustawOdpowiadacz(&odpowiadacz);
        if (!qor::WczytajOddzialy(kBin + QStringLiteral("/oddzialy.dat")) || !qor::WczytajUrzedy(kBin + QStringLiteral("/urzedy.dat")))
            std::abort();
        // One national account for every unit, in the order of the directory (the last ones are
        // the slowest for a walk over the list), and one valid NIP for every office prefix.
        qor::tQorList* o = qor::Oddzialy();
        for (int i = 0; i < o->Count(); ++i)
            konta << qor::NumerNRB(static_cast<TMalyBAnk*>(o->Items(i))->NumerRozliczeniowy + QStringLiteral("-71219812874"), true);
        qor::tQorList* u = qor::Urzedy();
        for (int i = 0; i < u->Count(); ++i)
            for (const QString& p :
                 {static_cast<TUrzadSkarbowy*>(u->Items(i))->PrefiksNIP1, static_cast<TUrzadSkarbowy*>(u->Items(i))->PrefiksNIP2}) {
                if (p.isEmpty()) continue;
                for (int n = 0; n < 1000; ++n) {
                    const QString nip = p + QStringLiteral("%1").arg(n * 997 % 1000000, 6, 10, QLatin1Char('0')) + QStringLiteral("0");
                    for (int c = 0; c < 10; ++c) {
                        QString t = nip;
                        t[9] = QChar(u'0' + c);
                        if (qor::SprawdzNIP(t)) {
                            nipy << t;
                            n = 1000;
                            break;
                        }
                    }
                }
            }
    }
};

Dane& dane()
{
    static Dane d;
    return d;
}

void BM_NazwaBanku(benchmark::State& st)
{
    const QStringList& k = dane().konta;
    qsizetype i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(qor::NazwaBanku(k[i]));
        if (++i == k.size()) i = 0;
    }
    st.SetLabel(QStringLiteral("%1 kont").arg(k.size()).toStdString());
}
BENCHMARK(BM_NazwaBanku);

void BM_UrzadDlaNIP(benchmark::State& st)
{
    const QStringList& n = dane().nipy;
    qsizetype i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(qor::UrzadDlaNIP(n[i]));
        if (++i == n.size()) i = 0;
    }
    st.SetLabel(QStringLiteral("%1 NIP-ów").arg(n.size()).toStdString());
}
BENCHMARK(BM_UrzadDlaNIP);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
