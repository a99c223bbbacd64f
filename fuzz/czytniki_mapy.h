#pragma once
// The fuzz checks of the county builder's source text "powiaty.win" and the label positions "punkty.dat" (see czytniki.h for what the
// checks promise).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "map/model/budowniczy.h"
#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "persistence/blad.h"
#include "persistence/strumien.h"

namespace qor::fuzz {

// "powiaty.win": the tree built from it stores, and what it stores reads back to the same bytes.
inline void CzytajPowiaty(const QByteArray& dane)
{
    try {
        mapa::ZbudujPowiatyZTekstu(dane);
    } catch (const Blad&) {
        return;
    }
    if (!Wojewodztwa) std::abort();
    tQorStream raz;
    Wojewodztwa->Store(raz);
    tQorList druga;
    tQorStream r(raz.Data());
    druga.Load(r); // our own image: must not fail
    tQorStream dwa;
    druga.Store(dwa);
    if (raz.Data() != dwa.Data()) std::abort();
    druga.FreeAll();
}

// "punkty.dat" against the county tree in place (build one first with CzytajPowiaty).
inline void CzytajPunkty(const QByteArray& dane)
{
    try {
        mapa::OdczytajPunktyZBajtow(dane);
    } catch (const Blad&) {
    }
}

} // namespace qor::fuzz
