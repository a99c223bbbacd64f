// TeKarvo: how the map area follows the navigation (model/nawigacja.h) and feeds it. The
// navigation holds the scale and the offset; the scroll area shows them (its surface takes the
// map's size, its scroll bars the offset, a map smaller than the view lies centred), and what the
// user does to the scroll bars, the mouse and the keys goes back to the navigation.
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <limits>
#include <utility>

#include "map/etykiety.h"
#include "map/karvo.h"
#include "map/karvo_adaptery.h"
#include "map/mapa_obraz.h"
#include "map/model/nawigacja.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"

namespace mapa = qor::mapa;

void TeKarvo::polaczNawigacje()
{
    connect(nawigacja_.get(), &mapa::TNawigacjaMapy::SkalaZmieniona, this, [this](double stara, double nowa) {
        // The labels' places move by the rule of the scale change; then the view takes the size.
        mapa::PrzeskalujEtykiety(scrTresc, stara, nowa);
        zmianaSkali();
    });
    connect(nawigacja_.get(), &mapa::TNawigacjaMapy::Zmieniona, this, &TeKarvo::widokZmieniony);
    for (QScrollBar* p : {scr->horizontalScrollBar(), scr->verticalScrollBar()})
        connect(p, &QScrollBar::valueChanged, this, [this] {
            if (!synchronizacja_) nawigacja_->UstawPrzesuniecie({scr->horizontalScrollBar()->value(), scr->verticalScrollBar()->value()});
        });
    connect(rceSkala, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!synchronizacja_) UstawSkale(v);
    });
    scr->viewport()->installEventFilter(this);

    auto na = [this](QAction* a, auto&& co) { connect(a, &QAction::triggered, this, co); };
    for (QAction* a : grupaSkali->actions()) {
        const int wartosc = a->data().toInt();
        na(a, [this, wartosc] { UstawSkale(wartosc); });
    }
    na(aDopasujDoOkna, &TeKarvo::DopasujDoOkna);
    na(aPowieksz, [this] { Powieksz(1, punktPodMysza()); });
    na(aPomniejsz, [this] { Powieksz(-1, punktPodMysza()); });
    connect(Image1, &mapa::TObrazMapy::powiekszenie, this, [this](int kroki, QPoint k) { Powieksz(kroki, Image1->mapTo(scrTresc, k)); });
    connect(Image1, &mapa::TObrazMapy::przesuniecie, this, [this](QPoint o) { nawigacja_->Przesun(o); });
    connect(Image1, &mapa::TObrazMapy::strona, this, [this](int k) {
        // A page less a strip that stays in view.
        nawigacja_->Przesun(QPoint(0, -k * std::max(20, scr->viewport()->height() - 40)));
    });
    connect(Image1, &mapa::TObrazMapy::sasiad, this, &TeKarvo::sasiad);
    connect(Image1, &mapa::TObrazMapy::fokus, this, [this](bool ma) {
        ramkaFokusu->setVisible(ma);
        polozLegende();
        if (ma) powiatPodFokusem(Biezacy());
    });
}

// ---------------------------------------------------------------------------------------------
// Scale

int TeKarvo::SkalaBiezaca() const { return nawigacja_->SkalaBiezaca(); }
double TeKarvo::Skala() const { return nawigacja_->Skala(); }

void TeKarvo::UstawSkale(double s)
{
    if (!nawigacja_->UstawSkale(s)) zaznaczSkaleWMenu();
}

void TeKarvo::zmianaSkali()
{
    {
        const bool bylo = std::exchange(synchronizacja_, true);
        rceSkala->setValue(Skala());
        synchronizacja_ = bylo;
    }
    Image1->UstawSkale(Skala());
    scrTresc->resize(nawigacja_->RozmiarMapy());
    // The labels take the font of the scale and show where they have room.
    if (adaptery_) mapa::UlozEtykiety(scrTresc, Etykiety().Ustawienia());
    zaznaczSkaleWMenu();
    if (lbSkala) lbSkala->setText(mapa::TNawigacjaMapy::NazwaSkali(Skala()));
}

// The scale menu's check follows the nearest of its items (nearest as a ratio, so 7 is nearer
// 2:1 than 1:1).
void TeKarvo::zaznaczSkaleWMenu()
{
    if (!grupaSkali) return;
    QList<int> skale;
    for (QAction* a : grupaSkali->actions()) skale << a->data().toInt();
    const int najblizsza = mapa::TNawigacjaMapy::NajblizszaSkala(Skala(), skale);
    for (QAction* a : grupaSkali->actions()) a->setChecked(a->data().toInt() == najblizsza);
}

std::optional<QPoint> TeKarvo::punktPodMysza() const
{
    const QPoint m = scr->viewport()->mapFromGlobal(QCursor::pos());
    if (!scr->viewport()->rect().contains(m)) return std::nullopt;
    return scrTresc->mapFrom(scr->viewport(), m);
}

void TeKarvo::Powieksz(int kroki, std::optional<QPoint> wokol)
{
    std::optional<QPointF> wWidoku;
    if (wokol) wWidoku = QPointF(scrTresc->mapTo(scr->viewport(), *wokol));
    nawigacja_->Powieksz(kroki, wWidoku);
}

void TeKarvo::PrzewinTak(QPointF naObrazie, QPoint wWidoku)
{
    nawigacja_->UstawPrzesuniecie((naObrazie * nawigacja_->Wspolczynnik() - QPointF(wWidoku)).toPoint());
}

void TeKarvo::DopasujDoOkna() { nawigacja_->Dopasuj(); }

// ---------------------------------------------------------------------------------------------
// The scroll area follows

void TeKarvo::widokZmieniony()
{
    const bool bylo = std::exchange(synchronizacja_, true);
    // The surface is the map and nothing more: labels stay inside it, so showing them changes
    // no scroll bar.
    if (scrTresc->size() != nawigacja_->RozmiarMapy()) scrTresc->resize(nawigacja_->RozmiarMapy());
    const QPoint p = nawigacja_->Przesuniecie();
    scr->horizontalScrollBar()->setValue(p.x());
    scr->verticalScrollBar()->setValue(p.y());
    synchronizacja_ = bylo;
}

void TeKarvo::DopasujPowierzchnie() { widokZmieniony(); }

void TeKarvo::polozLegende()
{
    const QRect v = scr->viewport()->geometry();
    ramkaFokusu->setGeometry(v);
    ramkaFokusu->raise();
    // The lower left corner of the map area, over the map and clear of the scroll bars; placed
    // while it is shown (its texts are measured then, not at every resize of a hidden panel).
    if (pLegenda->isHidden()) return;
    pLegenda->resize(pLegenda->sizeHint());
    pLegenda->move(v.left() + 8, v.bottom() - pLegenda->height() - 8);
    pLegenda->raise();
}

void TeKarvo::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    polozLegende();
}

// ---------------------------------------------------------------------------------------------
// Keyboard navigation through the counties

void TeKarvo::sasiad(QPoint kierunek)
{
    TPowiat* teraz = Biezacy();
    if (!sasiedzi_) sasiedzi_ = mapa::ZnajdzSasiadow(*obszary_, stan_->Bitmapa().size());
    const QSet<const TPowiat*> obok = teraz ? sasiedzi_->value(teraz) : QSet<const TPowiat*>();
    // The counties bordering the current one first; when none lies that way, any county.
    QList<TPowiat*> powiaty, wszystkie;
    QList<QPointF> punkty, punktyWszystkich;
    mapa::KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        if (p.Punkt.isNull()) return;
        wszystkie << &p;
        punktyWszystkich << QPointF(p.Punkt);
        if (obok.contains(&p)) {
            powiaty << &p;
            punkty << QPointF(p.Punkt);
        }
    });
    int i = -1;
    if (teraz && !teraz->Punkt.isNull()) {
        i = mapa::SasiadWKierunku(QPointF(teraz->Punkt), QPointF(kierunek), punkty);
        if (i < 0) {
            powiaty = wszystkie;
            i = mapa::SasiadWKierunku(QPointF(teraz->Punkt), QPointF(kierunek), punktyWszystkich);
        }
    } else {
        powiaty = wszystkie;
        punkty = punktyWszystkich;
        // Nothing current yet: the county nearest the middle of the view.
        i = mapa::NajblizszyPunkt(nawigacja_->SrodekWidoku(), punkty);
    }
    if (i < 0) return;
    UstawPowiat(powiaty[i]);
    powiatPodFokusem(powiaty[i]);
}

void TeKarvo::powiatPodFokusem(TPowiat* p)
{
    // Setting the name and description sends their change events to assistive technology.
    const QString opis = p ? OpisWPasku(p) : QStringLiteral("nie wybrano powiatu");
    Image1->setAccessibleName(QStringLiteral("Mapa powiatów: ") + opis);
    Image1->setAccessibleDescription(opis);
}

int TeKarvo::PolePowiatu(const TPowiat* p) const
{
    if (!obszary_) return 0;
    auto it = pola_.constFind(p);
    if (it == pola_.constEnd()) it = pola_.insert(p, obszary_->PolePowiatu(p));
    return *it;
}
