#!/usr/bin/env python3
"""The functions of `orba` that a start-up runs, for the linker's list in cmake/orba_start.txt.

Reads a callgrind profile of a whole start of the program (up to the shown main window and the
end), made with --dump-instr=yes --dump-line=no, and the program's symbol table (nm), and writes the
symbols of the program's own functions whose code ran, one per line, the most run first. The link
puts their sections next to each other before the rest of the program's code, so a start touches
(and keeps resident) a few hundred kilobytes of it instead of pages all over it. Names the program
no longer has are ignored by the link.

The functions are found by the addresses that ran (a function's clones and parts count as its
own). The profiler knows only the code in the section .text, so the profile is of the program
linked in its default order (OKREVIA_ORBA_KOLEJNOSC=OFF; the script below does that).

    scripts/kolejnosc-funkcji-orba.sh BUILD   # runs the program and rewrites cmake/orba_start.txt
"""
import bisect
import re
import subprocess
import sys


def symbole(program):
    """(start, end, name) of every function of the program, by address."""
    wynik = []
    tekst = subprocess.run(['nm', '-S', '--defined-only', program], capture_output=True, text=True, check=True).stdout
    for linia in tekst.splitlines():
        m = re.match(r'^([0-9a-f]+) ([0-9a-f]+) [tTwW] (\S+)$', linia)
        if m and int(m.group(2), 16) > 0:
            poczatek = int(m.group(1), 16)
            wynik.append((poczatek, poczatek + int(m.group(2), 16), m.group(3)))
    wynik.sort()
    return wynik


def adresy(profil, program):
    """Ir per instruction address (the file's addresses) of the program's own object."""
    obiekty = {}
    koszt = {}
    ob = None
    pozycja = 0
    po_wywolaniu = False
    wzor = re.compile(r'^(c?ob)=\((\d+)\)(?: (.*))?$')
    nazwaProgramu = '/' + program.rsplit('/', 1)[-1]
    for linia in open(profil, encoding='utf-8', errors='replace'):
        linia = linia.rstrip('\n')
        m = wzor.match(linia)
        if m:
            rodzaj, numer, nazwa = m.groups()
            if nazwa is not None:
                obiekty[numer] = nazwa
            if rodzaj == 'ob':
                ob = obiekty.get(numer)
            continue
        if linia.startswith('calls='):
            po_wywolaniu = True  # its target does not move the position; the next line is the call's
            continue
        if not linia or not (linia[0].isdigit() or linia[0] in '+-*'):
            continue
        czesci = linia.split()
        p = czesci[0]
        if p == '*':
            pass
        elif p[0] in '+-':
            pozycja += int(p, 0)
        else:
            pozycja = int(p, 0)
        if len(czesci) > 1 and ob and ob.endswith(nazwaProgramu):
            koszt[pozycja] = koszt.get(pozycja, 0) + (0 if po_wywolaniu else int(czesci[1]))
        po_wywolaniu = False
    return koszt


def funkcje(profil, program):
    sym = symbole(program)
    poczatki = [s[0] for s in sym]
    wszystkie = adresy(profil, program)
    suma = {}
    for a, ir in wszystkie.items():
        i = bisect.bisect_right(poczatki, a) - 1
        if i >= 0 and sym[i][0] <= a < sym[i][1]:
            suma[sym[i][2]] = suma.get(sym[i][2], 0) + ir
    return [n for n, _ in sorted(suma.items(), key=lambda p: (-p[1], p[0]))]


if __name__ == '__main__':
    for n in funkcje(sys.argv[1], sys.argv[2]):
        print(n)
