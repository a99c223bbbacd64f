#pragma once
// The two county searches over the county tree, without any widget (the window's flows around
// them are map/szukaj.h; `qor powiat` and `qor miejscowosc` call them directly).
//
//   postal code  the query, read as "NN-NNN" when it is a whole code typed otherwise
//                (poczta::UjednolicKod), occurs in `KodyPocztowe` (case-sensitive)
//   place name   the query occurs in `Nazwa`, `Miasta`, `Gminy` or `Miasto`, ignoring letter case
//                and the marks of letters ("lodz" finds "Łódź", "BIALYSTOK" "Białystok")
// Both walk the tree voivodeship by voivodeship, county by county; an empty query finds nothing.
#include <QList>
#include <QString>
#include <functional>

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

struct WynikSzukania {
    QString tekst; // "%s (%s, woj. %s)": county Nazwa, Miasto, voivodeship Nazwa
    TPowiat* powiat = nullptr;
};
QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w);

// A text as the place-name search compares it: lower case, letters without their marks (ł as l,
// ó as o, é as e). Line breaks and every other character stay, so the text keeps its length.
QString KluczSzukania(QStringView tekst);

// Called with the index of each voivodeship as the walk reaches it (the busy cursor's frames).
using PostepSzukania = std::function<void(int wojewodztwo)>;

// The counties whose codes hold the code, in tree order.
QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& kod, const PostepSzukania& postep = {});

// The counties where the name occurs, best first, each rank in tree order:
//   1. a city county whose name (or city) is the whole name ("Łódź" the city),
//   2. the county seated in the town of that whole name ("łódzki wschodni", seated in Łódź),
//   3. a county with the whole name among its name, towns or communes ("Ryn" in giżycki),
//   4. the counties where it is only part of a name (Krynica, Krynki for "Ryn").
// Then the counties found through the postal towns database ("Miasta.dat", when it is open): a
// place there with this whole name that no county's texts hold (a village with its own post
// office) gives the counties whose codes hold its code ("… – przez miejscowość X (NN-NNN)").
QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa, const PostepSzukania& postep = {});

// The line above the pick list of several results: "Szukano „Ryn”: znaleziono 3 powiaty".
QString NaglowekWynikow(const QString& szukany, int liczba);

// The place-name search keeps the compared texts of every county between searches (and those of
// the postal towns database), refreshing a county's entry only when its texts changed; this
// drops them all (the tree is being replaced).
void ZapomnijWielkieLitery();

} // namespace qor::mapa
