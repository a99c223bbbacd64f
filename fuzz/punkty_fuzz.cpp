// libFuzzer target of the label positions "punkty.dat" (fuzz/build.sh), read against a small
// county tree built once.
#include "czytniki.h"
#include "czytniki_mapy.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qor::fuzz::CzytajPowiaty(QByteArray("wojew\xf3"
                                        "dztwo dolno\x9cl\xb9skie\npoz. 1. powiat boles\xb3"
                                        "awiecki\n"
                                        "z siedzib\xb9 w\xb3"
                                        "adz w Boles\xb3"
                                        "awcu\nobejmuj\xb9"
                                        "cy:\nmiasta:\nBoles\xb3"
                                        "awiec\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajPunkty(qor::fuzz::Bajty(d, n));
    return 0;
}
