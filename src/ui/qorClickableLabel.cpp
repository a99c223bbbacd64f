#include "ui/qorClickableLabel.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcutEvent>
#include <algorithm>

#include "persistence/komunikaty.h"
#include "print/rysujhtml.h"
#include "ui/qorColorButton.h"

namespace {

const QColor kSzary = qor::KolorZLiczby(8421504);

// How many handlers of its own an action's "triggered" has: every menu the action sits in
// listens to it too, and those do not count.
struct DostepDoOdbiorcow : QObject {
    static int wlasne(const QAction* a)
    {
        auto ile = &DostepDoOdbiorcow::receivers;
        int n = (a->*ile)(SIGNAL(triggered(bool)));
        for (QObject* o : a->associatedObjects())
            if (qobject_cast<QMenu*>(o)) --n;
        return std::max(0, n);
    }
};

QString bezAkceleratorow(QString s)
{
    QString w;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('&')) {
            if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('&')) {
                w += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        w += s.at(i);
    }
    return w;
}

} // namespace

TqorClickableLabel::TqorClickableLabel(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    resize(65, 17);
}

TqorClickableLabel::~TqorClickableLabel() = default;

#define QOR_USTAW(pole, wartosc) \
    do {                         \
        pole = wartosc;          \
        dopasujRozmiar();        \
        update();                \
    } while (0)

void TqorClickableLabel::setAutoSize(bool on) { QOR_USTAW(autoSize_, on); }
void TqorClickableLabel::setBorder(bool on) { QOR_USTAW(border_, on); }
void TqorClickableLabel::setHtmlAware(bool on)
{
    QOR_USTAW(htmlAware_, on);
    odswiezSkrot();
}
void TqorClickableLabel::setHtmlCenterText(bool on) { QOR_USTAW(htmlCenterText_, on); }
void TqorClickableLabel::setInnerBorder(int b) { QOR_USTAW(innerBorder_, std::max(0, b)); }
void TqorClickableLabel::setDotLeft(bool on) { QOR_USTAW(dotLeft_, on); }
void TqorClickableLabel::setDownLine(bool on) { QOR_USTAW(downLine_, on); }
void TqorClickableLabel::setArrowRight(bool on) { QOR_USTAW(arrowRight_, on); }
void TqorClickableLabel::setArrowRightDouble(bool on) { QOR_USTAW(arrowRightDouble_, on); }
void TqorClickableLabel::setDropArrowRight(bool on) { QOR_USTAW(dropArrowRight_, on); }
void TqorClickableLabel::setHover(bool on) { QOR_USTAW(hover_, on); }
void TqorClickableLabel::setHoverUnderline(bool on) { QOR_USTAW(hoverUnderline_, on); }
void TqorClickableLabel::setHoverFontColor(const QColor& c) { QOR_USTAW(hoverFontColor_, c); }
void TqorClickableLabel::setTransparent(bool on) { QOR_USTAW(transparent_, on); }
void TqorClickableLabel::setWordWrap(bool on) { QOR_USTAW(wordWrap_, on); }
void TqorClickableLabel::setAlignment(Qt::Alignment a) { QOR_USTAW(alignment_, a); }
void TqorClickableLabel::setColor(const QColor& c) { QOR_USTAW(color_, c); }
#undef QOR_USTAW

void TqorClickableLabel::setCaption(const QString& c)
{
    caption_ = c;
    odswiezSkrot();
    dopasujRozmiar();
    updateGeometry();
    update();
}

void TqorClickableLabel::setShowAccelChar(bool on)
{
    showAccelChar_ = on;
    odswiezSkrot();
    update();
}

void TqorClickableLabel::setFocusControl(QWidget* w)
{
    focusControl_ = w;
    update();
}

QMenu* TqorClickableLabel::DropDownMenu() const { return menu_; }

void TqorClickableLabel::setDropDownMenu(QMenu* m)
{
    if (menu_) disconnect(menu_, nullptr, this, nullptr);
    menu_ = m;
    if (m)
        connect(m, &QMenu::aboutToHide, this, [this] {
            pressed_ = false;
            update();
        });
    dopasujRozmiar();
    update();
}

QColor TqorClickableLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TqorClickableLabel::setFontColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
    update();
}

void TqorClickableLabel::setAlign(TqorPanel::TAlign a)
{
    align_ = a;
    dopasujRozmiar();
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
}

void TqorClickableLabel::odswiezSkrot()
{
    if (skrot_) releaseShortcut(skrot_);
    skrot_ = 0;
    if (!showAccelChar_ || htmlAware_) return;
    const QKeySequence k = QKeySequence::mnemonic(caption_);
    if (!k.isEmpty()) skrot_ = grabShortcut(k);
}

bool TqorClickableLabel::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == skrot_ && skrot_) {
        Click();
        return true;
    }
    return QWidget::event(e);
}

QColor TqorClickableLabel::KolorPowierzchni() const
{
    const QColor c = color_.isValid() ? color_ : qor::KolorRodzica(this);
    if (hover_ || dotLeft_) return mouseOver_ ? qor::Jasniejszy(c) : c;
    if (pressed_) return qor::Ciemniejszy(c);
    if (mouseOver_) return qor::Jasniejszy(c);
    return c;
}

QFont TqorClickableLabel::czcionkaRysowania() const
{
    QFont f = font();
    if (mouseOver_ && (hover_ || dotLeft_) && hoverUnderline_ && isEnabled()) f.setUnderline(true);
    return f;
}

QString TqorClickableLabel::koncowka() const
{
    if (dropArrowRight_ && arrowRightDouble_) return QStringLiteral("…  »");
    if (dropArrowRight_ && arrowRight_) return QStringLiteral("…  ›");
    return QString();
}

TqorClickableLabel::Uklad TqorClickableLabel::UkladTekstu() const
{
    Uklad u;
    QRect r = rect().adjusted(innerBorder_, innerBorder_, -innerBorder_, -innerBorder_);
    if (border_) r.adjust(1, 1, -1, -1);
    if (border_) r.adjust(4, 0, -4, 0);
    if (dotLeft_) r.setLeft(r.left() + 16);
    if (arrowRight_ || arrowRightDouble_) r.setRight(r.right() - 16);
    u.tekst = r;
    const QFontMetrics fm(czcionkaRysowania());
    const int flagaAkc = showAccelChar_ ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    const qsizetype kreska = caption_.indexOf(QLatin1Char('|'));
    if (kreska >= 0) {
        u.wartoscNapis = caption_.mid(kreska + 1) + koncowka();
        if (menu_) u.wartoscNapis += QStringLiteral("      ");
        QFont zwykla = czcionkaRysowania();
        zwykla.setBold(false);
        const QFontMetrics fmw(zwykla);
        const int sw = fmw.horizontalAdvance(u.wartoscNapis);
        u.wartosc = QRect(r.right() + 1 - sw, r.top(), sw, r.height());
        const int sn = fm.boundingRect(r, Qt::AlignLeft | Qt::TextSingleLine | flagaAkc, caption_.left(kreska)).width();
        u.nazwa = QRect(r.left(), r.top(), std::min(sn, r.width()), r.height());
    } else {
        const int flagi = int(alignment_) | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine) | flagaAkc;
        u.nazwa = fm.boundingRect(r, flagi, caption_ + koncowka());
    }
    return u;
}

int TqorClickableLabel::WysokoscTekstu() const { return wysokoscDlaSzerokosci(width()); }

int TqorClickableLabel::wysokoscDlaSzerokosci(int szerokosc) const
{
    const QFont f = czcionkaRysowania();
    int h;
    if (htmlAware_) {
        const int w = szerokosc - 2 * innerBorder_ - (border_ ? 2 : 0);
        h = qor::MierzHtml(htmlCenterText_ ? QStringLiteral("<p align=\"alCenter\">") + caption_ : caption_, std::max(1, w), f).wysokosc;
    } else if (caption_.contains(QLatin1Char('|')) || !wordWrap_) {
        h = QFontMetrics(f).height();
    } else {
        // The same reservations as the text box of the drawing.
        const int w = szerokosc - 2 * innerBorder_ - (border_ ? 10 : 0) - (dotLeft_ ? 16 : 0) - (arrowRight_ || arrowRightDouble_ ? 16 : 0);
        h = QFontMetrics(f)
                .boundingRect(QRect(0, 0, std::max(1, w), 100000), Qt::TextWordWrap | int(alignment_), caption_ + koncowka())
                .height();
    }
    return h + 2 * innerBorder_ + (border_ ? 4 : 0);
}

bool TqorClickableLabel::hasHeightForWidth() const { return autoSize_ && (wordWrap_ || htmlAware_); }

int TqorClickableLabel::heightForWidth(int w) const { return wysokoscDlaSzerokosci(w); }

void TqorClickableLabel::dopasujRozmiar()
{
    if (!autoSize_) return;
    if (align_ == TqorPanel::alTop || align_ == TqorPanel::alBottom) {
        const int h = WysokoscTekstu();
        if (h != height()) {
            resize(width(), h);
            // A top- or bottom-aligned panel around the label follows (TqorPanel watches its children).
            if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
        }
    }
    updateGeometry();
}

QSize TqorClickableLabel::sizeHint() const
{
    const QFontMetrics fm(czcionkaRysowania());
    int w = fm.horizontalAdvance(bezAkceleratorow(QString(caption_).replace(QLatin1Char('|'), QStringLiteral("   "))) + koncowka());
    if (htmlAware_) w = qor::MierzHtml(caption_, 10000, czcionkaRysowania()).szerokosc;
    w += 2 * innerBorder_ + (border_ ? 10 : 0) + (dotLeft_ ? 16 : 0) + (arrowRight_ || arrowRightDouble_ ? 16 : 0) +
         (menu_ || qobject_cast<TqorPanel*>(focusControl_.data()) ? 16 : 0);
    if (!autoSize_) return size();
    return QSize(std::max(w, 8), std::max(WysokoscTekstu(), 8));
}

void TqorClickableLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    // 1–3: background, outline, face.
    if (!transparent_) p.fillRect(r, qor::KolorRodzica(this));
    r.adjust(innerBorder_, innerBorder_, -innerBorder_, -innerBorder_);
    if (border_ || (pressed_ && !hover_)) {
        qor::Ramka(p, r, Qt::black);
        if (border_) r.adjust(1, 1, -1, -1);
    }
    if (!transparent_) p.fillRect(r, KolorPowierzchni());

    QColor pismo = isEnabled() ? FontColor() : kSzary;
    if (isEnabled() && mouseOver_ && (hover_ || dotLeft_) && hoverFontColor_.isValid()) pismo = hoverFontColor_;

    // 4: the triangle of a drop-down menu or a fold-out panel.
    auto* panel = qobject_cast<TqorPanel*>(focusControl_.data());
    if (menu_ || panel) {
        const int a = 4;
        const QPoint s(r.right() - 8, r.center().y());
        QPainterPath t;
        const bool wPrawo = panel ? panel->Zwiniety() : dropArrowRight_;
        if (wPrawo) {
            t.moveTo(s.x() - a / 2, s.y() - a);
            t.lineTo(s.x() + a / 2 + 1, s.y());
            t.lineTo(s.x() - a / 2, s.y() + a);
        } else {
            t.moveTo(s.x() - a, s.y() - a / 2);
            t.lineTo(s.x() + a, s.y() - a / 2);
            t.lineTo(s.x(), s.y() + a / 2 + 1);
        }
        t.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(t, pismo);
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    // 5–7: the caption.
    const QFont f = czcionkaRysowania();
    p.setFont(f);
    p.setPen(pismo);
    const int flagaAkc = showAccelChar_ ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    const Uklad u = UkladTekstu();
    if (htmlAware_) {
        QRect box = r;
        if (align_ == TqorPanel::alLeft || align_ == TqorPanel::alRight) box.setHeight(2 * height());
        const QString html = htmlCenterText_ ? QStringLiteral("<p align=\"alCenter\">") + caption_ : caption_;
        qor::RysujNapisHtml(p, html, box);
    } else if (!u.wartosc.isNull()) {
        const qsizetype kreska = caption_.indexOf(QLatin1Char('|'));
        QFont zwykla = f;
        zwykla.setBold(false);
        p.setFont(zwykla);
        p.drawText(QRect(u.tekst.left(), u.tekst.top(), u.tekst.width(), u.tekst.height()),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | flagaAkc, u.wartoscNapis);
        p.setFont(f);
        // The name gives way to the value: what does not fit before it ends with "…".
        QRect nazwa = u.tekst;
        nazwa.setRight(std::max(nazwa.left(), u.wartosc.left() - 5));
        const QString n = QFontMetrics(f).elidedText(caption_.left(kreska), Qt::ElideRight, nazwa.width(), flagaAkc);
        p.drawText(nazwa, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | flagaAkc, n);
    } else {
        const int flagi = int(alignment_) | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine) | flagaAkc;
        p.drawText(u.tekst, flagi, caption_ + koncowka());
    }

    // 9: the dot on the left and the arrows on the right.
    if (!htmlAware_) {
        const QFontMetrics fm(f);
        const QRect linia(u.tekst.left(), u.nazwa.top(), u.tekst.width(), fm.height());
        if (dotLeft_)
            p.drawText(QRect(linia.left() - 10 - fm.horizontalAdvance(QStringLiteral("·")), linia.top(), 20, linia.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("·"));
        if ((arrowRight_ || arrowRightDouble_) && !dropArrowRight_)
            p.drawText(QRect(linia.left(), linia.top(), linia.width() + 9, linia.height()),
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                       arrowRightDouble_ ? QStringLiteral("»") : QStringLiteral("›"));
    }

    // 10: the line along the bottom.
    if (downLine_ && !border_) {
        qor::LiniaPozioma(p, 0, width() - 1, height() - 1, pismo);
    }
}

void TqorClickableLabel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (wordWrap_ || htmlAware_) QMetaObject::invokeMethod(this, &TqorClickableLabel::dopasujRozmiar, Qt::QueuedConnection);
    // 11: a scroll area around the label recomputes its ranges.
    if (parentWidget()) qor::UstawZakresyPrzewijania(parentWidget());
}

void TqorClickableLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) dopasujRozmiar();
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
}

void TqorClickableLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    update();
    if (menu_) OtworzMenu();
    QWidget::mousePressEvent(e);
}

void TqorClickableLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool byl = pressed_;
    pressed_ = false;
    update();
    QPointer<TqorClickableLabel> ja(this);
    if (byl && !menu_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
    if (ja) QWidget::mouseReleaseEvent(e); // the click may have closed and destroyed the window
}

void TqorClickableLabel::enterEvent(QEnterEvent* e)
{
    mouseOver_ = true;
    update();
    QWidget::enterEvent(e);
}

void TqorClickableLabel::leaveEvent(QEvent* e)
{
    mouseOver_ = false;
    update();
    QWidget::leaveEvent(e);
}

void TqorClickableLabel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!zaladowany_) Loaded();
}

void TqorClickableLabel::Loaded()
{
    if (zaladowany_) return;
    zaladowany_ = true;
    if (auto* panel = qobject_cast<TqorPanel*>(focusControl_.data())) panel->PrzelaczZwiniecie();
    dopasujRozmiar();
}

void TqorClickableLabel::Click()
{
    if (auto* panel = qobject_cast<TqorPanel*>(focusControl_.data())) {
        panel->PrzelaczZwiniecie();
        update();
    }
    if (OnClick) qor::ObsluzZdarzenie([this] { OnClick(this); });
}

void TqorClickableLabel::OtworzMenu()
{
    if (!menu_) return;
    auto przypnij = [this](QAction* a) {
        if (a->isSeparator() || a->menu() || DostepDoOdbiorcow::wlasne(a) > 0) return;
        connect(a, &QAction::triggered, this, &TqorClickableLabel::przyWyborzePozycji, Qt::UniqueConnection);
    };
    for (QAction* a : menu_->actions()) {
        if (QMenu* pod = a->menu()) {
            for (QAction* b : pod->actions()) przypnij(b);
        } else {
            przypnij(a);
        }
    }
    menu_->popup(mapToGlobal(QPoint(2, height() + 2)));
}

void TqorClickableLabel::przyWyborzePozycji()
{
    if (auto* a = qobject_cast<QAction*>(sender())) ObsluzPozycje(a);
}

void TqorClickableLabel::ObsluzPozycje(QAction* a)
{
    if (!a) return;
    qor::ObsluzZdarzenie([&] {
        auto* edycja = qobject_cast<QLineEdit*>(focusControl_.data());
        auto* lista = qobject_cast<QComboBox*>(focusControl_.data());
        if (actAsComboToEdit_ && (edycja || lista)) {
            const QString tekst = !a->statusTip().isEmpty() ? a->statusTip() : bezAkceleratorow(a->text());
            if (edycja) {
                edycja->setText(tekst);
            } else if (lista->isEditable()) {
                lista->setEditText(tekst);
            } else {
                const int i = lista->findText(tekst);
                if (i >= 0) lista->setCurrentIndex(i);
            }
            return;
        }
        const QString podpowiedz = a->statusTip();
        if (!podpowiedz.isEmpty()) qor::Komunikat(qor::KrotkaCzesc(podpowiedz) + QStringLiteral("\r\n") + qor::DlugaCzesc(podpowiedz));
        bool ok = false;
        const int tag = a->property("Tag").toInt(&ok);
        if (ok && tag != 0 && !a->menu()) qor::PokazPomoc(tag, true);
    });
}
