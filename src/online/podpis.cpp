#include "online/podpis.h"

#include <QCryptographicHash>
#include <cctype>
#include <sodium.h>

namespace qor::podpis {
namespace {
bool gotowe()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

ParaKluczy NowaPara()
{
    ParaKluczy p;
    if (!gotowe()) return p;
    p.publiczny.resize(crypto_sign_PUBLICKEYBYTES);
    p.tajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(p.publiczny.data()), reinterpret_cast<unsigned char*>(p.tajny.data()));
    return p;
}

QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny)
{
    if (!gotowe() || tajny.size() != crypto_sign_SECRETKEYBYTES) return {};
    QByteArray podpis(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr, reinterpret_cast<const unsigned char*>(dane.constData()),
                         quint64(dane.size()), reinterpret_cast<const unsigned char*>(tajny.constData()));
    return podpis;
}

bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny)
{
    if (!gotowe() || podpis.size() != crypto_sign_BYTES || publiczny.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(podpis.constData()),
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

QByteArray Sha256Hex(const QByteArray& dane) { return QCryptographicHash::hash(dane, QCryptographicHash::Sha256).toHex(); }

} // namespace qor::podpis
