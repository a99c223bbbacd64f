#include "persistence/porownanie.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "persistence/kodowanie.h"

namespace qor {
namespace {

// The tables below are made a page of 256 code units at a time, when a text first needs a
// character of the page (Polish texts touch two or three of the 256 pages): the program does not
// compute 65536 entries at start-up. A page, once made, never changes; two threads making the
// same page keep the first one.
template <typename Strona, typename Wypelnij>
const Strona& stronaTablicy(std::atomic<const Strona*> (&strony)[256], unsigned nr, Wypelnij&& wypelnij)
{
    if (const Strona* s = strony[nr].load(std::memory_order_acquire)) return *s;
    auto* nowa = new Strona;
    for (unsigned i = 0; i < 256; ++i) nowa->w[i] = wypelnij(static_cast<char16_t>((nr << 8) | i));
    const Strona* byla = nullptr;
    if (strony[nr].compare_exchange_strong(byla, nowa, std::memory_order_acq_rel)) return *nowa;
    delete nowa;
    return *byla;
}

// Case mapping of one UTF-16 unit.
struct Wielkosc {
    char16_t wielka = 0, mala = 0;
};

Wielkosc policzWielkosc(char16_t kod)
{
    const QChar c(kod);
    char16_t w = c.toUpper().unicode();
    char16_t m = c.toLower().unicode();
    // A character of the code page keeps its case when the other case lies outside it.
    if (c.isSurrogate()) {
        w = m = c.unicode();
    } else if (cp1250::daSieZakodowac(c)) {
        if (!cp1250::daSieZakodowac(QChar(w))) w = c.unicode();
        if (!cp1250::daSieZakodowac(QChar(m))) m = c.unicode();
    }
    return {w, m};
}

struct StronaWielkosci {
    Wielkosc w[256];
};

inline const Wielkosc& wielkosc(char16_t kod)
{
    static std::atomic<const StronaWielkosci*> strony[256] = {};
    return stronaTablicy(strony, kod >> 8, policzWielkosc).w[kod & 0xFF];
}
inline char16_t wielka(char16_t kod) { return wielkosc(kod).wielka; }
inline char16_t mala(char16_t kod) { return wielkosc(kod).mala; }

// Collation weights of one character.
struct Waga {
    quint32 pierwsza = 0; // letter / digit / sign
    quint32 druga = 0;    // accent of a non-Polish accented letter
    quint8 trzecia = 0;   // 0 lower case, 1 upper case
};

// The Polish alphabet on top of Latin: index = place in the order.
const char16_t* const alfabet = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

enum : quint32 {
    GrupaZnaki = 0x00000,  // 0x0000..0xFFFF: signs in code order
    GrupaCyfry = 0x10000,  // + digit
    GrupaLitery = 0x20000, // + 2 * place in the alphabet
    GrupaInne = 0x30000,   // + code: letters of other scripts
};

Waga policzWage(char16_t kod)
{
    const QChar c(kod);
    Waga w;
    if (c.isDigit() && kod < 0x80) {
        w.pierwsza = GrupaCyfry + (kod - u'0');
        return w;
    }
    if (!c.isLetter()) {
        w.pierwsza = GrupaZnaki + kod;
        return w;
    }
    const char16_t male = mala(kod);
    w.trzecia = (male != kod) ? 1 : 0;
    // A Polish letter, or a plain Latin one.
    for (int i = 0; alfabet[i]; ++i) {
        if (alfabet[i] == male) {
            w.pierwsza = GrupaLitery + 2 * quint32(i);
            return w;
        }
    }
    // Other accented Latin letters: the base letter, with the accent as the second weight.
    char16_t baza = 0;
    quint32 akcent = 0;
    const QString rozklad = QChar(male).decomposition();
    if (!rozklad.isEmpty() && rozklad.at(0).unicode() < 0x80 && rozklad.at(0).isLetter()) {
        baza = rozklad.at(0).toLower().unicode();
        akcent = rozklad.size() > 1 ? rozklad.at(1).unicode() : 1;
    } else if (male == u'ß') {
        baza = u's';
        akcent = 0xDF;
    } else if (male == u'đ') {
        baza = u'd';
        akcent = 0x111;
    }
    if (baza) {
        for (int i = 0; alfabet[i]; ++i) {
            if (alfabet[i] == baza) {
                w.pierwsza = GrupaLitery + 2 * quint32(i);
                w.druga = akcent;
                return w;
            }
        }
    }
    w.pierwsza = GrupaInne + male;
    return w;
}

struct StronaWag {
    Waga w[256];
};

inline const Waga& waga(QChar c)
{
    static std::atomic<const StronaWag*> strony[256] = {};
    return stronaTablicy(strony, c.unicode() >> 8, policzWage).w[c.unicode() & 0xFF];
}

int porownaj(QStringView a, QStringView b, bool wielkosc)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 x = waga(a[i]).pierwsza, y = waga(b[i]).pierwsza;
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 x = waga(a[i]).druga, y = waga(b[i]).druga;
        if (x != y) return x < y ? -1 : 1;
    }
    if (wielkosc) {
        for (qsizetype i = 0; i < n; ++i) {
            const quint8 x = waga(a[i]).trzecia, y = waga(b[i]).trzecia;
            if (x != y) return x < y ? -1 : 1;
        }
    }
    // Equal weights but different characters (for example two signs with the same weight
    // never happen; letters of other scripts differing only in case do): decide by case-folded code.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = wielka(a[i].unicode()), y = wielka(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    if (wielkosc) {
        for (qsizetype i = 0; i < n; ++i) {
            if (a[i] != b[i]) return a[i].unicode() < b[i].unicode() ? 1 : -1;
        }
    }
    return 0;
}

inline char16_t zloz(QChar c) { return wielka(c.unicode()); }

bool rowneOd(QStringView tekst, qsizetype od, QStringView wzor)
{
    for (qsizetype i = 0; i < wzor.size(); ++i)
        if (zloz(tekst[od + i]) != zloz(wzor[i])) return false;
    return true;
}

} // namespace

QChar WielkaLitera(QChar c) { return QChar(wielka(c.unicode())); }
QChar MalaLitera(QChar c) { return QChar(mala(c.unicode())); }

QString WielkieLitery(QStringView tekst)
{
    QString w(tekst.size(), Qt::Uninitialized);
    QChar* d = w.data();
    for (qsizetype i = 0; i < tekst.size(); ++i) d[i] = QChar(wielka(tekst[i].unicode()));
    return w;
}

QString MaleLitery(QStringView tekst)
{
    QString w(tekst.size(), Qt::Uninitialized);
    QChar* d = w.data();
    for (qsizetype i = 0; i < tekst.size(); ++i) d[i] = QChar(mala(tekst[i].unicode()));
    return w;
}

bool JestLitera(QChar c) { return c.isLetter(); }

int PorownajBezWielkosci(QStringView a, QStringView b) { return porownaj(a, b, false); }
int PorownajTeksty(QStringView a, QStringView b) { return porownaj(a, b, true); }

bool RowneBezWielkosci(QStringView a, QStringView b) { return a.size() == b.size() && rowneOd(a, 0, b); }

bool ZawieraBezWielkosci(QStringView tekst, QStringView szukany)
{
    if (szukany.isEmpty()) return true;
    return PozycjaBezWielkosci(szukany, tekst) > 0;
}

bool ZaczynaSieBezWielkosci(QStringView tekst, QStringView poczatek)
{
    return poczatek.size() <= tekst.size() && rowneOd(tekst, 0, poczatek);
}

bool KonczySieBezWielkosci(QStringView tekst, QStringView koniec)
{
    return koniec.size() <= tekst.size() && rowneOd(tekst, tekst.size() - koniec.size(), koniec);
}

qsizetype PozycjaBezWielkosci(QStringView szukany, QStringView tekst, qsizetype od)
{
    if (szukany.isEmpty()) return 0;
    if (od < 1) od = 1;
    const char16_t pierwszy = zloz(szukany[0]);
    const qsizetype koniec = tekst.size() - szukany.size();
    for (qsizetype i = od - 1; i <= koniec; ++i) {
        if (zloz(tekst[i]) == pierwszy && rowneOd(tekst, i, szukany)) return i + 1;
    }
    return 0;
}

QByteArray KluczPorzadku(QStringView tekst)
{
    // The comparison's three passes one after another: the first weights (plus one, so that the
    // end mark below sorts before any of them), an end mark, the second weights, the folded codes.
    const qsizetype n = tekst.size();
    QByteArray k(n * 8 + 3, Qt::Uninitialized);
    auto* d = reinterpret_cast<uchar*>(k.data());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 w = waga(tekst[i]).pierwsza + 1;
        *d++ = uchar(w >> 16);
        *d++ = uchar(w >> 8);
        *d++ = uchar(w);
    }
    *d++ = 0;
    *d++ = 0;
    *d++ = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 w = waga(tekst[i]).druga;
        *d++ = uchar(w >> 16);
        *d++ = uchar(w >> 8);
        *d++ = uchar(w);
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t w = wielka(tekst[i].unicode());
        *d++ = uchar(w >> 8);
        *d++ = uchar(w);
    }
    return k;
}

void SortujBezWielkosci(QStringList& lista)
{
    std::stable_sort(lista.begin(), lista.end(), [](const QString& a, const QString& b) { return PorownajBezWielkosci(a, b) < 0; });
}

} // namespace qor
