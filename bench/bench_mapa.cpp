// The map: the area fill against OpenCV's cv::floodFill on the real map picture, and the main
// window's click and Ctrl-move from the mouse event to the texts set and the picture repainted.
//
//   cmake --build <dir> --target bench_mapa && <dir>/bin/bench_mapa
//
// Fill: the same picture and seed, 4-connected, both sides turning a county red and back, so
// every iteration fills the whole area. OpenCV fills the pixels of the seed's own value
// (a county is one colour, so the area is the same); ours fills up to black.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

#include <QLineEdit>
#include <QToolButton>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/panel_informacji.h"
#include "map/model/bitmapa.h"
#include "map/model/powiaty.h"
#include "map/model/wypelnianie.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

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
        cv::floodFill(m, cv::Point(a.ziarno.x(), a.ziarno.y()), cv::Scalar(czerwony ? wlasny : 9), nullptr, cv::Scalar(0), cv::Scalar(0),
                      4);
        czerwony = !czerwony;
    }
    st.counters["piksele"] = a.piksele;
    st.SetItemsProcessed(st.iterations() * a.piksele);
}
BENCHMARK(BM_WypelnienieOpenCV)->Arg(0)->Arg(1)->ArgName("grodzki");
#endif

// --- the main window --------------------------------------------------------------------------

struct Okno {
    QTemporaryDir katalog;
    qor::OdpowiadaczSkryptowy odpowiadacz;
    std::unique_ptr<TeKarvo> okno;
    TPowiat* najwiekszy = nullptr; // the county of the largest area
    TPowiat* warszawa = nullptr;
    TPowiat* daleki = nullptr; // a small county far from both

    Okno()
    {
        qor::srodowisko().ustawKorzen(katalog.path());
        qor::srodowisko().ustawFolderProgramu(katalog.path());
        QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/woj1999.dat"), QDir(katalog.path()).filePath("woj1999.dat"));
        qor::ustawOdpowiadacz(&odpowiadacz);
        RejestrujTypyPowiatow();
        WczytajWojewodztwa();
        okno = std::make_unique<TeKarvo>();
        okno->resize(1100, 900);
        okno->show();
        QTest::qWaitForWindowExposed(okno.get());
        QImage o = okno->Obraz();
        int najwiecej = 0;
        for (int i = 0; i < LiczbaWojewodztw(); ++i)
            for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) {
                TPowiat* p = WojewodztwoNr(i)->Powiat(j);
                QImage k = o;
                const QRect r = qor::mapa::WypelnijObszar(k, p->Punkt.x(), p->Punkt.y(), 7, 0);
                int n = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) n += k.constScanLine(y)[x] == 7;
                if (n > najwiecej) {
                    najwiecej = n;
                    najwiekszy = p;
                }
                if (p->Nazwa == QStringLiteral("Warszawa")) warszawa = p;
                if (p->Rodzaj == 0 && p->Punkt.x() < 150) daleki = p;
            }
    }
};

std::unique_ptr<Okno>& oknoBench()
{
    static std::unique_ptr<Okno> o;
    return o;
}

Okno& okno()
{
    if (!oknoBench()) oknoBench() = std::make_unique<Okno>();
    return *oknoBench();
}

void kliknij(TPowiat* p)
{
    QTest::mouseClick(okno().okno->ObrazMapy(), Qt::LeftButton, Qt::NoModifier, p->Punkt);
    QApplication::processEvents(); // the repaint
}

void BM_KlikniecieWPowiat(benchmark::State& st)
{
    Okno& o = okno();
    TPowiat* cel = st.range(0) == 0 ? o.najwiekszy : o.warszawa;
    if (!cel || !o.daleki) {
        st.SkipWithError("brak danych powiatów");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        kliknij(o.daleki);
        st.ResumeTiming();
        kliknij(cel);
    }
    if (o.okno->Biezacy() != cel) st.SkipWithError("kliknięcie nie wybrało powiatu");
    st.SetLabel(cel->Nazwa.toStdString());
}
BENCHMARK(BM_KlikniecieWPowiat)->Arg(0)->Arg(1)->ArgName("warszawa")->Unit(benchmark::kMicrosecond);

// The same click with the county labels shown: the current county's label is laid out first.
void BM_KlikniecieZEtykietami(benchmark::State& st)
{
    Okno& o = okno();
    if (!o.najwiekszy || !o.daleki) {
        st.SkipWithError("brak danych powiatów");
        return;
    }
    o.okno->PokazEtykietyClick();
    for (auto _ : st) {
        st.PauseTiming();
        kliknij(o.daleki);
        st.ResumeTiming();
        kliknij(o.najwiekszy);
    }
    o.okno->UkryjEtykietyClick();
    if (o.okno->Biezacy() != o.najwiekszy) st.SkipWithError("kliknięcie nie wybrało powiatu");
}
BENCHMARK(BM_KlikniecieZEtykietami)->Unit(benchmark::kMicrosecond);

void BM_RuchZCtrlDoSasiada(benchmark::State& st)
{
    Okno& o = okno();
    if (!o.warszawa) {
        st.SkipWithError("brak danych powiatów");
        return;
    }
    // Warsaw and the county west of it, crossed back and forth with Ctrl held.
    TPowiat* sasiad = nullptr;
    for (int j = 0; j < o.warszawa->Wojewodztwo->LiczbaPowiatow(); ++j)
        if (o.warszawa->Wojewodztwo->Powiat(j)->Nazwa == QStringLiteral("warszawski zachodni")) sasiad = o.warszawa->Wojewodztwo->Powiat(j);
    if (!sasiad) sasiad = o.najwiekszy;
    TPowiat* pary[2] = {o.warszawa, sasiad};
    QWidget* mapa = o.okno->ObrazMapy();
    int k = 0;
    for (auto _ : st) {
        const QPoint p = pary[k & 1]->Punkt;
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(mapa->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(mapa, &e);
        QApplication::processEvents();
        ++k;
    }
    if (o.okno->Biezacy() != pary[(k - 1) & 1]) st.SkipWithError("ruch nie wybrał powiatu");
}
BENCHMARK(BM_RuchZCtrlDoSasiada)->Unit(benchmark::kMicrosecond);

// A postal-code search made in the window, to the county centred on the map and the screen
// repainted: Warszawa, and Białystok far from where the map was scrolled before. The result
// message is answered by script at once.
void BM_SzukanieZeSrodkowaniem(benchmark::State& st)
{
    Okno& o = okno();
    const QString kody[] = {QStringLiteral("00-950"), QStringLiteral("15-001")};
    o.okno->UstawSkale(5); // 2:1: the map larger than the view, so centring scrolls
    QApplication::processEvents();
    int i = 0;
    for (auto _ : st) {
        o.okno->Ui().eKod->setText(kody[i++ % 2]);
        o.okno->Ui().bSzukajKodu->click();
        QApplication::processEvents(); // the repaint
    }
    if (!o.okno->Biezacy()) st.SkipWithError("szukanie nie znalazło powiatu");
    o.okno->UstawSkale(10);
}
BENCHMARK(BM_SzukanieZeSrodkowaniem)->Unit(benchmark::kMillisecond);

// The info panel's texts for a county becoming current (the largest and a small one in turn):
// the labels, the memo and its hint.
void BM_TekstyPanelu(benchmark::State& st)
{
    Okno& o = okno();
    TPowiat* p[] = {o.najwiekszy, o.daleki};
    int i = 0;
    const bool zMalowaniem = st.range(0) != 0;
    for (auto _ : st) {
        o.okno->PokazInformacje(p[i++ % 2]);
        if (zMalowaniem) QApplication::processEvents(); // their layout and repaint
    }
}
BENCHMARK(BM_TekstyPanelu)->Arg(0)->Arg(1)->ArgName("zMalowaniem")->Unit(benchmark::kMicrosecond);

// The towns and communes lists of the panel for a county becoming current (the largest and a
// small one in turn), with the repaint.
void BM_ListyPanelu(benchmark::State& st)
{
    Okno& o = okno();
    TPowiat* p[] = {o.najwiekszy, o.daleki};
    int i = 0;
    for (auto _ : st) {
        o.okno->Panel().PoczatekList();
        o.okno->DodajListyPowiatu(p[i++ % 2]);
        o.okno->Panel().KoniecList();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ListyPanelu)->Unit(benchmark::kMicrosecond);

// Start-up of the program to its main window shown, all data loaded (QOR_ZAKONCZ_PO_POKAZANIU
// ends it at that moment).
void BM_StartProgramu(benchmark::State& st)
{
    const QString program = QStringLiteral(OKREVIA_BIN_DIR "/orba");
    if (!QFile::exists(program)) {
        st.SkipWithError("brak programu orba");
        return;
    }
    QTemporaryDir korzen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QOR_ROOT", korzen.path());
    env.insert("QOR_PROGRAM_DIR", OKREVIA_BIN_DIR);
    env.insert("QOR_ZAKONCZ_PO_POKAZANIU", "1");
    env.insert("QOR_ODPOWIEDZI", "tak");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : st) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(program, {});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            st.SkipWithError("program nie zakończył się po pokazaniu okna");
            return;
        }
        st.SetIterationTime(double(t.nsecsElapsed()) * 1e-9);
        const QByteArray err = p.readAllStandardError();
        const qsizetype i = err.indexOf("pokazane po ");
        if (i >= 0) st.counters["ms_w_programie"] = err.mid(i + 12).split(' ').first().toDouble();
    }
}
BENCHMARK(BM_StartProgramu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argcQt = 1;
    char* argvQt[] = {argv[0], nullptr};
    QApplication app(argcQt, argvQt);
    benchmark::RunSpecifiedBenchmarks();
    oknoBench().reset(); // the window goes before the application object and the county tree
    benchmark::Shutdown();
    return 0;
}
