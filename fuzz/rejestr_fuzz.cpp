// libFuzzer target of the registry store's text (fuzz/build.sh).
#include "czytniki.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajRejestr(qor::fuzz::Bajty(d, n));
    return 0;
}
