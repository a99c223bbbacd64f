#include "print/nagranie.h"

#include <QFont>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>

#include <bitset>
#include <cmath>
#include <cstring>
#include <memory>

#include "persistence/zaokraglenie.h"

namespace qor {
namespace {

// The picture's layout: "QPIC", the checksum of everything after the version, the format version,
// the begin record with the bounding rectangle and the number of records, then the records, each a
// command byte, a length byte (255: a 32-bit length follows) and its data.
constexpr qsizetype kSumaKontrolna = 4;
constexpr qsizetype kDaneOd = 6;
constexpr qsizetype kLiczbaRekordow = 28;
constexpr qsizetype kRekordyOd = 32;

quint16 czytaj16(const char* p) { return qFromBigEndian<quint16>(p); }
quint32 czytaj32(const char* p) { return qFromBigEndian<quint32>(p); }

void dopisz32(QByteArray& b, quint32 v)
{
    char t[4];
    qToBigEndian(v, t);
    b.append(t, 4);
}

void dopiszDouble(QByteArray& b, double d)
{
    quint64 u;
    std::memcpy(&u, &d, sizeof u);
    char t[8];
    qToBigEndian(u, t);
    b.append(t, 8);
}

// The picture's checksum (CRC-16 of ISO 3309, as qChecksum computes it) eight bytes at a time:
// qChecksum goes half a byte at a time, and a page of text is tens of kilobytes.
class Crc16 {
public:
    Crc16()
    {
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? quint16((c >> 1) ^ 0x8408) : quint16(c >> 1);
            t_[0][i] = c;
        }
        for (int i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t_[k][i] = quint16((t_[k - 1][i] >> 8) ^ t_[0][t_[k - 1][i] & 0xff]);
    }
    quint16 operator()(const char* d, qsizetype n) const
    {
        quint16 c = 0xffff;
        const auto* b = reinterpret_cast<const uchar*>(d);
        for (; n >= 8; n -= 8, b += 8) {
            c = t_[7][(b[0] ^ c) & 0xff] ^ t_[6][(b[1] ^ (c >> 8)) & 0xff] ^ t_[5][b[2]] ^ t_[4][b[3]] ^ t_[3][b[4]] ^ t_[2][b[5]] ^
                t_[1][b[6]] ^ t_[0][b[7]];
        }
        for (; n > 0; --n, ++b) c = quint16((c >> 8) ^ t_[0][(c ^ *b) & 0xff]);
        return quint16(~c);
    }

private:
    quint16 t_[8][256];
};

bool szybkaSumaZgodna = false; // the fast checksum gives what qChecksum gives (checked with the first font)

quint16 sumaKontrolna(const QByteArray& dane)
{
    static const Crc16 crc;
    const char* d = dane.constData() + kDaneOd;
    const qsizetype n = dane.size() - kDaneOd;
    return szybkaSumaZgodna ? crc(d, n) : qChecksum(QByteArrayView(d, n));
}

// The states a played text depends on. A painter writes a changed state into the picture just
// before its next drawing; a text written past it would be played with the old one.
constexpr QPaintEngine::DirtyFlags kStanTekstu = QPaintEngine::DirtyPen | QPaintEngine::DirtyBackground |
                                                 QPaintEngine::DirtyBackgroundMode | QPaintEngine::DirtyTransform |
                                                 QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath |
                                                 QPaintEngine::DirtyClipEnabled | QPaintEngine::DirtyHints |
                                                 QPaintEngine::DirtyCompositionMode | QPaintEngine::DirtyOpacity;

// Characters every text of the fast path is made of: the Latin blocks below the combining marks,
// without controls and the soft hyphen. They are one script run, left to right, and shape alone.
constexpr uint kGranicaZnakow = 0x300;

bool zwyklyZnak(uint u) { return u >= 0x20 && u < kGranicaZnakow && !(u >= 0x7f && u < 0xa0) && u != 0xad; }

class UrzadzenieWzoru : public QPicture {
public:
    explicit UrzadzenieWzoru(int dpi) : dpi_(dpi) {}

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmWidthMM:
        case PdmHeightMM: return ZaokraglijInt(100 * 25.4 / dpi_);
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPicture::metric(m);
        }
    }

private:
    int dpi_;
};

// What a painter writes for a text in one font: the command, and the bytes after the point and
// the text (the font as the painter resolved it, the render flags, the font's resolution). Learnt
// once per font by recording one text and reading the record back; anything unexpected leaves
// the font to the painter.
struct WzorTekstu {
    QFont font;
    int dpi = 0;
    int dpiEkranu = 0; // the record holds the font's resolution over the screen's
    bool ok = false;
    char polecenie = 0;
    QByteArray ogon;
    std::bitset<kGranicaZnakow> znaki; // in the font itself (no fallback font)
};

bool czytajWzor(const QByteArray& d, WzorTekstu& w)
{
    if (d.size() < kRekordyOd + 2 || !d.startsWith("QPIC")) return false;
    if (!szybkaSumaZgodna) {
        szybkaSumaZgodna = true;
        const quint16 szybka = sumaKontrolna(d);
        szybkaSumaZgodna = false;
        szybkaSumaZgodna = szybka == sumaKontrolna(d);
    }
    if (czytaj16(d.constData() + kSumaKontrolna) != sumaKontrolna(d)) return false;
    // The records: the text is the last one before the end record.
    qsizetype i = kRekordyOd, tekstOd = -1, tekstDl = 0, poprzedniOd = -1, poprzedniDl = 0;
    char poprzednie = 0, ostatnie = 0;
    quint32 rekordy = 0;
    while (i + 2 <= d.size()) {
        const char polecenie = d[i];
        qsizetype dl = quint8(d[i + 1]);
        i += 2;
        if (dl == 255) {
            if (i + 4 > d.size()) return false;
            dl = czytaj32(d.constData() + i);
            i += 4;
        }
        if (i + dl > d.size()) return false;
        poprzedniOd = tekstOd;
        poprzedniDl = tekstDl;
        poprzednie = ostatnie;
        tekstOd = i;
        tekstDl = dl;
        ostatnie = polecenie;
        i += dl;
        ++rekordy;
    }
    if (i != d.size() || rekordy != czytaj32(d.constData() + kLiczbaRekordow)) return false;
    if (tekstDl != 0 || poprzedniOd < 0) return false; // the end record has no data
    // The text record: the point (1.5, 2.5), the text "x", then the rest.
    QByteArray oczekiwane;
    dopiszDouble(oczekiwane, 1.5);
    dopiszDouble(oczekiwane, 2.5);
    dopisz32(oczekiwane, 2);
    oczekiwane.append('\0').append('x');
    const QByteArray rekord = d.mid(poprzedniOd, poprzedniDl);
    if (!rekord.startsWith(oczekiwane)) return false;
    w.polecenie = poprzednie;
    w.ogon = rekord.mid(oczekiwane.size());
    return true;
}

void ustalWzor(WzorTekstu& w)
{
    UrzadzenieWzoru u(w.dpi);
    {
        QPainter p(&u);
        p.setFont(w.font);
        p.setPen(Qt::black);
        p.drawText(QPointF(1.5, 2.5), QStringLiteral("x"));
    }
    w.ok = czytajWzor(QByteArray(u.data(), qsizetype(u.size())), w);
    if (!w.ok) return;
    const QRawFont surowa = QRawFont::fromFont(w.font);
    if (!surowa.isValid()) {
        w.ok = false;
        return;
    }
    for (uint c = 0; c < kGranicaZnakow; ++c)
        if (zwyklyZnak(c) && surowa.supportsCharacter(QChar(c))) w.znaki.set(c);
}

const WzorTekstu& wzor(const QFont& f, int dpi, int dpiEkranu)
{
    // Never freed: fonts must not outlive the application object at exit.
    static auto& pamiec = *new std::vector<std::unique_ptr<WzorTekstu>>;
    static size_t nastepny = 0;
    for (const auto& w : pamiec)
        if (w->dpi == dpi && w->dpiEkranu == dpiEkranu && w->font == f) return *w;
    auto w = std::make_unique<WzorTekstu>();
    w->font = f;
    w->dpi = dpi;
    w->dpiEkranu = dpiEkranu;
    ustalWzor(*w);
    if (pamiec.size() < 64) {
        pamiec.push_back(std::move(w));
        return *pamiec.back();
    }
    pamiec[nastepny] = std::move(w);
    const WzorTekstu& r = *pamiec[nastepny];
    nastepny = (nastepny + 1) % pamiec.size();
    return r;
}

} // namespace

NagranieStrony::NagranieStrony(QSize rozmiar, int dpi) : rozmiar_(rozmiar), dpi_(dpi)
{
    const QScreen* ekran = QGuiApplication::primaryScreen();
    dpiEkranu_ = ekran ? qRound(ekran->logicalDotsPerInchY() * 100) : 0;
}

int NagranieStrony::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return rozmiar_.width();
    case PdmHeight: return rozmiar_.height();
    case PdmWidthMM: return ZaokraglijInt(rozmiar_.width() * 25.4 / dpi_);
    case PdmHeightMM: return ZaokraglijInt(rozmiar_.height() * 25.4 / dpi_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPicture::metric(m);
    }
}

bool NagranieStrony::zapiszTekst(QPainter& p, const QPointF& punkt, const QString& tekst, const QFont& czcionka)
{
    if (tekst.isEmpty() || !p.isActive() || p.device() != this) return false;
    QPaintEngine* silnik = p.paintEngine();
    if (!silnik || silnik->type() != QPaintEngine::Picture || silnik->testDirty(kStanTekstu)) return false;
    // Left to right, or found from the text (Latin text is left to right).
    if (p.backgroundMode() != Qt::TransparentMode || p.pen().style() == Qt::NoPen || p.layoutDirection() == Qt::RightToLeft) return false;
    if (czcionka.underline() || czcionka.strikeOut() || czcionka.overline() || czcionka.capitalization() != QFont::MixedCase ||
        czcionka.letterSpacing() != 0 || czcionka.wordSpacing() != 0)
        return false;
    if (!std::isfinite(punkt.x()) || !std::isfinite(punkt.y())) return false;
    const WzorTekstu& w = wzor(czcionka, dpi_, dpiEkranu_);
    if (!w.ok) return false;
    for (QChar z : tekst)
        if (z.unicode() >= kGranicaZnakow || !w.znaki.test(z.unicode())) return false;

    const qsizetype dlugosc = 16 + 4 + 2 * tekst.size() + w.ogon.size();
    teksty_.reserve(teksty_.size() + dlugosc + 6);
    teksty_.append(w.polecenie);
    if (dlugosc < 255) {
        teksty_.append(char(dlugosc));
    } else {
        teksty_.append(char(255));
        dopisz32(teksty_, quint32(dlugosc));
    }
    dopiszDouble(teksty_, punkt.x());
    dopiszDouble(teksty_, punkt.y());
    dopisz32(teksty_, quint32(2 * tekst.size()));
    const qsizetype od = teksty_.size();
    teksty_.resize(od + 2 * tekst.size());
    char* cel = teksty_.data() + od;
    for (QChar z : tekst) {
        qToBigEndian(z.unicode(), cel);
        cel += 2;
    }
    teksty_.append(w.ogon);
    miejsca_.push_back({qsizetype(size()), teksty_.size()});
    return true;
}

void NagranieStrony::zakonczNagranie()
{
    if (miejsca_.empty()) return;
    const qsizetype n = qsizetype(size());
    const char* stare = data();
    QByteArray nowe;
    if (n >= kRekordyOd && std::memcmp(stare, "QPIC", 4) == 0) {
        nowe.reserve(n + teksty_.size());
        qsizetype a = 0, t = 0;
        for (const Miejsce& m : miejsca_) {
            const qsizetype gdzie = std::clamp(m.wNagraniu, a, n);
            nowe.append(stare + a, gdzie - a);
            nowe.append(teksty_.constData() + t, m.koniec - t);
            a = gdzie;
            t = m.koniec;
        }
        nowe.append(stare + a, n - a);
        qToBigEndian(quint32(czytaj32(nowe.constData() + kLiczbaRekordow) + miejsca_.size()), nowe.data() + kLiczbaRekordow);
        qToBigEndian(sumaKontrolna(nowe), nowe.data() + kSumaKontrolna);
    }
    teksty_.clear();
    miejsca_.clear();
    if (!nowe.isEmpty()) setData(nowe.constData(), uint(nowe.size()));
}

} // namespace qor
