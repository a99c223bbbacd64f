#include "setup/okna/instaluj_mainform.h"

#include <QCheckBox>
#include <QFont>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/aplikacja.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "ui/qorWizardTree.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorPanel.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace qor::setup {

using namespace qor::ui;

TeInstaluj_MainForm::TeInstaluj_MainForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eInstaluj_MainForm"));
    setWindowTitle(QStringLiteral("Studio QOR programy komputerowe - Instalacja"));
    model.CzytajUstawienia();
    zbuduj();
    connect(&model, &ModelInstalatora::programyZmienione, this, &TeInstaluj_MainForm::pokazProgramy);
    connect(&model, &ModelInstalatora::plikiZmienione, this, &TeInstaluj_MainForm::pokazPliki);
    connect(&model, &ModelInstalatora::kopiowanie, this, &TeInstaluj_MainForm::pokazKopiowanie);
    ui.tabs->setTabIndex(0);
    if (LiniaPolecen().contains(QLatin1String(" -o ")) || LiniaPolecen().startsWith(QLatin1String("-o "))) {
        UsunWpisAutostartuAktualizacji();
        Komunikat(QStringLiteral("Rozpoczynam właśnie procedurę automatycznej aktualizacji internetowej."));
    }
}

TeInstaluj_MainForm::~TeInstaluj_MainForm()
{
    wezOpcje();
    model.ZapiszUstawienia();
}

void TeInstaluj_MainForm::zbuduj()
{
    resize(628, 400);
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(0);
    ui.kolumna = UtworzKolumne(this, QStringLiteral("Dovuvivavi Zoda"), QStringLiteral("Dovuvivavi Zoda"));
    ui.kolumna.menu->addAction(QStringLiteral("Przerwij instalowanie"), this, [this] { close(); });
    glowny->addWidget(ui.kolumna.panel);

    const ObszarKrokow obszar = UtworzObszarKrokow(this, WygladPaska{0.85, 3, 2, -1});
    QWidget* prawy = obszar.panel;
    QVBoxLayout* v = obszar.uklad;
    ui.tabs = obszar.pasek;
    ui.strony = obszar.strony;

    // 0
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Dzień dobry|Witamy w instalatorze"));
        auto* l = UkladStrony(s);
        ui.lbWitaj = Etykieta(QStringLiteral("<b>Witamy. </b>Ten program poprowadzi Cię przez całą procedurę instalacji. "
                                             "Skopiuje programy i ich pliki do wybranego folderu, utworzy skróty "
                                             "na pulpicie i w menu programów i zapisze, co zainstalował, "
                                             "żeby można je było później usunąć."),
                              s);
        l->addWidget(ui.lbWitaj);
        ui.rbZainstaluj = new QRadioButton;
        ui.rbZainstaluj->setChecked(true);
        l->addWidget(new WyborHtml(
            ui.rbZainstaluj, QStringLiteral("<b>zainstaluj</b> programy i przygotuj bazy danych, uaktualniając ewentualne starsze wersje"),
            s));
        ui.rbOdinstaluj = new QRadioButton;
        l->addWidget(new WyborHtml(ui.rbOdinstaluj, QStringLiteral("<b>odinstaluj</b> czyli usuń wcześniej zainstalowane komponenty"), s));
        l->addStretch(1);
    }
    // 1
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Programy|Wybór programów"));
        auto* l = UkladStrony(s);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Instaluj:"), s));
        ui.cbNowe = new QCheckBox(QStringLiteral("nowe programy"), s);
        ui.cbNoweWersje = new QCheckBox(QStringLiteral("nowe wersje"), s);
        ui.cbZainstalowane = new QCheckBox(QStringLiteral("już zainstalowane"), s);
        ui.cbNowe->setChecked(model.instaluj[0]);
        ui.cbNoweWersje->setChecked(model.instaluj[1]);
        ui.cbZainstalowane->setChecked(model.instaluj[2]);
        for (QCheckBox* c : {ui.cbNowe, ui.cbNoweWersje, ui.cbZainstalowane}) {
            h->addWidget(c);
            connect(c, &QCheckBox::clicked, this, [this] {
                model.instaluj[0] = ui.cbNowe->isChecked();
                model.instaluj[1] = ui.cbNoweWersje->isChecked();
                model.instaluj[2] = ui.cbZainstalowane->isChecked();
                model.ZaznaczAutomatycznie();
            });
        }
        h->addStretch(1);
        l->addLayout(h);
        ui.lbProgramy = new TqorHtmlCheckListBox(s);
        l->addWidget(ui.lbProgramy, 1);
        connect(ui.lbProgramy, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
            if (wypelnianie_) return;
            const int i = ui.lbProgramy->row(it);
            if (i >= 0 && i < model.programy.size()) model.programy[i].zaznaczony = it->checkState() == Qt::Checked;
        });
        l->addWidget(Etykieta(QStringLiteral("Możesz wybrać, które programy mają być instalowane. Możesz zainstalować "
                                             "wszystkie i sprawdzić, który Ci najbardziej odpowiada."),
                              s));
    }
    // 2
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Lokalizacja|Folder docelowy"));
        auto* l = UkladStrony(s);
        l->addWidget(new QLabel(QStringLiteral("Katalog (folder) docelowy:"), s));
        auto* h = new QHBoxLayout;
        ui.deFolder = new QLineEdit(model.cel, s);
        ui.deFolder->setReadOnly(true);
        ui.bFolder = new QPushButton(QStringLiteral("..."), s);
        ui.bFolder->setFixedWidth(30);
        connect(ui.bFolder, &QPushButton::clicked, this, [this] {
            const QString f = QFileDialog::getExistingDirectory(this, QStringLiteral("Katalog (folder) docelowy:"), model.cel);
            if (!f.isEmpty()) UstawFolder(f);
        });
        h->addWidget(ui.deFolder, 1);
        h->addWidget(ui.bFolder);
        l->addLayout(h);
        ui.lbPliki = new QListWidget(s);
        ui.lbPliki->setSortingEnabled(true);
        l->addWidget(ui.lbPliki, 1);
        ui.lbPodsumowanie = Etykieta(QString(), s);
        l->addWidget(ui.lbPodsumowanie);
    }
    // 3
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Opcje|Skróty i kopiowanie"));
        auto* l = UkladStrony(s);
        auto opcja = [&](QCheckBox*& c, const QString& tekst, bool stan, const QString& opis, int wciecie) {
            c = new QCheckBox(tekst, s);
            c->setChecked(stan);
            auto* h = new QHBoxLayout;
            h->addSpacing(wciecie);
            h->addWidget(c);
            l->addLayout(h);
            if (!opis.isEmpty()) {
                auto* e = Etykieta(QStringLiteral("<small>%1</small>").arg(opis), s);
                e->setContentsMargins(wciecie + 22, 0, 0, 6);
                l->addWidget(e);
            }
        };
        opcja(ui.cbPulpit, QStringLiteral("utwórz skróty na pulpicie"), model.skrotyNaPulpicie,
              QStringLiteral("Skróty do wszystkich programów z oknami zostaną umieszczone na Twoim pulpicie. Jeśli "
                             "chcesz, możesz niektóre z nich później usunąć, bez szkody dla naszych programów."),
              0);
        opcja(ui.cbDlaWszystkich, QStringLiteral("dla wszystkich plików"), model.dlaWszystkich, QString(), 20);
        opcja(ui.cbSzybkieUruchamianie, QStringLiteral("na pasku szybkiego uruchamiania"), model.szybkieUruchamianie, QString(), 20);
        ui.cbSzybkieUruchamianie->setEnabled(false);
        opcja(ui.cbMenu, QStringLiteral("utwórz skróty w menu programów"), model.skrotyWMenu,
              QStringLiteral("W menu programów Twojego pulpitu, w podmenu „Programy QOR”, znajdziesz skróty do "
                             "wszystkich programów z oknami. Jeśli chcesz, możesz je usunąć lub przenieść gdzie "
                             "indziej edytorem menu swojego pulpitu."),
              0);
        opcja(ui.cbPotwierdzaj, QStringLiteral("każ potwierdzać zastąpienie każdego pliku"), model.potwierdzaj,
              QStringLiteral("Dość uciążliwy, acz skuteczny sposób na dokładne wskazanie, które pliki mają być "
                             "zastąpione nowszymi wersjami, a które nie. Zalecane wyłącznie dla doświadczonych użytkowników"),
              0);
        l->addStretch(1);
    }
    // 4
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Kopiowanie|Kopiowanie plików"));
        auto* l = UkladStrony(s);
        ui.lbProdukt = Etykieta(QStringLiteral("<b>Przygotowuję pliki do instalacji...</b>"), s);
        ui.lbData = Etykieta(QString(), s);
        ui.lbOpis = Etykieta(QString(), s);
        l->addWidget(ui.lbProdukt);
        l->addWidget(ui.lbData);
        l->addWidget(ui.lbOpis);
        l->addWidget(new QLabel(QStringLiteral("z pliku:"), s));
        ui.lbZPliku = Etykieta(QString(), s);
        l->addWidget(ui.lbZPliku);
        l->addWidget(new QLabel(QStringLiteral("do pliku:"), s));
        ui.lbDoPliku = Etykieta(QString(), s);
        l->addWidget(ui.lbDoPliku);
        ui.lbRozmiar = Etykieta(QString(), s);
        l->addWidget(ui.lbRozmiar);
        ui.pasek = new QProgressBar(s);
        ui.pasek->setFormat(QStringLiteral("%p%"));
        l->addWidget(ui.pasek);
        l->addStretch(1);
    }
    // 5
    {
        QWidget* s = NowaStrona(ui.strony, QStringLiteral("Dziękuję|Koniec instalacji"));
        auto* l = UkladStrony(s);
        l->addWidget(Etykieta(QStringLiteral("<b>Zakończyłem instalowanie programów.</b>"), s));
        ui.mRaport = new QPlainTextEdit(QStringLiteral("-"), s);
        ui.mRaport->setReadOnly(true);
        l->addWidget(ui.mRaport, 1);
    }
    ui.tabs->setNotebook(ui.strony);
    ui.kolumna.drzewo->setTabSetFlat(ui.tabs);

    auto* dol = new QHBoxLayout;
    ui.bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), prawy);
    connect(ui.bAnuluj, &QPushButton::clicked, this, [this] { close(); });
    const PrzyciskiKreatora przyciski = UtworzPrzyciski(prawy, ui.tabs);
    ui.bWstecz = przyciski.wstecz;
    ui.bWstecz->setCalaWstecz(true);
    ui.bDalej = przyciski.dalej;
    ui.bDalej->OnDalej = [this](QObject*, int i, TqorDalejWsteczButton::TqorDAlejWstecz, bool& allow) { allow = wyjscie(i); };
    ui.bDalej->OnAfterDalej = [this](QObject*, int i, TqorDalejWsteczButton::TqorDAlejWstecz, bool& allow) {
        if (allow) wejscie(i);
    };
    ui.bDalej->OnAfterFastEnd = [this](QObject*) {
        model.Zakoncz();
        zamykanieBezPytania_ = true;
        accept();
    };
    dol->addWidget(ui.bAnuluj);
    dol->addStretch(1);
    dol->addWidget(ui.bWstecz);
    dol->addWidget(ui.bDalej);
    v->addLayout(dol);
    glowny->addWidget(prawy, 1);
    ui.bWstecz->Loaded();
    ui.bDalej->Loaded();
}

int TeInstaluj_MainForm::strona() const { return ui.tabs->TabIndex(); }

void TeInstaluj_MainForm::Dalej() { ui.bDalej->click(); }
void TeInstaluj_MainForm::Wstecz() { ui.bWstecz->click(); }

void TeInstaluj_MainForm::UstawFolder(const QString& folder)
{
    model.ustawCel(folder);
    ui.deFolder->setText(model.cel);
    if (strona() == 2) model.ZbierzPliki();
}

void TeInstaluj_MainForm::wezOpcje()
{
    model.skrotyNaPulpicie = ui.cbPulpit->isChecked();
    model.dlaWszystkich = ui.cbDlaWszystkich->isChecked();
    model.skrotyWMenu = ui.cbMenu->isChecked();
    model.potwierdzaj = ui.cbPotwierdzaj->isChecked();
    model.szybkieUruchamianie = ui.cbSzybkieUruchamianie->isChecked();
}

bool TeInstaluj_MainForm::wyjscie(int s)
{
    switch (s) {
    case 0:
        if (ui.rbOdinstaluj->isChecked()) {
            hide();
            PokazUsuwatorZarejestrowany();
            zamykanieBezPytania_ = true;
            reject();
            return false;
        }
        return true;
    case 1: return model.MoznaOpuscicProgramy();
    case 3: wezOpcje(); return model.MoznaKopiowac();
    default: return true;
    }
}

void TeInstaluj_MainForm::wejscie(int s)
{
    switch (s) {
    case 1:
        setEnabled(false);
        wypelnianie_ = true;
        ui.lbProgramy->clear();
        ui.lbProgramy->Dodaj(QStringLiteral("<b>Szukam programów do zainstalowania..."));
        wypelnianie_ = false;
        model.SzukajProgramow();
        setEnabled(true);
        break;
    case 2:
        setEnabled(false);
        model.ZbierzPliki();
        setEnabled(true);
        break;
    case 4:
        ui.pasek->setMaximum(qMax(1, int(model.zrodla.size())));
        ui.pasek->setValue(0);
        model.KopiujPliki();
        ui.mRaport->setPlainText(model.raport.isEmpty() ? QStringLiteral("-") : model.raport.join(QLatin1Char('\n')));
        ui.tabs->setTabIndex(5);
        ui.bWstecz->UstawNapis();
        ui.bDalej->UstawNapis();
        break;
    default: break;
    }
}

void TeInstaluj_MainForm::pokazProgramy()
{
    wypelnianie_ = true;
    ui.lbProgramy->clear();
    for (const auto& p : model.programy) ui.lbProgramy->Dodaj(p.tekst, p.zaznaczony);
    wypelnianie_ = false;
}

void TeInstaluj_MainForm::pokazPliki()
{
    ui.lbPliki->clear();
    ui.lbPliki->addItems(model.linie);
    ui.lbPodsumowanie->setText(model.Podsumowanie());
}

void TeInstaluj_MainForm::pokazKopiowanie(const StanKopiowania& s)
{
    if (!s.produkt.isEmpty()) {
        ui.lbProdukt->setText(QStringLiteral("<b>%1</b>").arg(s.produkt.toHtmlEscaped()));
        ui.lbData->setText(s.data.toHtmlEscaped());
        ui.lbOpis->setText(s.opis.toHtmlEscaped());
    }
    ui.lbZPliku->setText(s.zPliku.toHtmlEscaped());
    ui.lbDoPliku->setText(s.doPliku.toHtmlEscaped());
    ui.lbRozmiar->setText(s.rozmiar);
    ui.pasek->setMaximum(qMax(1, s.liczba));
    ui.pasek->setValue(s.indeks);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TeInstaluj_MainForm::reject()
{
    // Closing on the first or the last page happens at once; on the others only after a yes.
    const int s = strona();
    if (!zamykanieBezPytania_ && s >= 1 && s <= 4 && !Komunikat(QStringLiteral("Czy chcesz przerwać instalowanie?"))) return;
    QDialog::reject();
}

void PokazInstalator()
{
    TeInstaluj_MainForm okno;
    okno.exec();
}

} // namespace qor::setup
