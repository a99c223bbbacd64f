#pragma once
// The areas of the map picture and the county the hit test finds in each, found once instead of
// by filling: what the mouse is over is known without painting anything.
//
// An area is a 4-connected set of non-black pixels, exactly what the border-bounded fill of a
// click reaches. The county of an area is the one the fill-based hit test gives there: counties
// are tried voivodeship by voivodeship in tree order, a county whose point (its `Punkt` or a point
// of a further part, czesci.h) lies in the area matches, within one voivodeship the first match
// wins and a later voivodeship overrides an earlier one. A black pixel, a white pixel (outside the
// country) and a pixel outside the picture have no county.
//
// Marks and fills change only colours, never the black borders, so the areas stay valid while the
// map is used; after the county tree or a county's point changes, `PrzypiszPowiaty` runs again.
//
// The table is made when it is first asked for (the first hit test), not by `Zbuduj`: the window
// shows without waiting for it. The answers are the same either way.
#include <QImage>
#include <QPoint>
#include <vector>

class TPowiat;

namespace qor::mapa {

class TObszaryMapy {
public:
    // The areas of `bitmapa` (Format_Indexed8, palette indices) with the counties of the current
    // tree; found at the first question.
    void Zbuduj(const QImage& bitmapa);
    // Assigns the counties of the current tree to the areas again.
    void PrzypiszPowiaty();
    // Drops every county pointer (the tree is about to be replaced).
    void ZapomnijPowiaty();

    // The county the hit test finds at (x, y) in picture pixels, or none.
    TPowiat* PowiatW(int x, int y) const;
    TPowiat* PowiatW(QPoint p) const { return PowiatW(p.x(), p.y()); }
    // The area at (x, y): -1 for black, outside the country and outside the picture.
    int Obszar(int x, int y) const;
    int LiczbaObszarow() const;
    // The pixels of the areas the hit test gives a county (every part of it).
    int PolePowiatu(const TPowiat* p) const;
    bool Pusty() const { return szer_ == 0; }

private:
    void zapewnij() const; // makes the table from wzor_ when it is not made yet
    void przypisz() const;
    int obszarW(int x, int y) const;

    int szer_ = 0, wys_ = 0;
    mutable QImage wzor_; // until the table is made
    mutable bool zbudowane_ = true;
    bool przypisane_ = true;                      // the counties belong in the table (not forgotten)
    mutable std::vector<int> obszar_;             // per pixel; -1 black or outside
    mutable std::vector<TPowiat*> powiatObszaru_; // per area
    mutable std::vector<int> pikseleObszaru_;     // per area
};

} // namespace qor::mapa
