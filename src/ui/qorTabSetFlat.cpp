#include "ui/qorTabSetFlat.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/qorWizardTree.h"

namespace qor {

QString NazwaStrony(const QWidget* strona)
{
    if (!strona) return QString();
    QString n = strona->windowTitle();
    if (n.isEmpty()) n = strona->objectName();
    n.replace(QLatin1Char('<'), QLatin1Char('|'));
    return n;
}

QString KrotkaCzesc(const QString& nazwa)
{
    const qsizetype p = nazwa.indexOf(QLatin1Char('|'));
    return p < 0 ? nazwa : nazwa.left(p);
}

QString DlugaCzesc(const QString& nazwa)
{
    const qsizetype p = nazwa.indexOf(QLatin1Char('|'));
    return p < 0 ? nazwa : nazwa.mid(p + 1);
}

QStringList KrotkieNazwyStron(const QStackedWidget* notes)
{
    QStringList wynik;
    if (!notes) return wynik;
    for (int i = 0; i < notes->count(); ++i) wynik << KrotkaCzesc(NazwaStrony(notes->widget(i)));
    return wynik;
}

void UstawNapisKontrolki(QWidget* w, const QString& tekst)
{
    if (!w) return;
    if (w->metaObject()->indexOfProperty("Caption") >= 0) {
        w->setProperty("Caption", tekst);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(tekst);
    } else if (w->metaObject()->indexOfProperty("text") >= 0) {
        w->setProperty("text", tekst);
    }
}

void KlikniecieZakladki(QWidget* pasek, QStackedWidget* notes, QStackedWidget* notes2, QWidget* info, int indeks)
{
    if (notes && indeks >= 0 && indeks < notes->count()) notes->setCurrentIndex(indeks);
    // The second notebook and the info label follow when they can; a missing page is no error.
    if (notes2 && indeks >= 0 && indeks < notes2->count()) notes2->setCurrentIndex(indeks);
    if (info && notes && notes->currentWidget()) UstawNapisKontrolki(info, DlugaCzesc(NazwaStrony(notes->currentWidget())));
    if (QWidget* okno = pasek->window()) {
        const auto drzewa = okno->findChildren<TQorWizardTree*>();
        for (TQorWizardTree* d : drzewa)
            if (d->TabSetFlat() == pasek || d->TabSet() == pasek) d->setItemIndex(indeks);
    }
}

} // namespace qor

// ---------------------------------------------------------------------------------------------
// TqorTabSetFlat

TqorTabSetFlat::TqorTabSetFlat(QWidget* parent)
    : QWidget(parent),
      items_{QStringLiteral("pierwsza"), QStringLiteral("druga"), QStringLiteral("trzecia")},
      downLineColor_(qor::KolorZLiczby(7568430)),
      selectedColor_(Qt::white),
      selectedFontColor_(qor::KolorZLiczby(7568430)),
      unselectedColor_(palette().color(QPalette::Button)),
      unselectedFontColor_(Qt::black)
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(width(), 27);
}

QSize TqorTabSetFlat::sizeHint() const
{
    int w = startMargin_ + 1 + endMargin_;
    for (int i = 0; i < Count(); ++i) w += szerokoscZakladki(i);
    return QSize(w, 27);
}

void TqorTabSetFlat::setItems(const QStringList& items)
{
    items_ = items;
    if (tabIndex_ >= Count()) tabIndex_ = Count() > 0 ? 0 : -1;
    hoverTab_ = -1;
    updateGeometry();
    update();
}

void TqorTabSetFlat::setTabIndex(int i)
{
    if (i < -1 || i >= Count()) i = 0;
    if (i == tabIndex_) return;
    tabIndex_ = i;
    update();
    Click();
    Q_EMIT TabIndexChanged(tabIndex_);
}

void TqorTabSetFlat::Click()
{
    qor::KlikniecieZakladki(this, notebook_, notebook2_, infoLabel_, tabIndex_);
    if (OnClick) qor::ObsluzZdarzenie([this] { OnClick(this); });
}

void TqorTabSetFlat::NextTab()
{
    if (Count() == 0) return;
    setTabIndex(tabIndex_ + 1 >= Count() ? 0 : tabIndex_ + 1);
}

void TqorTabSetFlat::PreviousTab()
{
    if (Count() == 0) return;
    setTabIndex(tabIndex_ - 1 < 0 ? Count() - 1 : tabIndex_ - 1);
}

#define QOR_USTAW(pole, wartosc) \
    do {                         \
        pole = wartosc;          \
        update();                \
    } while (0)

void TqorTabSetFlat::setQorStyle(tQorTabStyle s) { QOR_USTAW(styl_, s); }
void TqorTabSetFlat::setMargin(int m) { QOR_USTAW(margin_, m); }
void TqorTabSetFlat::setTextMargin(int m)
{
    QOR_USTAW(textMargin_, m);
    updateGeometry();
}
void TqorTabSetFlat::setStartMargin(int m)
{
    QOR_USTAW(startMargin_, m);
    updateGeometry();
}
void TqorTabSetFlat::setEndMargin(int m) { QOR_USTAW(endMargin_, m); }
void TqorTabSetFlat::setFrameStyle(bool on) { QOR_USTAW(frameStyle_, on); }
void TqorTabSetFlat::setHover(bool on) { QOR_USTAW(hover_, on); }
void TqorTabSetFlat::setDownLine(bool on) { QOR_USTAW(downLine_, on); }
void TqorTabSetFlat::setDownLineColor(const QColor& c) { QOR_USTAW(downLineColor_, c); }
void TqorTabSetFlat::setSelectedColor(const QColor& c) { QOR_USTAW(selectedColor_, c); }
void TqorTabSetFlat::setSelectedFontColor(const QColor& c) { QOR_USTAW(selectedFontColor_, c); }
void TqorTabSetFlat::setUnselectedColor(const QColor& c) { QOR_USTAW(unselectedColor_, c); }
void TqorTabSetFlat::setUnselectedFontColor(const QColor& c) { QOR_USTAW(unselectedFontColor_, c); }
void TqorTabSetFlat::setColor(const QColor& c) { QOR_USTAW(color_, c); }
#undef QOR_USTAW

void TqorTabSetFlat::setAlign(TqorPanel::TAlign a)
{
    align_ = a;
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
}

void TqorTabSetFlat::setNotebook(QStackedWidget* n)
{
    notebook_ = n;
    if (!n) return;
    const int poprzedni = tabIndex_;
    items_ = qor::KrotkieNazwyStron(n);
    tabIndex_ = poprzedni < Count() - 1 ? poprzedni : 0;
    if (Count() == 0) tabIndex_ = -1;
    hoverTab_ = -1;
    updateGeometry();
    update();
    Click();
}

void TqorTabSetFlat::setNotebook2(QStackedWidget* n) { notebook2_ = n; }
void TqorTabSetFlat::setInfoLabel(QWidget* w) { infoLabel_ = w; }

int TqorTabSetFlat::szerokoscZakladki(int i) const
{
    QFont f = font();
    f.setBold(true);
    QString napis = items_.value(i);
    napis.remove(QLatin1Char('&'));
    return QFontMetrics(f).horizontalAdvance(napis) + 2 * textMargin_;
}

QRect TqorTabSetFlat::TabRect(int i) const
{
    if (i < 0 || i >= Count()) return QRect();
    int x = startMargin_ + 1;
    for (int k = 0; k < i; ++k) x += szerokoscZakladki(k);
    QRect r(x, 0, szerokoscZakladki(i), height());
    const QRect klient(0, 0, std::max(0, width() - endMargin_), height());
    return r.intersected(klient);
}

int TqorTabSetFlat::TabAt(const QPoint& p) const
{
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(p)) return i;
    return -1;
}

int TqorTabSetFlat::VisibleTabs() const
{
    int suma = 0, ile = 0;
    for (int i = 0; i < Count(); ++i) {
        suma += szerokoscZakladki(i);
        if (suma < width()) ++ile;
    }
    return ile;
}

void TqorTabSetFlat::ustawHover(int i)
{
    if (i == hoverTab_) return;
    hoverTab_ = i;
    update();
}

void TqorTabSetFlat::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const int i = TabAt(e->position().toPoint());
        if (i >= 0) setTabIndex(i);
    }
    QWidget::mousePressEvent(e);
}

void TqorTabSetFlat::mouseMoveEvent(QMouseEvent* e)
{
    ustawHover(TabAt(e->position().toPoint()));
    QWidget::mouseMoveEvent(e);
}

void TqorTabSetFlat::leaveEvent(QEvent* e)
{
    ustawHover(-1);
    QWidget::leaveEvent(e);
}

void TqorTabSetFlat::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) updateGeometry();
    if (e->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(e);
}

void TqorTabSetFlat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Color());
    const QColor swiatlo = palette().color(QPalette::Light);
    const QColor cien = palette().color(QPalette::Dark);
    auto wypukla = [&](const QRect& r) { qor::Ramka(p, r, swiatlo, cien); };

    QRect wybrana;
    for (int i = 0; i < Count(); ++i) {
        QRect r = TabRect(i);
        if (r.isEmpty()) continue;
        // Tabs hang from the top (Gorny) or stand on the bottom (Dolny), at most 17 pixels tall.
        if (styl_ == Gorny) {
            r.setTop(r.top() + margin_);
            r.setBottom(std::min(r.bottom(), r.top() + 16));
        } else {
            r.setBottom(r.bottom() - margin_);
            r.setTop(std::max(r.top(), r.bottom() - 16));
        }
        const bool zaznaczona = i == tabIndex_;
        QFont f = font();
        if (zaznaczona) f.setBold(true);
        if (hover_ && isEnabled() && i == hoverTab_) f.setUnderline(true);
        p.setFont(f);
        QColor tlo, pismo;
        if (zaznaczona) {
            tlo = frameStyle_ ? Color() : selectedColor_;
            pismo = selectedFontColor_;
            wybrana = r;
        } else {
            tlo = frameStyle_ ? unselectedColor_ : Color();
            pismo = unselectedFontColor_;
        }
        p.fillRect(r, tlo);
        if (zaznaczona || frameStyle_) wypukla(r);
        p.setPen(pismo);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, items_.at(i));
    }
    if (frameStyle_ && wybrana.isValid()) {
        // Raised lines from both ends of the strip to the selected tab.
        const int y = styl_ == Dolny ? wybrana.top() : wybrana.bottom();
        const int y2 = styl_ == Dolny ? y + 1 : y - 1;
        const int gora = std::min(y, y2), dol = std::max(y, y2);
        if (wybrana.left() > 0) {
            qor::LiniaPozioma(p, 0, wybrana.left() - 1, gora, swiatlo);
            qor::LiniaPozioma(p, 0, wybrana.left() - 1, dol, cien);
        }
        if (wybrana.right() < width() - 1) {
            qor::LiniaPozioma(p, wybrana.right() + 1, width() - 1, gora, swiatlo);
            qor::LiniaPozioma(p, wybrana.right() + 1, width() - 1, dol, cien);
        }
    }
    if (downLine_) {
        qor::LiniaPozioma(p, 0, width() - 1, height() - 1, downLineColor_);
    }
}

// ---------------------------------------------------------------------------------------------
// TqorTabSet

TqorTabSet::TqorTabSet(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false);
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (!wZmianie_) Click();
    });
}

QStringList TqorTabSet::Items() const
{
    QStringList w;
    for (int i = 0; i < count(); ++i) w << tabText(i);
    return w;
}

void TqorTabSet::setItems(const QStringList& items)
{
    wZmianie_ = true;
    const int poprzedni = currentIndex();
    while (count() > 0) removeTab(count() - 1);
    for (const QString& s : items) addTab(s);
    if (poprzedni >= 0 && poprzedni < count()) setCurrentIndex(poprzedni);
    wZmianie_ = false;
}

void TqorTabSet::setTabIndex(int i)
{
    if (i < -1 || i >= count()) i = 0;
    if (i == currentIndex()) return;
    setCurrentIndex(i); // runs the tab click through currentChanged
}

void TqorTabSet::setNotebook(QStackedWidget* n)
{
    notebook_ = n;
    if (!n) return;
    const int poprzedni = currentIndex();
    wZmianie_ = true;
    while (count() > 0) removeTab(count() - 1);
    for (const QString& s : qor::KrotkieNazwyStron(n)) addTab(s);
    setCurrentIndex(poprzedni < count() - 1 && poprzedni >= 0 ? poprzedni : 0);
    wZmianie_ = false;
    Click();
}

void TqorTabSet::setNotebook2(QStackedWidget* n) { notebook2_ = n; }
void TqorTabSet::setInfoLabel(QWidget* w) { infoLabel_ = w; }

void TqorTabSet::NextTab()
{
    if (count() == 0) return;
    setTabIndex(currentIndex() + 1 >= count() ? 0 : currentIndex() + 1);
}

void TqorTabSet::PreviousTab()
{
    if (count() == 0) return;
    setTabIndex(currentIndex() - 1 < 0 ? count() - 1 : currentIndex() - 1);
}

void TqorTabSet::Click()
{
    qor::KlikniecieZakladki(this, notebook_, notebook2_, infoLabel_, currentIndex());
    if (OnClick) qor::ObsluzZdarzenie([this] { OnClick(this); });
}
