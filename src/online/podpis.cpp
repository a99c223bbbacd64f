#include "online/podpis.h"

#include <QCryptographicHash>
#include <cctype>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <sodium.h>

#include "persistence/biblioteka.h"

namespace qor::podpis {
namespace {

// libsodium is opened at the first key, signature or check (an update, the maker's tools), not
// when the program starts.
struct Sodium {
#define QOR_FUNKCJA(nazwa) decltype(&::nazwa) nazwa = nullptr;
#define QOR_FUNKCJE(F) F(sodium_init) F(crypto_sign_keypair) F(crypto_sign_detached) F(crypto_sign_verify_detached)
    QOR_FUNKCJE(QOR_FUNKCJA)
#undef QOR_FUNKCJA
    bool gotowe = false;
    Sodium()
    {
        BibliotekaOtwierana b("libsodium.so." QOR_SODIUM_WERSJA);
#define QOR_FUNKCJA(nazwa) QOR_ZNAJDZ_FUNKCJE(b, nazwa);
        QOR_FUNKCJE(QOR_FUNKCJA)
#undef QOR_FUNKCJA
#undef QOR_FUNKCJE
        gotowe = b.gotowa() && sodium_init() >= 0;
    }
};

const Sodium* sodium()
{
    static const Sodium s;
    return s.gotowe ? &s : nullptr;
}

bool gotowe() { return sodium() != nullptr; }

#define QOR_NAPIS_(x) #x
#define QOR_NAPIS(x) QOR_NAPIS_(x)
// OpenSSL's libcrypto is opened at the first hash (an update's download), not when the program
// starts: the library costs start-up time to load and most runs hash nothing. Without it the
// hash is Qt's own (the same result, more slowly).
struct Krypto {
#define QOR_FUNKCJA(nazwa) decltype(&::nazwa) nazwa = nullptr;
#define QOR_FUNKCJE(F) F(EVP_MD_CTX_new) F(EVP_MD_CTX_free) F(EVP_sha256) F(EVP_DigestInit_ex) F(EVP_DigestUpdate) F(EVP_DigestFinal_ex)
    QOR_FUNKCJE(QOR_FUNKCJA)
#undef QOR_FUNKCJA
    bool gotowe = false;
    Krypto()
    {
        BibliotekaOtwierana b("libcrypto.so." QOR_NAPIS(OPENSSL_SHLIB_VERSION));
#define QOR_FUNKCJA(nazwa) QOR_ZNAJDZ_FUNKCJE(b, nazwa);
        QOR_FUNKCJE(QOR_FUNKCJA)
#undef QOR_FUNKCJA
        gotowe = b.gotowa();
    }
#undef QOR_FUNKCJE
};

const Krypto* krypto()
{
    static const Krypto k;
    return k.gotowe ? &k : nullptr;
}
} // namespace

ParaKluczy NowaPara()
{
    ParaKluczy p;
    if (!gotowe()) return p;
    p.publiczny.resize(crypto_sign_PUBLICKEYBYTES);
    p.tajny.resize(crypto_sign_SECRETKEYBYTES);
    sodium()->crypto_sign_keypair(reinterpret_cast<unsigned char*>(p.publiczny.data()), reinterpret_cast<unsigned char*>(p.tajny.data()));
    return p;
}

QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny)
{
    if (!gotowe() || tajny.size() != crypto_sign_SECRETKEYBYTES) return {};
    QByteArray podpis(crypto_sign_BYTES, '\0');
    sodium()->crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr, reinterpret_cast<const unsigned char*>(dane.constData()),
                         quint64(dane.size()), reinterpret_cast<const unsigned char*>(tajny.constData()));
    return podpis;
}

bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny)
{
    if (!gotowe() || podpis.size() != crypto_sign_BYTES || publiczny.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return sodium()->crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(podpis.constData()),
                                       reinterpret_cast<const unsigned char*>(dane.constData()), quint64(dane.size()),
                                       reinterpret_cast<const unsigned char*>(publiczny.constData())) == 0;
}

QByteArray ZTekstuHex(const QByteArray& tekst, int dlugosc)
{
    const QByteArray t = tekst.trimmed();
    if (t.size() != dlugosc * 2) return {};
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return QByteArray::fromHex(t);
}

QByteArray NaTekstHex(const QByteArray& bajty) { return bajty.toHex(); }

QByteArray Sha256Hex(const QByteArray& dane)
{
    Sha256 h;
    h.dodaj(dane.constData(), dane.size());
    return h.wynikHex();
}

Sha256::Sha256()
{
    if (const Krypto* k = krypto()) {
        kontekst_ = k->EVP_MD_CTX_new();
        if (kontekst_ && k->EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(kontekst_), k->EVP_sha256(), nullptr) == 1) return;
        k->EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(kontekst_));
        kontekst_ = nullptr;
    }
    zapasowy_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
}

Sha256::~Sha256()
{
    if (kontekst_) krypto()->EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(kontekst_));
}

void Sha256::dodaj(const char* dane, qsizetype n)
{
    if (n <= 0) return;
    if (kontekst_) krypto()->EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(kontekst_), dane, size_t(n));
    else zapasowy_->addData(QByteArrayView(dane, n));
}

QByteArray Sha256::wynikHex()
{
    if (!kontekst_) return zapasowy_->result().toHex();
    unsigned char w[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (krypto()->EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(kontekst_), w, &n) != 1) return {};
    return QByteArray(reinterpret_cast<const char*>(w), int(n)).toHex();
}

} // namespace qor::podpis
