#include "setup/okna/kreator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "persistence/slownie.h"
#include "persistence/zegar.h"
#include "ui/qorWizardTree.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace qor::setup {

QLabel* Etykieta(const QString& tekst, QWidget* rodzic)
{
    auto* l = new QLabel(tekst, rodzic);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    return l;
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

QWidget* ZOpisem(QAbstractButton* przycisk, const QString& opis, QWidget* rodzic)
{
    auto* w = new QWidget(rodzic);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    przycisk->setParent(w);
    h->addWidget(przycisk, 0, Qt::AlignTop);
    auto* l = Etykieta(opis, w);
    l->setBuddy(przycisk);
    h->addWidget(l, 1);
    // A click on the caption acts as a click on the button.
    struct Filtr : QObject {
        QAbstractButton* b;
        explicit Filtr(QAbstractButton* p) : QObject(p), b(p) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && b->isEnabled()) b->click();
            return false;
        }
    };
    l->installEventFilter(new Filtr(przycisk));
    return w;
}

QWidget* NowaStrona(QStackedWidget* notes, const QString& nazwa)
{
    auto* s = new QWidget(notes);
    s->setWindowTitle(nazwa);
    notes->addWidget(s);
    return s;
}

PrzyciskiKreatora UtworzPrzyciski(QWidget* rodzic, TqorTabSetFlat* pasek)
{
    PrzyciskiKreatora p;
    p.wstecz = new TqorDalejWsteczButton(rodzic);
    p.wstecz->setRodzaj(TqorDalejWsteczButton::dwWstecz);
    p.dalej = new TqorDalejWsteczButton(rodzic);
    p.dalej->setRodzaj(TqorDalejWsteczButton::dwDalej);
    for (auto* b : {p.wstecz, p.dalej}) {
        b->setAllowFastEnd(true);
        b->setTabSetFlat(pasek);
        b->setMinimumSize(100, 28);
    }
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

} // namespace qor::setup
