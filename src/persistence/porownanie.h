#pragma once
// Letter case and alphabetical order of the Polish alphabet, the same on every machine.
//
// Nothing here depends on the system's locale: the program carries its own case mapping and
// its own collation, so a machine without a Polish locale sorts and compares exactly as one
// with it.
//
// Case mapping is one character to one character (a text keeps its length and its positions),
// and a character whose other case does not exist in Windows-1250 keeps its case (µ stays µ).
//
// Alphabetical order (PorownajBezWielkosci, PorownajTeksty):
//   - spaces and punctuation come first, then digits, then letters, then letters of other
//     scripts;
//   - letters follow the Polish alphabet: a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś
//     t u v w x y z ź ż; other accented Latin letters (ä, č, ř, ü, ...) sort with their base
//     letter and come after it only when the texts are otherwise equal (cote < côte < coter);
//   - letter case decides last, and only in PorownajTeksty: lower case before upper case.
// Texts that differ only in letter case are equal for every "BezWielkosci" function.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qor {

QChar WielkaLitera(QChar c);
QChar MalaLitera(QChar c);
QString WielkieLitery(QStringView tekst);
QString MaleLitery(QStringView tekst);

// Whether the character is a letter (Latin with every Polish letter, or any other script).
bool JestLitera(QChar c);

// < 0, 0 or > 0 in the alphabetical order above, without regard to case.
int PorownajBezWielkosci(QStringView a, QStringView b);
// The same order, with letter case deciding when the texts are otherwise equal.
int PorownajTeksty(QStringView a, QStringView b);

bool RowneBezWielkosci(QStringView a, QStringView b);
bool ZawieraBezWielkosci(QStringView tekst, QStringView szukany);
bool ZaczynaSieBezWielkosci(QStringView tekst, QStringView poczatek);
bool KonczySieBezWielkosci(QStringView tekst, QStringView koniec);
// Position of the first occurrence of `szukany` in `tekst` starting at position `od`, all
// positions 1-based as in the rest of the text functions; 0 when there is none (and for an
// empty `szukany`).
qsizetype PozycjaBezWielkosci(QStringView szukany, QStringView tekst, qsizetype od = 1);

// A key for hash tables and maps of names compared without regard to case
// (two texts have the same key exactly when RowneBezWielkosci holds).
inline QString KluczBezWielkosci(QStringView tekst) { return WielkieLitery(tekst); }

// Comparators for std::sort, std::map and sorted lists.
struct MniejszyBezWielkosci {
    bool operator()(QStringView a, QStringView b) const { return PorownajBezWielkosci(a, b) < 0; }
};
struct MniejszyTekst {
    bool operator()(QStringView a, QStringView b) const { return PorownajTeksty(a, b) < 0; }
};

void SortujBezWielkosci(QStringList& lista);

// A sort key of the text: the keys of two texts compare as byte strings (QByteArray's <) exactly
// as PorownajBezWielkosci orders the texts (equal keys for equal texts). For sorting many texts:
// each key is made once instead of weighing the characters at every comparison.
QByteArray KluczPorzadku(QStringView tekst);

} // namespace qor
