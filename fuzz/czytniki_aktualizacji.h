#pragma once
// The fuzz check of the update list "a.qor" (see czytniki.h for what the checks promise).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "online/lista_aktualizacji.h"

namespace qor::fuzz {

// The update list: read for the product, and what the update does with its texts.
inline void CzytajListeAktualizacji(const QByteArray& dane)
{
    const ListaAktualizacji l = CzytajListe(dane, QStringLiteral("Okrevia"));
    for (const PlikAktualizacji& p : l.pliki) PolaLinii(p.nazwa + QLatin1Char('=') + p.notatka);
    TekstInformacji(l.informacja);
    for (const PlikAktualizacji& p : l.pliki) BezpiecznaNazwaPliku(p.nazwa);
    // The sizes and the number are plain values: never negative.
    for (auto it = l.rozmiary.cbegin(); it != l.rozmiary.cend(); ++it)
        if (it.value() < 0) std::abort();
    if (l.numer < 0) std::abort();
    for (const PlikAktualizacji& p : l.pliki)
        if (p.bezpieczna != BezpiecznaNazwaPliku(p.nazwa)) std::abort();
}

} // namespace qor::fuzz
