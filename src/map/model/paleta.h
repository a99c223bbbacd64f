#pragma once
// The map's 16 standard colours and the 16-colour BMP writer, shared by the map generator
// (tools/mapgen) and the program (the compiled-in bitmap, the map picture, exports).
//
// Header only and QtCore only, so that the generator, which has no GUI library, uses the very
// same table and writer as the program.
//
// The colours in their usual order: 0 black, 1 BF0000, 2 00BF00, 3 BFBF00, 4 0000BF, 5 BF00BF,
// 6 00BFBF, 7 C0C0C0, 8 808080, 9 FF0000, 10 00FF00, 11 FFFF00, 12 0000FF, 13 FF00FF,
// 14 00FFFF, 15 FFFFFF (0xRRGGBB; the same values as QRgb without alpha).
//
// BMP: BITMAPFILEHEADER + BITMAPINFOHEADER (40 bytes), 4 bits per pixel, uncompressed (BI_RGB),
// bottom-up rows padded to 4 bytes, the 16 colours as the colour table (B, G, R, 0).
#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>
#include <array>

namespace qor::mapa {

inline constexpr std::array<quint32, 16> kPaleta16 = {0x000000, 0xBF0000, 0x00BF00, 0xBFBF00, 0x0000BF, 0xBF00BF, 0x00BFBF, 0xC0C0C0,
                                                      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Header fields that differ between the files the program writes and the generated bitmap.
struct NaglowekBmp16 {
    quint32 pikseliNaMetr = 3780; // 96 dots per inch (the generator writes 2835, 72 dpi)
    quint32 waznychKolorow = 0;   // biClrImportant (the generator writes 16)
};

// A 16-colour BMP of a picture of palette indices: `piksel(x, y)` gives the index (its low four
// bits are used) of every pixel of a `szer` × `wys` picture.
template <class DajPiksel>
QByteArray ZapiszBmp16(int szer, int wys, DajPiksel&& piksel, const NaglowekBmp16& n = {})
{
    const quint32 wiersz = quint32(((szer * 4 + 31) / 32) * 4);
    const quint32 naglowki = 14 + 40 + 16 * 4;
    const quint32 dane = wiersz * quint32(wys);
    QByteArray b;
    b.reserve(qsizetype(naglowki + dane));
    auto u16 = [&](quint16 v) {
        char t[2];
        qToLittleEndian(v, t);
        b.append(t, 2);
    };
    auto u32 = [&](quint32 v) {
        char t[4];
        qToLittleEndian(v, t);
        b.append(t, 4);
    };
    b.append("BM", 2);
    u32(naglowki + dane);
    u32(0);
    u32(naglowki);
    u32(40);
    u32(quint32(szer));
    u32(quint32(wys)); // positive: bottom-up rows
    u16(1);
    u16(4);
    u32(0); // BI_RGB
    u32(dane);
    u32(n.pikseliNaMetr);
    u32(n.pikseliNaMetr);
    u32(16);
    u32(n.waznychKolorow);
    for (quint32 k : kPaleta16) {
        b.append(char(k & 0xFF));
        b.append(char((k >> 8) & 0xFF));
        b.append(char((k >> 16) & 0xFF));
        b.append('\0');
    }
    QByteArray r(qsizetype(wiersz), '\0');
    for (int y = wys - 1; y >= 0; --y) {
        r.fill('\0');
        for (int x = 0; x < szer; ++x) {
            const uchar v = uchar(piksel(x, y)) & 0x0F;
            r[x / 2] = char(uchar(r[x / 2]) | (x % 2 == 0 ? uchar(v << 4) : v));
        }
        b.append(r);
    }
    return b;
}

} // namespace qor::mapa
