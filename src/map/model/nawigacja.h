#pragma once
// The map's navigation without widgets: the scale, what part of the map the view shows, and
// the rules that change them (zoom steps, zoom around a point, fitting, centring, panning).
//
// Coordinates:
//   picture  pixels of the map bitmap at 1:1 (916 × 864 as shipped)
//   map      pixels of the map as shown: picture × (10 ÷ scale); the map is RozmiarMapy() big
//   view     pixels of the visible area (the viewport of the window's map area)
// The scale value is 10 for 1:1, 5 for 2:1, 20 for 1:2 (1..50). The menu, the zoom steps and the
// stored option give whole values; only "Dopasuj do okna" gives a fraction, so that the map fills
// the view at every size. `SkalaBiezaca` stays the whole part of the value (at least 1); the
// conversions use the value itself, so that what is shown and what is hit agree.
//
// Where the map is smaller than the view in a direction, it lies centred in that direction
// (offset 0); otherwise the offset (the map point at the view's top-left corner) stays within
// 0 .. map − view. While the view is fitted, a new view size fits it again.
#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

class TPowiat;

namespace qor::mapa {

class TObszaryMapy;

class TNawigacjaMapy : public QObject {
    Q_OBJECT
public:
    explicit TNawigacjaMapy(QSize obraz = QSize(916, 864), QObject* rodzic = nullptr);

    // --- state -----------------------------------------------------------------------------
    QSize RozmiarObrazu() const { return obraz_; }
    void UstawRozmiarObrazu(QSize obraz);
    double Skala() const { return skala_; }
    int SkalaBiezaca() const;
    // Map pixels per picture pixel: 10 ÷ scale.
    double Wspolczynnik() const { return 10.0 / skala_; }
    // round(picture ÷ (scale · 0.1)), with the framework's rounding.
    QSize RozmiarMapy() const;
    QSize Widok() const { return widok_; }
    // The map point at the view's top-left corner (0 where the map is centred).
    QPoint Przesuniecie() const { return przesuniecie_; }
    // Where the map's top-left corner lies in the view: view div 2 − map div 2 where the map
    // is smaller, else −offset.
    QPoint PolozenieMapy() const;
    bool Dopasowana() const { return dopasowana_; }

    QPointF WidokNaObraz(QPointF widok) const;
    QPointF ObrazNaWidok(QPointF obraz) const;
    // The picture point at the middle of the view.
    QPointF SrodekWidoku() const;

    // --- rules -------------------------------------------------------------------------------
    // The size of the visible area. `bezPaskow` is the whole area with no scroll bars (what
    // fitting fills); without it the view itself. A fitted view fits again.
    void UstawWidok(QSize widok, QSize bezPaskow = QSize());
    // A new scale (1..50; others are ignored); the picture point at `wokol` (view coordinates,
    // else the view's middle) stays where it is on the screen as far as the edges allow.
    // Returns whether the scale changed. Ends the fitted state.
    bool UstawSkale(double skala, std::optional<QPointF> wokol = std::nullopt);
    // Zooming by `kroki` steps of KrokiSkali (> 0 in, < 0 out) around a view point.
    bool Powieksz(int kroki, std::optional<QPointF> wokol = std::nullopt);
    // The largest scale at which the whole map fits the area without scroll bars (any value,
    // not only a step); the fitted state lasts until the scale is changed otherwise.
    void Dopasuj();
    // Moves the map by `o` view pixels (a drag to the right moves the map right).
    void Przesun(QPoint o);
    // The offset itself (from the scroll bars), kept within its range.
    void UstawPrzesuniecie(QPoint p);
    // The picture point to the middle of the view.
    void Wysrodkuj(QPointF naObrazie);
    // Scrolls as little as possible so that the picture point, with `margines` map pixels round
    // it, is in view.
    void PokazPunkt(QPointF naObrazie, int margines);
    // A stored view back: the scale, the picture point in the middle, and whether it was fitted.
    void Przywroc(double skala, QPointF srodek, bool dopasowana);

    // The zoom steps: 3 (3.3:1) .. 50 (1:5), the menu's scales among them.
    static const QList<int>& KrokiSkali();
    // Of `skale`, the one nearest to `skala` as a ratio (7 is nearer 5 than 10).
    static int NajblizszaSkala(double skala, const QList<int>& skale);
    // "skala 1:1", "skala 2:1", "skala 3,33:1", "skala 1,25:1", "skala 1:2,5".
    static QString NazwaSkali(double skala);

Q_SIGNALS:
    // After the scale changed (the map's size with it); `Zmieniona` follows.
    void SkalaZmieniona(double stara, double nowa);
    // After anything the view shows changed: the scale, the offset, the view's size.
    void Zmieniona();

private:
    QPoint ograniczone(QPointF p) const;
    void ustawSkaleWewn(double skala, std::optional<QPointF> wokol);
    QSize obraz_;
    QSize widok_;
    QSize bezPaskow_;
    QPoint przesuniecie_;
    double skala_ = 10;
    bool dopasowana_ = false;
};

// Keyboard navigation through the counties by their points: of `punkty`, the index of the one
// next from `od` in `kierunek` (a unit step such as (1, 0) for right): only points within 60° of
// that direction count, the nearer and the straighter ahead the better; -1 when there is none.
int SasiadWKierunku(QPointF od, QPointF kierunek, const QList<QPointF>& punkty);
// The index of the point nearest `do_`; -1 for none.
int NajblizszyPunkt(QPointF do_, const QList<QPointF>& punkty);

// Which counties are neighbours on the map: their areas face each other across a border line
// (at most `przez` pixels of border between them, along a row or a column).
using SasiedztwoPowiatow = QHash<const TPowiat*, QSet<const TPowiat*>>;
SasiedztwoPowiatow ZnajdzSasiadow(const TObszaryMapy& obszary, QSize obraz, int przez = 4);

} // namespace qor::mapa
