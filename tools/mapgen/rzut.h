#pragma once
// The projection and the frame of the map: WGS84 longitude/latitude to the Polish national grid
// (EPSG:2180, PROJ), and the grid to the pixels of the 916 × 864 bitmap. Shared by the generator
// and the tests that check the bitmap against the geometry.
#include <QPointF>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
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
        // The pipeline needs no grid and no CRS database: PROJ gets an empty folder as its only
        // resource folder, so it does not open and read its database for nothing (it says it found
        // none; its messages are not shown, a failure is reported below).
        const QByteArray folder = QFile::encodeName(pusty_.path());
        const char* sciezki[] = {folder.constData()};
        if (pusty_.isValid()) proj_context_set_search_paths(ctx_, 1, sciezki);
        proj_log_func(ctx_, nullptr, [](void*, int, const char*) {});
        pj_ = proj_create(ctx_, kPotok);
        if (!pj_)
            Przerwij(QStringLiteral("PROJ: nie można utworzyć przekształcenia EPSG:4326 → EPSG:2180: %1")
                         .arg(QString::fromUtf8(proj_context_errno_string(ctx_, proj_context_errno(ctx_)))));
    }
    // EPSG:4326 → EPSG:2180 with the axes in the visual order (lon/lat in, easting/northing out)
    // as the operation itself: the transverse Mercator of the "1992" grid on GRS80 (ETRS89 and
    // WGS84 taken as one datum, as PROJ does for this pair). It is the very pipeline PROJ's
    // crs-to-crs search picks for the pair, so the results are the same to the last bit, without
    // opening and querying the CRS database (most of the generator's start).
    static constexpr const char* kPotok = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                                          "+step +proj=tmerc +lat_0=0 +lon_0=19 +k=0.9993 +x_0=500000 +y_0=-5300000 +ellps=GRS80";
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
    QTemporaryDir pusty_;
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
            minE = std::min(minE, q.x());
            maxE = std::max(maxE, q.x());
            minN = std::min(minN, q.y());
            maxN = std::max(maxN, q.y());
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
