#include "ui/qorColorButton.h"

#include <QDialog>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QVariant>
#include <algorithm>

#include "persistence/okna.h"
#include "print/rysujhtml.h"

namespace qor {

QSize RysujNapisHtml(QPainter& p, const QString& tekst, const QRect& prostokat, bool tylkoPomiar)
{
    const WynikHtml w = RysujHtml(p, tekst, prostokat, tylkoPomiar);
    return QSize(w.szerokosc, w.wysokosc);
}

int KontekstPomocy(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        bool ok = false;
        const int k = w->property("HelpContext").toInt(&ok);
        if (ok && k != 0) return k;
    }
    return 0;
}

void PokazPomoc(int kontekst, bool okienko)
{
    zapytaj(Zapytanie{QStringLiteral("pomoc"), {{QStringLiteral("kontekst"), kontekst}, {QStringLiteral("okienko"), okienko}}});
}

QString NapisPrzycisku(const QString& caption, bool jednaLinia)
{
    QString s = caption;
    s.replace(QStringLiteral("\\n"), jednaLinia ? QStringLiteral(" ") : QStringLiteral("\n"));
    return s;
}

} // namespace qor

namespace {
const QColor kSzary = qor::KolorZLiczby(8421504);

// The strip a wizard button drives, seen through one small interface.
int indeksPaska(QWidget* p)
{
    if (auto* f = qobject_cast<TqorTabSetFlat*>(p)) return f->TabIndex();
    if (auto* t = qobject_cast<TqorTabSet*>(p)) return t->TabIndex();
    return -1;
}
int liczbaPaska(QWidget* p)
{
    if (auto* f = qobject_cast<TqorTabSetFlat*>(p)) return f->Count();
    if (auto* t = qobject_cast<TqorTabSet*>(p)) return t->Count();
    return 0;
}
void ustawIndeksPaska(QWidget* p, int i)
{
    if (auto* f = qobject_cast<TqorTabSetFlat*>(p)) f->setTabIndex(i);
    else if (auto* t = qobject_cast<TqorTabSet*>(p)) t->setTabIndex(i);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// TqorCustomColorButton

TqorCustomColorButton::TqorCustomColorButton(QWidget* parent) : QPushButton(parent), color_(palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    resize(75, 25);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TqorCustomColorButton::setSingleLine(bool on)
{
    singleLine_ = on;
    update();
}
void TqorCustomColorButton::setBoldWhenDefault(bool on)
{
    boldWhenDefault_ = on;
    update();
}
void TqorCustomColorButton::setHtmlAware(bool on)
{
    htmlAware_ = on;
    update();
}
void TqorCustomColorButton::setHtmlCenterText(bool on)
{
    htmlCenterText_ = on;
    update();
}
void TqorCustomColorButton::setInnerBorder(int b)
{
    innerBorder_ = std::max(0, b);
    update();
}
void TqorCustomColorButton::setColor(const QColor& c)
{
    color_ = c;
    update();
}
void TqorCustomColorButton::setParentColor(bool on)
{
    parentColor_ = on;
    update();
}

void TqorCustomColorButton::setCaption(const QString& c)
{
    setText(c);
    updateGeometry();
    update();
}

void TqorCustomColorButton::setDefault(bool on)
{
    default_ = on;
    QPushButton::setDefault(on);
    update();
}

void TqorCustomColorButton::setCancel(bool on)
{
    cancel_ = on;
    if (on && !skrotAnuluj_) {
        skrotAnuluj_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        skrotAnuluj_->setContext(Qt::WindowShortcut);
        connect(skrotAnuluj_, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible()) animateClick();
        });
    }
    if (skrotAnuluj_) skrotAnuluj_->setEnabled(on);
}

bool TqorCustomColorButton::wykonajZwykleKlikniecie()
{
    if (modalResult_ != 0)
        if (auto* d = qobject_cast<QDialog*>(window())) d->done(modalResult_);
    return !OnClick || qor::ObsluzZdarzenie([this] { OnClick(this); });
}

void TqorCustomColorButton::Click() { wykonajZwykleKlikniecie(); }

QColor TqorCustomColorButton::KolorPowierzchni() const
{
    const bool wcisniety = isDown();
    if (color_.rgb() == QColor(Qt::white).rgb()) {
        if (wcisniety) return qor::Ciemniejszy(qor::Ciemniejszy(color_));
        if (hover_) return qor::Ciemniejszy(color_);
        return color_;
    }
    if (wcisniety) return qor::Ciemniejszy(color_);
    if (hover_) return qor::Jasniejszy(color_);
    return color_;
}

QRect TqorCustomColorButton::ProstokatTekstu() const
{
    const int m = innerBorder_ + 4;
    return rect().adjusted(m, m, -m, -m);
}

QSize TqorCustomColorButton::sizeHint() const
{
    QFont f = font();
    f.setBold(boldWhenDefault_);
    const QFontMetrics fm(f);
    const int m = 2 * (innerBorder_ + 4);
    QString napis = qor::NapisPrzycisku(text(), singleLine_);
    if (htmlAware_) napis = qor::TekstBezZnacznikow(napis);
    const QRect r = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, napis);
    return QSize(std::max(75, r.width() + m + 8), std::max(25, r.height() + m));
}

void TqorCustomColorButton::enterEvent(QEnterEvent* e)
{
    hover_ = true;
    update();
    QPushButton::enterEvent(e);
}

void TqorCustomColorButton::leaveEvent(QEvent* e)
{
    hover_ = false;
    update();
    QPushButton::leaveEvent(e);
}

void TqorCustomColorButton::mouseMoveEvent(QMouseEvent* e)
{
    if (!hover_ && rect().contains(e->position().toPoint())) {
        hover_ = true;
        update();
    }
    QPushButton::mouseMoveEvent(e);
}

void TqorCustomColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (!parentColor_) p.fillRect(r, qor::KolorRodzica(this));
    p.fillRect(r.adjusted(1, 1, -1, -1), KolorPowierzchni());
    qor::Ramka(p, r, Qt::black);
    const bool wyrozniony = hasFocus() || default_;
    if (wyrozniony && !boldWhenDefault_) qor::Ramka(p, r.adjusted(1, 1, -1, -1), Qt::black);

    QFont f = font();
    if (boldWhenDefault_ && wyrozniony) f.setBold(true);
    p.setFont(f);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : kSzary);
    const QString napis = qor::NapisPrzycisku(text(), singleLine_);
    const QRect tekst = ProstokatTekstu();
    if (htmlAware_) {
        const QString html = htmlCenterText_ ? QStringLiteral("<p align=\"alCenter\">") + napis : napis;
        // The block is centred vertically in the text box.
        const QSize blok = qor::RysujNapisHtml(p, html, tekst, true);
        QRect gdzie = tekst;
        if (blok.height() < tekst.height()) gdzie.setTop(tekst.top() + (tekst.height() - blok.height()) / 2);
        qor::RysujNapisHtml(p, html, gdzie);
    } else if (singleLine_) {
        p.drawText(tekst, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, napis);
    } else {
        p.drawText(tekst, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, napis);
    }
    if (hasFocus()) qor::RamkaKropkowana(p, tekst.adjusted(-2, -2, 2, 2), palette().color(QPalette::ButtonText));
}

// ---------------------------------------------------------------------------------------------
// TqorColorButton

TqorColorButton::TqorColorButton(QWidget* parent) : TqorCustomColorButton(parent) {}

QString TqorColorButton::NapisRodzaju(TqorBitBtnKind k)
{
    switch (k) {
    case bkOK: return QStringLiteral("OK");
    case bkCancel: return QStringLiteral("Anuluj");
    case bkHelp: return QStringLiteral("Pomo&c");
    case bkYes: return QStringLiteral("&Tak");
    case bkNo: return QStringLiteral("&Nie");
    case bkClose: return QStringLiteral("&Zamknij");
    case bkAbort: return QStringLiteral("&Przerwij");
    case bkRetry: return QStringLiteral("Powtó&rz");
    case bkIgnore: return QStringLiteral("&Ignoruj");
    case bkAll: return QStringLiteral("&Wszystkie");
    case bkCustom: break;
    }
    return QString();
}

int TqorColorButton::WynikRodzaju(TqorBitBtnKind k)
{
    switch (k) {
    case bkOK: return 1;
    case bkCancel: return 2;
    case bkAbort: return 3;
    case bkRetry: return 4;
    case bkIgnore: return 5;
    case bkYes: return 6;
    case bkNo: return 7;
    case bkAll: return 8;
    default: return 0;
    }
}

TqorColorButton::TqorBitBtnKind TqorColorButton::Kind() const
{
    if (kind_ == bkCustom) return bkCustom;
    const bool domyslny = kind_ == bkOK || kind_ == bkYes;
    const bool anulujacy = kind_ == bkCancel || kind_ == bkNo;
    if (domyslny != Default() || anulujacy != Cancel() || ModalResult() != WynikRodzaju(kind_)) return bkCustom;
    return kind_;
}

void TqorColorButton::setKind(TqorBitBtnKind k)
{
    if (k != bkCustom) {
        setDefault(k == bkOK || k == bkYes);
        setCancel(k == bkCancel || k == bkNo);
        setCaption(NapisRodzaju(k));
        setModalResult(WynikRodzaju(k));
    }
    kind_ = k;
    update();
}

void TqorColorButton::Click()
{
    const TqorBitBtnKind k = Kind();
    if (k == bkHelp) {
        if (const int kontekst = qor::KontekstPomocy(this)) {
            qor::PokazPomoc(kontekst, false);
            return;
        }
    } else if (k == bkClose) {
        if (QWidget* okno = window(); okno && okno != this) {
            okno->close();
            return;
        }
    }
    wykonajZwykleKlikniecie();
}

// ---------------------------------------------------------------------------------------------
// TqorDalejWsteczButton

TqorDalejWsteczButton::TqorDalejWsteczButton(QWidget* parent) : TqorCustomColorButton(parent) { setCaption(QStringLiteral("&Start >")); }

void TqorDalejWsteczButton::setRodzaj(TqorDAlejWstecz r)
{
    rodzaj_ = r;
    if (zaladowany_) UstawNapis();
    else setCaption(r == dwWstecz ? QStringLiteral("Anuluj") : QStringLiteral("&Start >"));
}

void TqorDalejWsteczButton::setTabSet(TqorTabSet* t)
{
    tabSet_ = t;
    if (zaladowany_) UstawNapis();
}

void TqorDalejWsteczButton::setTabSetFlat(TqorTabSetFlat* t)
{
    tabSetFlat_ = t;
    if (zaladowany_) UstawNapis();
}

void TqorDalejWsteczButton::setCalaWstecz(bool on)
{
    calaWstecz_ = on;
    if (zaladowany_) UstawNapis();
}

QWidget* TqorDalejWsteczButton::Pasek() const
{
    if (tabSetFlat_) return tabSetFlat_;
    const QWidget* okno = window();
    if (okno && okno != this) {
        const auto plaskie = okno->findChildren<TqorTabSetFlat*>();
        if (!plaskie.isEmpty()) return plaskie.last();
    }
    if (tabSet_) return tabSet_;
    if (okno && okno != this) {
        const auto zwykle = okno->findChildren<TqorTabSet*>();
        if (!zwykle.isEmpty()) return zwykle.last();
    }
    return nullptr;
}

QString TqorDalejWsteczButton::NapisDlaPozycji() const
{
    QWidget* pasek = Pasek();
    const int i = indeksPaska(pasek), n = liczbaPaska(pasek);
    const bool pierwsza = i <= 0;
    const bool ostatnia = i >= n - 1;
    if (rodzaj_ == dwDalej) {
        if (pierwsza) return QStringLiteral("&Start >");
        if (ostatnia) return QStringLiteral("&Zakończ");
        return QStringLiteral("&Dalej >");
    }
    if (pierwsza) return QStringLiteral("Anuluj");
    return calaWstecz_ ? QStringLiteral("<< &Wróć!") : QStringLiteral("<< &Wstecz!");
}

void TqorDalejWsteczButton::UstawNapis() { setCaption(NapisDlaPozycji()); }

void TqorDalejWsteczButton::Loaded()
{
    zaladowany_ = true;
    UstawNapis();
    if (rodzaj_ == dwWstecz) setCaption(QStringLiteral("Anuluj"));
}

void TqorDalejWsteczButton::showEvent(QShowEvent* e)
{
    if (!zaladowany_) Loaded();
    TqorCustomColorButton::showEvent(e);
}

bool TqorDalejWsteczButton::krok()
{
    QWidget* pasek = Pasek();
    if (!pasek) return true;
    const int i = indeksPaska(pasek), n = liczbaPaska(pasek);
    const bool pierwsza = i <= 0;
    const bool ostatnia = i >= n - 1;
    if (rodzaj_ == dwWstecz) {
        if (!pierwsza) {
            ustawIndeksPaska(pasek, calaWstecz_ ? 0 : i - 1);
        } else if (allowFastEnd_) {
            QWidget* okno = window();
            if (okno && okno != this) {
                okno->close();
                return false;
            }
        }
        return true;
    }
    // A handler may close and destroy the window (and the button with it): then nothing more.
    QPointer<TqorDalejWsteczButton> ja(this);
    QPointer<QWidget> p(pasek);
    if (!ostatnia) {
        bool allow = true;
        if (OnDalej) OnDalej(this, i, rodzaj_, allow);
        if (!ja || !p) return false;
        if (allow) {
            int nastepna = i + 1;
            if (OnGetNextTab) OnGetNextTab(this, i, nastepna, allow, rodzaj_);
            if (!ja || !p) return false;
            if (allow) ustawIndeksPaska(pasek, nastepna);
            if (!ja || !p) return false;
        }
        if (OnAfterDalej) OnAfterDalej(this, indeksPaska(pasek), rodzaj_, allow);
        if (!ja) return false;
    } else if (allowFastEnd_) {
        if (OnAfterFastEnd) OnAfterFastEnd(this);
        if (!ja) return false;
        if (ModalResult() != 0)
            if (auto* d = qobject_cast<QDialog*>(window())) d->done(ModalResult());
    }
    return true;
}

void TqorDalejWsteczButton::Click()
{
    QPointer<TqorDalejWsteczButton> ja(this);
    const bool udane = wykonajZwykleKlikniecie();
    if (!ja || !udane) return;
    bool dalej = true;
    qor::ObsluzZdarzenie([&] { dalej = krok(); });
    if (!ja || !dalej) return;
    if (QWidget* okno = window()) {
        const auto przyciski = okno->findChildren<TqorDalejWsteczButton*>();
        for (TqorDalejWsteczButton* b : przyciski) b->UstawNapis();
        if (!przyciski.contains(this)) UstawNapis();
    }
}
