// The module's cryptography: libsodium's Ed25519 and libcrypto's SHA-256.
#include "siec/kryptografia.h"

#include <openssl/evp.h>
#include <sodium.h>

namespace qor::siec {
namespace {

class KryptografiaModulu final : public Kryptografia {
public:
    KryptografiaModulu() : gotowe_(sodium_init() >= 0) {}

    bool NowaPara(QByteArray& publiczny, QByteArray& tajny) const override
    {
        if (!gotowe_) return false;
        publiczny.resize(crypto_sign_PUBLICKEYBYTES);
        tajny.resize(crypto_sign_SECRETKEYBYTES);
        return crypto_sign_keypair(reinterpret_cast<unsigned char*>(publiczny.data()), reinterpret_cast<unsigned char*>(tajny.data())) == 0;
    }

    QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny) const override
    {
        if (!gotowe_ || tajny.size() != crypto_sign_SECRETKEYBYTES) return {};
        QByteArray podpis(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(dane.constData()), quint64(dane.size()),
                             reinterpret_cast<const unsigned char*>(tajny.constData()));
        return podpis;
    }

    bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny) const override
    {
        if (!gotowe_ || podpis.size() != crypto_sign_BYTES || publiczny.size() != crypto_sign_PUBLICKEYBYTES) return false;
        return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(podpis.constData()),
                                           reinterpret_cast<const unsigned char*>(dane.constData()), quint64(dane.size()),
                                           reinterpret_cast<const unsigned char*>(publiczny.constData())) == 0;
    }

    void* NowySkrot() const override
    {
        EVP_MD_CTX* k = EVP_MD_CTX_new();
        if (k && EVP_DigestInit_ex(k, EVP_sha256(), nullptr) == 1) return k;
        EVP_MD_CTX_free(k);
        return nullptr;
    }

    void DodajDoSkrotu(void* kontekst, const char* dane, qsizetype n) const override
    {
        if (kontekst && n > 0) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(kontekst), dane, size_t(n));
    }

    QByteArray KoniecSkrotu(void* kontekst) const override
    {
        if (!kontekst) return {};
        unsigned char w[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        const bool ok = EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(kontekst), w, &n) == 1;
        EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(kontekst));
        return ok ? QByteArray(reinterpret_cast<const char*>(w), int(n)) : QByteArray();
    }

    void UsunSkrot(void* kontekst) const override { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(kontekst)); }

private:
    bool gotowe_;
};

} // namespace
} // namespace qor::siec

extern "C" Q_DECL_EXPORT const qor::siec::Kryptografia* okrevia_siec_kryptografia()
{
    static const qor::siec::KryptografiaModulu k;
    return &k;
}
