#pragma once
// Search by postal code and by place name over the county tree, and their flows on the main window.
//
// Both searches walk the tree voivodeship by voivodeship, county by county, and match plain
// substrings in the county's own texts:
//   postal code  the query occurs in `KodyPocztowe` (case-sensitive)
//   place name   the query occurs, ignoring letter case (Polish rules), in `Nazwa`, `Miasta`,
//                `Gminy` or `Miasto`
// An empty query finds nothing. A single hit becomes the current county; several are offered in
// the pick dialog `pdMiastaGminy`; the outcome is always reported in a message.
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

#include "map/miastagminy.h"

class TPowiat;
class TWojewodztwo;
class TeKarvo;

namespace qor::mapa {

class TListaWyboru;

// --- the county tree --------------------------------------------------------------------------
// Every voivodeship with its index, in stored order.
void DlaKazdegoWojewodztwa(const std::function<void(int indeks, TWojewodztwo& w)>& akcja);
// Every county of a voivodeship with its index, in list order.
void DlaKazdegoPowiatu(TWojewodztwo& w, const std::function<void(int indeks, TPowiat& p)>& akcja);
QString NazwaWojewodztwa(const TWojewodztwo& w);
// The county's point (`Punkt`) as a QPoint of the picture.
QPoint PunktPowiatu(const TPowiat& p);
void UstawPunktPowiatu(TPowiat& p, QPoint punkt);

// The busy cursor while the tree is walked (nothing without a GUI application): the animation
// frame 121 + voivodeship index mod 10, moved on by `Klatka` at every voivodeship.
class KursorZajety {
public:
    KursorZajety();
    ~KursorZajety();
    static void Klatka(int indeksWojewodztwa);
    KursorZajety(const KursorZajety&) = delete;
    KursorZajety& operator=(const KursorZajety&) = delete;
private:
    bool aktywny_ = false;
};

// --- the searches -------------------------------------------------------------------------------
struct WynikSzukania {
    QString tekst;           // "%s (%s, woj. %s)": county Nazwa, Miasto, voivodeship Nazwa
    TPowiat* powiat = nullptr;
};
QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w);

QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& kod);
QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa);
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

// Query dialogs: the text typed, or false when cancelled (the text is left as it was).
// Request kind "wprowadzTekst" (ui/qorInputBox.h: "tytul", "zacheta", "domyslny"; Cancel
// answers an invalid value).
bool ZapytajOTekst(const QString& tytul, const QString& pytanie, QString& tekst);

// The postal-code search; with `zPytaniem` the query dialog "Szukaj kodu" comes first.
void SzukajKodu(OknoSzukania& okno, bool zPytaniem);
// The place-name search; with `zPytaniem` the query dialog "Szukaj miejscowości" comes first.
void SzukajMiejscowosci(OknoSzukania& okno, bool zPytaniem);

// The main window as the searches and the towns list see it.
class OknoKarvo : public OknoSzukania, public OknoListyMiast {
public:
    explicit OknoKarvo(TeKarvo& okno) : okno_(okno) {}
    QString TekstKodu() const override;
    void UstawTekstKodu(const QString& t) override;
    QString TekstNazwy() const override;
    void UstawTekstNazwy(const QString& t) override;
    void PokazPanelSzukania(bool naWierzch) override;
    TListaWyboru& ListaMiastIGmin() override;
    void UstawPowiat(TPowiat* p) override;
    TPowiat* Biezacy() const override;
    void Zaznacz(TWojewodztwo* w, TPowiat* p) override;
    void Odmaluj() override;
    void WybierzWLu(const ObiektMapy& obiekt) override;
private:
    TeKarvo& okno_;
};

// The window's commands.
void SzukajKodu(TeKarvo& okno, bool zPytaniem);
void SzukajMiejscowosci(TeKarvo& okno, bool zPytaniem);
void PokazListeMiastIGmin(TeKarvo& okno);

} // namespace qor::mapa
