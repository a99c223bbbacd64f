#pragma once
// The cryptography of the update in the module libokrevia_siec.so: Ed25519 signatures (libsodium)
// and SHA-256 (OpenSSL's libcrypto, with the processor's SHA instructions), both linked into the
// module, so that the program loads them with the module at the first request or signature, not
// at every start. The program reaches them through this interface (online/podpis.h).
#include <QByteArray>
#include <QtGlobal>

namespace qor::siec {

class Kryptografia {
public:
    virtual ~Kryptografia() = default;
    // A new key pair: a 32-byte public and a 64-byte secret key; false when none can be made.
    virtual bool NowaPara(QByteArray& publiczny, QByteArray& tajny) const = 0;
    // The detached signature (64 bytes) of `dane` with a 64-byte secret key; empty on a bad key.
    virtual QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny) const = 0;
    // Whether `podpis` (64 bytes) signs `dane` under the 32-byte public key.
    virtual bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny) const = 0;
    // SHA-256 fed piece by piece: a context (null when none can be made), its pieces, and its
    // digest, which also frees it; UsunSkrot frees a context without a digest.
    virtual void* NowySkrot() const = 0;
    virtual void DodajDoSkrotu(void* kontekst, const char* dane, qsizetype n) const = 0;
    virtual QByteArray KoniecSkrotu(void* kontekst) const = 0;
    virtual void UsunSkrot(void* kontekst) const = 0;
};

// The module's entry point for it, looked up by this name: one object for the whole run.
using DajKryptografie = const Kryptografia* (*)();
inline constexpr const char* kFunkcjaKryptografia = "okrevia_siec_kryptografia";

} // namespace qor::siec
