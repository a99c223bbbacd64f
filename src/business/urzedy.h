#pragma once
// Tax offices: the directory (data kind 25, "urzedy.dat"), the office of a NIP, descriptions of
// offices for lists, and an office's account for a tax form symbol.
//
// The office of a NIP is found first in the exceptions file (settings file section "Wyjątki NIP",
// key "Plik", default "wyjatki.nip" next to the settings file: an INI file whose section
// "Wyjątki" maps a NIP, digits only, to "Nazwa|Miasto" of its office), then by the prefixes of the
// offices in list order. The prefix search is indexed once per loading of the list.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "persistence/listy.h"
#include "persistence/obiekty.h"

namespace qor {
inline constexpr int kRodzajUrzedow = 25;
} // namespace qor

// A tax office (type 2503). Stored, in this order: the eight texts Nazwa .. WyjatkiNIP, the texts
// Dodatkowe1..4, the byte Znacznik, the texts Dodatkowe5..9, the byte IBAN and the 234-byte
// block Rezerwa. The reserved texts, the two bytes and the block are kept exactly as read.
// The shipped directory keeps the office's four-digit code of the tax forms (KodUS) in
// Dodatkowe1.
class TUrzadSkarbowy : public qor::tQorObject {
public:
    TUrzadSkarbowy() = default;
    explicit TUrzadSkarbowy(qor::tPusty p) : tQorObject(p) {}

    QString Nazwa; // "Urząd Skarbowy w Bolesławcu"
    QString Adres;
    QString KodPocztowy;
    QString Miasto;
    QString Konto;       // the office's account as typed
    QString PrefiksNIP1; // NIP prefixes of the office
    QString PrefiksNIP2;
    QString WyjatkiNIP;                                        // NIP numbers given to this office by exception, separated by spaces
    QByteArray Dodatkowe1, Dodatkowe2, Dodatkowe3, Dodatkowe4; // stored and exported only
    quint8 Znacznik = 0;
    QByteArray Dodatkowe5, Dodatkowe6, Dodatkowe7, Dodatkowe8, Dodatkowe9;
    quint8 IBAN = 0; // non-zero: the tax accounts are national numbers built by KontoUrzedu
    std::array<char, 234> Rezerwa{};

    QString KodUS() const; // Dodatkowe1 as text
    void UstawKodUS(const QString& kod);

    void Load(qor::tQorStream& s) override;
    // Also records the office of every NIP of a WyjatkiNIP that holds a space in the exceptions
    // file (a value already there is not written again).
    void Store(qor::tQorStream& s) override;
    // The seventeen texts in stored order joined by the separator.
    void ExportString(QChar separator, QString& wynik) override;
    QStringList NazwyPol() const override;
    QString ExportString(QChar separator)
    {
        QString s;
        ExportString(separator, s);
        return s;
    }
};

namespace qor {

// Registers TUrzadSkarbowy (2503); safe to call again.
void RejestrujTypyUrzedow();
// The list of kind 25 once the start hook opened it (null before and after the end hook).
tQorList* Urzedy();
void OtworzBazeUrzedow();
void ZamknijBazeUrzedow();
// Tools and tests: the offices read straight from a file, outside the data kinds.
bool WczytajUrzedy(const QString& plik);
// Code that changes the prefixes of an office in place calls this (lists that gain, lose or
// replace offices, or are read again, are noticed without it).
void UrzedyZmienione();
// Registers the tax offices' start hook (step 8) and the type for RejestrujWszystkieTypy.
void ZarejestrujUrzedy();

// The path of the exceptions file.
QString PlikWyjatkowNIP();

// Further NIP prefixes of offices that have more than the record's two: a generated table
// "urzedy_prefiksy.txt" beside the directory's file (else in the program folder), a text file in
// Windows-1250 with CR LF lines "prefix=office code|Nazwa|Miasto" in its section "[Prefiksy]".
// A prefix of the table names the office with that code (KodUS), else the one with that name
// and town; the prefixes of the records themselves come first (the first office in list order).
struct DalszyPrefiksUrzedu {
    QString prefiks, kodUS, nazwa, miasto;
    bool operator==(const DalszyPrefiksUrzedu&) const = default;
};
QString NazwaPlikuDalszychPrefiksow();
// The table the lookup uses now ("" when there is none).
QString PlikDalszychPrefiksow();
bool ZapiszDalszePrefiksyUrzedow(const QString& plik, const QList<DalszyPrefiksUrzedu>& prefiksy, QString* blad = nullptr);
QList<DalszyPrefiksUrzedu> CzytajDalszePrefiksyUrzedow(const QString& plik);
// Every prefix of an office: the record's two and those of the table, in that order.
QStringList PrefiksyUrzedu(const TUrzadSkarbowy& urzad);

// The office of a NIP (see above); none for two digits or fewer, or when nothing matches. A NIP
// on the exceptions list whose office is missing shows the keyed warning
// "BrakUrzeduDlaNIPuListaWyjatkow" and goes on with the prefixes.
TUrzadSkarbowy* UrzadDlaNIP(const QString& nip);
// "Nazwa Miasto" of the office of a valid NIP ("" when none); "BŁĘDNY NIP" for an invalid one.
QString NazwaUrzeduDlaNIP(const QString& nip);

// The background of an edit field that shows a NIP (the ui library adapts its edits).
enum class TloPola { Biale, Zolte };
class PoleZTlem {
public:
    virtual ~PoleZTlem() = default;
    virtual void ustawTlo(TloPola tlo) = 0;
};
// The handler behind NIP edits: an empty text or a valid NIP makes the field white and gives
// the office's name ("" for an empty text); anything else makes it yellow and gives "BŁĘDNY NIP".
QString SprawdzNIPwPolu(const QString& tekst, PoleZTlem* pole = nullptr);

// "<b>Nazwa</b><br>Adres, KodPocztowy Miasto<br>Konto".
QString OpisUrzedu(const TUrzadSkarbowy& urzad);
// The offices in list order: "Nazwa Miasto" (krotko) or their descriptions, each line with its
// office in `obiekty` at the same position (both lists are cleared first).
void WypelnijListeUrzedow(QStringList& linie, QList<tQorTrwaly*>& obiekty, bool krotko);

// The office's account for a tax form symbol: with IBAN the national number (no country letters,
// no spaces) of the office's sort code and the account made of the office's account digits
// (at least six), the digits of the symbol and "000000"; without it the office's account with
// the symbol appended (a symbol of more than four digits gets a "-" before its fourth digit), a
// doubled "-" at the joint made one.
QString KontoUrzedu(const TUrzadSkarbowy& urzad, const QString& symbol);

} // namespace qor
