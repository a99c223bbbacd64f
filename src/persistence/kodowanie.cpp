#include "persistence/kodowanie.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>

namespace qor::cp1250 {
namespace {
// Windows-1250, bytes 0x80..0xFF. The five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control of the same value, so they survive
// a decode-encode cycle unchanged.
constexpr std::array<char16_t, 128> kGora = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

struct Odwrotna {
    std::array<unsigned char, 0x10000> t{};
    Odwrotna()
    {
        for (int i = 0; i < 128; ++i) t[kGora[i]] = static_cast<unsigned char>(0x80 + i);
    }
};
const Odwrotna& odwrotna()
{
    static const Odwrotna o;
    return o;
}

void dekodujDo(char16_t* w, const char* dane, qsizetype n)
{
    const unsigned char* z = reinterpret_cast<const unsigned char*>(dane);
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
#endif
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they are plain ASCII (postal codes, most names).
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + i));
            if (_mm_movemask_epi8(v) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i + 8), _mm_unpackhi_epi8(v, zero));
                i += 16;
                continue;
            }
        }
#endif
        // Eight bytes at a time while they are plain ASCII: each widens to its own character.
        if (i + 8 <= n) {
            quint64 v;
            std::memcpy(&v, z + i, 8);
            if (!(v & 0x8080808080808080ULL)) {
                for (int k = 0; k < 8; ++k) w[i + k] = char16_t(z[i + k]);
                i += 8;
                continue;
            }
        }
        const unsigned char b = z[i];
        w[i] = b < 0x80 ? char16_t(b) : kGora[b - 0x80];
        ++i;
    }
}
} // namespace

QString dekoduj(const char* dane, qsizetype n)
{
    QString wynik(n, Qt::Uninitialized);
    dekodujDo(reinterpret_cast<char16_t*>(wynik.data()), dane, n);
    return wynik;
}

void dopisz(QString& wynik, const char* dane, qsizetype n)
{
    if (n <= 0) return;
    const qsizetype byl = wynik.size();
    wynik.resize(byl + n);
    dekodujDo(reinterpret_cast<char16_t*>(wynik.data()) + byl, dane, n);
}

QString dekoduj(const QByteArray& dane) { return dekoduj(dane.constData(), dane.size()); }

bool koduj(const QChar* tekst, qsizetype n, char* cel)
{
    const auto& o = odwrotna();
    bool straty = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c < 0x80) {
            cel[i] = char(c);
            continue;
        }
        const unsigned char b = o.t[c];
        cel[i] = b ? char(b) : '?';
        straty |= !b;
    }
    return straty;
}

qsizetype kodujDoNul(const QChar* tekst, qsizetype n, char* cel)
{
    const auto& o = odwrotna();
    const char16_t* z = reinterpret_cast<const char16_t*>(tekst);
    qsizetype i = 0;
    while (i < n) {
        // Four characters at a time while they are plain ASCII without a NUL: every lane below
        // 0x80, and none 0 (a lane is zero when adding 0x7FFF leaves its top bit clear).
        if (i + 4 <= n) {
            quint64 v;
            std::memcpy(&v, z + i, 8);
            if (!(v & 0xFF80FF80FF80FF80ULL) && !(~(v + 0x7FFF7FFF7FFF7FFFULL) & 0x8000800080008000ULL)) {
                cel[i] = char(v);
                cel[i + 1] = char(v >> 16);
                cel[i + 2] = char(v >> 32);
                cel[i + 3] = char(v >> 48);
                i += 4;
                continue;
            }
        }
        const char16_t c = z[i];
        if (c < 0x80) {
            if (c == 0) return i;
            cel[i] = char(c);
        } else {
            const unsigned char b = o.t[c];
            cel[i] = b ? char(b) : '?';
        }
        ++i;
    }
    return n;
}

QByteArray koduj(QStringView tekst, bool* straty)
{
    QByteArray wynik(tekst.size(), Qt::Uninitialized);
    const bool s = koduj(tekst.data(), tekst.size(), wynik.data());
    if (straty) *straty = s;
    return wynik;
}

bool daSieZakodowac(QChar c) { return c.unicode() < 0x80 || odwrotna().t[c.unicode()] != 0; }

} // namespace qor::cp1250
