#include "map/model/obszary.h"

#include <algorithm>
#include <utility>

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
    wzor_ = QImage();
    zbudowane_ = true;
    przypisane_ = true;
    if (bitmapa.isNull() || bitmapa.format() != QImage::Format_Indexed8) return;
    szer_ = bitmapa.width();
    wys_ = bitmapa.height();
    // The picture is kept (shared, not copied) until the first question needs the table.
    wzor_ = bitmapa;
    zbudowane_ = false;
}

void TObszaryMapy::zapewnij() const
{
    if (zbudowane_) return;
    zbudowane_ = true;
    const QImage bitmapa = std::exchange(wzor_, QImage());
    const size_t w = size_t(szer_);
    obszar_.assign(w * size_t(wys_), -1);
    // One pass over the rows gives every non-black pixel a provisional label joined with its
    // left and upper neighbours (4-connected); the labels of one area are merged in `rodzic`.
    // The second pass numbers the areas in the order of their first pixel row by row, the order
    // a scan that fills each area from its first pixel gives.
    std::vector<int> rodzic;
    rodzic.reserve(4096);
    const auto korzen = [&rodzic](int a) {
        while (rodzic[size_t(a)] != a) {
            rodzic[size_t(a)] = rodzic[size_t(rodzic[size_t(a)])];
            a = rodzic[size_t(a)];
        }
        return a;
    };
    const uchar* poprzedni = nullptr;
    for (int y = 0; y < wys_; ++y) {
        const uchar* wiersz = bitmapa.constScanLine(y);
        int* etykiety = obszar_.data() + size_t(y) * w;
        const int* wyzej = y > 0 ? etykiety - w : nullptr;
        for (int x = 0; x < szer_; ++x) {
            if (wiersz[x] == kCzarnyIndeks) continue;
            const int lewa = x > 0 && wiersz[x - 1] != kCzarnyIndeks ? etykiety[x - 1] : -1;
            const int gora = poprzedni && poprzedni[x] != kCzarnyIndeks ? wyzej[x] : -1;
            if (lewa < 0 && gora < 0) {
                etykiety[x] = int(rodzic.size());
                rodzic.push_back(int(rodzic.size()));
            } else if (gora < 0) {
                etykiety[x] = lewa;
            } else {
                etykiety[x] = gora;
                if (lewa >= 0 && lewa != gora) {
                    const int a = korzen(lewa), b = korzen(gora);
                    if (a != b) rodzic[size_t(std::max(a, b))] = std::min(a, b);
                }
            }
        }
        poprzedni = wiersz;
    }
    std::vector<int> numer(rodzic.size(), -1);
    int n = 0;
    for (int y = 0; y < wys_; ++y) {
        const uchar* wiersz = bitmapa.constScanLine(y);
        int* etykiety = obszar_.data() + size_t(y) * w;
        for (int x = 0; x < szer_; ++x) {
            if (etykiety[x] < 0) continue;
            const int k = korzen(etykiety[x]);
            if (numer[size_t(k)] < 0) {
                numer[size_t(k)] = n++;
                pikseleObszaru_.push_back(0);
            }
            const int o = numer[size_t(k)];
            // White pixels have no county even inside an area (the click rule stops on white).
            if (wiersz[x] == kBialyIndeks) {
                etykiety[x] = -1;
            } else {
                etykiety[x] = o;
                ++pikseleObszaru_[size_t(o)];
            }
        }
    }
    powiatObszaru_.assign(size_t(n), nullptr);
    if (przypisane_) przypisz();
}

void TObszaryMapy::ZapomnijPowiaty()
{
    przypisane_ = false;
    std::fill(powiatObszaru_.begin(), powiatObszaru_.end(), nullptr);
}

void TObszaryMapy::PrzypiszPowiaty()
{
    przypisane_ = true;
    if (zbudowane_) przypisz(); // else when the table is made
}

void TObszaryMapy::przypisz() const
{
    std::fill(powiatObszaru_.begin(), powiatObszaru_.end(), nullptr);
    std::vector<int> wojewodztwoObszaru(powiatObszaru_.size(), -1);
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        const TWojewodztwo* w = WojewodztwoNr(i);
        const int m = w ? w->LiczbaPowiatow() : 0;
        for (int j = 0; j < m; ++j) {
            TPowiat* p = w->Powiat(j);
            for (const QPoint& q : PunktyPowiatu(p)) {
                const int o = obszarW(q.x(), q.y());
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
    zapewnij();
    return obszarW(x, y);
}

int TObszaryMapy::LiczbaObszarow() const
{
    zapewnij();
    return int(powiatObszaru_.size());
}

int TObszaryMapy::obszarW(int x, int y) const
{
    if (x < 0 || y < 0 || x >= szer_ || y >= wys_) return -1;
    return obszar_[size_t(y) * size_t(szer_) + size_t(x)];
}

int TObszaryMapy::PolePowiatu(const TPowiat* p) const
{
    int n = 0;
    if (!p) return 0;
    zapewnij();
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
