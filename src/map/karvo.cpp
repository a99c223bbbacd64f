#include "map/karvo.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "app/nazwa_aplikacji.h"
#include "map/eksport.h"
#include "map/etykiety.h"
#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/budowniczy.h"
#include "map/model/powiaty.h"
#include "map/szukaj.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/ustawienia.h"
#include "persistence/zaokraglenie.h"
#include "ui/qorHTMlistbox.h"
#include "ui/qorInputBox.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"

using qor::mapa::ObiektMapy;
namespace mapa = qor::mapa;

namespace {

// --- the county tree ------------------------------------------------------------------------
// Every walk of the map goes voivodeship by voivodeship, county by county, in stored order.
template <class F>
void kazdyPowiat(F&& f)
{
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        TWojewodztwo* w = WojewodztwoNr(i);
        if (!w) continue;
        const int m = w->LiczbaPowiatow();
        for (int j = 0; j < m; ++j)
            if (TPowiat* p = w->Powiat(j)) f(w, p);
    }
}

uchar indeksKoloru(const TPowiat* p)
{
    switch (KolorPowiatu(p) & 0xFFFFFF) {
    case 0xFF0000: return mapa::kCzerwony;
    case 0x00FF00: return mapa::kLimonka;
    case 0xFFFF00: return mapa::kZolty;
    default: return mapa::IndeksWPalecie(KolorPowiatu(p));
    }
}

QString nazwaRodzaju(quint8 r) { return r < Legenda().size() ? Legenda()[r].nazwa : QString(); }

constexpr int kRolaWojewodztwa = Qt::UserRole + 40;
constexpr int kRolaPowiatu = Qt::UserRole + 41;

const QColor kTlo(0xF0, 0xF2, 0xE3);
const QString kKluczOpcji = QStringLiteral("Software\\QOR\\Orba\\Opcje");

QVariant opcja(const QString& nazwa, const QVariant& domyslna)
{
    return qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, kKluczOpcji, nazwa, domyslna);
}

void zapiszOpcje(const QString& nazwa, const QVariant& wartosc)
{
    qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, kKluczOpcji, nazwa, wartosc);
}

// The glyph of the two search buttons: a magnifying glass.
QIcon lupa()
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x30, 0x60), 2));
    p.setBrush(QColor(0xD8, 0xE8, 0xFF));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(px);
}

// A label of the column; only those whose text changes wrap it (a wrapped label is measured
// again at every relayout of the column).
QLabel* etykieta(const QString& tekst, QWidget* rodzic, bool zawijana = false)
{
    auto* l = new QLabel(tekst, rodzic);
    l->setWordWrap(zawijana);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building the window

TeKarvo::TeKarvo(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("eKarvo"));
    setWindowTitle(QStringLiteral("Okrevia"));
    QFont f = qor::ui::CzcionkaOkien();
    f.setPixelSize(11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTlo);
    setPalette(pal);
    setAutoFillBackground(true);

    pd = std::make_unique<mapa::TListaWyboru>(QStringLiteral("pd"), QStringLiteral("Wybierz powiat"), QStringLiteral("Ustaw"),
                                              QStringLiteral("Anuluj"), true);
    pdMiastaGminy = std::make_unique<mapa::TListaWyboru>(QStringLiteral("pdMiastaGminy"), QStringLiteral("Lista miast i gmin"),
                                                         QStringLiteral("OK"), QStringLiteral("Zamknij"), false);

    auto* srodek = new QWidget(this);
    auto* uklad = new QHBoxLayout(srodek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    setCentralWidget(srodek);
    zbudujLewaKolumne();
    zbudujMape();
    uklad->addWidget(qorPanel1);
    uklad->addWidget(scr, 1);
    zbudujMenu();

    mapa::ZarejestrujOknoZapisu();
    mapa::ZarejestrujOknoListyWyboru();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) pLogo->hide();
    });

    resize(604, 472);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    wczytajOpcje();
    mapa::PrzygotujNarzedziaPunktow(*this); // the placing tools in the maintenance configuration
}

TeKarvo::~TeKarvo()
{
    if (!opcjeZapisane_) zapiszOpcje();
}

void TeKarvo::zbudujLewaKolumne()
{
    qorPanel1 = new TqorPanel(this);
    qorPanel1->setObjectName(QStringLiteral("qorPanel1"));
    qorPanel1->setFixedWidth(175);
    qorPanel1->setBorderWidth(4);
    // Everything in the column lies on one scrolled surface: the lists grow to show all their
    // items, and the column scrolls when they outgrow the window.
    auto* ramka = new QVBoxLayout(qorPanel1);
    ramka->setContentsMargins(0, 0, 0, 0);
    auto* przewijanie = new QScrollArea(qorPanel1);
    przewijanie->setObjectName(QStringLiteral("scrKolumna"));
    przewijanie->setFrameShape(QFrame::NoFrame);
    przewijanie->setWidgetResizable(true);
    przewijanie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    przewijanie->viewport()->setAutoFillBackground(false);
    ramka->addWidget(przewijanie);
    auto* tresc = new QWidget;
    tresc->setObjectName(QStringLiteral("qorPanel1Tresc"));
    tresc->setAutoFillBackground(false);
    auto* kolumna = new QVBoxLayout(tresc);
    kolumna->setContentsMargins(4, 4, 4, 4);
    kolumna->setSpacing(2);

    pLogo = etykieta(QStringLiteral("Trwa przetwarzanie danych..."), qorPanel1, true);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    QFont gruba = pLogo->font();
    gruba.setBold(true);
    pLogo->setFont(gruba);
    pLogo->hide();
    kolumna->addWidget(pLogo);

    // The search panel.
    pSzukaj = new TqorPanel(qorPanel1);
    pSzukaj->setObjectName(QStringLiteral("pSzukaj"));
    pSzukaj->setFixedHeight(111);
    auto* szukaj = new QGridLayout(pSzukaj);
    szukaj->setContentsMargins(0, 2, 0, 2);
    szukaj->setHorizontalSpacing(3);
    szukaj->setVerticalSpacing(2);
    auto* lWyszukaj = etykieta(QStringLiteral("Wyszukaj:"), pSzukaj);
    lWyszukaj->setFont(gruba);
    szukaj->addWidget(lWyszukaj, 0, 0, 1, 2);
    szukaj->addWidget(etykieta(QStringLiteral("Kod:"), pSzukaj), 1, 0, 1, 2);
    eKod = new TqorLuEdit(pSzukaj);
    eKod->setObjectName(QStringLiteral("eKod"));
    eKod->setFixedSize(117, 19);
    eKod->setFrame(false);
    eKod->installEventFilter(this);
    bSzukajKodu = new QToolButton(pSzukaj);
    bSzukajKodu->setObjectName(QStringLiteral("bSzukajKodu"));
    bSzukajKodu->setAutoRaise(true);
    bSzukajKodu->setFixedSize(25, 25);
    bSzukajKodu->setIcon(lupa());
    bSzukajKodu->setToolTip(QStringLiteral("Szukaj powiatu o tym kodzie pocztowym"));
    szukaj->addWidget(eKod, 2, 0);
    szukaj->addWidget(bSzukajKodu, 2, 1);
    szukaj->addWidget(etykieta(QStringLiteral("Miasto:"), pSzukaj), 3, 0, 1, 2);
    eSzukaj = new TqorLuEdit(pSzukaj);
    eSzukaj->setObjectName(QStringLiteral("eSzukaj"));
    eSzukaj->setFixedSize(117, 19);
    eSzukaj->setFrame(false);
    eSzukaj->installEventFilter(this);
    bSzukaj = new QToolButton(pSzukaj);
    bSzukaj->setObjectName(QStringLiteral("bSzukaj"));
    bSzukaj->setAutoRaise(true);
    bSzukaj->setFixedSize(25, 25);
    bSzukaj->setIcon(lupa());
    bSzukaj->setToolTip(QStringLiteral("Szukaj powiatu z tą miejscowością"));
    szukaj->addWidget(eSzukaj, 4, 0);
    szukaj->addWidget(bSzukaj, 4, 1);
    szukaj->setColumnStretch(2, 1);
    connect(bSzukajKodu, &QToolButton::clicked, this, &TeKarvo::bSzukajKoduClick);
    connect(bSzukaj, &QToolButton::clicked, this, &TeKarvo::bSzukajClick);
    kolumna->addWidget(pSzukaj);

    lbInfo1 = etykieta(QStringLiteral("0 zazn"), qorPanel1, true);
    lbInfo1->setObjectName(QStringLiteral("lbInfo1"));
    lbInfo2 = etykieta(QString(), qorPanel1, true);
    lbInfo2->setObjectName(QStringLiteral("lbInfo2"));
    lbInfo2->setFont(gruba);
    lbInfo3 = etykieta(QString(), qorPanel1, true);
    lbInfo3->setObjectName(QStringLiteral("lbInfo3"));
    for (QLabel* l : {lbInfo1, lbInfo2, lbInfo3}) kolumna->addWidget(l);

    // The information panel.
    pInfo = new TqorPanel(tresc);
    pInfo->setObjectName(QStringLiteral("pInfo"));
    auto* info = new QVBoxLayout(pInfo);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(1);
    info->addWidget(etykieta(QStringLiteral("powiat/województwo:"), pInfo));
    lu = new TqorLuCombo(pInfo);
    lu->setObjectName(QStringLiteral("lu"));
    if (lu->lineEdit()) lu->lineEdit()->installEventFilter(this);
    lu->setMaxVisibleItems(24);
    lu->setMinimumWidth(100); // 163 in a column without a scroll bar; narrower when the column scrolls
    lu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lu->setMinimumContentsLength(10);
    lu->installEventFilter(this);
    connect(lu, &TqorLuCombo::Zmiana, this, [this](QObject*) { luChange(); });
    info->addWidget(lu);
    info->addWidget(etykieta(QStringLiteral("miasta:"), pInfo));
    auto nowaLista = [&](const QString& nazwa, int wysokosc) {
        auto* l = new TqorHTMListbox(pInfo);
        l->setObjectName(nazwa);
        l->setSorted(true);
        l->setFixedHeight(wysokosc);
        l->setAlign(TqorHTMListbox::alTop);
        l->setSelectionColor(palette().color(QPalette::Highlight));
        l->setSelectionFontColor(palette().color(QPalette::HighlightedText));
        l->setURLColor(Qt::blue);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->viewport()->installEventFilter(this);
        info->addWidget(l);
        return l;
    };
    lbMiasta = nowaLista(QStringLiteral("lbMiasta"), 25);
    info->addWidget(etykieta(QStringLiteral("gminy:"), pInfo));
    lbGminy = nowaLista(QStringLiteral("lbGminy"), 38);
    info->addWidget(etykieta(QStringLiteral("powiaty:"), pInfo));
    mInfo = new QPlainTextEdit(pInfo);
    mInfo->setObjectName(QStringLiteral("mInfo"));
    mInfo->setReadOnly(true);
    mInfo->setFrameShape(QFrame::NoFrame);
    QFont maly = font();
    maly.setPixelSize(9);
    mInfo->setFont(maly);
    QPalette pm_ = mInfo->palette();
    pm_.setColor(QPalette::Base, kTlo);
    mInfo->setPalette(pm_);
    mInfo->setMinimumHeight(60);
    mInfo->viewport()->installEventFilter(this);
    info->addWidget(mInfo, 1);
    kolumna->addWidget(pInfo, 1);
    przewijanie->setWidget(tresc);
}

void TeKarvo::zbudujMape()
{
    scr = new QScrollArea(this);
    scr->setObjectName(QStringLiteral("scr"));
    scr->setFrameShape(QFrame::NoFrame);
    scr->setWidgetResizable(false);
    scr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = scr->palette();
    p.setColor(QPalette::Window, kTlo);
    scr->setPalette(p);
    scr->viewport()->setPalette(p);
    scr->hide();

    powierzchnia_ = new QWidget;
    powierzchnia_->setObjectName(QStringLiteral("scrTresc"));
    powierzchnia_->setPalette(p);
    Image1 = new mapa::TObrazMapy(powierzchnia_);
    Image1->move(0, 0);
    Image1->UstawBitmape(mapa::BitmapaMapy());
    Image1->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(Image1, &mapa::TObrazMapy::ruch, this,
            [this](QPoint k, Qt::KeyboardModifiers m, Qt::MouseButtons b) { MapaRuch(true, m, b, k); });
    connect(Image1, &mapa::TObrazMapy::nacisniecie, this, [this](QPoint k, Qt::MouseButton) {
        // The system reports the pointer's position before every press; keep it.
        const QPoint b = mapa::KontrolkaNaBitmape(k, SkalaBiezaca());
        OstatniX = b.x();
        OstatniY = b.y();
    });
    connect(Image1, &mapa::TObrazMapy::klikniecie, this, [this](QPoint) { ZaznaczTenPowiat(); });

    pTrack = new QFrame(powierzchnia_);
    pTrack->setObjectName(QStringLiteral("pTrack"));
    pTrack->setFixedSize(100, 100);
    pTrack->setAutoFillBackground(true);
    QPalette pt = pTrack->palette();
    pt.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    pTrack->setPalette(pt);
    pTrack->hide();

    mLinie = new QPlainTextEdit(powierzchnia_);
    mLinie->setObjectName(QStringLiteral("mLinie"));
    mLinie->hide();
    rceSkala = new QSpinBox(powierzchnia_);
    rceSkala->setObjectName(QStringLiteral("rceSkala"));
    rceSkala->setRange(1, 50);
    rceSkala->setValue(10);
    rceSkala->setPrefix(QStringLiteral("10:"));
    rceSkala->hide();
    connect(rceSkala, &QSpinBox::valueChanged, this, [this](int) { zmianaSkali(); });

    auto przycisk = [&](const QString& nazwa, const QString& tekst, std::function<void()> co) {
        auto* b = new QPushButton(tekst, powierzchnia_);
        b->setObjectName(nazwa);
        b->hide();
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, std::move(co));
        return b;
    };
    bWczytajPowiaty = przycisk(QStringLiteral("bWczytajPowiaty"), QStringLiteral("Wczytaj powiaty"), [this] { WczytajPowiatyClick(); });
    bRefillDane = przycisk(QStringLiteral("bRefillDane"), QStringLiteral("RefillDane"), [this] { Odswiez(false); });
    bZapiszPowiaty = przycisk(QStringLiteral("bZapiszPowiaty"), QStringLiteral("zapisz powiaty"), [this] { ZapiszPunktyClick(); });
    bOdczytajPowiaty = przycisk(QStringLiteral("bOdczytajPowiaty"), QStringLiteral("odczytaj powiaty"), [this] { OdczytajPunktyClick(); });

    scr->setWidget(powierzchnia_);
    zmianaSkali();
}

void TeKarvo::zbudujMenu()
{
    auto akcja = [this](QMenu* menu, const QString& tekst, const QKeySequence& skrot, auto&& co) {
        auto* a = new QAction(tekst, this);
        if (!skrot.isEmpty()) a->setShortcut(skrot);
        connect(a, &QAction::triggered, this, co);
        if (menu) menu->addAction(a);
        return a;
    };
    QMenuBar* mb = menuBar();

    QMenu* plik = mb->addMenu(QStringLiteral("&Plik"));
    Odswiezdane1 = akcja(plik, QStringLiteral("&Odśwież dane"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Odswiez(false); });
    Zachowajwszystkiedane1 = akcja(plik, QStringLiteral("Zac&howaj wszystkie dane"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                   &TeKarvo::ZachowajWszystkieDaneClick);
    Zapiszdopliku1 = akcja(plik, QStringLiteral("Zapisz do pliku..."), QKeySequence(), &TeKarvo::ZapiszDoPlikuClick);
    plik->addSeparator();
    Wyjscie1 = akcja(plik, QStringLiteral("&Wyjście"), QKeySequence(), [this] { close(); });

    QMenu* widok = mb->addMenu(QStringLiteral("&Widok"));
    KopiujdoSchowka1 = akcja(widok, QStringLiteral("&Kopiuj do Schowka"), QKeySequence(Qt::CTRL | Qt::Key_C),
                             &TeKarvo::KopiujDoSchowkaClick);
    widok->addSeparator();
    Skala1 = widok->addMenu(QStringLiteral("&Skala"));
    grupaSkali = new QActionGroup(this);
    const struct {
        const char* tekst;
        int skala;
        Qt::Key klawisz;
    } skale[] = {{"2:1", 5, Qt::Key_0},  {"1:1", 10, Qt::Key_1}, {"1:2", 20, Qt::Key_2},
                 {"1:3", 30, Qt::Key_3}, {"1:4", 40, Qt::Key_4}, {"1:5", 50, Qt::Key_5}};
    for (const auto& s : skale) {
        const int wartosc = s.skala;
        QAction* a = akcja(Skala1, QString::fromLatin1(s.tekst), QKeySequence(Qt::CTRL | s.klawisz), [this, wartosc] { UstawSkale(wartosc); });
        a->setData(wartosc);
        a->setCheckable(true);
        a->setChecked(wartosc == SkalaBiezaca());
        grupaSkali->addAction(a);
        if (wartosc == 10) {
            QFont f = a->font();
            f.setBold(true); // the default item
            a->setFont(f);
        }
    }
    widok->addSeparator();
    Pokaznamapienazwypowiatow1 = akcja(widok, QStringLiteral("Pokaż na mapie nazwy powiatów"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                       &TeKarvo::PokazEtykietyClick);
    Ukryjnazwypowiatow1 = akcja(widok, QStringLiteral("Ukryj nazwy powiatów"), QKeySequence(Qt::CTRL | Qt::Key_U),
                                &TeKarvo::UkryjEtykietyClick);
    Pokazujautomatycznienastarcie1 = akcja(widok, QStringLiteral("Pokazuj nazwy powiatów automatycznie na starcie"), QKeySequence(), [] {});
    Pokazujautomatycznienastarcie1->setCheckable(true);
    Nazwamiastazamiastnazwypowiatu1 = akcja(widok, QStringLiteral("Nazwa miasta zamiast nazwy powiatu"), QKeySequence(),
                                            &TeKarvo::NazwaMiastaClick);
    Nazwamiastazamiastnazwypowiatu1->setCheckable(true);
    Nazwamiastazamiastnazwypowiatu1->setChecked(true);

    QMenu* szukaj = mb->addMenu(QStringLiteral("&Szukaj"));
    Listapowiatow1 = akcja(szukaj, QStringLiteral("Lista powiatów"), QKeySequence(Qt::CTRL | Qt::Key_L), &TeKarvo::ListaPowiatowClick);
    Znajdzmiejscowosc1 = akcja(szukaj, QStringLiteral("Znajdź miejscowość..."), QKeySequence(Qt::Key_F3), &TeKarvo::ZnajdzMiejscowoscClick);
    Rozpoznajkod1 = akcja(szukaj, QStringLiteral("Rozpoznaj kod..."), QKeySequence(Qt::ALT | Qt::Key_F3), &TeKarvo::RozpoznajKodClick);
    szukaj->addSeparator();
    Pokazlistewszystkichmiastigmin1 = akcja(szukaj, QStringLiteral("&Pokaż listę wszystkich miast i gmin..."),
                                            QKeySequence(Qt::Key_F5), &TeKarvo::PokazListeMiastIGminClick);
    Zaznacztenpowiat1 = akcja(szukaj, QStringLiteral("&Zaznacz ten powiat"), QKeySequence(), &TeKarvo::ZaznaczTenPowiat);
    Ustawsrodeknamapie1 = akcja(szukaj, QStringLiteral("Ustaw srodek na mapie"), QKeySequence(), &TeKarvo::UstawSrodekClick);
    Ustawsrodeknamapie1->setVisible(false);
    Ustawsrodeknamapie1->setEnabled(false);

    QMenu* pomoc = mb->addMenu(QStringLiteral("Pomo&c"));
    Aktualizacja1 = akcja(pomoc, QStringLiteral("&Aktualizacja..."), QKeySequence(Qt::CTRL | Qt::Key_A), &TeKarvo::AktualizacjaClick);
    Kontakttechniczny1 = akcja(pomoc, QStringLiteral("&Kontakt techniczny..."), QKeySequence(), &TeKarvo::KontaktTechnicznyClick);
    pomoc->addSeparator();
    Oprogramie1 = akcja(pomoc, QStringLiteral("&O programie..."), QKeySequence(), &TeKarvo::OProgramieClick);

    // The pop-up menu. Its shortcuts are those of the main menu, shown here and handled there.
    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm"));
    auto pozycja = [&](const QString& tekst, const QKeySequence& skrot, auto&& co) {
        QAction* a = akcja(pm, tekst, QKeySequence(), co);
        if (!skrot.isEmpty()) a->setText(tekst + QLatin1Char('\t') + skrot.toString(QKeySequence::NativeText));
        return a;
    };
    pmOdswiezdane = pozycja(QStringLiteral("Odśwież dane"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Odswiez(false); });
    pmZachowajwszystkiedane = pozycja(QStringLiteral("Zachowaj wszystkie dane"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                      &TeKarvo::ZachowajWszystkieDaneClick);
    pmAwaryjneodswiezenie = pozycja(QStringLiteral("Awaryjne odświeżenie"), QKeySequence(), [this] { Odswiez(true); });
    pmAwaryjneodswiezenie->setVisible(false);
    pmAwaryjneodswiezenie->setEnabled(false);
    pmUstawsrodeknamapie = pozycja(QStringLiteral("Ustaw srodek na mapie"), QKeySequence(), &TeKarvo::UstawSrodekClick);
    pmUstawsrodeknamapie->setVisible(false);
    pmUstawsrodeknamapie->setEnabled(false);
    pm->addSeparator();
    pmZaznacztenpowiat = pozycja(QStringLiteral("Zaznacz ten powiat"), QKeySequence(), &TeKarvo::ZaznaczTenPowiat);
    pmPokazlistewszystkichmiastigmin = pozycja(QStringLiteral("Pokaż listę wszystkich miast i gmin..."),
                                               QKeySequence(Qt::Key_F5), &TeKarvo::PokazListeMiastIGminClick);
}

// ---------------------------------------------------------------------------------------------
// Options kept between runs

void TeKarvo::wczytajOpcje()
{
    const QRect g(opcja(QStringLiteral("Left"), x()).toInt(), opcja(QStringLiteral("Top"), y()).toInt(),
                  opcja(QStringLiteral("Width"), width()).toInt(), opcja(QStringLiteral("Height"), height()).toInt());
    if (g.width() >= 200 && g.height() >= 150) {
        // Only a placement that is still (partly) on a screen of this session.
        bool naEkranie = false;
        for (const QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(g)) naEkranie = true;
        // The stored rectangle is the window's inside (normalGeometry), so it is restored as such:
        // move() would place the frame there and the window would creep with every run.
        if (naEkranie) setGeometry(g);
        else resize(g.size());
    }
    if (opcja(QStringLiteral("Maximized"), false).toBool()) setWindowState(windowState() | Qt::WindowMaximized);
    rceSkala->setValue(qBound(1, opcja(QStringLiteral("rceSkala.Value"), 10).toInt(), 50));
    pdMiastaGminy->Szerokosc = qBound(200, opcja(QStringLiteral("pdMiastaGminy.Width"), 440).toInt(), 2000);
    Pokazujautomatycznienastarcie1->setChecked(opcja(QStringLiteral("Pokazujautomatycznienastarcie1.Checked"), false).toBool());
    Nazwamiastazamiastnazwypowiatu1->setChecked(opcja(QStringLiteral("Nazwamiastazamiastnazwypowiatu1.Checked"), true).toBool());
}

void TeKarvo::zapiszOpcje()
{
    opcjeZapisane_ = true;
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    ::zapiszOpcje(QStringLiteral("Left"), g.x());
    ::zapiszOpcje(QStringLiteral("Top"), g.y());
    ::zapiszOpcje(QStringLiteral("Width"), g.width());
    ::zapiszOpcje(QStringLiteral("Height"), g.height());
    ::zapiszOpcje(QStringLiteral("Maximized"), isMaximized());
    ::zapiszOpcje(QStringLiteral("rceSkala.Value"), rceSkala->value());
    ::zapiszOpcje(QStringLiteral("pdMiastaGminy.Width"), pdMiastaGminy->Szerokosc);
    ::zapiszOpcje(QStringLiteral("Pokazujautomatycznienastarcie1.Checked"), Pokazujautomatycznienastarcie1->isChecked());
    ::zapiszOpcje(QStringLiteral("Nazwamiastazamiastnazwypowiatu1.Checked"), Nazwamiastazamiastnazwypowiatu1->isChecked());
}

void TeKarvo::closeEvent(QCloseEvent* e)
{
    zapiszOpcje();
    QMainWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Scale

int TeKarvo::SkalaBiezaca() const { return mapa::SkalaBiezaca(rceSkala ? rceSkala->value() : 10); }

void TeKarvo::UstawSkale(int s)
{
    const int stara = SkalaBiezaca();
    if (s == stara) {
        for (QAction* a : grupaSkali->actions()) a->setChecked(a->data().toInt() == stara);
        return;
    }
    if (s < 1 || s > 50) return;
    for (QObject* o : powierzchnia_->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->objectName().contains(QLatin1String("lab_"), Qt::CaseInsensitive) || !w->property("powiat").isValid())
            continue;
        w->move(qor::ZaokraglijInt(stara * (w->x() / double(s))), qor::ZaokraglijInt(stara * (w->y() / double(s))));
    }
    rceSkala->setValue(s);
}

void TeKarvo::zmianaSkali()
{
    Image1->UstawSkale(SkalaBiezaca());
    // The surface keeps room for everything on it (labels may lie beyond the picture's edge).
    QSize r = Image1->size();
    powierzchnia_->resize(r);
    if (grupaSkali)
        for (QAction* a : grupaSkali->actions()) a->setChecked(a->data().toInt() == SkalaBiezaca());
}

// ---------------------------------------------------------------------------------------------
// Marking, repainting and the hit test

const QImage& TeKarvo::Obraz() const { return Image1->Bitmapa(); }

int TeKarvo::Zaznacz(TWojewodztwo* w, TPowiat* p)
{
    int n = 0;
    kazdyPowiat([&](TWojewodztwo* woj, TPowiat* pow) {
        pow->Zaznaczony = p ? pow == p : (w && woj == w);
        if (pow->Zaznaczony) ++n;
    });
    lbInfo1->setText(QStringLiteral("%1 zazn.").arg(n));
    return n;
}

void TeKarvo::OdmalujPowiat(TPowiat* p)
{
    if (!p) return;
    const QPoint pt = p->Punkt;
    // A county not yet placed has (0, 0), which lies in the background: painting there would
    // flood the whole outside of the country.
    if (pt.isNull()) return;
    const uchar k = indeksKoloru(p);
    const uchar teraz = Image1->Piksel(pt.x(), pt.y());
    if (teraz == k || teraz == mapa::kPozaMapa) return;
    Image1->Wypelnij(pt.x(), pt.y(), k);
}

void TeKarvo::Odmaluj()
{
    kazdyPowiat([&](TWojewodztwo*, TPowiat* p) { OdmalujPowiat(p); });
}

TPowiat* TeKarvo::PowiatPodPunktem(int x, int y) const
{
    if (Image1->Piksel(x, y) != mapa::kCzerwony) return nullptr;
    TPowiat* wynik = nullptr;
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        const TWojewodztwo* w = WojewodztwoNr(i);
        const int m = w ? w->LiczbaPowiatow() : 0;
        for (int j = 0; j < m; ++j) {
            TPowiat* p = w->Powiat(j);
            if (p && !p->Punkt.isNull() && Image1->Piksel(p->Punkt.x(), p->Punkt.y()) == mapa::kCzerwony) {
                wynik = p;
                break;
            }
        }
    }
    return wynik;
}

void TeKarvo::MapaRuch(bool prawdziwyRuch, Qt::KeyboardModifiers stan, Qt::MouseButtons przyciski, QPoint kontrolka)
{
    if (prawdziwyRuch) {
        const QPoint b = mapa::KontrolkaNaBitmape(kontrolka, SkalaBiezaca());
        OstatniX = b.x();
        OstatniY = b.y();
        if ((stan & ~Qt::KeypadModifier) != Qt::ControlModifier || przyciski != Qt::NoButton) return;
    }
    Zaznacz(nullptr, nullptr);
    Odmaluj();
    const uchar piksel = Image1->Piksel(OstatniX, OstatniY);
    if (piksel == mapa::kPozaMapa || piksel == mapa::kBialy || piksel == mapa::kCzerwony) return;
    Image1->Wypelnij(OstatniX, OstatniY, mapa::kCzerwony);
    TPowiat* p = PowiatPodPunktem(OstatniX, OstatniY);
    // An area that holds no county's point gets its colour back, or it would stay red for good
    // (repainting restores counties only).
    if (!p && piksel != mapa::kCzarny) Image1->Wypelnij(OstatniX, OstatniY, piksel);
    if (p && p == biezacy_) {
        // The county under the mouse is current already and has just been painted red: mark it
        // again, so that the picture keeps showing the marks.
        Zaznacz(nullptr, p);
        return;
    }
    UstawPowiat(p);
}

void TeKarvo::ZaznaczTenPowiat() { MapaRuch(false, Qt::NoModifier, Qt::NoButton, QPoint()); }

void TeKarvo::UstawPowiat(TPowiat* c)
{
    if (c == biezacy_) return;
    biezacy_ = c;
    Zaznacz(nullptr, c);
    if (c && c->Wojewodztwo) {
        PokazInformacje(c);
        if (!lu->hasFocus()) {
            const int i = PozycjaObiektu(ObiektMapy{nullptr, c});
            if (i >= 0 && i != lu->currentIndex()) {
                lu->setCurrentIndex(i);
                luChange();
            }
        }
        const QPoint s = mapa::BitmapaNaKontrolke(c->Punkt, SkalaBiezaca());
        pTrack->move(s.x() - pTrack->width() / 2, s.y() - pTrack->height() / 2);
        scr->ensureVisible(s.x(), s.y(), pTrack->width() / 2, pTrack->height() / 2);
    } else {
        PokazInformacje(nullptr);
    }
    Odmaluj();
}

// ---------------------------------------------------------------------------------------------
// Information panel, combo box and lists

void TeKarvo::PokazInformacje(TPowiat* c)
{
    QString t1, t2, t3;
    if (c && c->Wojewodztwo) {
        t1 = QStringLiteral("%1, %2").arg(c->Nazwa, c->Miasto);
        t2 = c->Rodzaj == 0 ? QStringLiteral("miasto %1 na prawach powiatu").arg(c->Miasto)
                            : QStringLiteral("powiat %1 z siedzibą %2 %3").arg(c->Nazwa, PrzyimekSiedziby(c->Siedziba), c->Siedziba);
        t3 = c->Wojewodztwo->Nazwa;
    }
    lbInfo1->setText(t1);
    lbInfo2->setText(t2);
    lbInfo3->setText(t3);
    mInfo->setPlainText(t1 + QStringLiteral(", województwo: ") + t3 + QStringLiteral(" • ") + t2);
    mInfo->setToolTip(t1 + QStringLiteral("\nwojewództwo: ") + t3 + QLatin1Char('\n') + t2);
}

ObiektMapy TeKarvo::ObiektPozycji(int i) const
{
    if (i < 0 || i >= lu->count()) return {};
    return {reinterpret_cast<TWojewodztwo*>(lu->itemData(i, kRolaWojewodztwa).value<quintptr>()),
            reinterpret_cast<TPowiat*>(lu->itemData(i, kRolaPowiatu).value<quintptr>())};
}

int TeKarvo::PozycjaObiektu(const ObiektMapy& o) const
{
    if (o.pusty()) return -1;
    const int rola = o.powiat ? kRolaPowiatu : kRolaWojewodztwa;
    const quintptr v = o.powiat ? reinterpret_cast<quintptr>(o.powiat) : reinterpret_cast<quintptr>(o.wojewodztwo);
    for (int i = 0; i < lu->count(); ++i)
        if (lu->itemData(i, rola).value<quintptr>() == v) return i;
    return -1;
}

void TeKarvo::Odswiez(bool wszystkie)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lu->clear();
    pd->Clear();
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        TWojewodztwo* w = WojewodztwoNr(i);
        if (!w) continue;
        try {
            lu->addItem(QStringLiteral("- %1 -").arg(w->Nazwa));
            lu->setItemData(lu->count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(w)), kRolaWojewodztwa);
        } catch (...) {
        }
        for (int j = 0; j < w->LiczbaPowiatow(); ++j) {
            TPowiat* p = w->Powiat(j);
            if (!p) continue;
            try {
                lu->addItem(QStringLiteral("%1, %2, %3").arg(p->Nazwa, p->Miasto, nazwaRodzaju(p->Rodzaj)));
                lu->setItemData(lu->count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(p)), kRolaPowiatu);
                if (wszystkie || p->Punkt.isNull())
                    pd->Add(QStringLiteral("%1    %2      %3, %4").arg(p->Nazwa, w->Nazwa, p->Miasto, nazwaRodzaju(p->Rodzaj)),
                            ObiektMapy{nullptr, p});
            } catch (...) {
            }
        }
    }
    lu->setCurrentIndex(-1);
    QApplication::restoreOverrideCursor();
}

void TeKarvo::DodajListyPowiatu(TPowiat* p)
{
    if (!p) return;
    if (p->Rodzaj == 0) {
        lbMiasta->Dodaj(p->Miasto);
        return;
    }
    for (const QString& l : p->Miasta.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) lbMiasta->Dodaj(l);
    for (const QString& l : p->Gminy.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) lbGminy->Dodaj(l);
}

void TeKarvo::luChange()
{
    // The lists are filled whole and then sorted and fitted once (each of them would otherwise
    // re-sort and re-measure all its items after every line).
    for (TqorHTMListbox* l : {lbMiasta, lbGminy}) {
        l->setUpdatesEnabled(false);
        l->setAlign(TqorHTMListbox::alNone);
        l->setSorted(false);
        l->clear();
    }
    const ObiektMapy o = ObiektPozycji(lu->currentIndex());
    if (o.powiat) {
        UstawPowiat(o.powiat);
        DodajListyPowiatu(o.powiat);
        Zaznacz(nullptr, o.powiat);
    } else if (o.wojewodztwo) {
        for (int j = 0; j < o.wojewodztwo->LiczbaPowiatow(); ++j) DodajListyPowiatu(o.wojewodztwo->Powiat(j));
        biezacy_ = nullptr;
        Zaznacz(o.wojewodztwo, nullptr);
    }
    for (TqorHTMListbox* l : {lbMiasta, lbGminy}) {
        l->setSorted(true);
        l->setAlign(TqorHTMListbox::alTop);
        l->setUpdatesEnabled(true);
    }
    if (lu->lineEdit()) lu->lineEdit()->setCursorPosition(0); // the entry's beginning in view
    if (!o.pusty()) Odmaluj();
}

// ---------------------------------------------------------------------------------------------
// Editing commands

void TeKarvo::lbMiastaDblClick()
{
    TPowiat* p = ObiektPozycji(lu->currentIndex()).powiat;
    if (!p) return;
    p->Miasto = qor::ui::WprowadzTekst(p->Nazwa, QStringLiteral("Miasto:"), p->Miasto);
}

void TeKarvo::luCtrlEnter()
{
    TPowiat* p = ObiektPozycji(lu->currentIndex()).powiat;
    if (!p) return;
    p->Miasto = qor::ui::WprowadzTekst(p->Miasta, lbInfo2->text(), p->Miasto.isEmpty() ? p->Siedziba : p->Miasto);
}

void TeKarvo::mInfoDblClick()
{
    TPowiat* p = biezacy_;
    if (!p) return;
    p->KodyPocztowe = qor::ui::WprowadzTekst(QStringLiteral("powiat ") + p->Nazwa, QStringLiteral("Kody pocztowe:"), p->KodyPocztowe);
    ZachowajWojewodztwa();
}

bool TeKarvo::eventFilter(QObject* o, QEvent* e)
{
    if (!mInfo) return QMainWindow::eventFilter(o, e); // still being built
    if ((o == lu || (lu->lineEdit() && o == lu->lineEdit())) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            luCtrlEnter();
            return true; // consumed in every case
        }
    }
    if ((o == eKod || o == eSzukaj) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (o == eKod)
                bSzukajKoduClick();
            else
                bSzukajClick();
            return true;
        }
    }
    if ((o == eKod || o == eSzukaj) && e->type() == QEvent::MouseButtonDblClick) {
        if (o == eKod)
            RozpoznajKodClick();
        else
            ZnajdzMiejscowoscClick();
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
    pLogo->show();
    pLogo->repaint();
    Odswiez(false);
    mLinie->move(-2000, mLinie->y());
    if (Pokazujautomatycznienastarcie1->isChecked()) PokazEtykietyClick();
    scr->show();
    pLogo->hide();
}

void TeKarvo::contextMenuEvent(QContextMenuEvent* e)
{
    // The window, the map area and the map share the pop-up menu; other controls keep their own.
    QWidget* w = childAt(mapFromGlobal(e->globalPos()));
    if (w && w != Image1 && w != powierzchnia_ && w != scr->viewport() && w != centralWidget() && w != qorPanel1) return;
    pm->popup(e->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Commands

void TeKarvo::ZachowajWszystkieDaneClick() { ZachowajWojewodztwa(); }

void TeKarvo::ZapiszDoPlikuClick() { mapa::ZapiszDoPliku(Obraz()); }

void TeKarvo::KopiujDoSchowkaClick() { mapa::KopiujDoSchowka(Obraz()); }

void TeKarvo::ListaPowiatowClick()
{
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
    mapa::SzukajKodu(*this, false);
}

void TeKarvo::RozpoznajKodClick()
{
    // postal-code search with the query dialog "Szukaj kodu" (szukaj)
    mapa::SzukajKodu(*this, true);
}

void TeKarvo::bSzukajClick()
{
    // place-name search without the query dialog (szukaj)
    mapa::SzukajMiejscowosci(*this, false);
}

void TeKarvo::ZnajdzMiejscowoscClick()
{
    // place-name search with the query dialog "Szukaj miejscowości" (szukaj)
    mapa::SzukajMiejscowosci(*this, true);
}

void TeKarvo::PokazListeMiastIGminClick()
{
    // towns and communes list (miastagminy)
    mapa::PokazListeMiastIGmin(*this);
}

void TeKarvo::PokazEtykietyClick()
{
    // show the county labels (etykiety)
    mapa::PokazEtykiety(*this);
}

void TeKarvo::UkryjEtykietyClick()
{
    // remove the county labels (etykiety)
    mapa::UkryjEtykiety(*this);
}

void TeKarvo::NazwaMiastaClick()
{
    // "Nazwa miasta zamiast nazwy powiatu" toggled: UkryjEtykiety, then PokazEtykiety (etykiety)
    mapa::ZmienNazwyEtykiet(*this);
}

void TeKarvo::UstawSrodekClick()
{
    // placing command "Ustaw srodek na mapie" (etykiety)
    mapa::UstawSrodekNaMapie(*this);
}

void TeKarvo::WczytajPowiatyClick()
{
    // The builder frees the old tree: nothing of the window may keep pointing into it.
    UkryjEtykietyClick();
    biezacy_ = nullptr;
    lu->clear();
    pd->Clear();
    pdMiastaGminy->Clear();
    lbMiasta->clear();
    lbGminy->clear();
    PokazInformacje(nullptr);
    try {
        mapa::ZbudujPowiaty();
    } catch (const qor::Blad& b) {
        qor::Komunikat(b.tekst());
    }
    Odswiez(false);
    Image1->UstawBitmape(mapa::BitmapaMapy()); // the new counties start unmarked
    Odmaluj();
}

void TeKarvo::ZapiszPunktyClick()
{
    // write "punkty.dat" (etykiety)
    mapa::ZapiszPunktyMapy(*this);
}

void TeKarvo::OdczytajPunktyClick()
{
    // read "punkty.dat" (etykiety)
    mapa::OdczytajPunktyMapy(*this);
}

// Until the online services exist, their commands say so instead of doing nothing.
void TeKarvo::AktualizacjaClick()
{
    // automatic update for the product "Okrevia" (online)
    qor::Komunikat(QStringLiteral("*Automatyczna aktualizacja programu nie jest dostępna w tej wersji."));
}

void TeKarvo::KontaktTechnicznyClick()
{
    // technical contact for the product "Okrevia" (online)
    qor::Komunikat(QStringLiteral("*Kontakt techniczny nie jest dostępny w tej wersji programu."));
}

void TeKarvo::OProgramieClick()
{
    // About window (online); meanwhile the names and version built into the program
    const qor::TNazwaAplikacji& n = qor::TNazwaAplikacji::programu();
    const QString produkt = n.Produkt.isEmpty() ? QStringLiteral("Okrevia") : n.Produkt;
    QStringList szczegoly;
    if (!n.Opis.isEmpty()) szczegoly << n.Opis;
    if (!n.Wersja.isEmpty()) szczegoly << QStringLiteral("wersja ") + n.Wersja;
    if (!n.Firma.isEmpty()) szczegoly << n.Firma;
    qor::KomunikatDwa(QStringLiteral("*") + produkt, szczegoly.join(QStringLiteral("\r\n")));
}
