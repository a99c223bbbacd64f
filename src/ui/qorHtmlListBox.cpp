#include "ui/qorHtmlListBox.h"

#include "persistence/srodowisko.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "persistence/porownanie.h"
#include "print/rysujhtml.h"

namespace qor::ui {
namespace {

struct StanHtmlListBox {
    std::function<bool(const QUrl&)> otwieracz; // opens the links of the markup
};
std::function<bool(const QUrl&)>& otwieracz() { return srodowisko().stan<StanHtmlListBox>().otwieracz; }

QColor albo(const QColor& c, const QColor& domyslny) { return c.isValid() ? c : domyslny; }

// Sorted lists follow the Polish alphabet (letter case deciding last) of the items' visible text;
// items that show the same text keep the order of their markup.
QString widoczny(const QString& t)
{
    if (!t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('&'))) return t;
    return TekstBezZnacznikow(t);
}
bool mniejszy(const QString& a, const QString& b)
{
    const int r = PorownajTeksty(widoczny(a), widoczny(b));
    if (r != 0) return r < 0;
    return PorownajTeksty(a, b) < 0;
}

class PozycjaHtml : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& inna) const override { return mniejszy(text(), inna.text()); }
};

} // namespace

namespace {
// What an item's measure or layout depends on beside its text.
struct KluczUkladu {
    QString tekst;
    int lewa = 0, szerokosc = 0;
    QFont czcionka;
    QRgb pioro = 0, link = 0;
    quintptr urzadzenie = 0;
    bool operator==(const KluczUkladu& k) const
    {
        return lewa == k.lewa && szerokosc == k.szerokosc && pioro == k.pioro && link == k.link && urzadzenie == k.urzadzenie &&
               tekst == k.tekst && czcionka == k.czcionka;
    }
};
size_t qHash(const KluczUkladu& k, size_t ziarno = 0) { return qHashMulti(ziarno, k.tekst, k.szerokosc, k.lewa, k.pioro); }

// What an item's picture depends on beside its layout: the item's size, where the text lies in
// it, the background and the device.
struct KluczObrazu {
    KluczUkladu uklad;
    QSize rozmiar;
    QPoint tekst;
    QRgb tlo = 0;
    qreal dpr = 1;
    int dpiX = 0, dpiY = 0;
    bool operator==(const KluczObrazu& k) const
    {
        return rozmiar == k.rozmiar && tekst == k.tekst && tlo == k.tlo && dpr == k.dpr && dpiX == k.dpiX && dpiY == k.dpiY &&
               uklad == k.uklad;
    }
};
size_t qHash(const KluczObrazu& k, size_t ziarno = 0) { return qHashMulti(ziarno, k.uklad, k.rozmiar.width(), k.rozmiar.height(), k.tlo); }
} // namespace

struct TqorHtmlDelegat::Pamiec {
    static constexpr int kNajwiecej = 4096;
    QHash<KluczUkladu, QSize> rozmiary;                         // sizeHint
    QHash<KluczUkladu, std::shared_ptr<UlozenieHtml>> ulozenia; // drawn layouts
    QHash<KluczObrazu, QImage> obrazy;                          // drawn items, background and text
    static bool MoznaZachowac(const QString& t)
    {
        // Images of the list and blinking depend on more than the text.
        return !t.contains(QLatin1String("idx:")) && !t.contains(QLatin1String("blink"), Qt::CaseInsensitive);
    }
};

TqorHtmlDelegat::TqorHtmlDelegat(const WygladHtml* wyglad, QObject* parent)
    : QStyledItemDelegate(parent),
      w_(wyglad),
      pamiec_(std::make_shared<Pamiec>())
{
}

QRect TqorHtmlDelegat::obszarTekstu(const QRect& r) const
{
    return r.adjusted(w_->marginesLewy + w_->odstepX, w_->dodatekWysokosci / 2, 0, 0);
}


void TqorHtmlDelegat::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const
{
    const QPalette& pal = opt.palette;
    const bool zaznaczony = (opt.state & QStyle::State_Selected) && !w_->zaznaczenieNiewidoczne;
    QColor tlo, czcionka, link;
    if (zaznaczony) {
        tlo = albo(w_->kolorZaznaczenia, pal.color(QPalette::Highlight));
        czcionka = albo(w_->czcionkaZaznaczenia, pal.color(QPalette::HighlightedText));
        link = czcionka;
    } else {
        tlo = albo(w_->kolor, pal.color(QPalette::Base));
        czcionka = albo(w_->kolorCzcionki, pal.color(QPalette::Text));
        link = w_->kolorUrl;
    }
    const bool wybrany = opt.state & QStyle::State_Selected;
    if (wybrany && w_->tloZaznaczonego.isValid()) tlo = w_->tloZaznaczonego;
    if (!wybrany && w_->tloNiezaznaczonego.isValid()) tlo = w_->tloNiezaznaczonego;
    if (w_->czcionkaStala.isValid()) czcionka = link = w_->czcionkaStala;

    QRect r = opt.rect;
    r.setLeft(r.left() + w_->marginesLewy);
    p->save();
    if (w_->ramkaZamiastTla && w_->zaznaczenieNiewidoczne && wybrany) {
        p->fillRect(r, albo(w_->kolor, pal.color(QPalette::Base)));
        p->setPen(albo(w_->kolorZaznaczenia, pal.color(QPalette::Highlight)));
        p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p->fillRect(r, tlo);
    }
    p->setFont(opt.font);
    p->setPen(czcionka);
    OpcjeHtml o;
    o.kolorLinku = link;
    o.obrazy = w_->obrazy;
    const QString tekst = idx.data(Qt::DisplayRole).toString();
    const QRect obszar = obszarTekstu(opt.rect);
    if (Pamiec::MoznaZachowac(tekst)) {
        // Kept by everything drawing depends on but the rectangle's top (lines follow the top).
        const KluczUkladu klucz{tekst, obszar.left(), obszar.width(), opt.font, czcionka.rgba(), link.rgba(), 0};
        auto uklad = [&]() -> const UlozenieHtml& {
            auto& u = pamiec_->ulozenia[klucz];
            if (!u) {
                if (pamiec_->ulozenia.size() > Pamiec::kNajwiecej) {
                    pamiec_->ulozenia.clear();
                    u = pamiec_->ulozenia[klucz];
                }
                u = std::make_shared<UlozenieHtml>(UlozHtml(*p, tekst, QRect(obszar.left(), 0, obszar.width(), obszar.height()), o));
            }
            return *u;
        };
        // An item on an opaque background drawn by the painter itself (a widget, an image) is kept
        // as a picture of its background and text, and copied when drawn again.
        QPaintDevice* urz = p->device();
        const bool obraz = urz && p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Raster &&
                           p->transform().type() <= QTransform::TxTranslate && tlo.alpha() == 255 &&
                           !(w_->ramkaZamiastTla && w_->zaznaczenieNiewidoczne && wybrany) && !r.isEmpty();
        if (obraz) {
            const qreal dpr = urz->devicePixelRatioF();
            const KluczObrazu ko{klucz, r.size(), obszar.topLeft() - r.topLeft(), tlo.rgba(), dpr, urz->logicalDpiX(), urz->logicalDpiY()};
            if (pamiec_->obrazy.size() > Pamiec::kNajwiecej / 4 && !pamiec_->obrazy.contains(ko)) pamiec_->obrazy.clear();
            QImage& kopia = pamiec_->obrazy[ko];
            if (kopia.isNull()) {
                // Opaque (the background is filled first): copied as it is, not blended.
                kopia = QImage((QSizeF(r.size()) * dpr).toSize(), QImage::Format_RGB32);
                kopia.setDevicePixelRatio(dpr);
                kopia.setDotsPerMeterX(qRound(ko.dpiX / 0.0254));
                kopia.setDotsPerMeterY(qRound(ko.dpiY / 0.0254));
                kopia.fill(tlo);
                QPainter q(&kopia);
                q.translate(-r.topLeft());
                q.setFont(opt.font);
                q.setPen(czcionka);
                RysujHtml(q, uklad(), obszar);
            }
            p->drawImage(r.topLeft(), kopia);
        } else {
            RysujHtml(*p, uklad(), obszar);
        }
    } else {
        RysujHtml(*p, tekst, obszar, false, o);
    }
    if (opt.state & QStyle::State_HasFocus) {
        // A dotted frame in the text colour, the same on every style.
        QPen pioro(czcionka, 1, Qt::DotLine);
        p->setPen(pioro);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

QSize TqorHtmlDelegat::sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const
{
    int szer = opt.rect.width();
    if (const auto* v = qobject_cast<const QAbstractItemView*>(opt.widget)) szer = v->viewport()->width();
    szer = std::max(1, szer - w_->marginesLewy - w_->odstepX);
    QPaintDevice* urz = opt.widget ? const_cast<QWidget*>(opt.widget) : nullptr;
    OpcjeHtml o;
    o.obrazy = w_->obrazy;
    const QString tekst = idx.data(Qt::DisplayRole).toString();
    const bool zachowaj = Pamiec::MoznaZachowac(tekst);
    const KluczUkladu klucz{zachowaj ? tekst : QString(), 0, szer, opt.font, 0, 0, quintptr(urz)};
    if (zachowaj)
        if (const auto it = pamiec_->rozmiary.constFind(klucz); it != pamiec_->rozmiary.constEnd()) return *it;
    const WynikHtml m = MierzHtml(tekst, szer, opt.font, urz, o);
    const int linia = QFontMetrics(opt.font).height();
    const QSize r(m.szerokosc + w_->marginesLewy + w_->odstepX, std::max(m.wysokosc, linia) + w_->dodatekWysokosci);
    if (zachowaj) {
        if (pamiec_->rozmiary.size() > Pamiec::kNajwiecej) pamiec_->rozmiary.clear();
        pamiec_->rozmiary.insert(klucz, r);
    }
    return r;
}

QString TqorHtmlDelegat::linkW(const QString& tekst, const QRect& prostokat, const QPoint& punkt, const QFont& font) const
{
    const QRect obszar = obszarTekstu(prostokat);
    if (!obszar.contains(punkt)) return QString();
    OpcjeHtml o;
    o.testujPunkt = true;
    o.punkt = punkt - obszar.topLeft();
    o.obrazy = w_->obrazy;
    const WynikHtml r = MierzHtml(tekst, obszar.width(), font, nullptr, o);
    return r.naLinku ? r.link : QString();
}

bool JestOdnosnikiemPulpitu(const QString& cel)
{
    return cel.contains(QLatin1String("://")) || cel.contains(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

bool OtworzOdnosnik(const QString& cel)
{
    if (!JestOdnosnikiemPulpitu(cel)) return false;
    QString t = cel.trimmed();
    const qsizetype m = t.indexOf(QLatin1String("mailto:"), 0, Qt::CaseInsensitive);
    if (m > 0 && !t.contains(QLatin1String("://"))) t = t.mid(m);
    const QUrl url(t);
    const QString schemat = url.scheme().toLower();
    if (!url.isValid() || !(schemat == QLatin1String("http") || schemat == QLatin1String("https") || schemat == QLatin1String("ftp") ||
                            schemat == QLatin1String("mailto")))
        return true; // an address, but not one the program hands to the desktop
    if (otwieracz()) otwieracz()(url);
    else QDesktopServices::openUrl(url);
    return true;
}

void UstawOtwieraczOdnosnikow(std::function<bool(const QUrl&)> o) { otwieracz() = std::move(o); }

bool ZawieraTekst(const QString& pozycja, const QString& szukany)
{
    return ZawieraBezWielkosci(TekstBezZnacznikow(pozycja, true), szukany);
}

} // namespace qor::ui

using namespace qor;
using namespace qor::ui;

TqorHTMListbox::TqorHTMListbox(QWidget* parent) : QListWidget(parent)
{
    wyglad_.obrazy = &Images;
    delegat_ = new TqorHtmlDelegat(&wyglad_, this);
    setItemDelegate(delegat_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    setUniformItemSizes(false);
    // The sum of the item heights is kept up to date item by item, so that a list filled one item
    // at a time fits its height at every step without measuring everything again.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int od, int doW) {
        if (sumaWazna()) {
            for (int i = od; i <= doW; ++i) suma_ += zmierzPozycje(i);
        }
        zaplanujDopasowanie();
    });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int od, int doW) {
        for (int i = od; i <= doW; ++i) {
            const auto it = wysokosci_.constFind(item(i));
            if (it != wysokosci_.constEnd()) {
                suma_ -= *it;
                wysokosci_.erase(it);
            }
        }
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { zaplanujDopasowanie(); });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { uniewaznijSume(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { zaplanujDopasowanie(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        if (sumaWazna()) {
            for (int i = a.row(); i <= b.row(); ++i) {
                const auto it = wysokosci_.constFind(item(i));
                if (it != wysokosci_.constEnd()) suma_ -= *it;
                suma_ += zmierzPozycje(i);
            }
        }
        zaplanujDopasowanie();
    });
}

bool TqorHTMListbox::sumaWazna() const { return szerokoscSumy_ == viewport()->width() && szerokoscSumy_ >= 0; }

void TqorHTMListbox::uniewaznijSume() const
{
    wysokosci_.clear();
    suma_ = 0;
    szerokoscSumy_ = -1;
}

int TqorHTMListbox::zmierzPozycje(int i) const
{
    const int h = WysokoscPozycji(i);
    if (const QListWidgetItem* it = item(i)) wysokosci_.insert(it, h);
    return h;
}

int TqorHTMListbox::zmierzPozycje(int i, const QStyleOptionViewItem& opt) const
{
    const int h = delegat_->sizeHint(opt, model()->index(i, 0)).height();
    if (const QListWidgetItem* it = item(i)) wysokosci_.insert(it, h);
    return h;
}

TqorHTMListbox::~TqorHTMListbox()
{
    // The model's signals during destruction must not reach the half-destroyed list.
    disconnect(model(), nullptr, this, nullptr);
    align_ = alNone;
}

void TqorHTMListbox::setSelectionInvisible(bool on)
{
    wyglad_.zaznaczenieNiewidoczne = on;
    viewport()->update();
}

void TqorHTMListbox::setAlign(int a)
{
    align_ = a;
    if (align_ == alTop || align_ == alBottom) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        DopasujWysokosc();
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

QColor TqorHTMListbox::Color() const { return wyglad_.kolor.isValid() ? wyglad_.kolor : palette().color(QPalette::Base); }
void TqorHTMListbox::setColor(const QColor& c)
{
    wyglad_.kolor = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
    viewport()->update();
}
QColor TqorHTMListbox::FontColor() const
{
    return wyglad_.kolorCzcionki.isValid() ? wyglad_.kolorCzcionki : palette().color(QPalette::Text);
}
void TqorHTMListbox::setFontColor(const QColor& c)
{
    wyglad_.kolorCzcionki = c;
    viewport()->update();
}
QColor TqorHTMListbox::SelectionColor() const
{
    return wyglad_.kolorZaznaczenia.isValid() ? wyglad_.kolorZaznaczenia : palette().color(QPalette::Highlight);
}
void TqorHTMListbox::setSelectionColor(const QColor& c)
{
    wyglad_.kolorZaznaczenia = c;
    viewport()->update();
}
QColor TqorHTMListbox::SelectionFontColor() const
{
    return wyglad_.czcionkaZaznaczenia.isValid() ? wyglad_.czcionkaZaznaczenia : palette().color(QPalette::HighlightedText);
}
void TqorHTMListbox::setSelectionFontColor(const QColor& c)
{
    wyglad_.czcionkaZaznaczenia = c;
    viewport()->update();
}
void TqorHTMListbox::setURLColor(const QColor& c)
{
    wyglad_.kolorUrl = c;
    viewport()->update();
}

void TqorHTMListbox::setSorted(bool on)
{
    sorted_ = on;
    setSortingEnabled(on);
    if (on) sortItems();
}

int TqorHTMListbox::Dodaj(const QString& tekst, const QVariant& obiekt)
{
    auto* it = new PozycjaHtml(tekst);
    if (obiekt.isValid()) it->setData(Qt::UserRole, obiekt);
    addItem(it);
    return row(it);
}

QString TqorHTMListbox::Tekst(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

QVariant TqorHTMListbox::Obiekt(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(Qt::UserRole) : QVariant();
}

QStringList TqorHTMListbox::Teksty() const
{
    QStringList w;
    w.reserve(count());
    for (int i = 0; i < count(); ++i) w.append(item(i)->text());
    return w;
}

void TqorHTMListbox::setItemIndex(int i)
{
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(i);
}

int TqorHTMListbox::WysokoscPozycji(int i) const
{
    if (i < 0 || i >= count()) return 0;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = QRect(0, 0, viewport()->width(), 0);
    return delegat_->sizeHint(opt, model()->index(i, 0)).height();
}

int TqorHTMListbox::SumaWysokosci() const
{
    if (!sumaWazna()) {
        uniewaznijSume();
        szerokoscSumy_ = viewport()->width();
        // One item option for all of them, as WysokoscPozycji makes it for each.
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = QRect(0, 0, viewport()->width(), 0);
        for (int i = 0; i < count(); ++i) suma_ += zmierzPozycje(i, opt);
    }
    return suma_;
}

void TqorHTMListbox::DopasujWysokosc()
{
    if (align_ != alTop && align_ != alBottom) return;
    if (wDopasowaniu_) return;
    wDopasowaniu_ = true;
    const int ramka = 2 * frameWidth();
    const int h = ramka + SumaWysokosci();
    if (height() != h || minimumHeight() != h) setFixedHeight(h);
    wDopasowaniu_ = false;
}

void TqorHTMListbox::zaplanujDopasowanie()
{
    if (dopasowanieWstrzymane_) return;
    if (align_ == alTop || align_ == alBottom) DopasujWysokosc();
}

void TqorHTMListbox::WstrzymajDopasowanie(bool wstrzymane)
{
    if (dopasowanieWstrzymane_ == wstrzymane) return;
    dopasowanieWstrzymane_ = wstrzymane;
    if (!wstrzymane) zaplanujDopasowanie();
}

void TqorHTMListbox::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        uniewaznijSume();
        zaplanujDopasowanie();
    }
}

void TqorHTMListbox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    if (viewport()->width() != ostatniaSzerokosc_) {
        ostatniaSzerokosc_ = viewport()->width();
        // Item heights depend on the width (wrapping).
        scheduleDelayedItemsLayout();
        zaplanujDopasowanie();
    }
}

void TqorHTMListbox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QModelIndex idx = indexAt(e->position().toPoint());
        if (idx.isValid()) {
            const QString cel = delegat_->linkW(idx.data().toString(), visualRect(idx), e->position().toPoint(), font());
            if (!cel.isNull()) {
                if (!OtworzOdnosnik(cel)) Q_EMIT OnAnchorClick(this, idx.row(), cel);
                e->accept();
                return;
            }
        }
    }
    QListWidget::mousePressEvent(e);
}

void TqorHTMListbox::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    bool naLinku = false;
    if (idx.isValid()) naLinku = !delegat_->linkW(idx.data().toString(), visualRect(idx), e->position().toPoint(), font()).isNull();
    viewport()->setCursor(naLinku ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QListWidget::mouseMoveEvent(e);
}
