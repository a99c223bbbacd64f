#pragma once
// The map picture, its display scale and the conversion between mouse and picture coordinates.
//
// The picture is the 916 × 864 map bitmap held by the map state (model/stan_mapy.h) as an 8-bit
// indexed QImage whose pixels are indices 0..15 of the standard 16-colour palette (`PaletaMapy`).
// All painting is done into it; `TObrazMapy` shows it stretched by the scale.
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

#include <memory>
#include <vector>

class QPainter;

#include "map/model/bitmapa.h"
#include "map/model/stan_mapy.h"

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

// The whole part of the scale value; 1 when that is not positive.
int SkalaBiezaca(double wartosc);
// The conversions take the scale value itself (a fitted view's is a fraction; values below 1
// count as 1), so that a whole value converts as the rule says and a fraction as it is shown.
QPoint KontrolkaNaBitmape(QPoint kontrolka, double skala);
QPoint BitmapaNaKontrolke(QPoint bitmapa, double skala);
// Size of the shown map: round(natural size ÷ (s·0.1)).
QSize RozmiarWidoku(QSize naturalny, double skala);

// The map view (the image control `Image1`): it draws the state's picture at the current scale
// and turns mouse events into calls on the state. Everything the window paints over the map
// belongs here.
//
// Mouse: every move and press keeps the pointer's picture position in the state (`OstatniX`,
// `OstatniY`); a move with Ctrl held and no button pressed, and a left click (press and release
// over the control without moving beyond kProgPrzeciagania pixels), apply the click rule there
// (TStanMapy::KliknijPunkt). A left drag beyond that distance, and any drag with the middle
// button, report `przesuniecie` instead and select nothing. The signals report the same events
// for whoever else follows the mouse.
//
// Keys (the view takes the focus by click and Tab): the arrows report `przesuniecie` by
// kKrokKlawisza pixels, Page Up/Down `strona`, Alt + arrow `sasiad` (the county in that
// direction); `fokus` tells when the focus comes and goes (the window shows its frame).
//
// Drawing: at 1:1 and below on a screen of device pixel ratio 1, a 32-bit copy of the picture,
// updated only where the state reports a change, is drawn stretched by the scale. Above 1:1 and
// on screens with a higher pixel ratio the counties are drawn as vector shapes (model/kontury.h)
// filled with the colour the picture holds at each county's point, so marks and the red county
// show exactly as the picture says, with antialiased borders of 1 device pixel (counties) and 2
// (voivodeships and the country's outline). Without the outlines file the picture is stretched.
// The vector drawing is made in tiles by worker threads: a paint on the screen shows the tiles
// it gets within a few milliseconds and the picture stretched in the place of the others, which
// are painted as they come; a grab or a render into an image waits for all of them.
class TObrazMapy : public QWidget {
    Q_OBJECT
public:
    explicit TObrazMapy(TStanMapy& stan, QWidget* parent = nullptr);
    ~TObrazMapy() override;

    TStanMapy& Stan() const { return stan_; }
    // The state's picture (for the window's users and tests).
    void UstawBitmape(const QImage& obraz) { stan_.UstawBitmape(obraz); }
    const QImage& Bitmapa() const { return stan_.Bitmapa(); }
    QSize RozmiarNaturalny() const { return stan_.Bitmapa().size(); }
    uchar Piksel(int x, int y) const { return stan_.Piksel(x, y); }

    // The scale-change handler: the control takes the natural size divided by the scale.
    void UstawSkale(double skala);
    double Skala() const { return skala_; }
    // Whether the counties are drawn as vector shapes now (see above).
    bool Wektorowo() const;
    // The vector drawing of the picture's counties into `p`, whose coordinates are picture pixels
    // at 1:1, limited to `widoczne` (picture coordinates). `piksel` is one device pixel in those
    // coordinates (the widths of the borders). Used by the view and by the exports.
    static void RysujWektorowo(QPainter& p, const QImage& bitmapa, const QRectF& widoczne, qreal piksel);
    // Whether tiles of the vector drawing asked for by a paint on the screen are still being
    // drawn (the view paints them when they come).
    bool KafleWDrodze() const;
    // How long a paint on the screen waits for its missing tiles (3 ms; the tests set 0 to see
    // the tiles come later).
    void UstawCzasNaKafle(int mikrosekundy);

Q_SIGNALS:
    // Control coordinates; `ruch` is a real move (buttons and modifiers as reported).
    void ruch(QPoint kontrolka, Qt::KeyboardModifiers modyfikatory, Qt::MouseButtons przyciski);
    void nacisniecie(QPoint kontrolka, Qt::MouseButton przycisk);
    void klikniecie(QPoint kontrolka); // left button pressed and released over the control
    // Ctrl + wheel over the map: `kroki` > 0 zooms in, < 0 out, around `kontrolka`.
    void powiekszenie(int kroki, QPoint kontrolka);
    // The mouse left the map.
    void opuszczenie();
    // Move the map by `o` screen pixels (a drag, an arrow key).
    void przesuniecie(QPoint o);
    // Page Up (-1) / Page Down (+1).
    void strona(int kierunek);
    // Alt + arrow: `kierunek` is the arrow's direction, (1, 0) right, (0, -1) up and so on.
    void sasiad(QPoint kierunek);
    void fokus(bool ma);

public:
    static constexpr int kProgPrzeciagania = 4;
    static constexpr int kKrokKlawisza = 40;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ZapamietajPolozenie(QPoint kontrolka);
    void ObrazZmieniony(const QRect& obszar);
    void OdswiezPodglad(const QRect& obszar);
    // Colours the pieces of the copy that `zrodlo` (picture coordinates) reaches and that were
    // not coloured yet.
    void ZapewnijPodglad(const QRect& zrodlo);
    void Koloruj(const QRect& obszar);
    TStanMapy& stan_;
    // The picture in RGB32, for drawing. Coloured in pieces of kKawalekX x kKawalekY pixels when
    // a paint first needs them (a start shows only the top left of the map); a change of the
    // picture recolours only the pieces already coloured, the others take the picture as it is
    // when they are painted.
    QImage podglad_;
    static constexpr int kKawalekX = 128, kKawalekY = 32;
    int kawalkowWRzedzie_ = 0;
    std::vector<char> kawalekGotowy_;
    double skala_ = 10;
    // The vector drawing in tiles of device pixels, kept for the current scale and pixel ratio;
    // a change of the picture redraws only the tiles under it.
    struct Kafle;
    std::unique_ptr<Kafle> kafle_;
    void RysujKafle(QPainter& p, const QRegion& obszar);
    void ZbierzKafle(); // the tiles the workers have drawn are taken and painted
    bool wcisniety_ = false;
    bool ciagnie_ = false;          // the left button moved beyond the threshold: a drag
    bool ciagnieSrodkowym_ = false; // a drag with the middle button
    QPoint start_, ostatni_;        // screen positions of the press and of the last move
    int resztaKolka_ = 0;           // wheel angle not yet turned into a step (fine-grained wheels)
};

} // namespace qor::mapa
