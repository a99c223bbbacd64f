#include "print/okna/dprinter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPicture>
#include <QIcon>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorPanel.h"
#include "ui/qorSeparator.h"
#include "ui/qorColorButton.h"

namespace qor::druk {

void TPoleStrony::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const auto strony = StronyWydruku();
    const int i = BiezacaStrona();
    if (i < 0 || i >= strony.size()) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    RysujStronePodgladu(p, *strony[i], QRectF(rect()));
}

TPrzyciskStrony::TPrzyciskStrony(bool wPrawo, QWidget* parent) : TqorColorButton(parent), wPrawo_(wPrawo)
{
    setIcon(QIcon::fromTheme(wPrawo ? QStringLiteral("go-next") : QStringLiteral("go-previous"),
                             style()->standardIcon(wPrawo ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft)));
    setIconSize(QSize(16, 16));
}

QSize TPrzyciskStrony::sizeHint() const
{
    const QSize s = TqorColorButton::sizeHint();
    return QSize(s.width() + iconSize().width() + 6, std::max(s.height(), iconSize().height() + 8));
}

void TPrzyciskStrony::paintEvent(QPaintEvent*)
{
    // The face and frame of the colour buttons, the arrow at the outer side, the caption beside it.
    QPainter p(this);
    const QRect r = rect();
    if (!ParentColor()) p.fillRect(r, KolorRodzica(this));
    p.fillRect(r.adjusted(1, 1, -1, -1), KolorPowierzchni());
    Ramka(p, r, Qt::black);
    const QSize is = iconSize();
    const int y = r.top() + (r.height() - is.height()) / 2;
    const QRect ikona = wPrawo_ ? QRect(QPoint(r.right() - 3 - is.width(), y), is) : QRect(QPoint(r.left() + 4, y), is);
    icon().paint(&p, ikona, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QRect tekst = ProstokatTekstu();
    if (wPrawo_) tekst.setRight(std::min(tekst.right(), ikona.left() - 2));
    else tekst.setLeft(std::max(tekst.left(), ikona.right() + 2));
    QFont f = font();
    if (hasFocus()) f.setBold(true);
    p.setFont(f);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(128, 128, 128));
    p.drawText(tekst, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, NapisPrzycisku(text(), true));
    if (hasFocus()) RamkaKropkowana(p, tekst.adjusted(-2, -2, 2, 2), palette().color(QPalette::ButtonText));
}

TeDPrinter::TeDPrinter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeDPrinter"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto przycisk = [this](const char* nazwa, const QString& napis) {
        auto* b = new TqorColorButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setCaption(napis);
        b->setColor(Qt::white);
        return b;
    };
    ui_.bDrukuj = przycisk("bDrukuj", QStringLiteral("&Drukuj"));
    ui_.bDrukuj->setDefault(true);
    QFont f = ui_.bDrukuj->font();
    f.setBold(true);
    ui_.bDrukuj->setFont(f);
    auto przyciskStrony = [this](const char* nazwa, const QString& napis, bool wPrawo, const QString& podpowiedz) {
        auto* b = new TPrzyciskStrony(wPrawo, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setCaption(napis);
        b->setColor(Qt::white);
        b->setToolTip(podpowiedz);
        return b;
    };
    ui_.bPoprzedniaStrona = przyciskStrony("bPoprzedniaStrona", QStringLiteral("<"), false, QStringLiteral("Poprzednia strona (Page Up)"));
    ui_.bTaStrona = przycisk("bTaStrona", QStringLiteral("  strona 1 z 1  "));
    ui_.bTaStrona->setToolTip(QStringLiteral("Następna strona"));
    ui_.bNastepnaStrona = przyciskStrony("bNastepnaStrona", QStringLiteral(">"), true, QStringLiteral("Następna strona (Page Down)"));
    ui_.cbZOOM = new QComboBox(this);
    ui_.cbZOOM->setObjectName(QStringLiteral("cbZOOM"));
    ui_.cbZOOM->addItems(ModelPodgladu::Powiekszenia());
    ui_.bZamknij = przycisk("bZamknij", QStringLiteral("&Zamknij"));
    ui_.bZamknij->setCancel(true);

    ui_.pmOpcje = new QMenu(this);
    ui_.pmOpcje->setObjectName(QStringLiteral("pmOpcje"));
    auto akcja = [this](const QString& t, QKeySequence k, bool widoczna, auto&& f) {
        auto* a = new QAction(t, this);
        if (!k.isEmpty()) a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [f] { ObsluzZdarzenie(f); });
        addAction(a); // shortcuts work for the hidden items as well
        if (widoczna) ui_.pmOpcje->addAction(a);
        return a;
    };
    akcja(QStringLiteral("Wyżej"), QKeySequence(Qt::Key_Up), false, [this] { przewin(0, -1); });
    akcja(QStringLiteral("Niżej"), QKeySequence(Qt::Key_Down), false, [this] { przewin(0, 1); });
    akcja(QStringLiteral("W prawo"), QKeySequence(Qt::Key_Right), false, [this] { przewin(1, 0); });
    akcja(QStringLiteral("W lewo"), QKeySequence(Qt::Key_Left), false, [this] { przewin(-1, 0); });
    akcja(QStringLiteral("Poprzednia strona"), QKeySequence(Qt::Key_PageUp), true, [this] { model_.poprzednia(); });
    akcja(QStringLiteral("Następna strona"), QKeySequence(Qt::Key_PageDown), true, [this] { model_.nastepna(); });
    QMenu* zachowajJako = ui_.pmOpcje->addMenu(QStringLiteral("Zachowaj jako"));
    for (auto [t, r] : {std::pair{QStringLiteral("grafikę wektorową SVG..."), 0}, std::pair{QStringLiteral("mapę bitową..."), 1},
                        std::pair{QStringLiteral("dokument PDF..."), 2}}) {
        const int rodzaj = r;
        zachowajJako->addAction(t, this, [this, rodzaj] { ObsluzZdarzenie([&] { zachowaj(rodzaj); }); });
    }
    akcja(QStringLiteral("Wydrukuj"), QKeySequence(), true, [this] { Drukuj(); });
    akcja(QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), true, [this] { reject(); });

    ui_.pasek = new TqorClickableLabel(this);
    ui_.pasek->setObjectName(QStringLiteral("pasekPodgladu"));
    ui_.pasek->setCaption(QStringLiteral("Podgląd wydruku"));
    ui_.pasek->setDotLeft(true);
    ui_.pasek->setColor(LiczbaNaKolor(4053503));
    ui_.pasek->setDropDownMenu(ui_.pmOpcje);
    QFont pf = ui_.pasek->font();
    pf.setBold(true);
    ui_.pasek->setFont(pf);
    ui_.pasek->setMinimumHeight(24);
    auto* separator = new TqorSeparator(this);
    separator->setColor(LiczbaNaKolor(7568430));
    separator->setAlign(TqorPanel::alTop);
    separator->setFixedHeight(1);

    ui_.sb = new QScrollArea(this);
    ui_.sb->setObjectName(QStringLiteral("sb"));
    ui_.sb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui_.sb->setBackgroundRole(QPalette::Dark);
    ui_.pb = new TPoleStrony;
    ui_.pb->setObjectName(QStringLiteral("pb"));
    ui_.pb->model = &model_;
    ui_.pb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.pb, &QWidget::customContextMenuRequested, this, [this](QPoint p) { ui_.pmOpcje->popup(ui_.pb->mapToGlobal(p)); });
    ui_.sb->setWidget(ui_.pb);

    auto* gora = new QHBoxLayout;
    gora->addWidget(ui_.bDrukuj);
    gora->addSpacing(16);
    gora->addWidget(ui_.bPoprzedniaStrona);
    gora->addWidget(ui_.bTaStrona);
    gora->addWidget(ui_.bNastepnaStrona);
    gora->addSpacing(16);
    gora->addWidget(ui_.cbZOOM);
    gora->addStretch();
    gora->addWidget(ui_.bZamknij);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(ui_.pasek);
    uklad->addWidget(separator);
    uklad->addLayout(gora);
    uklad->addWidget(ui_.sb, 1);

    ui_.bDrukuj->OnClick = [this](QObject*) { Drukuj(); };
    ui_.bPoprzedniaStrona->OnClick = [this](QObject*) { model_.poprzednia(); };
    ui_.bTaStrona->OnClick = [this](QObject*) { model_.nastepna(); };
    ui_.bNastepnaStrona->OnClick = [this](QObject*) { model_.nastepna(); };
    ui_.bZamknij->OnClick = [this](QObject*) { reject(); };
    connect(ui_.cbZOOM, &QComboBox::currentIndexChanged, this, [this] { ZastosujPowiekszenie(); });
    connect(&model_, &ModelPodgladu::zmienionoStrone, this, [this] {
        ui_.pb->update();
        OdswiezNapisy();
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint p) { ui_.pmOpcje->popup(mapToGlobal(p)); });
    ui_.cbZOOM->setCurrentIndex(ModelPodgladu::Powiekszenia().indexOf(QStringLiteral("100%")));
    OdswiezNapisy();
    ZastosujPowiekszenie();
}

void TeDPrinter::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const int sto = ModelPodgladu::Powiekszenia().indexOf(QStringLiteral("100%"));
    if (ui_.cbZOOM->currentIndex() != sto) ui_.cbZOOM->setCurrentIndex(sto);
    OdswiezNapisy();
    ZastosujPowiekszenie();
}

void TeDPrinter::OdswiezNapisy()
{
    ui_.bTaStrona->setCaption(model_.napisStrony());
    ui_.bPoprzedniaStrona->setCaption(model_.napisPoprzedniej());
    ui_.bNastepnaStrona->setCaption(model_.napisNastepnej());
}

void TeDPrinter::ZastosujPowiekszenie()
{
    const QSize s = model_.rozmiarStrony(ui_.cbZOOM->currentIndex());
    if (!s.isValid()) return;
    ui_.pb->setFixedSize(s);
    ui_.pb->update();
}

void TeDPrinter::przewin(int dx, int dy)
{
    QScrollBar* b = dx ? ui_.sb->horizontalScrollBar() : ui_.sb->verticalScrollBar();
    const int k = dx ? dx : dy;
    const int v = b->value() + k * b->singleStep();
    if (v >= b->minimum() && v <= b->maximum()) b->setValue(v); // a step out of range is ignored
}

void TeDPrinter::Drukuj()
{
    if (model_.drukuj()) accept();
}

void TeDPrinter::zachowaj(int rodzaj)
{
    static const struct {
        const char* nazwa;
        const char* filtr;
        const char* rozszerzenie;
    } r[] = {{"Podgląd wydruku.svg", "svg: Grafika wektorowa (*.svg)", "svg"},
             {"Podgląd wydruku.bmp", "bmp: Mapy bitowe Windows (*.bmp)", "bmp"},
             {"Podgląd wydruku.pdf", "pdf: Dokument PDF (*.pdf)", "pdf"}};
    const QVariant odp = zapytaj({QStringLiteral("zapiszPlik"),
                                  {{QStringLiteral("tytul"), QStringLiteral("Zapisz podgląd do pliku")},
                                   {QStringLiteral("nazwa"), QString::fromUtf8(r[rodzaj].nazwa)},
                                   {QStringLiteral("filtr"), QString::fromUtf8(r[rodzaj].filtr)},
                                   {QStringLiteral("rozszerzenie"), QString::fromLatin1(r[rodzaj].rozszerzenie)},
                                   {QStringLiteral("katalog"), srodowisko().folderDokumentow()}}});
    const QString plik = odp.isValid() ? odp.toString() : QString();
    if (plik.isEmpty()) return;
    QString blad;
    bool ok;
    if (rodzaj == 0) ok = model_.zapiszSvg(plik, &blad);
    else if (rodzaj == 1) ok = model_.zapiszBmp(plik, ui_.cbZOOM->currentIndex(), &blad);
    else ok = model_.zapiszPdf(plik, &blad);
    if (!ok) Komunikat(QStringLiteral("%") + blad);
}

void ZarejestrujPodglad()
{
    UstawOknoPodgladu([] {
        TeDPrinter okno(QApplication::activeWindow());
        okno.setWindowState(Qt::WindowMaximized);
        okno.exec();
    });
}

} // namespace qor::druk
