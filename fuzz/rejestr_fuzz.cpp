// libFuzzer target of the registry store's text (fuzz/build.sh).
#include "czytniki.h"

// AddressSanitizer records the stack of every allocation. Its fast unwinder follows frame
// pointers, which Qt's own code does not keep: every string allocated inside Qt got a stack made
// of whatever the frame register held, a new one for nearly every input, and the table of stacks
// grew by some 350 bytes per run (1 GB after a few million runs). The full unwinder gives each
// allocation its real stack, of which there are a few hundred.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    qor::fuzz::CzytajRejestr(qor::fuzz::Bajty(d, n));
    return 0;
}
