#include "persistence/opcje_kont.h"

#include "persistence/ustawienia.h"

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
