// qor kontrolki: draws each of the framework's wizard and navigation controls into a PNG, at 100 %
// and at 200 % (file name with "@2x"), for checking how they look.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "obraz_png.h"
#include "polecenia.h"
#include "ui/qorWizardTree.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorInfoLabel.h"
#include "ui/qorPanel.h"
#include "ui/qorSeparator.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace {

using namespace qor::narzedzie;

const QColor kTlo(0xF0, 0xF2, 0xE3); // the background of the program's windows

std::unique_ptr<QWidget> okno(int w, int h)
{
    auto o = std::make_unique<QWidget>();
    QPalette p = o->palette();
    p.setColor(QPalette::Window, kTlo);
    o->setPalette(p);
    o->setAutoFillBackground(true);
    o->resize(w, h);
    return o;
}

void najedz(QWidget* w)
{
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(w, &e);
}

QStackedWidget* notes(QWidget* rodzic, const QStringList& nazwy)
{
    auto* n = new QStackedWidget(rodzic);
    for (const QString& s : nazwy) {
        auto* strona = new QLabel(QStringLiteral("  ") + qor::DlugaCzesc(s));
        strona->setWindowTitle(s);
        strona->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        n->addWidget(strona);
    }
    return n;
}

// A wizard window of three pages on its middle page.
std::unique_ptr<QWidget> kreator()
{
    auto o = okno(480, 260);
    auto* uklad = new QHBoxLayout(o.get());
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    auto* lewa = new QWidget;
    lewa->setAutoFillBackground(true);
    QPalette pl = lewa->palette();
    pl.setColor(QPalette::Window, Qt::white);
    lewa->setPalette(pl);
    lewa->setFixedWidth(150);
    auto* drzewo = new TQorWizardTree(lewa);
    drzewo->setColor(Qt::white);
    drzewo->setGeometry(0, 8, 150, 200);
    uklad->addWidget(lewa);
    uklad->addWidget(new TqorSeparator);
    auto* prawa = new QWidget;
    auto* up = new QVBoxLayout(prawa);
    up->setContentsMargins(0, 0, 0, 8);
    auto* pasek = new TqorTabSetFlat;
    auto* n = notes(prawa, {QStringLiteral("Start|Witamy w programie"), QStringLiteral("Folder|Wybierz folder docelowy"),
                            QStringLiteral("Koniec|Instalacja zakończona")});
    auto* tytul = new QLabel;
    QFont ft = tytul->font();
    ft.setBold(true);
    tytul->setFont(ft);
    pasek->setInfoLabel(tytul);
    pasek->setNotebook(n);
    up->addWidget(pasek);
    up->addWidget(tytul);
    up->addWidget(n, 1);
    auto* dol = new QHBoxLayout;
    auto* wstecz = new TqorDalejWsteczButton;
    wstecz->setRodzaj(TqorDalejWsteczButton::dwWstecz);
    auto* dalej = new TqorDalejWsteczButton;
    dalej->setDefault(true);
    dol->addStretch();
    dol->addWidget(wstecz);
    dol->addWidget(dalej);
    dol->addSpacing(8);
    up->addLayout(dol);
    uklad->addWidget(prawa, 1);
    drzewo->setTabSetFlat(pasek);
    wstecz->Loaded();
    dalej->Loaded();
    dalej->click();
    return o;
}

std::unique_ptr<QWidget> paski()
{
    auto o = okno(420, 4 * 27 + 5 * 6 + 30);
    int y = 6;
    auto dodaj = [&](QWidget* w, int h) {
        w->setParent(o.get());
        w->setGeometry(6, y, 408, h);
        y += h + 6;
    };
    const QStringList zakladki{QStringLiteral("&Aktualizacja"), QStringLiteral("Serwer"), QStringLiteral("Pliki"),
                               QStringLiteral("Koniec")};
    auto* zwykly = new TqorTabSetFlat;
    zwykly->setItems(zakladki);
    zwykly->setTabIndex(1);
    dodaj(zwykly, 27);
    auto* najechany = new TqorTabSetFlat;
    najechany->setItems(zakladki);
    najechany->setTabIndex(0);
    dodaj(najechany, 27);
    najechany->show();
    QMouseEvent ruch(QEvent::MouseMove, QPointF(najechany->TabRect(2).center()), QPointF(najechany->TabRect(2).center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(najechany, &ruch);
    auto* ramka = new TqorTabSetFlat;
    ramka->setItems(zakladki);
    ramka->setFrameStyle(true);
    ramka->setTabIndex(2);
    dodaj(ramka, 27);
    auto* dolny = new TqorTabSetFlat;
    dolny->setItems(zakladki);
    dolny->setQorStyle(TqorTabSetFlat::Dolny);
    dolny->setTabIndex(3);
    dodaj(dolny, 27);
    auto* klasyczny = new TqorTabSet;
    klasyczny->setItems(zakladki);
    klasyczny->setTabIndex(1);
    dodaj(klasyczny, 28);
    return o;
}

std::unique_ptr<QWidget> drzewo()
{
    auto o = okno(170, 150);
    auto* d = new TQorWizardTree(o.get());
    d->setItems({QStringLiteral("Witamy w programie"), QStringLiteral("Wybór folderu docelowego"), QStringLiteral("Kopiowanie plików"),
                 QStringLiteral("Koniec")});
    d->setItemIndex(1);
    d->setGeometry(0, 0, 170, 150);
    return o;
}

std::unique_ptr<QWidget> przyciski()
{
    auto o = okno(420, 120);
    auto* uklad = new QVBoxLayout(o.get());
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    uklad->addLayout(r1);
    uklad->addLayout(r2);
    for (auto k : {TqorColorButton::bkOK, TqorColorButton::bkCancel, TqorColorButton::bkHelp, TqorColorButton::bkRetry}) {
        auto* b = new TqorColorButton;
        b->setKind(k);
        r1->addWidget(b);
    }
    auto* bialy = new TqorColorButton;
    bialy->setCaption(QStringLiteral("Biały"));
    bialy->setColor(Qt::white);
    auto* bialyNad = new TqorColorButton;
    bialyNad->setCaption(QStringLiteral("Biały, mysz"));
    bialyNad->setColor(Qt::white);
    auto* kolor = new TqorColorButton;
    kolor->setCaption(QStringLiteral("Kolor, mysz"));
    kolor->setColor(QColor(0x9F, 0xC5, 0xE8));
    auto* html = new TqorColorButton;
    html->setHtmlAware(true);
    html->setHtmlCenterText(true);
    html->setSingleLine(false);
    html->setCaption(QStringLiteral("<b>Pokaż</b> <i>nowości</i>"));
    html->setMinimumHeight(32);
    auto* wylaczony = new TqorColorButton;
    wylaczony->setCaption(QStringLiteral("Wyłączony"));
    wylaczony->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(bialy), static_cast<QWidget*>(bialyNad), static_cast<QWidget*>(kolor),
                       static_cast<QWidget*>(html), static_cast<QWidget*>(wylaczony)})
        r2->addWidget(w);
    o->show();
    najedz(bialyNad);
    najedz(kolor);
    return o;
}

std::unique_ptr<QWidget> etykiety()
{
    auto o = okno(300, 290);
    auto* kolumna = new TqorPanel(o.get());
    kolumna->setGeometry(6, 6, 288, 278);
    kolumna->setBorderWidth(4);
    auto dodaj = [&](TqorClickableLabel* e) {
        e->setParent(kolumna);
        e->setAlign(TqorPanel::alTop);
        return e;
    };
    auto* link = dodaj(new TqorClickableLabel);
    link->setCaption(QStringLiteral("Zwykły odnośnik z &klawiszem"));
    link->setHover(true);
    auto* linkNad = dodaj(new TqorClickableLabel);
    linkNad->setCaption(QStringLiteral("Odnośnik pod myszą"));
    linkNad->setHover(true);
    linkNad->setFontColor(QColor(0, 0, 160));
    auto* kropka = dodaj(new TqorClickableLabel);
    kropka->setCaption(QStringLiteral("Punkt z kropką"));
    kropka->setDotLeft(true);
    auto* strzalka = dodaj(new TqorClickableLabel);
    strzalka->setCaption(QStringLiteral("Dalej do opcji"));
    strzalka->setArrowRightDouble(true);
    strzalka->setDownLine(true);
    auto* kwota = dodaj(new TqorClickableLabel);
    kwota->setCaption(QStringLiteral("Do zapłaty|1 234,56 zł"));
    kwota->setBorder(true);
    kwota->setColor(QColor(0xFF, 0xFF, 0xE8));
    auto* menuEt = dodaj(new TqorClickableLabel);
    auto* menu = new QMenu(menuEt);
    menu->addAction(QStringLiteral("Folder programu"));
    menuEt->setDropDownMenu(menu);
    menuEt->setCaption(QStringLiteral("&Lokalizacja kopii zapasowych...|Dokumenty"));
    menuEt->setBorder(true);
    auto* wybor = dodaj(new TqorClickableLabel);
    wybor->setCaption(QStringLiteral("Drukarka|HP LaserJet"));
    wybor->setDropArrowRight(true);
    wybor->setArrowRight(true);
    wybor->setBorder(true);
    auto* htmlEt = dodaj(new TqorClickableLabel);
    htmlEt->setHtmlAware(true);
    htmlEt->setCaption(QStringLiteral("<b>Dovuvivavi Zoda</b><br>Witamy w programie."));
    auto* naglowek = dodaj(new TqorClickableLabel);
    naglowek->setCaption(QStringLiteral("Opcje zaawansowane"));
    naglowek->setBorder(true);
    naglowek->setColor(QColor(0xDD, 0xE6, 0xC8));
    auto* panel = new TqorPanel(kolumna);
    panel->setProperty("Align", int(TqorPanel::alTop));
    panel->resize(200, 34);
    panel->setColor(QColor(0xFA, 0xFB, 0xF2));
    panel->setBorderWidth(4);
    auto* wnetrze = new QLabel(QStringLiteral("zawartość panelu rozwijanego"), panel);
    wnetrze->setProperty("Align", int(TqorPanel::alTop));
    wnetrze->resize(250, 24);
    naglowek->setFocusControl(panel);
    auto* zwiniety = dodaj(new TqorClickableLabel);
    zwiniety->setCaption(QStringLiteral("Panel zwinięty"));
    zwiniety->setBorder(true);
    zwiniety->setColor(QColor(0xDD, 0xE6, 0xC8));
    auto* panel2 = new TqorPanel(kolumna);
    panel2->setProperty("Align", int(TqorPanel::alTop));
    panel2->resize(200, 30);
    zwiniety->setFocusControl(panel2);
    auto* info = new TQorInfoLabel(o.get());
    info->move(270, 12);
    o->show();
    naglowek->Loaded();
    naglowek->Click(); // unfolded again, so both states show
    najedz(linkNad);
    QCoreApplication::processEvents();
    return o;
}

std::unique_ptr<QWidget> panel()
{
    auto o = okno(240, 110);
    auto* p = new TqorPanel(o.get());
    p->setGeometry(8, 8, 224, 94);
    p->setColor(QColor(0xFF, 0xFF, 0xFF));
    p->setBorderWidth(4);
    p->setBevelOuter(TqorPanel::bvRaised);
    auto* g = new QLabel(QStringLiteral("Panel: wysokość z dzieci"), p);
    g->setProperty("Align", int(TqorPanel::alTop));
    g->resize(10, 20);
    auto* s = new TqorSeparator(p);
    s->setAlign(TqorPanel::alTop);
    auto* d = new QLabel(QStringLiteral("pod separatorem"), p);
    d->setProperty("Align", int(TqorPanel::alTop));
    d->resize(10, 20);
    auto* pion = new TqorSeparator(p);
    pion->setAlign(TqorPanel::alRight);
    p->setAlign(TqorPanel::alTop);
    o->show();
    QCoreApplication::processEvents();
    return o;
}

bool zapisz(QWidget* w, const QString& folder, const QString& nazwa, QTextStream& out, QString* blad)
{
    w->show();
    QCoreApplication::processEvents();
    for (const int skala : {1, 2}) {
        QImage obraz(w->size() * skala, QImage::Format_ARGB32);
        obraz.setDevicePixelRatio(skala);
        obraz.fill(kTlo);
        w->render(&obraz);
        const QString plik = QDir(folder).filePath(nazwa + (skala == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
        if (!ZapiszPng(obraz, plik, blad)) {
            if (blad) *blad = QStringLiteral("\"%1\": %2").arg(plik, *blad);
            return false;
        }
        out << plik << "\n";
    }
    return true;
}

int kontrolki(Kontekst& k)
{
    QString folder;
    for (int i = 0; i < k.argumenty.size(); ++i) {
        if (k.argumenty.at(i) == QLatin1String("--png") && i + 1 < k.argumenty.size()) folder = k.argumenty.at(++i);
        else return k.zleArgumenty(QStringLiteral("nieznany argument \"%1\" (składnia: kontrolki --png FOLDER)").arg(k.argumenty.at(i)));
    }
    if (folder.isEmpty()) return k.zleArgumenty(QStringLiteral("brak folderu (składnia: kontrolki --png FOLDER)"));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        k.bledy << "qor: polecenie \"kontrolki\" wymaga aplikacji okienkowej Qt, a to uruchomienie qor jej nie ma" << Qt::endl;
        return 3;
    }
    if (!QDir().mkpath(folder)) {
        k.bledy << "qor: nie można utworzyć folderu \"" << folder << "\"" << Qt::endl;
        return 3;
    }
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> pokazy[] = {
        {"kreator", kreator}, {"paski", paski}, {"drzewo", drzewo}, {"przyciski", przyciski}, {"etykiety", etykiety}, {"panel", panel},
    };
    for (const auto& [nazwa, buduj] : pokazy) {
        auto w = buduj();
        QString blad;
        if (!zapisz(w.get(), folder, QString::fromUtf8(nazwa), k.wyjscie, &blad)) {
            k.bledy << "qor: nie można zapisać obrazu \"" << nazwa << "\" w \"" << folder << "\": " << blad << Qt::endl;
            return 3;
        }
    }
    return 0;
}

Rejestracja r{"kontrolki", "--png FOLDER",
              "Rysuje każdą kontrolkę kreatora i nawigacji do pliku PNG w skali 100 % i 200 % (plik z \"@2x\")", kontrolki};

} // namespace
