#include "persistence/opcje_kont.h"

#include "persistence/srodowisko.h"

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

OpcjeNumerowKont BiezaceOpcjeNumerowKont() { return zrodlo() ? zrodlo()() : OpcjeNumerowKont{}; }
void UstawZrodloOpcjiNumerowKont(std::function<OpcjeNumerowKont()> z) { zrodlo() = std::move(z); }

bool TrwaWydrukNaDrukarce() { return stanWydruku() && stanWydruku()(); }
void UstawStanWydruku(std::function<bool()> trwa) { stanWydruku() = std::move(trwa); }

} // namespace qor
