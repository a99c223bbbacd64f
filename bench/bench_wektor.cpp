// The map drawn sharp: a whole repaint of the map at 3:1 (scale 3, 3.33 screen pixels a picture
// pixel) as vector shapes from "kontury.dat", side by side with drawing the stretched bitmap at
// the same size; the hover lookup of the county under the mouse; a zoom step of the main window
// with its repaint; a step of a drag with its repaint at 3:1 and 1:1.
//
//   cmake --build <dir> --target bench_wektor && <dir>/bin/bench_wektor
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>
#include <random>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/kontury.h"
#include "map/model/nawigacja.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

struct Dane {
    QImage bitmapa;
    bool dobre = false;
    Dane()
    {
        qor::srodowisko().ustawFolderProgramu(kBin);
        qor::OdpowiadaczSkryptowy cichy;
        qor::ustawOdpowiadacz(&cichy);
        RejestrujTypyPowiatow();
        WczytajWojewodztwa();
        qor::ustawOdpowiadacz(nullptr);
        bitmapa = qor::mapa::BitmapaMapy();
        dobre = LiczbaWojewodztw() == 16 && !bitmapa.isNull() && !qor::mapa::KonturyProgramu().pusty();
    }
};
Dane& dane()
{
    static Dane d;
    return d;
}

// The main window shown at the given size and scale, in a settings root of its own, every
// question answered silently while it lives.
struct OknoGlowne {
    QTemporaryDir dir;
    qor::OdpowiadaczSkryptowy cichy;
    std::unique_ptr<TeKarvo> okno;
    OknoGlowne(QSize rozmiar, int skala)
    {
        qor::srodowisko().ustawKorzen(dir.path());
        qor::srodowisko().ustawFolderProgramu(kBin);
        qor::ustawOdpowiadacz(&cichy);
        okno = std::make_unique<TeKarvo>();
        okno->resize(rozmiar);
        okno->show();
        QApplication::processEvents();
        okno->UstawSkale(skala);
        QApplication::processEvents();
    }
    ~OknoGlowne()
    {
        okno.reset();
        qor::ustawOdpowiadacz(nullptr);
    }
};

constexpr int kSkala = 3;

// The view's whole repaint at 3:1: the first after a change of scale draws every tile (the
// vector shapes rasterised), the next ones draw the tiles kept.
//
// On the screen (the view shown, painted into its window's backing store): `po_zmianie_skali`
// is the first paint after the change, which shows the tiles that are ready in time and the
// picture stretched for the rest; `do_konca` goes on until every tile has come and been painted.
// `obraz_po_zmianie_skali` renders into an image (as the exports do): all tiles are drawn first.
enum class Malowanie { Obraz, Ekran, EkranDoKonca, Gotowe };
void WidokCalaMapa31(benchmark::State& stan, Malowanie jak)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    qor::mapa::TStanMapy mapa;
    mapa.UstawBitmape(dane().bitmapa);
    // On the screen the view lies in a window of its size at 3:1.
    QWidget okno;
    qor::mapa::TObrazMapy widok(mapa, &okno);
    widok.UstawSkale(kSkala);
    const bool ekran = jak == Malowanie::Ekran || jak == Malowanie::EkranDoKonca;
    // One target per scale, as a window's backing store keeps its memory between paints.
    QImage cele[2];
    widok.UstawSkale(4);
    cele[1] = QImage(widok.size(), QImage::Format_RGB32);
    widok.UstawSkale(kSkala);
    cele[0] = QImage(widok.size(), QImage::Format_RGB32);
    if (ekran) {
        okno.resize(cele[0].size());
        okno.show();
        for (int i = 0; i < 1000 && !(okno.windowHandle() && okno.windowHandle()->isExposed()); ++i) QApplication::processEvents();
        QApplication::processEvents();
        while (widok.KafleWDrodze()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        widok.render(&cele[0]);
    }
    int skala = kSkala;
    for (auto _ : stan) {
        if (jak != Malowanie::Gotowe) {
            // 3:1 and 4 (2.5:1) in turn, so every repaint draws all its tiles anew.
            skala = skala == kSkala ? 4 : kSkala;
            widok.UstawSkale(skala);
        }
        if (!ekran) {
            QImage& cel = cele[skala == kSkala ? 0 : 1];
            widok.render(&cel);
            benchmark::DoNotOptimize(cel.constBits());
            continue;
        }
        widok.repaint();
        if (jak == Malowanie::EkranDoKonca) {
            while (widok.KafleWDrodze()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QApplication::processEvents(); // the last tiles painted
        }
    }
    stan.counters["piksele_3_1"] = double(cele[0].width()) * cele[0].height();
    if (ekran) {
        while (widok.KafleWDrodze()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        okno.hide();
    }
}
BENCHMARK_CAPTURE(WidokCalaMapa31, kafle_gotowe, Malowanie::Gotowe)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WidokCalaMapa31, po_zmianie_skali, Malowanie::Ekran)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WidokCalaMapa31, po_zmianie_skali_do_konca, Malowanie::EkranDoKonca)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WidokCalaMapa31, obraz_po_zmianie_skali, Malowanie::Obraz)->Unit(benchmark::kMillisecond);

// The exports' drawing (QPainterPath shapes and strokes, as SVG and PDF get them), rasterised.
void RysujWektorowoCalaMapa31(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    const QSize r = qor::mapa::RozmiarWidoku(dane().bitmapa.size(), kSkala);
    QImage cel(r, QImage::Format_RGB32);
    const double fx = double(r.width()) / dane().bitmapa.width(), fy = double(r.height()) / dane().bitmapa.height();
    for (auto _ : stan) {
        QPainter p(&cel);
        p.fillRect(cel.rect(), Qt::white);
        p.scale(fx, fy);
        qor::mapa::TObrazMapy::RysujWektorowo(p, dane().bitmapa, QRectF(dane().bitmapa.rect()), 1.0 / fx);
        p.end();
        benchmark::DoNotOptimize(cel.constBits());
    }
}
BENCHMARK(RysujWektorowoCalaMapa31)->Unit(benchmark::kMillisecond)->Iterations(3);

void BitmapaRozciagnietaCalaMapa31(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    const QSize r = qor::mapa::RozmiarWidoku(dane().bitmapa.size(), kSkala);
    QImage cel(r, QImage::Format_RGB32);
    const QImage podglad = dane().bitmapa.convertToFormat(QImage::Format_RGB32);
    for (auto _ : stan) {
        QPainter p(&cel);
        p.drawImage(QRectF(cel.rect()), podglad, QRectF(podglad.rect()));
        p.end();
        benchmark::DoNotOptimize(cel.constBits());
    }
}
BENCHMARK(BitmapaRozciagnietaCalaMapa31)->Unit(benchmark::kMillisecond);

void PowiatPodMysza(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    qor::mapa::TObszaryMapy obszary;
    obszary.Zbuduj(dane().bitmapa);
    std::mt19937 los(7);
    std::uniform_int_distribution<int> x(0, dane().bitmapa.width() - 1), y(0, dane().bitmapa.height() - 1);
    std::vector<QPoint> punkty(4096);
    for (QPoint& p : punkty) p = QPoint(x(los), y(los));
    size_t i = 0;
    for (auto _ : stan) {
        const QPoint p = punkty[i++ & 4095];
        const TPowiat* pw = obszary.PowiatW(p);
        // The status bar's text is part of what a move costs.
        benchmark::DoNotOptimize(TeKarvo::OpisWPasku(pw));
    }
}
BENCHMARK(PowiatPodMysza)->Unit(benchmark::kMicrosecond);

void ZbudowanieObszarow(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    for (auto _ : stan) {
        qor::mapa::TObszaryMapy obszary;
        obszary.Zbuduj(dane().bitmapa);
        benchmark::DoNotOptimize(obszary.LiczbaObszarow());
    }
}
BENCHMARK(ZbudowanieObszarow)->Unit(benchmark::kMillisecond);

// Which counties border which, made at the first Alt + arrow.
void SasiedztwoPowiatowMapy(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    qor::mapa::TObszaryMapy obszary;
    obszary.Zbuduj(dane().bitmapa);
    for (auto _ : stan) benchmark::DoNotOptimize(qor::mapa::ZnajdzSasiadow(obszary, dane().bitmapa.size()).size());
}
BENCHMARK(SasiedztwoPowiatowMapy)->Unit(benchmark::kMillisecond);

// One zoom step of the main window (1280 × 1024, between 2:1 and 3.33:1), the repaint of what
// is shown included.
void KrokPowiekszenia(benchmark::State& stan)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    OknoGlowne o(QSize(1280, 1024), 5);
    TeKarvo* okno = o.okno.get();
    bool w = true;
    for (auto _ : stan) {
        okno->Powieksz(w ? 1 : -1);
        okno->Ui().scr->viewport()->repaint();
        w = !w;
    }
}
BENCHMARK(KrokPowiekszenia)->Unit(benchmark::kMillisecond);

// One step of a drag with the left button in the main window (1024 × 768, where the map at 1:1
// is larger than the view too): the mouse moves
// 16 px, the map follows and what is shown is repainted. The drag sweeps across the whole map
// and back, so new tiles come into view as they do for a user; at 3:1 (vector tiles) and at 1:1
// (the bitmap).
void KrokPrzeciagania(benchmark::State& stan, int skala)
{
    if (!dane().dobre) return stan.SkipWithError("brak danych mapy obok programu");
    OknoGlowne o(QSize(1024, 768), skala);
    TeKarvo* okno = o.okno.get();
    QWidget* v = okno->ObrazMapy();
    QWidget* port = okno->Ui().scr->viewport();
    const QPoint start = port->mapToGlobal(port->rect().center());
    auto wyslij = [&](QEvent::Type t, QPoint g, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(t, QPointF(v->mapFromGlobal(g)), QPointF(g), b, bs, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    wyslij(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QPoint g = start;
    QPoint krok(-16, -12); // the map moves up-left: the view goes towards the south-east
    for (auto _ : stan) {
        const QPoint przed = okno->Nawigacja().Przesuniecie();
        g += krok;
        wyslij(QEvent::MouseMove, g, Qt::NoButton, Qt::LeftButton);
        port->repaint();
        if (okno->Nawigacja().Przesuniecie() == przed) krok = -krok; // at the edge: back again
    }
    wyslij(QEvent::MouseButtonRelease, g, Qt::LeftButton, Qt::NoButton);
    stan.counters["wektorowo"] = okno->ObrazMapy()->Wektorowo() ? 1 : 0;
    stan.counters["widok_px"] = double(port->width()) * port->height();
}
BENCHMARK_CAPTURE(KrokPrzeciagania, skala_3_1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KrokPrzeciagania, skala_1_1, 10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
