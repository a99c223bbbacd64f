// Loading and saving list files of generic records: a narrow file of 30,000 records with filled
// texts (about 10 MB) and a wide one of 200,000. Bytes per second are those of the file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/pamiec_rekordow.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"
#include "persistence/zapis.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace qor;

namespace {

std::unique_ptr<tQorGenericLIst> lista(int n, bool szeroka)
{
    RejestrujTypyPodstawowe();
    auto l = std::make_unique<tQorGenericLIst>();
    l->WideCounts = szeroka;
    for (int i = 0; i < n; ++i) {
        auto* g = new TqorGenericItem;
        for (int k = 0; k < TqorGenericItem::N; ++k) g->S[k] = QStringLiteral("ąęł %1-%2").arg(i).arg(k);
        for (int k = 0; k < TqorGenericItem::N; ++k) {
            g->I[k] = i * k;
            g->C[k] = qint64(i) * 10000 + k;
            g->B[k] = (i + k) & 1;
            g->D[k] = 45000 + i * 0.001;
        }
        l->Add(g);
    }
    return l;
}

struct Plik {
    QTemporaryDir katalog;
    QString sciezka;
    qint64 rozmiar = 0;
    Plik(int n, bool szeroka)
    {
        srodowisko().ustawKorzen(katalog.path());
        sciezka = katalog.filePath(QStringLiteral("lista.dat"));
        auto l = lista(n, szeroka);
        tQorStream s;
        l->Store(s);
        s.SaveToFile(sciezka);
        rozmiar = s.Size();
    }
};

// Page faults of this process so far (those made present at once by the system count as well).
long BledyStron()
{
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

void Wczytanie(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    for (auto _ : st) {
        auto l = std::make_unique<tQorGenericLIst>();
        l->WideCounts = szeroka;
        if (!l->LoadFromFile(p.sciezka, false) || l->Count() != n) st.SkipWithError("load failed");
        benchmark::DoNotOptimize(l->Count());
        st.PauseTiming(); // freeing the records is not part of loading
        l.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
    st.counters["MB"] = double(p.rozmiar) / 1e6;
}

// A program's first load: the memory for the file's bytes and the records is fresh from the
// system (the previous load's memory is given back before each run), so the page faults and the
// zeroing of new pages count, as they do when a program opens its data at start.
void PierwszeWczytanie(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    long bledy = 0;
    for (auto _ : st) {
        st.PauseTiming();
        malloc_trim(0);
        ZwolnijZapasRekordow();
        const long bledyPrzed = BledyStron();
        st.ResumeTiming();
        auto l = std::make_unique<tQorGenericLIst>();
        l->WideCounts = szeroka;
        if (!l->LoadFromFile(p.sciezka, false) || l->Count() != n) st.SkipWithError("load failed");
        benchmark::DoNotOptimize(l->Count());
        st.PauseTiming();
        bledy += BledyStron() - bledyPrzed;
        l.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
    st.counters["MB"] = double(p.rozmiar) / 1e6;
    // Page faults per load (a huge page counts once): the memory really was new to the process.
    st.counters["bledy_stron"] = st.iterations() ? double(bledy) / double(st.iterations()) : 0;
}

void Zapis(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    tQorGenericLIst l;
    l.WideCounts = szeroka;
    l.LoadFromFile(p.sciezka, false);
    for (auto _ : st) {
        if (!l.SaveToFile(p.sciezka, false)) st.SkipWithError("save failed");
    }
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
    st.counters["MB"] = double(p.rozmiar) / 1e6;
}

// The stream alone, without the file system.
void WczytanieZPamieci(benchmark::State& st, int n, bool szeroka)
{
    auto zrodlo = lista(n, szeroka);
    tQorStream s;
    zrodlo->Store(s);
    const QByteArray dane = s.Data();
    for (auto _ : st) {
        tQorStream r(dane);
        auto l = std::make_unique<tQorGenericLIst>();
        l->WideCounts = szeroka;
        l->Load(r);
        benchmark::DoNotOptimize(l->Count());
        st.PauseTiming();
        l.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(st.iterations() * dane.size());
}

void ZapisDoPamieci(benchmark::State& st, int n, bool szeroka)
{
    auto l = lista(n, szeroka);
    qint64 rozmiar = 0;
    for (auto _ : st) {
        tQorStream s;
        l->Store(s);
        rozmiar = s.Size();
        benchmark::DoNotOptimize(s.constData());
    }
    st.SetBytesProcessed(st.iterations() * rozmiar);
}

// The two halves of a save: the image made into a buffer kept from the last save (as the list's
// save does), and the safe writer given a ready image.
void ObrazDoZapisu(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    tQorGenericLIst l;
    l.WideCounts = szeroka;
    l.LoadFromFile(p.sciezka, false);
    QByteArray zapas;
    for (auto _ : st) {
        tQorStream s;
        s.PrzejmijBufor(std::move(zapas));
        s.WideCounts = szeroka;
        s.Rezerwuj(p.rozmiar + p.rozmiar / 8 + 4096);
        l.Store(s);
        benchmark::DoNotOptimize(s.constData());
        zapas = s.OddajBufor();
    }
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
}

void ZapisGotowegoObrazu(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    QFile f(p.sciezka);
    f.open(QIODevice::ReadOnly);
    const QByteArray dane = f.readAll();
    for (auto _ : st)
        if (!ZapiszPlikBezpiecznie(p.sciezka, dane)) st.SkipWithError("save failed");
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
}

// A reader of the texts: the search of a pick list through the records' export lines, for a text
// no record holds (every record read).
void SzukanieWRekordach(benchmark::State& st, int n)
{
    auto l = lista(n, false);
    QStringList linie;
    QList<tQorTrwaly*> obiekty;
    for (tQorTrwaly* t : l->items()) {
        linie << QStringLiteral("pozycja");
        obiekty << t;
    }
    const QString szukany = QStringLiteral("żółw");
    for (auto _ : st) benchmark::DoNotOptimize(SzukajWLiscie(&linie, obiekty, szukany));
}

// The limits the loader and the saver are measured against, on the same file in the same run:
// reading the file with read() and copying its bytes once (memcpy), and writing it with the raw
// system calls of a safe save (temporary file in the folder, write, fdatasync, rename, fsync of
// the folder).
// The raw system calls of a safe save of `dane` over `sciezka` in `folder`.
void SurowyBezpiecznyZapis(const QByteArray& sciezka, const QByteArray& folder, const QByteArray& dane)
{
    QByteArray wzor = sciezka + ".zapis-XXXXXX";
    const int fd = ::mkostemp(wzor.data(), O_CLOEXEC);
    qint64 z = 0;
    while (z < dane.size()) {
        const ssize_t w = ::write(fd, dane.constData() + z, size_t(dane.size() - z));
        if (w <= 0) break;
        z += w;
    }
    ::fdatasync(fd);
    ::close(fd);
    ::rename(wzor.constData(), sciezka.constData());
    const int d = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
}

void SuroweWczytanie(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    const QByteArray sciezka = QFile::encodeName(p.sciezka);
    std::vector<char> bufor(size_t(p.rozmiar)), kopia(size_t(p.rozmiar));
    for (auto _ : st) {
        const int fd = ::open(sciezka.constData(), O_RDONLY | O_CLOEXEC);
        struct stat s {};
        ::fstat(fd, &s);
        qint64 przeczytane = 0;
        while (przeczytane < s.st_size) {
            const ssize_t r = ::read(fd, bufor.data() + przeczytane, size_t(s.st_size - przeczytane));
            if (r <= 0) break;
            przeczytane += r;
        }
        ::close(fd);
        std::memcpy(kopia.data(), bufor.data(), size_t(przeczytane));
        benchmark::DoNotOptimize(kopia.data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
}

void SurowyZapis(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    QFile f(p.sciezka);
    f.open(QIODevice::ReadOnly);
    const QByteArray dane = f.readAll();
    const QByteArray sciezka = QFile::encodeName(p.sciezka);
    const QByteArray folder = QFile::encodeName(p.katalog.path());
    for (auto _ : st) SurowyBezpiecznyZapis(sciezka, folder, dane);
    st.SetBytesProcessed(st.iterations() * p.rozmiar);
}

// The records in memory against the file's size (what the allocator holds for them).
void PamiecRekordow(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    double stosunek = 0;
    for (auto _ : st) {
        st.PauseTiming();
        malloc_trim(0);
        ZwolnijZapasRekordow();
        const size_t przed = mallinfo2().uordblks + size_t(PamiecBlokowRekordow());
        st.ResumeTiming();
        auto l = std::make_unique<tQorGenericLIst>();
        l->WideCounts = szeroka;
        l->LoadFromFile(p.sciezka, false);
        st.PauseTiming();
        // What the allocator holds for them and the blocks the records were cut from.
        stosunek = double(mallinfo2().uordblks + size_t(PamiecBlokowRekordow()) - przed) / double(p.rozmiar);
        l.reset();
        st.ResumeTiming();
    }
    st.counters["pamiec_do_pliku"] = stosunek;
}

// The figures as ratios to their limits, measured in turns inside one benchmark so that the
// load of a shared machine hits both sides alike: each repetition reads the file with read() (into
// a reused buffer), loads the list into reused memory, loads it into fresh memory, writes the
// image with the raw calls of a safe save and saves the list; the order of each pair alternates.
// The counters are the medians of the per-repetition ratios (1.0 = as fast as the limit).
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double Czas(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void NaPrzemian(benchmark::State& st, int n, bool szeroka)
{
    Plik p(n, szeroka);
    const QByteArray sciezka = QFile::encodeName(p.sciezka);
    const QByteArray folder = QFile::encodeName(p.katalog.path());
    std::vector<char> bufor(size_t(p.rozmiar)), kopia(size_t(p.rozmiar));
    QByteArray dane;
    {
        QFile f(p.sciezka);
        f.open(QIODevice::ReadOnly);
        dane = f.readAll();
    }
    auto surowyOdczyt = [&] {
        const int fd = ::open(sciezka.constData(), O_RDONLY | O_CLOEXEC);
        qint64 przeczytane = 0;
        while (przeczytane < p.rozmiar) {
            const ssize_t r = ::read(fd, bufor.data() + przeczytane, size_t(p.rozmiar - przeczytane));
            if (r <= 0) break;
            przeczytane += r;
        }
        ::close(fd);
        std::memcpy(kopia.data(), bufor.data(), size_t(przeczytane));
        benchmark::DoNotOptimize(kopia.data());
    };
    auto surowyZapis = [&] { SurowyBezpiecznyZapis(sciezka, folder, dane); };
    auto wczytaj = [&](std::unique_ptr<tQorGenericLIst>& l) {
        l = std::make_unique<tQorGenericLIst>();
        l->WideCounts = szeroka;
        if (!l->LoadFromFile(p.sciezka, false) || l->Count() != n) st.SkipWithError("load failed");
    };
    std::vector<double> doOdczytu, pierwszyDoOdczytu, zapisDoSurowego;
    tQorGenericLIst doZapisu;
    doZapisu.WideCounts = szeroka;
    doZapisu.LoadFromFile(p.sciezka, false);
    int i = 0;
    for (auto _ : st) {
        std::unique_ptr<tQorGenericLIst> l;
        const bool naprzod = (i++ % 2) == 0;
        double tOdczyt = 0, tWczytanie = 0, tPierwsze = 0, tSurowy = 0, tZapis = 0;
        if (naprzod) tOdczyt = Czas(surowyOdczyt);
        tWczytanie = Czas([&] { wczytaj(l); });
        if (!naprzod) tOdczyt = Czas(surowyOdczyt);
        l.reset();
        malloc_trim(0); // the next load gets its memory fresh from the system
        ZwolnijZapasRekordow();
        tPierwsze = Czas([&] { wczytaj(l); });
        l.reset();
        if (naprzod) tSurowy = Czas(surowyZapis);
        tZapis = Czas([&] {
            if (!doZapisu.SaveToFile(p.sciezka, false)) st.SkipWithError("save failed");
        });
        if (!naprzod) tSurowy = Czas(surowyZapis);
        doOdczytu.push_back(tOdczyt / tWczytanie);
        pierwszyDoOdczytu.push_back(tOdczyt / tPierwsze);
        zapisDoSurowego.push_back(tSurowy / tZapis);
    }
    st.counters["wczytanie_do_read"] = Mediana(doOdczytu);
    st.counters["pierwsze_do_read"] = Mediana(pierwszyDoOdczytu);
    st.counters["zapis_do_surowego"] = Mediana(zapisDoSurowego);
    st.counters["powtorzenia"] = double(doOdczytu.size());
}

} // namespace

BENCHMARK_CAPTURE(NaPrzemian, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->Iterations(24)->UseRealTime();
BENCHMARK_CAPTURE(NaPrzemian, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_CAPTURE(SuroweWczytanie, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SurowyZapis, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SuroweWczytanie, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SurowyZapis, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PamiecRekordow, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(PamiecRekordow, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->Iterations(2);

// The file benchmarks count wall time: saving waits for the data to reach the disk.
BENCHMARK_CAPTURE(Wczytanie, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zapis, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PierwszeWczytanie, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PierwszeWczytanie, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Wczytanie, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zapis, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ObrazDoZapisu, waska_30000, 30000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ObrazDoZapisu, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisGotowegoObrazu, waska_30000, 30000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ZapisGotowegoObrazu, szeroka_200000, 200000, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SzukanieWRekordach, 3000, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WczytanieZPamieci, waska_30000, 30000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisDoPamieci, waska_30000, 30000, false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
