#pragma once
// The map picture, its display scale and the conversion between mouse and picture coordinates.
//
// The picture is the 916 × 864 map bitmap held as an 8-bit indexed QImage whose pixels are
// indices 0..15 of the standard 16-colour palette (`PaletaMapy`). All painting is done into it;
// `TObrazMapy` shows it stretched by the scale and keeps a 32-bit copy of it for drawing, updated
// only where the picture changed.
//
// Scale: an integer, 10 = 1:1, 5 = 2:1, 20 = 1:2, ... (1..50). A control position (X, Y) is the
// picture pixel (round(s·0.1·X), round(s·0.1·Y)); a picture point (x, y) is shown at
// (round(x ÷ (s·0.1)), round(y ÷ (s·0.1))), with the framework's rounding (persistence/zaokraglenie.h).
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

// Palette indices of the colours the map uses.
enum IndeksKoloru : uchar {
    kCzarny = 0,   // borders (legend row 2)
    kCzerwony = 9, // marked county, hit-test fill (legend row 4)
    kLimonka = 10, // city county (legend row 0)
    kZolty = 11,   // land county (legend row 1)
    kBialy = 15,   // outside the country (legend row 3)
    kPozaMapa = 255 // what `TObrazMapy::Piksel` gives outside the picture
};

// The 16 standard colours in their usual order (0 black, 1 BF0000, ..., 9 red, 10 lime,
// 11 yellow, ..., 15 white).
const QList<QRgb>& PaletaMapy();
// The palette index of a colour (the nearest palette colour when it is not one of them).
uchar IndeksWPalecie(QRgb kolor);
// A picture in any format as the map keeps it: Format_Indexed8 with `PaletaMapy` and every pixel
// the index of its nearest palette colour.
QImage NaObrazMapy(const QImage& obraz);

// The whole part of the scale value; 1 when that is not positive.
int SkalaBiezaca(double wartosc);
QPoint KontrolkaNaBitmape(QPoint kontrolka, int skala);
QPoint BitmapaNaKontrolke(QPoint bitmapa, int skala);
// Size of the shown map: round(natural size ÷ (s·0.1)).
QSize RozmiarWidoku(QSize naturalny, int skala);

// The map's image control.
class TObrazMapy : public QWidget {
    Q_OBJECT
public:
    explicit TObrazMapy(QWidget* parent = nullptr);

    void UstawBitmape(const QImage& obraz); // any format; kept as `NaObrazMapy` gives it
    const QImage& Bitmapa() const { return bitmapa_; }
    QSize RozmiarNaturalny() const { return bitmapa_.size(); }

    // Palette index of a picture pixel; kPozaMapa outside the picture.
    uchar Piksel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= bitmapa_.width() || y >= bitmapa_.height()) return kPozaMapa;
        return bitmapa_.constScanLine(y)[x];
    }
    // Fills the area around (x, y) bounded by black with a palette index (wypelnianie.h) and
    // schedules the repaint of what changed. Returns the changed rectangle of the picture.
    QRect Wypelnij(int x, int y, uchar kolor);

    // The scale-change handler: the control takes the natural size divided by the scale.
    void UstawSkale(int skala);
    int Skala() const { return skala_; }

Q_SIGNALS:
    // Control coordinates; `ruch` is a real move (buttons and modifiers as reported).
    void ruch(QPoint kontrolka, Qt::KeyboardModifiers modyfikatory, Qt::MouseButtons przyciski);
    void nacisniecie(QPoint kontrolka, Qt::MouseButton przycisk);
    void klikniecie(QPoint kontrolka); // left button pressed and released over the control

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void OdswiezPodglad(const QRect& obszar);
    QImage bitmapa_;  // the map, indexed
    QImage podglad_;  // the same in RGB32, for drawing
    int skala_ = 10;
    bool wcisniety_ = false;
};

} // namespace qor::mapa
