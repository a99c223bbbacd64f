// libFuzzer target of the stream and list reader (built by fuzz/build.sh with clang).
#include "czytnik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    qor::fuzz::CzytajWszystko(dane, rozmiar);
    return 0;
}
