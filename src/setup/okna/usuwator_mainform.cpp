#include "setup/okna/usuwator_mainform.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "persistence/obsluga_splash.h"
#include "ui/qorWizardTree.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace qor::setup {

using namespace qor::ui;

TeUsuwator_MainForm::TeUsuwator_MainForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eUsuwator_MainForm"));
    setWindowTitle(QStringLiteral("Usuwator"));
    zbuduj();
    connect(&model, &ModelUsuwatora::zmieniono, this, &TeUsuwator_MainForm::pokaz);
    ui.tabs->setTabIndex(0);
    KomunikatSplash(QStringLiteral("Czekaj, właśnie sprawdzam, co można usunąć..."));
}

void TeUsuwator_MainForm::zbuduj()
{
    resize(624, 439);
    auto* glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(0);
    ui.kolumna = UtworzNaglowek(this, QStringLiteral("Zazivuvu Zazi"), QStringLiteral("Zazivuvu Zazi"));
    ui.kolumna.menu->addAction(QStringLiteral("Zakończ"), this, [this] { reject(); });
    glowny->addWidget(ui.kolumna.panel);

    const ObszarKrokow obszar = UtworzObszarKrokow(this, WygladPaska{0.8, 2, 1, 2});
    QWidget* prawy = obszar.panel;
    QVBoxLayout* v = obszar.uklad;
    ui.tabs = obszar.pasek;
    ui.strony = obszar.strony;

    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral(" Dzień dobry |Co chcesz usunąć?"));
        auto* l = UkladStrony(s);
        l->addWidget(Etykieta(QStringLiteral("Ten program usuwa z komputera to, co zostawiły nasze programy: pliki "
                                             "programów, skróty na pulpicie i w menu, kopie zapasowe, bazy danych, wpisy w "
                                             "Rejestrze (pliki w ~/.config/qor), a na końcu, jeśli zechcesz, także samego "
                                             "siebie. Zanim cokolwiek usuniesz, "
                                             "zajrzyj na naszą stronę: może nowa wersja programu rozwiąże Twój problem."),
                              s));
        const QString opisy[3] = {
            QStringLiteral("<b>wywal wszystko</b> czyli usuń programy, bazy danych, skróty, wpisy w Rejestrze i "
                           "wszystko inne, co kojarzy się z QOR"),
            QStringLiteral("<b>usuń niektóre komponenty</b> sam wybiorę, które programy i bazy danych chcę usunąć "),
            QStringLiteral("<b>usuń zbędne elementy</b> usuń wszystko, co można bezpiecznie usunąć - pliki kopii "
                           "zapasowych, duplikaty baz danych etc."),
        };
        for (int i = 0; i < 3; ++i) {
            ui.rbWybor[i] = new QRadioButton;
            l->addWidget(new WyborHtml(ui.rbWybor[i], opisy[i], s));
            connect(ui.rbWybor[i], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) model.wybor = WyborUsuwatora(i);
            });
        }
        ui.rbWybor[1]->setChecked(true);
        l->addStretch(1);
    }
    const struct {
        const char* nazwa;
        const char* drugi;
    } strony[] = {
        {" Programy |Pliki programów", "Tylko instalowane dawniej niż tydzień"}, {" Skróty |Skróty na pulpicie i w menu", "Zbędne skróty"},
        {" Kopie zapasowe |Kopie zapasowe danych", "Tylko starsze niż tydzień"}, {" Bazy danych |Pliki z danymi", "Tylko nie używane"},
        {" Pliki konfiguracyjne |Pliki ustawień", "Tylko nie używane"},
    };
    for (int n = 1; n <= 5; ++n) {
        QWidget* s = NowaStrona(ui.strony, QString::fromUtf8(strony[n - 1].nazwa));
        auto* l = UkladStrony(s);
        ui.lista[n] = new TqorHtmlCheckListBox(s);
        l->addWidget(ui.lista[n], 1);
        ui.lbPodsumowanie[n] = Etykieta(QString(), s);
        l->addWidget(ui.lbPodsumowanie[n]);
        auto* h = new QHBoxLayout;
        ui.bWszystkie[n] = new QPushButton(QStringLiteral("Zaznacz wszystkie"), s);
        ui.bDrugi[n] = new QPushButton(QString::fromUtf8(strony[n - 1].drugi), s);
        h->addWidget(ui.bWszystkie[n]);
        h->addWidget(ui.bDrugi[n]);
        h->addStretch(1);
        l->addLayout(h);
        connect(ui.bWszystkie[n], &QPushButton::clicked, this, [this, n] { model.ZaznaczWszystkie(n); });
        // The settings files' second button has no click action of its own.
        if (n != StronaIni) connect(ui.bDrugi[n], &QPushButton::clicked, this, [this, n] { model.DrugiPrzycisk(n); });
        connect(ui.lista[n], &QListWidget::itemChanged, this, [this, n](QListWidgetItem* it) {
            if (wypelnianie_) return;
            model.Zaznacz(n, ui.lista[n]->row(it), it->checkState() == Qt::Checked);
        });
    }
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral(" Podsumowanie |Co zostanie usunięte"));
        auto* l = UkladStrony(s);
        ui.lbPodsumowanie[6] = Etykieta(QString(), s);
        l->addWidget(ui.lbPodsumowanie[6]);
        ui.lista[6] = new TqorHtmlCheckListBox(s);
        l->addWidget(ui.lista[6], 1);
        connect(ui.lista[6], &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
            if (wypelnianie_) return;
            model.Zaznacz(StronaPodsumowanie, ui.lista[6]->row(it), it->checkState() == Qt::Checked);
        });
        ui.cbUsunUsuwatora = new QCheckBox;
        ui.wUsunUsuwatora = new WyborHtml(ui.cbUsunUsuwatora, QStringLiteral("<b>usuń Usuwatora,</b> bo już nie jest potrzebny"), s);
        ui.wUsunUsuwatora->setVisible(model.usuwatorWidoczny());
        connect(ui.cbUsunUsuwatora, &QCheckBox::toggled, this, [this](bool on) { model.usunUsuwatora = on; });
        l->addWidget(ui.wUsunUsuwatora);
    }
    ui.tabs->setNotebook(ui.strony);
    ui.kolumna.drzewo->setTabSetFlat(ui.tabs);

    auto* dol = new QHBoxLayout;
    const PrzyciskiKreatora przyciski = UtworzPrzyciski(prawy, ui.tabs);
    ui.bWstecz = przyciski.wstecz;
    ui.bDalej = przyciski.dalej;
    ui.bDalej->OnAfterDalej = [this](QObject*, int i, TqorDalejWsteczButton::TqorDAlejWstecz, bool& allow) {
        if (allow) wejscie(i);
    };
    ui.bDalej->OnAfterFastEnd = [this](QObject*) {
        if (model.Usun()) accept();
    };
    dol->addStretch(1);
    dol->addWidget(ui.bWstecz);
    dol->addWidget(ui.bDalej);
    v->addLayout(dol);
    glowny->addWidget(prawy, 1);
    ui.bWstecz->Loaded();
    ui.bDalej->Loaded();
}

int TeUsuwator_MainForm::strona() const { return ui.tabs->TabIndex(); }
void TeUsuwator_MainForm::Dalej() { ui.bDalej->click(); }
void TeUsuwator_MainForm::Wstecz() { ui.bWstecz->click(); }

void TeUsuwator_MainForm::wejscie(int s)
{
    if (s < 1 || s > 6) return;
    // Every scan but that of the backup copies blocks the window while it works.
    const bool blokuj = s != StronaKopie;
    if (blokuj) setEnabled(false);
    model.Szukaj(s);
    if (blokuj) setEnabled(true);
    pokaz(s);
}

void TeUsuwator_MainForm::pokaz(int s)
{
    if (s < 1 || s > 6) return;
    wypelnianie_ = true;
    TqorHtmlCheckListBox* l = ui.lista[s];
    const auto& poz = model.pozycje[s];
    if (l->count() != poz.size()) {
        l->clear();
        for (const auto& p : poz) l->Dodaj(p.tekst, p.zaznaczona);
    } else {
        for (int i = 0; i < poz.size(); ++i) {
            l->item(i)->setText(poz[i].tekst);
            l->setChecked(i, poz[i].zaznaczona);
        }
    }
    wypelnianie_ = false;
    ui.lbPodsumowanie[s]->setText(model.PodsumowanieStrony(s));
    if (s == StronaPodsumowanie) ui.cbUsunUsuwatora->setChecked(model.usunUsuwatora);
}

void PokazUsuwator()
{
    TeUsuwator_MainForm okno;
    okno.exec();
}

} // namespace qor::setup
