// Markup renderer speed: one list item of a county's town (about 20 characters) measured and
// drawn, and the layout of a list of 2,500 communes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "print/rysujhtml.h"
#include "ui/qorHtmlListBox.h"

namespace {

QApplication& aplikacja()
{
    static int argc = 1;
    static char nazwa[] = "bench_html";
    static char* argv[] = {nazwa, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

const QString kPozycja = QStringLiteral("Bolesławiec<z>0201</z>"); // 11 visible + hidden key, 22 characters
const QString kPozycjaB = QStringLiteral("<b>Nowogrodziec</b> (gm.)");

void BM_PomiarPozycji(benchmark::State& s)
{
    aplikacja();
    QFont f;
    for (auto _ : s) benchmark::DoNotOptimize(qor::MierzHtml(kPozycja, 160, f));
}
BENCHMARK(BM_PomiarPozycji);

void BM_PomiarIRysowaniePozycji(benchmark::State& s)
{
    aplikacja();
    QImage img(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setPen(Qt::black);
    const QString& t = s.range(0) ? kPozycjaB : kPozycja;
    for (auto _ : s) {
        const auto m = qor::RysujHtml(p, t, QRect(0, 0, 160, 40), true);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(qor::RysujHtml(p, t, QRect(0, 0, 160, 40)));
    }
}
BENCHMARK(BM_PomiarIRysowaniePozycji)->Arg(0)->Arg(1);

// The same with a name never measured before (the word-width memory does not help).
void BM_PomiarIRysowanieNowejPozycji(benchmark::State& s)
{
    aplikacja();
    QImage img(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setPen(Qt::black);
    int n = 0;
    for (auto _ : s) {
        s.PauseTiming();
        const QString t = QStringLiteral("Bolesławiec%1<z>0201</z>").arg(++n);
        s.ResumeTiming();
        benchmark::DoNotOptimize(qor::RysujHtml(p, t, QRect(0, 0, 160, 40), true));
        benchmark::DoNotOptimize(qor::RysujHtml(p, t, QRect(0, 0, 160, 40)));
    }
}
BENCHMARK(BM_PomiarIRysowanieNowejPozycji);

void BM_Lista2500Gmin(benchmark::State& s)
{
    aplikacja();
    TqorHTMListbox lista;
    lista.resize(180, 400);
    QStringList gminy;
    for (int i = 0; i < 2500; ++i) gminy.append(QStringLiteral("Gmina nr %1<z>%2</z>").arg(i).arg(100000 + i));
    for (auto _ : s) {
        lista.clear();
        lista.addItems(gminy);
        benchmark::DoNotOptimize(lista.SumaWysokosci());
    }
}
BENCHMARK(BM_Lista2500Gmin)->Unit(benchmark::kMillisecond);

// A top-aligned list (the main window's towns and communes) filled item by item.
void BM_ListaDoGoryPoJednej(benchmark::State& s)
{
    aplikacja();
    TqorHTMListbox lista;
    lista.resize(180, 400);
    lista.setAlign(TqorHTMListbox::alTop);
    lista.setSorted(true);
    QStringList gminy;
    for (int i = 0; i < 2500; ++i) gminy.append(QStringLiteral("Gmina nr %1<z>%2</z>").arg((i * 7919) % 2500).arg(100000 + i));
    for (auto _ : s) {
        lista.clear();
        for (const QString& g : gminy) lista.Dodaj(g);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(lista.height());
    }
}
BENCHMARK(BM_ListaDoGoryPoJednej)->Unit(benchmark::kMillisecond);

} // namespace

// One unbroken word of N characters (a pasted hash, a line of a binary file) laid out at 400
// pixels: the word is broken between characters over N / 60 lines or so. The time grows with N,
// not with N squared.
void BM_DlugieSlowo(benchmark::State& s)
{
    aplikacja();
    QFont f;
    const QString slowo(qsizetype(s.range(0)), QLatin1Char('x'));
    for (auto _ : s) benchmark::DoNotOptimize(qor::MierzHtml(slowo, 400, f));
    s.SetComplexityN(s.range(0));
}
BENCHMARK(BM_DlugieSlowo)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
