#pragma once
// The print directives: named fonts, alignment words, page markers and device-independent
// indentation, rewritten into the renderer dialect (print/rysujhtml.h) just before a text is
// measured or drawn.
#include <QFont>
#include <QString>

namespace qor {

// Rewrites the print directives of `tekst` in place, steps 1 to 19, each step replacing every
// occurrence regardless of letter case:
//   "<hr>"CRLF -> "<hr>"; without `zachowajLinie` "<hr>" -> "<hr>"CRLF; "<br>_", "<hr>_" -> tag + 3 spaces;
//   CRLF"." -> "<br>" + 3 spaces; "<br>.", "<hr>." -> tag + 3 spaces;
//   "<center>", "<right>", "<left>" -> "<p align="alCenter|alRight|alLeft">";
//   "<lefthalf>" -> "<half>"; "<half>", "</half>", "<newpage>", "<halfpage>" stand on lines of their own;
//   "<righthalf>" -> "|"; in invoice mode (`faktura`) the general font tags become the invoice ones;
//   named font tags -> ZnacznikCzcionki of their slot (print/czcionki.h);
//   with `zachowajLinie` the remaining CRLF -> "<br>" (one renderer block).
// Step 20, the indentation, needs the device: PrzeliczWciecia.
void RozwinZnaczniki(QString& tekst, bool zachowajLinie, bool faktura = false);

// Step 20: every "<IND x="N">" / "<PROC x="N">" (any case, at most 25 characters up to ">") becomes
// "<ind x="P">": with a "%" in the value P = N% of (prawa - lewa), else P = N * dpi / 96, rounded to
// the nearest whole number. A value of 0 leaves the tag unchanged.
void PrzeliczWciecia(QString& tekst, int dpi, int lewa, int prawa);

// Carries the alignment of the paragraph tags from line to line when a text is printed one line per
// renderer call. Start a new object for every text.
class WyrownanieWierszy {
public:
    // A line whose paragraph tags name an alignment ("alRight", "alCenter", "alLeft" in double
    // quotes) is returned as it is and takes the last one it names; a line that names none gets
    // "<p align="alRight">" or "<p align="alCenter">" appended when that is the alignment carried
    // from the last line that named one ("alLeft" carries nothing).
    QString wiersz(const QString& linia);

private:
    enum class Wyrownanie { Brak, Prawo, Srodek };
    Wyrownanie biezace_ = Wyrownanie::Brak;
};

} // namespace qor
