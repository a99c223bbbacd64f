#include "map/model/stan_mapy.h"

#include "map/model/bitmapa.h"
#include "map/model/czesci.h"
#include "map/model/powiaty.h"
#include "map/model/wypelnianie.h"

namespace qor::mapa {

namespace {
uchar indeksKoloru(const TPowiat* p)
{
    switch (KolorPowiatu(p) & 0xFFFFFF) {
    case 0xFF0000: return kCzerwony;
    case 0x00FF00: return kLimonka;
    case 0xFFFF00: return kZolty;
    default: return IndeksWPalecie(KolorPowiatu(p));
    }
}
} // namespace

TStanMapy::TStanMapy(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<TPowiat*>("TPowiat*"); // for queued connections and signal spies
}

void TStanMapy::UstawBitmape(const QImage& obraz)
{
    bitmapa_ = NaObrazMapy(obraz);
    Q_EMIT ObrazZmieniony(bitmapa_.rect());
}

QRect TStanMapy::Wypelnij(int x, int y, uchar kolor)
{
    const QRect r = WypelnijObszar(bitmapa_, x, y, kolor, kCzarny);
    if (!r.isEmpty()) Q_EMIT ObrazZmieniony(r);
    return r;
}

int TStanMapy::Zaznacz(TWojewodztwo* w, TPowiat* p)
{
    int n = 0;
    KazdyPowiat([&](int, TWojewodztwo& woj, int, TPowiat& pow) {
        pow.Zaznaczony = p ? &pow == p : (w && &woj == w);
        if (pow.Zaznaczony) ++n;
    });
    Q_EMIT ZaznaczeniaZmienione(n);
    return n;
}

void TStanMapy::OdmalujPowiat(TPowiat* p) { odmalujPowiat(p, CzesciPowiatow()); }

void TStanMapy::odmalujPowiat(TPowiat* p, const CzesciPowiatow& czesci)
{
    if (!p) return;
    const uchar k = indeksKoloru(p);
    // Every part of a county made of several pieces is painted (czesci.h). A county not yet
    // placed has (0, 0), which lies in the background: painting there would flood the whole
    // outside of the country, so such a point is never used.
    auto odmaluj = [&](QPoint pt) {
        const uchar teraz = Piksel(pt.x(), pt.y());
        if (teraz != k && teraz != kPozaMapa) Wypelnij(pt.x(), pt.y(), k);
    };
    if (!p->Punkt.isNull()) odmaluj(p->Punkt);
    // A copy (a shared list, no allocation): the fills signal the picture's change meanwhile.
    const QList<QPoint> punkty = czesci.Punkty(p);
    for (const QPoint& pt : punkty) odmaluj(pt);
}

void TStanMapy::Odmaluj()
{
    // The table of parts taken once for the whole pass.
    const CzesciPowiatow czesci;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { odmalujPowiat(&p, czesci); });
}

TPowiat* TStanMapy::PowiatPodPunktem(int x, int y) const
{
    if (Piksel(x, y) != kCzerwony) return nullptr;
    const CzesciPowiatow czesci;
    TPowiat* wynik = nullptr;
    int wojewodztwoWyniku = -1;
    KazdyPowiat([&](int iw, TWojewodztwo&, int, TPowiat& p) {
        // The first county of a voivodeship counts; a later voivodeship overrides. Any point of
        // the county counts, those of its further parts too.
        if (iw == wojewodztwoWyniku) return;
        bool czerwony = !p.Punkt.isNull() && Piksel(p.Punkt.x(), p.Punkt.y()) == kCzerwony;
        if (!czerwony) {
            for (const QPoint& pt : czesci.Punkty(&p))
                if (Piksel(pt.x(), pt.y()) == kCzerwony) czerwony = true;
        }
        if (czerwony) {
            wynik = &p;
            wojewodztwoWyniku = iw;
        }
    });
    return wynik;
}

bool TStanMapy::UstawPowiat(TPowiat* c)
{
    if (c == biezacy_) return false;
    biezacy_ = c;
    Zaznacz(nullptr, c);
    Q_EMIT BiezacyZmieniony(c);
    Odmaluj();
    return true;
}

void TStanMapy::KliknijPunkt(int x, int y)
{
    Zaznacz(nullptr, nullptr);
    Odmaluj();
    const uchar piksel = Piksel(x, y);
    if (piksel == kPozaMapa || piksel == kBialy || piksel == kCzerwony) return;
    Wypelnij(x, y, kCzerwony);
    TPowiat* p = PowiatPodPunktem(x, y);
    // An area that holds no county's point gets its colour back, or it would stay red for good
    // (repainting restores counties only).
    if (!p && piksel != kCzarny) Wypelnij(x, y, piksel);
    if (p && p == biezacy_) {
        // The county under the mouse is current already and has just been painted red: mark it
        // again, so that the picture keeps showing the marks.
        Zaznacz(nullptr, p);
        return;
    }
    UstawPowiat(p);
}

void TStanMapy::ZastapDrzewo(const std::function<void()>& buduj)
{
    biezacy_ = nullptr;
    Q_EMIT DrzewoZastapione();
    if (buduj) buduj();
}

} // namespace qor::mapa
