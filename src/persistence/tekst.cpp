#include "persistence/tekst.h"

#include <algorithm>
#include <vector>

#include "persistence/kodowanie.h"

#include "persistence/srodowisko.h"
#include "persistence/slownie.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

// The text being rewritten by ZamienWszystko: a gap buffer. The part before the gap is kept
// in order, the part after it reversed, so that deleting and inserting at the gap and moving
// the gap by a short distance cost only the characters touched.
class Bufor {
public:
    explicit Bufor(QStringView tekst)
    {
        const size_t n = size_t(tekst.size());
        lewa_.reserve(n + n / 8 + 64);
        prawa_.reserve(n + 64);
        prawa_.resize(n);
        const char16_t* z = tekst.utf16();
        std::reverse_copy(z, z + tekst.size(), prawa_.begin());
    }
    qsizetype rozmiar() const { return qsizetype(lewa_.size() + prawa_.size()); }
    qsizetype rozmiarLewej() const { return qsizetype(lewa_.size()); }
    qsizetype rozmiarPrawej() const { return qsizetype(prawa_.size()); }
    const char16_t* prawa() const { return prawa_.data(); }
    char16_t at(qsizetype i) const
    {
        const qsizetype l = qsizetype(lewa_.size());
        return i < l ? lewa_[size_t(i)] : prawa_[prawa_.size() - 1 - size_t(i - l)];
    }
    void przesunLuke(qsizetype p)
    {
        const qsizetype l = qsizetype(lewa_.size());
        if (p < l) {
            const size_t d = size_t(l - p);
            const size_t stary = prawa_.size();
            prawa_.resize(stary + d);
            std::reverse_copy(lewa_.begin() + p, lewa_.end(), prawa_.begin() + stary);
            lewa_.resize(size_t(p));
        } else if (p > l) {
            const size_t d = size_t(p - l);
            const size_t stary = lewa_.size();
            lewa_.resize(stary + d);
            std::reverse_copy(prawa_.end() - d, prawa_.end(), lewa_.begin() + stary);
            prawa_.resize(prawa_.size() - d);
        }
    }
    // Deletes `ile` characters at p and inserts `wstaw` there.
    void zamien(qsizetype p, qsizetype ile, QStringView wstaw)
    {
        przesunLuke(p);
        prawa_.resize(prawa_.size() - size_t(ile));
        for (qsizetype i = wstaw.size() - 1; i >= 0; --i) prawa_.push_back(wstaw[i].unicode());
    }
    QString tekst() const
    {
        QString w(rozmiar(), Qt::Uninitialized);
        QChar* d = w.data();
        for (size_t i = 0; i < lewa_.size(); ++i) d[i] = QChar(lewa_[i]);
        const size_t l = lewa_.size();
        for (size_t i = 0; i < prawa_.size(); ++i) d[l + i] = QChar(prawa_[prawa_.size() - 1 - i]);
        return w;
    }

private:
    std::vector<char16_t> lewa_, prawa_;
};

// Upper-case folding of every UTF-16 unit, read through a plain table in the search loops.
const char16_t* tablicaWielkich()
{
    static const std::vector<char16_t> t = [] {
        std::vector<char16_t> w(65536);
        for (int i = 0; i < 65536; ++i) w[size_t(i)] = WielkaLitera(QChar(char16_t(i))).unicode();
        return w;
    }();
    return t.data();
}

// First occurrence of the folded pattern starting at or after `od`, or -1.
qsizetype szukaj(const Bufor& b, const QString& wzorWielki, qsizetype od)
{
    if (od < 0) od = 0;
    const char16_t* zloz = tablicaWielkich();
    const qsizetype m = wzorWielki.size();
    const qsizetype koniec = b.rozmiar() - m;
    const char16_t* wz = reinterpret_cast<const char16_t*>(wzorWielki.utf16());
    const char16_t pierwszy = wz[0];
    // Starts before the gap (a few characters at most in practice).
    const qsizetype l = b.rozmiarLewej();
    qsizetype i = od;
    for (; i <= koniec && i < l; ++i) {
        if (zloz[b.at(i)] != pierwszy) continue;
        qsizetype k = 1;
        while (k < m && zloz[b.at(i + k)] == wz[k]) ++k;
        if (k == m) return i;
    }
    // Starts after the gap: the right part is stored reversed.
    const char16_t* r = b.prawa();
    const qsizetype p = b.rozmiarPrawej();
    for (; i <= koniec; ++i) {
        const char16_t* c = r + (p - 1 - (i - l));
        if (zloz[*c] != pierwszy) continue;
        qsizetype k = 1;
        while (k < m && zloz[c[-k]] == wz[k]) ++k;
        if (k == m) return i;
    }
    return -1;
}

bool jestCyfra(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

void ZamienWszystko(QStringView szukany, QStringView zamiana, QString& tekst)
{
    if (szukany == zamiana || szukany.isEmpty() || tekst.size() < szukany.size()) return;
    const QString wzor = WielkieLitery(szukany);
    const qsizetype lf = szukany.size(), lr = zamiana.size();
    Bufor b(tekst);
    qsizetype p = szukaj(b, wzor, 0);
    if (p < 0) return;
    // The first occurrence of the whole text is kept up to date without searching from the
    // start: a replacement at p cannot change an occurrence that ends before p.
    qsizetype pierwsze = p;
    for (;;) {
        b.zamien(p, lf, zamiana);
        qsizetype q;
        if (pierwsze >= 0 && pierwsze <= p - lf) q = pierwsze;
        else q = szukaj(b, wzor, p - lf + 1);
        pierwsze = q;
        // An occurrence reaching past the end of the inserted replacement is replaced next
        // (this is how a replacement repeats over text it creates).
        if (q >= 0 && q > p + lr - lf) {
            p = q;
            continue;
        }
        // Otherwise go on after the inserted replacement.
        p = szukaj(b, wzor, p + lr);
        if (p < 0) break;
    }
    tekst = b.tekst();
}

QString Zamienione(QStringView szukany, QStringView zamiana, QString tekst)
{
    ZamienWszystko(szukany, zamiana, tekst);
    return tekst;
}

QString Pole(QChar separator, int n, QStringView tekst)
{
    if (n < 1) return {};
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype s = tekst.indexOf(separator, start);
        if (s < 0) return {};
        start = s + 1;
    }
    const qsizetype koniec = tekst.indexOf(separator, start);
    return (koniec < 0 ? tekst.mid(start) : tekst.mid(start, koniec - start)).toString();
}

int LiczZnaki(QChar znak, QStringView tekst) { return int(tekst.count(znak)); }

void Obetnij(QString& tekst, QChar znak)
{
    qsizetype a = 0, b = tekst.size();
    while (a < b && tekst[a] == znak) ++a;
    while (b > a && tekst[b - 1] == znak) --b;
    if (a > 0 || b < tekst.size()) tekst = tekst.mid(a, b - a);
}

QString Skroc(int n, const QString& tekst)
{
    if (n <= 0 || tekst.size() <= n) return tekst;
    QString w = tekst.left(n);
    while (!w.isEmpty() && !w.endsWith(u' ') && w.size() > n / 2) w.chop(1);
    return w + QChar(0x2026);
}

QString TylkoCyfry(QStringView tekst)
{
    QString w;
    for (QChar c : tekst)
        if (jestCyfra(c)) w += c;
    return w;
}

QString TylkoLitery(QStringView tekst)
{
    QString w;
    for (QChar c : tekst)
        if (JestLitera(c)) w += c;
    return w;
}

QString ZnakiNazwy(QStringView tekst, bool zeSpacjami)
{
    QString w;
    for (QChar c : tekst)
        if (JestLitera(c) || jestCyfra(c) || c == u'-' || c == u'.' || c == u'_' || (zeSpacjami && c == u' ')) w += c;
    return w;
}

QString Uzupelnij(QChar znak, bool zLewej, int szerokosc, const QString& tekst)
{
    if (tekst.size() >= szerokosc) return tekst;
    const QString dopelnienie(szerokosc - tekst.size(), znak);
    return zLewej ? dopelnienie + tekst : tekst + dopelnienie;
}

QString Uzupelnij(bool zLewej, int szerokosc, const QString& tekst) { return Uzupelnij(QChar(u' '), zLewej, szerokosc, tekst); }

int IndeksKonczacejSie(const QStringList& lista, QStringView tekst)
{
    for (int i = 0; i < lista.size(); ++i)
        if (KonczySieBezWielkosci(lista[i], tekst)) return i;
    return -1;
}

int IndeksZaczynajacejSie(const QStringList& lista, QStringView tekst)
{
    for (int i = 0; i < lista.size(); ++i)
        if (ZaczynaSieBezWielkosci(lista[i], tekst)) return i;
    return -1;
}

int IndeksZawierajacej(const QStringList& lista, QStringView tekst)
{
    for (int i = 0; i < lista.size(); ++i)
        if (ZawieraBezWielkosci(lista[i], tekst)) return i;
    return -1;
}

bool KtoraKonczySie(const QStringList& lista, QStringView tekst) { return IndeksKonczacejSie(lista, tekst) >= 0; }

QString TekstJednoLiniowy(const QString& tekst)
{
    QString w = tekst;
    ZamienWszystko(u"\r\n", u"<br>", w);
    for (QChar& c : w)
        if (c.unicode() < 32) c = QChar(u' ');
    return w;
}

QString TekstUkryty(QStringView tekst)
{
    const qsizetype a = PozycjaBezWielkosci(u"<z>", tekst);
    const qsizetype b = PozycjaBezWielkosci(u"</z>", tekst);
    if (a == 0 || b == 0 || b < a + 3) return {};
    return tekst.mid(a + 2, b - a - 3).toString();
}

void SkrotyZnacznikow(QString& tekst)
{
    if (!tekst.contains(u'[') && !tekst.contains(u'#')) return;
    const double teraz = DataNaLiczbe(Zegar::teraz());
    const QString krotka = MaleLitery(FormatujDate(u"d mmmmm yyyy", teraz));
    const QString dluga = MaleLitery(FormatujDate(u"dddd, d mmmmm yyyy", teraz));
    const struct {
        const char16_t* skrot;
        QString wartosc;
    } skroty[] = {
        {u"*f7", QStringLiteral("<font size=\"7\">")},
        {u"*f8", QStringLiteral("<font size=\"8\">")},
        {u"*f10", QStringLiteral("<font size=\"10\">")},
        {u"*f12", QStringLiteral("<font size=\"12\">")},
        {u"*DATA", krotka},
        {u"DATA", krotka},
        {u"*DATADŁUGA", dluga},
        {u"*PATH", srodowisko().plikProgramu()},
    };
    for (const auto& s : skroty) {
        const QString skrot = QString::fromUtf16(s.skrot);
        ZamienWszystko(u'[' + skrot + u']', s.wartosc, tekst);
        ZamienWszystko(u'#' + skrot, s.wartosc, tekst);
    }
}

void UsunMiedzy(QStringView poczatek, QStringView koniec, QString& tekst)
{
    if (poczatek.isEmpty() || koniec.isEmpty()) return;
    // Positions 0-based here; each pass searches the whole text again, as deletions may join
    // the pieces of a marker.
    qsizetype od = 0;
    for (int n = 0; n < 2048; ++n) {
        const qsizetype s = PozycjaBezWielkosci(poczatek, tekst, od + 1);
        if (s == 0) return;
        const qsizetype e = PozycjaBezWielkosci(koniec, tekst, s + poczatek.size());
        if (e == 0) return;
        tekst.remove(s - 1, e - 1 + koniec.size() - (s - 1));
        // Nothing before s - 1 changed except that a marker may now end there.
        od = std::max<qsizetype>(0, s - 1 - poczatek.size() + 1);
    }
}

namespace {

// Every stretch from "<" to the next ">" goes; a "<" without a ">" after it stays.
void usunZnaczniki(QString& tekst)
{
    QString w;
    w.reserve(tekst.size());
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n) {
        if (tekst[i] == u'<') {
            const qsizetype e = tekst.indexOf(u'>', i + 1);
            if (e < 0) {
                w += QStringView(tekst).mid(i);
                break;
            }
            i = e + 1;
            continue;
        }
        w += tekst[i++];
    }
    tekst = w;
}

// Line breaks CR, LF and CR LF become CR LF; a non-empty text ends with one.
void normalizujKonceLinii(QString& tekst)
{
    if (tekst.isEmpty()) return;
    QString w;
    w.reserve(tekst.size() + 2);
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (c == u'\r' || c == u'\n') {
            w += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < n && tekst[i + 1] == u'\n') ++i;
        } else {
            w += c;
        }
    }
    if (!w.endsWith(QStringLiteral("\r\n"))) w += QStringLiteral("\r\n");
    tekst = w;
}

} // namespace

void ZnacznikiNaTekst(QString& tekst, bool zostawPodstawowe)
{
    if (!zostawPodstawowe) {
        ZamienWszystko(u"<hr>", u"\r\n-\r\n", tekst);
        ZamienWszystko(u"<BR>", u"<br>", tekst);
        ZamienWszystko(u"<br><br>", u"\r\n.\r\n", tekst);
        ZamienWszystko(u"<br>", u"\r\n", tekst);
        ZamienWszystko(u"<ind", u"\t<", tekst);
    }
    UsunMiedzy(u"<HEAD", u"</HEAD>", tekst);
    UsunMiedzy(u"<FORM", u"</FORM>", tekst);
    UsunMiedzy(u"<SCRIPT>", u"</SCRIPT>", tekst);
    UsunMiedzy(u"<!--&JAVASCRIPT>", u"<!--&/JAVASCRIPT", tekst);
    // Protected tags travel through the tag removal with private-use brackets.
    const QChar otw(0xE000), zam(0xE001);
    if (zostawPodstawowe) {
        for (const char16_t* z : {u"b", u"i", u"u", u"hr", u"/b", u"/i", u"/u"}) {
            const QString znacznik = QString::fromUtf16(z);
            ZamienWszystko(u'<' + znacznik + u'>', otw + znacznik + zam, tekst);
        }
    }
    usunZnaczniki(tekst);
    if (zostawPodstawowe) {
        tekst.replace(otw, QChar(u'<'));
        tekst.replace(zam, QChar(u'>'));
    }
    ZamienWszystko(u"&nbsp;", u" ", tekst);
    ZamienWszystko(u"&lt;", u"<", tekst);
    ZamienWszystko(u"&gt;", u">", tekst);
    ZamienWszystko(u"&pound;", u"&", tekst);
    ZamienWszystko(u"&copy;", u"(c)", tekst);
    ZamienWszystko(u"&para;", u"\r\n", tekst);
    normalizujKonceLinii(tekst);
    ZamienWszystko(u"       ", u" ", tekst);
    ZamienWszystko(u"   ", u" ", tekst);
    ZamienWszystko(u"  ", u" ", tekst);
    ZamienWszystko(u"\r\n.", u"\r\n   ", tekst);
    ZamienWszystko(u"\r\n_", u"\r\n   ", tekst);
    ZamienWszystko(u"\r\n\r\n\r\n", u"\r\n\r\n", tekst);
}

QString ZnacznikiNaTekst(const QString& tekst)
{
    QString w = tekst;
    ZnacznikiNaTekst(w, false);
    return w;
}

QString RozmiarSlownie(qint64 bajty, bool dlugie)
{
    if (bajty > 1073741824) return Format(dlugie ? u"%.1f gigabajtów" : u"%.1f GB", double(bajty) / 1073741824.0);
    if (bajty >= 1048577) return Format(dlugie ? u"%.1f megabajtów" : u"%.1f MB", double(bajty) / 1048576.0);
    if (bajty >= 1025) return Format(dlugie ? u"%.1f kilobajtów" : u"%.1f kB", double(bajty) / 1024.0);
    return Format(dlugie ? u"%d bajtów" : u"%d B", bajty);
}

QString RozmiarKrotko(qint64 bajty)
{
    if (bajty > 1073741824) return Format(u"%.2f GB", double(bajty) / 1073741824.0);
    if (bajty >= 1048577) return Format(u"%.2f MB", double(bajty) / 1048576.0);
    if (bajty >= 1025) return Format(u"%.2f kB", double(bajty) / 1024.0);
    return Format(u"%d B", bajty);
}

QString TakNie(bool tak) { return tak ? QStringLiteral("tak") : QStringLiteral("nie"); }

bool CzyTak(QStringView tekst)
{
    const QString t = MaleLitery(tekst);
    return t == u"tak" || t == u"1" || t == u"yes" || t == u"ok" || t == u"true" || t == u"prawda";
}

QString TakNieWielkie(bool tak) { return tak ? QStringLiteral("TAK") : QStringLiteral("NIE"); }
QString PrawdaFalsz(bool tak) { return tak ? QStringLiteral("True") : QStringLiteral("False"); }

bool CzyTakUstawien(QStringView tekst)
{
    const QString t = MaleLitery(tekst);
    return t == u"1" || t == u"true" || t == u"tak" || t == u"yes";
}

QString AdresWielkieLitery(const QString& tekst)
{
    QString t = MaleLitery(tekst);
    const qsizetype n = t.size();
    bool pierwszaZostaje = false;
    for (const char16_t* p : {u"ul. ", u"pl. ", u"al. ", u"sp. ", u"s. ", u"św. ", u"os. ", u"oś. "})
        if (t.startsWith(QStringView(p))) pierwszaZostaje = true;
    const QString male = t;
    auto literaLubCyfra = [&](qsizetype i) { return i >= 0 && i < n && (JestLitera(male[i]) || jestCyfra(male[i])); };
    for (qsizetype i = 0; i < n; ++i) {
        if (i == 0 && pierwszaZostaje) continue;
        if (i == n - 2) continue; // the character before the last
        if (i > 0 && JestLitera(male[i - 1])) continue;
        const QChar c = male[i];
        if ((c == u'w' || c == u'z') && !literaLubCyfra(i - 1) && !literaLubCyfra(i + 1)) continue;
        t[i] = WielkaLitera(c);
    }
    // Roman numerals: only within words made of the numeral letters alone, so that the -ii of
    // a genitive (Marii, Zofii, Armii) keeps its letters.
    const char16_t* rzymskie[][2] = {{u"ii", u"II"}, {u"iii", u"III"}, {u"iv", u"IV"}, {u"vi", u"VI"},
                                     {u"xi", u"XI"}, {u"ix", u"IX"},   {u"xl", u"XL"}, {u"xx", u"XX"}};
    for (qsizetype i = 0; i < n;) {
        if (!JestLitera(t[i])) {
            ++i;
            continue;
        }
        qsizetype k = i;
        bool liczebnik = true;
        while (k < n && JestLitera(t[k])) {
            const char16_t c = MalaLitera(t[k]).unicode();
            if (c != u'i' && c != u'v' && c != u'x' && c != u'l') liczebnik = false;
            ++k;
        }
        if (liczebnik) {
            QString slowo = t.mid(i, k - i);
            for (const auto& r : rzymskie) ZamienWszystko(QStringView(r[0]), QStringView(r[1]), slowo);
            t.replace(i, k - i, slowo);
        }
        i = k;
    }
    for (const char16_t* m : {u"mii", u"n/"}) {
        const QStringView wzor(m);
        qsizetype od = 1;
        while (qsizetype p = PozycjaBezWielkosci(wzor, t, od)) {
            t.replace(p - 1, wzor.size(), wzor.toString());
            od = p + wzor.size();
        }
    }
    return t;
}

namespace {
// Bytes of Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż in the seven encodings.
const unsigned char kPolskieLitery[7][18] = {
    {0x41, 0x61, 0x43, 0x63, 0x45, 0x65, 0x4C, 0x6C, 0x4E, 0x6E, 0x4F, 0x6F, 0x53, 0x73, 0x5A, 0x7A, 0x5A, 0x7A},
    {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3, 0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE},
    {0x8F, 0x86, 0x95, 0x8D, 0x90, 0x91, 0x9C, 0x92, 0xA5, 0xA4, 0xA3, 0xA2, 0x98, 0x9E, 0xA0, 0xA6, 0xA1, 0xA7},
    {0xA5, 0xB9, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3, 0x8C, 0x9C, 0x8F, 0x9F, 0xAF, 0xBF},
    {0x80, 0x90, 0x81, 0x91, 0x82, 0x92, 0x83, 0x93, 0x84, 0x94, 0x85, 0x95, 0x86, 0x96, 0x88, 0x98, 0x87, 0x97},
    {0x80, 0x89, 0x81, 0x8A, 0x82, 0x8B, 0x83, 0x8C, 0x84, 0x8D, 0x85, 0x8E, 0x86, 0x8F, 0x88, 0x91, 0x87, 0x90},
    {0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3, 0xA6, 0xB6, 0xAC, 0xBC, 0xAF, 0xBF},
};
} // namespace

QByteArray KonwersjaPolskichLiter(int z, int na, const QByteArray& tekst)
{
    if (tekst.isEmpty() || z == na || z < 1 || z > 7 || na < 1 || na > 7) return tekst;
    unsigned char mapa[256];
    for (int i = 0; i < 256; ++i) mapa[i] = static_cast<unsigned char>(i);
    for (int k = 0; k < 18; ++k) mapa[kPolskieLitery[z - 1][k]] = kPolskieLitery[na - 1][k];
    QByteArray w = tekst;
    for (char& c : w) c = static_cast<char>(mapa[static_cast<unsigned char>(c)]);
    return w;
}

QString KonwersjaPolskichLiter(int z, int na, const QString& tekst)
{
    if (tekst.isEmpty() || z == na) return tekst;
    return cp1250::dekoduj(KonwersjaPolskichLiter(z, na, cp1250::koduj(tekst)));
}

} // namespace qor
