#include "ui/qorHtmlComboBox.h"

#include "persistence/srodowisko.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "persistence/komunikaty.h"
#include "print/rysujhtml.h"
#include "ui/qorInputBox.h"
#include "ui/qorLuEd.h"

namespace qor::ui {
namespace {
struct StanHtmlCombo {
    QString ostatnie; // the last search of the combo's list
};
QString& ostatnie() { return srodowisko().stan<StanHtmlCombo>().ostatnie; }
} // namespace
QString OstatnieWyszukiwanieHtmlCombo() { return ostatnie(); }
void UstawOstatnieWyszukiwanieHtmlCombo(const QString& t) { ostatnie() = t; }
} // namespace qor::ui

using namespace qor;
using namespace qor::ui;

TqorHTMLComboBox::TqorHTMLComboBox(QWidget* parent) : QComboBox(parent)
{
    wyglad_.kolorUrl = QColor(0, 0, 255);
    wyglad_.dodatekWysokosci = 4;
    wyglad_.odstepX = 2;
    wyglad_.ramkaZamiastTla = true;
    wyglad_.obrazy = &Images;
    delegat_ = new TqorHtmlDelegat(&wyglad_, this);
    setItemDelegate(delegat_);
    setMouseTracking(true);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { Q_EMIT Zmiana(this); });
}

int TqorHTMLComboBox::EditHeight() const
{
    if (editHeight_ > 0) return editHeight_;
    return fontMetrics().height() + 6;
}
void TqorHTMLComboBox::setEditHeight(int h)
{
    editHeight_ = h;
    updateGeometry();
}
void TqorHTMLComboBox::setURLColor(const QColor& c)
{
    wyglad_.kolorUrl = c;
    update();
}
void TqorHTMLComboBox::setSelectionInvisible(bool on)
{
    wyglad_.zaznaczenieNiewidoczne = on;
    update();
}
QColor TqorHTMLComboBox::SelectionColor() const
{
    return wyglad_.kolorZaznaczenia.isValid() ? wyglad_.kolorZaznaczenia : palette().color(QPalette::Highlight);
}
void TqorHTMLComboBox::setSelectionColor(const QColor& c) { wyglad_.kolorZaznaczenia = c; }
QColor TqorHTMLComboBox::SelectionFontColor() const
{
    return wyglad_.czcionkaZaznaczenia.isValid() ? wyglad_.czcionkaZaznaczenia : palette().color(QPalette::HighlightedText);
}
void TqorHTMLComboBox::setSelectionFontColor(const QColor& c) { wyglad_.czcionkaZaznaczenia = c; }

int TqorHTMLComboBox::Dodaj(const QString& tekst, const QVariant& obiekt)
{
    addItem(tekst, obiekt);
    return count() - 1;
}

QVariant TqorHTMLComboBox::WybranyObiekt() const { return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant(); }

int TqorHTMLComboBox::WysokoscPozycji(int i) const
{
    if (i < 0 || i >= count()) return EditHeight();
    OpcjeHtml o;
    o.obrazy = &Images;
    const WynikHtml w = MierzHtml(itemText(i), std::max(1, width() - 4), font(), const_cast<TqorHTMLComboBox*>(this), o);
    return w.wysokosc + 4;
}

bool TqorHTMLComboBox::Szukaj()
{
    const QString t = WprowadzTekst(QStringLiteral("Wyszukaj"), QStringLiteral("Podaj szukany ciąg znaków"),
                                    OstatnieWyszukiwanieHtmlCombo());
    UstawOstatnieWyszukiwanieHtmlCombo(t);
    if (t.isEmpty()) return false;
    for (int i = 0; i < count(); ++i) {
        if (ZawieraTekst(itemText(i), t) || TekstObiektuZawiera(itemData(i), t)) {
            setCurrentIndex(i);
            Q_EMIT Zmiana(nullptr);
            return true;
        }
    }
    qor::ZglosBlad(QStringLiteral("Nic nie znalazłem!"));
}

void TqorHTMLComboBox::showPopup()
{
    QComboBox::showPopup();
    if (QAbstractItemView* v = view()) {
        QWidget* okno = v->window();
        if (okno && okno != window()) {
            const int w = std::max(dropWidth_ > 0 ? dropWidth_ : width(), okno->width());
            okno->resize(w, std::min(okno->height(), std::max(dropHeight_, 20)));
            if (dropHeight_ > 0) okno->setMaximumHeight(dropHeight_);
        }
    }
}

QSize TqorHTMLComboBox::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    s.setHeight(std::max(s.height(), EditHeight()));
    return s;
}
QSize TqorHTMLComboBox::minimumSizeHint() const
{
    QSize s = QComboBox::minimumSizeHint();
    s.setHeight(std::max(s.height(), EditHeight()));
    return s;
}

QRect TqorHTMLComboBox::obszarBiezacej() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    return r.adjusted(2, 1, 0, 0);
}

void TqorHTMLComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // Flat look: grey outer frame, inner frame in the control's colour.
    const QColor kolor = palette().color(QPalette::Base);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(kolor);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    const int i = currentIndex();
    if (i < 0) return;
    const QRect r = obszarBiezacej();
    const bool zaznaczony = hasFocus() && !wyglad_.zaznaczenieNiewidoczne;
    p.setFont(font());
    p.setPen(zaznaczony ? SelectionFontColor() : palette().color(QPalette::Text));
    if (zaznaczony) p.fillRect(r, SelectionColor());
    OpcjeHtml o;
    o.kolorLinku = zaznaczony ? SelectionFontColor() : wyglad_.kolorUrl;
    o.obrazy = &Images;
    p.setClipRect(r);
    RysujHtml(p, itemText(i), r, false, o);
}

QString TqorHTMLComboBox::LinkPod(const QPoint& punkt) const
{
    const int i = currentIndex();
    if (i < 0) return QString();
    const QRect r = obszarBiezacej();
    if (!r.contains(punkt)) return QString();
    OpcjeHtml o;
    o.testujPunkt = true;
    o.punkt = punkt - r.topLeft();
    o.obrazy = &Images;
    const WynikHtml w = MierzHtml(itemText(i), r.width(), font(), const_cast<TqorHTMLComboBox*>(this), o);
    return w.naLinku ? w.link : QString();
}

void TqorHTMLComboBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QString cel = LinkPod(e->position().toPoint());
        if (!cel.isNull()) {
            if (!OtworzOdnosnik(cel)) Q_EMIT OnAnchorClick(this, currentIndex(), cel);
            e->accept();
            return;
        }
    }
    QComboBox::mousePressEvent(e);
}

void TqorHTMLComboBox::mouseMoveEvent(QMouseEvent* e)
{
    const QString cel = LinkPod(e->position().toPoint());
    if (!cel.isNull()) {
        Q_EMIT OnAnchorEnter(this, currentIndex(), cel);
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QComboBox::mouseMoveEvent(e);
}
