#include "map/szukaj.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "app/okna/kursory.h"
#include "map/lista_wyboru.h"
#include "map/model/powiaty.h"
#include "persistence/dziennik.h"
#include "persistence/komunikaty.h"
#include "persistence/porownanie.h"
#include "postal/kody.h"
#include "ui/qorInputBox.h"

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
    PrzejdzDrzewo([](int iw, TWojewodztwo&) { app::KursorZajety::Klatka(iw); },
                  [&](int, TWojewodztwo& w, int, TPowiat& p) {
                      try {
                          if (pasuje(p)) wyniki.append({TekstWyniku(p, w), &p});
                      } catch (...) {
                          // a county that cannot be read is skipped
                          Ostrzezenie(QStringLiteral("Szukanie pominęło powiat, którego nie dało się odczytać."));
                      }
                  });
    return wyniki;
}

// Choosing the county from the results, then the report and the marking.
void Wybierz(OknoSzukania& okno, const QList<WynikSzukania>& wyniki, const QString& szukany, const QString& komunikatBraku)
{
    TListaWyboru& lista = okno.ListaMiastIGmin();
    lista.Clear();
    for (const auto& w : wyniki) lista.Add(w.tekst, ObiektMapy{nullptr, w.powiat});
    if (wyniki.size() == 1) {
        okno.UstawPowiat(wyniki.constFirst().powiat);
    } else if (wyniki.size() > 1) {
        lista.ItemIndex = -1;
        lista.Naglowek = NaglowekWynikow(szukany, int(wyniki.size()));
        const bool wybrano = lista.Execute();
        lista.Naglowek.clear(); // the towns list shares the dialog
        TPowiat* wybrany = wybrano ? lista.Wybrany().powiat : nullptr;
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

// --- the searches -------------------------------------------------------------------------------

QString NaglowekWynikow(const QString& szukany, int liczba)
{
    const int d = liczba % 10, s = liczba % 100;
    const QString powiaty = liczba == 1                              ? QStringLiteral("powiat")
                            : (d >= 2 && d <= 4 && (s < 12 || s > 14)) ? QStringLiteral("powiaty")
                                                                       : QStringLiteral("powiatów");
    return QStringLiteral("Szukano „%1”: znaleziono %2 %3").arg(szukany).arg(liczba).arg(powiaty);
}

QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w)
{
    return QStringLiteral("%1 (%2, woj. %3)").arg(p.Nazwa, p.Miasto, w.Nazwa);
}

QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& tekst)
{
    const QString kod = poczta::UjednolicKod(tekst);
    if (kod.isEmpty()) return {};
    return Znajdz([&](TPowiat& p) { return p.KodyPocztowe.contains(kod); });
}

QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa)
{
    if (nazwa.isEmpty()) return {};
    const QString szukana = WielkieLitery(nazwa);
    QList<WynikSzukania> wyniki = Znajdz([&](TPowiat& p) {
        const WielkieTeksty& w = Wielkie(p);
        return w.wNazwa.contains(szukana) || w.wMiasta.contains(szukana) || w.wGminy.contains(szukana)
            || w.wMiasto.contains(szukana);
    });
    // Counties where the text is a whole name (the county, its city, one of its towns or
    // communes) come first, each group in tree order: "Ryn" lists the county of Ryn before those
    // of Krynica or Krynki.
    auto calaNazwa = [&](const WynikSzukania& r) {
        const WielkieTeksty& w = Wielkie(*r.powiat);
        if (w.wNazwa == szukana || w.wMiasto == szukana) return true;
        for (const QString* lista : {&w.wMiasta, &w.wGminy})
            for (const QString& linia : lista->split(kCrLf, Qt::SkipEmptyParts))
                if (linia == szukana) return true;
        return false;
    };
    std::stable_partition(wyniki.begin(), wyniki.end(), calaNazwa);
    // A place of the postal towns database ("Miasta.dat") with this very name, which no county's
    // texts name (a village with its own post office), finds its county through its postal code.
    if (tQorList* miasta = poczta::ListaMiast()) {
        miasta->EnsureLoaded();
        QSet<const TPowiat*> sa;
        for (const auto& r : wyniki) sa.insert(r.powiat);
        const int n = miasta->Count();
        for (int i = 0; i < n; ++i) {
            auto* m = dynamic_cast<TMiasto*>(miasta->Items(i));
            if (!m || m->Kod.isEmpty() || m->Nazwa.size() != nazwa.trimmed().size() || WielkieLitery(m->Nazwa) != szukana) continue;
            PrzejdzDrzewo([](int, TWojewodztwo&) {},
                          [&](int, TWojewodztwo& w, int, TPowiat& p) {
                              if (sa.contains(&p) || !p.KodyPocztowe.contains(m->Kod)) return;
                              sa.insert(&p);
                              wyniki.append({TekstWyniku(p, w) + QStringLiteral(" – przez miejscowość %1 (%2)").arg(m->Nazwa, m->Kod), &p});
                          });
        }
    }
    return wyniki;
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

void SzukajKodu(OknoSzukania& okno, bool zPytaniem)
{
    okno.PokazPanelSzukania(true);
    OstatniKod() = okno.TekstKodu();
    if (zPytaniem) {
        const std::optional<QString> kod = ui::ZapytajOTekst(QStringLiteral("Szukaj kodu"), QStringLiteral("Wpisz kod"), OstatniKod());
        if (!kod) return;
        OstatniKod() = *kod;
    }
    // "00950", "00 950", "00–950": the code as people type it is shown and searched as "00-950".
    OstatniKod() = poczta::UjednolicKod(OstatniKod());
    okno.UstawTekstKodu(OstatniKod());
    QList<WynikSzukania> wyniki;
    {
        app::KursorZajety kursor;
        wyniki = ZnajdzPowiatyKodu(OstatniKod());
    }
    Wybierz(okno, wyniki, OstatniKod(), KomunikatBrakuKodu(okno.TekstKodu()));
}

void SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem)
{
    okno.PokazPanelSzukania(false);
    OstatniaNazwa() = okno.TekstNazwy();
    if (zPytaniem) {
        const std::optional<QString> nazwa =
            ui::ZapytajOTekst(QStringLiteral("Szukaj miejscowości"), QStringLiteral("Wpisz nazwę miejscowości"), OstatniaNazwa());
        if (!nazwa) return;
        OstatniaNazwa() = *nazwa;
    }
    okno.UstawTekstNazwy(OstatniaNazwa());
    QList<WynikSzukania> wyniki;
    {
        app::KursorZajety kursor;
        wyniki = ZnajdzPowiatyMiejscowosci(OstatniaNazwa());
    }
    Wybierz(okno, wyniki, OstatniaNazwa(), KomunikatBrakuMiejscowosci(okno.TekstNazwy()));
}

} // namespace qor::mapa
