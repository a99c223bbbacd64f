#include "print/rysujhtml.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPaintEngine>
#include <QPixmapCache>
#include <QTextLayout>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "print/nagranie.h"

namespace qor {
namespace {

// ---------------------------------------------------------------- colours

struct NazwanyKolor {
    const char* nazwa;
    int r, g, b;
};

const NazwanyKolor kKolory[] = {
    {"clblack", 0, 0, 0},        {"clmaroon", 128, 0, 0},    {"clgreen", 0, 128, 0},  {"clolive", 128, 128, 0},
    {"clnavy", 0, 0, 128},       {"clpurple", 128, 0, 128},  {"clteal", 0, 128, 128}, {"clgray", 128, 128, 128},
    {"clsilver", 192, 192, 192}, {"clred", 255, 0, 0},       {"cllime", 0, 255, 0},   {"clyellow", 255, 255, 0},
    {"clblue", 0, 0, 255},       {"clfuchsia", 255, 0, 255}, {"claqua", 0, 255, 255}, {"clwhite", 255, 255, 255},
};

struct KolorSystemowy {
    const char* nazwa;
    QPalette::ColorGroup grupa;
    QPalette::ColorRole rola;
};

// The system colours, in the order of their indices 1..24, mapped onto the palette.
const KolorSystemowy kSystemowe[] = {
    {"clbackground", QPalette::Active, QPalette::Window},
    {"clactivecaption", QPalette::Active, QPalette::Highlight},
    {"clinactivecaption", QPalette::Inactive, QPalette::Mid},
    {"clmenu", QPalette::Active, QPalette::Window},
    {"clwindow", QPalette::Active, QPalette::Base},
    {"clwindowframe", QPalette::Active, QPalette::Shadow},
    {"clmenutext", QPalette::Active, QPalette::WindowText},
    {"clwindowtext", QPalette::Active, QPalette::Text},
    {"clcaptiontext", QPalette::Active, QPalette::HighlightedText},
    {"clactiveborder", QPalette::Active, QPalette::Button},
    {"clinactiveborder", QPalette::Inactive, QPalette::Button},
    {"clappworkspace", QPalette::Active, QPalette::Dark},
    {"clhighlight", QPalette::Active, QPalette::Highlight},
    {"clhighlighttext", QPalette::Active, QPalette::HighlightedText},
    {"clbtnface", QPalette::Active, QPalette::Button},
    {"clbtnshadow", QPalette::Active, QPalette::Dark},
    {"clgraytext", QPalette::Disabled, QPalette::Text},
    {"clbtntext", QPalette::Active, QPalette::ButtonText},
    {"clinactivecaptiontext", QPalette::Inactive, QPalette::WindowText},
    {"clbtnhighlight", QPalette::Active, QPalette::Light},
    {"cl3ddkshadow", QPalette::Active, QPalette::Shadow},
    {"cl3dlight", QPalette::Active, QPalette::Midlight},
    {"clinfotext", QPalette::Active, QPalette::ToolTipText},
    {"clinfobk", QPalette::Active, QPalette::ToolTipBase},
};

int cyfraHex(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------- tags

struct Atrybut {
    QStringView nazwa, wartosc;
};

struct Znacznik {
    QStringView nazwa; // lower-case comparison is done by rowne()
    bool zamykajacy = false;
    QVarLengthArray<Atrybut, 4> atrybuty;

    QStringView atrybut(QLatin1StringView n) const
    {
        for (const auto& a : atrybuty)
            if (a.nazwa.compare(n, Qt::CaseInsensitive) == 0) return a.wartosc;
        return {};
    }
    bool ma(QLatin1StringView n) const
    {
        for (const auto& a : atrybuty)
            if (a.nazwa.compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    bool jest(QLatin1StringView n) const { return nazwa.compare(n, Qt::CaseInsensitive) == 0; }
};

bool literaZnacznika(QChar c) { return c.isLetter(); }

// Finds the end of a tag that starts at `od` (the "<"); -1 when the "<" does not start a tag.
qsizetype koniecZnacznika(QStringView t, qsizetype od)
{
    if (od + 1 >= t.size()) return -1;
    QChar c = t[od + 1];
    if (c == QLatin1Char('/')) {
        if (od + 2 >= t.size() || !literaZnacznika(t[od + 2])) return -1;
    } else if (!literaZnacznika(c)) {
        return -1;
    }
    bool wCudzyslowie = false;
    for (qsizetype i = od + 1; i < t.size(); ++i) {
        const QChar z = t[i];
        if (z == QLatin1Char('"')) wCudzyslowie = !wCudzyslowie;
        else if (z == QLatin1Char('>') && !wCudzyslowie) return i;
    }
    // An unbalanced quote: the first ">" ends the tag.
    const qsizetype k = t.indexOf(QLatin1Char('>'), od + 1);
    return k;
}

Znacznik czytajZnacznik(QStringView wnetrze)
{
    Znacznik z;
    qsizetype i = 0;
    const qsizetype n = wnetrze.size();
    if (i < n && wnetrze[i] == QLatin1Char('/')) {
        z.zamykajacy = true;
        ++i;
    }
    const qsizetype p = i;
    while (i < n && !wnetrze[i].isSpace() && wnetrze[i] != QLatin1Char('/') && wnetrze[i] != QLatin1Char('=')) ++i;
    z.nazwa = wnetrze.mid(p, i - p);
    while (i < n) {
        while (i < n && (wnetrze[i].isSpace() || wnetrze[i] == QLatin1Char('/'))) ++i;
        if (i >= n) break;
        const qsizetype pn = i;
        while (i < n && !wnetrze[i].isSpace() && wnetrze[i] != QLatin1Char('=')) ++i;
        Atrybut a;
        a.nazwa = wnetrze.mid(pn, i - pn);
        while (i < n && wnetrze[i].isSpace()) ++i;
        if (i < n && wnetrze[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && wnetrze[i].isSpace()) ++i;
            if (i < n && (wnetrze[i] == QLatin1Char('"') || wnetrze[i] == QLatin1Char('\''))) {
                const QChar q = wnetrze[i++];
                const qsizetype pw = i;
                while (i < n && wnetrze[i] != q) ++i;
                a.wartosc = wnetrze.mid(pw, i - pw);
                if (i < n) ++i;
            } else {
                const qsizetype pw = i;
                while (i < n && !wnetrze[i].isSpace()) ++i;
                a.wartosc = wnetrze.mid(pw, i - pw);
            }
        }
        if (!a.nazwa.isEmpty()) z.atrybuty.append(a);
    }
    return z;
}

// Decodes the entity at `i` ("&"); returns its length (0 when it is an ordinary "&").
int encja(QStringView t, qsizetype i, QChar& znak)
{
    const QStringView r = t.mid(i);
    if (r.startsWith(QLatin1String("&lt;"), Qt::CaseInsensitive)) {
        znak = QLatin1Char('<');
        return 4;
    }
    if (r.startsWith(QLatin1String("&gt;"), Qt::CaseInsensitive)) {
        znak = QLatin1Char('>');
        return 4;
    }
    if (r.startsWith(QLatin1String("&amp;"), Qt::CaseInsensitive)) {
        znak = QLatin1Char('&');
        return 5;
    }
    if (r.startsWith(QLatin1String("&quot;"), Qt::CaseInsensitive)) {
        znak = QLatin1Char('"');
        return 6;
    }
    return 0;
}

int liczba(QStringView v, int domyslna)
{
    bool ok = false;
    const int x = v.trimmed().toInt(&ok);
    if (ok) return x;
    const double d = v.trimmed().toDouble(&ok);
    return ok ? int(std::lround(d)) : domyslna;
}

// ---------------------------------------------------------------- layout

// Font metrics are costly to set up and words are costly to measure; lists draw thousands of items
// in a handful of fonts, over and over. Each font of a device keeps its metrics and the widths of
// the words measured with it.
struct MiaryCzcionki {
    QFont font;
    int dpiX, dpiY;
    QFontMetricsF miary;
    QHash<QString, qreal> szerokosci;
    // Whether a Latin character and a space next to it shape as they measure apart (no kerning):
    // [0][c] for "c ", [1][c] for " c"; -1 not measured yet.
    signed char bezKerningu[2][0x300];

    bool paraBezKerningu(QChar a, QChar b)
    {
        const bool spacjaPierwsza = a == QLatin1Char(' ');
        const ushort c = spacjaPierwsza ? b.unicode() : a.unicode();
        signed char& w = bezKerningu[spacjaPierwsza][c];
        if (w < 0) {
            const QString para = QString(a) + b;
            w = std::abs(szerokosc(para) - szerokosc(QString(a)) - szerokosc(QString(b))) <= 0.001 ? 1 : 0;
        }
        return w == 1;
    }

    qreal szerokosc(const QString& slowo)
    {
        const auto it = szerokosci.constFind(slowo);
        if (it != szerokosci.constEnd()) return *it;
        const qreal w = miary.horizontalAdvance(slowo);
        if (szerokosci.size() >= 8192) szerokosci.clear();
        szerokosci.insert(slowo, w);
        return w;
    }
};

std::shared_ptr<MiaryCzcionki> miaryCzcionki(const QFont& f, QPaintDevice* urz)
{
    // Never freed: fonts must not outlive the application object at exit.
    static auto& pamiec = *new std::vector<std::shared_ptr<MiaryCzcionki>>;
    static size_t nastepny = 0;
    const int dx = urz ? urz->logicalDpiX() : 0, dy = urz ? urz->logicalDpiY() : 0;
    for (const auto& w : pamiec)
        if (w->dpiX == dx && w->dpiY == dy && w->font == f) return w;
    auto m = std::make_shared<MiaryCzcionki>(MiaryCzcionki{f, dx, dy, urz ? QFontMetricsF(f, urz) : QFontMetricsF(f), {}, {}});
    std::memset(m->bezKerningu, -1, sizeof m->bezKerningu);
    if (pamiec.size() < 32) {
        pamiec.push_back(m);
    } else {
        pamiec[nastepny] = m;
        nastepny = (nastepny + 1) % pamiec.size();
    }
    return m;
}

struct Styl {
    QString kroj;       // empty: the painter's font family
    qreal rozmiar = -1; // points; <0: the painter's font size
    bool b = false, i = false, u = false, s = false;
    int poziom = 0; // -1 subscript, +1 superscript
    bool cien = false;
    bool mrugaj = false;
    QColor kolor;  // text colour
    QColor tlo;    // text background (invalid: none)
    int link = -1; // index into the link targets
    int obrot = 0; // degrees
};

struct Czcionka {
    QString kroj;
    qreal rozmiar;
    bool b, i, u, s;
    int poziom;
    QFont font;
    std::shared_ptr<MiaryCzcionki> pamiec;
    const QFontMetricsF& miary() const { return pamiec->miary; }
    qreal szerokosc(const QString& slowo) const { return pamiec->szerokosc(slowo); }
    qreal wznios, zejscie, spacja;
};

enum class Rodzaj : unsigned char { Tekst, Spacja, Obraz, Punktor };

struct Kawalek {
    Rodzaj rodzaj = Rodzaj::Tekst;
    QString tekst;
    qreal x = 0, w = 0;
    int czcionka = 0;
    QColor kolor, tlo;
    bool cien = false;
    int poziom = 0;
    int obrot = 0;
    int link = -1;
    qreal wznios = 0, zejscie = 0; // for pictures
    QPixmap obraz;
    // A kept layout drawn on a raster device: the text drawn from this piece on (its run of
    // words) laid out on one line at the first drawing, then drawn from that line without
    // shaping it again.
    struct Glify {
        QTextLayout uklad; // laid out on one line, kept shaped
        qreal wznios = 0;
        int dpiX = 0, dpiY = 0;
        Qt::LayoutDirection kierunek = Qt::LeftToRight;
    };
    mutable std::shared_ptr<Glify> glify;
};

enum class Wyrownanie : unsigned char { Lewo, Prawo, Srodek };

struct Linia {
    std::vector<Kawalek> kawalki;
    Wyrownanie wyrownanie = Wyrownanie::Lewo;
    QColor tloAkapitu;
    bool twarda = true; // started by a break (keeps its leading spaces)
};

// What drawing does, as measuring found it: a finished line, a rule, the body's background. A kept
// layout draws these again, moved to another top.
struct Operacja {
    enum class Rodzaj : unsigned char { Linia, Regula, Tlo } rodzaj = Rodzaj::Linia;
    Linia linia;
    qreal gora = 0; // the line's (the rule's) top
    qreal wznios = 0, wysokosc = 0, przesuniecie = 0;
    qreal szerokosc = 0; // the line's width without trailing spaces
    QColor tlo;          // the body's colour
    QPixmap obraz;       // the body's picture
};

class Uklad {
public:
    Uklad(QPainter* p, QPaintDevice* urzadzenie, const QFont& baza, const QColor& kolor, const QRect& r, bool pomiar, const OpcjeHtml& o)
        : p_(p),
          urz_(urzadzenie),
          baza_(baza),
          kolorBazowy_(kolor),
          r_(r),
          pomiar_(pomiar),
          o_(o)
    {
        if (!pomiar && p) nagranie_ = dynamic_cast<NagranieStrony*>(p->device());
        y_ = r.top();
        styl_.kolor = kolor;
        linia_.wyrownanie = Wyrownanie::Lewo;
        x_ = r.left();
    }

    void przetworz(QStringView t);
    // Measuring keeps what drawing would do (for a kept layout).
    void zapisujOperacje() { zapisuj_ = true; }
    // Draws the kept operations on `p` inside `r` (the measured rectangle's left and width).
    WynikHtml odtworz(QPainter& p, const QRect& r);
    WynikHtml wynik()
    {
        WynikHtml w;
        w.wysokosc = int(std::ceil(y_ - r_.top() - 0.001));
        w.szerokosc = int(std::ceil(najszersza_ - 0.001));
        w.naLinku = !trafionyLink_.isNull();
        w.link = trafionyLink_;
        return w;
    }

private:
    int czcionka(const Styl& s);
    void dodajSlowo(QString slowo);
    void lamSlowo(const QString& slowo, const Czcionka& c, int ci);
    // How much of `t` fits in `dostepne` pixels (whole characters); its width in *szerokosc.
    qsizetype mieszczacySie(const Czcionka& c, QStringView t, qreal dostepne, qreal* szerokosc) const;
    Kawalek kawalekTekstu(QString tekst, qreal w, int ci) const;
    void dodajSpacje();
    void dodajKawalek(Kawalek&& k);
    void zakonczLinie(bool liczPusta);
    void nowaLinia(bool twarda);
    void znacznik(const Znacznik& z);
    bool znacznikStylu(const Znacznik& z, bool on);
    void znacznikPrzejscia(bool on);
    void znacznikLinii(bool on);
    void znacznikAkapitu(const Znacznik& z, bool on);
    void znacznikCzcionki(const Znacznik& z, bool on);
    void znacznikWciecia(const Znacznik& z, bool on);
    void znacznikOdnosnika(const Znacznik& z, bool on);
    void znacznikListy(bool on);
    void znacznikPunktu(bool on);
    void znacznikObrazu(const Znacznik& z, bool on);
    void znacznikTla(const Znacznik& z, bool on);
    // After "<z>" at `i`: the position after its "</z>" (the end of the text when there is none).
    static qsizetype zaUkrytym(QStringView t, qsizetype i);
    void rysujLinie(const Linia& l, qreal gora, qreal wznios, qreal wysokosc, qreal przesuniecie);
    const Kawalek::Glify* glifyKawalka(const Kawalek& k, const QString& tekst, const QFont& font);
    // The last piece of line `l` drawn together with piece `i` (`i` itself when it is drawn alone);
    // the text of the run in `tekst`.
    size_t ciagSlow(const Linia& l, size_t i, QString& tekst) const;
    qreal prawa() const { return r_.left() + std::max(1, r_.width()); }
    bool liniaPusta() const { return linia_.kawalki.empty(); }
    // The text of a list item: 12 pixels per level, deep lists at most half the width in.
    qreal wciecieDlaPoziomu(int poziom) const { return std::min(12.0 * poziom, std::max(0, r_.width() / 2) * 1.0); }
    // Where a wrapped line starts.
    qreal poczatekLinii() const { return wciecieListy_ >= 0 ? wciecieListy_ : r_.left(); }
    // A new line would give more room: the line has content or starts further right than a new one.
    bool mozeZawinac() const { return liniaMaTresc() || x_ > poczatekLinii() + 0.01; }
    bool liniaMaTresc() const
    {
        for (const auto& k : linia_.kawalki)
            if (k.rodzaj != Rodzaj::Spacja) return true;
        return false;
    }

    QPainter* p_;
    NagranieStrony* nagranie_ = nullptr; // a page picture that takes texts without the painter
    QPaintDevice* urz_;
    QFont baza_;
    QColor kolorBazowy_;
    QRect r_;
    bool pomiar_;
    OpcjeHtml o_;
    bool zapisuj_ = false;
    std::vector<Operacja> operacje_;

    std::vector<Czcionka> czcionki_;
    QStringList linki_;
    Styl styl_;
    Linia linia_;
    qreal x_ = 0, y_ = 0;
    qreal najszersza_ = 0;
    bool koniecRysowania_ = false;
    int ostatniaCzcionka_ = -1; // the font last set on the painter
    bool odtwarza_ = false;     // drawing a kept layout (its pieces keep their glyphs)
    qreal goraPomiaru_ = 0;     // ... and the top of the rectangle it was measured in
    bool podkreslPrzedLinkiem_ = false;
    Wyrownanie wyrownanie_ = Wyrownanie::Lewo;
    QColor tloAkapitu_, tloPrzedAkapitem_;
    Wyrownanie wyrownaniePrzedAkapitem_ = Wyrownanie::Lewo;
    int poziomListy_ = 0;
    qreal wciecieListy_ = -1; // x where wrapped lines of a list item start
    QString trafionyLink_;
};

int Uklad::czcionka(const Styl& s)
{
    for (size_t i = 0; i < czcionki_.size(); ++i) {
        const Czcionka& c = czcionki_[i];
        if (c.b == s.b && c.i == s.i && c.u == s.u && c.s == s.s && c.poziom == s.poziom && c.rozmiar == s.rozmiar && c.kroj == s.kroj)
            return int(i);
    }
    QFont f = baza_;
    if (!s.kroj.isEmpty()) f.setFamily(s.kroj);
    if (s.rozmiar > 0) f.setPointSizeF(s.rozmiar);
    f.setBold(s.b);
    f.setItalic(s.i);
    f.setUnderline(s.u);
    f.setStrikeOut(s.s);
    if (s.poziom != 0) {
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 0.7);
        else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(f.pixelSize() * 0.7)));
    }
    std::shared_ptr<MiaryCzcionki> pm = miaryCzcionki(f, urz_);
    const QFontMetricsF& m = pm->miary;
    // The remembered font itself (not an equal copy): comparing it with the painter's is then quick.
    Czcionka c{s.kroj,   s.rozmiar, s.b, s.i,        s.u,         s.s,
               s.poziom, pm->font,  pm,  m.ascent(), m.descent(), m.horizontalAdvance(QLatin1Char(' '))};
    czcionki_.push_back(std::move(c));
    return int(czcionki_.size() - 1);
}

void Uklad::nowaLinia(bool twarda)
{
    linia_ = Linia();
    linia_.wyrownanie = wyrownanie_;
    linia_.tloAkapitu = tloAkapitu_;
    linia_.twarda = twarda;
    x_ = r_.left();
    if (!twarda && wciecieListy_ >= 0) x_ = wciecieListy_;
}

void Uklad::zakonczLinie(bool liczPusta)
{
    Linia& l = linia_;
    // Trailing spaces take no room.
    qreal szer = 0;
    for (const auto& k : l.kawalki)
        if (k.rodzaj != Rodzaj::Spacja) szer = std::max(szer, k.x + k.w - r_.left());
    if (l.kawalki.empty() && !liczPusta) return;

    const Czcionka& biezaca = czcionki_[size_t(czcionka(styl_))];
    qreal wznios = 0, zejscie = 0;
    if (l.kawalki.empty()) {
        wznios = biezaca.wznios;
        zejscie = biezaca.zejscie;
    }
    for (const auto& k : l.kawalki) {
        qreal a, d;
        if (k.rodzaj == Rodzaj::Obraz) {
            a = k.wznios;
            d = k.zejscie;
        } else {
            const Czcionka& c = czcionki_[size_t(k.czcionka)];
            a = c.wznios;
            d = c.zejscie;
            if (k.poziom > 0) a += c.wznios * 0.45;
            else if (k.poziom < 0) d += c.wznios * 0.3;
        }
        wznios = std::max(wznios, a);
        zejscie = std::max(zejscie, d);
    }
    const qreal wysokosc = std::ceil(wznios + zejscie);

    qreal przesuniecie = 0;
    const qreal wolne = r_.width() - szer;
    if (wolne > 0) {
        if (l.wyrownanie == Wyrownanie::Prawo) przesuniecie = wolne;
        else if (l.wyrownanie == Wyrownanie::Srodek) przesuniecie = std::floor(wolne / 2);
    }

    const qreal gora = y_;
    if (!pomiar_ && (koniecRysowania_ || gora > r_.bottom())) {
        // Drawing ends with the first line that would begin below the rectangle.
        koniecRysowania_ = true;
        return;
    }
    najszersza_ = std::max(najszersza_, szer);
    if (!pomiar_) rysujLinie(l, gora, wznios, wysokosc, przesuniecie);

    if (o_.testujPunkt && trafionyLink_.isNull()) {
        const QPointF pt = o_.punkt;
        if (pt.y() >= gora && pt.y() < gora + wysokosc) {
            for (const auto& k : l.kawalki) {
                if (k.link < 0) continue;
                const qreal x0 = k.x + przesuniecie;
                if (pt.x() >= x0 && pt.x() < x0 + k.w) {
                    trafionyLink_ = linki_.value(k.link);
                    if (trafionyLink_.isNull()) trafionyLink_ = QLatin1String("");
                    break;
                }
            }
        }
    }
    if (zapisuj_) {
        // The line is over: a new one replaces it.
        Operacja o;
        o.linia = std::move(l);
        o.gora = gora;
        o.wznios = wznios;
        o.wysokosc = wysokosc;
        o.przesuniecie = przesuniecie;
        o.szerokosc = szer;
        operacje_.push_back(std::move(o));
    }
    y_ += wysokosc;
}

size_t Uklad::ciagSlow(const Linia& l, size_t i, QString& tekst) const
{
    // Words of one style on a line and the spaces between them are drawn as one text: a page picture
    // stores the whole font with every text it draws, so word by word a page grows large and slow to
    // record. The words must land where the layout put them: a decorated font (a line under or
    // through the spaces), shadows, backgrounds and turned text stay word by word, and so does a run
    // whose width measured whole differs from the layout's (kerning or shaping across the spaces).
    const auto& ks = l.kawalki;
    const Kawalek& k = ks[i];
    if (k.tlo.isValid() || k.cien || k.obrot != 0) return i;
    const Czcionka& c = czcionki_[size_t(k.czcionka)];
    if (c.font.underline() || c.font.strikeOut() || c.font.overline()) return i;
    size_t ostatni = i;
    qreal koniec = k.x + k.w;
    for (size_t j = i + 1; j < ks.size(); ++j) {
        const Kawalek& n = ks[j];
        if (n.czcionka != k.czcionka || n.tlo.isValid() || std::abs(n.x - koniec) > 0.001) break;
        if (n.rodzaj == Rodzaj::Spacja) {
            koniec = n.x + n.w;
            continue;
        }
        if (n.rodzaj != Rodzaj::Tekst || n.kolor != k.kolor || n.cien || n.poziom != k.poziom || n.obrot != 0) break;
        koniec = n.x + n.w;
        ostatni = j;
    }
    if (ostatni == i) return i;
    QString t;
    for (size_t j = i; j <= ostatni; ++j) t += ks[j].tekst;
    // Latin text shapes the same whole as word by word unless a pair with a space kerns; the pairs
    // are few and measured once. Any other text is measured whole.
    bool lacinski = true;
    for (QChar z : t)
        if (z.unicode() >= 0x300) {
            lacinski = false;
            break;
        }
    if (lacinski) {
        const QChar spacja = QLatin1Char(' ');
        for (qsizetype j = 1; j < t.size(); ++j) {
            if (t[j - 1] != spacja && t[j] != spacja) continue;
            if (!c.pamiec->paraBezKerningu(t[j - 1], t[j])) return i;
        }
    } else {
        const Kawalek& o = ks[ostatni];
        if (std::abs(c.miary().horizontalAdvance(t) - (o.x + o.w - k.x)) > 0.001) return i;
    }
    tekst = std::move(t);
    return ostatni;
}

void Uklad::rysujLinie(const Linia& l, qreal gora, qreal wznios, qreal wysokosc, qreal przesuniecie)
{
    QPainter& p = *p_;
    if (l.tloAkapitu.isValid()) p.fillRect(QRectF(r_.left(), gora, r_.width(), wysokosc), l.tloAkapitu);
    const qreal bazowa = gora + wznios;
    QString ciag;
    for (size_t i = 0; i < l.kawalki.size(); ++i) {
        const Kawalek& k = l.kawalki[i];
        const qreal x = k.x + przesuniecie;
        if (k.tlo.isValid()) p.fillRect(QRectF(x, gora, k.w, wysokosc), k.tlo);
        if (k.rodzaj == Rodzaj::Spacja) continue;
        if (k.rodzaj == Rodzaj::Obraz) {
            if (!k.obraz.isNull()) p.drawPixmap(QRectF(x, bazowa - k.wznios, k.w, k.wznios + k.zejscie), k.obraz, QRectF(k.obraz.rect()));
            continue;
        }
        const Czcionka& c = czcionki_[size_t(k.czcionka)];
        qreal yb = bazowa;
        if (k.poziom > 0) yb -= c.wznios * 0.45;
        else if (k.poziom < 0) yb += c.wznios * 0.3;
        ciag.clear();
        const size_t ostatni = ciagSlow(l, i, ciag);
        const QString& tekst = ostatni == i ? k.tekst : ciag;
        i = ostatni;
        auto napisz = [&](qreal dx, qreal dy, const QColor& kol) {
            // Only the colour changes: a painter that has it already stays as it is (a new pen would
            // be written into a page picture, and again when the painter's own comes back).
            const QPen& pioro = p.pen();
            if (pioro.style() == Qt::NoPen || pioro.brush().style() != Qt::SolidPattern) {
                p.setPen(kol);
            } else if (pioro.color() != kol) {
                QPen nowe = pioro;
                nowe.setColor(kol);
                p.setPen(nowe);
            }
            // A page picture records a plain text itself (the painter would shape it for nothing).
            if (nagranie_ && k.obrot == 0 && nagranie_->zapiszTekst(p, QPointF(x + dx, yb + dy), tekst, c.font)) return;
            if (k.czcionka != ostatniaCzcionka_) {
                // A painter that has the font already is left alone (a picture would store it again).
                if (!(p.font() == c.font)) p.setFont(c.font);
                ostatniaCzcionka_ = k.czcionka;
            }
            if (k.obrot != 0) {
                p.save();
                p.translate(x + dx, yb + dy);
                p.rotate(-k.obrot);
                p.drawText(QPointF(0, 0), tekst);
                p.restore();
            } else if (const Kawalek::Glify* g = odtwarza_ ? glifyKawalka(k, tekst, c.font) : nullptr) {
                g->uklad.draw(&p, QPointF(x + dx, yb + dy - g->wznios));
            } else {
                p.drawText(QPointF(x + dx, yb + dy), tekst);
            }
        };
        if (k.cien) napisz(1, 1, QColor(128, 128, 128));
        napisz(0, 0, k.kolor);
    }
}

const Kawalek::Glify* Uklad::glifyKawalka(const Kawalek& k, const QString& tekst, const QFont& font)
{
    // Only where the painter rasterises itself: a printer, a PDF or a recorded picture takes the
    // text as text.
    QPainter& p = *p_;
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* u = p.device();
    const int dpiX = u->logicalDpiX(), dpiY = u->logicalDpiY();
    if (k.glify && k.glify->dpiX == dpiX && k.glify->dpiY == dpiY && k.glify->kierunek == p.layoutDirection()) return k.glify.get();
    // The same shaping as the painter's drawText of the text at a point: one line, the painter's
    // direction, the font resolved for the device.
    auto g = std::make_shared<Kawalek::Glify>();
    g->dpiX = dpiX;
    g->dpiY = dpiY;
    g->kierunek = p.layoutDirection();
    QTextLayout& uklad = g->uklad;
    uklad.setText(tekst);
    uklad.setFont(QFont(font, u));
    uklad.setCacheEnabled(true);
    QTextOption opcja;
    opcja.setWrapMode(QTextOption::NoWrap);
    opcja.setTextDirection(p.layoutDirection());
    opcja.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    uklad.setTextOption(opcja);
    uklad.beginLayout();
    QTextLine linia = uklad.createLine();
    if (!linia.isValid()) return nullptr;
    linia.setPosition(QPointF(0, 0));
    uklad.endLayout();
    g->wznios = linia.ascent();
    k.glify = std::move(g);
    return k.glify.get();
}

void Uklad::dodajKawalek(Kawalek&& k)
{
    if (!linia_.kawalki.empty()) {
        Kawalek& ost = linia_.kawalki.back();
        if (ost.rodzaj == Rodzaj::Tekst && k.rodzaj == Rodzaj::Tekst && ost.czcionka == k.czcionka && ost.kolor == k.kolor &&
            ost.tlo == k.tlo && ost.cien == k.cien && ost.poziom == k.poziom && ost.obrot == k.obrot && ost.link == k.link &&
            std::abs(ost.x + ost.w - k.x) < 0.01) {
            ost.tekst += k.tekst;
            ost.w += k.w;
            return;
        }
    }
    linia_.kawalki.push_back(std::move(k));
}

void Uklad::dodajSpacje()
{
    // Spaces at the start of a wrapped line are dropped; after a break they indent.
    if (!linia_.twarda && !liniaMaTresc()) return;
    const int ci = czcionka(styl_);
    Kawalek k;
    k.rodzaj = Rodzaj::Spacja;
    k.tekst = QStringLiteral(" ");
    k.x = x_;
    k.w = czcionki_[size_t(ci)].spacja;
    k.czcionka = ci;
    k.tlo = styl_.tlo;
    k.link = styl_.link;
    x_ += k.w;
    linia_.kawalki.push_back(std::move(k));
}

Kawalek Uklad::kawalekTekstu(QString tekst, qreal w, int ci) const
{
    Kawalek k;
    k.tekst = std::move(tekst);
    k.x = x_;
    k.w = w;
    k.czcionka = ci;
    k.kolor = styl_.link >= 0 ? o_.kolorLinku : (styl_.mrugaj && o_.mrugniecie ? o_.kolorMrugania : styl_.kolor);
    k.tlo = styl_.tlo;
    k.cien = styl_.cien;
    k.poziom = styl_.poziom;
    k.obrot = styl_.obrot;
    k.link = styl_.link;
    return k;
}

namespace {
// Length of the character at `i` (a surrogate pair counts as one).
qsizetype dlugoscZnaku(QStringView t, qsizetype i)
{
    return i + 1 < t.size() && t[i].isHighSurrogate() && t[i + 1].isLowSurrogate() ? 2 : 1;
}
} // namespace

qsizetype Uklad::mieszczacySie(const Czcionka& c, QStringView t, qreal dostepne, qreal* szerokosc) const
{
    // An estimate from the widths of single characters, read only as far as one line reaches,
    // then corrected by measuring the piece itself: the cost is that of one line, however long
    // the word.
    const QFontMetricsF& m = c.miary();
    qsizetype n = 0;
    qreal suma = 0;
    while (n < t.size()) {
        const qsizetype d = dlugoscZnaku(t, n);
        const qreal a = d == 1 ? m.horizontalAdvance(t[n]) : m.horizontalAdvance(t.mid(n, d).toString());
        if (suma + a > dostepne) break;
        suma += a;
        n += d;
    }
    auto zmierz = [&](qsizetype k) { return k == 0 ? 0.0 : m.horizontalAdvance(t.left(k).toString()); };
    qreal w = zmierz(n);
    while (n > 0 && w > dostepne) { // shaping made the piece wider than its characters
        qsizetype k = n - 1;
        if (k > 0 && t[k].isLowSurrogate() && t[k - 1].isHighSurrogate()) --k;
        n = k;
        w = zmierz(n);
    }
    // When the piece measures what its characters add up to, the next character does not fit
    // either (that is where the estimate stopped); otherwise see whether more fits.
    const bool jakOszacowanie = std::abs(w - suma) < 0.001;
    while (!jakOszacowanie && n < t.size()) { // shaping made it narrower: take what still fits
        const qsizetype k = n + dlugoscZnaku(t, n);
        const qreal wk = zmierz(k);
        if (wk > dostepne) break;
        n = k;
        w = wk;
    }
    *szerokosc = w;
    return n;
}

void Uklad::dodajSlowo(QString slowo)
{
    if (slowo.isEmpty()) return;
    const int ci = czcionka(styl_);
    const Czcionka& c = czcionki_[size_t(ci)];
    // Words of ordinary length are measured whole (and remembered); a word longer than a line
    // can be is only measured as far as the line reaches.
    constexpr qsizetype kDlugie = 256;
    qreal w = 0;
    bool miesciSie;
    if (slowo.size() <= kDlugie) {
        w = c.szerokosc(slowo);
        miesciSie = x_ + w <= prawa() + 0.01;
    } else {
        miesciSie = mieszczacySie(c, slowo, prawa() + 0.01 - x_, &w) == slowo.size();
    }
    if (miesciSie) {
        Kawalek k = kawalekTekstu(std::move(slowo), w, ci);
        x_ += w;
        dodajKawalek(std::move(k));
        return;
    }
    if (mozeZawinac()) {
        zakonczLinie(true);
        nowaLinia(false);
    }
    lamSlowo(slowo, c, ci);
}

void Uklad::lamSlowo(const QString& slowo, const Czcionka& c, int ci)
{
    // A word wider than the rest of the line is broken between characters, one line at a time;
    // the rest is never copied or measured whole.
    QStringView reszta(slowo);
    while (!reszta.isEmpty()) {
        qreal wn = 0;
        qsizetype n = mieszczacySie(c, reszta, prawa() + 0.01 - x_, &wn);
        if (n == reszta.size()) {
            Kawalek k = kawalekTekstu(reszta.toString(), wn, ci);
            x_ += wn;
            dodajKawalek(std::move(k));
            return;
        }
        if (n == 0) {
            // Not even one character fits: on a new line if that gives more room, else alone.
            if (mozeZawinac()) {
                zakonczLinie(true);
                nowaLinia(false);
                continue;
            }
            n = dlugoscZnaku(reszta, 0);
            wn = c.miary().horizontalAdvance(reszta.left(n).toString());
            if (n == reszta.size()) {
                Kawalek k = kawalekTekstu(reszta.toString(), wn, ci);
                x_ += wn;
                dodajKawalek(std::move(k));
                return;
            }
        }
        dodajKawalek(kawalekTekstu(reszta.left(n).toString(), wn, ci));
        zakonczLinie(true);
        nowaLinia(false);
        reszta = reszta.mid(n);
    }
}

QPixmap wczytajObraz(QStringView src, const OpcjeHtml& o)
{
    if (src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) {
        const int i = liczba(src.mid(4), -1);
        if (o.obrazy && i >= 0 && i < o.obrazy->size()) return o.obrazy->at(i);
        return {};
    }
    QString sciezka;
    if (src.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) sciezka = src.mid(7).toString();
    else if (src.startsWith(QLatin1String("res://"), Qt::CaseInsensitive)) sciezka = QLatin1String(":/") + src.mid(6).toString();
    else return {}; // system icons have no counterpart here
    QPixmap px;
    if (!QPixmapCache::find(sciezka, &px)) {
        px.load(sciezka);
        if (!px.isNull()) QPixmapCache::insert(sciezka, px);
    }
    return px;
}

// Tags of the dialect, each handled by its own step; a tag that is not part of it is skipped.
void Uklad::znacznik(const Znacznik& z)
{
    const bool on = !z.zamykajacy;
    if (znacznikStylu(z, on)) return;
    if (z.jest(QLatin1String("br"))) znacznikPrzejscia(on);
    else if (z.jest(QLatin1String("hr"))) znacznikLinii(on);
    else if (z.jest(QLatin1String("p"))) znacznikAkapitu(z, on);
    else if (z.jest(QLatin1String("font"))) znacznikCzcionki(z, on);
    else if (z.jest(QLatin1String("ind"))) znacznikWciecia(z, on);
    else if (z.jest(QLatin1String("a"))) znacznikOdnosnika(z, on);
    else if (z.jest(QLatin1String("ul"))) znacznikListy(on);
    else if (z.jest(QLatin1String("li"))) znacznikPunktu(on);
    else if (z.jest(QLatin1String("img"))) znacznikObrazu(z, on);
    else if (z.jest(QLatin1String("body"))) znacznikTla(z, on);
    else if (z.jest(QLatin1String("r"))) styl_.obrot = on ? liczba(z.atrybut(QLatin1String("a")), 0) : 0;
}

// The character styles that only switch a flag of the current style.
bool Uklad::znacznikStylu(const Znacznik& z, bool on)
{
    if (z.jest(QLatin1String("b"))) styl_.b = on;
    else if (z.jest(QLatin1String("i"))) styl_.i = on;
    else if (z.jest(QLatin1String("u"))) styl_.u = on;
    else if (z.jest(QLatin1String("s"))) styl_.s = on;
    else if (z.jest(QLatin1String("sub"))) styl_.poziom = on ? -1 : 0;
    else if (z.jest(QLatin1String("sup"))) styl_.poziom = on ? 1 : 0;
    else if (z.jest(QLatin1String("shad"))) styl_.cien = on;
    else if (z.jest(QLatin1String("blink"))) styl_.mrugaj = on;
    else return false;
    return true;
}

void Uklad::znacznikPrzejscia(bool on)
{
    if (!on) return;
    zakonczLinie(true);
    nowaLinia(true);
}

void Uklad::znacznikLinii(bool on)
{
    if (!on) return;
    if (!liniaPusta()) zakonczLinie(true);
    const qreal y = std::floor(y_) + 1;
    if (!pomiar_ && (koniecRysowania_ || y > r_.bottom())) {
        koniecRysowania_ = true;
        return;
    }
    if (!pomiar_) p_->fillRect(QRectF(r_.left(), y, r_.width(), 1), QColor(0, 0, 0));
    if (zapisuj_) {
        Operacja o;
        o.rodzaj = Operacja::Rodzaj::Regula;
        o.gora = y;
        operacje_.push_back(std::move(o));
    }
    y_ = y + 2;
    nowaLinia(true);
}

void Uklad::znacznikAkapitu(const Znacznik& z, bool on)
{
    if (on) {
        const Wyrownanie wyrownaniePrzed = wyrownanie_;
        const QStringView a = z.atrybut(QLatin1String("align"));
        if (a.contains(QLatin1String("right"), Qt::CaseInsensitive)) wyrownanie_ = Wyrownanie::Prawo;
        else if (a.contains(QLatin1String("center"), Qt::CaseInsensitive)) wyrownanie_ = Wyrownanie::Srodek;
        else if (a.contains(QLatin1String("left"), Qt::CaseInsensitive)) wyrownanie_ = Wyrownanie::Lewo;
        linia_.wyrownanie = wyrownanie_;
        tloPrzedAkapitem_ = tloAkapitu_;
        wyrownaniePrzedAkapitem_ = wyrownaniePrzed;
        if (z.ma(QLatin1String("bgcolor"))) {
            tloAkapitu_ = KolorHtml(z.atrybut(QLatin1String("bgcolor")).toString());
            linia_.tloAkapitu = tloAkapitu_;
        }
        return;
    }
    // The lines after the paragraph get the alignment and colour from before it (the line that
    // ends here keeps its own).
    const bool konczLinie = !liniaPusta();
    if (konczLinie) zakonczLinie(true);
    tloAkapitu_ = tloPrzedAkapitem_;
    wyrownanie_ = wyrownaniePrzedAkapitem_;
    if (konczLinie) {
        nowaLinia(true);
    } else {
        linia_.tloAkapitu = tloAkapitu_;
        linia_.wyrownanie = wyrownanie_;
    }
}

void Uklad::znacznikCzcionki(const Znacznik& z, bool on)
{
    if (!on) {
        styl_.kroj.clear();
        styl_.rozmiar = -1;
        styl_.kolor = kolorBazowy_;
        styl_.tlo = QColor();
        return;
    }
    if (z.ma(QLatin1String("face"))) styl_.kroj = z.atrybut(QLatin1String("face")).trimmed().toString();
    if (z.ma(QLatin1String("size"))) {
        bool ok = false;
        const qreal r = z.atrybut(QLatin1String("size")).trimmed().toDouble(&ok);
        if (ok && r > 0 && r < 1000) styl_.rozmiar = r;
    }
    if (z.ma(QLatin1String("color"))) styl_.kolor = KolorHtml(z.atrybut(QLatin1String("color")).toString());
    if (z.ma(QLatin1String("bgcolor"))) styl_.tlo = KolorHtml(z.atrybut(QLatin1String("bgcolor")).toString());
}

void Uklad::znacznikWciecia(const Znacznik& z, bool on)
{
    if (!on) return;
    const int n = liczba(z.atrybut(QLatin1String("x")), 0);
    // Never beyond the right edge: the text that follows stays inside the rectangle.
    if (n > 0 && x_ < r_.left() + n) x_ = std::min<qreal>(r_.left() + n, prawa());
}

void Uklad::znacznikOdnosnika(const Znacznik& z, bool on)
{
    if (on) {
        if (styl_.link < 0) podkreslPrzedLinkiem_ = styl_.u;
        linki_.append(z.atrybut(QLatin1String("href")).toString());
        styl_.link = int(linki_.size() - 1);
        styl_.u = true;
    } else if (styl_.link >= 0) {
        styl_.link = -1;
        styl_.u = podkreslPrzedLinkiem_;
    }
}

void Uklad::znacznikListy(bool on)
{
    poziomListy_ = std::max(0, poziomListy_ + (on ? 1 : -1));
    if (on) return;
    if (!liniaPusta()) {
        zakonczLinie(true);
        nowaLinia(true);
    }
    wciecieListy_ = -1;
    if (poziomListy_ > 0) wciecieListy_ = r_.left() + wciecieDlaPoziomu(poziomListy_);
}

void Uklad::znacznikPunktu(bool on)
{
    if (!on) return;
    if (liniaMaTresc()) {
        zakonczLinie(true);
        nowaLinia(true);
    }
    const int poziom = std::max(1, poziomListy_);
    Kawalek k;
    k.rodzaj = Rodzaj::Tekst;
    k.tekst = (poziom % 2 == 1) ? QString(QChar(0x2022)) : QStringLiteral("o");
    Styl s = styl_;
    s.u = s.s = false;
    s.poziom = 0;
    s.link = -1;
    k.czcionka = czcionka(s);
    k.x = r_.left() + std::max(0.0, wciecieDlaPoziomu(poziom) - 12.0);
    k.w = czcionki_[size_t(k.czcionka)].szerokosc(k.tekst);
    k.kolor = styl_.kolor;
    linia_.kawalki.push_back(std::move(k));
    x_ = r_.left() + wciecieDlaPoziomu(poziom);
    wciecieListy_ = x_;
}

void Uklad::znacznikObrazu(const Znacznik& z, bool on)
{
    if (!on) return;
    QPixmap px = wczytajObraz(z.atrybut(QLatin1String("src")), o_);
    const int w = liczba(z.atrybut(QLatin1String("width")), px.isNull() ? 0 : px.width());
    const int h = liczba(z.atrybut(QLatin1String("height")), px.isNull() ? 0 : px.height());
    if (w <= 0 || h <= 0 || w > 20000 || h > 20000) return; // no picture, or an absurd size
    if (x_ + w > prawa() + 0.01 && mozeZawinac()) {
        zakonczLinie(true);
        nowaLinia(false);
    }
    const Czcionka& c = czcionki_[size_t(czcionka(styl_))];
    Kawalek k;
    k.rodzaj = Rodzaj::Obraz;
    k.obraz = px;
    k.x = x_;
    k.w = w;
    k.link = styl_.link;
    const QStringView al = z.atrybut(QLatin1String("align"));
    if (al.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0) {
        k.wznios = c.wznios;
        k.zejscie = h - c.wznios;
    } else if (al.compare(QLatin1String("middle"), Qt::CaseInsensitive) == 0) {
        k.wznios = h / 2.0 + c.wznios / 3;
        k.zejscie = h - k.wznios;
    } else {
        k.wznios = h;
        k.zejscie = 0;
    }
    x_ += w;
    linia_.kawalki.push_back(std::move(k));
}

void Uklad::znacznikTla(const Znacznik& z, bool on)
{
    if (!on || (pomiar_ && !zapisuj_)) return;
    Operacja o;
    o.rodzaj = Operacja::Rodzaj::Tlo;
    if (z.ma(QLatin1String("bgcolor"))) o.tlo = KolorHtml(z.atrybut(QLatin1String("bgcolor")).toString());
    const QStringView bg = z.atrybut(QLatin1String("background"));
    if (!bg.isEmpty()) o.obraz = wczytajObraz(bg, o_);
    if (pomiar_) {
        operacje_.push_back(std::move(o));
        return;
    }
    if (o.tlo.isValid()) p_->fillRect(r_, o.tlo);
    if (!o.obraz.isNull()) p_->drawTiledPixmap(r_, o.obraz);
}

WynikHtml Uklad::odtworz(QPainter& p, const QRect& r)
{
    // As drawing the text would: lines and rules where measuring put them, moved with the top;
    // the first one that would begin below the rectangle ends the drawing.
    p_ = &p;
    nagranie_ = dynamic_cast<NagranieStrony*>(p.device());
    pomiar_ = false;
    ostatniaCzcionka_ = -1;
    // The lines' tops are those of measuring: every drawing moves them from there (the
    // rectangle drawn in last is not where they were measured).
    if (!odtwarza_) goraPomiaru_ = r_.top();
    odtwarza_ = true;
    const qreal dy = r.top() - goraPomiaru_;
    r_ = r;
    qreal y = r.top(), najszersza = 0;
    for (const Operacja& o : operacje_) {
        const qreal gora = o.gora + dy;
        if (o.rodzaj == Operacja::Rodzaj::Tlo) {
            if (o.tlo.isValid()) p.fillRect(r, o.tlo);
            if (!o.obraz.isNull()) p.drawTiledPixmap(r, o.obraz);
            continue;
        }
        if (gora > r.bottom()) break;
        if (o.rodzaj == Operacja::Rodzaj::Regula) {
            p.fillRect(QRectF(r.left(), gora, r.width(), 1), QColor(0, 0, 0));
            y = gora + 2;
            continue;
        }
        najszersza = std::max(najszersza, o.szerokosc);
        rysujLinie(o.linia, gora, o.wznios, o.wysokosc, o.przesuniecie);
        y = gora + o.wysokosc;
    }
    WynikHtml w;
    w.wysokosc = int(std::ceil(y - r.top() - 0.001));
    w.szerokosc = int(std::ceil(najszersza - 0.001));
    return w;
}

qsizetype Uklad::zaUkrytym(QStringView t, qsizetype i)
{
    for (qsizetype e = i;; e += 3) {
        e = t.indexOf(QLatin1String("</z"), e, Qt::CaseInsensitive);
        if (e < 0) return t.size();
        const qsizetype ke = koniecZnacznika(t, e);
        if (ke >= 0 && czytajZnacznik(t.mid(e + 1, ke - e - 1)).jest(QLatin1String("z"))) return ke + 1;
    }
}

void Uklad::przetworz(QStringView t)
{
    QString slowo;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && !koniecRysowania_) {
        const QChar c = t[i];
        if (c == QLatin1Char('<')) {
            const qsizetype k = koniecZnacznika(t, i);
            if (k < 0) {
                slowo += c;
                ++i;
                continue;
            }
            dodajSlowo(std::move(slowo));
            slowo.clear();
            const Znacznik z = czytajZnacznik(t.mid(i + 1, k - i - 1));
            i = k + 1;
            if (!z.zamykajacy && z.jest(QLatin1String("z"))) {
                i = zaUkrytym(t, i); // hidden text: skipped whole
                continue;
            }
            znacznik(z);
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            dodajSlowo(std::move(slowo));
            slowo.clear();
            dodajSpacje();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Line ends inside one renderer block count as spaces; <br> breaks lines.
            dodajSlowo(std::move(slowo));
            slowo.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) ++i;
            dodajSpacje();
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            QChar z;
            const int d = encja(t, i, z);
            if (d > 0) {
                slowo += z;
                i += d;
                continue;
            }
        }
        slowo += c;
        ++i;
    }
    if (koniecRysowania_) return;
    dodajSlowo(std::move(slowo));
    if (!liniaPusta()) zakonczLinie(false);
}

} // namespace

struct UlozenieHtml::Dane {
    std::unique_ptr<Uklad> uklad;
    QString tekst;
    QFont font;
    QColor kolor;
    int dpiX = 0, dpiY = 0;
    QRect prostokat;
    OpcjeHtml opcje;
};

UlozenieHtml::UlozenieHtml() = default;
UlozenieHtml::UlozenieHtml(UlozenieHtml&&) noexcept = default;
UlozenieHtml& UlozenieHtml::operator=(UlozenieHtml&&) noexcept = default;
UlozenieHtml::~UlozenieHtml() = default;

UlozenieHtml UlozHtml(QPainter& p, const QString& tekst, const QRect& prostokat, const OpcjeHtml& opcje)
{
    UlozenieHtml u;
    auto d = std::make_unique<UlozenieHtml::Dane>();
    d->tekst = tekst;
    d->font = p.font();
    d->kolor = p.pen().color();
    QPaintDevice* urz = p.device();
    d->dpiX = urz ? urz->logicalDpiX() : 0;
    d->dpiY = urz ? urz->logicalDpiY() : 0;
    d->prostokat = prostokat;
    d->opcje = opcje;
    d->uklad = std::make_unique<Uklad>(&p, urz, d->font, d->kolor, prostokat, true, opcje);
    d->uklad->zapisujOperacje();
    d->uklad->przetworz(tekst);
    u.wynik_ = d->uklad->wynik();
    u.d_ = std::move(d);
    return u;
}

WynikHtml RysujHtml(QPainter& p, const UlozenieHtml& u, const QRect& prostokat)
{
    const UlozenieHtml::Dane* d = u.d_.get();
    if (!d) return {};
    QPaintDevice* urz = p.device();
    const bool zgodne = !d->opcje.testujPunkt && urz && urz->logicalDpiX() == d->dpiX && urz->logicalDpiY() == d->dpiY &&
                        prostokat.left() == d->prostokat.left() && prostokat.width() == d->prostokat.width() &&
                        p.pen().color() == d->kolor && p.font() == d->font;
    if (!zgodne) return RysujHtml(p, d->tekst, prostokat, false, d->opcje);
    const QFont font = p.font();
    const QPen pioro = p.pen();
    const WynikHtml w = d->uklad->odtworz(p, prostokat);
    if (!(p.font() == font)) p.setFont(font);
    p.setPen(pioro);
    return w;
}

QColor KolorHtml(const QString& nazwaWe)
{
    const QString nazwa = nazwaWe.trimmed();
    if (nazwa.startsWith(QLatin1Char('#'))) {
        if (nazwa.size() < 7) return QColor(0, 0, 0);
        int v[6];
        for (int i = 0; i < 6; ++i) {
            v[i] = cyfraHex(nazwa[i + 1]);
            if (v[i] < 0) return QColor(0, 0, 0);
        }
        return QColor(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
    }
    for (const auto& k : kKolory)
        if (nazwa.compare(QLatin1String(k.nazwa), Qt::CaseInsensitive) == 0) return QColor(k.r, k.g, k.b);
    for (const auto& k : kSystemowe)
        if (nazwa.compare(QLatin1String(k.nazwa), Qt::CaseInsensitive) == 0) return QGuiApplication::palette().color(k.grupa, k.rola);
    return QColor(0, 0, 0);
}

WynikHtml RysujHtml(QPainter& p, const QString& tekst, const QRect& prostokat, bool tylkoPomiar, const OpcjeHtml& opcje)
{
    const QColor kolor = p.pen().color();
    if (tylkoPomiar) {
        // Measuring leaves the painter alone.
        Uklad u(&p, p.device(), p.font(), kolor, prostokat, true, opcje);
        u.przetworz(tekst);
        return u.wynik();
    }
    // Drawing changes only the painter's font and pen; they are put back by hand (a saved and
    // restored painter would write its whole state into a page picture for every line).
    const QFont font = p.font();
    const QPen pioro = p.pen();
    Uklad u(&p, p.device(), font, kolor, prostokat, false, opcje);
    u.przetworz(tekst);
    if (!(p.font() == font)) p.setFont(font);
    p.setPen(pioro);
    return u.wynik();
}

WynikHtml MierzHtml(const QString& tekst, int szerokosc, const QFont& czcionka, QPaintDevice* urzadzenie, const OpcjeHtml& opcje)
{
    static QImage obraz(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPaintDevice* urz = urzadzenie ? urzadzenie : &obraz;
    Uklad u(nullptr, urz, czcionka, QColor(0, 0, 0), QRect(0, 0, szerokosc, 1 << 20), true, opcje);
    u.przetworz(tekst);
    return u.wynik();
}

QString TekstBezZnacznikow(const QString& tekst, bool zUkrytym)
{
    QString w;
    w.reserve(tekst.size());
    const QStringView t(tekst);
    bool ukryty = false;
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c == QLatin1Char('<')) {
            const qsizetype k = koniecZnacznika(t, i);
            if (k >= 0) {
                const Znacznik z = czytajZnacznik(t.mid(i + 1, k - i - 1));
                if (z.jest(QLatin1String("z"))) ukryty = !z.zamykajacy;
                else if (z.jest(QLatin1String("br")) && !ukryty && !w.endsWith(QLatin1Char(' '))) w += QLatin1Char(' ');
                i = k + 1;
                continue;
            }
        }
        QChar z = c;
        int d = 1;
        if (c == QLatin1Char('&')) {
            const int e = encja(t, i, z);
            if (e > 0) d = e;
            else z = c;
        }
        if (!ukryty || zUkrytym) w += z;
        i += d;
    }
    return w;
}

} // namespace qor
