// libFuzzer target of the cabinet reader (fuzz/build.sh): contents and extraction of every entry.
#include <QTemporaryDir>

#include "czytniki.h"
#include "czytniki_cab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    static QTemporaryDir folder;
    qor::fuzz::CzytajCab(qor::fuzz::Bajty(d, n), folder.path());
    return 0;
}
