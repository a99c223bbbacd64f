#include "map/mapa_obraz.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QHash>
#include <QTransform>
#include <QtConcurrent/QtConcurrentMap>
#include <QPainter>

#include <algorithm>
#include <array>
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
struct TObrazMapy::Kafle {
    static constexpr int kBok = 256;
    double fx = 0, fy = 0; // device pixels per picture pixel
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
    std::vector<Powiat> powiaty;
    std::vector<Linia> linie;
    QHash<quint64, QImage> gotowe; // tile (column << 32 | row) -> its image
    QSize rozmiar;                 // the whole drawing in device pixels

    // The shapes at 1:1, turned into polygons once: a new scale only multiplies their points
    // (making fill polygons of the paths again at every scale cost most of the first paint).
    std::vector<Powiat> baza;
    std::vector<Linia> bazaLinii;
    void przygotujBaze()
    {
        if (!baza.empty()) return;
        const KonturyMapy& k = KonturyProgramu();
        for (const KonturyMapy::Powiat& c : k.powiaty)
            baza.push_back({c.obrys.toFillPolygons(), c.granice, c.wojewodztwo + QLatin1Char(';') + c.nazwa, c.rodzaj});
        for (int w = 0; w < 2; ++w)
            for (const QPolygonF& l : (w ? k.linieWojewodztw : k.liniePowiatow).toSubpathPolygons())
                bazaLinii.push_back({l, l.boundingRect(), w == 1});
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
        if (nfx == fx && nfy == fy && nrozmiar == rozmiar && !powiaty.empty()) return;
        fx = nfx;
        fy = nfy;
        rozmiar = nrozmiar;
        wyczysc();
        przygotujBaze();
        powiaty.resize(baza.size());
        for (size_t i = 0; i < baza.size(); ++i) {
            Powiat& p = powiaty[i];
            const Powiat& b = baza[i];
            p.wielokaty.resize(b.wielokaty.size());
            for (qsizetype j = 0; j < b.wielokaty.size(); ++j) p.wielokaty[j] = przeskalowany(b.wielokaty[j], fx, fy);
            p.granice = przeskalowany(b.granice, fx, fy).adjusted(-1, -1, 1, 1);
            p.klucz = b.klucz;
            p.rodzaj = b.rodzaj;
        }
        linie.resize(bazaLinii.size());
        for (size_t i = 0; i < bazaLinii.size(); ++i)
            linie[i] = {przeskalowany(bazaLinii[i].punkty, fx, fy), przeskalowany(bazaLinii[i].granice, fx, fy).adjusted(-2, -2, 2, 2),
                        bazaLinii[i].wojewodztwa};
    }

    // Drops the tiles under a rectangle of device pixels.
    void uniewaznij(const QRectF& r)
    {
        const int x0 = std::max(0, int(std::floor(r.left() / kBok))), x1 = int(std::floor(r.right() / kBok));
        const int y0 = std::max(0, int(std::floor(r.top() / kBok))), y1 = int(std::floor(r.bottom() / kBok));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                auto it = gotowe.find((quint64(x) << 32) | quint64(y));
                if (it == gotowe.end()) continue;
                oddaj(std::move(it.value()));
                gotowe.erase(it);
            }
    }

    // One tile drawn (no shared state is changed: tiles may be drawn side by side).
    // Tiles no longer shown, kept for drawing the next ones into: fresh memory for every tile
    // of a new scale cost as much as drawing them (page faults and zeroing).
    std::vector<QImage> wolne;
    void oddaj(QImage&& o)
    {
        if (o.width() == kBok && o.height() == kBok && wolne.size() < 256) wolne.push_back(std::move(o));
    }
    void wyczysc()
    {
        for (auto it = gotowe.begin(); it != gotowe.end(); ++it) oddaj(std::move(it.value()));
        gotowe.clear();
    }
    QImage wolny()
    {
        if (wolne.empty()) return QImage(kBok, kBok, QImage::Format_RGB32);
        QImage o = std::move(wolne.back());
        wolne.pop_back();
        return o;
    }

    QImage narysuj(int kx, int ky, const QHash<QString, QRgb>& kolory, QImage obraz) const
    {
        obraz.fill(Qt::white);
        const QRectF obszar(kx * kBok, ky * kBok, kBok, kBok);
        QPainter p(&obraz);
        p.translate(-obszar.topLeft());
        p.setPen(Qt::NoPen);
        const QList<QRgb>& paleta = PaletaMapy();
        for (const Powiat& c : powiaty) {
            if (!c.granice.intersects(obszar)) continue;
            p.setBrush(QColor(kolory.value(c.klucz, c.rodzaj == 0 ? paleta[10] : paleta[11])));
            for (const QPolygonF& w : c.wielokaty) p.drawPolygon(w, Qt::OddEvenFill);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        QPen pen(Qt::black, 1.0);
        p.setPen(pen);
        bool wojewodztwa = false;
        for (const Linia& l : linie) {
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

    // Makes sure the tiles of a range are drawn: the missing ones side by side on the machine's
    // cores (the window waits for them; nothing else runs meanwhile).
    void zapewnij(int x0, int x1, int y0, int y1, const QHash<QString, QRgb>& kolory)
    {
        std::vector<std::pair<int, int>> brak;
        for (int ky = y0; ky <= y1; ++ky)
            for (int kx = x0; kx <= x1; ++kx)
                if (!gotowe.contains((quint64(kx) << 32) | quint64(ky))) brak.emplace_back(kx, ky);
        if (brak.empty()) return;
        // A bound on the memory: at most 256 tiles (64 MB) are kept.
        if (gotowe.size() + qsizetype(brak.size()) > 256) wyczysc();
        std::vector<QImage> obrazy(brak.size());
        for (QImage& o : obrazy) o = wolny();
        if (brak.size() == 1) {
            obrazy[0] = narysuj(brak[0].first, brak[0].second, kolory, std::move(obrazy[0]));
        } else {
            std::vector<size_t> numery(brak.size());
            for (size_t i = 0; i < numery.size(); ++i) numery[i] = i;
            QtConcurrent::blockingMap(numery,
                                      [&](size_t i) { obrazy[i] = narysuj(brak[i].first, brak[i].second, kolory, std::move(obrazy[i])); });
        }
        for (size_t i = 0; i < brak.size(); ++i) gotowe.insert((quint64(brak[i].first) << 32) | quint64(brak[i].second), obrazy[i]);
    }
    const QImage& kafel(int kx, int ky) const { return *gotowe.constFind((quint64(kx) << 32) | quint64(ky)); }
};

TObrazMapy::~TObrazMapy() = default;

TObrazMapy::TObrazMapy(TStanMapy& stan, QWidget* parent) : QWidget(parent), stan_(stan), kafle_(std::make_unique<Kafle>())
{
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

void TObrazMapy::RysujKafle(QPainter& p, const QRect& r)
{
    const double d = devicePixelRatioF();
    const double fx = double(width()) / podglad_.width() * d, fy = double(height()) / podglad_.height() * d;
    kafle_->przygotuj(fx, fy, QSize(qRound(width() * d), qRound(height() * d)));
    QHash<QString, QRgb> kolory;
    const QImage& bitmapa = stan_.Bitmapa();
    const QList<QRgb>& paleta = PaletaMapy();
    KazdyPowiat([&](int, TWojewodztwo& w, int, TPowiat& pw) {
        const QPoint q = pw.Punkt;
        if (q.isNull() || !bitmapa.rect().contains(q)) return;
        const int i = bitmapa.constScanLine(q.y())[q.x()];
        if (i < paleta.size()) kolory.insert(w.Nazwa + QLatin1Char(';') + pw.Nazwa, paleta[i]);
    });
    const QRectF urz(r.x() * d, r.y() * d, r.width() * d, r.height() * d);
    const int b = Kafle::kBok;
    const int x0 = std::max(0, int(std::floor(urz.left() / b))), x1 = int(std::floor((urz.right() - 0.01) / b));
    const int y0 = std::max(0, int(std::floor(urz.top() / b))), y1 = int(std::floor((urz.bottom() - 0.01) / b));
    p.save();
    p.setClipRect(r);
    p.scale(1.0 / d, 1.0 / d);
    kafle_->zapewnij(x0, x1, y0, y1, kolory);
    for (int ky = y0; ky <= y1; ++ky)
        for (int kx = x0; kx <= x1; ++kx) p.drawImage(QPoint(kx * b, ky * b), kafle_->kafel(kx, ky));
    p.restore();
}

void TObrazMapy::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = e->rect();
    if (podglad_.isNull()) {
        p.fillRect(r, Qt::white);
        return;
    }
    if (Wektorowo()) {
        RysujKafle(p, r);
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
