#pragma once
// What the print engine tells the modules below it about account numbers: the two stored print
// options that lay out account numbers, and whether a real print job is running now.
//
// The print engine registers itself here at start-up (it owns the options and the jobs); until it
// does, and in programs without it, the options are read from the settings store where the engine
// keeps them (section "-Druki"; unset: "IBANciurkiem" no, "IBANdzielonyCo4" yes) and no print
// job runs.
#include <functional>

namespace qor {

struct OpcjeNumerowKont {
    bool IBANciurkiem = false;   // account numbers without spaces
    bool IBANdzielonyCo4 = true; // account numbers in groups of four digits
};

// The options in force now (the registered source, else the stored options).
OpcjeNumerowKont BiezaceOpcjeNumerowKont();
// An empty function goes back to the stored options.
void UstawZrodloOpcjiNumerowKont(std::function<OpcjeNumerowKont()> zrodlo);

// Whether a print job is printing on the printer after its printer dialog (not a preview, not a
// job printed at once without the dialog). False when nothing is registered.
bool TrwaWydrukNaDrukarce();
void UstawStanWydruku(std::function<bool()> trwa);

} // namespace qor
