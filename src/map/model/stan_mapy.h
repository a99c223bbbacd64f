#pragma once
// The state of the map, without any widget: the picture at 1:1, the current county, the marks
// and the rules that change them (hit test, fill-and-restore, marking, repainting).
//
// The picture is the map bitmap as 8-bit palette indices (bitmapa.h). Every change of it is
// signalled with the changed rectangle, so a view repaints only that part.
//
// Marks are kept in each county's `Zaznaczony`, as the data model has them; this object is the
// only code that changes them. A marked county is painted red; `Odmaluj` brings every county's
// area to its colour (red when marked, lime or yellow by kind).
//
// The click rule (`KliknijPunkt`): all marks are cleared and every county repainted; a border
// pixel, a white pixel (outside the country) or a pixel outside the picture selects nothing and
// changes nothing more. Otherwise the area under the point is filled red and the hit test looks
// for the county whose point (its `Punkt`, or the point of one of its further parts, czesci.h)
// lies in red: counties are tried voivodeship by voivodeship, and
// within one voivodeship the first county found wins, but a later voivodeship overrides an
// earlier one. An area that holds no county's point gets its colour back. The county found
// becomes current (none found: no current county); when it is current already it is only
// marked again.
//
// Signals:
//   ObrazZmieniony(obszar)   the picture changed inside `obszar` (picture coordinates)
//   ZaznaczeniaZmienione(n)  the marks were set again; `n` counties are marked now
//   BiezacyZmieniony(p)      another county (or none) is current; sent after the marks are set
//                            and before the repaint
//   DrzewoZastapione()       the county tree is being replaced: the old counties are freed right
//                            after this signal, so whoever keeps county pointers drops them here
#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

class CzesciPowiatow;

class TStanMapy : public QObject {
    Q_OBJECT
public:
    explicit TStanMapy(QObject* parent = nullptr);

    // --- the picture ---------------------------------------------------------------------------
    // Any format; kept as `NaObrazMapy` gives it. Marks are not repainted by this.
    void UstawBitmape(const QImage& obraz);
    const QImage& Bitmapa() const { return bitmapa_; }
    // Palette index of a picture pixel; kPozaMapa outside the picture.
    uchar Piksel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= bitmapa_.width() || y >= bitmapa_.height()) return 255;
        return bitmapa_.constScanLine(y)[x];
    }
    // Fills the area around (x, y) bounded by black with a palette index (wypelnianie.h).
    // Returns the changed rectangle.
    QRect Wypelnij(int x, int y, uchar kolor);

    // --- counties ------------------------------------------------------------------------------
    TPowiat* Biezacy() const { return biezacy_; }
    // Hit test at picture coordinates after the red fill (see above).
    TPowiat* PowiatPodPunktem(int x, int y) const;
    // Marks the given county, or every county of the given voivodeship (county wins), unmarks
    // the rest. Returns the number marked.
    int Zaznacz(TWojewodztwo* w, TPowiat* p);
    void OdmalujPowiat(TPowiat* p);
    void Odmaluj();
    // Makes a county (or none) current: marks it, signals, repaints. False when it was current.
    bool UstawPowiat(TPowiat* p);
    // A voivodeship was chosen: no county is current, the county's texts are left as they are
    // (no signal).
    void ZapomnijBiezacy() { biezacy_ = nullptr; }
    // The click rule at picture coordinates (see above).
    void KliknijPunkt(int x, int y);
    // "Zaznacz ten powiat": the click rule at the last mouse position.
    void ZaznaczTenPowiat() { KliknijPunkt(OstatniX, OstatniY); }
    // The last mouse position in picture coordinates (kept by the view).
    int OstatniX = 0;
    int OstatniY = 0;

    // Replaces the county tree by what `buduj` makes: the current county is dropped,
    // `DrzewoZastapione` is signalled, then `buduj` runs (it may throw; the signal has been sent).
    void ZastapDrzewo(const std::function<void()>& buduj);

Q_SIGNALS:
    void ObrazZmieniony(QRect obszar);
    void ZaznaczeniaZmienione(int liczba);
    void BiezacyZmieniony(TPowiat* powiat);
    void DrzewoZastapione();

private:
    void odmalujPowiat(TPowiat* p, const CzesciPowiatow& czesci);
    QImage bitmapa_;
    TPowiat* biezacy_ = nullptr;
};

} // namespace qor::mapa
