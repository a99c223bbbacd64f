#pragma once
// A page picture of the print engine: a QPicture that is a device of a fixed size and resolution
// (96 dpi for the preview), and that takes plain runs of text straight from the markup renderer.
//
// Drawing a text through QPainter shapes it (HarfBuzz) only to hand the picture the text, its
// font and where it starts: that is all a picture stores, and it shapes the text again when it is
// played. `zapiszTekst` writes that same record without shaping; the painter goes on recording
// everything else (fills, lines, pictures, state) as always, and `zakonczNagranie`, after the
// painter ended, puts the texts into the recording at the places they were drawn. Played, the
// picture is what drawText would have recorded, without the font records of setFont (the text
// record carries its font).
//
// A text the painter must draw itself gets false: decorated or special fonts, a right-to-left painter, characters beyond
// the Latin blocks or missing from the font (fallback fonts split the text), an opaque background,
// a pen, transform, clip or mode set but not yet written into the picture (the painter writes those
// before its next drawing), or a Qt whose picture records do not look as expected.
// GUI thread only.
#include <QByteArray>
#include <QPicture>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

class QFont;
class QPainter;

namespace qor {

class NagranieStrony : public QPicture {
public:
    explicit NagranieStrony(QSize rozmiar, int dpi = 96);

    // Records `tekst` in `czcionka` with its baseline starting at `punkt`, as `p.drawText(punkt, tekst)`
    // with that font would (`p` painting on this picture); false: nothing recorded, draw it yourself.
    bool zapiszTekst(QPainter& p, const QPointF& punkt, const QString& tekst, const QFont& czcionka);

    // After the painter on this picture ended: the recorded texts join the picture. Harmless when
    // there are none or they joined already.
    void zakonczNagranie();

    // Texts recorded and not yet joined (for tests).
    int oczekujace() const { return int(miejsca_.size()); }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QSize rozmiar_;
    int dpi_;
    int dpiEkranu_;     // the screen's resolution when the picture was made (a text record depends on it)
    QByteArray teksty_; // the text records, one after another
    struct Miejsce {
        qsizetype wNagraniu; // where in the painter's recording the record goes
        qsizetype koniec;    // where it ends in teksty_
    };
    std::vector<Miejsce> miejsca_;
};

} // namespace qor
