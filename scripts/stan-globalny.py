#!/usr/bin/env python3
"""Lists the mutable global state of the sources: every variable that outlives a call and is not
const, one line each ("file:line: declaration"), then the count.

Counted: variables defined at namespace scope (named or anonymous namespace, `static` or not,
`thread_local` too), function-local `static` and `thread_local` variables, and `static` data members
of classes. Not counted: `const`, `constexpr` and `static_assert`, `extern` declarations (the
definition counts), functions. Comments, string literals and preprocessor lines are ignored.

    python3 scripts/stan-globalny.py [folder ...]     (default: src)
"""
import os
import re
import sys

SLOWA_NIE = {"using", "typedef", "template", "class", "struct", "enum", "union", "namespace",
             "friend", "extern", "static_assert", "return", "public", "private", "protected",
             "Q_OBJECT", "Q_GADGET", "case", "default", "goto", "delete", "throw", "operator"}


def oczysc(tekst):
    """Removes comments, string and character literals and preprocessor lines; keeps newlines."""
    wynik = []
    i, n = 0, len(tekst)
    while i < n:
        c = tekst[i]
        if tekst.startswith("//", i):
            j = tekst.find("\n", i)
            i = n if j < 0 else j
        elif tekst.startswith("/*", i):
            j = tekst.find("*/", i + 2)
            j = n if j < 0 else j + 2
            wynik.append("\n" * tekst.count("\n", i, j))
            i = j
        elif c == 'R' and tekst.startswith('R"', i) and (i == 0 or not (tekst[i - 1].isalnum() or tekst[i - 1] == '_')):
            k = tekst.find("(", i)
            ogr = ")" + tekst[i + 2:k] + '"'
            j = tekst.find(ogr, k)
            j = n if j < 0 else j + len(ogr)
            wynik.append('""' + "\n" * tekst.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and tekst[j] != c:
                j += 2 if tekst[j] == "\\" else 1
            wynik.append(c + c)
            i = j + 1
        elif c == "#" and (i == 0 or tekst[tekst.rfind("\n", 0, i) + 1:i].strip() == ""):
            j = i
            while True:
                k = tekst.find("\n", j)
                if k < 0:
                    j = n
                    break
                if tekst[k - 1] == "\\":
                    j = k + 1
                    continue
                j = k
                break
            wynik.append("\n" * tekst.count("\n", i, j))
            i = j
        else:
            wynik.append(c)
            i += 1
    return "".join(wynik)


def bez_szablonow(s):
    wynik, glebokosc = [], 0
    for c in s:
        if c == "<":
            glebokosc += 1
        elif c == ">" and glebokosc:
            glebokosc -= 1
        elif not glebokosc:
            wynik.append(c)
    return "".join(wynik)


ZMIENNA = re.compile(r"^[\w:\s\*&\[\]]+?[\s\*&]([\w]+)\s*(\[[^\]]*\]\s*)*$")


def zmienna(deklaracja):
    """The declaration (the text before any initialiser) if it defines a mutable variable."""
    d = " ".join(deklaracja.split())
    if not d:
        return None
    przed = bez_szablonow(d.split("=", 1)[0]).strip()
    slowa = przed.replace("*", " ").replace("&", " ").split()
    if not slowa or slowa[0] in SLOWA_NIE or slowa[0].startswith("Q_"):
        return None
    if "(" in przed or ")" in przed or "operator" in slowa:
        return None
    reszta = [s for s in slowa if s not in ("static", "inline", "thread_local", "mutable", "constinit")]
    if not reszta or reszta[0] in ("const", "constexpr") or "constexpr" in slowa or reszta[0] in SLOWA_NIE:
        return None
    if len(reszta) < 2:
        return None
    if not ZMIENNA.match(" ".join(slowa)):
        return None
    return d


def przejrzyj(sciezka):
    tekst = oczysc(open(sciezka, encoding="utf-8", errors="replace").read())
    stos = []  # "ns" for namespace / extern "C" braces, "inne" otherwise
    wyniki = []
    poczatek, linia_pocz = 0, 1
    linia = 1
    for i, c in enumerate(tekst):
        if c == "\n":
            linia += 1
            continue
        if c not in ";{}":
            continue
        instrukcja = tekst[poczatek:i]
        globalny = all(s == "ns" for s in stos)
        tekst_instr = " ".join(instrukcja.split())
        statyczny = re.match(r"^(static|thread_local)\b", tekst_instr) or re.match(
            r"^inline\s+static\b", tekst_instr)
        if c in ";{" and (globalny or statyczny):
            d = zmienna(instrukcja)
            if d:
                nr = linia_pocz + tekst[poczatek:i][:len(tekst[poczatek:i]) - len(tekst[poczatek:i].lstrip())].count("\n")
                wyniki.append((nr, d))
        if c == "{":
            stos.append("ns" if re.search(r"(namespace\s*[\w:]*|extern\s*\"\")\s*$", instrukcja) else "inne")
        elif c == "}" and stos:
            stos.pop()
        poczatek = i + 1
        linia_pocz = linia
    return wyniki


def main():
    foldery = sys.argv[1:] or ["src"]
    razem = 0
    for folder in foldery:
        for korzen, _, pliki in sorted(os.walk(folder)):
            for plik in sorted(pliki):
                if not plik.endswith((".cpp", ".h")):
                    continue
                sciezka = os.path.join(korzen, plik)
                for nr, d in przejrzyj(sciezka):
                    print(f"{sciezka}:{nr}: {d}")
                    razem += 1
    print(razem)


if __name__ == "__main__":
    main()
