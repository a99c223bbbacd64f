#include "online/okna/autoakt.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "online/konfiguracja.h"
#include "online/lista_aktualizacji.h"
#include "online/powloka.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorHtmlComboBox.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorInfoLabel.h"
#include "ui/qorMessageListBox.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"
#include "ui/qorWizardPage.h"

namespace qor {

bool AktualizujProgram(const QString& produkt)
{
    TeAutoAktualizacja okno(produkt);
    if (okno.exec() != QDialog::Accepted) return false;
    ZapiszOstatniaAktualizacje(produkt, DzienNaLiczbe(Zegar::dzis()));
    Komunikat(QStringLiteral("Jak najszybciej zamknij program, wyloguj się i zaloguj ponownie, aby zobaczyć efekty wprowadzonych zmian."));
    return true;
}

} // namespace qor

// ---- the window ---------------------------------------------------------------------------------

using qor::ui::WyborHtml;

namespace {
QWidget* stronaOkna(QStackedWidget* nb, const QString& nazwa) { return qor::ui::NowaStrona(nb, nazwa, {QMargins(12, 8, 12, 8), 6}); }
QVBoxLayout* ukl(QWidget* s) { return qor::ui::UkladStrony(s); }
QLabel* pogrubiona(QWidget* rodzic, const QString& tekst, const QString& nazwa = QString())
{
    auto* l = new QLabel(tekst, rodzic);
    if (!nazwa.isEmpty()) l->setObjectName(nazwa);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}
QLabel* zwykla(QWidget* rodzic, const QString& tekst, const QString& nazwa = QString())
{
    auto* l = new QLabel(tekst, rodzic);
    if (!nazwa.isEmpty()) l->setObjectName(nazwa);
    l->setWordWrap(true);
    return l;
}
} // namespace

TeAutoAktualizacja::TeAutoAktualizacja(const QString& produkt, QWidget* parent)
    : QDialog(parent),
      model_(new qor::TAutoAktualizacja(produkt, this))
{
    setObjectName(QStringLiteral("eAutoAktualizacja"));
    setWindowTitle(produkt + QStringLiteral(": ") + QStringLiteral("Automatyczna aktualizacja programu"));
    setProperty("HelpContext", 13300);
    setFixedSize(491, 420);
    const qor::TNazwaAplikacji& n = qor::TNazwaAplikacji::programu();

    auto* glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(0);
    auto* naglowek = new QLabel(QStringLiteral("  Nowe wersje programów QOR pobierzesz wprost z naszego serwera."), this);
    naglowek->setObjectName(QStringLiteral("pNaglowek"));
    naglowek->setAutoFillBackground(true);
    QPalette pal = naglowek->palette();
    pal.setColor(QPalette::Window, Qt::white);
    naglowek->setPalette(pal);
    naglowek->setMinimumHeight(34);
    glowny->addWidget(naglowek);
    ts = new TqorTabSetFlat(this);
    ts->setObjectName(QStringLiteral("ts"));
    ts->setEnabled(false); // the wizard moves, not the user
    glowny->addWidget(ts);
    auto* tytul = new QLabel(this);
    tytul->setObjectName(QStringLiteral("lbTytul"));
    QFont ft = tytul->font();
    ft.setBold(true);
    tytul->setFont(ft);
    tytul->setContentsMargins(12, 6, 12, 2);
    glowny->addWidget(tytul);
    nb = new QStackedWidget(this);
    nb->setObjectName(QStringLiteral("nb"));
    glowny->addWidget(nb, 1);

    // 0
    QWidget* s0 = stronaOkna(nb, QStringLiteral("Aktualizacja|Witamy w aktualizacji internetowej"));
    lbPowitanie = qor::ui::TekstHtml(s0, qor::TekstPowitania(model_->OstatniDzien()), QStringLiteral("lbPowitanie"));
    ukl(s0)->addWidget(lbPowitanie);
    ukl(s0)->addWidget(zwykla(s0, QStringLiteral("Program połączy się z serwerem Studio QOR, pobierze listę plików, które można "
                                                 "zaktualizować, a potem pliki, które wybierzesz. Nasze programy możesz też pobrać "
                                                 "z naszej strony internetowej albo zamówić na płycie CD-ROM.")));
    auto* wiersz0 = new QHBoxLayout;
    lbUruchomione = new TQorInfoLabel(s0);
    lbUruchomione->setObjectName(QStringLiteral("lbUruchomione"));
    lbUruchomione->OnClick = [](QObject*) {
        qor::ui::PokazListeKomunikatow(QStringLiteral("Uruchomione aplikacje"),
                                       QStringLiteral("Oto lista aktualnie uruchomionych programów"), qor::ListaUruchomionych());
    };
    wiersz0->addWidget(lbUruchomione);
    wiersz0->addStretch(1);
    bCoNowego = new QPushButton(QStringLiteral("Pokaż, co nowego w ostatnich aktualizacjach..."), s0);
    bCoNowego->setObjectName(QStringLiteral("bCoNowego"));
    connect(bCoNowego, &QPushButton::clicked, this,
            [] { qor::OtworzAdres(QUrl(qor::serwis::JakoAdresSieciowy(qor::serwis::StronaNowosci()))); });
    wiersz0->addWidget(bCoNowego);
    ukl(s0)->addStretch(1);
    ukl(s0)->addLayout(wiersz0);

    // 1
    QWidget* s1 = stronaOkna(nb, QStringLiteral("Łączenie|Trwa łączenie i pobieranie danych"));
    ukl(s1)->addWidget(pogrubiona(s1, QStringLiteral("Trwa łączenie z serwerem Studio QOR.")));
    ukl(s1)->addWidget(zwykla(s1, QStringLiteral("To może chwilę potrwać. Nasz serwer jest bardzo szybki, ale samo połączenie z Internetem "
                                                 "może zająć trochę czasu.")));
    lbInformacja = zwykla(s1, QStringLiteral("Oczekuję na dane..."), QStringLiteral("lbInformacja"));
    ukl(s1)->addWidget(lbInformacja);
    ukl(s1)->addWidget(zwykla(s1,
                              QStringLiteral("Programy możesz też pobrać z naszych serwerów WWW i FTP albo zamówić na płycie CD-ROM.")));
    ukl(s1)->addStretch(1);
    lbStatus1 = pogrubiona(s1, QStringLiteral("pobieranie danych z serwera QOR"), QStringLiteral("lbStatus1"));
    lbStatus1->setWordWrap(false);
    ukl(s1)->addWidget(lbStatus1);

    // 2
    QWidget* s2 = stronaOkna(nb, QStringLiteral("Wybór plików|Wybierz pliki, które mają zostać pobrane"));
    ukl(s2)->addWidget(qor::ui::TekstHtml(
        s2, QStringLiteral("<b>Sprawdź, które elementy aktualizacji są Ci potrzebne.   </b>") +
                QStringLiteral("Czasami w ramach aktualizacji mogą być dostępne dodatkowe programy lub narzędzia, które akurat Tobie mogą "
                               "nie być potrzebne. ") +
                QStringLiteral("Co nowego w każdej wersji, przeczytasz na stronie ") + qor::serwis::StronaNowosci() + u'.'));
    ukl(s2)->addWidget(zwykla(s2, QStringLiteral("Informacja o aktualizacji:")));
    lbInfoAktualizacji = qor::ui::TekstHtml(s2, QStringLiteral("brak"), QStringLiteral("lbInfoAktualizacji"));
    ukl(s2)->addWidget(lbInfoAktualizacji);
    clPliki = new TqorHtmlCheckListBox(s2);
    clPliki->setObjectName(QStringLiteral("clPliki"));
    ukl(s2)->addWidget(clPliki, 1);
    lbWersja = zwykla(s2, QStringLiteral("zainstalowana wersja programu: ") + n.Wersja + QStringLiteral(", data: ") + n.Uwagi,
                      QStringLiteral("lbWersja"));
    ukl(s2)->addWidget(lbWersja);

    // 3
    QWidget* s3 = stronaOkna(nb, QStringLiteral("Wybór opcji|Wybierz tryb aktualizacji i serwer, z którego chcesz skorzystać"));
    cbKopia = new WyborHtml(WyborHtml::Pole, QStringLiteral("cbKopia"),
                            QStringLiteral("najpierw wykonaj <b>kopię zapasową</b> już zainstalowanego programu"), s3);
    cbKopia->setChecked(true);
    cbZachowaj = new WyborHtml(
        WyborHtml::Pole, QStringLiteral("cbZachowaj"),
        QStringLiteral("<b>pozostaw plik EXE</b> bieżącej wersji programu z możliwością uruchomienia z menu programów"), s3);
    cbZachowaj->setChecked(true);
    ukl(s3)->addWidget(cbKopia);
    ukl(s3)->addWidget(cbZachowaj);
    ukl(s3)->addWidget(zwykla(s3, QStringLiteral("Wybierz serwer, z którego chcesz pobrać pliki:")));
    cbSerwer = new TqorHTMLComboBox(s3);
    cbSerwer->setObjectName(QStringLiteral("cbSerwer"));
    cbSerwer->Dodaj(qor::PierwszySerwer());
    ukl(s3)->addWidget(cbSerwer);
    ukl(s3)->addWidget(zwykla(s3, QStringLiteral("Sposób aktualizacji:")));
    rbSzybka = new WyborHtml(
        WyborHtml::Radio, QStringLiteral("rbSzybka"),
        QStringLiteral("<b>szybka, bez restartu</b><br>instalator nowej wersji programu zostanie uruchomiony zaraz po jego "
                       "pobraniu - czasem niektóre pliki mogą nie zostać zastąpione"),
        s3);
    rbTradycyjna = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbTradycyjna"),
                                 QStringLiteral("<b>tradycyjna</b><br>pliki zostaną zaktualizowane dopiero po ponownym zalogowaniu - "
                                                "opcja zalecana"),
                                 s3);
    auto* grupa = new QButtonGroup(this);
    grupa->addButton(rbSzybka->przycisk());
    grupa->addButton(rbTradycyjna->przycisk());
    rbTradycyjna->setChecked(true);
    ukl(s3)->addWidget(rbSzybka);
    ukl(s3)->addWidget(rbTradycyjna);
    ukl(s3)->addStretch(1);

    // 4
    QWidget* s4 = stronaOkna(nb, QStringLiteral("Aktualizowanie|Trwa pobieranie plików"));
    lbNazwaPliku = zwykla(s4, QStringLiteral("nazwa pliku:"), QStringLiteral("lbNazwaPliku"));
    lbUrl = zwykla(s4, QStringLiteral("URL:"), QStringLiteral("lbUrl"));
    lbPostep = zwykla(s4, QStringLiteral("ściągnięto:"), QStringLiteral("lbPostep"));
    pbPostep = new QProgressBar(s4);
    pbPostep->setObjectName(QStringLiteral("pbPostep"));
    for (QWidget* w : {static_cast<QWidget*>(lbNazwaPliku), static_cast<QWidget*>(lbUrl), static_cast<QWidget*>(lbPostep),
                       static_cast<QWidget*>(pbPostep)})
        ukl(s4)->addWidget(w);
    ukl(s4)->addWidget(pogrubiona(s4, QStringLiteral("Teraz pobieramy odpowiednie pliki z serwera QOR.")));
    ukl(s4)->addWidget(zwykla(s4, QStringLiteral("Po zamknięciu tego okna aktualizowany program zostanie automatycznie zamknięty. "
                                                 "Zaktualizowane dane będą dostępne przy kolejnym uruchomieniu programu.")));
    ukl(s4)->addStretch(1);
    lbStatus4 = pogrubiona(s4, QString(), QStringLiteral("lbStatus4"));
    lbStatus4->setWordWrap(false);
    ukl(s4)->addWidget(lbStatus4);

    // the bottom bar
    auto* dol = new QHBoxLayout;
    dol->setContentsMargins(8, 6, 8, 8);
    bZamknij = new QPushButton(QStringLiteral("Z&amknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    connect(bZamknij, &QPushButton::clicked, this, &TeAutoAktualizacja::ZamknijClick);
    dwDalej = qor::ui::PrzyciskKroku(this, TqorDalejWsteczButton::dwDalej, ts, false);
    dwDalej->setObjectName(QStringLiteral("dwDalej"));
    dol->addWidget(bZamknij);
    dol->addStretch(1);
    dol->addWidget(dwDalej);
    glowny->addLayout(dol);

    dwDalej->OnDalej = [this](QObject*, int strona, TqorDalejWsteczButton::TqorDAlejWstecz, bool& pozwol) { Krok(strona, true, pozwol); };
    dwDalej->OnAfterDalej = [this](QObject*, int strona, TqorDalejWsteczButton::TqorDAlejWstecz, bool& pozwol) {
        Krok(strona, false, pozwol);
    };

    connect(model_, &qor::TAutoAktualizacja::status, this, [this](const QString& t) {
        lbStatus1->setText(t);
        lbStatus4->setText(t);
    });
    connect(model_, &qor::TAutoAktualizacja::plik, this, [this](const QString& nazwa, const QString& adres) {
        lbNazwaPliku->setText(QStringLiteral("nazwa pliku: ") + nazwa);
        lbUrl->setText(QStringLiteral("URL: ") + adres);
    });
    connect(model_, &qor::TAutoAktualizacja::postep, this, [this](const QString& t, qint64 ile, qint64 razem) {
        lbPostep->setText(QStringLiteral("ściągnięto: ") + t);
        // The bar counts kilobytes, so that files beyond 2 GB fit its range.
        pbPostep->setMaximum(int(qMax<qint64>(razem, 0) / 1024));
        pbPostep->setValue(int(qMin(ile, qMax<qint64>(razem, 0)) / 1024));
    });

    ts->OnClick = [this](QObject*) { dwDalej->UstawNapis(); };
    ts->setInfoLabel(tytul);
    ts->setNotebook(nb);
    ts->setTabIndex(0);
    czytajUstawienia();
}

TeAutoAktualizacja::~TeAutoAktualizacja() = default;

QString TeAutoAktualizacja::KluczUstawien() { return QStringLiteral("Software\\QOR\\AutoRejestracja"); }

void TeAutoAktualizacja::showEvent(QShowEvent* e)
{
    if (!pokazane_) {
        pokazane_ = true;
        lbPowitanie->setCaption(qor::TekstPowitania(model_->OstatniDzien()));
    }
    QDialog::showEvent(e);
}

void TeAutoAktualizacja::Krok(int strona, bool przed, bool& pozwol)
{
    if (przed) {
        if (strona == 0 && qor::InneProgramy(true, false)) {
            pozwol = false;
            reject();
        }
        if (strona == 2 && clPliki->LiczbaZaznaczonych() == 0) qor::ZglosBlad(QStringLiteral("Nie wybrałeś żadnych plików!"));
        return;
    }
    if (strona == 1) {
        dwDalej->setEnabled(false); // the window moves on by itself when the list is read
        QTimer::singleShot(0, this, [this] {
            if (model_->PobierzListe()) listaGotowa();
            else reject();
        });
    }
    if (strona == 4) {
        dwDalej->setEnabled(false);
        bool dalej = false;
        try {
            dalej = model_->PrzygotujAktualizacje(cbZachowaj->Checked(), cbKopia->Checked());
        } catch (const qor::Blad& b) {
            qor::Komunikat(b.tekst());
        }
        if (!dalej || model_->Zamkniety()) {
            reject();
            return;
        }
        QList<int> wybrane;
        for (int i = 0; i < clPliki->count(); ++i)
            if (clPliki->Checked(i) && (clPliki->item(i)->flags() & Qt::ItemIsEnabled))
                wybrane << clPliki->item(i)->data(Qt::UserRole + 77).toInt();
        qor::TAutoAktualizacja::Opcje o;
        o.serwer = cbSerwer->currentIndex();
        o.host = qor::TekstUkryty(cbSerwer->currentText());
        o.szybko = rbSzybka->Checked();
        const int pobrane = model_->PobierzWybrane(wybrane, o);
        raise();
        done(pobrane > 0 ? QDialog::Accepted : QDialog::Rejected);
    }
}

void TeAutoAktualizacja::listaGotowa()
{
    if (model_->Zamkniety()) return;
    lbInformacja->setText(model_->Informacja());
    lbInfoAktualizacji->setCaption(model_->Lista().info.isEmpty() ? QStringLiteral("brak") : model_->Lista().info);
    clPliki->clear();
    const QStringList etykiety = model_->EtykietyPlikow();
    for (int i = 0; i < etykiety.size(); ++i) {
        const bool bezpieczna = model_->Lista().pliki.value(i).bezpieczna;
        const int k = clPliki->Dodaj(etykiety[i], bezpieczna);
        clPliki->item(k)->setData(Qt::UserRole + 77, i);
        // A refused name stays visible, never ticked, and cannot be ticked.
        if (!bezpieczna) clPliki->item(k)->setFlags(clPliki->item(k)->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
    for (const QString& s : model_->Lista().serwery) cbSerwer->Dodaj(s);
    cbSerwer->setCurrentIndex(qor::TAutoAktualizacja::LosowySerwer(cbSerwer->count()));
    qor::Komunikat(model_->Informacja());
    dwDalej->setEnabled(true);
    ts->setTabIndex(2);
    dwDalej->UstawNapis();
}

void TeAutoAktualizacja::ZamknijClick()
{
    const bool trwa = model_->Trwa();
    model_->Zamknij();
    // A running download ends its loop and sets the result (OK after an earlier file).
    if (!trwa) reject();
}

void TeAutoAktualizacja::closeEvent(QCloseEvent* e)
{
    if (model_->Trwa()) {
        model_->Zamknij();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TeAutoAktualizacja::czytajUstawienia()
{
    for (WyborHtml* w : {cbKopia, cbZachowaj, rbSzybka, rbTradycyjna}) {
        const QVariant v = qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, KluczUstawien(), w->przycisk()->objectName());
        if (v.isValid()) w->setChecked(qor::CzyTakUstawien(v.toString()));
    }
}

void TeAutoAktualizacja::zapiszUstawienia()
{
    qor::ZapisGrupowy grupa;
    for (WyborHtml* w : {cbKopia, cbZachowaj, rbSzybka, rbTradycyjna})
        qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, KluczUstawien(), w->przycisk()->objectName(), w->Checked());
}

void TeAutoAktualizacja::done(int r)
{
    zapiszUstawienia();
    model_->Zamknij();
    QDialog::done(r);
}
