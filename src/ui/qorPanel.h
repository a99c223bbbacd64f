#pragma once
// TqorPanel: the framework's panel. A plain container that starts with the caption " ", no bevels
// and its parent's colour. Aligned to the top or the bottom it takes the height of its children
// (`BorderWidth` + 2 + the sum of their heights); without a Qt layout of its own it places its
// children by their `Align` (top ones stacked from the top, bottom ones from the bottom, then left,
// right, and the client ones filling the rest), as the framework's forms expect.
//
// The shading rules and the colour numbers shared by all the framework's controls live here too.
#include <QColor>
#include <QFrame>
#include <QString>
#include <functional>

class QPainter;
class QScrollArea;

namespace qor {

// A colour given as the framework's colour number (0x00BBGGRR: red in the lowest byte).
QColor KolorZLiczby(quint32 liczba);
quint32 LiczbaZKoloru(const QColor& kolor);

// Shading: lighter = each of red, green and blue × 1.05 (rounded, at most 255);
// darker = each × 1/1.05 (rounded).
QColor Jasniejszy(const QColor& kolor);
QColor Ciemniejszy(const QColor& kolor);

// The colour a control shows behind itself: the parent's `Color` when it has one, else the
// parent's background colour from its palette.
QColor KolorRodzica(const QWidget* kontrolka);

// One-pixel lines drawn as filled pixel rows and columns, so that they stay whole device pixels at
// every scale (a 1-pixel pen at 200 % would straddle pixel edges).
void LiniaPozioma(QPainter& p, int x1, int x2, int y, const QColor& kolor);
void LiniaPionowa(QPainter& p, int x, int y1, int y2, const QColor& kolor);
// A one-pixel frame along the inside of `r`: the top and left side in `jasny`, the bottom and
// right side in `ciemny` (the same colour for a plain outline).
void Ramka(QPainter& p, const QRect& r, const QColor& jasny, const QColor& ciemny);
inline void Ramka(QPainter& p, const QRect& r, const QColor& kolor) { Ramka(p, r, kolor, kolor); }
// A dotted focus frame along the inside of `r`.
void RamkaKropkowana(QPainter& p, const QRect& r, const QColor& kolor);

// Runs an event handler of a control. An error it raises (qor::Blad or any standard exception)
// goes to the user through the warning dialog with its text; returns false then.
bool ObsluzZdarzenie(const std::function<void()>& obsluga);

} // namespace qor

class TqorPanel : public QFrame {
    Q_OBJECT
public:
    // How a control sits in its parent panel (the framework's alignment).
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)
    enum TBevel { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevel)

    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(TBevel BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevel BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

    explicit TqorPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // The panel's colour; while `ParentColor` is on, the parent's.
    QColor Color() const;
    void setColor(const QColor& c); // turns `ParentColor` off
    bool ParentColor() const { return parentColor_; }
    void setParentColor(bool on);
    TAlign Align() const { return align_; }
    void setAlign(TAlign a);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    TBevel BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevel b);
    TBevel BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevel b);
    int Tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Fold-out panels (headed by a clickable label): an enabled, visible panel taller than 5 pixels
    // folds to 1 pixel, keeping its height in `Tag` and taking its parent's colour; any other
    // unfolds to the kept height in a colour lighter than its current one.
    void PrzelaczZwiniecie();
    bool Zwiniety() const { return zwiniety_; }

    // Places the children (when the panel has no Qt layout) and, aligned to the top or bottom,
    // recomputes the panel's own height. Runs by itself whenever a child is added, removed,
    // shown, hidden or resized.
    void Realign();
    // The height the panel takes when aligned to the top or bottom.
    int WysokoscZDzieci() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ustawWysokosc(int h);
    void rozmiescDzieci();
    QString caption_ = QStringLiteral(" ");
    QColor color_;
    bool parentColor_ = true;
    TAlign align_ = alNone;
    int borderWidth_ = 0;
    TBevel bevelInner_ = bvNone;
    TBevel bevelOuter_ = bvNone;
    int tag_ = 0;
    bool zwiniety_ = false;
    int zapisaneMin_ = 0, zapisaneMax_ = QWIDGETSIZE_MAX;
    bool wRealign_ = false;
    bool realignCzeka_ = false; // a queued Realign is on its way (children added or removed)
    void zamowRealign();
};

namespace qor {

// The framework's alignment of any control: its "Align" property (declared or dynamic), alNone
// when it has none.
TqorPanel::TAlign WyrownanieKontrolki(const QWidget* w);

// The scroll area whose scrolled content `tresc` is, or nullptr.
QScrollArea* ObszarPrzewijany(const QWidget* tresc);

// Scroll ranges of a scroll area's content: vertical = sum of the heights of its top- and
// bottom-aligned controls plus a fifth of its height for each client-aligned one; horizontal the
// same with widths and left/right. The content widget takes that size at least.
void UstawZakresyPrzewijania(QWidget* tresc);

} // namespace qor
