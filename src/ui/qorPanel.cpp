#include "ui/qorPanel.h"

#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <exception>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"

namespace qor {

QColor KolorZLiczby(quint32 liczba) { return QColor(int(liczba & 0xFF), int((liczba >> 8) & 0xFF), int((liczba >> 16) & 0xFF)); }

quint32 LiczbaZKoloru(const QColor& k) { return quint32(k.red()) | (quint32(k.green()) << 8) | (quint32(k.blue()) << 16); }

namespace {
int skaluj(int skladowa, double mnoznik)
{
    const long v = std::lround(skladowa * mnoznik);
    return int(std::clamp<long>(v, 0, 255));
}
} // namespace

QColor Jasniejszy(const QColor& k) { return QColor(skaluj(k.red(), 1.05), skaluj(k.green(), 1.05), skaluj(k.blue(), 1.05)); }

QColor Ciemniejszy(const QColor& k)
{
    const double m = 1.0 / 1.05;
    return QColor(skaluj(k.red(), m), skaluj(k.green(), m), skaluj(k.blue(), m));
}

QColor KolorRodzica(const QWidget* w)
{
    const QWidget* p = w ? w->parentWidget() : nullptr;
    if (!p) return w ? w->palette().color(QPalette::Window) : QColor(Qt::white);
    const QVariant c = p->property("Color");
    if (c.isValid() && c.canConvert<QColor>()) {
        const QColor k = c.value<QColor>();
        if (k.isValid()) return k;
    }
    return p->palette().color(p->backgroundRole());
}

void LiniaPozioma(QPainter& p, int x1, int x2, int y, const QColor& kolor)
{
    if (x2 < x1) std::swap(x1, x2);
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), kolor);
}

void LiniaPionowa(QPainter& p, int x, int y1, int y2, const QColor& kolor)
{
    if (y2 < y1) std::swap(y1, y2);
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), kolor);
}

void Ramka(QPainter& p, const QRect& r, const QColor& jasny, const QColor& ciemny)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    LiniaPozioma(p, r.left(), r.right(), r.top(), jasny);
    LiniaPionowa(p, r.left(), r.top(), r.bottom(), jasny);
    LiniaPozioma(p, r.left(), r.right(), r.bottom(), ciemny);
    LiniaPionowa(p, r.right(), r.top(), r.bottom(), ciemny);
}

void RamkaKropkowana(QPainter& p, const QRect& r, const QColor& kolor)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    p.save();
    QPen pioro(kolor, 1, Qt::DotLine, Qt::FlatCap);
    p.setPen(pioro);
    p.setBrush(Qt::NoBrush);
    // Half a pixel in: the 1-pixel pen then covers whole pixels at every scale.
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

bool ObsluzZdarzenie(const std::function<void()>& obsluga)
{
    if (!obsluga) return true;
    try {
        obsluga();
        return true;
    } catch (const Blad& b) {
        Komunikat(b.tekst());
    } catch (const std::exception& e) {
        Komunikat(QStringLiteral("%") + QString::fromUtf8(e.what()));
    } catch (...) {
        Komunikat(QStringLiteral("%Nieoczekiwany błąd."));
    }
    return false;
}

TqorPanel::TAlign WyrownanieKontrolki(const QWidget* w)
{
    if (!w) return TqorPanel::alNone;
    const QVariant v = w->property("Align");
    if (!v.isValid()) return TqorPanel::alNone;
    bool ok = false;
    const int a = v.toInt(&ok);
    if (!ok || a < TqorPanel::alNone || a > TqorPanel::alClient) return TqorPanel::alNone;
    return TqorPanel::TAlign(a);
}

QScrollArea* ObszarPrzewijany(const QWidget* tresc)
{
    if (!tresc || !tresc->parentWidget()) return nullptr;
    auto* obszar = qobject_cast<QScrollArea*>(tresc->parentWidget()->parentWidget());
    return obszar && obszar->widget() == tresc ? obszar : nullptr;
}

void UstawZakresyPrzewijania(QWidget* tresc)
{
    QScrollArea* obszar = ObszarPrzewijany(tresc);
    if (!obszar) return;
    const QSize okno = obszar->viewport()->size();
    int pion = 0, poziom = 0;
    for (QObject* o : tresc->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        switch (WyrownanieKontrolki(w)) {
        case TqorPanel::alTop:
        case TqorPanel::alBottom: pion += w->height(); break;
        case TqorPanel::alLeft:
        case TqorPanel::alRight: poziom += w->width(); break;
        case TqorPanel::alClient:
            pion += okno.height() / 5;
            poziom += okno.width() / 5;
            break;
        default: break;
        }
    }
    tresc->setMinimumSize(poziom, pion);
}

} // namespace qor

TqorPanel::TqorPanel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

void TqorPanel::setCaption(const QString& c)
{
    caption_ = c;
    update();
}

QColor TqorPanel::Color() const
{
    if (parentColor_ || !color_.isValid()) return qor::KolorRodzica(this);
    return color_;
}

void TqorPanel::setColor(const QColor& c)
{
    color_ = c;
    parentColor_ = !c.isValid();
    update();
}

void TqorPanel::setParentColor(bool on)
{
    parentColor_ = on;
    update();
}

void TqorPanel::setAlign(TAlign a)
{
    align_ = a;
    if (a == alTop || a == alBottom) setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
    Realign();
}

void TqorPanel::setBorderWidth(int w)
{
    borderWidth_ = std::max(0, w);
    Realign();
    update();
}

void TqorPanel::setBevelInner(TBevel b)
{
    bevelInner_ = b;
    update();
}

void TqorPanel::setBevelOuter(TBevel b)
{
    bevelOuter_ = b;
    update();
}

int TqorPanel::WysokoscZDzieci() const
{
    // Children that take their height from the panel (left, right and client aligned) do not
    // count: their height follows the panel's, so counting them would feed the panel's height back
    // into itself.
    int suma = 0;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden()) continue;
        const TAlign a = qor::WyrownanieKontrolki(w);
        if (a == alLeft || a == alRight || a == alClient) continue;
        suma += w->height();
    }
    return borderWidth_ + 2 + suma;
}

void TqorPanel::ustawWysokosc(int h)
{
    if (h == height()) return;
    resize(width(), h);
    updateGeometry();
}

void TqorPanel::rozmiescDzieci()
{
    if (layout()) return; // a Qt layout places the children itself
    const int ramka = borderWidth_ + (bevelOuter_ != bvNone ? 1 : 0) + (bevelInner_ != bvNone ? 1 : 0);
    QRect r = rect().adjusted(ramka, ramka, -ramka, -ramka);
    QList<QWidget*> dzieci;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden()) dzieci.append(w);
    }
    // Top and bottom ones keep their height; a child whose height follows its width (a word-wrapped
    // label) takes the height it needs for the panel's width.
    auto wysokosc = [&](QWidget* w) { return w->hasHeightForWidth() ? std::max(0, w->heightForWidth(r.width())) : w->height(); };
    for (const TAlign rodzaj : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QWidget* w : std::as_const(dzieci)) {
            if (qor::WyrownanieKontrolki(w) != rodzaj) continue;
            const int szer = std::max(0, r.width()), wys = std::max(0, r.height());
            switch (rodzaj) {
            case alTop: {
                const int h = wysokosc(w);
                w->setGeometry(r.left(), r.top(), szer, h);
                r.setTop(r.top() + h);
                break;
            }
            case alBottom: {
                const int h = wysokosc(w);
                w->setGeometry(r.left(), r.bottom() + 1 - h, szer, h);
                r.setBottom(r.bottom() - h);
                break;
            }
            case alLeft:
                w->setGeometry(r.left(), r.top(), w->width(), wys);
                r.setLeft(r.left() + w->width());
                break;
            case alRight:
                w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), wys);
                r.setRight(r.right() - w->width());
                break;
            case alClient: w->setGeometry(r.left(), r.top(), szer, wys); break;
            default: break;
            }
        }
    }
}

void TqorPanel::Realign()
{
    if (wRealign_) return;
    wRealign_ = true;
    const bool samaWysokosc = (align_ == alTop || align_ == alBottom) && !zwiniety_;
    // Placing may change the children's heights (and so the panel's): settle in a few rounds.
    for (int runda = 0; runda < 3; ++runda) {
        if (samaWysokosc) ustawWysokosc(WysokoscZDzieci());
        rozmiescDzieci();
        if (!samaWysokosc || WysokoscZDzieci() == height()) break;
    }
    wRealign_ = false;
}

void TqorPanel::PrzelaczZwiniecie()
{
    if (height() > 5 && isEnabled() && !isHidden()) {
        tag_ = height();
        zapisaneMin_ = minimumHeight();
        zapisaneMax_ = maximumHeight();
        zwiniety_ = true;
        color_ = qor::KolorRodzica(this);
        parentColor_ = false;
        setFixedHeight(1);
        resize(width(), 1);
    } else {
        const QColor jasniejszy = qor::Jasniejszy(Color());
        if (zwiniety_) {
            zwiniety_ = false;
            setMinimumHeight(zapisaneMin_);
            setMaximumHeight(zapisaneMax_);
            // A height is restored only when one was kept: a panel that never folded keeps its own.
            if (tag_ > 0) resize(width(), tag_);
        }
        color_ = jasniejszy;
        parentColor_ = false;
    }
    updateGeometry();
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
    update();
}

QSize TqorPanel::sizeHint() const
{
    QSize s = QFrame::sizeHint();
    if (!s.isValid()) s = size();
    if (zwiniety_) return QSize(s.width(), 1);
    if (align_ == alTop || align_ == alBottom) s.setHeight(WysokoscZDzieci());
    return s;
}

QSize TqorPanel::minimumSizeHint() const
{
    QSize s = QFrame::minimumSizeHint();
    if (zwiniety_) return QSize(std::max(0, s.width()), 1);
    if (align_ == alTop || align_ == alBottom) return QSize(std::max(0, s.width()), WysokoscZDzieci());
    return s;
}

bool TqorPanel::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded: {
        auto* c = static_cast<QChildEvent*>(e);
        if (c->child()->isWidgetType()) {
            c->child()->installEventFilter(this);
            zamowRealign();
        }
        break;
    }
    case QEvent::ChildRemoved:
        if (static_cast<QChildEvent*>(e)->child()->isWidgetType()) zamowRealign();
        break;
    case QEvent::LayoutRequest: {
        const bool r = QFrame::event(e);
        Realign();
        return r;
    }
    default: break;
    }
    return QFrame::event(e);
}

// One queued Realign for all the children added or removed before it runs (a panel being built
// gets many at once).
void TqorPanel::zamowRealign()
{
    if (realignCzeka_) return;
    realignCzeka_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            realignCzeka_ = false;
            Realign();
        },
        Qt::QueuedConnection);
}

bool TqorPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o->parent() == this && o->isWidgetType()) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: Realign(); break;
        case QEvent::DynamicPropertyChange: Realign(); break;
        default: break;
        }
    }
    return QFrame::eventFilter(o, e);
}

void TqorPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Realign();
    // A panel inside a scroll area's content sets that content's scroll ranges.
    if (parentWidget()) qor::UstawZakresyPrzewijania(parentWidget());
}

void TqorPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, Color());
    auto skos = [&](TBevel b) {
        if (b == bvNone) return;
        const QColor jasny = palette().color(QPalette::Light);
        const QColor ciemny = palette().color(QPalette::Dark);
        if (b == bvRaised) qor::Ramka(p, r, jasny, ciemny);
        else qor::Ramka(p, r, ciemny, jasny);
        r.adjust(1, 1, -1, -1);
    };
    skos(bevelOuter_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    skos(bevelInner_);
    if (!caption_.trimmed().isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}
