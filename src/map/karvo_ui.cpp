#include "map/karvo_ui.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "map/legenda.h"
#include "map/mapa_obraz.h"
#include "map/panel_informacji.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"

namespace mapa = qor::mapa;

namespace {

const QColor kTlo(0xF0, 0xF2, 0xE3);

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
    auto* l = new mapa::TEtykietaPanelu(tekst, rodzic); // drawn once, copied when the layout moves it
    l->setWordWrap(zawijana);
    return l;
}

// The focus frame: a line in the highlight colour round the map area, over the map, letting the
// mouse through.
class RamkaFokusu : public QWidget {
public:
    explicit RamkaFokusu(QWidget* rodzic) : QWidget(rodzic)
    {
        setObjectName(QStringLiteral("ramkaFokusu"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

void UiKarvo::Zbuduj(QMainWindow* okno, mapa::TStanMapy& stan, QObject* filtr)
{
    QPalette pal = okno->palette();
    pal.setColor(QPalette::Window, kTlo);
    okno->setPalette(pal);
    okno->setAutoFillBackground(true);

    pd = std::make_unique<mapa::TListaWyboru>(QStringLiteral("pd"), QStringLiteral("Wybierz powiat"), QStringLiteral("Ustaw"),
                                              QStringLiteral("Anuluj"), true);
    pdMiastaGminy = std::make_unique<mapa::TListaWyboru>(QStringLiteral("pdMiastaGminy"), QStringLiteral("Lista miast i gmin"),
                                                         QStringLiteral("OK"), QStringLiteral("Zamknij"), false);

    auto* srodek = new QWidget(okno);
    auto* uklad = new QHBoxLayout(srodek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    okno->setCentralWidget(srodek);
    zbudujLewaKolumne(okno, filtr);
    zbudujMape(okno, stan);
    uklad->addWidget(qorPanel1);
    uklad->addWidget(scr, 1);
    zbudujMenu(okno);
    zbudujPasekStanu(okno);
}

void UiKarvo::zbudujPasekStanu(QMainWindow* okno)
{
    sbStan = okno->statusBar();
    sbStan->setObjectName(QStringLiteral("sbStan"));
    sbStan->setSizeGripEnabled(true);
    lbPodMysza = new QLabel(sbStan);
    lbPodMysza->setObjectName(QStringLiteral("lbPodMysza"));
    lbSzukanie = new mapa::TEtykietaPanelu(sbStan); // measured and drawn once per text
    lbSzukanie->setObjectName(QStringLiteral("lbSzukanie"));
    lbSkala = new QLabel(sbStan);
    lbSkala->setObjectName(QStringLiteral("lbSkala"));
    sbStan->addWidget(lbPodMysza, 1);
    sbStan->addPermanentWidget(lbSzukanie);
    sbStan->addPermanentWidget(lbSkala);
}

void UiKarvo::zbudujLewaKolumne(QMainWindow* okno, QObject* filtr)
{
    qorPanel1 = new TqorPanel(okno);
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
    pSzukaj->setProperty("StronaPodrecznika", QStringLiteral("szukanie.html"));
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
    eKod->installEventFilter(filtr);
    bSzukajKodu = new QToolButton(pSzukaj);
    bSzukajKodu->setObjectName(QStringLiteral("bSzukajKodu"));
    bSzukajKodu->setAutoRaise(true);
    bSzukajKodu->setFixedSize(25, 25);
    const QIcon szklo = lupa(); // drawn once for both buttons
    bSzukajKodu->setIcon(szklo);
    bSzukajKodu->setToolTip(QStringLiteral("Szukaj powiatu o tym kodzie pocztowym"));
    szukaj->addWidget(eKod, 2, 0);
    szukaj->addWidget(bSzukajKodu, 2, 1);
    szukaj->addWidget(etykieta(QStringLiteral("Miasto:"), pSzukaj), 3, 0, 1, 2);
    eSzukaj = new TqorLuEdit(pSzukaj);
    eSzukaj->setObjectName(QStringLiteral("eSzukaj"));
    eSzukaj->setFixedSize(117, 19);
    eSzukaj->setFrame(false);
    eSzukaj->installEventFilter(filtr);
    bSzukaj = new QToolButton(pSzukaj);
    bSzukaj->setObjectName(QStringLiteral("bSzukaj"));
    bSzukaj->setAutoRaise(true);
    bSzukaj->setFixedSize(25, 25);
    bSzukaj->setIcon(szklo);
    bSzukaj->setToolTip(QStringLiteral("Szukaj powiatu z tą miejscowością"));
    szukaj->addWidget(eSzukaj, 4, 0);
    szukaj->addWidget(bSzukaj, 4, 1);
    szukaj->setColumnStretch(2, 1);
    kolumna->addWidget(pSzukaj);

    // The info labels keep their measures per text (panel_informacji.h).
    auto etykietaPanelu = [&](const QString& tekst) {
        auto* l = new qor::mapa::TEtykietaPanelu(tekst, qorPanel1);
        l->setWordWrap(true);
        return l;
    };
    lbInfo1 = etykietaPanelu(QStringLiteral("0 zazn."));
    lbInfo1->setObjectName(QStringLiteral("lbInfo1"));
    lbInfo2 = etykietaPanelu(QString());
    lbInfo2->setObjectName(QStringLiteral("lbInfo2"));
    lbInfo2->setFont(gruba);
    lbInfo3 = etykietaPanelu(QString());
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
    if (lu->lineEdit()) lu->lineEdit()->installEventFilter(filtr);
    lu->setMaxVisibleItems(24);
    lu->setMinimumWidth(100); // 163 in a column without a scroll bar; narrower when the column scrolls
    lu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lu->setMinimumContentsLength(10);
    lu->installEventFilter(filtr);
    info->addWidget(lu);
    info->addWidget(etykieta(QStringLiteral("miasta:"), pInfo));
    auto nowaLista = [&](const QString& nazwa, int wysokosc) {
        auto* l = new TqorHTMListbox(pInfo);
        l->setObjectName(nazwa);
        l->setSorted(true);
        l->setFixedHeight(wysokosc);
        l->setAlign(TqorHTMListbox::alTop);
        l->setSelectionColor(okno->palette().color(QPalette::Highlight));
        l->setSelectionFontColor(okno->palette().color(QPalette::HighlightedText));
        l->setURLColor(Qt::blue);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->viewport()->installEventFilter(filtr);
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
    QFont maly = okno->font();
    maly.setPixelSize(9);
    mInfo->setFont(maly);
    QPalette pm_ = mInfo->palette();
    pm_.setColor(QPalette::Base, kTlo);
    mInfo->setPalette(pm_);
    mInfo->setMinimumHeight(60);
    mInfo->viewport()->installEventFilter(filtr);
    info->addWidget(mInfo, 1);
    kolumna->addWidget(pInfo, 1);
    przewijanie->setWidget(tresc);
}

void UiKarvo::zbudujMape(QMainWindow* okno, mapa::TStanMapy& stan)
{
    scr = new QScrollArea(okno);
    scr->setObjectName(QStringLiteral("scr"));
    scr->setFrameShape(QFrame::NoFrame);
    scr->setWidgetResizable(false);
    // A map smaller than the view lies in its middle (the navigation counts with the same).
    scr->setAlignment(Qt::AlignCenter);
    QPalette p = scr->palette();
    p.setColor(QPalette::Window, kTlo);
    scr->setPalette(p);
    scr->viewport()->setPalette(p);
    scr->hide();

    scrTresc = new QWidget;
    scrTresc->setObjectName(QStringLiteral("scrTresc"));
    scrTresc->setPalette(p);
    Image1 = new mapa::TObrazMapy(stan, scrTresc);
    Image1->move(0, 0);
    Image1->setContextMenuPolicy(Qt::DefaultContextMenu);

    pTrack = new QFrame(scrTresc);
    pTrack->setObjectName(QStringLiteral("pTrack"));
    pTrack->setFixedSize(100, 100);
    pTrack->setAutoFillBackground(true);
    QPalette pt = pTrack->palette();
    pt.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    pTrack->setPalette(pt);
    pTrack->hide();

    mLinie = new QPlainTextEdit(scrTresc);
    mLinie->setObjectName(QStringLiteral("mLinie"));
    mLinie->hide();
    rceSkala = new QDoubleSpinBox(scrTresc);
    rceSkala->setObjectName(QStringLiteral("rceSkala"));
    rceSkala->setDecimals(4);
    rceSkala->setRange(1, 50);
    rceSkala->setValue(10);
    rceSkala->setPrefix(QStringLiteral("10:"));
    rceSkala->hide();

    auto przycisk = [&](const QString& nazwa, const QString& tekst) {
        auto* b = new QPushButton(tekst, scrTresc);
        b->setObjectName(nazwa);
        b->hide();
        b->setEnabled(false);
        return b;
    };
    bWczytajPowiaty = przycisk(QStringLiteral("bWczytajPowiaty"), QStringLiteral("Wczytaj powiaty"));
    bRefillDane = przycisk(QStringLiteral("bRefillDane"), QStringLiteral("RefillDane"));
    bZapiszPowiaty = przycisk(QStringLiteral("bZapiszPowiaty"), QStringLiteral("zapisz powiaty"));
    bOdczytajPowiaty = przycisk(QStringLiteral("bOdczytajPowiaty"), QStringLiteral("odczytaj powiaty"));

    scr->setWidget(scrTresc);
    pLegenda = new mapa::TLegendaMapy(scr);
    pLegenda->hide();
    ramkaFokusu = new RamkaFokusu(scr);
    ramkaFokusu->hide();
}

void UiKarvo::zbudujMenu(QMainWindow* okno)
{
    auto akcja = [okno](QMenu* menu, const QString& tekst, const QKeySequence& skrot = QKeySequence()) {
        auto* a = new QAction(tekst, okno);
        if (!skrot.isEmpty()) a->setShortcut(skrot);
        if (menu) menu->addAction(a);
        return a;
    };
    QMenuBar* mb = okno->menuBar();

    Plik1 = mb->addMenu(QStringLiteral("&Plik"));
    aOdswiezDane = akcja(Plik1, QStringLiteral("&Odśwież dane"), QKeySequence(Qt::CTRL | Qt::Key_R));
    aZachowajDane = akcja(Plik1, QStringLiteral("Zac&howaj wszystkie dane"), QKeySequence(Qt::CTRL | Qt::Key_S));
    aZapiszDoPliku = akcja(Plik1, QStringLiteral("&Zapisz do pliku..."));
    aDrukujMape = akcja(Plik1, QStringLiteral("&Drukuj mapę..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    Plik1->addSeparator();
    aWyjscie = akcja(Plik1, QStringLiteral("&Wyjście"), QKeySequence(Qt::CTRL | Qt::Key_Q)); // as everywhere on Linux

    Widok1 = mb->addMenu(QStringLiteral("&Widok"));
    aKopiujDoSchowka = akcja(Widok1, QStringLiteral("&Kopiuj do Schowka"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Widok1->addSeparator();
    Skala1 = Widok1->addMenu(QStringLiteral("&Skala"));
    grupaSkali = new QActionGroup(okno);
    const struct {
        const char* tekst;
        int skala;
        Qt::Key klawisz;
    } skale[] = {{"&2:1", 5, Qt::Key_0},  {"1:&1", 10, Qt::Key_1}, {"1:&2", 20, Qt::Key_2},
                 {"1:&3", 30, Qt::Key_3}, {"1:&4", 40, Qt::Key_4}, {"1:&5", 50, Qt::Key_5}};
    for (const auto& s : skale) {
        QAction* a = akcja(Skala1, QString::fromLatin1(s.tekst), QKeySequence(Qt::CTRL | s.klawisz));
        a->setData(s.skala);
        a->setCheckable(true);
        a->setChecked(s.skala == 10);
        grupaSkali->addAction(a);
        if (s.skala == 10) {
            QFont f = a->font();
            f.setBold(true); // the default item
            a->setFont(f);
        }
    }
    Skala1->addSeparator();
    aDopasujDoOkna = akcja(Skala1, QStringLiteral("&Dopasuj do okna"), QKeySequence(Qt::CTRL | Qt::Key_9));
    aPowieksz = akcja(Skala1, QStringLiteral("&Powiększ"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    aPowieksz->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    aPomniejsz = akcja(Skala1, QStringLiteral("Po&mniejsz"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    Widok1->addSeparator();
    aPokazEtykiety = akcja(Widok1, QStringLiteral("&Pokaż na mapie nazwy powiatów"), QKeySequence(Qt::CTRL | Qt::Key_P));
    aUkryjEtykiety = akcja(Widok1, QStringLiteral("&Ukryj nazwy powiatów"), QKeySequence(Qt::CTRL | Qt::Key_U));
    Pokazujautomatycznienastarcie1 = akcja(Widok1, QStringLiteral("Pokazuj nazwy powiatów &automatycznie na starcie"));
    Pokazujautomatycznienastarcie1->setCheckable(true);
    Nazwamiastazamiastnazwypowiatu1 = akcja(Widok1, QStringLiteral("&Nazwa miasta zamiast nazwy powiatu"));
    Nazwamiastazamiastnazwypowiatu1->setCheckable(true);
    Nazwamiastazamiastnazwypowiatu1->setChecked(true);
    Widok1->addSeparator();
    aLegenda = akcja(Widok1, QStringLiteral("&Legenda"));
    aLegenda->setCheckable(true);

    Szukaj1 = mb->addMenu(QStringLiteral("&Szukaj"));
    aListaPowiatow = akcja(Szukaj1, QStringLiteral("&Lista powiatów"), QKeySequence(Qt::CTRL | Qt::Key_L));
    aZnajdzMiejscowosc = akcja(Szukaj1, QStringLiteral("Znajdź &miejscowość..."), QKeySequence(Qt::Key_F3));
    aRozpoznajKod = akcja(Szukaj1, QStringLiteral("Rozpoznaj &kod..."), QKeySequence(Qt::ALT | Qt::Key_F3));
    aPoleMiejscowosci = akcja(Szukaj1, QStringLiteral("Przejdź &do pola Miasto"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Szukaj1->addSeparator();
    aListaMiastIGmin = akcja(Szukaj1, QStringLiteral("&Pokaż listę wszystkich miast i gmin..."), QKeySequence(Qt::Key_F5));
    aZaznaczTenPowiat = akcja(Szukaj1, QStringLiteral("&Zaznacz ten powiat"));
    aUstawSrodek = akcja(Szukaj1, QStringLiteral("Ustaw srodek na mapie"));
    aUstawSrodek->setVisible(false);
    aUstawSrodek->setEnabled(false);

    Pomoc1 = mb->addMenu(QStringLiteral("Pomo&c"));
    aPodrecznik = akcja(Pomoc1, QStringLiteral("&Podręcznik"), QKeySequence(Qt::Key_F1));
    Pomoc1->addSeparator();
    aAktualizacja = akcja(Pomoc1, QStringLiteral("&Aktualizacja..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    aKontaktTechniczny = akcja(Pomoc1, QStringLiteral("&Kontakt techniczny..."));
    Pomoc1->addSeparator();
    aOProgramie = akcja(Pomoc1, QStringLiteral("&O programie..."));

    // The pop-up menu. Its shortcuts are those of the main menu, shown here and handled there.
    pm = new QMenu(okno);
    pm->setObjectName(QStringLiteral("pm"));
    auto pozycja = [&](const QString& tekst, const QKeySequence& skrot = QKeySequence()) {
        QAction* a = akcja(pm, tekst);
        if (!skrot.isEmpty()) a->setText(tekst + QLatin1Char('\t') + skrot.toString(QKeySequence::NativeText));
        return a;
    };
    pmOdswiezDane = pozycja(QStringLiteral("&Odśwież dane"), QKeySequence(Qt::CTRL | Qt::Key_R));
    pmZachowajDane = pozycja(QStringLiteral("Zac&howaj wszystkie dane"), QKeySequence(Qt::CTRL | Qt::Key_S));
    pmAwaryjneOdswiezenie = pozycja(QStringLiteral("Awaryjne odświeżenie"));
    pmAwaryjneOdswiezenie->setVisible(false);
    pmAwaryjneOdswiezenie->setEnabled(false);
    pmUstawSrodek = pozycja(QStringLiteral("Ustaw srodek na mapie"));
    pmUstawSrodek->setVisible(false);
    pmUstawSrodek->setEnabled(false);
    pm->addSeparator();
    pmZaznaczTenPowiat = pozycja(QStringLiteral("&Zaznacz ten powiat"));
    pmListaMiastIGmin = pozycja(QStringLiteral("&Pokaż listę wszystkich miast i gmin..."), QKeySequence(Qt::Key_F5));
}
