#include "print/okna/ustawieniadrukowania.h"

#include "persistence/srodowisko.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "persistence/zaokraglenie.h"
#include "persistence/zegar.h"
#include "print/czcionki.h"
#include "print/okna/okna_druku.h"
#include "print/opcje.h"
#include "ui/qorColorButton.h"
#include "persistence/dziennik.h"

namespace qor::druk {
namespace {

TqorColorButton* przycisk(QWidget* rodzic, const QString& nazwa, const QString& napis)
{
    auto* b = new TqorColorButton(rodzic);
    b->setObjectName(nazwa);
    b->setCaption(napis);
    return b;
}

} // namespace

// ---- the common part ------------------------------------------------------------------------

TeOknoOpcji::TeOknoOpcji(const QString& tytul, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tytul);
    strony_ = new QTabWidget(this);
    bUstaw = przycisk(this, QStringLiteral("bUstaw"), QStringLiteral("Ustaw opcje!"));
    bUstaw->setDefault(true);
    bAnuluj = przycisk(this, QStringLiteral("bAnuluj"), QStringLiteral("Anuluj"));
    bAnuluj->setCancel(true);
    bAnuluj->setModalResult(2);
    bUstaw->OnClick = [this](QObject*) {
        UstawOpcje();
        done(1);
    };
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bUstaw);
    dol->addWidget(bAnuluj);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(strony_);
    uklad->addLayout(dol);
}

QFormLayout* TeOknoOpcji::strona(const QString& nazwa)
{
    auto* w = new QWidget(strony_);
    auto* f = new QFormLayout(w);
    strony_->addTab(w, nazwa);
    return f;
}

void TeOknoOpcji::dodaj(std::function<void()> pokaz, std::function<void()> ustaw)
{
    if (pokaz) pokaz();
    ustaw_ << std::move(ustaw);
}

QCheckBox* TeOknoOpcji::pole(QFormLayout* f, const QString& napis, bool& wartosc, const QString& nazwa)
{
    QString n = napis;
    n.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    auto* c = new QCheckBox(n, this);
    if (!nazwa.isEmpty()) c->setObjectName(nazwa);
    f->addRow(c);
    bool* w = &wartosc;
    dodaj([c, w] { c->setChecked(*w); }, [c, w] { *w = c->isChecked(); });
    return c;
}

QSpinBox* TeOknoOpcji::liczba(QFormLayout* f, const QString& napis, int& wartosc, int od, int do_, const QString& nazwa,
                              const QString& przyrostek)
{
    auto* s = new QSpinBox(this);
    if (!nazwa.isEmpty()) s->setObjectName(nazwa);
    s->setRange(od, do_);
    s->setSuffix(przyrostek);
    f->addRow(napis, s);
    int* w = &wartosc;
    dodaj([s, w] { s->setValue(*w); }, [s, w] { *w = s->value(); });
    return s;
}

void TeOknoOpcji::UstawOpcje()
{
    for (const auto& u : ustaw_) {
        try {
            u();
        } catch (...) {
            // a control that cannot be copied keeps the value in memory
            Ostrzezenie(QStringLiteral("Ustawienia drukowania: wartości jednej kontrolki nie udało się przepisać."));
        }
    }
    zapiszSekcje();
}

namespace {

// A font slot: face list and size (with limits); `zmiana` runs on every edit.
void czcionkaSlotu(TeOknoOpcji* okno, QFormLayout* f, const QString& napis, SlotCzcionki slot, int od, int do_,
                   const std::function<void(TeOknoOpcji*, const std::function<void()>&, const std::function<void()>&)>& dodaj,
                   QFontComboBox** krojOut = nullptr, QSpinBox** rozmiarOut = nullptr)
{
    auto* kroj = new QFontComboBox(okno);
    kroj->setObjectName(NazwaSlotu(slot) + QStringLiteral("Nazwa"));
    auto* rozmiar = new QSpinBox(okno);
    rozmiar->setObjectName(NazwaSlotu(slot) + QStringLiteral("Rozmiar"));
    rozmiar->setRange(od, do_);
    rozmiar->setSuffix(QStringLiteral(" pkt"));
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(kroj, 1);
    wiersz->addWidget(rozmiar);
    f->addRow(napis, wiersz);
    dodaj(
        okno,
        [=] {
            const QFont& c = CzcionkaSlotu(slot).font;
            kroj->setCurrentFont(QFont(c.family()));
            rozmiar->setValue(c.pointSize());
        },
        [=] {
            QFont& c = CzcionkaSlotu(slot).font;
            c.setFamily(kroj->currentFont().family());
            c.setPointSize(rozmiar->value());
        });
    if (krojOut) *krojOut = kroj;
    if (rozmiarOut) *rozmiarOut = rozmiar;
}

} // namespace

// ---- "Opcje druków" -------------------------------------------------------------------------

TeOpcjeDruku::TeOpcjeDruku(QWidget* parent) : TeOknoOpcji(QStringLiteral("Opcje druków"), parent)
{
    setObjectName(QStringLiteral("TeOpcjeDruku"));
    TOpcjeDruku& o = OpcjeDruku();
    auto dodajF = [](TeOknoOpcji* w, const std::function<void()>& p, const std::function<void()>& u) {
        static_cast<TeOpcjeDruku*>(w)->dodaj(p, u);
    };

    QFormLayout* ogolne = strona(QStringLiteral("Ogólne"));
    auto* stawka = new QDoubleSpinBox(this);
    stawka->setObjectName(QStringLiteral("eStawkaOdsetek"));
    stawka->setRange(0, 999.99);
    stawka->setDecimals(2);
    stawka->setSuffix(QStringLiteral(" %"));
    ogolne->addRow(QStringLiteral("stawka odsetek ustawowych:"), stawka);
    dodaj([stawka, &o] { stawka->setValue(KwotaNaLiczbe(o.stawkaOdsetek)); },
          [stawka, &o] { o.stawkaOdsetek = ZaokraglijDoGroszy(KwotaZLiczby(stawka->value())); });
    pole(ogolne, QStringLiteral("drukuj KP w 3 egzemplarzach"), o.kp3, QStringLiteral("cbKP3"));
    pole(ogolne, QStringLiteral("duże logo w tle formularzy ZUS"), o.zusLogo, QStringLiteral("cbZusLogo"));

    QFormLayout* marginesy = strona(QStringLiteral("Marginesy"));
    liczba(marginesy, QStringLiteral("górny margines:"), o.gornyMargines, 0, 200, QStringLiteral("eGornyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("dolny margines:"), o.dolnyMargines, 0, 200, QStringLiteral("eDolnyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("lewy margines:"), o.lewyMargines, 0, 200, QStringLiteral("eLewyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("prawy margines:"), o.prawyMargines, 0, 200, QStringLiteral("ePrawyMargines"), QStringLiteral(" mm"));
    pole(marginesy, QStringLiteral("na drukach biurowych dziurki dla dziurkacza na lewym marginesie każdej strony"), o.dziurkiDziurkacza,
         QStringLiteral("cbDziurki"));

    QFormLayout* czcionki = strona(QStringLiteral("Czcionki"));
    QFontComboBox *kt, *kx, *ko;
    QSpinBox *rt, *rx, *ro;
    czcionkaSlotu(this, czcionki, QStringLiteral("tytuły:"), SlotCzcionki::TitleFont, 10, 36, dodajF, &kt, &rt);
    czcionkaSlotu(this, czcionki, QStringLiteral("tekst:"), SlotCzcionki::TextFont, 8, 16, dodajF, &kx, &rx);
    czcionkaSlotu(this, czcionki, QStringLiteral("opisy:"), SlotCzcionki::OpisFont, 6, 12, dodajF, &ko, &ro);
    QCheckBox* kursywa = pole(czcionki, QStringLiteral("opisy kursywą"), o.opisFontKursywa, QStringLiteral("cbOpisKursywa"));
    lbWzorTytulu = new QLabel(QStringLiteral("Wezwanie do zapłaty"), this);
    lbWzorTekstu = new QLabel(QStringLiteral("Wzywamy do dobrowolnego uiszczenia"), this);
    lbWzorOpisu = new QLabel(QStringLiteral("Jeśli należność została uiszczona, prosimy traktować to wezwanie jako niebyłe."), this);
    lbWzorOpisu->setWordWrap(true);
    for (QLabel* l : {lbWzorTytulu, lbWzorTekstu, lbWzorOpisu}) czcionki->addRow(l);
    auto wzory = [=, this] {
        QFont t(kt->currentFont().family(), rt->value());
        t.setBold(CzcionkaSlotu(SlotCzcionki::TitleFont).font.bold());
        lbWzorTytulu->setFont(t);
        lbWzorTekstu->setFont(QFont(kx->currentFont().family(), rx->value()));
        QFont op(ko->currentFont().family(), ro->value());
        op.setItalic(kursywa->isChecked());
        lbWzorOpisu->setFont(op);
    };
    wzory();
    for (QFontComboBox* k : {kt, kx, ko}) connect(k, &QFontComboBox::currentFontChanged, this, wzory);
    for (QSpinBox* r : {rt, rx, ro}) connect(r, &QSpinBox::valueChanged, this, wzory);
    connect(kursywa, &QCheckBox::toggled, this, wzory);

    QFormLayout* koperty = strona(QStringLiteral("Koperty"));
    czcionkaSlotu(this, koperty, QStringLiteral("adres na kopercie:"), SlotCzcionki::KopertaFont, 8, 16, dodajF);
    czcionkaSlotu(this, koperty, QStringLiteral("adres w okienku:"), SlotCzcionki::OkienkoFont, 8, 16, dodajF);
    pole(koperty, QStringLiteral("drukuj adres pomocniczy bez polskich liter<br>ważne jeśli drukujesz tekstowo na igłówce"),
         o.adresPomocniczyBezPolskichLiter, QStringLiteral("cbBezPolskichLiter"));
}

void TeOpcjeDruku::zapiszSekcje()
{
    CzcionkaSlotu(SlotCzcionki::OpisFont).font.setItalic(OpcjeDruku().opisFontKursywa);
    ZapiszOpcjeDruku();
}

// ---- "Opcje faktur" -------------------------------------------------------------------------

TeOpcjeFaktur::TeOpcjeFaktur(QWidget* parent) : TeOknoOpcji(QStringLiteral("Opcje faktur"), parent)
{
    setObjectName(QStringLiteral("TeOpcjeFaktur"));
    TOpcjeFaktur& o = OpcjeFaktur();
    auto dodajF = [](TeOknoOpcji* w, const std::function<void()>& p, const std::function<void()>& u) {
        static_cast<TeOpcjeFaktur*>(w)->dodaj(p, u);
    };
    QFormLayout* wydruk = strona(QStringLiteral("Wydruk"));
    liczba(wydruk, QStringLiteral("ilość kopii faktury:"), o.ileKopii, 0, 8, QStringLiteral("eIleKopii"));
    pole(wydruk, QStringLiteral("na fakturze wszystkie dostępne dane kontaktowe"), o.naFakturzeWszystkieDostepneDane);
    pole(wydruk, QStringLiteral("nie drukuj terminu płatności przy gotówce płaconej od razu"), o.nieDrukujPlatnosciGotowkowejNatychmiast);
    pole(wydruk, QStringLiteral("dziurki dla dziurkacza na fakturach"), o.dziurkiDziurkacza);
    pole(wydruk, QStringLiteral("jedna kopia do odesłania przez nabywcę"), o.kopiaDoOdeslania);
    pole(wydruk, QStringLiteral("pytaj o nazwisko osoby odbierającej"), o.pytajONazwiskoOdbiorcy);
    pole(wydruk, QStringLiteral("bez napisu \"oryginał\" / \"kopia\""), o.bezNapisuOryginalKopia);
    pole(wydruk, QStringLiteral("zawsze na całej stronie"), o.zawszeNaCalejStronie);
    pole(wydruk, QStringLiteral("drukuj pouczenia"), o.pouczenia);
    pole(wydruk, QStringLiteral("nabywca na górze"), o.nabywcaOdGory);
    pole(wydruk, QStringLiteral("pierwsza kartka to kopia"), o.kopiaPierwsza);
    pole(wydruk, QStringLiteral("miejsce na podpis na rachunkach"), o.podpisNaRachunku);
    pole(wydruk, QStringLiteral("upoważnienie na kopii do podpisu"), o.upoVatKopiaDoPodpisu);
    pole(wydruk, QStringLiteral("termin płatności na dole"), o.platnoscNaDole);
    pole(wydruk, QStringLiteral("drukuj kody towarów"), o.drukujKodyTowarow);

    QFormLayout* faktury = strona(QStringLiteral("Faktury"));
    pole(faktury, QStringLiteral("prowadź stany magazynowe"), o.stanyMagazynowe);
    pole(faktury, QStringLiteral("ceny w walutach obcych"), o.walutowe);
    pole(faktury, QStringLiteral("tylko rachunki (bez VAT)"), o.tylkoRachunki);
    pole(faktury, QStringLiteral("faktury MP (metoda kasowa)"), o.fakturyMP);
    pole(faktury, QStringLiteral("listy zaczynają się od najnowszej faktury"), o.fakturyWstecz);
    auto* format = new QLineEdit(this);
    format->setObjectName(QStringLiteral("eFormatNumeru"));
    faktury->addRow(QStringLiteral("format numeru faktury:"), format);
    dodaj([format, &o] { format->setText(o.formatNumeru); }, [format, &o] { o.formatNumeru = format->text(); });
    auto* sww = new QComboBox(this);
    sww->setObjectName(QStringLiteral("cbNazwaSWW"));
    sww->setEditable(true);
    sww->addItems({QStringLiteral("SWW/PKWiU"), QStringLiteral("SWW"), QStringLiteral("PKWiU"), QStringLiteral("KOB")});
    faktury->addRow(QStringLiteral("nagłówek kolumny klasyfikacji:"), sww);
    dodaj([sww, &o] { sww->setCurrentText(o.nazwaSWW); },
          [sww, &o] { o.nazwaSWW = sww->currentText().trimmed().isEmpty() ? QStringLiteral("SWW/PKWiU") : sww->currentText(); });

    QFormLayout* adres = strona(QStringLiteral("Strona adresowa"));
    pole(adres, QStringLiteral("dodatkowa strona adresowa"), o.stronaAdresowa);
    pole(adres, QStringLiteral("okienko koperty po lewej"), o.stronaAdresowaLewa);
    pole(adres, QStringLiteral("koperta DL"), o.stronaAdresowaDL);
    pole(adres, QStringLiteral("okienko w połowie wysokości"), o.stronaAdresowaSrodek);

    QFormLayout* marginesy = strona(QStringLiteral("Marginesy i czcionki"));
    liczba(marginesy, QStringLiteral("górny margines:"), o.gornyMargines, 0, 200, QStringLiteral("eGornyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("dolny margines:"), o.dolnyMargines, 0, 200, QStringLiteral("eDolnyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("lewy margines:"), o.lewyMargines, 0, 200, QStringLiteral("eLewyMargines"), QStringLiteral(" mm"));
    liczba(marginesy, QStringLiteral("prawy margines:"), o.prawyMargines, 0, 200, QStringLiteral("ePrawyMargines"), QStringLiteral(" mm"));
    czcionkaSlotu(this, marginesy, QStringLiteral("tytuły:"), SlotCzcionki::FakturaTitleFont, 10, 36, dodajF);
    czcionkaSlotu(this, marginesy, QStringLiteral("tekst:"), SlotCzcionki::FakturaTextFont, 8, 16, dodajF);
    czcionkaSlotu(this, marginesy, QStringLiteral("opisy:"), SlotCzcionki::FakturaOpisFont, 6, 12, dodajF);
    pole(marginesy, QStringLiteral("opisy kursywą"), o.fakturyOpisFontKursywa);
}

void TeOpcjeFaktur::zapiszSekcje()
{
    CzcionkaSlotu(SlotCzcionki::FakturaOpisFont).font.setItalic(OpcjeFaktur().fakturyOpisFontKursywa);
    ZapiszOpcjeFaktur();
}

// ---- transfers ------------------------------------------------------------------------------

TeOpcjePrzelewow::TeOpcjePrzelewow(QWidget* parent) : TeOknoOpcji(QStringLiteral("Opcje druków"), parent)
{
    setObjectName(QStringLiteral("TeOpcjePrzelewow"));
    TOpcjeDruku& o = OpcjeDruku();
    auto dodajF = [](TeOknoOpcji* w, const std::function<void()>& p, const std::function<void()>& u) {
        static_cast<TeOpcjePrzelewow*>(w)->dodaj(p, u);
    };
    QFormLayout* przelewy = strona(QStringLiteral("Przelewy"));
    pole(przelewy, QStringLiteral("wypełniaj formularze wielkimi literami"), o.czerwoneWielkieLitery, QStringLiteral("cbWielkieLitery"));
    pole(przelewy, QStringLiteral("pole rośnie do długości tekstu"), o.inteligentny, QStringLiteral("cbInteligentny"));
    pole(przelewy, QStringLiteral("przelew na czystej kartce tylko z odcinkami A i B"), o.elixir);
    pole(przelewy, QStringLiteral("numer konta dzielony po staremu (numer rozliczeniowy osobno)"), o.kontoPoStaremuDzielone);
    pole(przelewy, QStringLiteral("kwota słownie bez groszy"), o.przelewSlownieBezGroszy);
    pole(przelewy, QStringLiteral("numery kont bez odstępów"), o.IBANciurkiem, QStringLiteral("cbIBANciurkiem"));
    pole(przelewy, QStringLiteral("numery kont w grupach po cztery cyfry"), o.IBANdzielonyCo4, QStringLiteral("cbIBANdzielonyCo4"));
    pole(przelewy, QStringLiteral("drukuj znak X na formularzach"), o.drukujX);
    pole(przelewy, QStringLiteral("przesuwaj pola w obszar, którego drukarka nie drukuje"), o.drukujPolaNaSile);
    pole(przelewy, QStringLiteral("znaczniki w rogach formularza"), o.drukujZnaczniki);
    pole(przelewy, QStringLiteral("znaczniki tylko na odcinkach dla banku"), o.znacznikiTylkoDlaBanku);
    pole(przelewy, QStringLiteral("NIP w nazwie zleceniodawcy"), o.drukujNIPzleceniodawcy);
    pole(przelewy, QStringLiteral("NIP w nazwie odbiorcy"), o.drukujNIPodbiorcy);
    pole(przelewy, QStringLiteral("domyślnie drukuj na gotowych formularzach"), o.formularzeDomyslnie);
    czcionkaSlotu(this, przelewy, QStringLiteral("czcionka wypełniania:"), SlotCzcionki::CzerwoneDruki, 6, 16, dodajF);
    czcionkaSlotu(this, przelewy, QStringLiteral("czcionka opisów:"), SlotCzcionki::CzerwoneDrukiOpis, 5, 12, dodajF);
    bArkuszTestowy = przycisk(this, QStringLiteral("bArkuszTestowy"), QStringLiteral("Wydrukuj arkusz testowy drukarki"));
    bArkuszTestowy->setEnabled(bool(ArkuszTestowy()));
    bArkuszTestowy->OnClick = [](QObject*) {
        if (ArkuszTestowy()) ArkuszTestowy()();
    };
    przelewy->addRow(bArkuszTestowy);

    // Offsets in millimetres (one decimal), kept in tenths of a millimetre.
    QFormLayout* przesuniecia = strona(QStringLiteral("Przesunięcia"));
    auto para = [&](const QString& napis, Przesuniecie& p, const QString& nazwa) {
        auto* x = new QDoubleSpinBox(this);
        auto* y = new QDoubleSpinBox(this);
        x->setObjectName(nazwa + QStringLiteral(".x"));
        y->setObjectName(nazwa + QStringLiteral(".y"));
        for (QDoubleSpinBox* s : {x, y}) {
            s->setRange(-150, 150);
            s->setDecimals(1);
            s->setSuffix(QStringLiteral(" mm"));
        }
        auto* w = new QHBoxLayout;
        w->addWidget(new QLabel(QStringLiteral("w prawo:"), this));
        w->addWidget(x);
        w->addWidget(new QLabel(QStringLiteral("w dół:"), this));
        w->addWidget(y);
        przesuniecia->addRow(napis, w);
        Przesuniecie* pp = &p;
        dodaj(
            [=] {
                x->setValue(pp->x / 10.0);
                y->setValue(pp->y / 10.0);
            },
            [=] {
                pp->x = ZaokraglijInt(x->value() * 10);
                pp->y = ZaokraglijInt(y->value() * 10);
            });
    };
    para(QStringLiteral("składanka:"), o.przesuniecieSkladanka, QStringLiteral("PrzesuniecieSkladanka"));
    for (const QString& n : TOpcjeDruku::NazwyPrzesuniec()) para(n + QLatin1Char(':'), o.przesuniecia[n], n);
}

void TeOpcjePrzelewow::zapiszSekcje() { ZapiszOpcjeDruku(); }

// ---- numbering ------------------------------------------------------------------------------

TeOpcjeNumeracji::TeOpcjeNumeracji(QWidget* parent) : TeOknoOpcji(QStringLiteral("Numeracja dokumentów"), parent)
{
    setObjectName(QStringLiteral("TeOpcjeNumeracji"));
    TOpcjeFaktur& o = OpcjeFaktur();
    auto* w = new QWidget(strony_);
    auto* siatka = new QGridLayout(w);
    strony_->addTab(w, QStringLiteral("Numeracja"));
    const QStringList naglowki = {QString(), QStringLiteral("przed numerem"), QStringLiteral("ostatni numer"), QStringLiteral("po numerze"),
                                  QStringLiteral("numer na wydruku:")};
    for (int k = 0; k < naglowki.size(); ++k) siatka->addWidget(new QLabel(naglowki[k], w), 0, k);
    static const QMap<QString, QString> nazwy = {{QStringLiteral("Fa"), QStringLiteral("faktury VAT")},
                                                 {QStringLiteral("FaEksport"), QStringLiteral("faktury eksportowe")},
                                                 {QStringLiteral("DD"), QStringLiteral("dowody dostawy")},
                                                 {QStringLiteral("Rku"), QStringLiteral("rachunki")},
                                                 {QStringLiteral("WZ"), QStringLiteral("wydania WZ")},
                                                 {QStringLiteral("PZ"), QStringLiteral("przyjęcia PZ")},
                                                 {QStringLiteral("KP"), QStringLiteral("KP - wpłaty")},
                                                 {QStringLiteral("KW"), QStringLiteral("KW - wypłaty")},
                                                 {QStringLiteral("KorIn"), QStringLiteral("korespondencja przychodząca")},
                                                 {QStringLiteral("KorOut"), QStringLiteral("korespondencja wychodząca")},
                                                 {QStringLiteral("UM"), QStringLiteral("umowy")}};
    for (int i = 0; i < o.numeracja.size(); ++i) {
        NumeracjaDokumentu* n = &o.numeracja[i];
        auto* przed = new QLineEdit(w);
        przed->setObjectName(QStringLiteral("ePrzed") + n->rodzaj);
        auto* ostatni = new QSpinBox(w);
        ostatni->setObjectName(QStringLiteral("eOstatni") + n->rodzaj);
        ostatni->setRange(0, 999999999);
        auto* po = new QLineEdit(w);
        po->setObjectName(QStringLiteral("ePo") + n->rodzaj);
        auto* numer = new QLabel(w);
        numer->setObjectName(QStringLiteral("lbNumer") + n->rodzaj);
        numery << numer;
        siatka->addWidget(new QLabel(nazwy.value(n->rodzaj, n->rodzaj), w), i + 1, 0);
        siatka->addWidget(przed, i + 1, 1);
        siatka->addWidget(ostatni, i + 1, 2);
        siatka->addWidget(po, i + 1, 3);
        siatka->addWidget(numer, i + 1, 4);
        auto licz = [=] {
            const NumeracjaDokumentu t{n->rodzaj, przed->text(), po->text(), ostatni->value()};
            numer->setText(NastepnyNumerDokumentu(t, DataNaLiczbe(Zegar::teraz())));
        };
        dodaj(
            [=] {
                przed->setText(n->przed);
                ostatni->setValue(n->ostatniNumer);
                po->setText(n->po);
                licz();
            },
            [=] {
                n->przed = przed->text();
                n->ostatniNumer = ostatni->value();
                n->po = po->text();
            });
        connect(przed, &QLineEdit::textChanged, this, licz);
        connect(po, &QLineEdit::textChanged, this, licz);
        connect(ostatni, &QSpinBox::valueChanged, this, licz);
    }
    auto* zeruj = new QCheckBox(QStringLiteral("zeruj numerację na przełomie roku - zacznij wszystko od numeru 1"), w);
    zeruj->setObjectName(QStringLiteral("cbZeruj"));
    siatka->addWidget(zeruj, o.numeracja.size() + 1, 0, 1, 5);
    dodaj([zeruj, &o] { zeruj->setChecked(o.zerujNumeracjeNaPrzelomieRoku); },
          [zeruj, &o] { o.zerujNumeracjeNaPrzelomieRoku = zeruj->isChecked(); });
}

void TeOpcjeNumeracji::zapiszSekcje() { ZapiszOpcjeFaktur(); }

// ---- the hub --------------------------------------------------------------------------------

namespace {
struct StanUstawienDrukowania {
    // Opens option window i (transfers, invoices, printing, numbering).
    std::function<bool(int)> otworz = [](int i) {
        switch (i) {
        case 0: return PokazOpcjePrzelewow();
        case 1: return PokazOpcjeFaktur();
        case 2: return PokazOpcjeDruku();
        default: return PokazOpcjeNumeracji();
        }
    };
};
} // namespace

std::function<bool(int)>& TeUstawieniaDrukowania::Otworz() { return srodowisko().stan<StanUstawienDrukowania>().otworz; }

TeUstawieniaDrukowania::TeUstawieniaDrukowania(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeUstawieniaDrukowania"));
    setWindowTitle(QStringLiteral("Ustawienia drukowania"));
    auto* siatka = new QGridLayout(this);
    const struct {
        TqorColorButton** b;
        const char* nazwa;
        QString napis, opis;
    } wiersze[] = {
        {&bPrzelewy, "bPrzelewy", QStringLiteral("Opcje przelewów... >"),
         QStringLiteral("Ustaw parametry drukowania przelewów, przesunięcia na formularzach, czcionki wypełniania formularzy itd.")},
        {&bFaktury, "bFaktury", QStringLiteral("Opcje faktur... >"),
         QStringLiteral("Ustaw czcionki drukowania faktur, teksty potwierdzeń, ilość kopii faktury, układ wydruku itd.")},
        {&bInne, "bInne", QStringLiteral("Opcje innych druków... >"),
         QStringLiteral("Ustaw czcionki drukowania różnych druków, opcje drukowania kopert i stron adresowych...")},
        {&bNumeracja, "bNumeracja", QStringLiteral("Numeracja dokumentów... >"),
         QStringLiteral("Formaty numerów różnych dokumentów - faktur, rachunków, dokumentów kasowych, magazynowych itd.")},
    };
    int i = 0;
    for (const auto& w : wiersze) {
        *w.b = przycisk(this, QString::fromLatin1(w.nazwa), w.napis);
        auto* opis = new QLabel(w.opis, this);
        opis->setWordWrap(true);
        opis->setMinimumWidth(320);
        siatka->addWidget(*w.b, i, 0, Qt::AlignTop);
        siatka->addWidget(opis, i, 1);
        const int indeks = i;
        (*w.b)->OnClick = [this, indeks](QObject*) {
            if (Otworz()(indeks)) potwierdzono = true;
        };
        ++i;
    }
    bZapiszWszystko = przycisk(this, QStringLiteral("bZapiszWszystko"), QStringLiteral("Zapisz wszystkie opcje"));
    bZapiszWszystko->OnClick = [this](QObject*) {
        ZapiszWszystkieOpcje();
        done(potwierdzono ? 1 : 2);
    };
    siatka->addWidget(bZapiszWszystko, i, 0, 1, 2, Qt::AlignRight);
}

bool UstawieniaDrukowania()
{
    TeUstawieniaDrukowania d(QApplication::activeWindow());
    d.exec();
    return d.potwierdzono;
}

bool PokazOpcjeDruku()
{
    TeOpcjeDruku d(QApplication::activeWindow());
    return d.exec() == 1;
}
bool PokazOpcjeFaktur()
{
    TeOpcjeFaktur d(QApplication::activeWindow());
    return d.exec() == 1;
}
bool PokazOpcjePrzelewow()
{
    TeOpcjePrzelewow d(QApplication::activeWindow());
    return d.exec() == 1;
}
bool PokazOpcjeNumeracji()
{
    TeOpcjeNumeracji d(QApplication::activeWindow());
    return d.exec() == 1;
}

} // namespace qor::druk
