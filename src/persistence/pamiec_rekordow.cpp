#include "persistence/pamiec_rekordow.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace qor {
namespace {

constexpr std::size_t kWyrownanie = 16;
#if defined(__SANITIZE_ADDRESS__)
#define QOR_BEZ_BLOKOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_BEZ_BLOKOW 1
#endif
#endif
#ifdef QOR_BEZ_BLOKOW
// The sanitizer sees every record only when each comes from the allocator.
constexpr qint64 kOdIlu = std::numeric_limits<qint64>::max();
#else
constexpr qint64 kOdIlu = 4 << 20; // smaller lists use the allocator
#endif
constexpr std::size_t kDuzaStrona = 2u << 20;
constexpr qint64 kOtwarty = qint64(1) << 60;

struct Blok {
    char* poczatek = nullptr;
    std::size_t rozmiar = 0; // where records may be cut (the pages present)
    std::size_t mapa = 0;    // mapped (the pages beyond `rozmiar` were given back)
    std::size_t uzyte = 0;   // cut so far (only the owning range's thread cuts)
    // A file read inside the block: records are cut below plik + *pozycja (below plik while
    // pozycja is null). No file: plik is null.
    char* plik = nullptr;
    const qint64* pozycja = nullptr;
    qint64 wyciete = 0;      // records cut by the open range, counted into `zywe` at its end
    // Records cut and not yet freed; while the range is open it also holds kOtwarty (so that
    // frees during the range never bring it to zero) and leaves the range's cuts uncounted.
    std::atomic<qint64> zywe{0};
};

std::mutex& blokada()
{
    static std::mutex m;
    return m;
}
// The blocks, sorted by address.
std::vector<Blok*>& bloki()
{
    static auto* b = new std::vector<Blok*>;
    return *b;
}
std::atomic<int> gLiczbaBlokow{0};
std::atomic<qint64> gPamiec{0};
thread_local Blok* tBiezacy = nullptr;
// The last block given back, kept for the next large list (a data set read again, a list read
// after it was closed): its pages are present already. ZwolnijZapasRekordow gives it back.
Blok* gZapas = nullptr;

std::size_t wGore(std::size_t n, std::size_t w) { return (n + w - 1) / w * w; }

Blok* BlokAdresu(const void* p)
{
    auto& b = bloki();
    auto it = std::upper_bound(b.begin(), b.end(), static_cast<const char*>(p),
                               [](const char* a, const Blok* x) { return a < x->poczatek; });
    if (it == b.begin()) return nullptr;
    Blok* k = *(it - 1);
    return static_cast<const char*>(p) < k->poczatek + k->rozmiar ? k : nullptr;
}

void Oddaj(Blok* k)
{
    Blok* doZwolnienia = k;
    {
        std::lock_guard<std::mutex> l(blokada());
        auto& b = bloki();
        b.erase(std::remove(b.begin(), b.end(), k), b.end());
        gLiczbaBlokow.store(int(b.size()), std::memory_order_release);
        gPamiec.fetch_sub(qint64(k->rozmiar), std::memory_order_relaxed);
        if (!gZapas) {
            gZapas = k;
            doZwolnienia = nullptr;
        }
    }
    if (doZwolnienia) {
        ::munmap(doZwolnienia->poczatek, doZwolnienia->mapa);
        delete doZwolnienia;
    }
}

void Obecne(char* od, std::size_t ile)
{
    if (!ile) return;
#ifdef MADV_HUGEPAGE
    ::madvise(od, ile, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(od, ile, MADV_POPULATE_WRITE); // older systems: faults as the records come
#endif
}

void Zarejestruj(Blok* k)
{
    auto& b = bloki();
    b.insert(std::upper_bound(b.begin(), b.end(), k, [](const Blok* a, const Blok* x) { return a->poczatek < x->poczatek; }), k);
    gLiczbaBlokow.store(int(b.size()), std::memory_order_release);
    gPamiec.fetch_add(qint64(k->rozmiar), std::memory_order_relaxed);
}

// `plik`: the bytes of a file to be read into the block (0: none).
Blok* NowyBlok(qint64 bajty, qint64 plik)
{
    const std::size_t strona = std::size_t(::sysconf(_SC_PAGESIZE));
    std::size_t chce = wGore(std::size_t(bajty), strona);
    {
        // The kept block when it is large enough: only the pages beyond those still present are new.
        std::unique_lock<std::mutex> l(blokada());
        if (gZapas && gZapas->mapa >= chce) {
            Blok* k = gZapas;
            gZapas = nullptr;
            l.unlock();
            // A file about as large as that of the list read last: the pages still present hold
            // it and about that list's records (this list's records are cut below the bytes not
            // read yet; what finds no room there comes from the allocator), no page is new.
            if (plik > 0 && k->rozmiar >= std::size_t(plik) && k->rozmiar < chce) chce = k->rozmiar;
            const std::size_t byly = std::min(k->rozmiar, chce);
            Obecne(k->poczatek + byly, chce - byly);
            if (k->mapa > chce) ::madvise(k->poczatek + chce, k->mapa - chce, MADV_DONTNEED);
            k->rozmiar = chce;
            k->uzyte = 0;
            k->wyciete = 0;
            k->plik = nullptr;
            k->pozycja = nullptr;
            k->zywe.store(kOtwarty, std::memory_order_relaxed); // the open range
            l.lock();
            Zarejestruj(k);
            return k;
        }
    }
    // Aligned to a huge page, so that the whole block can be made of them.
    const std::size_t zZapasem = chce + kDuzaStrona;
    void* m = ::mmap(nullptr, zZapasem, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* poczatek = reinterpret_cast<char*>(wGore(reinterpret_cast<std::size_t>(m), kDuzaStrona));
    const std::size_t przed = std::size_t(poczatek - static_cast<char*>(m));
    if (przed) ::munmap(m, przed);
    const std::size_t po = zZapasem - przed - chce;
    if (po) ::munmap(poczatek + chce, po);
    Obecne(poczatek, chce);
    auto* k = new Blok;
    k->poczatek = poczatek;
    k->rozmiar = chce;
    k->mapa = chce;
    k->zywe.store(kOtwarty, std::memory_order_relaxed); // the open range
    std::lock_guard<std::mutex> l(blokada());
    Zarejestruj(k);
    return k;
}

} // namespace

const qint64 kNicNiePrzeczytane = 0;

void* PrzydzielRekord(std::size_t rozmiar)
{
    if (Blok* k = tBiezacy) {
        const std::size_t n = wGore(rozmiar ? rozmiar : 1, kWyrownanie);
        std::size_t wolne = k->rozmiar;
        if (k->plik) {
            // Below the first byte of the file not read yet.
            const qint64 p = *k->pozycja;
            if (p >= 0) wolne = std::min(wolne, std::size_t(k->plik - k->poczatek) + std::size_t(p));
            else wolne = 0;
        }
        if (k->uzyte <= wolne && wolne - k->uzyte >= n) {
            void* p = k->poczatek + k->uzyte;
            k->uzyte += n;
            ++k->wyciete;
            return p;
        }
    }
    void* p = std::malloc(rozmiar ? rozmiar : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void ZwolnijRekord(void* p) noexcept
{
    if (!p) return;
    if (gLiczbaBlokow.load(std::memory_order_acquire) > 0) {
        Blok* k;
        {
            std::lock_guard<std::mutex> l(blokada());
            k = BlokAdresu(p);
        }
        if (k) {
            if (k->zywe.fetch_sub(1, std::memory_order_acq_rel) == 1) Oddaj(k);
            return;
        }
    }
    std::free(p);
}

ZakresRekordow::ZakresRekordow(qint64 bajty)
{
    poprzedni_ = tBiezacy;
    if (bajty < kOdIlu) return;
    Blok* k = NowyBlok(bajty, 0);
    if (!k) return;
    blok_ = k;
    tBiezacy = k;
}

ZakresRekordow::ZakresRekordow(qint64 bajty, qint64 plik)
{
    poprzedni_ = tBiezacy;
    if (bajty < kOdIlu || plik <= 0 || plik > bajty) return;
    Blok* k = NowyBlok(bajty, plik);
    if (!k) return;
    // The file at the end of the block, from a cache line's start.
    k->plik = k->poczatek + ((k->rozmiar - std::size_t(plik)) & ~std::size_t(63));
    k->pozycja = &kNicNiePrzeczytane;
    blok_ = k;
    tBiezacy = k;
}

char* ZakresRekordow::MiejscePliku() const
{
    auto* k = static_cast<Blok*>(blok_);
    return k ? k->plik : nullptr;
}

void ZakresRekordow::Czytanie(const qint64* pozycja)
{
    auto* k = static_cast<Blok*>(blok_);
    if (!k || !k->plik) return;
    if (pozycja) {
        k->pozycja = pozycja;
    } else {
        k->plik = nullptr;
        k->pozycja = nullptr;
    }
}

ZakresRekordow::~ZakresRekordow()
{
    tBiezacy = static_cast<Blok*>(poprzedni_);
    auto* k = static_cast<Blok*>(blok_);
    if (!k) return;
    // The file's bytes are no longer needed; the reader's position is gone with it.
    k->plik = nullptr;
    k->pozycja = nullptr;
    // The pages no record took go back to the system at once (the block keeps its addresses).
    const std::size_t strona = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t zostaje = wGore(k->uzyte, strona);
    if (zostaje < k->rozmiar) {
        std::lock_guard<std::mutex> l(blokada());
        ::madvise(k->poczatek + zostaje, k->rozmiar - zostaje, MADV_DONTNEED);
        gPamiec.fetch_sub(qint64(k->rozmiar - zostaje), std::memory_order_relaxed);
        k->rozmiar = zostaje;
    }
    // The range's cuts counted, the range's own share taken off: zero when every record cut from
    // the block has been freed already.
    if (k->zywe.fetch_add(k->wyciete - kOtwarty, std::memory_order_acq_rel) + k->wyciete - kOtwarty == 0) Oddaj(k);
}

qint64 PamiecBlokowRekordow() { return gPamiec.load(std::memory_order_relaxed); }

void ZwolnijZapasRekordow()
{
    Blok* k;
    {
        std::lock_guard<std::mutex> l(blokada());
        k = gZapas;
        gZapas = nullptr;
    }
    if (!k) return;
    ::munmap(k->poczatek, k->mapa);
    delete k;
}

bool BlokiRekordow() { return kOdIlu != std::numeric_limits<qint64>::max(); }

} // namespace qor
