#include "map/szukaj.h"

#include <QCursor>
#include <QGuiApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>

#include "app/kursory.h"
#include "map/karvo.h"
#include "map/lista_wyboru.h"
#include "map/model/powiaty.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/porownanie.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"

namespace qor::mapa {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Upper-cased texts of one county, kept with the texts they were made from.
struct WielkieTeksty {
    QString nazwa, miasta, gminy, miasto;       // as they were
    QString wNazwa, wMiasta, wGminy, wMiasto;   // upper-cased
};
QHash<const TPowiat*, WielkieTeksty>& pamiecWielkich()
{
    static QHash<const TPowiat*, WielkieTeksty> h;
    return h;
}

const WielkieTeksty& Wielkie(const TPowiat& p)
{
    WielkieTeksty& w = pamiecWielkich()[&p];
    // Texts assigned from one another share their data, so an unchanged text compares at once.
    if (w.nazwa != p.Nazwa || w.wNazwa.isNull()) {
        w.nazwa = p.Nazwa;
        w.wNazwa = WielkieLitery(p.Nazwa);
    }
    if (w.miasta != p.Miasta || w.wMiasta.isNull()) {
        w.miasta = p.Miasta;
        w.wMiasta = WielkieLitery(p.Miasta);
    }
    if (w.gminy != p.Gminy || w.wGminy.isNull()) {
        w.gminy = p.Gminy;
        w.wGminy = WielkieLitery(p.Gminy);
    }
    if (w.miasto != p.Miasto || w.wMiasto.isNull()) {
        w.miasto = p.Miasto;
        w.wMiasto = WielkieLitery(p.Miasto);
    }
    return w;
}

QList<WynikSzukania> Znajdz(const std::function<bool(TPowiat&)>& pasuje)
{
    QList<WynikSzukania> wyniki;
    DlaKazdegoWojewodztwa([&](int i, TWojewodztwo& w) {
        KursorZajety::Klatka(i);
        DlaKazdegoPowiatu(w, [&](int, TPowiat& p) {
            try {
                if (pasuje(p)) wyniki.append({TekstWyniku(p, w), &p});
            } catch (...) {
                // a county that cannot be read is skipped
            }
        });
    });
    return wyniki;
}

// Choosing the county from the results, then the report and the marking.
void Wybierz(OknoSzukania& okno, const QList<WynikSzukania>& wyniki, const QString& komunikatBraku)
{
    TListaWyboru& lista = okno.ListaMiastIGmin();
    lista.Clear();
    for (const auto& w : wyniki) lista.Add(w.tekst, ObiektMapy{nullptr, w.powiat});
    if (wyniki.size() == 1) {
        okno.UstawPowiat(wyniki.constFirst().powiat);
    } else if (wyniki.size() > 1) {
        lista.ItemIndex = -1;
        TPowiat* wybrany = lista.Execute() ? lista.Wybrany().powiat : nullptr;
        okno.UstawPowiat(wybrany);
    } else {
        okno.UstawPowiat(nullptr);
    }
    TPowiat* biezacy = okno.Biezacy();
    Komunikat(biezacy ? KomunikatZnalezionego(*biezacy) : komunikatBraku);
    okno.Zaznacz(nullptr, biezacy);
    okno.Odmaluj();
}
} // namespace

namespace {
int zajetych = 0; // busy cursors in force
}

KursorZajety::KursorZajety()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(app::KlatkaPetli(0));
        aktywny_ = true;
        ++zajetych;
    }
}

KursorZajety::~KursorZajety()
{
    if (!aktywny_) return;
    --zajetych;
    QGuiApplication::restoreOverrideCursor();
}

void KursorZajety::Klatka(int i)
{
    if (zajetych > 0) QGuiApplication::changeOverrideCursor(app::KlatkaPetli(i));
}

// --- the county tree --------------------------------------------------------------------------

void DlaKazdegoWojewodztwa(const std::function<void(int, TWojewodztwo&)>& akcja)
{
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i)
        if (TWojewodztwo* w = WojewodztwoNr(i)) akcja(i, *w);
}

void DlaKazdegoPowiatu(TWojewodztwo& w, const std::function<void(int, TPowiat&)>& akcja)
{
    const int n = w.LiczbaPowiatow();
    for (int i = 0; i < n; ++i)
        if (TPowiat* p = w.Powiat(i)) akcja(i, *p);
}

QString NazwaWojewodztwa(const TWojewodztwo& w) { return w.Nazwa; }
QPoint PunktPowiatu(const TPowiat& p) { return p.Punkt; }
void UstawPunktPowiatu(TPowiat& p, QPoint punkt) { p.Punkt = punkt; }

// --- the searches -------------------------------------------------------------------------------

QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w)
{
    return QStringLiteral("%1 (%2, woj. %3)").arg(p.Nazwa, p.Miasto, w.Nazwa);
}

QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& kod)
{
    if (kod.isEmpty()) return {};
    return Znajdz([&](TPowiat& p) { return p.KodyPocztowe.contains(kod); });
}

QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa)
{
    if (nazwa.isEmpty()) return {};
    const QString szukana = WielkieLitery(nazwa);
    return Znajdz([&](TPowiat& p) {
        const WielkieTeksty& w = Wielkie(p);
        return w.wNazwa.contains(szukana) || w.wMiasta.contains(szukana) || w.wGminy.contains(szukana)
            || w.wMiasto.contains(szukana);
    });
}

void ZapomnijWielkieLitery() { pamiecWielkich().clear(); }

QString& OstatniKod()
{
    static QString t;
    return t;
}

QString& OstatniaNazwa()
{
    static QString t;
    return t;
}

QString KomunikatZnalezionego(const TPowiat& p) { return QStringLiteral("Znalazłem powiat:") + kCrLf + OpisPowiatu(&p); }

QString KomunikatBrakuKodu(const QString& kod)
{
    return QStringLiteral("Nie znalazłem powiatu, który miałby kod ") + kod + QStringLiteral(".");
}

QString KomunikatBrakuMiejscowosci(const QString& nazwa)
{
    return QStringLiteral("Nie znalazłem powiatu, który zawierałby miejscowość o nazwie ") + nazwa + QStringLiteral(".");
}

// --- the flows ----------------------------------------------------------------------------------

bool ZapytajOTekst(const QString& tytul, const QString& pytanie, QString& tekst)
{
    const QVariant v = zapytaj({QStringLiteral("wprowadzTekst"),
                                {{QStringLiteral("tytul"), tytul},
                                 {QStringLiteral("zacheta"), pytanie},
                                 {QStringLiteral("domyslny"), tekst}}});
    if (!v.isValid()) return false;
    tekst = v.toString();
    return true;
}

void SzukajKodu(OknoSzukania& okno, bool zPytaniem)
{
    okno.PokazPanelSzukania(true);
    OstatniKod() = okno.TekstKodu();
    if (zPytaniem && !ZapytajOTekst(QStringLiteral("Szukaj kodu"), QStringLiteral("Wpisz kod"), OstatniKod())) return;
    okno.UstawTekstKodu(OstatniKod());
    QList<WynikSzukania> wyniki;
    {
        KursorZajety kursor;
        wyniki = ZnajdzPowiatyKodu(OstatniKod());
    }
    Wybierz(okno, wyniki, KomunikatBrakuKodu(okno.TekstKodu()));
}

void SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem)
{
    okno.PokazPanelSzukania(false);
    OstatniaNazwa() = okno.TekstNazwy();
    if (zPytaniem
        && !ZapytajOTekst(QStringLiteral("Szukaj miejscowości"), QStringLiteral("Wpisz nazwę miejscowości"), OstatniaNazwa()))
        return;
    okno.UstawTekstNazwy(OstatniaNazwa());
    QList<WynikSzukania> wyniki;
    {
        KursorZajety kursor;
        wyniki = ZnajdzPowiatyMiejscowosci(OstatniaNazwa());
    }
    Wybierz(okno, wyniki, KomunikatBrakuMiejscowosci(okno.TekstNazwy()));
}

// --- the main window -----------------------------------------------------------------------------

QString OknoKarvo::TekstKodu() const { return okno_.eKod ? okno_.eKod->text() : QString(); }
void OknoKarvo::UstawTekstKodu(const QString& t)
{
    if (okno_.eKod) okno_.eKod->setText(t);
}
QString OknoKarvo::TekstNazwy() const { return okno_.eSzukaj ? okno_.eSzukaj->text() : QString(); }
void OknoKarvo::UstawTekstNazwy(const QString& t)
{
    if (okno_.eSzukaj) okno_.eSzukaj->setText(t);
}
void OknoKarvo::PokazPanelSzukania(bool naWierzch)
{
    if (!okno_.pSzukaj) return;
    okno_.pSzukaj->show();
    if (naWierzch) okno_.pSzukaj->raise();
}
TListaWyboru& OknoKarvo::ListaMiastIGmin() { return *okno_.pdMiastaGminy; }
void OknoKarvo::UstawPowiat(TPowiat* p) { okno_.UstawPowiat(p); }
TPowiat* OknoKarvo::Biezacy() const { return okno_.Biezacy(); }
void OknoKarvo::Zaznacz(TWojewodztwo* w, TPowiat* p) { okno_.Zaznacz(w, p); }
void OknoKarvo::Odmaluj() { okno_.Odmaluj(); }
void OknoKarvo::WybierzWLu(const ObiektMapy& obiekt)
{
    if (okno_.lu) okno_.lu->setCurrentIndex(okno_.PozycjaObiektu(obiekt));
    okno_.luChange();
}

void SzukajKodu(TeKarvo& okno, bool zPytaniem)
{
    OknoKarvo o(okno);
    SzukajKodu(static_cast<OknoSzukania&>(o), zPytaniem);
}

void SzukajMiejscowosci(TeKarvo& okno, bool zPytaniem)
{
    OknoKarvo o(okno);
    SzukajMiejscowosci(static_cast<OknoSzukania&>(o), zPytaniem);
}

void PokazListeMiastIGmin(TeKarvo& okno)
{
    OknoKarvo o(okno);
    PokazListeMiastIGmin(static_cast<OknoListyMiast&>(o));
}

} // namespace qor::mapa
