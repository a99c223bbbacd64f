#pragma once
// The module libokrevia_siec.so (src/siec), opened once at its first use (a request, a signature,
// a hash): beside the running program (the build, tests), then where the installation puts it
// relative to the program's folder. Qt Network, libsodium and libcrypto come with it, so the
// program does not load them at every start.
#include <QString>

#include "siec/kryptografia.h"
#include "siec/zaplecze_http.h"

namespace qor {

struct ModulSieci {
    siec::UtworzZaplecze utworz = nullptr;
    siec::NazwyInterfejsow interfejsy = nullptr;
    const siec::Kryptografia* kryptografia = nullptr;
    QString blad; // why it could not be opened (empty when it was)
};

const ModulSieci& modulSieci();

} // namespace qor
