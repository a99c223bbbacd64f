// okrevia_rle4 <in.bmp> <out.bmp>: a 4-bit BMP (BI_RGB) written again as BI_RLE4, bottom-up, with
// the same header fields, palette and pixels. The program compiles the map bitmap in this form
// (src/map/CMakeLists.txt): large areas of one colour take a few bytes a run, so a start reads a
// quarter of the bytes; map/model/bitmapa.cpp unpacks it.
//
// The stream has encoded runs only (up to 255 pixels of one index, or of two alternating ones),
// an end of line after every row but the last and the end of the bitmap after it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t u32(const std::vector<unsigned char>& b, size_t o)
{
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
}

void ustaw32(std::vector<unsigned char>& b, size_t o, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[o + size_t(i)] = (unsigned char)(v >> (8 * i));
}

int blad(const char* tekst)
{
    std::fprintf(stderr, "okrevia_rle4: %s\n", tekst);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return blad("użycie: okrevia_rle4 <wejście.bmp> <wyjście.bmp>");
    std::ifstream we(argv[1], std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(we)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return blad("to nie jest plik BMP");
    const uint32_t poczatek = u32(b, 10), naglowek = u32(b, 14);
    const int32_t szer = int32_t(u32(b, 18)), wys = int32_t(u32(b, 22));
    const unsigned bity = unsigned(b[28]) | unsigned(b[29]) << 8;
    if (naglowek < 40 || bity != 4 || u32(b, 30) != 0 || szer <= 0 || wys == 0 || poczatek > b.size())
        return blad("potrzebny 4-bitowy BMP bez kompresji");
    const size_t h = size_t(std::abs(wys)), wiersz = (size_t(szer) * 4 + 31) / 32 * 4;
    if (b.size() - poczatek < wiersz * h) return blad("plik ucięty");

    std::vector<unsigned char> strumien;
    std::vector<unsigned char> px(size_t(szer), 0);
    for (size_t r = 0; r < h; ++r) { // bottom-up: the bottom row first
        const size_t wPliku = wys > 0 ? r : h - 1 - r;
        const unsigned char* z = b.data() + poczatek + wPliku * wiersz;
        for (size_t x = 0; x < size_t(szer); ++x) px[x] = (x & 1) ? (z[x / 2] & 0x0F) : (z[x / 2] >> 4);
        size_t i = 0;
        const size_t w = size_t(szer);
        while (i < w) {
            size_t jeden = 1;
            while (i + jeden < w && jeden < 255 && px[i + jeden] == px[i]) ++jeden;
            size_t naprzemian = 0;
            if (i + 1 < w && px[i + 1] != px[i]) {
                naprzemian = 2;
                while (i + naprzemian < w && naprzemian < 255 && px[i + naprzemian] == px[i + (naprzemian & 1)]) ++naprzemian;
            }
            if (naprzemian > jeden) {
                strumien.push_back((unsigned char)naprzemian);
                strumien.push_back((unsigned char)(px[i] << 4 | px[i + 1]));
                i += naprzemian;
            } else {
                strumien.push_back((unsigned char)jeden);
                strumien.push_back((unsigned char)(px[i] << 4 | px[i]));
                i += jeden;
            }
        }
        strumien.push_back(0);
        strumien.push_back(r + 1 < h ? 0 : 1); // the end of the row, after the last the end of the bitmap
    }

    std::vector<unsigned char> wy(b.begin(), b.begin() + poczatek);
    ustaw32(wy, 2, uint32_t(poczatek + strumien.size()));
    ustaw32(wy, 22, uint32_t(h));
    ustaw32(wy, 30, 2); // BI_RLE4
    ustaw32(wy, 34, uint32_t(strumien.size()));
    wy.insert(wy.end(), strumien.begin(), strumien.end());
    const std::string tymczasowy = std::string(argv[2]) + ".tmp";
    {
        std::ofstream o(tymczasowy, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(wy.data()), std::streamsize(wy.size()));
        if (!o) return blad("nie można zapisać pliku");
    }
    if (std::rename(tymczasowy.c_str(), argv[2]) != 0) return blad("nie można zapisać pliku");
    return 0;
}
