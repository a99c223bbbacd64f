// The map: the area fill against OpenCV's cv::floodFill on the real map picture, and the main
// window's click and Ctrl-move from the mouse event to the texts set and the picture repainted.
//
//   cmake --build <dir> --target bench_mapa && <dir>/bin/bench_mapa
//
// Fill: the same picture and seed, 4-connected, both sides turning a county red and back, so
// every iteration fills the whole area. OpenCV fills the pixels of the seed's own value
// (a county is one colour, so the area is the same); ours fills up to black.
#include <benchmark/benchmark.h>

#include <QImage>

#include <map>
#include <vector>

#include "map/model/bitmapa.h"
#include "map/wypelnianie.h"

#ifdef OKREVIA_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

struct Obszar {
    QPoint ziarno;
    int piksele = 0;
};

// The map picture and two seeds: the largest land county (yellow) and the largest city county
// (lime, Warsaw on this map), found once by filling every area.
struct Mapa {
    QImage obraz;
    Obszar najwiekszyZiemski, najwiekszyGrodzki;

    Mapa()
    {
        obraz = qor::mapa::BitmapaMapy();
        if (obraz.isNull()) return;
        QImage robocza = obraz;
        for (int y = 0; y < robocza.height(); ++y)
            for (int x = 0; x < robocza.width(); ++x) {
                const uchar v = robocza.constScanLine(y)[x];
                if (v != 10 && v != 11) continue;
                const QRect r = qor::mapa::WypelnijObszar(robocza, x, y, 7, 0);
                int n = 0;
                for (int yy = r.top(); yy <= r.bottom(); ++yy)
                    for (int xx = r.left(); xx <= r.right(); ++xx)
                        if (robocza.constScanLine(yy)[xx] == 7) ++n;
                qor::mapa::WypelnijObszar(robocza, x, y, 6, 0); // out of the way of the next count
                Obszar& o = v == 11 ? najwiekszyZiemski : najwiekszyGrodzki;
                if (n > o.piksele) o = {QPoint(x, y), n};
            }
    }
};

Mapa& mapa()
{
    static Mapa m;
    return m;
}

const Obszar& obszar(int ktory) { return ktory == 0 ? mapa().najwiekszyZiemski : mapa().najwiekszyGrodzki; }

void BM_WypelnienieWlasne(benchmark::State& st)
{
    QImage o = mapa().obraz;
    if (o.isNull()) {
        st.SkipWithError("brak bitmapy mapy");
        return;
    }
    const Obszar& a = obszar(int(st.range(0)));
    const uchar wlasny = o.pixelIndex(a.ziarno);
    bool czerwony = false;
    for (auto _ : st) {
        qor::mapa::WypelnijObszar(o, a.ziarno.x(), a.ziarno.y(), czerwony ? wlasny : 9, 0);
        czerwony = !czerwony;
    }
    st.counters["piksele"] = a.piksele;
    st.SetItemsProcessed(st.iterations() * a.piksele);
}
BENCHMARK(BM_WypelnienieWlasne)->Arg(0)->Arg(1)->ArgName("grodzki");

#ifdef OKREVIA_OPENCV
void BM_WypelnienieOpenCV(benchmark::State& st)
{
    QImage o = mapa().obraz;
    if (o.isNull()) {
        st.SkipWithError("brak bitmapy mapy");
        return;
    }
    const Obszar& a = obszar(int(st.range(0)));
    const uchar wlasny = o.pixelIndex(a.ziarno);
    cv::Mat m(o.height(), o.width(), CV_8UC1, o.bits(), size_t(o.bytesPerLine()));
    bool czerwony = false;
    for (auto _ : st) {
        cv::floodFill(m, cv::Point(a.ziarno.x(), a.ziarno.y()), cv::Scalar(czerwony ? wlasny : 9), nullptr, cv::Scalar(0),
                      cv::Scalar(0), 4);
        czerwony = !czerwony;
    }
    st.counters["piksele"] = a.piksele;
    st.SetItemsProcessed(st.iterations() * a.piksele);
}
BENCHMARK(BM_WypelnienieOpenCV)->Arg(0)->Arg(1)->ArgName("grodzki");
#endif

} // namespace

BENCHMARK_MAIN();
