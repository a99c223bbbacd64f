#pragma once
// The maker's signature of the update list: a detached Ed25519 signature (libsodium) of the
// list file's bytes, stored beside it as "a.qor.sig" in hexadecimal (128 digits). The program
// carries the maker's public key (setting "Klucz publiczny" of section "Serwis QOR"); the secret
// key stays with the maker (qor klucze, qor podpisz-liste).
#include <QByteArray>
#include <QCryptographicHash>
#include <memory>
#include <QString>

namespace qor::siec {
class SkrotSha256;
}

namespace qor::podpis {

struct ParaKluczy {
    QByteArray publiczny; // 32 bytes
    QByteArray tajny;     // 64 bytes
};
ParaKluczy NowaPara();
// The detached signature (64 bytes) of `dane` with a 64-byte secret key; empty on a bad key.
QByteArray Podpisz(const QByteArray& dane, const QByteArray& tajny);
// Whether `podpis` (64 bytes) signs `dane` under the 32-byte public key.
bool Sprawdz(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny);
// The signature file's text and back: hexadecimal, surrounding white space ignored; an
// unreadable text gives an empty array.
QByteArray ZTekstuHex(const QByteArray& tekst, int dlugosc);
QByteArray NaTekstHex(const QByteArray& bajty);

// The SHA-256 of a whole buffer in lower-case hexadecimal.
QByteArray Sha256Hex(const QByteArray& dane);

// SHA-256 fed piece by piece (OpenSSL's libcrypto in the network module, which uses the processor's
// SHA instructions: a download is hashed as fast as it arrives; Qt's own hash without the module or
// when libcrypto cannot make a context).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void dodaj(const char* dane, qsizetype n);
    QByteArray wynikHex(); // once, at the end

private:
    std::unique_ptr<siec::SkrotSha256> modul_;
    std::unique_ptr<QCryptographicHash> zapasowy_;
};

} // namespace qor::podpis
