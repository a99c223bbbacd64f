#include "map/model/obszary.h"

#include "map/model/czesci.h"
#include "map/model/powiaty.h"

namespace qor::mapa {
namespace {
constexpr uchar kCzarnyIndeks = 0;
constexpr uchar kBialyIndeks = 15;
} // namespace

void TObszaryMapy::Zbuduj(const QImage& bitmapa)
{
    szer_ = wys_ = 0;
    obszar_.clear();
    powiatObszaru_.clear();
    pikseleObszaru_.clear();
    if (bitmapa.isNull() || bitmapa.format() != QImage::Format_Indexed8) return;
    szer_ = bitmapa.width();
    wys_ = bitmapa.height();
    obszar_.assign(size_t(szer_) * size_t(wys_), -1);
    std::vector<size_t> stos;
    int n = 0;
    // The white outside (and whatever touches it without a border) is one area too, so that it
    // is known as such; it gets no county below.
    for (int y0 = 0; y0 < wys_; ++y0) {
        const uchar* wiersz = bitmapa.constScanLine(y0);
        for (int x0 = 0; x0 < szer_; ++x0) {
            const size_t s = size_t(y0) * size_t(szer_) + size_t(x0);
            if (wiersz[x0] == kCzarnyIndeks || obszar_[s] >= 0) continue;
            obszar_[s] = n;
            stos.assign(1, s);
            while (!stos.empty()) {
                const size_t p = stos.back();
                stos.pop_back();
                const int x = int(p % size_t(szer_)), y = int(p / size_t(szer_));
                const auto sprobuj = [&](int u, int v) {
                    if (u < 0 || v < 0 || u >= szer_ || v >= wys_) return;
                    const size_t q = size_t(v) * size_t(szer_) + size_t(u);
                    if (obszar_[q] >= 0 || bitmapa.constScanLine(v)[u] == kCzarnyIndeks) return;
                    obszar_[q] = n;
                    stos.push_back(q);
                };
                sprobuj(x - 1, y);
                sprobuj(x + 1, y);
                sprobuj(x, y - 1);
                sprobuj(x, y + 1);
            }
            ++n;
        }
    }
    powiatObszaru_.assign(size_t(n), nullptr);
    pikseleObszaru_.assign(size_t(n), 0);
    // White pixels have no county even inside an area (the click rule stops on white).
    for (int y = 0; y < wys_; ++y) {
        const uchar* wiersz = bitmapa.constScanLine(y);
        for (int x = 0; x < szer_; ++x)
            if (wiersz[x] == kBialyIndeks) obszar_[size_t(y) * size_t(szer_) + size_t(x)] = -1;
            else if (const int o = obszar_[size_t(y) * size_t(szer_) + size_t(x)]; o >= 0) ++pikseleObszaru_[size_t(o)];
    }
    PrzypiszPowiaty();
}

void TObszaryMapy::ZapomnijPowiaty() { std::fill(powiatObszaru_.begin(), powiatObszaru_.end(), nullptr); }

void TObszaryMapy::PrzypiszPowiaty()
{
    ZapomnijPowiaty();
    std::vector<int> wojewodztwoObszaru(powiatObszaru_.size(), -1);
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        const TWojewodztwo* w = WojewodztwoNr(i);
        const int m = w ? w->LiczbaPowiatow() : 0;
        for (int j = 0; j < m; ++j) {
            TPowiat* p = w->Powiat(j);
            for (const QPoint& q : PunktyPowiatu(p)) {
                const int o = Obszar(q.x(), q.y());
                if (o < 0) continue;
                // A later voivodeship overrides; within one the first county stays.
                if (wojewodztwoObszaru[size_t(o)] == i) continue;
                wojewodztwoObszaru[size_t(o)] = i;
                powiatObszaru_[size_t(o)] = p;
            }
        }
    }
}

int TObszaryMapy::Obszar(int x, int y) const
{
    if (x < 0 || y < 0 || x >= szer_ || y >= wys_) return -1;
    return obszar_[size_t(y) * size_t(szer_) + size_t(x)];
}

int TObszaryMapy::PolePowiatu(const TPowiat* p) const
{
    int n = 0;
    if (!p) return 0;
    for (size_t o = 0; o < powiatObszaru_.size(); ++o)
        if (powiatObszaru_[o] == p) n += pikseleObszaru_[o];
    return n;
}

TPowiat* TObszaryMapy::PowiatW(int x, int y) const
{
    const int o = Obszar(x, y);
    return o < 0 ? nullptr : powiatObszaru_[size_t(o)];
}

} // namespace qor::mapa
