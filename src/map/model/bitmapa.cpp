#include "map/model/bitmapa.h"

#include "map/model/paleta.h"

#include <QResource>
#include <array>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif


// The resource lives in a static library, so it is registered explicitly on first use.
static void ZaladujZasobMapy()
{
    static const bool raz = [] {
        Q_INIT_RESOURCE(okrevia_mapa_bitmapa);
        return true;
    }();
    (void)raz;
}

namespace qor::mapa {

const QList<QRgb>& KoloryBitmapy()
{
    static const QList<QRgb> kolory = [] {
        QList<QRgb> k;
        for (quint32 c : kPaleta16) k.append(qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF));
        return k;
    }();
    return kolory;
}

const QList<QRgb>& PaletaMapy() { return KoloryBitmapy(); }

uchar IndeksWPalecie(QRgb kolor)
{
    const QList<QRgb>& p = PaletaMapy();
    int najlepszy = 0;
    long long odl = -1;
    for (int i = 0; i < p.size(); ++i) {
        const long long dr = qRed(kolor) - qRed(p[i]), dg = qGreen(kolor) - qGreen(p[i]), db = qBlue(kolor) - qBlue(p[i]);
        const long long d = dr * dr + dg * dg + db * db;
        if (odl < 0 || d < odl) {
            odl = d;
            najlepszy = i;
        }
    }
    return uchar(najlepszy);
}

QImage NaObrazMapy(const QImage& obraz)
{
    if (obraz.isNull()) return {};
    QImage zrodlo = obraz;
    if (zrodlo.format() != QImage::Format_Indexed8) {
        if (zrodlo.format() == QImage::Format_Mono || zrodlo.format() == QImage::Format_MonoLSB)
            zrodlo = zrodlo.convertToFormat(QImage::Format_Indexed8);
        else zrodlo = zrodlo.convertToFormat(QImage::Format_RGB32);
    }
    // The size once: QImage::width() is a call the loops below would make for every pixel.
    const int szer = zrodlo.width(), wys = zrodlo.height();
    if (zrodlo.format() == QImage::Format_Indexed8) {
        std::array<uchar, 256> przelicz{};
        const QList<QRgb> tabela = zrodlo.colorTable();
        for (int i = 0; i < 256; ++i) przelicz[size_t(i)] = i < tabela.size() ? IndeksWPalecie(tabela[i]) : uchar(kCzarny);
        // The usual case, the map's own picture: its table is the palette and every index lies
        // in it, so the pixels stay as they are.
        bool takSamo = tabela.size() == PaletaMapy().size();
        for (int i = 0; takSamo && i < tabela.size(); ++i) takSamo = przelicz[size_t(i)] == i;
        if (takSamo) {
            // Every index below the table's size (the bits of all indices, ORed, bound them),
            // eight pixels at a time.
            quint64 bity8 = 0;
            uchar bity = 0;
            for (int y = 0; y < wys; ++y) {
                const uchar* z = zrodlo.constScanLine(y);
                int x = 0;
                for (; x + 8 <= szer; x += 8) {
                    quint64 v;
                    std::memcpy(&v, z + x, sizeof v);
                    bity8 |= v;
                }
                for (; x < szer; ++x) bity |= z[x];
            }
            for (int i = 0; i < 8; ++i) bity |= uchar(bity8 >> (8 * i));
            takSamo = bity < tabela.size();
        }
        if (takSamo) {
            if (tabela == PaletaMapy()) return zrodlo; // shared until either side paints on it
            QImage wynik = zrodlo;
            wynik.setColorTable(PaletaMapy());
            return wynik;
        }
        QImage wynik(zrodlo.size(), QImage::Format_Indexed8);
        wynik.setColorTable(PaletaMapy());
        for (int y = 0; y < wys; ++y) {
            const uchar* z = zrodlo.constScanLine(y);
            uchar* d = wynik.scanLine(y);
            for (int x = 0; x < szer; ++x) d[x] = przelicz[z[x]];
        }
        return wynik;
    }
    QImage wynik(zrodlo.size(), QImage::Format_Indexed8);
    wynik.setColorTable(PaletaMapy());
    {
        for (int y = 0; y < wys; ++y) {
            const QRgb* z = reinterpret_cast<const QRgb*>(zrodlo.constScanLine(y));
            uchar* d = wynik.scanLine(y);
            for (int x = 0; x < szer; ++x) d[x] = IndeksWPalecie(z[x]);
        }
    }
    return wynik;
}

namespace {

// The rows of a BI_RLE4 bitmap (bottom-up): runs of up to 255 pixels alternating between the two
// indices of their second byte, pixels stored as they are (the absolute mode), the end of each row
// and of the bitmap. Only a stream that fills every row exactly is taken (no jumps, no row too
// long or cut short); anything else is left to Qt's reader.
QImage CzytajRle4(const uchar* p, qsizetype rozmiar, quint32 poczatek, int szer, int h)
{
    if (poczatek >= quint64(rozmiar)) return {};
    QImage obraz(szer, h, QImage::Format_Indexed8);
    if (obraz.isNull()) return {};
    const uchar* z = p + poczatek;
    const uchar* const koniec = p + rozmiar;
    int y = h - 1, x = 0;
    uchar* d = obraz.scanLine(y);
    while (koniec - z >= 2) {
        const int n = z[0], c = z[1];
        z += 2;
        if (n > 0) {
            if (n > szer - x) return {};
            const uchar a = uchar(c >> 4), bb = uchar(c & 0x0F);
            if (a == bb) std::memset(d + x, a, size_t(n));
            else
                for (int i = 0; i < n; ++i) d[x + i] = (i & 1) ? bb : a;
            x += n;
        } else if (c == 0 || c == 1) { // the end of a row, of the bitmap
            if (x != szer) return {};
            x = 0;
            if (--y < 0 || c == 1) break;
            d = obraz.scanLine(y);
        } else if (c == 2) { // a jump: not made by this program
            return {};
        } else { // c pixels as they are, padded to a whole 16-bit word
            const qsizetype bajty = (qsizetype(c) + 1) / 2, zajete = (bajty + 1) & ~qsizetype(1);
            if (c > szer - x || koniec - z < zajete) return {};
            for (int i = 0; i < c; ++i) d[x + i] = (i & 1) ? uchar(z[i / 2] & 0x0F) : uchar(z[i / 2] >> 4);
            x += c;
            z += zajete;
        }
    }
    if (y >= 0) return {}; // rows left unfilled: the stream or its end came too early
    obraz.setColorTable(KoloryBitmapy());
    return obraz;
}

} // namespace

QImage CzytajBmp4(const QByteArray& b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    auto u16 = [p](int o) { return quint32(p[o]) | quint32(p[o + 1]) << 8; };
    auto u32 = [&u16](int o) { return u16(o) | u16(o + 2) << 16; };
    const quint32 poczatek = u32(10);
    const qint32 szer = qint32(u32(18)), wys = qint32(u32(22));
    // BITMAPINFOHEADER or a later one; one plane, 4 bits, BI_RGB (or BI_RLE4, bottom-up).
    const quint32 kompresja = u32(30);
    if (u32(14) < 40 || u16(26) != 1 || u16(28) != 4 || (kompresja != 0 && kompresja != 2)) return {};
    if (szer <= 0 || szer > 32768 || wys == 0 || wys < -32768 || wys > 32768) return {};
    if (kompresja == 2) return wys > 0 ? CzytajRle4(p, b.size(), poczatek, szer, wys) : QImage();
    const int h = std::abs(wys);
    const qsizetype wiersz = (qsizetype(szer) * 4 + 31) / 32 * 4; // rows padded to 4 bytes
    if (poczatek > quint32(b.size()) || qsizetype(b.size()) - qsizetype(poczatek) < wiersz * h) return {};
    QImage obraz(szer, h, QImage::Format_Indexed8);
    if (obraz.isNull()) return {};
    for (int y = 0; y < h; ++y) {
        // Bottom-up unless the height is negative.
        const uchar* z = p + poczatek + wiersz * (wys > 0 ? h - 1 - y : y);
        uchar* d = obraz.scanLine(y);
        int x = 0;
#if defined(__SSE2__)
        // Sixteen bytes of the file, 32 pixels, at a time: the high nibble of each byte is the
        // left pixel, the low one the right.
        const __m128i maska = _mm_set1_epi8(0x0F);
        for (; x + 32 <= szer; x += 32, z += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
            const __m128i lewe = _mm_and_si128(_mm_srli_epi16(v, 4), maska);
            const __m128i prawe = _mm_and_si128(v, maska);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_unpacklo_epi8(lewe, prawe));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 16), _mm_unpackhi_epi8(lewe, prawe));
        }
#endif
        for (; x + 1 < szer; x += 2, ++z) {
            d[x] = uchar(*z >> 4);
            d[x + 1] = uchar(*z & 0x0F);
        }
        if (x < szer) d[x] = uchar(*z >> 4);
    }
    obraz.setColorTable(KoloryBitmapy());
    return obraz;
}

namespace {

// The file's bytes, stored uncompressed in the program, are read once per unpacking: their pages
// are given back afterwards (read again from the program file should they be needed), so the
// program keeps only the unpacked bitmap in memory.
void ZwolnijStronyZasobu(const QResource& r)
{
#if defined(__linux__)
    if (r.compressionAlgorithm() != QResource::NoCompression || !r.data()) return;
    const long strona = sysconf(_SC_PAGESIZE);
    if (strona <= 0) return;
    const auto poczatek = reinterpret_cast<quintptr>(r.data());
    const quintptr od = (poczatek + quintptr(strona) - 1) & ~quintptr(strona - 1);
    const quintptr do_ = (poczatek + quintptr(r.size())) & ~quintptr(strona - 1);
    if (do_ > od) madvise(reinterpret_cast<void*>(od), size_t(do_ - od), MADV_DONTNEED);
#else
    Q_UNUSED(r);
#endif
}

} // namespace

QImage BitmapaMapy()
{
    // Read at each call (at start and when new counties are loaded), not kept: the program holds
    // one copy of the bitmap, the map's own. The 4-bit bitmap the generator writes is unpacked
    // here directly; anything else goes through Qt's reader.
    ZaladujZasobMapy();
    const QString zasob = QStringLiteral(":/mapa/mapa.bmp");
    const QResource r(zasob);
    QImage obraz = r.isValid() ? CzytajBmp4(r.uncompressedData()) : QImage();
    if (!obraz.isNull()) {
        ZwolnijStronyZasobu(r);
        return obraz;
    }
    obraz = QImage(zasob);
    if (obraz.isNull() || obraz.format() != QImage::Format_Indexed8 || obraz.colorCount() > 16) return QImage();
    // The file's palette is the standard one; the table is set from the constant so that
    // the colours are exact whatever the reader made of them.
    obraz.setColorTable(KoloryBitmapy());
    return obraz;
}

} // namespace qor::mapa
