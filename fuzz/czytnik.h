#pragma once
// What the fuzz target and the deterministic check in the test suite feed every input to: the
// stream and list reader in all its forms. Errors of the stored format (qor::Blad) are the
// expected outcome of a damaged input; anything else (a crash, a foreign exception, an
// allocation failure) escapes and is a fault.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"

namespace qor::fuzz {

// A loaded list, stored again and read back, must store the same bytes once more.
template <class L>
inline void lista(const QByteArray& dane, bool szeroka)
{
    L l;
    tQorStream s(dane);
    s.WideCounts = szeroka;
    try {
        l.Load(s);
    } catch (const Blad&) {
        return;
    }
    tQorStream raz;
    raz.WideCounts = szeroka;
    l.Store(raz);
    L druga;
    tQorStream r(raz.Data());
    r.WideCounts = szeroka;
    druga.Load(r); // must not fail: it is our own image
    tQorStream dwa;
    dwa.WideCounts = szeroka;
    druga.Store(dwa);
    if (raz.Data() != dwa.Data()) std::abort();
}

template <class T>
inline void rekord(const QByteArray& dane)
{
    T t;
    tQorStream s(dane);
    try {
        t.Load(s);
        QString w;
        t.ExportString(';', w);
        t.ExportTitleString('\t', w);
    } catch (const Blad&) {
    }
}

inline void CzytajWszystko(const uint8_t* d, size_t n)
{
    RejestrujTypyPodstawowe();
    const QByteArray dane(reinterpret_cast<const char*>(d), qsizetype(n));
    for (bool szeroka : {false, true}) {
        lista<tQorList>(dane, szeroka);
        lista<tQorSortedList>(dane, szeroka);
        lista<tQorGenericLIst>(dane, szeroka);
    }
    rekord<TqorGenericItem>(dane);
    rekord<tQorBigItem>(dane);
    rekord<tQorMegaItem>(dane);
    rekord<tQorItem>(dane);
    // A bare sequence of object records and texts.
    tQorStream s(dane);
    try {
        while (s.Remaining() > 0) {
            std::unique_ptr<tQorTrwaly> o = s.GetObject();
            if (s.Remaining() > 0) s.ReadString();
        }
    } catch (const Blad&) {
    }
}

} // namespace qor::fuzz
