#include "ui/qorWizardPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "persistence/slownie.h"
#include "persistence/zegar.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorWizardTree.h"

namespace qor::ui {

TqorClickableLabel* TekstHtml(QWidget* rodzic, const QString& znaczniki, const QString& nazwa)
{
    auto* l = new TqorClickableLabel(rodzic);
    if (!nazwa.isEmpty()) l->setObjectName(nazwa);
    l->setHtmlAware(true);
    l->setWordWrap(true);
    l->setAutoSize(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setCaption(znaczniki);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return l;
}

QLabel* Etykieta(const QString& tekst, QWidget* rodzic)
{
    auto* l = new QLabel(tekst, rodzic);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    return l;
}

WyborHtml::WyborHtml(Rodzaj rodzaj, const QString& nazwa, const QString& znaczniki, QWidget* rodzic)
    : QWidget(rodzic),
      przycisk_(rodzaj == Radio ? static_cast<QAbstractButton*>(new QRadioButton(this)) : new QCheckBox(this))
{
    przycisk_->setObjectName(nazwa);
    zbuduj(znaczniki, 4);
}

WyborHtml::WyborHtml(QAbstractButton* przycisk, const QString& znaczniki, QWidget* rodzic) : QWidget(rodzic), przycisk_(przycisk)
{
    przycisk_->setParent(this);
    zbuduj(znaczniki, -1);
}

void WyborHtml::zbuduj(const QString& znaczniki, int odstep)
{
    napis_ = TekstHtml(this, znaczniki);
    napis_->setCursor(Qt::PointingHandCursor);
    napis_->OnClick = [this](QObject*) {
        if (!przycisk_->isEnabled()) return;
        przycisk_->setFocus();
        przycisk_->click();
    };
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (odstep >= 0) l->setSpacing(odstep);
    l->addWidget(przycisk_, 0, Qt::AlignTop);
    l->addWidget(napis_, 1);
}

bool WyborHtml::Checked() const { return przycisk_->isChecked(); }
void WyborHtml::setChecked(bool on) { przycisk_->setChecked(on); }

QWidget* NowaStrona(QStackedWidget* notes, const QString& nazwa, const WygladStrony& wyglad)
{
    auto* s = new QWidget(notes);
    s->setWindowTitle(nazwa);
    auto* l = new QVBoxLayout(s);
    if (wyglad.marginesy.left() >= 0) l->setContentsMargins(wyglad.marginesy);
    if (wyglad.odstep >= 0) l->setSpacing(wyglad.odstep);
    notes->addWidget(s);
    return s;
}

QVBoxLayout* UkladStrony(QWidget* strona) { return static_cast<QVBoxLayout*>(strona->layout()); }

TqorDalejWsteczButton* PrzyciskKroku(QWidget* rodzic, TqorDalejWsteczButton::TqorDAlejWstecz rodzaj, TqorTabSetFlat* pasek,
                                     bool szybkiKoniec)
{
    auto* b = new TqorDalejWsteczButton(rodzic);
    b->setRodzaj(rodzaj);
    b->setTabSetFlat(pasek);
    b->setAllowFastEnd(szybkiKoniec);
    b->setMinimumWidth(100);
    return b;
}

PrzyciskiKreatora UtworzPrzyciski(QWidget* rodzic, TqorTabSetFlat* pasek)
{
    PrzyciskiKreatora p;
    p.wstecz = PrzyciskKroku(rodzic, TqorDalejWsteczButton::dwWstecz, pasek, true);
    p.dalej = PrzyciskKroku(rodzic, TqorDalejWsteczButton::dwDalej, pasek, true);
    for (auto* b : {p.wstecz, p.dalej}) b->setMinimumHeight(28);
    return p;
}

ObszarKrokow UtworzObszarKrokow(QWidget* rodzic, const WygladPaska& wyglad)
{
    ObszarKrokow o;
    o.panel = new QWidget(rodzic);
    o.uklad = new QVBoxLayout(o.panel);
    o.uklad->setContentsMargins(8, 4, 8, 8);
    o.pasek = new TqorTabSetFlat(o.panel);
    o.pasek->setEnabled(false);
    QFont f = o.pasek->font();
    f.setPointSizeF(f.pointSizeF() * wyglad.skalaCzcionki);
    o.pasek->setFont(f);
    o.pasek->setTextMargin(wyglad.marginesTekstu);
    o.pasek->setMargin(wyglad.margines);
    if (wyglad.marginesPoczatku >= 0) o.pasek->setStartMargin(wyglad.marginesPoczatku);
    o.uklad->addWidget(o.pasek);
    o.strony = new QStackedWidget(o.panel);
    o.uklad->addWidget(o.strony, 1);
    return o;
}

KolumnaKreatora UtworzKolumne(QWidget* rodzic, const QString& tytul, const QString& nazwa)
{
    KolumnaKreatora k;
    k.panel = new QWidget(rodzic);
    k.panel->setObjectName(QStringLiteral("pLewy"));
    k.panel->setFixedWidth(170);
    k.panel->setAutoFillBackground(true);
    QPalette pal = k.panel->palette();
    pal.setColor(QPalette::Window, QColor(0xF3, 0xF1, 0xE7));
    k.panel->setPalette(pal);
    auto* v = new QVBoxLayout(k.panel);
    v->setContentsMargins(10, 10, 10, 10);
    k.lbTytul = Etykieta(QStringLiteral("<b>%1</b><br>Witamy w programie.").arg(tytul), k.panel);
    v->addWidget(k.lbTytul);
    k.lbNazwa = new TqorClickableLabel(k.panel);
    k.lbNazwa->setCaption(QStringLiteral("   ") + nazwa);
    k.menu = new QMenu(k.lbNazwa);
    k.lbNazwa->setDropDownMenu(k.menu);
    k.lbNazwa->setDropArrowRight(true);
    v->addWidget(k.lbNazwa);
    k.drzewo = new TQorWizardTree(k.panel);
    v->addWidget(k.drzewo, 1);
    k.logo = new QLabel(QStringLiteral("<span style=\"font-size:20pt; color:#b01010\"><b>QOR</b></span><br>"
                                       "<span style=\"font-size:7pt\">Studio QOR<br>programy komputerowe</span>"),
                        k.panel);
    k.logo->setTextFormat(Qt::RichText);
    k.logo->setAlignment(Qt::AlignCenter);
    v->addWidget(k.logo);
    k.lbData = Etykieta(DataDluga(DataNaLiczbe(Zegar::teraz())), k.panel);
    k.lbData->setAlignment(Qt::AlignCenter);
    v->addWidget(k.lbData);
    return k;
}

KolumnaKreatora UtworzNaglowek(QWidget* rodzic, const QString& tytul, const QString& nazwa)
{
    KolumnaKreatora k = UtworzKolumne(rodzic, tytul, nazwa);
    delete k.panel->layout();
    k.panel->setFixedWidth(QWIDGETSIZE_MAX);
    k.panel->setMinimumWidth(0);
    k.panel->setFixedHeight(78);
    auto* h = new QHBoxLayout(k.panel);
    h->setContentsMargins(10, 6, 10, 6);
    auto* v = new QVBoxLayout;
    v->addWidget(k.lbTytul);
    v->addWidget(k.lbNazwa);
    h->addLayout(v);
    h->addStretch(1);
    k.drzewo->hide();
    k.lbData->setWordWrap(false);
    h->addWidget(k.lbData);
    h->addSpacing(12);
    h->addWidget(k.logo);
    return k;
}

} // namespace qor::ui
