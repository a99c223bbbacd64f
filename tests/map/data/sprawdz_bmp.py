#!/usr/bin/env python3
"""Independent check of a 16-colour BMP written by the map export.

Usage: sprawdz_bmp.py FILE WIDTH HEIGHT [X,Y=INDEX ...]
Parses the file headers and palette with the standard library only and prints what it found;
exit code 0 when the file is a 4-bit uncompressed BMP of that size with the standard 16-colour
palette and every given pixel has the given palette index.
"""
import struct
import sys

PALETA = [0x000000, 0xBF0000, 0x00BF00, 0xBFBF00, 0x0000BF, 0xBF00BF, 0x00BFBF, 0xC0C0C0,
          0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]


def main(argv):
    plik, w_ocz, h_ocz = argv[1], int(argv[2]), int(argv[3])
    dane = open(plik, "rb").read()
    bledy = []
    if dane[:2] != b"BM":
        print("nie BMP")
        return 1
    rozmiar, _, poczatek = struct.unpack_from("<IIi", dane, 2)
    (dl_nagl, w, h, plaszczyzny, bpp, kompresja, _, _, _, kolory, _) = struct.unpack_from("<IiiHHIIiiII", dane, 14)
    print(f"rozmiar={rozmiar} dlugosc={len(dane)} naglowek={dl_nagl} {w}x{h} bpp={bpp} kompresja={kompresja} kolory={kolory}")
    if rozmiar != len(dane):
        bledy.append("zły rozmiar pliku w nagłówku")
    if dl_nagl != 40 or plaszczyzny != 1:
        bledy.append("zły nagłówek")
    if bpp != 4 or kompresja != 0:
        bledy.append("nie 4 bity bez kompresji")
    if (w, h) != (w_ocz, h_ocz):
        bledy.append("zły wymiar")
    n = kolory or 16
    paleta = []
    for i in range(n):
        b, g, r, _ = struct.unpack_from("<BBBB", dane, 14 + dl_nagl + 4 * i)
        paleta.append((r << 16) | (g << 8) | b)
    if paleta[:16] != PALETA:
        bledy.append("zła paleta: " + " ".join(f"{c:06X}" for c in paleta))
    wiersz = ((w * 4 + 31) // 32) * 4
    if poczatek + wiersz * abs(h) > len(dane):
        bledy.append("za mało danych obrazka")
    for arg in argv[4:]:
        xy, ind = arg.split("=")
        x, y = (int(v) for v in xy.split(","))
        rz = (abs(h) - 1 - y) if h > 0 else y
        bajt = dane[poczatek + rz * wiersz + x // 2]
        v = (bajt >> 4) if x % 2 == 0 else (bajt & 0x0F)
        print(f"piksel {x},{y} = {v}")
        if v != int(ind):
            bledy.append(f"piksel {x},{y} ma {v}, oczekiwano {ind}")
    for b in bledy:
        print("BŁĄD:", b)
    return 1 if bledy else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
