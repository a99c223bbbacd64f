#include "persistence/opcje_kont.h"

namespace qor {
namespace {
std::function<OpcjeNumerowKont()>& zrodlo()
{
    static std::function<OpcjeNumerowKont()> z;
    return z;
}
std::function<bool()>& stanWydruku()
{
    static std::function<bool()> s;
    return s;
}
} // namespace

OpcjeNumerowKont BiezaceOpcjeNumerowKont() { return zrodlo() ? zrodlo()() : OpcjeNumerowKont{}; }
void UstawZrodloOpcjiNumerowKont(std::function<OpcjeNumerowKont()> z) { zrodlo() = std::move(z); }

bool TrwaWydrukNaDrukarce() { return stanWydruku() && stanWydruku()(); }
void UstawStanWydruku(std::function<bool()> trwa) { stanWydruku() = std::move(trwa); }

} // namespace qor
