#include "map/karvo.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/okna/kursory.h"
#include "app/nazwa_aplikacji.h"
#include "app/uslugi.h"
#include "map/dde.h"
#include "map/dostepnosc.h"
#include "map/druk_mapy.h"
#include "map/eksport.h"
#include "map/etykiety.h"
#include "map/karvo_adaptery.h"
#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/budowniczy.h"
#include "map/model/nawigacja.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "map/panel_informacji.h"
#include "map/podpowiedzi.h"
#include "map/podrecznik.h"
#include "map/szukaj.h"
#include "persistence/blad.h"
#include "persistence/dziennik.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/ustawienia.h"
#include "persistence/zaokraglenie.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorInputBox.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"
#include "ui/qorStyl.h"

using qor::mapa::ObiektMapy;
namespace mapa = qor::mapa;

namespace {

QString nazwaRodzaju(quint8 r) { return r < Legenda().size() ? Legenda()[r].nazwa : QString(); }

constexpr int kRolaWojewodztwa = Qt::UserRole + 40;
constexpr int kRolaPowiatu = Qt::UserRole + 41;

} // namespace

// ---------------------------------------------------------------------------------------------
// Building the window

TeKarvo::TeKarvo(QWidget* parent) : QMainWindow(parent), stan_(std::make_unique<mapa::TStanMapy>())
{
    // Before the menu bar is made: its hidden extension button's arrow without the image plugins.
    qor::ui::UzyjStyluProgramu();
    setObjectName(QStringLiteral("eKarvo"));
    setProperty("StronaPodrecznika", QStringLiteral("mapa.html"));
    setWindowTitle(QStringLiteral("Okrevia"));
    QFont f = qor::ui::CzcionkaOkien();
    f.setPixelSize(11);
    setFont(f);

    stan_->UstawBitmape(mapa::BitmapaMapy());
    nawigacja_ = std::make_unique<mapa::TNawigacjaMapy>(stan_->Bitmapa().size());
    Zbuduj(this, *stan_, this);
    panel_ = new mapa::TPanelInformacji(*stan_, {lbInfo1, lbInfo2, lbInfo3, mInfo, lbMiasta, lbGminy, lbSzukanie}, this);
    adaptery_ = std::make_unique<mapa::AdapterKarvo>(*this);
    polacz();
    polaczNawigacje();
    zbudowane_ = true;
    zmianaSkali();

    mapa::ZarejestrujOknoZapisu();
    mapa::ZarejestrujOknoListyWyboru();
    mapa::WlaczPomocF1();            // F1 in the other windows too
    mapa::NazwijKontrolkiOkna(this); // names for assistive technology

    obszary_ = std::make_unique<mapa::TObszaryMapy>();
    obszary_->Zbuduj(stan_->Bitmapa());
    // At the first start (no placement stored) the window shows the whole map at 1:1 when the
    // screen has room for it, centred; on a smaller screen it takes what there is.
    QSize rozmiar(604, 472);
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QSize mapa = Image1->RozmiarNaturalny();
        const QSize calosc(qorPanel1->width() + mapa.width() + 2,
                           menuBar()->sizeHint().height() + mapa.height() + sbStan->sizeHint().height() + 2);
        const QRect miejsce = ekran->availableGeometry();
        // Room for the window frame the system adds.
        rozmiar = calosc.boundedTo(miejsce.size() - QSize(16, 40)).expandedTo(QSize(604, 472));
        resize(rozmiar);
        move(miejsce.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(rozmiar);
    }
    wczytajOpcje();
    mapa::PrzygotujNarzedziaPunktow(Etykiety()); // the placing tools in the maintenance configuration
}

TeKarvo::~TeKarvo()
{
    if (!opcjeZapisane_) zapiszOpcje();
    // The widgets go first, while the state they show still exists; their last events are not
    // the window's any more.
    zbudowane_ = false;
    if (panel_) panel_->Odlacz();
    delete centralWidget();
}

// Every component to its command. The state's signals: the info panel (connected first, in its
// constructor) sets the texts, then the shell follows the current county and the tree.
void TeKarvo::polacz()
{
    connect(stan_.get(), &mapa::TStanMapy::BiezacyZmieniony, this, &TeKarvo::biezacyZmieniony);
    connect(stan_.get(), &mapa::TStanMapy::DrzewoZastapione, this, &TeKarvo::drzewoZastapione);

    connect(bSzukajKodu, &QToolButton::clicked, this, &TeKarvo::bSzukajKoduClick);
    connect(bSzukaj, &QToolButton::clicked, this, &TeKarvo::bSzukajClick);
    podpowiedzi_ = mapa::UstawPodpowiedzi(eSzukaj, [this] { bSzukajClick(); });
    connect(lu, &TqorLuCombo::Zmiana, this, [this](QObject*) { luChange(); });
    connect(bWczytajPowiaty, &QPushButton::clicked, this, &TeKarvo::WczytajPowiatyClick);
    connect(bRefillDane, &QPushButton::clicked, this, [this] { Odswiez(false); });
    connect(bZapiszPowiaty, &QPushButton::clicked, this, &TeKarvo::ZapiszPunktyClick);
    connect(bOdczytajPowiaty, &QPushButton::clicked, this, &TeKarvo::OdczytajPunktyClick);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) pLogo->hide();
    });

    auto na = [this](QAction* a, auto&& co) { connect(a, &QAction::triggered, this, co); };
    na(aOdswiezDane, [this] { OdswiezDaneClick(); });
    na(aZachowajDane, &TeKarvo::ZachowajWszystkieDaneClick);
    na(aZapiszDoPliku, &TeKarvo::ZapiszDoPlikuClick);
    na(aDrukujMape, &TeKarvo::DrukujMapeClick);
    na(aWyjscie, [this] { close(); });
    na(aKopiujDoSchowka, &TeKarvo::KopiujDoSchowkaClick);
    connect(aLegenda, &QAction::toggled, this, [this](bool widoczna) {
        pLegenda->setVisible(widoczna);
        polozLegende();
    });
    connect(Image1, &mapa::TObrazMapy::ruch, this, [this](QPoint k, Qt::KeyboardModifiers, Qt::MouseButtons) { ruchMyszy(k); });
    connect(Image1, &mapa::TObrazMapy::opuszczenie, this, [this] {
        podMysza_ = nullptr;
        lbPodMysza->clear();
        Image1->setToolTip(QString());
    });
    na(aPokazEtykiety, &TeKarvo::PokazEtykietyClick);
    na(aUkryjEtykiety, &TeKarvo::UkryjEtykietyClick);
    na(Nazwamiastazamiastnazwypowiatu1, &TeKarvo::NazwaMiastaClick);
    na(aListaPowiatow, &TeKarvo::ListaPowiatowClick);
    na(aZnajdzMiejscowosc, &TeKarvo::ZnajdzMiejscowoscClick);
    na(aRozpoznajKod, &TeKarvo::RozpoznajKodClick);
    na(aPoleMiejscowosci, [this] {
        eSzukaj->setFocus(Qt::ShortcutFocusReason);
        eSzukaj->selectAll();
    });
    na(aListaMiastIGmin, &TeKarvo::PokazListeMiastIGminClick);
    na(aZaznaczTenPowiat, &TeKarvo::ZaznaczTenPowiat);
    na(aUstawSrodek, &TeKarvo::UstawSrodekClick);
    na(aPodrecznik, &TeKarvo::PodrecznikClick);
    na(aAktualizacja, &TeKarvo::AktualizacjaClick);
    na(aKontaktTechniczny, &TeKarvo::KontaktTechnicznyClick);
    na(aOProgramie, &TeKarvo::OProgramieClick);

    na(pmOdswiezDane, [this] { OdswiezDaneClick(); });
    na(pmZachowajDane, &TeKarvo::ZachowajWszystkieDaneClick);
    na(pmAwaryjneOdswiezenie, [this] { Odswiez(true); });
    na(pmUstawSrodek, &TeKarvo::UstawSrodekClick);
    na(pmZaznaczTenPowiat, &TeKarvo::ZaznaczTenPowiat);
    na(pmListaMiastIGmin, &TeKarvo::PokazListeMiastIGminClick);
}

mapa::OknoSzukania& TeKarvo::Szukanie() const { return *adaptery_; }
mapa::OknoListyMiast& TeKarvo::ListaMiast() const { return *adaptery_; }
mapa::OknoEtykiet& TeKarvo::Etykiety() const { return *adaptery_; }
mapa::CelPolecenDde& TeKarvo::CelDde() const { return *adaptery_; }

void TeKarvo::closeEvent(QCloseEvent* e)
{
    zapiszOpcje();
    QMainWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// The map state and how the shell follows it

const QImage& TeKarvo::Obraz() const { return stan_->Bitmapa(); }
TPowiat* TeKarvo::PowiatPodPunktem(int x, int y) const { return stan_->PowiatPodPunktem(x, y); }
int TeKarvo::Zaznacz(TWojewodztwo* w, TPowiat* p) { return stan_->Zaznacz(w, p); }
void TeKarvo::OdmalujPowiat(TPowiat* p) { stan_->OdmalujPowiat(p); }
void TeKarvo::Odmaluj() { stan_->Odmaluj(); }
void TeKarvo::UstawPowiat(TPowiat* p) { stan_->UstawPowiat(p); }
TPowiat* TeKarvo::Biezacy() const { return stan_->Biezacy(); }
void TeKarvo::ZaznaczTenPowiat() { stan_->ZaznaczTenPowiat(); }

void TeKarvo::biezacyZmieniony(TPowiat* c)
{
    // The texts are the info panel's; the shell selects the county in `lu` and scrolls to it.
    // The labels shown put the current county's first and on top.
    if (!mapa::EtykietyPowiatow(scrTresc).isEmpty()) mapa::UlozEtykiety(scrTresc, Etykiety().Ustawienia());
    if (!c || !c->Wojewodztwo) {
        // No county (a failed search, a click on a border): nothing beside the empty texts may
        // still show the previous one.
        lu->setCurrentIndex(-1);
        lbMiasta->clear();
        lbGminy->clear();
        return;
    }
    if (!lu->hasFocus()) {
        const int i = PozycjaObiektu(ObiektMapy{nullptr, c});
        if (i >= 0 && i != lu->currentIndex()) {
            lu->setCurrentIndex(i);
            const bool byl = std::exchange(zaStanem_, true);
            luChange();
            zaStanem_ = byl;
        }
    }
    const QPoint s = mapa::BitmapaNaKontrolke(c->Punkt, Skala());
    pTrack->move(s.x() - pTrack->width() / 2, s.y() - pTrack->height() / 2);
    nawigacja_->PokazPunkt(QPointF(c->Punkt), pTrack->width() / 2);
    if (Image1->hasFocus()) powiatPodFokusem(c);
}

void TeKarvo::drzewoZastapione()
{
    obszary_->ZapomnijPowiaty();
    sasiedzi_.reset();
    pola_.clear();
    podMysza_ = nullptr;
    UkryjEtykietyClick();
    lu->clear();
    pd->Clear();
    pdMiastaGminy->Clear();
    mapa::ZapomnijWielkieLitery();
}

// ---------------------------------------------------------------------------------------------
// Combo box and lists

void TeKarvo::PokazInformacje(TPowiat* c) { panel_->PokazInformacje(c); }
void TeKarvo::DodajListyPowiatu(TPowiat* p) { panel_->DodajListyPowiatu(p); }

ObiektMapy TeKarvo::ObiektPozycji(int i) const
{
    ZapewnijListy();
    if (i < 0 || i >= lu->count()) return {};
    return {reinterpret_cast<TWojewodztwo*>(lu->itemData(i, kRolaWojewodztwa).value<quintptr>()),
            reinterpret_cast<TPowiat*>(lu->itemData(i, kRolaPowiatu).value<quintptr>())};
}

int TeKarvo::PozycjaObiektu(const ObiektMapy& o) const
{
    ZapewnijListy();
    if (o.pusty()) return -1;
    const int rola = o.powiat ? kRolaPowiatu : kRolaWojewodztwa;
    const quintptr v = o.powiat ? reinterpret_cast<quintptr>(o.powiat) : reinterpret_cast<quintptr>(o.wojewodztwo);
    // Asked at every click: the rows are looked up by object, and a row found is checked, so
    // whatever changed the list (a refresh, a new tree) the answer is the list's own.
    auto naWierszu = [&](int i) { return i >= 0 && i < lu->count() && lu->itemData(i, rola).value<quintptr>() == v; };
    if (const auto it = wierszeLu_.constFind(v); it != wierszeLu_.constEnd() && naWierszu(*it)) return *it;
    wierszeLu_.clear();
    int wynik = -1;
    for (int i = 0; i < lu->count(); ++i)
        for (int r : {kRolaWojewodztwa, kRolaPowiatu}) {
            const quintptr w = lu->itemData(i, r).value<quintptr>();
            if (!w || wierszeLu_.contains(w)) continue; // the first row, as a walk down the list finds it
            wierszeLu_.insert(w, i);
            if (wynik < 0 && r == rola && w == v) wynik = i;
        }
    return wynik;
}

void TeKarvo::Odswiez(bool wszystkie)
{
    const bool pierwsze = std::exchange(poPokazaniuCzeka_, false);
    mapa::OdswiezPodpowiedzi(podpowiedzi_);
    qor::app::KursorZajety kursor(Qt::WaitCursor);
    lu->clear();
    pd->Clear();
    // The entries are made first and go into the combo box in one insertion (one by one, each
    // entry and each of its data would be announced to the box, its completion and its list).
    QList<QStandardItem*> pozycje;
    auto pozycja = [&pozycje](const QString& tekst, int rola, quintptr obiekt) {
        auto* i = new QStandardItem(tekst);
        i->setData(QVariant::fromValue(obiekt), rola);
        pozycje.append(i);
    };
    mapa::PrzejdzDrzewo(
        [&](int, TWojewodztwo& w) { pozycja(QStringLiteral("- %1 -").arg(w.Nazwa), kRolaWojewodztwa, reinterpret_cast<quintptr>(&w)); },
        [&](int, TWojewodztwo& w, int, TPowiat& p) {
            try {
                pozycja(QStringLiteral("%1, %2, %3").arg(p.Nazwa, p.Miasto, nazwaRodzaju(p.Rodzaj)), kRolaPowiatu, reinterpret_cast<quintptr>(&p));
                if (wszystkie || p.Punkt.isNull())
                    pd->Add(QStringLiteral("%1    %2      %3, %4").arg(p.Nazwa, w.Nazwa, p.Miasto, nazwaRodzaju(p.Rodzaj)),
                            ObiektMapy{nullptr, &p});
            } catch (...) {
                qor::Ostrzezenie(QStringLiteral("Lista powiatów pominęła powiat %1.").arg(p.Nazwa));
            }
        });
    if (auto* model = qobject_cast<QStandardItemModel*>(lu->model())) {
        model->invisibleRootItem()->appendRows(pozycje);
    } else {
        for (QStandardItem* i : std::as_const(pozycje)) {
            lu->addItem(i->text());
            for (const int rola : {kRolaWojewodztwa, kRolaPowiatu})
                if (const QVariant v = i->data(rola); v.isValid()) lu->setItemData(lu->count() - 1, v, rola);
        }
        qDeleteAll(pozycje);
    }
    lu->setCurrentIndex(-1);
    // The points may have changed (placing, the builder): the areas get their counties again.
    obszary_->PrzypiszPowiaty();
    sasiedzi_.reset();
    pola_.clear();
    if (pierwsze) {
        if (Pokazujautomatycznienastarcie1->isChecked()) PokazEtykietyClick();
        pLogo->hide();
    }
}

void TeKarvo::ZapewnijListy() const
{
    if (poPokazaniuCzeka_) const_cast<TeKarvo*>(this)->Odswiez(false);
}

void TeKarvo::luChange()
{
    panel_->PoczatekList();
    const ObiektMapy o = ObiektPozycji(lu->currentIndex());
    if (o.powiat) {
        UstawPowiat(o.powiat);
        DodajListyPowiatu(o.powiat);
        Zaznacz(nullptr, o.powiat);
    } else if (o.wojewodztwo) {
        for (int j = 0; j < o.wojewodztwo->LiczbaPowiatow(); ++j) DodajListyPowiatu(o.wojewodztwo->Powiat(j));
        stan_->ZapomnijBiezacy();
        Zaznacz(o.wojewodztwo, nullptr);
    }
    panel_->KoniecList();
    if (lu->lineEdit()) lu->lineEdit()->setCursorPosition(0); // the entry's beginning in view
    // Called while the state makes the county current, the repaint is the state's, right after.
    if (!o.pusty() && !zaStanem_) Odmaluj();
}

// ---------------------------------------------------------------------------------------------
// Editing commands

void TeKarvo::lbMiastaDblClick()
{
    TPowiat* p = ObiektPozycji(lu->currentIndex()).powiat;
    if (!p) return;
    if (const auto t = qor::ui::ZapytajOTekst(p->Nazwa, QStringLiteral("Miasto:"), p->Miasto)) p->Miasto = *t;
}

void TeKarvo::luCtrlEnter()
{
    TPowiat* p = ObiektPozycji(lu->currentIndex()).powiat;
    if (!p) return;
    const QString domyslny = p->Miasto.isEmpty() ? p->Siedziba : p->Miasto;
    // Cancel keeps the text shown in the box (the seat when the county had no city yet).
    p->Miasto = qor::ui::ZapytajOTekst(p->Miasta, lbInfo2->text(), domyslny).value_or(domyslny);
}

void TeKarvo::mInfoDblClick()
{
    TPowiat* p = Biezacy();
    if (!p) return;
    if (const auto t = qor::ui::ZapytajOTekst(QStringLiteral("powiat ") + p->Nazwa, QStringLiteral("Kody pocztowe:"), p->KodyPocztowe))
        p->KodyPocztowe = *t;
    ZachowajWojewodztwa();
}

bool TeKarvo::eventFilter(QObject* o, QEvent* e)
{
    if (!zbudowane_) return QMainWindow::eventFilter(o, e); // still being built
    if (o == scr->viewport() && e->type() == QEvent::Resize) {
        // The navigation learns the view's size (and the whole area, which fitting fills).
        nawigacja_->UstawWidok(scr->viewport()->size(), scr->size());
        // Until the first paint the view still settles (the scroll bars come): the stored
        // middle stays in the middle.
        if (widokDoPrzywrocenia_.x() >= 0 && !nawigacja_->Dopasowana()) nawigacja_->Wysrodkuj(widokDoPrzywrocenia_);
        polozLegende();
        return false;
    }
    // The user reaches for the lists before their first refresh came.
    if (poPokazaniuCzeka_ && (o == lu || (lu->lineEdit() && o == lu->lineEdit()) || o == eSzukaj) &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
        ZapewnijListy();
    if (e->type() == QEvent::ShortcutOverride && (o == eKod || o == eSzukaj || (lu->lineEdit() && o == lu->lineEdit()))) {
        // A text field's own editing keys (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z, ...) win over the
        // menus' shortcuts while it has the focus.
        auto* k = static_cast<QKeyEvent*>(e);
        static const QKeySequence::StandardKey edycja[] = {QKeySequence::SelectAll,
                                                           QKeySequence::Copy,
                                                           QKeySequence::Cut,
                                                           QKeySequence::Paste,
                                                           QKeySequence::Undo,
                                                           QKeySequence::Redo,
                                                           QKeySequence::Delete,
                                                           QKeySequence::DeleteStartOfWord,
                                                           QKeySequence::DeleteEndOfWord,
                                                           QKeySequence::MoveToNextWord,
                                                           QKeySequence::MoveToPreviousWord,
                                                           QKeySequence::SelectNextWord,
                                                           QKeySequence::SelectPreviousWord,
                                                           QKeySequence::MoveToStartOfLine,
                                                           QKeySequence::MoveToEndOfLine,
                                                           QKeySequence::SelectStartOfLine,
                                                           QKeySequence::SelectEndOfLine};
        for (QKeySequence::StandardKey s : edycja)
            if (k->matches(s)) {
                e->accept();
                return true;
            }
    }
    if ((o == lu || (lu->lineEdit() && o == lu->lineEdit())) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            luCtrlEnter();
            return true; // consumed in every case
        }
    }
    if ((o == eKod || o == eSzukaj) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (o == eKod) bSzukajKoduClick();
            else bSzukajClick();
            return true;
        }
    }
    if ((o == eKod || o == eSzukaj) && e->type() == QEvent::MouseButtonDblClick) {
        if (o == eKod) RozpoznajKodClick();
        else ZnajdzMiejscowoscClick();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == lbMiasta->viewport()) {
            lbMiastaDblClick();
            return true;
        }
        if (o == mInfo->viewport()) {
            mInfoDblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------
// Showing the window

void TeKarvo::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!pokazane_) pierwszePokazanie();
}

void TeKarvo::pierwszePokazanie()
{
    pokazane_ = true;
    mLinie->move(-2000, mLinie->y());
    scr->show();
    // The view has its size now (the layout made at once): the stored view comes back (fitted,
    // or its middle).
    if (layout()) layout()->activate();
    if (centralWidget()->layout()) centralWidget()->layout()->activate();
    nawigacja_->UstawWidok(scr->viewport()->size(), scr->size());
    if (dopasowanyDoPrzywrocenia_) nawigacja_->Dopasuj();
    else if (widokDoPrzywrocenia_.x() >= 0 && widokDoPrzywrocenia_.y() >= 0) nawigacja_->Wysrodkuj(widokDoPrzywrocenia_);
    // The window shows at once, with the map and "Trwa przetwarzanie danych..." in the column;
    // the lists are filled after its first paint (paintEvent), and the text goes then.
    pLogo->show();
    poPokazaniuCzeka_ = true;
    // The completion list is read from the tree at its first use, which may come before the
    // first refresh.
    mapa::OdswiezPodpowiedzi(podpowiedzi_);
    // Should no paint come (a window never exposed), the rest is done a little later anyway.
    QTimer::singleShot(250, this, &TeKarvo::poPierwszymMalowaniu);
}

void TeKarvo::poPierwszymMalowaniu()
{
    // The stored middle and where it put the view: as long as the view stays there, the stored
    // values are saved again as they were (the middle rounded and centred again would creep by a
    // pixel at every run, and every run would rewrite the store).
    if (widokDoPrzywrocenia_.x() >= 0 && widokDoPrzywrocenia_.y() >= 0) {
        zapisanySrodek_ = widokDoPrzywrocenia_;
        srodekPoPrzywroceniu_ = nawigacja_->SrodekWidoku();
    }
    widokDoPrzywrocenia_ = QPointF(-1, -1);
    ZapewnijListy();
    // The commands of other programs from now on: their target, this window, is up.
    mapa::UruchomOczekujaceDde();
}

void TeKarvo::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    if (poPokazaniuCzeka_ && !poPokazaniuZamowione_) {
        poPokazaniuZamowione_ = true;
        QTimer::singleShot(0, this, &TeKarvo::poPierwszymMalowaniu);
    }
}

void TeKarvo::contextMenuEvent(QContextMenuEvent* e)
{
    // The window, the map area and the map share the pop-up menu; other controls keep their own.
    QWidget* w = childAt(mapFromGlobal(e->globalPos()));
    if (w && w != Image1 && w != scrTresc && w != scr->viewport() && w != centralWidget() && w != qorPanel1) return;
    pm->popup(e->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Commands

void TeKarvo::ZachowajWszystkieDaneClick()
{
    // The command's outcome replaces the status too (a failure has also shown its message).
    panel_->UstawStan(ZachowajWojewodztwa() ? QStringLiteral("Dane powiatów zapisane.") : QStringLiteral("Nie zapisano danych powiatów."));
}

void TeKarvo::OdswiezDaneClick()
{
    // "Odśwież dane": the lists filled again, nothing current or marked, the status empty.
    panel_->Wyczysc();
    Odswiez(false);
}

void TeKarvo::ListaPowiatowClick()
{
    ZapewnijListy();
    pInfo->show();
    if (lu->isEnabled() && lu->isVisible() && lu->focusPolicy() != Qt::NoFocus) lu->setFocus();
    lu->showPopup();
}

// --- handlers of the search, towns list, labels, placing tools, builder and online services.
// Each slot is connected to its menu items, buttons and keys above; the work is done by the
// modules of those commands.

void TeKarvo::bSzukajKoduClick()
{
    // postal-code search without the query dialog (szukaj)
    TPowiat* przed = Biezacy();
    const auto koniec = mapa::SzukajKodu(Szukanie(), false, mapa::FormaKomunikatu::ZKluczem);
    poSzukaniu(przed, eKod->text(), koniec);
}

void TeKarvo::RozpoznajKodClick()
{
    // postal-code search with the query dialog "Szukaj kodu" (szukaj)
    TPowiat* przed = Biezacy();
    const auto koniec = mapa::SzukajKodu(Szukanie(), true, mapa::FormaKomunikatu::ZKluczem);
    poSzukaniu(przed, eKod->text(), koniec);
}

void TeKarvo::bSzukajClick()
{
    // place-name search without the query dialog (szukaj)
    TPowiat* przed = Biezacy();
    const auto koniec = mapa::SzukajMiejscowosci(Szukanie(), false, mapa::FormaKomunikatu::ZKluczem);
    poSzukaniu(przed, eSzukaj->text(), koniec);
}

void TeKarvo::ZnajdzMiejscowoscClick()
{
    // place-name search with the query dialog "Szukaj miejscowości" (szukaj)
    TPowiat* przed = Biezacy();
    const auto koniec = mapa::SzukajMiejscowosci(Szukanie(), true, mapa::FormaKomunikatu::ZKluczem);
    poSzukaniu(przed, eSzukaj->text(), koniec);
}

void TeKarvo::PokazListeMiastIGminClick()
{
    // towns and communes list (miastagminy)
    mapa::PokazListeMiastIGmin(ListaMiast());
}

void TeKarvo::PokazEtykietyClick()
{
    // show the county labels (etykiety)
    mapa::PokazEtykiety(Etykiety());
}

void TeKarvo::UkryjEtykietyClick()
{
    // remove the county labels (etykiety)
    mapa::UkryjEtykiety(Etykiety());
}

void TeKarvo::NazwaMiastaClick()
{
    // "Nazwa miasta zamiast nazwy powiatu" toggled: UkryjEtykiety, then PokazEtykiety (etykiety)
    mapa::ZmienNazwyEtykiet(Etykiety());
}

void TeKarvo::UstawSrodekClick()
{
    // placing command "Ustaw srodek na mapie" (etykiety)
    mapa::UstawSrodekNaMapie(Etykiety());
}

void TeKarvo::WczytajPowiatyClick()
{
    // The builder frees the old tree: the state's "tree replaced" makes everything that names a
    // county drop it first (drzewoZastapione, the info panel).
    stan_->ZastapDrzewo([] {
        try {
            mapa::ZbudujPowiaty();
        } catch (const qor::Blad& b) {
            qor::Komunikat(b.tekst());
        }
    });
    Odswiez(false);
    stan_->UstawBitmape(mapa::BitmapaMapy()); // the new counties start unmarked
    Odmaluj();
}

void TeKarvo::ZapiszPunktyClick()
{
    // write "punkty.dat" (etykiety)
    mapa::ZapiszPunktyMapy(Etykiety());
}

void TeKarvo::OdczytajPunktyClick()
{
    // read "punkty.dat" (etykiety)
    mapa::OdczytajPunktyMapy(Etykiety());
}

// Until the online services exist, their commands say so instead of doing nothing.
void TeKarvo::AktualizacjaClick()
{
    // automatic update for the product "Okrevia" (online, registered at start)
    if (qor::UruchomUsluge(QString::fromUtf16(qor::usluga::Aktualizacja), QStringLiteral("Okrevia"))) return;
    qor::Komunikat(QStringLiteral("*Automatyczna aktualizacja programu nie jest dostępna w tej wersji."));
}

void TeKarvo::KontaktTechnicznyClick()
{
    // technical contact for the product "Okrevia" (online, registered at start)
    if (qor::UruchomUsluge(QString::fromUtf16(qor::usluga::KontaktTechniczny), QStringLiteral("Okrevia"))) return;
    qor::Komunikat(QStringLiteral("*Kontakt techniczny nie jest dostępny w tej wersji programu."));
}

void TeKarvo::PodrecznikClick()
{
    QWidget* w = focusWidget();
    mapa::OtworzPodrecznik(mapa::StronaPodrecznika(w ? w : this));
}

void TeKarvo::OProgramieClick()
{
    // About window (online, registered at start); without it the names and version built in
    if (qor::UruchomUsluge(QString::fromUtf16(qor::usluga::OProgramie))) return;
    const qor::TNazwaAplikacji& n = qor::TNazwaAplikacji::programu();
    const QString produkt = n.Produkt.isEmpty() ? QStringLiteral("Okrevia") : n.Produkt;
    QStringList szczegoly;
    if (!n.Opis.isEmpty()) szczegoly << n.Opis;
    if (!n.Wersja.isEmpty()) szczegoly << QStringLiteral("wersja ") + n.Wersja;
    if (!n.Firma.isEmpty()) szczegoly << n.Firma;
    qor::KomunikatDwa(QStringLiteral("*") + produkt, szczegoly.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------------------------------------
// The status bar

TPowiat* TeKarvo::PowiatPod(QPoint naPowierzchni) const
{
    const QPoint b = mapa::KontrolkaNaBitmape(Image1->mapFrom(scrTresc, naPowierzchni), Skala());
    return obszary_->PowiatW(b);
}

QString TeKarvo::OpisWPasku(const TPowiat* p) { return mapa::OpisWPasku(p); }

void TeKarvo::ruchMyszy(QPoint kontrolka)
{
    TPowiat* p = obszary_->PowiatW(mapa::KontrolkaNaBitmape(kontrolka, Skala()));
    if (p == podMysza_) return;
    podMysza_ = p;
    lbPodMysza->setText(OpisWPasku(p));
    const QString podpowiedz = p ? OpisPowiatu(p).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString();
    Image1->setToolTip(podpowiedz);
    if (QToolTip::isVisible()) {
        if (podpowiedz.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(Image1->mapToGlobal(kontrolka), podpowiedz, Image1);
    }
}

void TeKarvo::poSzukaniu(TPowiat* przed, const QString& czego, mapa::KoniecSzukania koniec)
{
    // A cancelled query says nothing; a cancelled pick leaves the status of no county (empty).
    if (koniec == mapa::KoniecSzukania::Anulowane || koniec == mapa::KoniecSzukania::AnulowanyWybor) return;
    TPowiat* teraz = Biezacy();
    const QString pytanie = czego.trimmed();
    if (teraz && teraz != przed) lbSzukanie->setText(QStringLiteral("Znaleziono „%1”: %2").arg(pytanie, OpisWPasku(teraz)));
    else if (teraz && teraz == przed) lbSzukanie->setText(QStringLiteral("„%1”: %2").arg(pytanie, OpisWPasku(teraz)));
    else lbSzukanie->setText(QStringLiteral("Nie znaleziono „%1”").arg(pytanie));
}
