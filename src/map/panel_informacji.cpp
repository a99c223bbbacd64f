#include "map/panel_informacji.h"

#include <QEvent>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "ui/qorHtmlListBox.h"

namespace qor::mapa {

TEtykietaPanelu::Miary& TEtykietaPanelu::miary() const
{
    if (miary_.size() > 1024 && !miary_.contains(text())) miary_.clear();
    return miary_[text()];
}

QSize TEtykietaPanelu::sizeHint() const
{
    Miary& m = miary();
    if (!m.rozmiar.isValid()) m.rozmiar = QLabel::sizeHint();
    return m.rozmiar;
}

QSize TEtykietaPanelu::minimumSizeHint() const
{
    Miary& m = miary();
    if (!m.najmniejszy.isValid()) m.najmniejszy = QLabel::minimumSizeHint();
    return m.najmniejszy;
}

int TEtykietaPanelu::heightForWidth(int szerokosc) const
{
    Miary& m = miary();
    const auto it = m.wysokosci.constFind(szerokosc);
    if (it != m.wysokosci.constEnd()) return *it;
    if (m.wysokosci.size() > 64) m.wysokosci.clear();
    const int h = QLabel::heightForWidth(szerokosc);
    m.wysokosci.insert(szerokosc, h);
    return h;
}

void TEtykietaPanelu::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        miary_.clear();
        obrazy_.clear();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange: obrazy_.clear(); break;
    default: break;
    }
    QLabel::changeEvent(e);
}

bool TEtykietaPanelu::obrazMozliwy() const
{
    // Plain text without a frame, an indent or a shortcut; anything else the label draws itself.
    return !text().isEmpty() && textFormat() != Qt::RichText && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text())) &&
           pixmap().isNull() && !movie() && frameWidth() == 0 && indent() <= 0 && !buddy();
}

void TEtykietaPanelu::rysujTekst(QPainter& p) const
{
    // As the label draws plain text: its contents less the margin, the alignment turned for the
    // text's own direction, the style's item text.
    QRect r = contentsRect();
    r.adjust(margin(), margin(), -margin(), -margin());
    const Qt::LayoutDirection kierunek = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flagi = int(QStyle::visualAlignment(kierunek, alignment()));
    if (wordWrap()) flagi |= Qt::TextWordWrap;
    flagi |= kierunek == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    QStyleOption opcja;
    opcja.initFrom(this);
    style()->drawItemText(&p, r, flagi, opcja.palette, isEnabled(), text(), foregroundRole());
}

void TEtykietaPanelu::paintEvent(QPaintEvent* e)
{
    if (!obrazMozliwy()) {
        QLabel::paintEvent(e);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (obrazy_.size() > 256 && !obrazy_.contains(text())) obrazy_.clear();
    Obraz& o = obrazy_[text()];
    if (o.rozmiar != size() || o.dpr != dpr || o.obraz.isNull()) {
        o.rozmiar = size();
        o.dpr = dpr;
        o.obraz = QImage((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        o.obraz.setDevicePixelRatio(dpr);
        // The label's resolution, so the text is measured as on the label.
        o.obraz.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        o.obraz.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        o.obraz.fill(Qt::transparent);
        QPainter p(&o.obraz);
        p.setFont(font());
        p.setLayoutDirection(layoutDirection());
        rysujTekst(p);
    }
    QPainter p(this);
    p.setClipRegion(e->region());
    p.drawImage(QPoint(0, 0), o.obraz);
}

void ZastapTekstPola(QPlainTextEdit& pole, const QString& tekst)
{
    // The new text goes in after the old one, then the old one goes: a cursor at the start
    // stays there without a selection, so it need not be set again (setting it measures the
    // text once more to scroll to it), and the edit's own setPlainText would first select the
    // whole old text, laying it out once more only to drop it. Without undo, as setPlainText.
    QTextDocument* d = pole.document();
    const int stary = d->characterCount() - 1;
    const bool cofanie = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    {
        QTextCursor c(d);
        c.beginEditBlock();
        c.movePosition(QTextCursor::End);
        c.insertText(tekst, d->begin().charFormat());
        c.setPosition(0);
        c.setPosition(stary, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
    }
    d->setUndoRedoEnabled(cofanie);
    // The edit spans the old and the new text, so the layout only forgot the lines: they are
    // laid out now, once, so the scroll bar follows the new text at once, as it does when the
    // text is set whole.
    if (QAbstractTextDocumentLayout* uklad = d->documentLayout())
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) uklad->blockBoundingRect(b);
    // A cursor elsewhere (the user's selection, an empty memo before) back at the start.
    const QTextCursor kursor = pole.textCursor();
    if (kursor.position() != 0 || kursor.hasSelection()) pole.setTextCursor(QTextCursor(d));
    else if (QScrollBar* pasek = pole.verticalScrollBar(); pasek->value() != 0) pasek->setValue(0); // as the cursor set there would scroll
}

QString OpisWPasku(const TPowiat* p)
{
    if (!p) return QString();
    const QString woj = p->Wojewodztwo ? QStringLiteral(", województwo ") + p->Wojewodztwo->Nazwa : QString();
    if (p->Rodzaj == 0) return QStringLiteral("%1, miasto na prawach powiatu").arg(p->Miasto.isEmpty() ? p->Nazwa : p->Miasto) + woj;
    return QStringLiteral("powiat %1, siedziba: %2").arg(p->Nazwa, p->Miasto) + woj;
}

TPanelInformacji::TPanelInformacji(TStanMapy& stan, const Kontrolki& k, QObject* parent) : QObject(parent), stan_(stan), k_(k)
{
    pole_ = k_.mInfo;
    if (k_.mInfo) k_.mInfo->viewport()->installEventFilter(this);
    connect(&stan, &TStanMapy::ZaznaczeniaZmienione, this, [this](int n) {
        k_.lbInfo1->setText(QStringLiteral("%1 zazn.").arg(n));
        stanZaznaczenia();
    });
    connect(&stan, &TStanMapy::BiezacyZmieniony, this, [this](TPowiat* p) {
        PokazInformacje(p);
        stanZaznaczenia();
    });
    connect(&stan, &TStanMapy::DrzewoZastapione, this, [this] {
        k_.lbMiasta->clear();
        k_.lbGminy->clear();
        PokazInformacje(nullptr);
        UstawStan(QString());
    });
}

bool TPanelInformacji::StanPola::operator==(const StanPola& s) const
{
    return rozmiar == s.rozmiar && dpr == s.dpr && dpiX == s.dpiX && dpiY == s.dpiY && paleta == s.paleta &&
           paletaWidoku == s.paletaWidoku && przewiniecie == s.przewiniecie && aktywne == s.aktywne && wlaczone == s.wlaczone &&
           fokus == s.fokus && tekst == s.tekst && czcionka == s.czcionka;
}

bool TPanelInformacji::stanPola(StanPola& s) const
{
    QPlainTextEdit* m = k_.mInfo;
    if (!m) return false;
    QWidget* v = m->viewport();
    if (m->document()->isEmpty() || !m->isReadOnly() || (m->textInteractionFlags() & Qt::TextSelectableByKeyboard) ||
        m->textCursor().hasSelection() || !m->extraSelections().isEmpty() || !v->autoFillBackground() ||
        v->palette().color(v->backgroundRole()).alpha() != 255)
        return false;
    s.tekst = m->toPlainText();
    s.rozmiar = v->size();
    s.dpr = v->devicePixelRatioF();
    s.dpiX = v->logicalDpiX();
    s.dpiY = v->logicalDpiY();
    s.paleta = m->palette().cacheKey();
    s.paletaWidoku = v->palette().cacheKey();
    s.czcionka = m->font();
    s.przewiniecie = QPoint(m->horizontalScrollBar()->value(), m->verticalScrollBar()->value());
    s.aktywne = m->isActiveWindow();
    s.wlaczone = m->isEnabled();
    s.fokus = m->hasFocus();
    return true;
}

void TPanelInformacji::zapamietajObrazPola()
{
    StanPola s;
    if (!stanPola(s) || !k_.mInfo->isVisible() || s.rozmiar.isEmpty()) return;
    for (const ObrazPola& o : std::as_const(obrazyPola_))
        if (o.stan == s) return;
    QWidget* v = k_.mInfo->viewport();
    QImage obraz((QSizeF(s.rozmiar) * s.dpr).toSize(), QImage::Format_RGB32);
    obraz.setDevicePixelRatio(s.dpr);
    obraz.setDotsPerMeterX(qRound(s.dpiX / 0.0254));
    obraz.setDotsPerMeterY(qRound(s.dpiY / 0.0254));
    rysujePole_ = true;
    v->render(&obraz, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    rysujePole_ = false;
    if (obrazyPola_.size() >= 8) obrazyPola_.removeFirst(); // a few: a picture of the memo is some 0.4 MB
    obrazyPola_.append({s, obraz});
}

bool TPanelInformacji::eventFilter(QObject* o, QEvent* e)
{
    // The window outlives the memo at its end: nothing of the memo once it is gone.
    if (!pole_ || rysujePole_) return QObject::eventFilter(o, e);
    QWidget* v = k_.mInfo->viewport();
    if (o == v && e->type() == QEvent::Resize) obrazPotrzebny_ = true;
    // The window is about to paint what changed: a memo with new contents is drawn into its
    // picture first (here, outside any paint), and its paint copies it.
    if (o == okno_ && e->type() == QEvent::UpdateRequest && obrazPotrzebny_) {
        obrazPotrzebny_ = false;
        zapamietajObrazPola();
    }
    if (o != v || e->type() != QEvent::Paint) return QObject::eventFilter(o, e);
    StanPola s;
    if (!stanPola(s)) return false;
    for (const ObrazPola& obraz : std::as_const(obrazyPola_))
        if (obraz.stan == s) {
            QPainter p(v);
            p.setClipRegion(static_cast<QPaintEvent*>(e)->region());
            p.drawImage(QPoint(0, 0), obraz.obraz);
            return true;
        }
    // Something else changed (a palette, the scrolling): drawn the usual way now, and into a
    // picture before the next paint.
    obrazPotrzebny_ = true;
    return false;
}

void TPanelInformacji::Odlacz()
{
    if (pole_) pole_->viewport()->removeEventFilter(this);
    if (okno_) okno_->removeEventFilter(this);
    pole_ = nullptr;
    okno_ = nullptr;
}

void TPanelInformacji::sledzOkno()
{
    if (!pole_ || k_.mInfo->window() == okno_) return;
    if (okno_) okno_->removeEventFilter(this);
    okno_ = k_.mInfo->window();
    okno_->installEventFilter(this);
}

void TPanelInformacji::stanZaznaczenia()
{
    if (TPowiat* p = stan_.Biezacy()) {
        UstawStan(OpisWPasku(p));
        return;
    }
    int n = 0;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { n += p.Zaznaczony ? 1 : 0; });
    UstawStan(n > 0 ? QStringLiteral("%1 zazn.").arg(n) : QString());
}

void TPanelInformacji::UstawStan(const QString& tekst)
{
    if (k_.lbStan && k_.lbStan->text() != tekst) k_.lbStan->setText(tekst);
}

void TPanelInformacji::Wyczysc()
{
    stan_.UstawPowiat(nullptr);
    stan_.Zaznacz(nullptr, nullptr);
    stan_.Odmaluj();
    k_.lbMiasta->clear();
    k_.lbGminy->clear();
    PokazInformacje(nullptr);
    k_.lbInfo1->clear();
    UstawStan(QString());
}

void TPanelInformacji::PokazInformacje(TPowiat* c)
{
    QString t1, t2, t3;
    if (c && c->Wojewodztwo) {
        t1 = QStringLiteral("%1, %2").arg(c->Nazwa, c->Miasto);
        t2 = c->Rodzaj == 0 ? QStringLiteral("miasto %1 na prawach powiatu").arg(c->Miasto)
                            : QStringLiteral("powiat %1 z siedzibą %2 %3").arg(c->Nazwa, PrzyimekSiedziby(c->Siedziba), c->Siedziba);
        t3 = c->Wojewodztwo->Nazwa;
    }
    k_.lbInfo1->setText(t1);
    k_.lbInfo2->setText(t2);
    k_.lbInfo3->setText(t3);
    if (t1.isEmpty()) {
        // Nothing selected: no separators standing alone.
        k_.mInfo->clear();
        k_.mInfo->setToolTip(QString());
        return;
    }
    ZastapTekstPola(*k_.mInfo, t1 + QStringLiteral(", województwo: ") + t3 + QStringLiteral(" • ") + t2);
    sledzOkno();
    obrazPotrzebny_ = true;
    k_.mInfo->setToolTip(t1 + QStringLiteral("\nwojewództwo: ") + t3 + QLatin1Char('\n') + t2);
}

void TPanelInformacji::DodajListyPowiatu(TPowiat* p)
{
    if (!p) return;
    if (p->Rodzaj == 0) {
        k_.lbMiasta->Dodaj(p->Miasto);
        return;
    }
    for (const QString& l : p->Miasta.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) k_.lbMiasta->Dodaj(l);
    for (const QString& l : p->Gminy.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) k_.lbGminy->Dodaj(l);
}

void TPanelInformacji::PoczatekList()
{
    for (TqorHTMListbox* l : {k_.lbMiasta, k_.lbGminy}) {
        l->setUpdatesEnabled(false);
        l->WstrzymajDopasowanie(true);
        l->setSorted(false);
        l->clear();
    }
}

void TPanelInformacji::KoniecList()
{
    for (TqorHTMListbox* l : {k_.lbMiasta, k_.lbGminy}) {
        l->setSorted(true);
        l->WstrzymajDopasowanie(false);
        l->setUpdatesEnabled(true);
    }
}

} // namespace qor::mapa
