#include "map/mapa_obraz.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QHash>
#include <QTransform>
#include <QBackingStore>
#include <QPaintEngine>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QPainter>
#include <QSemaphore>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <cmath>
#include <utility>

#include "map/model/bitmapa.h"
#include "map/model/kontury.h"
#include "map/model/powiaty.h"
#include "persistence/zaokraglenie.h"

namespace qor::mapa {

int SkalaBiezaca(double wartosc)
{
    const int s = int(std::trunc(wartosc));
    return s > 0 ? s : 1;
}

namespace {
double wspolczynnik(double skala) { return (skala >= 1 ? skala : 1) * 0.1; }
} // namespace

QPoint KontrolkaNaBitmape(QPoint k, double skala)
{
    const double f = wspolczynnik(skala);
    return {ZaokraglijInt(f * k.x()), ZaokraglijInt(f * k.y())};
}

QPoint BitmapaNaKontrolke(QPoint b, double skala)
{
    const double f = wspolczynnik(skala);
    return {ZaokraglijInt(b.x() / f), ZaokraglijInt(b.y() / f)};
}

QSize RozmiarWidoku(QSize n, double skala)
{
    const double f = wspolczynnik(skala);
    return {ZaokraglijInt(n.width() / f), ZaokraglijInt(n.height() / f)};
}

// The tiles of the vector drawing. The counties' shapes and the border lines are turned into
// device-pixel polygons once per scale (with their bounding boxes); a tile draws only what
// crosses it: the fills without antialiasing (the borders cover their edges), the borders as
// antialiased polylines of 1 and 2 device pixels.
//
// The tiles are drawn by worker threads. A paint on the screen asks for the tiles it shows that
// are missing, nearest the middle of what it paints first, waits for them at most kCzasNaKafle,
// and shows the picture stretched where a tile has not come yet; each tile that comes later is
// painted then. Every paint elsewhere (a grab, a render into an image: the exports, the tests)
// waits for all its tiles. A change of scale or of the picture starts a new generation: what the
// workers still draw for the old one is dropped.
struct TObrazMapy::Kafle {
    static constexpr int kBok = 256;
    static constexpr int kCzasNaKafle = 3000; // µs
    std::chrono::microseconds czasNaKafle{kCzasNaKafle};
    static constexpr int kNajwiecej = 256; // tiles kept (64 MB)
    struct Powiat {
        QList<QPolygonF> wielokaty;
        QRectF granice;
        QString klucz; // "voivodeship;county"
        quint8 rodzaj = 1;
    };
    struct Linia {
        QPolygonF punkty;
        QRectF granice;
        bool wojewodztwa = false;
    };
    // The shapes at 1:1, turned into polygons once: a new scale only multiplies their points
    // (making fill polygons of the paths again at every scale cost most of the first paint).
    struct Baza {
        std::vector<Powiat> powiaty;
        std::vector<Linia> linie;
    };
    // What the drawing of a tile reads, for one scale; shared with the workers drawing its tiles.
    // The points are multiplied by the first tile drawn (on a worker, not in the paint that asked
    // for the tiles); nothing changes after that.
    struct Geometria {
        double fx = 0, fy = 0;
        std::shared_ptr<const Baza> baza;
        mutable std::once_flag zrobione;
        mutable std::vector<Powiat> powiaty;
        mutable std::vector<Linia> linie;
        const Geometria& zapewnij() const
        {
            std::call_once(zrobione, [this] {
                powiaty.resize(baza->powiaty.size());
                for (size_t i = 0; i < baza->powiaty.size(); ++i) {
                    Powiat& p = powiaty[i];
                    const Powiat& b = baza->powiaty[i];
                    p.wielokaty.resize(b.wielokaty.size());
                    for (qsizetype j = 0; j < b.wielokaty.size(); ++j) p.wielokaty[j] = przeskalowany(b.wielokaty[j], fx, fy);
                    p.granice = granice(b, fx, fy);
                }
                linie.resize(baza->linie.size());
                for (size_t i = 0; i < baza->linie.size(); ++i) {
                    const Linia& b = baza->linie[i];
                    linie[i] = {przeskalowany(b.punkty, fx, fy), przeskalowany(b.granice, fx, fy).adjusted(-2, -2, 2, 2), b.wojewodztwa};
                }
            });
            return *this;
        }
    };
    static QRectF granice(const Powiat& b, double fx, double fy) { return przeskalowany(b.granice, fx, fy).adjusted(-1, -1, 1, 1); }
    using Kolory = std::vector<QRgb>; // of Geometria::powiaty, by index
    double fx = 0, fy = 0; // device pixels per picture pixel
    std::vector<Powiat> powiaty; // the counties' bounds at the current scale (no shapes)
    std::shared_ptr<const Geometria> geometria;
    QHash<quint64, QImage> gotowe; // tile (column << 32 | row) -> its image
    QSize rozmiar;                 // the whole drawing in device pixels

    // The tiles asked for, what the workers hand back, and the tiles' memory: fresh memory for
    // every tile of a new scale cost as much as drawing them (page faults and zeroing), so tiles
    // no longer shown are kept for drawing the next ones into.
    struct Zadanie {
        quint64 klucz;
        int priorytet;
    };
    struct Wspolne {
        std::mutex m;
        std::condition_variable cv;
        int pokolenie = 0;
        std::shared_ptr<const Geometria> geometria; // of the generation
        std::shared_ptr<const Kolory> kolory;
        std::vector<Zadanie> kolejka; // the most needed last
        std::condition_variable praca; // the workers wait here for tiles to draw
        int pracujacych = 0;           // workers running
        int czekajacych = 0;           // of them waiting for work
        bool koniec = false;           // the view is going
        std::vector<std::pair<quint64, QImage>> wyniki; // of the generation
        std::vector<QImage> wolne;
        bool zgloszone = false; // a collection is on its way to the view
        QImage wolny()          // (locked)
        {
            if (wolne.empty()) return QImage(kBok, kBok, QImage::Format_RGB32);
            QImage o = std::move(wolne.back());
            wolne.pop_back();
            return o;
        }
        void oddaj(QImage&& o) // (locked)
        {
            if (o.width() == kBok && o.height() == kBok && wolne.size() < size_t(kNajwiecej)) wolne.push_back(std::move(o));
        }
        // Takes the most needed tile asked for and draws it; false when none is left. (Locked
        // on entry and on return; unlocked while drawing.)
        bool narysujJeden(std::unique_lock<std::mutex>& l)
        {
            if (kolejka.empty()) return false;
            const quint64 kl = kolejka.back().klucz;
            kolejka.pop_back();
            const int pok = pokolenie;
            const std::shared_ptr<const Geometria> g = geometria;
            const std::shared_ptr<const Kolory> k = kolory;
            QImage o = wolny();
            l.unlock();
            o = narysuj(g->zapewnij(), *k, int(kl >> 32), int(kl & 0xFFFFFFFFu), std::move(o));
            l.lock();
            if (pok != pokolenie) oddaj(std::move(o)); // a new scale or picture came meanwhile
            else wyniki.emplace_back(kl, std::move(o));
            return true;
        }
    };
    std::shared_ptr<Wspolne> wspolne = std::make_shared<Wspolne>();
    int pokolenie = 0;
    QSet<quint64> zlecone; // asked for in this generation, not taken yet
    QThreadPool pula;

    Kafle() { pula.setExpiryTimeout(5000); }
    ~Kafle()
    {
        // Nothing a worker draws may reach the view after it is gone.
        {
            std::lock_guard l(wspolne->m);
            wspolne->kolejka.clear();
            ++wspolne->pokolenie;
            wspolne->koniec = true;
        }
        wspolne->praca.notify_all();
        pula.waitForDone();
    }

    // A worker: draws the tiles asked for, the most needed first, and waits a while for more
    // before it ends. A worker that takes a tile while more are waiting wakes or starts the
    // next one, so the view's thread only ever wakes one.
    static void pracuj(std::shared_ptr<Wspolne> w, QThreadPool* pula, TObrazMapy* widok)
    {
        std::unique_lock l(w->m);
        for (;;) {
            if (w->kolejka.empty()) {
                ++w->czekajacych;
                const bool jest = w->praca.wait_for(l, std::chrono::seconds(2), [&] { return !w->kolejka.empty() || w->koniec; });
                --w->czekajacych;
                if (!jest || w->koniec) break;
            }
            if (w->kolejka.size() > 1) obudzKolejnego(w, l, pula, widok);
            if (!w->narysujJeden(l)) continue;
            const bool zglos = !std::exchange(w->zgloszone, true);
            l.unlock();
            w->cv.notify_all();
            if (zglos) QMetaObject::invokeMethod(widok, &TObrazMapy::ZbierzKafle, Qt::QueuedConnection);
            l.lock();
        }
        --w->pracujacych;
    }
    // (Locked on entry and on return.)
    static void obudzKolejnego(const std::shared_ptr<Wspolne>& w, std::unique_lock<std::mutex>& l, QThreadPool* pula, TObrazMapy* widok)
    {
        if (w->czekajacych > 0) {
            w->praca.notify_one();
            return;
        }
        if (w->pracujacych >= std::max(1, QThread::idealThreadCount())) return;
        ++w->pracujacych;
        l.unlock();
        pula->start([w, pula, widok] { pracuj(w, pula, widok); });
        l.lock();
    }

    void nowePokolenie()
    {
        ++pokolenie;
        zlecone.clear();
        std::lock_guard l(wspolne->m);
        wspolne->pokolenie = pokolenie;
        wspolne->kolejka.clear();
        for (auto& w : wspolne->wyniki) wspolne->oddaj(std::move(w.second));
        wspolne->wyniki.clear();
    }
    void oddaj(QImage&& o)
    {
        std::lock_guard l(wspolne->m);
        wspolne->oddaj(std::move(o));
    }

    std::shared_ptr<const Baza> baza;
    void przygotujBaze()
    {
        if (baza) return;
        auto b = std::make_shared<Baza>();
        const KonturyMapy& k = KonturyProgramu();
        for (const KonturyMapy::Powiat& c : k.powiaty)
            b->powiaty.push_back({c.obrys.toFillPolygons(), c.granice, c.wojewodztwo + QLatin1Char(';') + c.nazwa, c.rodzaj});
        for (int w = 0; w < 2; ++w)
            for (const QPolygonF& l : (w ? k.linieWojewodztw : k.liniePowiatow).toSubpathPolygons())
                b->linie.push_back({l, l.boundingRect(), w == 1});
        baza = std::move(b);
    }
    static QPolygonF przeskalowany(const QPolygonF& w, double sx, double sy)
    {
        QPolygonF n(w.size());
        for (qsizetype i = 0; i < w.size(); ++i) n[i] = QPointF(w[i].x() * sx, w[i].y() * sy);
        return n;
    }
    static QRectF przeskalowany(const QRectF& r, double sx, double sy)
    {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    }

    void przygotuj(double nfx, double nfy, QSize nrozmiar)
    {
        if (nfx == fx && nfy == fy && nrozmiar == rozmiar && geometria) return;
        fx = nfx;
        fy = nfy;
        rozmiar = nrozmiar;
        wyczysc();
        przygotujBaze();
        auto g = std::make_shared<Geometria>();
        g->fx = fx;
        g->fy = fy;
        g->baza = baza;
        powiaty.resize(baza->powiaty.size());
        for (size_t i = 0; i < powiaty.size(); ++i) {
            const Powiat& b = baza->powiaty[i];
            powiaty[i] = {{}, granice(b, fx, fy), b.klucz, b.rodzaj};
        }
        geometria = std::move(g);
    }

    // The view, and what of it is to be painted again once the current paint is over (an update
    // asked for inside a paint may be lost with the paint's own region).
    TObrazMapy* widok = nullptr;
    QRegion doOdswiezenia;
    void odswiez(const QRegion& r)
    {
        if (r.isEmpty()) return;
        const bool pierwszy = doOdswiezenia.isEmpty();
        doOdswiezenia += r;
        if (pierwszy)
            QMetaObject::invokeMethod(
                widok, [w = widok] { w->update(std::exchange(w->kafle_->doOdswiezenia, QRegion())); }, Qt::QueuedConnection);
    }
    QRect prostokat(quint64 kl) const
    {
        const double d = widok->devicePixelRatioF();
        const int kx = int(kl >> 32), ky = int(kl & 0xFFFFFFFFu);
        return QRectF(kx * kBok / d, ky * kBok / d, kBok / d, kBok / d).toAlignedRect();
    }
    void odswiez(quint64 kl) { odswiez(QRegion(prostokat(kl))); }

    // Drops the tiles under a rectangle of device pixels (the picture changed there). The tiles
    // still being drawn are dropped too: where they are shown stood in for, they are asked for
    // again.
    void uniewaznij(const QRectF& r)
    {
        for (const quint64 kl : std::as_const(zlecone)) odswiez(kl);
        nowePokolenie();
        const int x0 = std::max(0, int(std::floor(r.left() / kBok))), x1 = int(std::floor(r.right() / kBok));
        const int y0 = std::max(0, int(std::floor(r.top() / kBok))), y1 = int(std::floor(r.bottom() / kBok));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                auto it = gotowe.find(klucz(x, y));
                if (it == gotowe.end()) continue;
                oddaj(std::move(it.value()));
                gotowe.erase(it);
            }
    }
    void wyczysc()
    {
        nowePokolenie();
        for (auto it = gotowe.begin(); it != gotowe.end(); ++it) oddaj(std::move(it.value()));
        gotowe.clear();
    }
    // Room for `ile` more tiles: the tiles outside the columns x0..x1 and rows y0..y1 go first.
    void zrobMiejsce(qsizetype ile, int x0, int x1, int y0, int y1)
    {
        if (gotowe.size() + ile <= kNajwiecej) return;
        for (auto it = gotowe.begin(); it != gotowe.end();) {
            const int kx = int(it.key() >> 32), ky = int(it.key() & 0xFFFFFFFFu);
            if (kx < x0 || kx > x1 || ky < y0 || ky > y1) {
                oddaj(std::move(it.value()));
                it = gotowe.erase(it);
            } else {
                ++it;
            }
        }
    }
    static quint64 klucz(int kx, int ky) { return (quint64(kx) << 32) | quint64(ky); }

    // The colour of every county: the picture's at the county's point.
    std::shared_ptr<const Kolory> kolory(const QImage& bitmapa) const
    {
        QHash<QString, QRgb> wgNazwy;
        const QList<QRgb>& paleta = PaletaMapy();
        KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& pw) {
            const QPoint q = pw.Punkt;
            if (q.isNull() || !bitmapa.rect().contains(q)) return;
            const int i = bitmapa.constScanLine(q.y())[q.x()];
            if (i < paleta.size()) wgNazwy.insert(w.Nazwa + QLatin1Char(';') + pw.Nazwa, paleta[i]);
        });
        auto k = std::make_shared<Kolory>(powiaty.size());
        for (size_t i = 0; i < powiaty.size(); ++i)
            (*k)[i] = wgNazwy.value(powiaty[i].klucz, powiaty[i].rodzaj == 0 ? paleta[10] : paleta[11]);
        return k;
    }

    // One tile drawn (no shared state is changed: tiles may be drawn side by side).
    static QImage narysuj(const Geometria& g, const Kolory& kolory, int kx, int ky, QImage obraz)
    {
        obraz.fill(Qt::white);
        const QRectF obszar(kx * kBok, ky * kBok, kBok, kBok);
        QPainter p(&obraz);
        p.translate(-obszar.topLeft());
        p.setPen(Qt::NoPen);
        for (size_t i = 0; i < g.powiaty.size(); ++i) {
            const Powiat& c = g.powiaty[i];
            if (!c.granice.intersects(obszar)) continue;
            p.setBrush(QColor(kolory[i]));
            for (const QPolygonF& w : c.wielokaty) p.drawPolygon(w, Qt::OddEvenFill);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        QPen pen(Qt::black, 1.0);
        p.setPen(pen);
        bool wojewodztwa = false;
        for (const Linia& l : g.linie) {
            if (!l.granice.intersects(obszar)) continue;
            if (l.wojewodztwa != wojewodztwa) {
                wojewodztwa = l.wojewodztwa;
                pen.setWidthF(wojewodztwa ? 2.0 : 1.0);
                p.setPen(pen);
            }
            p.drawPolyline(l.punkty);
        }
        p.end();
        return obraz;
    }

    // The missing tiles of a range drawn at once, side by side on the machine's cores (the
    // caller waits for them).
    void zapewnij(int x0, int x1, int y0, int y1, const QImage& bitmapa)
    {
        std::vector<std::pair<int, int>> brak;
        for (int ky = y0; ky <= y1; ++ky)
            for (int kx = x0; kx <= x1; ++kx)
                if (!gotowe.contains(klucz(kx, ky))) brak.emplace_back(kx, ky);
        if (brak.empty()) return;
        zrobMiejsce(qsizetype(brak.size()), x0, x1, y0, y1);
        const std::shared_ptr<const Kolory> k = kolory(bitmapa);
        const Geometria& g = geometria->zapewnij();
        std::vector<QImage> obrazy(brak.size());
        {
            std::lock_guard l(wspolne->m);
            for (QImage& o : obrazy) o = wspolne->wolny();
        }
        if (brak.size() == 1) {
            obrazy[0] = narysuj(g, *k, brak[0].first, brak[0].second, std::move(obrazy[0]));
        } else {
            // The caller draws too, taking the next tile as the pool's free threads do (only
            // threads free at once are asked: nothing waits in the pool's queue, so a caller on
            // a pool thread cannot wait for itself); it waits only for tiles already begun.
            std::atomic<size_t> nastepny{0};
            const auto rysuj = [&] {
                for (size_t i; (i = nastepny.fetch_add(1, std::memory_order_relaxed)) < brak.size();)
                    obrazy[i] = narysuj(g, *k, brak[i].first, brak[i].second, std::move(obrazy[i]));
            };
            QThreadPool* wspolna = QThreadPool::globalInstance();
            QSemaphore skonczone;
            int pomocnikow = 0;
            while (size_t(pomocnikow) + 1 < brak.size() && wspolna->tryStart([&] {
                rysuj();
                skonczone.release();
            }))
                ++pomocnikow;
            rysuj();
            skonczone.acquire(pomocnikow);
        }
        for (size_t i = 0; i < brak.size(); ++i) {
            const quint64 kl = klucz(brak[i].first, brak[i].second);
            gotowe.insert(kl, obrazy[i]);
            // What a worker still draws for it is not needed; the screen may show a stand-in.
            if (zlecone.remove(kl)) odswiez(kl);
        }
    }

    // Asks for the missing tiles of a range that are not asked for yet, the nearest to (sx, sy)
    // (tile units) first, and starts workers for them; `widok` is told when they come.
    void zlec(TObrazMapy* widok, int x0, int x1, int y0, int y1, double sx, double sy, const QImage& bitmapa)
    {
        std::vector<Zadanie> nowe;
        for (int ky = y0; ky <= y1; ++ky)
            for (int kx = x0; kx <= x1; ++kx) {
                const quint64 kl = klucz(kx, ky);
                if (gotowe.contains(kl) || zlecone.contains(kl)) continue;
                const double dx = kx + 0.5 - sx, dy = ky + 0.5 - sy;
                nowe.push_back({kl, -int(std::lround(16 * std::sqrt(dx * dx + dy * dy)))});
            }
        if (nowe.empty()) return;
        zrobMiejsce(qsizetype(nowe.size()) + zlecone.size(), x0, x1, y0, y1);
        std::shared_ptr<const Kolory> k = kolory(bitmapa);
        for (const Zadanie& z : nowe) zlecone.insert(z.klucz);
        {
            std::unique_lock l(wspolne->m);
            wspolne->geometria = geometria;
            wspolne->kolory = std::move(k);
            // The newest ask is the most needed: it goes after (above) what was asked before.
            std::stable_sort(nowe.begin(), nowe.end(), [](const Zadanie& a, const Zadanie& b) { return a.priorytet < b.priorytet; });
            wspolne->kolejka.insert(wspolne->kolejka.end(), nowe.begin(), nowe.end());
            obudzKolejnego(wspolne, l, &pula, widok);
        }
    }

    // Takes the tiles the workers have drawn; their rectangles (device pixels) go to `przyszly`.
    template <typename F>
    void zbierz(F&& przyszly)
    {
        std::vector<std::pair<quint64, QImage>> w;
        {
            std::lock_guard l(wspolne->m);
            w.swap(wspolne->wyniki);
            wspolne->zgloszone = false;
        }
        for (auto& [kl, o] : w) {
            if (!zlecone.remove(kl) || gotowe.contains(kl)) {
                oddaj(std::move(o));
                continue;
            }
            gotowe.insert(kl, std::move(o));
            const int kx = int(kl >> 32), ky = int(kl & 0xFFFFFFFFu);
            przyszly(QRect(kx * kBok, ky * kBok, kBok, kBok));
        }
    }

    // Waits until a tile has come or the time is up; false when the time is up. (The paint's
    // thread draws none itself: under load the time it spent on them came off the frame.)
    bool czekaj(std::chrono::steady_clock::time_point koniec)
    {
        std::unique_lock l(wspolne->m);
        return wspolne->cv.wait_until(l, koniec, [&] { return !wspolne->wyniki.empty(); });
    }
    const QImage* kafel(int kx, int ky) const
    {
        const auto it = gotowe.constFind(klucz(kx, ky));
        return it == gotowe.constEnd() ? nullptr : &*it;
    }
};

TObrazMapy::~TObrazMapy() = default;

TObrazMapy::TObrazMapy(TStanMapy& stan, QWidget* parent) : QWidget(parent), stan_(stan), kafle_(std::make_unique<Kafle>())
{
    kafle_->widok = this;
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Mapa powiatów"));
    connect(&stan_, &TStanMapy::ObrazZmieniony, this, &TObrazMapy::ObrazZmieniony);
    ObrazZmieniony(stan_.Bitmapa().rect());
}

void TObrazMapy::ObrazZmieniony(const QRect& obszar)
{
    const QImage& bitmapa = stan_.Bitmapa();
    if (podglad_.size() != bitmapa.size()) {
        // A new picture: the copy is made whole and the control takes its size.
        podglad_ = QImage(bitmapa.size(), QImage::Format_RGB32);
        kawalkowWRzedzie_ = (bitmapa.width() + kKawalekX - 1) / kKawalekX;
        kawalekGotowy_.assign(size_t(kawalkowWRzedzie_) * size_t((bitmapa.height() + kKawalekY - 1) / kKawalekY), 0);
        OdswiezPodglad(bitmapa.rect());
        UstawSkale(skala_);
        update();
        return;
    }
    OdswiezPodglad(obszar);
}

void TObrazMapy::OdswiezPodglad(const QRect& obszar)
{
    const QImage& bitmapa = stan_.Bitmapa();
    const QRect r = obszar & bitmapa.rect();
    if (r.isEmpty()) return;
    // The vector shapes reach up to about a pixel beyond the picture's area, and their borders
    // a little further.
    const QRect w0 = r.adjusted(-2, -2, 2, 2);
    // Only the pieces already coloured follow the change; the others are coloured from the
    // picture when they are first painted.
    for (int ky = r.top() / kKawalekY; ky <= r.bottom() / kKawalekY; ++ky)
        for (int kx = r.left() / kKawalekX; kx <= r.right() / kKawalekX; ++kx)
            if (kawalekGotowy_[size_t(ky) * size_t(kawalkowWRzedzie_) + size_t(kx)])
                Koloruj(r & QRect(kx * kKawalekX, ky * kKawalekY, kKawalekX, kKawalekY));
    // The changed part in control coordinates, one pixel wider for the rounding of stretching.
    const double f = wspolczynnik(skala_);
    const QRect w(QPoint(int(std::floor(w0.left() / f)) - 1, int(std::floor(w0.top() / f)) - 1),
                  QPoint(int(std::ceil((w0.right() + 1) / f)) + 1, int(std::ceil((w0.bottom() + 1) / f)) + 1));
    if (kafle_->fx > 0) {
        // The changed area may recolour whole counties: their tiles are drawn again.
        const double d = devicePixelRatioF();
        QRectF zmiana(w.x() * d, w.y() * d, w.width() * d, w.height() * d);
        for (const Kafle::Powiat& c : kafle_->powiaty)
            if (c.granice.intersects(zmiana)) zmiana = zmiana.united(c.granice);
        kafle_->uniewaznij(zmiana);
        update(QRectF(zmiana.x() / d, zmiana.y() / d, zmiana.width() / d, zmiana.height() / d).toAlignedRect());
        return;
    }
    update(w);
}

void TObrazMapy::Koloruj(const QRect& obszar)
{
    const QImage& bitmapa = stan_.Bitmapa();
    std::array<QRgb, 256> kolory;
    kolory.fill(qRgb(0, 0, 0));
    const QList<QRgb>& p = PaletaMapy();
    for (int i = 0; i < p.size() && i < 256; ++i) kolory[size_t(i)] = p[i];
    for (int y = obszar.top(); y <= obszar.bottom(); ++y) {
        const uchar* z = bitmapa.constScanLine(y);
        QRgb* d = reinterpret_cast<QRgb*>(podglad_.scanLine(y));
        for (int x = obszar.left(); x <= obszar.right(); ++x) d[x] = kolory[z[x]];
    }
}

void TObrazMapy::ZapewnijPodglad(const QRect& zrodlo)
{
    const QRect r = zrodlo & podglad_.rect();
    if (r.isEmpty()) return;
    for (int ky = r.top() / kKawalekY; ky <= r.bottom() / kKawalekY; ++ky)
        for (int kx = r.left() / kKawalekX; kx <= r.right() / kKawalekX; ++kx) {
            char& gotowy = kawalekGotowy_[size_t(ky) * size_t(kawalkowWRzedzie_) + size_t(kx)];
            if (gotowy) continue;
            Koloruj(podglad_.rect() & QRect(kx * kKawalekX, ky * kKawalekY, kKawalekX, kKawalekY));
            gotowy = 1;
        }
}

void TObrazMapy::UstawSkale(double skala)
{
    skala_ = skala >= 1 ? skala : 1;
    if (stan_.Bitmapa().isNull()) return;
    const bool widoczny = isVisible();
    if (widoczny) hide();
    setFixedSize(RozmiarWidoku(stan_.Bitmapa().size(), skala_));
    if (widoczny) show();
    update();
}

bool TObrazMapy::Wektorowo() const { return (skala_ < 10 || devicePixelRatioF() > 1.0) && !KonturyProgramu().pusty(); }

void TObrazMapy::RysujWektorowo(QPainter& p, const QImage& bitmapa, const QRectF& widoczne, qreal piksel)
{
    const KonturyMapy& k = KonturyProgramu();
    const QList<QRgb>& paleta = PaletaMapy();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The colour of a county is the picture's at its point, so marks and the red fill show as
    // the picture holds them; a county of the file that the tree does not know keeps its kind's.
    QHash<QString, QRgb> kolory;
    KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& pw) {
        const QPoint q = pw.Punkt;
        if (q.isNull() || !bitmapa.rect().contains(q)) return;
        const int i = bitmapa.constScanLine(q.y())[q.x()];
        if (i < paleta.size()) kolory.insert(w.Nazwa + QLatin1Char(';') + pw.Nazwa, paleta[i]);
    });
    for (const KonturyMapy::Powiat& c : k.powiaty) {
        if (!c.granice.intersects(widoczne)) continue;
        const QRgb kolor = kolory.value(c.wojewodztwo + QLatin1Char(';') + c.nazwa, c.rodzaj == 0 ? paleta[10] : paleta[11]);
        p.setBrush(QColor(kolor));
        p.drawPath(c.obrys);
    }
    p.setBrush(Qt::NoBrush);
    // Line by line: one stroke of a path of a thousand lines costs twenty times more.
    QPen linia(Qt::black, piksel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int w = 0; w < 2; ++w) {
        linia.setWidthF(w ? 2 * piksel : piksel);
        p.setPen(linia);
        for (const QPolygonF& l : (w ? k.linieWojewodztw : k.liniePowiatow).toSubpathPolygons())
            if (l.boundingRect().adjusted(-2, -2, 2, 2).intersects(widoczne)) p.drawPolyline(l);
    }
    p.restore();
}

void TObrazMapy::RysujKafle(QPainter& p, const QRegion& obszar)
{
    const QRect r = obszar.boundingRect();
    const auto poczatek = std::chrono::steady_clock::now();
    const double d = devicePixelRatioF();
    const double fx = double(width()) / podglad_.width() * d, fy = double(height()) / podglad_.height() * d;
    kafle_->przygotuj(fx, fy, QSize(qRound(width() * d), qRound(height() * d)));
    const QImage& bitmapa = stan_.Bitmapa();
    const QRectF urz(r.x() * d, r.y() * d, r.width() * d, r.height() * d);
    const int b = Kafle::kBok;
    const int x0 = std::max(0, int(std::floor(urz.left() / b))), x1 = int(std::floor((urz.right() - 0.01) / b));
    const int y0 = std::max(0, int(std::floor(urz.top() / b))), y1 = int(std::floor((urz.bottom() - 0.01) / b));
    // A paint on the screen goes into the window's backing store; anything else (a grab, a
    // render into an image) gets the whole drawing.
    QBackingStore* magazyn = isVisible() ? backingStore() : nullptr;
    const bool naEkranie = magazyn && p.paintEngine() && p.paintEngine()->paintDevice() == magazyn->paintDevice();
    // What the workers have drawn meanwhile: this paint shows it where it paints (its region, not
    // the region's bounds), the rest of such a tile is painted again (it may show the stand-in
    // there).
    const auto przyszly = [&](const QRect& k) {
        kafle_->odswiez(QRegion(QRectF(k.x() / d, k.y() / d, k.width() / d, k.height() / d).toAlignedRect()).subtracted(naEkranie ? obszar : QRegion()));
    };
    kafle_->zbierz(przyszly);
    if (naEkranie) kafle_->zlec(this, x0, x1, y0, y1, urz.center().x() / b, urz.center().y() / b, bitmapa);
    else kafle_->zapewnij(x0, x1, y0, y1, bitmapa);
    p.save();
    p.setClipRect(r);
    p.scale(1.0 / d, 1.0 / d);
    // The tiles there are drawn at once; the others as they come, until the time is up.
    std::vector<quint64> brak;
    for (int ky = y0; ky <= y1; ++ky)
        for (int kx = x0; kx <= x1; ++kx) {
            if (const QImage* k = kafle_->kafel(kx, ky)) p.drawImage(QPoint(kx * b, ky * b), *k);
            else brak.push_back(Kafle::klucz(kx, ky));
        }
    while (!brak.empty() && kafle_->czekaj(poczatek + kafle_->czasNaKafle)) {
        kafle_->zbierz(przyszly);
        std::erase_if(brak, [&](quint64 kl) {
            const int kx = int(kl >> 32), ky = int(kl & 0xFFFFFFFFu);
            const QImage* k = kafle_->kafel(kx, ky);
            if (k) p.drawImage(QPoint(kx * b, ky * b), *k);
            return k != nullptr;
        });
    }
    p.restore();
    if (brak.empty()) return;
    // Until its tile comes, the picture stretched stands in (the same colours, its borders
    // coarser); the tile is painted when it comes.
    const double sx = double(podglad_.width()) / width(), sy = double(podglad_.height()) / height();
    p.save();
    for (const quint64 kl : brak) {
        const int kx = int(kl >> 32), ky = int(kl & 0xFFFFFFFFu);
        const QRect t = QRectF(kx * b / d, ky * b / d, b / d, b / d).toAlignedRect() & r;
        ZapewnijPodglad(QRectF(t.x() * sx, t.y() * sy, t.width() * sx, t.height() * sy).toAlignedRect().adjusted(-1, -1, 1, 1));
        p.setClipRect(t);
        p.drawImage(QRectF(rect()), podglad_, QRectF(podglad_.rect()));
    }
    p.restore();
}

void TObrazMapy::ZbierzKafle()
{
    const double d = devicePixelRatioF();
    kafle_->zbierz([&](const QRect& k) { update(QRectF(k.x() / d, k.y() / d, k.width() / d, k.height() / d).toAlignedRect()); });
}

bool TObrazMapy::KafleWDrodze() const { return !kafle_->zlecone.isEmpty(); }

void TObrazMapy::UstawCzasNaKafle(int mikrosekundy) { kafle_->czasNaKafle = std::chrono::microseconds(std::max(0, mikrosekundy)); }

void TObrazMapy::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = e->rect();
    if (podglad_.isNull()) {
        p.fillRect(r, Qt::white);
        return;
    }
    if (Wektorowo()) {
        RysujKafle(p, e->region());
        return;
    }
    if (size() == podglad_.size()) {
        // Rectangle by rectangle: a click repaints two areas apart (the county left and the one
        // filled), and their bounding box can be most of the map.
        for (const QRect& z : e->region()) {
            ZapewnijPodglad(z);
            p.drawImage(z.topLeft(), podglad_, z);
        }
        return;
    }
    // Stretched: only the part of the picture under the exposed rectangle is drawn.
    const double fx = double(podglad_.width()) / width(), fy = double(podglad_.height()) / height();
    const QRect z = QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy).toAlignedRect().adjusted(-1, -1, 1, 1) &
                    podglad_.rect();
    ZapewnijPodglad(z);
    p.setClipRect(r);
    p.drawImage(QRectF(z.x() / fx, z.y() / fy, z.width() / fx, z.height() / fy), podglad_, QRectF(z));
}

void TObrazMapy::ZapamietajPolozenie(QPoint kontrolka)
{
    const QPoint b = KontrolkaNaBitmape(kontrolka, skala_);
    stan_.OstatniX = b.x();
    stan_.OstatniY = b.y();
}

void TObrazMapy::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint k = e->position().toPoint();
    const QPoint g = e->globalPosition().toPoint();
    if (ciagnieSrodkowym_ || (wcisniety_ && (e->buttons() & Qt::LeftButton))) {
        if (!ciagnie_ && !ciagnieSrodkowym_ && (g - start_).manhattanLength() > kProgPrzeciagania) {
            ciagnie_ = true;
            ostatni_ = start_;
            setCursor(Qt::ClosedHandCursor);
        }
        if (ciagnie_ || ciagnieSrodkowym_) {
            const QPoint o = g - ostatni_;
            ostatni_ = g;
            if (!o.isNull()) Q_EMIT przesuniecie(o);
            return;
        }
    }
    ZapamietajPolozenie(k);
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && e->buttons() == Qt::NoButton) stan_.ZaznaczTenPowiat();
    Q_EMIT ruch(k, e->modifiers(), e->buttons());
}

void TObrazMapy::mousePressEvent(QMouseEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    if (e->button() == Qt::LeftButton) {
        wcisniety_ = true;
        ciagnie_ = false;
        start_ = ostatni_ = g;
    } else if (e->button() == Qt::MiddleButton) {
        ciagnieSrodkowym_ = true;
        ostatni_ = g;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    // The system reports the pointer's position before every press; keep it.
    ZapamietajPolozenie(e->position().toPoint());
    Q_EMIT nacisniecie(e->position().toPoint(), e->button());
    QWidget::mousePressEvent(e);
}

void TObrazMapy::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        ciagnieSrodkowym_ = false;
        unsetCursor();
        return;
    }
    const bool klik = wcisniety_ && !ciagnie_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        wcisniety_ = false;
        if (std::exchange(ciagnie_, false)) unsetCursor();
    }
    if (!klik) return;
    stan_.ZaznaczTenPowiat();
    Q_EMIT klikniecie(e->position().toPoint());
}

void TObrazMapy::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    QPoint kierunek;
    switch (e->key()) {
    case Qt::Key_Left: kierunek = {-1, 0}; break;
    case Qt::Key_Right: kierunek = {1, 0}; break;
    case Qt::Key_Up: kierunek = {0, -1}; break;
    case Qt::Key_Down: kierunek = {0, 1}; break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (m != Qt::NoModifier) break;
        Q_EMIT strona(e->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    default: break;
    }
    if (!kierunek.isNull() && m == Qt::AltModifier) {
        Q_EMIT sasiad(kierunek);
        return;
    }
    if (!kierunek.isNull() && m == Qt::NoModifier) {
        // The arrow shows more of the map in its direction: the map moves the other way.
        Q_EMIT przesuniecie(-kierunek * kKrokKlawisza);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TObrazMapy::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    Q_EMIT fokus(true);
}

void TObrazMapy::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    Q_EMIT fokus(false);
}

void TObrazMapy::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    Q_EMIT opuszczenie();
}

void TObrazMapy::wheelEvent(QWheelEvent* e)
{
    // Without Ctrl the wheel scrolls the map (the scroll area behind the view).
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) {
        e->ignore();
        return;
    }
    e->accept();
    resztaKolka_ += e->angleDelta().y();
    const int kroki = resztaKolka_ / 120;
    resztaKolka_ -= kroki * 120;
    if (kroki != 0) Q_EMIT powiekszenie(kroki, e->position().toPoint());
}

} // namespace qor::mapa
