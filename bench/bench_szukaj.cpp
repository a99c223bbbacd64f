// Both county searches over the real tree ("woj1999.dat" made by the build next to the program).
//   postal code: a full code, and a prefix found in many counties
//   place name:  with the upper-cased texts kept between searches (as the program runs), and
//                with them dropped before every search (upper-casing every county's texts)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "map/model/powiaty.h"
#include "map/szukaj.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

using namespace qor::mapa;

namespace {

bool Wczytaj()
{
    static bool wczytane = [] {
        const QString plik = QStringLiteral(OKREVIA_BIN_DIR "/woj1999.dat");
        if (!QFile::exists(plik)) return false;
        static QTemporaryDir korzen;
        qor::srodowisko().ustawKorzen(korzen.path());
        static qor::OdpowiadaczSkryptowy odp;
        qor::ustawOdpowiadacz(&odp);
        qor::srodowisko().ustawFolderProgramu(QStringLiteral(OKREVIA_BIN_DIR));
        WczytajWojewodztwa();
        return LiczbaWojewodztw() > 0;
    }();
    return wczytane;
}

void BM_SzukajKodu(benchmark::State& st, const char* kod)
{
    if (!Wczytaj()) {
        st.SkipWithError("woj1999.dat missing");
        return;
    }
    const QString k = QString::fromUtf8(kod);
    qsizetype n = 0;
    for (auto _ : st) {
        auto w = ZnajdzPowiatyKodu(k);
        n = w.size();
        benchmark::DoNotOptimize(w);
    }
    st.counters["wyniki"] = double(n);
}
BENCHMARK_CAPTURE(BM_SzukajKodu, pelny_kod, "00-950")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SzukajKodu, prefiks, "05-")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SzukajKodu, brak, "99-999")->Unit(benchmark::kMicrosecond);

void BM_SzukajMiejscowosci(benchmark::State& st, const char* nazwa, bool odNowa)
{
    if (!Wczytaj()) {
        st.SkipWithError("woj1999.dat missing");
        return;
    }
    const QString n = QString::fromUtf8(nazwa);
    ZnajdzPowiatyMiejscowosci(n); // the program's first search fills the kept texts
    for (auto _ : st) {
        if (odNowa) ZapomnijWielkieLitery();
        auto w = ZnajdzPowiatyMiejscowosci(n);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK_CAPTURE(BM_SzukajMiejscowosci, zachowane_wielkie, "ŁÓDŹ", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SzukajMiejscowosci, wielkie_od_nowa, "ŁÓDŹ", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SzukajMiejscowosci, brak_od_nowa, "Nieistniejące", true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
