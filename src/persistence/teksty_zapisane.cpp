#include "persistence/teksty_zapisane.h"

#include <cstdlib>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <limits>
#include <new>

#include "persistence/kodowanie.h"
#include "persistence/pamiec_rekordow.h"
#include "persistence/strumien.h"

namespace qor {
namespace {

// Texts longer than this are stored in the long form (as tQorStream::WriteString does).
constexpr qint64 kNajdluzszyKrotki = 30000;

qint64 naglowekTekstu(qint64 n) { return n > kNajdluzszyKrotki ? 6 : 2; }

// Writes the record of a text of n bytes at `cel` (header and bytes); returns its size.
qint64 zapiszRekord(char* cel, const char* dane, qint64 n)
{
    if (n > kNajdluzszyKrotki) {
        const qint16 dluga = -1;
        const qint32 d = qint32(n);
        std::memcpy(cel, &dluga, 2);
        std::memcpy(cel + 2, &d, 4);
        std::memcpy(cel + 6, dane, size_t(n));
        return 6 + n;
    }
    const qint16 d = qint16(n);
    std::memcpy(cel, &d, 2);
    if (n > 0) std::memcpy(cel + 2, dane, size_t(n));
    return 2 + n;
}

// The text record at p of an image (always in the written form): its bytes and where the next begins.
const char* nastepny(const char* p, const char*& dane, qint64& n)
{
    qint16 krotka;
    std::memcpy(&krotka, p, 2);
    if (krotka == -1) {
        qint32 d;
        std::memcpy(&d, p + 2, 4);
        n = d;
        dane = p + 6;
    } else {
        n = krotka;
        dane = p + 2;
    }
    return dane + n;
}

char* nowyBlok(qint64 rozmiar)
{
    char* b = static_cast<char*>(PrzydzielRekord(size_t(8 + rozmiar)));
    if (!b) throw std::bad_alloc();
    std::memcpy(b, &rozmiar, 8);
    return b;
}

const char kPuste[2] = {0, 0};

// Whether the n bytes at p hold a NUL; `dostepne` bytes from p may be read (n <= dostepne). The
// short texts of records are checked in place, sixteen bytes at a time, without a call.
bool maNul(const char* p, qint64 n, qint64 dostepne)
{
#ifdef __SSE2__
    if (n <= 64 && dostepne >= 64) {
        const __m128i zero = _mm_setzero_si128();
        auto zera = [&](int od) {
            return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + od)), zero))));
        };
        // The bits of the bytes past the text are dropped.
        quint64 m = zera(0);
        if (n > 16) m |= zera(16) << 16 | zera(32) << 32 | zera(48) << 48;
        return (n == 64 ? m : m & ((quint64(1) << n) - 1)) != 0;
    }
#endif
    if (n > 64 || ((n + 7) & ~qint64(7)) > dostepne) return n > 0 && std::memchr(p, 0, size_t(n)) != nullptr;
    constexpr quint64 jedynki = 0x0101010101010101ull, gorne = 0x8080808080808080ull;
    for (qint64 i = 0; i < n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // The bytes past the text count as non-zero (the machine is little-endian).
        if (n - i < 8) w |= ~quint64(0) << (8 * (n - i));
        if ((w - jedynki) & ~w & gorne) return true;
    }
    return false;
}

// An image of only zero bytes is one of empty texts alone.
bool zera(const char* p, qint64 n)
{
    for (qint64 i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

} // namespace

ObrazTekstow::ObrazTekstow(const ObrazTekstow& o)
{
    if (o.blok_) {
        const qint64 r = o.rozmiar();
        blok_ = nowyBlok(r);
        std::memcpy(blok_ + 8, o.blok_ + 8, size_t(r));
    }
}

ObrazTekstow& ObrazTekstow::operator=(const ObrazTekstow& o)
{
    if (this != &o) {
        ObrazTekstow kopia(o);
        std::swap(blok_, kopia.blok_);
    }
    return *this;
}

ObrazTekstow& ObrazTekstow::operator=(ObrazTekstow&& o) noexcept
{
    if (this != &o) {
        ZwolnijRekord(blok_);
        blok_ = o.blok_;
        o.blok_ = nullptr;
    }
    return *this;
}

ObrazTekstow::~ObrazTekstow() { ZwolnijRekord(blok_); }

qint64 ObrazTekstow::rozmiar() const
{
    qint64 r = 0;
    if (blok_) std::memcpy(&r, blok_, 8);
    return r;
}

const char* ObrazTekstow::bajtyObrazu() const { return blok_ ? blok_ + 8 : nullptr; }

QByteArrayView ObrazTekstow::obraz(int n) const
{
    if (blok_) return QByteArrayView(bajtyObrazu(), rozmiar());
    // Empty texts: zero lengths (the most texts any record has, two bytes each).
    static const char zera[2 * 256] = {};
    if (n <= 256) return QByteArrayView(zera, 2 * qint64(n));
    return {};
}

QByteArrayView ObrazTekstow::bajty(int k) const
{
    if (!blok_ || k < 0) return {};
    const char* p = bajtyObrazu();
    const char* koniec = p + rozmiar();
    const char* dane = nullptr;
    qint64 n = 0;
    for (int j = 0; j <= k; ++j) {
        if (p >= koniec) return {};
        p = nastepny(p, dane, n);
    }
    return QByteArrayView(dane, n);
}

QString ObrazTekstow::tekst(int k) const
{
    const QByteArrayView b = bajty(k);
    return b.isEmpty() ? QString() : cp1250::dekoduj(b.data(), b.size());
}

void ObrazTekstow::dopisz(int k, QString& wynik) const
{
    const QByteArrayView b = bajty(k);
    if (!b.isEmpty()) cp1250::dopisz(wynik, b.data(), b.size());
}

void ObrazTekstow::dopiszWszystkie(int n, QString& wynik, QChar separator) const
{
    const char* p = bajtyObrazu();
    const char* koniec = p + rozmiar();
    for (int j = 0; j < n; ++j) {
        if (p && p < koniec) {
            const char* dane = nullptr;
            qint64 m = 0;
            p = nastepny(p, dane, m);
            if (m > 0) cp1250::dopisz(wynik, dane, m);
        }
        wynik += separator;
    }
}

void ObrazTekstow::ustaw(int n, int k, QStringView tekst)
{
    if (k < 0 || k >= n) return;
    // The new text in its stored form: encoded, ending at the first NUL.
    QByteArray bajtyNowe(tekst.size(), Qt::Uninitialized);
    const qint64 m = cp1250::kodujDoNul(tekst.data(), tekst.size(), bajtyNowe.data());
    if (m > std::numeric_limits<qint32>::max()) throw ERangeError();

    // Where text k begins and ends in the old image (a missing block is n empty texts).
    const char* stary = bajtyObrazu();
    const qint64 staryRozmiar = rozmiar();
    qint64 poczatek = 0, koniecK = 0;
    if (stary) {
        const char* p = stary;
        const char* dane = nullptr;
        qint64 d = 0;
        for (int j = 0; j < k; ++j) p = nastepny(p, dane, d);
        poczatek = p - stary;
        koniecK = nastepny(p, dane, d) - stary;
    } else {
        poczatek = 2 * qint64(k);
        koniecK = poczatek + 2;
    }
    const qint64 przed = poczatek;
    const qint64 po = (stary ? staryRozmiar : 2 * qint64(n)) - koniecK;
    const qint64 nowy = przed + naglowekTekstu(m) + m + po;
    char* b = nowyBlok(nowy);
    char* cel = b + 8;
    auto kopiuj = [&](qint64 od, qint64 ile) {
        if (ile <= 0) return;
        if (stary) std::memcpy(cel, stary + od, size_t(ile));
        else std::memset(cel, 0, size_t(ile));
        cel += ile;
    };
    kopiuj(0, przed);
    cel += zapiszRekord(cel, bajtyNowe.constData(), m);
    kopiuj(koniecK, po);
    ZwolnijRekord(blok_);
    blok_ = b;
    // Every text empty again: no block.
    if (m == 0 && zera(blok_ + 8, nowy)) wyczysc();
}

void ObrazTekstow::wyczysc()
{
    ZwolnijRekord(blok_);
    blok_ = nullptr;
}

bool ObrazTekstow::rowne(const ObrazTekstow& o) const
{
    const qint64 r = rozmiar(), ro = o.rozmiar();
    if (blok_ && o.blok_) return r == ro && std::memcmp(bajtyObrazu(), o.bajtyObrazu(), size_t(r)) == 0;
    // A missing block equals an image of empty texts only (all of its bytes zero).
    if (blok_) return zera(bajtyObrazu(), r);
    return !o.blok_ || zera(o.bajtyObrazu(), ro);
}

qint64 ObrazTekstow::rozmiarObrazu(int n) const { return blok_ ? rozmiar() : 2 * qint64(n); }

void ObrazTekstow::zapisz(tQorStream& s, int n) const
{
    if (blok_ || n <= 256) {
        s.WriteBuffer(obraz(n));
        return;
    }
    for (int j = 0; j < n; ++j) s.WriteBuffer(kPuste, 2);
}

void ObrazTekstow::wczytaj(tQorStream& s, int n)
{
    // A stream that reports what it reads goes text by text.
    if (!s.obserwator() && s.Position() <= s.Size()) {
        const char* start = s.constData() + s.Position();
        const qint64 zostalo = s.Remaining();
        qint64 off = 0;
        bool jakZapis = true;
        bool puste = true;
        for (int j = 0; j < n && jakZapis; ++j) {
            if (zostalo - off < 2) {
                jakZapis = false;
                break;
            }
            qint16 krotka;
            std::memcpy(&krotka, start + off, 2);
            qint64 naglowek = 2, dl = 0;
            if (krotka >= 0 && krotka <= kNajdluzszyKrotki) {
                dl = krotka;
            } else if (krotka == -1 && zostalo - off >= 6) {
                qint32 d;
                std::memcpy(&d, start + off + 2, 4);
                // The long form is what a save writes only for texts beyond the short limit.
                if (d <= kNajdluzszyKrotki) jakZapis = false;
                dl = d;
                naglowek = 6;
            } else {
                jakZapis = false;
            }
            if (!jakZapis || dl > zostalo - off - naglowek) {
                jakZapis = false;
                break;
            }
            if (dl > 0) {
                if (maNul(start + off + naglowek, dl, zostalo - off - naglowek)) {
                    jakZapis = false;
                    break;
                }
                puste = false;
            }
            off += naglowek + dl;
        }
        if (jakZapis) {
            if (puste) {
                wyczysc();
            } else {
                char* b = nowyBlok(off);
                std::memcpy(b + 8, start, size_t(off));
                ZwolnijRekord(blok_);
                blok_ = b;
            }
            s.Seek(s.Position() + off);
            return;
        }
    }
    wczytajRegulami(s, n);
}

// Text by text, with the reading rules of ReadString; what is kept is what a save writes. When a
// read fails the texts read before it are set and the others keep their values, as assigning
// the texts one by one did.
void ObrazTekstow::wczytajRegulami(tQorStream& s, int n)
{
    QByteArray nowy;
    nowy.reserve(2 * n);
    int j = 0;
    try {
        for (; j < n; ++j) {
            QByteArrayView t = s.ReadTextView();
            if (const void* nul = std::memchr(t.data(), 0, size_t(t.size()))) t = t.first(static_cast<const char*>(nul) - t.data());
            const qint64 pocz = nowy.size();
            nowy.resize(pocz + naglowekTekstu(t.size()) + t.size());
            zapiszRekord(nowy.data() + pocz, t.data(), t.size());
        }
    } catch (...) {
        // The rest of the old image after the texts that were read.
        const char* p = bajtyObrazu();
        const char* dane = nullptr;
        qint64 d = 0;
        if (p) {
            for (int i = 0; i < j; ++i) p = nastepny(p, dane, d);
            nowy.append(p, bajtyObrazu() + rozmiar() - p);
        } else {
            nowy.append(QByteArray(2 * (n - j), '\0'));
        }
        ObrazTekstow o;
        o.blok_ = nowyBlok(nowy.size());
        std::memcpy(o.blok_ + 8, nowy.constData(), size_t(nowy.size()));
        *this = std::move(o);
        throw;
    }
    if (zera(nowy.constData(), nowy.size())) {
        wyczysc();
        return;
    }
    char* b = nowyBlok(nowy.size());
    std::memcpy(b + 8, nowy.constData(), size_t(nowy.size()));
    ZwolnijRekord(blok_);
    blok_ = b;
}

} // namespace qor
