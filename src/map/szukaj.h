#pragma once
// The flows of the search by postal code and by place name on the main window. The searches
// themselves are the model's (map/model/szukanie.h).
//
// A single hit becomes the current county and is centred on the map; several are offered in the
// pick dialog `pdMiastaGminy`; the outcome is reported in a message, except when the user
// cancelled the query or the pick. A search the user made in the window reports through the keyed
// form of the message ("nie pokazuj więcej takich informacji": the status bar and the panel then
// tell the result alone); a command of another program keeps the plain message its caller waits on.
#include <QList>
#include <QString>

#include "map/miastagminy.h"
#include "map/model/szukanie.h"

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

class TListaWyboru;

// The last queries of the run (the defaults of the query dialogs). Cleared at shutdown.
QString& OstatniKod();
QString& OstatniaNazwa();

// Messages of the searches.
QString KomunikatZnalezionego(const TPowiat& p); // "Znalazłem powiat:" CR LF OpisPowiatu
QString KomunikatBrakuKodu(const QString& kod);  // "Nie znalazłem powiatu, który miałby kod " + kod + "."
QString KomunikatBrakuMiejscowosci(const QString& nazwa);

// --- the flows on the main window -------------------------------------------------------------
// What the searches need of the main window.
class OknoSzukania {
public:
    virtual ~OknoSzukania() = default;
    virtual QString TekstKodu() const = 0; // eKod
    virtual void UstawTekstKodu(const QString& t) = 0;
    virtual QString TekstNazwy() const = 0; // eSzukaj
    virtual void UstawTekstNazwy(const QString& t) = 0;
    virtual void PokazPanelSzukania(bool naWierzch) = 0; // pSzukaj shown (and brought to the front)
    virtual TListaWyboru& ListaMiastIGmin() = 0;         // pdMiastaGminy
    virtual void UstawPowiat(TPowiat* p) = 0;            // make a county (or none) current
    virtual TPowiat* Biezacy() const = 0;
    virtual void Zaznacz(TWojewodztwo* w, TPowiat* p) = 0;
    virtual void Odmaluj() = 0;
    // The county found is brought to the middle of the map area (at any scale).
    virtual void Wysrodkuj(TPowiat* p) = 0;
};

// How a search ended.
enum class KoniecSzukania {
    Anulowane,      // the query dialog was cancelled: nothing changed, nothing reported
    AnulowanyWybor, // several results, the pick dialog cancelled: no county, nothing reported
    Znaleziony,     // a county is current
    Brak,           // nothing found (reported)
};
// The form of the result message.
enum class FormaKomunikatu {
    Zwykla,   // Komunikat: the commands of other programs, whose callers wait on it
    ZKluczem, // KomunikatZKluczem with silencing offered: the searches made in the window
};
// The key of the result message of the window's searches (setting "DontShowAgain"/key).
inline constexpr const char* KluczKomunikatuSzukania = "Orba.WynikSzukania";

// The query dialogs are input boxes (ui::ZapytajOTekst); a cancelled one ends the search.

// The postal-code search; with `zPytaniem` the query dialog "Szukaj kodu" comes first.
KoniecSzukania SzukajKodu(OknoSzukania& okno, bool zPytaniem, FormaKomunikatu forma = FormaKomunikatu::Zwykla);
// The place-name search; with `zPytaniem` the query dialog "Szukaj miejscowości" comes first.
KoniecSzukania SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem, FormaKomunikatu forma = FormaKomunikatu::Zwykla);

} // namespace qor::mapa
