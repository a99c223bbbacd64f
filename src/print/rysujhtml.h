#pragma once
// The markup renderer: draws (or only measures) a text in the program's HTML-like dialect on any
// QPainter (a widget, a QImage, a printer page, a recorded QPicture) inside a rectangle, wrapping
// words to the rectangle's width.
//
// Tags understood (case-insensitive; every other tag is skipped and draws nothing):
//   b i u s sub sup shad (on/off pairs), br, hr, p align="left|right|center" bgcolor="...",
//   font face size color bgcolor (</font> restores the face, size and colour the text began with),
//   ind x="N" (pixels from the left edge, only forward), a href="..." (link), z (hidden text),
//   ul li (bullets, 12 px per level), img src="idx:N|file://PATH|res://NAME" width height align,
//   body background="file://PATH" bgcolor, blink (alternate colour), r a="N" (rotated text).
// Entities: &lt; &gt; &amp; &quot;; every other "&" is drawn as it is.
// Colours: the names of KolorHtml below or "#RRGGBB".
//
// Units: pixels of the painter's device; font sizes in points (resolved for the device).
// The text colour is the painter's pen colour, the starting font the painter's font. Text is drawn
// with a transparent background; the painter's state is as it was after the call.
// GUI thread only: the renderer keeps font metrics and word widths between calls.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;
class QPaintDevice;

namespace qor {

struct OpcjeHtml {
    QColor kolorLinku = QColor(0, 0, 255);    // links ("URLColor" of the controls)
    bool mrugniecie = false;                  // the control is in its blink phase
    QColor kolorMrugania = QColor(255, 0, 0); // text between <blink> tags in the blink phase
    bool testujPunkt = false;                 // report the link under `punkt`
    QPoint punkt;                             // device coordinates, same as the rectangle
    const QList<QPixmap>* obrazy = nullptr;   // the image list for "idx:N"
};

struct WynikHtml {
    int wysokosc = 0;     // sum of the line heights (whole text when measuring)
    int szerokosc = 0;    // the widest line, indentation included
    bool naLinku = false; // the test point lies on a link
    QString link;         // ... and this is its href
};

// Draws `tekst` inside `prostokat` (or only measures it when `tylkoPomiar` is set). Measuring draws
// nothing and covers the whole text; drawing stops at the first line that would begin below the
// rectangle's bottom.
WynikHtml RysujHtml(QPainter& p, const QString& tekst, const QRect& prostokat, bool tylkoPomiar = false,
                    const OpcjeHtml& opcje = OpcjeHtml());

// A text laid out once: what measuring found, kept to be drawn without laying the text out again.
// Drawing it in a rectangle with the same left edge and width, on a painter with the same font and
// pen colour and a device of the same resolution, draws exactly what RysujHtml of the text would
// (the rectangle's top and bottom may differ: the lines move with the top, drawing stops at the
// first line below the bottom). Anything else lays the text out afresh, so a kept layout is never
// drawn stale. Hit-testing (opcje.testujPunkt) always lays out afresh.
class UlozenieHtml {
public:
    UlozenieHtml();
    UlozenieHtml(UlozenieHtml&&) noexcept;
    UlozenieHtml& operator=(UlozenieHtml&&) noexcept;
    ~UlozenieHtml();

    // As RysujHtml(..., tylkoPomiar = true) of the text.
    const WynikHtml& wynik() const { return wynik_; }

    struct Dane;

private:
    friend UlozenieHtml UlozHtml(QPainter&, const QString&, const QRect&, const OpcjeHtml&);
    friend WynikHtml RysujHtml(QPainter&, const UlozenieHtml&, const QRect&);
    WynikHtml wynik_;
    std::unique_ptr<Dane> d_;
};

// Measures `tekst` as RysujHtml(p, tekst, prostokat, true, opcje) does, keeping the layout.
UlozenieHtml UlozHtml(QPainter& p, const QString& tekst, const QRect& prostokat, const OpcjeHtml& opcje = OpcjeHtml());

// Draws a kept layout inside `prostokat` (see UlozenieHtml for when it is laid out afresh).
WynikHtml RysujHtml(QPainter& p, const UlozenieHtml& ulozenie, const QRect& prostokat);

// Measuring without a painter: the font `czcionka` on the screen-like device (96 dpi) or `urzadzenie`,
// in a rectangle of width `szerokosc` at (0, 0); `opcje.punkt` (hit-testing) is relative to it.
WynikHtml MierzHtml(const QString& tekst, int szerokosc, const QFont& czcionka = QFont(), QPaintDevice* urzadzenie = nullptr,
                    const OpcjeHtml& opcje = OpcjeHtml());

// A colour of the dialect: "clred", ... the system names ("clwindow", "clhighlight", ... taken from
// the application's palette) or "#RRGGBB". Anything else gives black.
QColor KolorHtml(const QString& nazwa);

// The visible text of markup: tags removed, entities decoded; the hidden text between <z> and </z>
// is dropped unless `zUkrytym` is set.
QString TekstBezZnacznikow(const QString& tekst, bool zUkrytym = false);

} // namespace qor
