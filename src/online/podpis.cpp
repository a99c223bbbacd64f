#include "online/podpis.h"

#include <QCryptographicHash>
#include <cctype>
#include <sodium.h>

#include "online/klient_http.h"
#include "siec/zaplecze_http.h"

namespace qor::podpis {
namespace {

bool gotowe()
{
    static const bool g = sodium_init() >= 0;
    return g;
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

QByteArray Sha256Hex(const QByteArray& dane)
{
    Sha256 h;
    h.dodaj(dane.constData(), dane.size());
    return h.wynikHex();
}

Sha256::Sha256() : modul_(SkrotSha256Sieci())
{
    if (!modul_) zapasowy_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
}

Sha256::~Sha256() = default;

void Sha256::dodaj(const char* dane, qsizetype n)
{
    if (n <= 0) return;
    if (modul_) modul_->dodaj(dane, n);
    else zapasowy_->addData(QByteArrayView(dane, n));
}

QByteArray Sha256::wynikHex()
{
    if (!modul_) return zapasowy_->result().toHex();
    return modul_->wynik().toHex();
}

} // namespace qor::podpis
