#include "online/okna/KontaktTechniczny.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/nazwa_aplikacji.h"
#include "online/informacje_techniczne.h"
#include "online/konfiguracja.h"
#include "online/poczta.h"
#include "online/okna/qorUserData.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/slownie.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "print/czcionki.h"
#include "print/wydruk.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorSeparator.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"
#include "ui/qorWizardPage.h"

namespace qor {

void PokazKontaktTechniczny(const QString& produkt)
{
    SprawdzWersjeDlaKontaktu(produkt);
    TeKontaktTechniczny okno(produkt);
    okno.exec();
}

} // namespace qor

using qor::ui::WyborHtml;

namespace {
QWidget* strona(QStackedWidget* nb, const QString& tytul) { return qor::ui::NowaStrona(nb, tytul, {QMargins(12, 8, 12, 8), 8}); }
QVBoxLayout* uklad(QWidget* s) { return qor::ui::UkladStrony(s); }

// The text of a control as "[name]" in a message stands for it.
bool tekstKontrolki(const QWidget* w, QString& tekst)
{
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) tekst = m->toPlainText();
    else if (auto* e = qobject_cast<const QLineEdit*>(w)) tekst = e->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) tekst = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w)) tekst = l->text();
    else if (auto* c = qobject_cast<const TqorClickableLabel*>(w)) tekst = c->Caption();
    else return false;
    return true;
}
} // namespace

TeKontaktTechniczny::TeKontaktTechniczny(const QString& produkt, QWidget* parent) : QDialog(parent), produkt_(produkt)
{
    setObjectName(QStringLiteral("eKontaktTechniczny"));
    setWindowTitle(QStringLiteral("Kontakt techniczny"));
    setProperty("HelpContext", 13200);
    setFixedSize(438, 434);
    setAutoFillBackground(true);

    auto* glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(0);

    lbNaglowek = new QLabel(this);
    lbNaglowek->setObjectName(QStringLiteral("lbNaglowek"));
    QFont f = lbNaglowek->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    lbNaglowek->setFont(f);
    lbNaglowek->setContentsMargins(4, 8, 4, 6);
    glowny->addWidget(lbNaglowek);
    auto* regula = new TqorSeparator(this);
    regula->setObjectName(QStringLiteral("sepNaglowek"));
    regula->setAlign(TqorPanel::alTop);
    regula->setFixedHeight(1);
    glowny->addWidget(regula);

    ts = new TqorTabSetFlat(this);
    ts->setObjectName(QStringLiteral("ts"));
    ts->hide();
    nb = new QStackedWidget(this);
    nb->setObjectName(QStringLiteral("nb"));
    glowny->addWidget(nb, 1);

    // 0: subject
    QWidget* s0 = strona(nb, QStringLiteral(" Witamy | Podstawowe informacje"));
    uklad(s0)->addWidget(qor::ui::TekstHtml(
        s0, QStringLiteral(
                "Wybierz <b>temat</b> swojej wiadomości. Dzięki temu trafi ona od razu do osoby, która zajmuje się danym tematem.")));
    rbTechniczne = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbTechniczne"),
                                 QStringLiteral("<b>kwestie techniczne</b><br>jeśli program lub jakaś funkcja nie działa tak, jak tego "
                                                "oczekujesz, wykryłeś błąd, masz problemy z uruchomieniem jakiejś funkcji, nie wiesz "
                                                "jak wykonać jakąś czynność"),
                                 s0);
    rbZamowienia = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbZamowienia"),
                                 QStringLiteral("<b>zamówienia i marketing</b><br>jeśli chcesz zamówić program, zapytać o cenę, licencję, "
                                                "fakturę lub współpracę, a także w każdej innej sprawie"),
                                 s0);
    rbZlotaRybka = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbZlotaRybka"),
                                 QStringLiteral("<b>Złota Rybka</b><br>jeśli brakuje Ci jakiejś opcji w programie, masz specjalne "
                                                "życzenie, coś chciałbyś zmienić lub masz jakieś propozycje"),
                                 s0);
    grupaTematu_ = new QButtonGroup(this);
    grupaTematu_->addButton(rbTechniczne->przycisk(), 0);
    grupaTematu_->addButton(rbZamowienia->przycisk(), 1);
    grupaTematu_->addButton(rbZlotaRybka->przycisk(), 2);
    uklad(s0)->addWidget(rbTechniczne);
    uklad(s0)->addWidget(rbZamowienia);
    uklad(s0)->addWidget(rbZlotaRybka);
    uklad(s0)->addStretch(1);
    uklad(s0)->addWidget(qor::ui::TekstHtml(s0, QStringLiteral("Zobacz, może zgłaszany przez Ciebie problem został już rozwiązany?<br>"
                                                               "Naciśnij F1, aby zobaczyć plik Pomocy z najczęstszymi pytaniami.")));

    // 1: contact data
    QWidget* s1 = strona(nb, QStringLiteral(" Twoje dane | Informacje | Informacje o Tobie i kontakt"));
    uklad(s1)->addWidget(qor::ui::TekstHtml(
        s1, QStringLiteral("<b>Podaj nam swoje dane</b> - ale tylko tyle, ile uznasz za stosowne. Niezbędne minimum to imię, "
                           "nazwisko, adres, miasto i adres e-mail, na który przyślemy odpowiedź (pola oznaczone gwiazdką *). "
                           "Dane zostaną zapamiętane na następny raz.")));
    udDane = new TqorUserData(s1);
    udDane->setObjectName(QStringLiteral("udDane"));
    udDane->UstawWymagane(qor::WymaganeDane());
    uklad(s1)->addWidget(udDane, 1);

    // 2: technical information
    QWidget* s2 = strona(nb, QStringLiteral(" Informacje | Informacje o programie i komputerze"));
    uklad(s2)->addWidget(qor::ui::TekstHtml(
        s2, QStringLiteral("Aby odpowiedzieć na Twoje pytanie, musimy <b>wiedzieć coś niecoś</b> o programie i komputerze. "
                           "Poniżej jest to, co program o nich wie. Jeśli czegoś nie chcesz nam wysłać, po prostu skreśl to "
                           "w tabeli.")));
    uiTechniczne = new TqorUserInfo(s2);
    uiTechniczne->setObjectName(QStringLiteral("uiTechniczne"));
    uiTechniczne->UstawWiersze(10);
    uiTechniczne->UstawSzerokosci(64, 282);
    uklad(s2)->addWidget(uiTechniczne, 1);

    // 3: the message
    QWidget* s3 = strona(nb, QStringLiteral(" Meritum | Opis problemu, życzenia, pomysły..."));
    uklad(s3)->addWidget(qor::ui::TekstHtml(
        s3,
        QStringLiteral("<b>Napisz teraz</b>, w czym problem. Opisz swój problem dokładnie. Aby przejść do nowej linii, naciśnij Enter.")));
    mTresc = new QPlainTextEdit(s3);
    mTresc->setObjectName(QStringLiteral("mTresc"));
    uklad(s3)->addWidget(mTresc, 1);

    // 4: the answer
    QWidget* s4 = strona(nb, QStringLiteral(" Odpowiedź |Kiedy dostanę odpowiedź?"));
    uklad(s4)->addWidget(qor::ui::TekstHtml(
        s4, QStringLiteral("<b>Kiedy dostanę odpowiedź?</b><br>Odpowiemy, gdy tylko problem zostanie rozwiązany, zwykle w ciągu "
                           "kilku dni. Jeśli rozwiązaniem jest nowa wersja programu, w odpowiedzi zaprosimy Cię do pobrania "
                           "aktualizacji (menu Pomoc, polecenie Aktualizacja...).<br><br>Nowości i odpowiedzi na najczęstsze "
                           "pytania znajdziesz też na naszej stronie <b>") +
                qor::serwis::Witryna() + QStringLiteral("</b>.")));
    uklad(s4)->addStretch(1);

    // 5: sending
    QWidget* s5 = strona(nb, QStringLiteral(" Wyślij | Wyślij formularz wprost do QOR"));
    uklad(s5)->addWidget(qor::ui::TekstHtml(
        s5, QStringLiteral("<b>Jak przesłać Twoje pytanie?</b><br>Formularz możesz wysłać e-mailem albo wydrukować i przesłać "
                           "faksem lub pocztą. Odpowiedź przyślemy na Twój adres e-mail.")));
    rbDrukuj = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbDrukuj"),
                             QStringLiteral("<b>wydrukuj, wyślę pocztą lub faksem</b><br>formularz zostanie wydrukowany na drukarce, "
                                            "zapakuj go w kopertę i wyślij na nasz adres albo włóż do faksu i prześlij"),
                             s5);
    rbMailem = new WyborHtml(WyborHtml::Radio, QStringLiteral("rbMailem"),
                             QStringLiteral("<b>mailem</b><br>czyli internetową pocztą elektroniczną, za pośrednictwem Twojego "
                                            "programu pocztowego. Kopia wiadomości zostanie zachowana w programie pocztowym."),
                             s5);
    rbMailem->setChecked(true);
    grupaWysylki_ = new QButtonGroup(this);
    grupaWysylki_->addButton(rbDrukuj->przycisk(), 0);
    grupaWysylki_->addButton(rbMailem->przycisk(), 1);
    uklad(s5)->addWidget(rbDrukuj);
    uklad(s5)->addWidget(rbMailem);
    uklad(s5)->addStretch(1);

    // the buttons
    auto* dol = new QWidget(this);
    dol->setObjectName(QStringLiteral("pDol"));
    auto* ld = new QHBoxLayout(dol);
    ld->setContentsMargins(8, 6, 8, 8);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), dol);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    bAnuluj->setMinimumWidth(80);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    ld->addWidget(bAnuluj);
    dwWstecz = qor::ui::PrzyciskKroku(dol, TqorDalejWsteczButton::dwWstecz, ts, true);
    dwWstecz->setObjectName(QStringLiteral("dwWstecz"));
    dwDalej = qor::ui::PrzyciskKroku(dol, TqorDalejWsteczButton::dwDalej, ts, true);
    dwDalej->setObjectName(QStringLiteral("dwDalej"));
    dwDalej->setDefault(true);
    ld->addWidget(dwWstecz);
    ld->addStretch(1);
    ld->addWidget(dwDalej);
    glowny->addWidget(dol);

    dwWstecz->Loaded();
    dwDalej->Loaded();
    connect(dwDalej, &QAbstractButton::clicked, this, [this] { ustawPrzyciski(); });
    connect(dwWstecz, &QAbstractButton::clicked, this, [this] { ustawPrzyciski(); });
    dwDalej->OnDalej = [this](QObject*, int strona, TqorDalejWsteczButton::TqorDAlejWstecz, bool&) { SprawdzStrone(strona); };
    dwDalej->OnAfterFastEnd = [this](QObject*) { Wyslij(); };
    ts->OnClick = [this](QObject*) { ustawNaglowek(); };
    ts->setNotebook(nb);
    ts->setTabIndex(0);
    czytajUstawienia();
    ustawNaglowek();
}

TeKontaktTechniczny::~TeKontaktTechniczny() = default;

QString TeKontaktTechniczny::KluczUstawien() { return QStringLiteral("Software\\QOR\\Kontakt Techniczny"); }

void TeKontaktTechniczny::ustawNaglowek()
{
    QWidget* s = nb->currentWidget();
    lbNaglowek->setText(QStringLiteral("  ") + (s ? qor::DlugaCzesc(qor::NazwaStrony(s)) : QString()));
    ustawPrzyciski();
}

void TeKontaktTechniczny::ustawPrzyciski()
{
    dwWstecz->UstawNapis();
    dwDalej->UstawNapis();
    // This wizard goes on from its first page with "&Dalej >".
    if (ts->TabIndex() <= 0) dwDalej->setCaption(QStringLiteral("&Dalej >"));
    // On the first page the back button is "Anuluj" itself.
    bAnuluj->setVisible(ts->TabIndex() > 0);
}

void TeKontaktTechniczny::showEvent(QShowEvent* e)
{
    if (!wypelnione_) {
        wypelnione_ = true;
        ts->setTabIndex(0);
        ustawNaglowek();
        WypelnijInformacje();
    }
    QDialog::showEvent(e);
}

void TeKontaktTechniczny::WypelnijInformacje()
{
    const QList<qor::WierszTechniczny> w = qor::InformacjeTechniczne();
    uiTechniczne->UstawWiersze(int(w.size()));
    for (int i = 0; i < w.size(); ++i) {
        uiTechniczne->UstawEtykiete(i, w[i].first);
        uiTechniczne->UstawTekst(i, w[i].second);
    }
    // 64 pixels, or what the longest row name needs ("RAM i dysk" does not fit 64 in most fonts).
    uiTechniczne->DopasujPierwszaKolumne(64);
}

int TeKontaktTechniczny::WybranyTemat() const { return grupaTematu_->checkedId(); }

qor::TKontaktTechniczny TeKontaktTechniczny::Model() const
{
    qor::TKontaktTechniczny m(produkt_);
    m.temat = WybranyTemat();
    for (int i = 0; i < TqorUserInfo::kLiczbaDanych; ++i) m.dane << udDane->Wartosc(i);
    m.tresc = mTresc->toPlainText();
    m.wysylka = rbDrukuj->Checked()   ? qor::TKontaktTechniczny::Druk
                : rbMailem->Checked() ? qor::TKontaktTechniczny::Poczta
                                      : qor::TKontaktTechniczny::BrakWysylki;
    return m;
}

void TeKontaktTechniczny::SprawdzStrone(int s)
{
    if (s == 1) udDane->ZapiszDane();
    Model().SprawdzStrone(s);
}

qor::SkladnikiKontaktu TeKontaktTechniczny::Skladniki() const
{
    qor::SkladnikiKontaktu s;
    s.temat = qor::TematKontaktu(WybranyTemat());
    s.tresc = mTresc->toPlainText();
    for (int i = 0; i < TqorUserInfo::kLiczbaDanych; ++i) s.nadawca << qMakePair(udDane->Etykieta(i), udDane->Wartosc(i));
    for (int i = 0; i < uiTechniczne->rowCount(); ++i) s.techniczne << qMakePair(uiTechniczne->Etykieta(i), uiTechniczne->Tekst(i));
    for (const QWidget* w : findChildren<QWidget*>()) {
        const QString nazwa = w->objectName();
        if (nazwa.isEmpty() || nazwa.startsWith(QLatin1String("qt_"))) continue;
        QString tekst;
        if (tekstKontrolki(w, tekst)) s.kontrolki << qMakePair(nazwa, tekst);
    }
    return s;
}

bool TeKontaktTechniczny::Wyslij()
{
    if (!Model().Wyslij(Wiadomosc())) return false;
    accept();
    return true;
}

void TeKontaktTechniczny::czytajUstawienia()
{
    const auto czytaj = [](WyborHtml* w) {
        const QVariant v = qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, KluczUstawien(), w->przycisk()->objectName());
        if (v.isValid()) w->setChecked(qor::CzyTakUstawien(v.toString()));
    };
    for (WyborHtml* w : {rbTechniczne, rbZamowienia, rbZlotaRybka, rbDrukuj, rbMailem}) czytaj(w);
}

void TeKontaktTechniczny::zapiszUstawienia()
{
    qor::ZapisGrupowy grupa;
    for (WyborHtml* w : {rbTechniczne, rbZamowienia, rbZlotaRybka, rbDrukuj, rbMailem})
        qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, KluczUstawien(), w->przycisk()->objectName(), w->Checked());
}

void TeKontaktTechniczny::done(int r)
{
    zapiszUstawienia();
    udDane->ZapiszDane();
    QDialog::done(r);
}
