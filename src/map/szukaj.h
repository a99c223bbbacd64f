#pragma once
// Search by postal code and by place name over the county tree, and their flows on the main window.
//
// Both searches walk the tree voivodeship by voivodeship, county by county, and match plain
// substrings in the county's own texts:
//   postal code  the query, read as "NN-NNN" when it is a whole code typed otherwise
//                (poczta::UjednolicKod), occurs in `KodyPocztowe` (case-sensitive)
//   place name   the query occurs, ignoring letter case (Polish rules), in `Nazwa`, `Miasta`,
//                `Gminy` or `Miasto`
// An empty query finds nothing. A single hit becomes the current county; several are offered in
// the pick dialog `pdMiastaGminy`; the outcome is always reported in a message.
#include <QList>
#include <QString>

#include "map/miastagminy.h"

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

class TListaWyboru;

// --- the searches -------------------------------------------------------------------------------
struct WynikSzukania {
    QString tekst;           // "%s (%s, woj. %s)": county Nazwa, Miasto, voivodeship Nazwa
    TPowiat* powiat = nullptr;
};
QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w);

QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& kod);
// Counties where the text is a whole name come first (see szukaj.cpp), each group in tree order.
// Then the counties found through the postal towns database: a place of "Miasta.dat" with this
// very name gives the counties whose codes hold its code ("… – przez miejscowość X (NN-NNN)").
QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa);
// The line above the pick list of several results: "Szukano „Ryn”: znaleziono 3 powiaty".
QString NaglowekWynikow(const QString& szukany, int liczba);
// The place-name search keeps the upper-cased texts of every county between searches and
// refreshes a county's entry only when its texts changed; this drops them all.
void ZapomnijWielkieLitery();

// The last queries of the run (the defaults of the query dialogs). Cleared at shutdown.
QString& OstatniKod();
QString& OstatniaNazwa();

// Messages of the searches.
QString KomunikatZnalezionego(const TPowiat& p);  // "Znalazłem powiat:" CR LF OpisPowiatu
QString KomunikatBrakuKodu(const QString& kod);    // "Nie znalazłem powiatu, który miałby kod " + kod + "."
QString KomunikatBrakuMiejscowosci(const QString& nazwa);

// --- the flows on the main window -------------------------------------------------------------
// What the searches need of the main window.
class OknoSzukania {
public:
    virtual ~OknoSzukania() = default;
    virtual QString TekstKodu() const = 0;              // eKod
    virtual void UstawTekstKodu(const QString& t) = 0;
    virtual QString TekstNazwy() const = 0;             // eSzukaj
    virtual void UstawTekstNazwy(const QString& t) = 0;
    virtual void PokazPanelSzukania(bool naWierzch) = 0; // pSzukaj shown (and brought to the front)
    virtual TListaWyboru& ListaMiastIGmin() = 0;         // pdMiastaGminy
    virtual void UstawPowiat(TPowiat* p) = 0;            // make a county (or none) current
    virtual TPowiat* Biezacy() const = 0;
    virtual void Zaznacz(TWojewodztwo* w, TPowiat* p) = 0;
    virtual void Odmaluj() = 0;
};

// The query dialogs are input boxes (ui::ZapytajOTekst); a cancelled one ends the search.

// The postal-code search; with `zPytaniem` the query dialog "Szukaj kodu" comes first.
void SzukajKodu(OknoSzukania& okno, bool zPytaniem);
// The place-name search; with `zPytaniem` the query dialog "Szukaj miejscowości" comes first.
void SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem);

} // namespace qor::mapa
