#pragma once
// The county tree: voivodeships (`TWojewodztwo`) each owning the list of its counties
// (`TPowiat`), held by the global list `Wojewodztwa`, and its file "woj1999.dat" in the program
// folder (an object-list file of `TWojewodztwo` records, type 232 each).
//
// Every walk over the map goes voivodeship by voivodeship, county by county, in stored order.
//
// Stored form of a county (type 231): Nazwa, Miasto, Miasta, Gminy, Rezerwa1, KodyPocztowe (six
// texts); Punkt as an 8-byte block (X, then Y, 4-byte little-endian signed each); Rodzaj as a
// 1-byte block; Siedziba, Rezerwa2 (two texts); RezerwaBlok (13 bytes).
// Stored form of a voivodeship (type 232): Nazwa, Rezerwa1, Rezerwa2 (three texts); RezerwaBlok
// (256 bytes); then the county list's own list record (no type id in front of the list; each
// county in it preceded by 231).
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>

#include "persistence/listy.h"
#include "persistence/obiekty.h"

class TWojewodztwo;

class TPowiat : public qor::tQorObject {
public:
    TPowiat() = default;
    explicit TPowiat(qor::tPusty p) : tQorObject(p) {}

    quint8 Rodzaj = 1;                   // 0 city with county rights ("powiat grodzki"), 1 land county ("powiat ziemski")
    QString Nazwa;                       // as it follows the word "powiat" (a city county: the city's name)
    QString Miasto;                      // the city itself or the seat town (nominative), shown in lists and labels
    QByteArray Rezerwa1;                 // kept as stored
    QString KodyPocztowe;                // postal codes NN-NNN as free text (searched by substring)
    QByteArray Rezerwa2;                 // kept as stored
    QString Miasta;                      // towns, one a line, every line ended by CR LF
    QString Gminy;                       // communes, the same way
    QString Siedziba;                    // the seat as used after "z siedzibą władz w" (land counties)
    QPoint Punkt;                        // a pixel inside the county's area at 1:1; (0, 0) = not placed yet
    TWojewodztwo* Wojewodztwo = nullptr; // not stored; set after loading
    bool Zaznaczony = false;             // not stored; painted red
    std::array<char, 13> RezerwaBlok{};  // kept as stored, zero for a new county

    void Load(qor::tQorStream& s) override;
    void Store(qor::tQorStream& s) override;
    QStringList NazwyPol() const override;
    QList<FormaPola> FormyPol() const override;
};

class TWojewodztwo : public qor::tQorObject {
public:
    TWojewodztwo() = default;
    explicit TWojewodztwo(qor::tPusty p) : tQorObject(p) {}
    ~TWojewodztwo() override;
    TWojewodztwo(const TWojewodztwo&) = delete;
    TWojewodztwo& operator=(const TWojewodztwo&) = delete;

    QString Nazwa;                       // as it follows the word "województwo" ("dolnośląskie")
    QByteArray Rezerwa1;                 // kept as stored
    QByteArray Rezerwa2;                 // kept as stored
    qor::tQorList* Powiaty = nullptr;    // owned; made on first need (ListaPowiatow)
    std::array<char, 256> RezerwaBlok{}; // kept as stored

    qor::tQorList& ListaPowiatow(); // the county list, made when absent
    int LiczbaPowiatow() const { return Powiaty ? Powiaty->Count() : 0; }
    TPowiat* Powiat(int i) const; // raw entry i (no bounds check beyond the list's own)
    // Appends a county (owned from now on) and sets its `Wojewodztwo`.
    TPowiat* DodajPowiat(TPowiat* p);

    void Load(qor::tQorStream& s) override;
    void Store(qor::tQorStream& s) override;
    QStringList NazwyPol() const override;
};

// The voivodeship list `Wojewodztwa`: the county tree the map model keeps in the environment
// (stanTrwaly: kept to the end of the run, whatever a test drops between its cases). It reads and is assigned like the list's pointer; null
// before the county-data start hook (or `NowaListaWojewodztw`).
class DostepWojewodztw {
public:
    qor::tQorList* operator->() const { return drzewo(); }
    operator qor::tQorList*() const { return drzewo(); }
    const DostepWojewodztw& operator=(qor::tQorList* lista) const
    {
        drzewo() = lista;
        return *this;
    }

private:
    static qor::tQorList*& drzewo();
};
inline constexpr DostepWojewodztw Wojewodztwa{};

int LiczbaWojewodztw();
TWojewodztwo* WojewodztwoNr(int i);
// Frees the tree (voivodeships, their counties) and starts a new empty list. Whoever keeps
// references to counties (the main window) must drop them first.
qor::tQorList* NowaListaWojewodztw();

// Legend table: row 0 "powiat grodzki" lime, 1 "powiat ziemski" yellow, 2 "granica powiatu"
// black, 3 the map caption white, 4 (no name) red.
struct WierszLegendy {
    QString nazwa;
    QRgb kolor;
};
const std::array<WierszLegendy, 5>& Legenda();
// Row 4 (red) when the county is marked, else row `Rodzaj`; black when there is no county,
// yellow (row 1) for a kind outside the table.
QRgb KolorPowiatu(const TPowiat* p);

// "powiat %s" CR LF "z siedzibą władz w %s" (Nazwa, Siedziba), or for a city county
// "%s" CR LF "miasto na prawach powiatu" (Miasto); then CR LF "województwo: " and the
// voivodeship's name when the county has one. "-" when it cannot be composed.
QString OpisPowiatu(const TPowiat* p);
// The preposition before a seat in the locative: "we" for "Wrocławiu", "Włocławku", "w" otherwise.
QString PrzyimekSiedziby(const QString& miejscownik);

// Full path of "woj1999.dat" where it is saved: the user's data folder
// (qor::srodowisko().plikDoZapisu); until the first save it is read from the program's shipped
// file in its place (qor::srodowisko().sciezkaOdczytu).
QString PlikWojewodztw();
// The copy made before every save: "Kopia woj1999.dat" in the same folder.
QString PlikKopiiWojewodztw();

// Registers TPowiat (231) and TWojewodztwo (232); safe to call more than once.
void RejestrujTypyPowiatow();

// Reads "woj1999.dat" into a new `Wojewodztwa` (the start-up load). On a missing, unreadable or
// empty file shows "Nie udało się odczytać informacji o nowych województwach!" and goes on with
// whatever was read.
void WczytajWojewodztwa();
// Writes `Wojewodztwa` to "woj1999.dat" after copying the old file to "Kopia woj1999.dat"; does
// nothing for an absent or empty list. Failures are shown as "Nie udało się zachować bazy!",
// the path and the error. Returns true when the file was written.
bool ZachowajWojewodztwa();

namespace qor::mapa {
// The one walk of the county tree: voivodeship by voivodeship, county by county, in stored order,
// with their indices (from 0). `naWojewodztwo(iw, w)` comes before the counties of each
// voivodeship, `naPowiat(iw, w, ip, p)` for each county; entries that are not counties or
// voivodeships are skipped. A template, so that the walks of every click cost no calls.
template <class NaWojewodztwo, class NaPowiat>
void PrzejdzDrzewo(NaWojewodztwo&& naWojewodztwo, NaPowiat&& naPowiat)
{
    const int n = LiczbaWojewodztw();
    for (int i = 0; i < n; ++i) {
        TWojewodztwo* w = WojewodztwoNr(i);
        if (!w) continue;
        naWojewodztwo(i, *w);
        const int m = w->LiczbaPowiatow();
        for (int j = 0; j < m; ++j)
            if (TPowiat* p = w->Powiat(j)) naPowiat(i, *w, j, *p);
    }
}
// Every county of the tree.
template <class NaPowiat>
void KazdyPowiat(NaPowiat&& naPowiat)
{
    PrzejdzDrzewo([](int, TWojewodztwo&) {}, naPowiat);
}

// Registers the county-data start hook (step 7: types, then `WczytajWojewodztwa`) and the
// county types for RejestrujWszystkieTypy. Called once by the program entry.
void ZarejestrujDaneMapy();
} // namespace qor::mapa
