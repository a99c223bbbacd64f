#pragma once
// The projection and the frame of the map: WGS84 longitude/latitude to the Polish national grid
// (EPSG:2180, PROJ), and the grid to the pixels of the 916 × 864 bitmap. Shared by the generator
// and the tests that check the bitmap against the geometry.
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <proj.h>
#include <vector>

#include "wspolne.h"

namespace qor::mapgen {

class Rzutowanie {
public:
    Rzutowanie()
    {
        ctx_ = proj_context_create();
        PJ* p = proj_create_crs_to_crs(ctx_, "EPSG:4326", "EPSG:2180", nullptr);
        if (!p) Przerwij(QStringLiteral("PROJ: nie można utworzyć przekształcenia EPSG:4326 → EPSG:2180"));
        pj_ = proj_normalize_for_visualization(ctx_, p); // lon/lat in, easting/northing out
        proj_destroy(p);
        if (!pj_) Przerwij(QStringLiteral("PROJ: nie można ustalić kolejności osi"));
    }
    ~Rzutowanie()
    {
        proj_destroy(pj_);
        proj_context_destroy(ctx_);
    }
    QPointF operator()(double lon, double lat) const
    {
        PJ_COORD c = proj_coord(lon, lat, 0, 0);
        PJ_COORD w = proj_trans(pj_, PJ_FWD, c);
        if (!std::isfinite(w.xy.x) || !std::isfinite(w.xy.y))
            Przerwij(QStringLiteral("PROJ: punkt (%1, %2) poza zasięgiem").arg(lon).arg(lat));
        return QPointF(w.xy.x, w.xy.y);
    }

private:
    PJ_CONTEXT* ctx_ = nullptr;
    PJ* pj_ = nullptr;
};

// The frame: the country fitted into the picture with a margin, centred (x to the right,
// y downwards, a pixel's centre at +0.5).
struct Ramka {
    double minE = 0, maxN = 0, skala = 1, ox = 0, oy = 0;
    QPointF naPiksele(QPointF q) const { return QPointF(ox + (q.x() - minE) / skala, oy + (maxN - q.y()) / skala); }
};

// The frame of rings in metres of the national grid.
template <typename Pierscienie>
Ramka ObliczRamke(const Pierscienie& wszystkie, int szer, int wys, int margines)
{
    double minE = 1e300, maxE = -1e300, minN = 1e300, maxN = -1e300;
    for (const auto& r : wszystkie)
        for (const QPointF& q : r) {
            minE = std::min(minE, q.x()); maxE = std::max(maxE, q.x());
            minN = std::min(minN, q.y()); maxN = std::max(maxN, q.y());
        }
    Ramka f;
    f.minE = minE;
    f.maxN = maxN;
    f.skala = std::max((maxE - minE) / (szer - 2 * margines), (maxN - minN) / (wys - 2 * margines));
    f.ox = (szer - (maxE - minE) / f.skala) / 2.0;
    f.oy = (wys - (maxN - minN) / f.skala) / 2.0;
    return f;
}

} // namespace qor::mapgen
