// libFuzzer target of the settings file "qor.ini" (fuzz/build.sh).
#include "czytniki.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajIni(qor::fuzz::Bajty(d, n));
    return 0;
}
