#pragma once
// What the fuzz targets and the replays in the test suite feed every input to, one function per
// reader of bytes that come from outside the program. The reader's own errors (qor::Blad) are
// the expected outcome of damaged input; a crash, a hang, a foreign exception or a broken
// promise of the reader (std::abort below) is a fault.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "persistence/blad.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/ustawienia.h"

namespace qor::fuzz {

inline QByteArray Bajty(const uint8_t* d, size_t n) { return QByteArray(reinterpret_cast<const char*>(d), qsizetype(n)); }

// The registry store's text: what it read, written and read again, reads the same, whole.
inline void CzytajRejestr(const QByteArray& dane)
{
    QList<int> zle;
    bool binarny = false;
    const MagazynRejestru::Dane d = MagazynRejestru::czytajTekst(dane, &zle, &binarny);
    const QByteArray raz = MagazynRejestru::zapiszTekst(d);
    QList<int> zle2;
    bool binarny2 = false;
    const MagazynRejestru::Dane d2 = MagazynRejestru::czytajTekst(raz, &zle2, &binarny2);
    if (binarny2 || !zle2.isEmpty() || MagazynRejestru::zapiszTekst(d2) != raz) std::abort();
}

// "qor.ini": a text file read and written back with nothing changed keeps every byte.
inline void CzytajIni(const QByteArray& dane)
{
    const Ustawienia::OdczytIni o = Ustawienia::CzytajTekstIni(dane);
    if (!o.binarny && o.bezZmian != dane) std::abort();
}

} // namespace qor::fuzz
