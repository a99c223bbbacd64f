// libFuzzer target of the update list "a.qor" (fuzz/build.sh).
#include "czytniki.h"
#include "czytniki_aktualizacji.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajListeAktualizacji(qor::fuzz::Bajty(d, n));
    return 0;
}
