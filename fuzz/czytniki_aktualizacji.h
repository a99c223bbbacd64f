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
}

} // namespace qor::fuzz
