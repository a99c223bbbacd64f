#include "persistence/opcje_kont.h"

#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"

namespace qor {
namespace {
// What the print layer tells about account numbers and running print jobs.
struct StanOpcjiKont {
    std::function<OpcjeNumerowKont()> zrodlo;
    std::function<bool()> stanWydruku;
};
std::function<OpcjeNumerowKont()>& zrodlo() { return srodowisko().stan<StanOpcjiKont>().zrodlo; }
std::function<bool()>& stanWydruku() { return srodowisko().stan<StanOpcjiKont>().stanWydruku; }
} // namespace

OpcjeNumerowKont BiezaceOpcjeNumerowKont()
{
    if (zrodlo()) return zrodlo()();
    // Without the print engine (the qor tool, the setup programs) the options are read where they
    // are stored, in the print section of the settings, so every program lays numbers out alike.
    const QString sekcja = QStringLiteral("-Druki");
    const OpcjeNumerowKont d;
    return {Ustawienia::CzytajBool(sekcja, QStringLiteral("IBANciurkiem"), d.IBANciurkiem),
            Ustawienia::CzytajBool(sekcja, QStringLiteral("IBANdzielonyCo4"), d.IBANdzielonyCo4)};
}
void UstawZrodloOpcjiNumerowKont(std::function<OpcjeNumerowKont()> z) { zrodlo() = std::move(z); }

bool TrwaWydrukNaDrukarce() { return stanWydruku() && stanWydruku()(); }
void UstawStanWydruku(std::function<bool()> trwa) { stanWydruku() = std::move(trwa); }

} // namespace qor
