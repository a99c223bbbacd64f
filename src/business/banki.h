#pragma once
// Bank account numbers and the bank directory.
//
// An account number as the user typed it is split into its parts (RozlozKonto), laid out for
// printing (FormatujKonto) and named after its bank unit from the directory of sort codes
// (NazwaBanku). The directory is two reference data kinds, opened at start-up (step 5) and read
// on first use:
//   kind 42 "oddzialy.dat": `Oddzialy`, one TMalyBAnk per sort code (8 digits) with the label
//                           shown for an account of that unit;
//   kind 24 "banki.dat":    `Banki`, one TBAnk per bank, its data in the generic fields
//                           (S[0] the bank number, S[1] the name, S[2] the head office's street
//                           address, S[3] its postal code, S[4] its town, S[5] the BIC, S[6] the
//                           head office's sort code).
// The layout options come from the print engine (persistence/opcje_kont.h).
#include <QString>

#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/obiekty.h"

namespace qor {

inline constexpr int kRodzajBankow = 24;    // "banki.dat"
inline constexpr int kRodzajOddzialow = 42; // "oddzialy.dat"

// The parts of an account number.
struct TBankSkladnikiNumeruKonta {
    QString Kontrolne; // the two check digits of the national number; empty for the old form
    QString Bank;      // the bank sort code (eight digits)
    QString Rachunek;  // the account proper (sixteen digits in the national form)
    bool operator==(const TBankSkladnikiNumeruKonta&) const = default;
};

} // namespace qor

// A unit of the bank directory (type 32095). Stored: NumerRozliczeniowy, Nazwa.
class TMalyBAnk : public qor::tQorObject {
public:
    TMalyBAnk() = default;
    explicit TMalyBAnk(qor::tPusty p) : tQorObject(p) {}
    TMalyBAnk(const QString& numer, const QString& nazwa) : NumerRozliczeniowy(numer), Nazwa(nazwa) {}
    QString NumerRozliczeniowy; // the unit's eight-digit sort code
    QString Nazwa;              // the label shown for an account of that unit
    void Load(qor::tQorStream& s) override;
    void Store(qor::tQorStream& s) override;
    void ExportString(QChar separator, QString& wynik) override;
    QStringList NazwyPol() const override;
};

// A bank of the directory (type 32071): a generic record with nothing of its own (see above).
class TBAnk : public qor::TqorGenericItem {
public:
    TBAnk() = default;
    explicit TBAnk(qor::tPusty p) : TqorGenericItem(p) {}
};

namespace qor {

// Registers TBAnk (32071) and TMalyBAnk (32095); safe to call again.
void RejestrujTypyBankow();

// The lists once the start hook opened them (null before and after the end hook).
tQorList* Banki();
tQorList* Oddzialy();
// What the start hook does: the two kinds resolved from the program folder (the documents
// folder when the program runs from the desktop) and opened.
void OtworzBazeBankow();
// What the end hook does: both lists and their remembered paths forgotten.
void ZamknijBazeBankow();
// Tools and tests: the units read straight from a file, outside the data kinds (false when the
// file cannot be read; `Oddzialy` is then empty).
bool WczytajOddzialy(const QString& plik);

// Registers the banks' start hook (step 5) and the types for RejestrujWszystkieTypy.
void ZarejestrujBanki();

// Splits an account text:
//   d = its digits. A valid sort code at digits 3-10 and a passing checksum give the national
//   form (check digits, sort code, account in four groups of four unless "IBANciurkiem"); a
//   valid sort code at digits 1-8 gives the old form (no check digits; typed as SORTCODE-ACCOUNT
//   with further hyphens, the account keeps its hyphens), also when digits 3-10 are a sort code
//   too but the text holds a "-" or fails the checksum; a valid sort code at 3-10 alone with a
//   failing checksum gives "?" in all three parts; no sort code gives three empty parts.
// During a real print job an unusable account asks whether to stop the job; "Tak" raises the
// framework error "Przerwano.", "Nie" takes the text as it is (the first "-"-field as the bank).
// Any text gives parts; nothing is read past its end.
TBankSkladnikiNumeruKonta RozlozKonto(const QString& konto);

// The label of the account's bank unit; "-" for an empty text, "» brak bazy banków" when the
// directory is missing or empty, "» nie rozpoznany bank" for a sort code not in it. The first
// unit of the directory with the sort code wins (the directory is indexed once per loading).
QString NazwaBanku(const QString& konto);

// The parts laid out for printing: with "IBANdzielonyCo4" "CC BBBB BBBB AAAA AAAA AAAA AAAA",
// otherwise the three parts joined as they are.
QString FormatujKonto(const QString& kontrolne, const QString& bank, const QString& rachunek);

} // namespace qor
