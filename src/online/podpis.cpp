#include "online/podpis.h"

#include <QCryptographicHash>
#include <cctype>

#include "online/modul_sieci.h"

namespace qor::podpis {
namespace {
const siec::Kryptografia* k() { return modulSieci().kryptografia; }
} // namespace

ParaKluczy NowaPara()
{
    ParaKluczy p;
    if (!k() || !k()->NowaPara(p.publiczny, p.tajny)) return {};
    return p;
}

QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny) { return k() ? k()->Podpisz(dane, tajny) : QByteArray(); }

bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny)
{
    return k() && k()->Sprawdz(dane, podpis, publiczny);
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
    if (k()) kontekst_ = k()->NowySkrot();
    if (!kontekst_) zapasowy_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
}

Sha256::~Sha256()
{
    if (kontekst_) k()->UsunSkrot(kontekst_);
}

void Sha256::dodaj(const char* dane, qsizetype n)
{
    if (n <= 0) return;
    if (kontekst_) k()->DodajDoSkrotu(kontekst_, dane, n);
    else zapasowy_->addData(QByteArrayView(dane, n));
}

QByteArray Sha256::wynikHex()
{
    if (!kontekst_) return zapasowy_->result().toHex();
    void* kontekst = kontekst_;
    kontekst_ = nullptr; // freed by the digest
    zapasowy_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    return k()->KoniecSkrotu(kontekst).toHex();
}

} // namespace qor::podpis
