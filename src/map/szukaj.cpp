#include "map/szukaj.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "app/okna/kursory.h"
#include "map/lista_wyboru.h"
#include "map/model/powiaty.h"
#include "persistence/komunikaty.h"
#include "postal/kody.h"
#include "ui/qorInputBox.h"

namespace qor::mapa {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Choosing the county from the results, then the report and the marking.
KoniecSzukania Wybierz(OknoSzukania& okno, const QList<WynikSzukania>& wyniki, const QString& szukany, const QString& komunikatBraku,
                       FormaKomunikatu forma)
{
    bool anulowany = false;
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
        anulowany = !wybrany;
        okno.UstawPowiat(wybrany);
    } else {
        okno.UstawPowiat(nullptr);
    }
    TPowiat* biezacy = okno.Biezacy();
    okno.Zaznacz(nullptr, biezacy);
    okno.Odmaluj();
    if (biezacy) okno.Wysrodkuj(biezacy);
    // The map shows the result before the message covers it; a cancelled pick says nothing.
    if (!anulowany) {
        const QString tekst = biezacy ? KomunikatZnalezionego(*biezacy) : komunikatBraku;
        if (forma == FormaKomunikatu::ZKluczem) KomunikatZKluczem(tekst, QString::fromLatin1(KluczKomunikatuSzukania), true);
        else Komunikat(tekst);
    }
    if (biezacy) return KoniecSzukania::Znaleziony;
    return anulowany ? KoniecSzukania::AnulowanyWybor : KoniecSzukania::Brak;
}
} // namespace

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

KoniecSzukania SzukajKodu(OknoSzukania& okno, bool zPytaniem, FormaKomunikatu forma)
{
    okno.PokazPanelSzukania(true);
    OstatniKod() = okno.TekstKodu();
    if (zPytaniem) {
        const std::optional<QString> kod = ui::ZapytajOTekst(QStringLiteral("Szukaj kodu"), QStringLiteral("Wpisz kod"), OstatniKod());
        if (!kod) return KoniecSzukania::Anulowane;
        OstatniKod() = *kod;
    }
    // "00950", "00 950", "00–950": the code as people type it is shown and searched as "00-950".
    OstatniKod() = poczta::UjednolicKod(OstatniKod());
    okno.UstawTekstKodu(OstatniKod());
    QList<WynikSzukania> wyniki;
    {
        app::KursorZajety kursor;
        wyniki = ZnajdzPowiatyKodu(OstatniKod(), app::KursorZajety::Klatka);
    }
    return Wybierz(okno, wyniki, OstatniKod(), KomunikatBrakuKodu(okno.TekstKodu()), forma);
}

KoniecSzukania SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem, FormaKomunikatu forma)
{
    okno.PokazPanelSzukania(false);
    OstatniaNazwa() = okno.TekstNazwy();
    if (zPytaniem) {
        const std::optional<QString> nazwa = ui::ZapytajOTekst(QStringLiteral("Szukaj miejscowości"),
                                                               QStringLiteral("Wpisz nazwę miejscowości"), OstatniaNazwa());
        if (!nazwa) return KoniecSzukania::Anulowane;
        OstatniaNazwa() = *nazwa;
    }
    okno.UstawTekstNazwy(OstatniaNazwa());
    QList<WynikSzukania> wyniki;
    {
        app::KursorZajety kursor;
        wyniki = ZnajdzPowiatyMiejscowosci(OstatniaNazwa(), app::KursorZajety::Klatka);
    }
    return Wybierz(okno, wyniki, OstatniaNazwa(), KomunikatBrakuMiejscowosci(okno.TekstNazwy()), forma);
}

} // namespace qor::mapa
