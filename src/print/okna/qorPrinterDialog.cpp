#include "print/okna/qorPrinterDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "persistence/komunikaty.h"
#include "print/okna/ustawieniadrukowania.h"
#include "print/wydruk.h"
#include "ui/qorColorButton.h"

namespace qor::druk {

TeQorPrinterDialog::TeQorPrinterDialog(bool uproszczone, QWidget* parent) : QDialog(parent), uproszczone_(uproszczone)
{
    setObjectName(QStringLiteral("TeQorPrinterDialog"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (QWidget* glowne = QApplication::activeWindow()) {
        if (glowne != this) setPalette(glowne->palette());
    }
    auto* siatka = new QGridLayout;
    auto etykieta = [&](const QString& t, int w) {
        auto* l = new QLabel(t, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        siatka->addWidget(l, w, 0);
        return l;
    };
    etykieta(QStringLiteral("nazwa wydruku:"), 0);
    auto* ramka = new QFrame(this);
    ramka->setFrameShape(QFrame::Box);
    ramka->setAutoFillBackground(true);
    QPalette bialy = ramka->palette();
    bialy.setColor(QPalette::Window, Qt::white);
    ramka->setPalette(bialy);
    auto* wRamce = new QVBoxLayout(ramka);
    wRamce->setContentsMargins(4, 4, 4, 4);
    ui_.lbNazwaWydruku = new QLabel(QStringLiteral("Wydruk z programu"), ramka);
    ui_.lbNazwaWydruku->setObjectName(QStringLiteral("lbNazwaWydruku"));
    ui_.lbNazwaWydruku->setWordWrap(true);
    ui_.lbNazwaWydruku->setMinimumWidth(300);
    wRamce->addWidget(ui_.lbNazwaWydruku);
    siatka->addWidget(ramka, 0, 1, 1, 2);

    etykieta(QStringLiteral("nazwa drukarki:"), 1);
    ui_.cbDrukarka = new QComboBox(this);
    ui_.cbDrukarka->setObjectName(QStringLiteral("cbDrukarka"));
    ui_.cbDrukarka->addItems(ListaDrukarek());
    siatka->addWidget(ui_.cbDrukarka, 1, 1, 1, 2);
    ui_.lbCanPrintInColor = new QLabel(this);
    ui_.lbCanPrintInColor->setObjectName(QStringLiteral("lbCanPrintInColor"));
    siatka->addWidget(ui_.lbCanPrintInColor, 2, 1, 1, 2);

    etykieta(QStringLiteral("ilość egzemplarzy:"), 3);
    ui_.ceKopie = new QSpinBox(this);
    ui_.ceKopie->setObjectName(QStringLiteral("ceKopie"));
    ui_.ceKopie->setRange(1, 999);
    ui_.ceKopie->setValue(1);
    ui_.ceKopie->setSuffix(QStringLiteral(" egz."));
    siatka->addWidget(ui_.ceKopie, 3, 1);
    auto* orientacja = new QHBoxLayout;
    ui_.rbPionowo = new QRadioButton(QStringLiteral("pionowo"), this);
    ui_.rbPionowo->setObjectName(QStringLiteral("rbPionowo"));
    ui_.rbPoziomo = new QRadioButton(QStringLiteral("poziomo"), this);
    ui_.rbPoziomo->setObjectName(QStringLiteral("rbPoziomo"));
    orientacja->addWidget(ui_.rbPionowo);
    orientacja->addWidget(ui_.rbPoziomo);
    orientacja->addStretch();
    siatka->addLayout(orientacja, 3, 2);

    auto przycisk = [&](const QString& nazwa, const QString& napis) {
        auto* b = new TqorColorButton(this);
        b->setObjectName(nazwa);
        b->setCaption(napis);
        return b;
    };
    ui_.bopcje = przycisk(QStringLiteral("bopcje"), QStringLiteral("Opcje drukarki..."));
    ui_.qorColorButton1 = przycisk(QStringLiteral("qorColorButton1"), QStringLiteral("Ustawienia drukowania... >"));
    auto* opcje = new QHBoxLayout;
    opcje->addWidget(ui_.bopcje);
    opcje->addStretch();
    opcje->addWidget(ui_.qorColorButton1);

    ui_.bWydrukuj = przycisk(QStringLiteral("bWydrukuj"), QStringLiteral("&Wydrukuj"));
    ui_.bWydrukuj->setDefault(true);
    ui_.bWydrukuj->setModalResult(Wydrukuj);
    ui_.bPodglad = przycisk(QStringLiteral("bPodglad"), QStringLiteral("&Podgląd..."));
    ui_.bPodglad->setModalResult(Podglad);
    ui_.bAnuluj = przycisk(QStringLiteral("bAnuluj"), QStringLiteral("&Anuluj"));
    ui_.bAnuluj->setCancel(true);
    ui_.bAnuluj->setModalResult(Anuluj);
    auto* dol = new QHBoxLayout;
    dol->addWidget(ui_.bWydrukuj);
    dol->addWidget(ui_.bPodglad);
    dol->addStretch();
    dol->addWidget(ui_.bAnuluj);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addLayout(opcje);
    uklad->addSpacing(8);
    uklad->addLayout(dol);

    const int i = ui_.cbDrukarka->findText(NazwaDrukarki());
    if (i >= 0) ui_.cbDrukarka->setCurrentIndex(i);
    ui_.bWydrukuj->setEnabled(JestJakasDrukarka());
    if (uproszczone_) {
        ui_.cbDrukarka->setEnabled(false);
        ui_.ceKopie->setEnabled(false);
        ui_.bopcje->hide();
        ui_.rbPionowo->hide();
        ui_.rbPoziomo->hide();
    }
    OdswiezDrukarke();
    connect(ui_.cbDrukarka, &QComboBox::currentTextChanged, this, [this] { OdswiezDrukarke(true); });
    connect(ui_.ceKopie, &QSpinBox::valueChanged, this, [](int n) { Drukarka().setCopyCount(n); });
    connect(ui_.rbPionowo, &QRadioButton::toggled, this, [](bool on) {
        if (on) Drukarka().setPageOrientation(QPageLayout::Portrait);
    });
    connect(ui_.rbPoziomo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Drukarka().setPageOrientation(QPageLayout::Landscape);
        OdswiezDrukarke(true);
    });
    ui_.bopcje->OnClick = [this](QObject*) { opcjeClick(); };
    ui_.qorColorButton1->OnClick = [this](QObject*) { UstawieniaClick(); };
    adjustSize();
    if (QScreen* e = screen()) move(e->availableGeometry().center() - rect().center());
}

void TeQorPrinterDialog::UstawTytul(const QString& tytul)
{
    ui_.lbNazwaWydruku->setText(tytul);
    Drukarka().setDocName(tytul);
}

void TeQorPrinterDialog::OdswiezDrukarke(bool zListy)
{
    if (!zListy) {
        const int i = ui_.cbDrukarka->findText(NazwaDrukarki());
        if (i >= 0 && i != ui_.cbDrukarka->currentIndex()) {
            const QSignalBlocker b(ui_.cbDrukarka);
            ui_.cbDrukarka->setCurrentIndex(i);
        }
    }
    if (ui_.cbDrukarka->currentIndex() >= 0) WybierzDrukarke(ui_.cbDrukarka->currentText());
    UstawGeometrieStrony();
    ui_.lbCanPrintInColor->setText(ui_.cbDrukarka->count() ? OpisDrukarki() : QString());
    const bool poziomo = Drukarka().pageLayout().orientation() == QPageLayout::Landscape;
    const QSignalBlocker b1(ui_.rbPionowo), b2(ui_.rbPoziomo);
    ui_.rbPoziomo->setChecked(poziomo);
    ui_.rbPionowo->setChecked(!poziomo);
}

void TeQorPrinterDialog::opcjeClick()
{
    Drukarka().setCopyCount(ui_.ceKopie->value());
    QPageSetupDialog d(&Drukarka(), this);
    d.setWindowTitle(QStringLiteral("Opcje drukarki"));
    d.exec();
    OdswiezDrukarke();
    ui_.ceKopie->setValue(Drukarka().copyCount());
}

void TeQorPrinterDialog::UstawieniaClick()
{
    if (!UstawieniaDrukowania()) return;
    if (Komunikat(QStringLiteral("?Nowe opcje będą aktywne przy następnym drukowaniu.\r\nZamknąć okienko? Będziesz mógł "
                                 "jeszcze raz uruchomić drukowanie tak, by uwględniono nowe opcje.")))
        done(Anuluj);
}

} // namespace qor::druk
