#pragma once
// The postal database: towns by postal code ("Miasta.dat", data kind 41) and the code list
// ("Kody.dat", data kind 9), both generic lists and reference kinds (read on first use, never
// written by save-all).
#include <QString>
#include <array>

#include "persistence/generyczne.h"
#include "persistence/obiekty.h"

namespace qor::poczta {

inline constexpr int kRodzajKodow = 9;  // "Kody.dat"
inline constexpr int kRodzajMiast = 41; // "Miasta.dat"

} // namespace qor::poczta

// A town served by a postal code (type 44052). Stored: Kod, Nazwa.
class TMiasto : public qor::tQorObject {
public:
    TMiasto() = default;
    explicit TMiasto(qor::tPusty p) : tQorObject(p) {}
    TMiasto(const QString& kod, const QString& nazwa) : Kod(kod), Nazwa(nazwa) {}
    QString Kod; // "NN-NNN"
    QString Nazwa;
    void Load(qor::tQorStream& s) override;
    void Store(qor::tQorStream& s) override;
    QStringList NazwyPol() const override;
};

// A postal-code record of the framework (type 4052): eight texts and a 16-byte block, kept as
// stored and not interpreted.
class TKodPocztowy : public qor::tQorObject {
public:
    TKodPocztowy() = default;
    explicit TKodPocztowy(qor::tPusty p) : tQorObject(p) {}
    std::array<QByteArray, 8> Teksty;
    std::array<char, 16> Blok{};
    void Load(qor::tQorStream& s) override;
    void Store(qor::tQorStream& s) override;
};

// An item of "Kody.dat" (type 4051): a generic record with nothing of its own. The shipped
// file holds one per postal code: S[0] the code, S[1] the place, S[2] the county's TERYT code.
class TKodItem : public qor::TqorGenericItem {
public:
    TKodItem() = default;
    explicit TKodItem(qor::tPusty p) : TqorGenericItem(p) {}
};

namespace qor::poczta {

// Registers TKodItem (4051), TKodPocztowy (4052) and TMiasto (44052); safe to call again.
void RejestrujTypyKodow();

// The lists of kinds 9 and 41 once the start hook opened them (null before).
tQorList* ListaKodow();
tQorList* ListaMiast();
// Makes both lists and opens them from their data kinds (what the start hook does).
void OtworzBazeKodow();
// Forgets both lists (tests).
void ZamknijBazeKodow();
// Reads "Miasta.dat" straight from a file, outside the data kinds (tools and tests): the list
// of kind 41 is then this one. False (and no list) when the file cannot be read.
bool WczytajMiasta(const QString& plik);

// A postal code as people type it, read as "NN-NNN": five digits with nothing, a space, a dot or
// any dash between the second and the third ("00950", "00 950", "00–950", "00 - 950"), spaces
// around it ignored. A code already written "NN-NNN" and any other text are returned as they were
// (the search takes them as a plain substring, spaces included).
QString UjednolicKod(const QString& tekst);

// Registers the postal start hook (step 9) and the postal types for RejestrujWszystkieTypy.
// Called once by the program entry.
void ZarejestrujKody();

} // namespace qor::poczta

// The town or towns of a postal code "NN-NNN" ("" when unknown): the names of every item with
// exactly this code in list order, separated by ", ", a name contained in what is already there
// (or containing it) left out; with no exact match the town of the nearest lower code in the
// list (the list is kept in ascending order of codes).
QString MiastaDlaKodu(const QString& kod);
