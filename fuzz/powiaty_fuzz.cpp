// libFuzzer target of the county builder's source text "powiaty.win" (fuzz/build.sh).
#include "czytniki.h"
#include "czytniki_mapy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajPowiaty(qor::fuzz::Bajty(d, n));
    return 0;
}
