#include "map/mapa_obraz.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>
#include <cmath>

#include "map/model/bitmapa.h"
#include "map/wypelnianie.h"
#include "persistence/zaokraglenie.h"

namespace qor::mapa {

const QList<QRgb>& PaletaMapy() { return KoloryBitmapy(); }

uchar IndeksWPalecie(QRgb kolor)
{
    const QList<QRgb>& p = PaletaMapy();
    int najlepszy = 0;
    long long odl = -1;
    for (int i = 0; i < p.size(); ++i) {
        const long long dr = qRed(kolor) - qRed(p[i]), dg = qGreen(kolor) - qGreen(p[i]), db = qBlue(kolor) - qBlue(p[i]);
        const long long d = dr * dr + dg * dg + db * db;
        if (odl < 0 || d < odl) {
            odl = d;
            najlepszy = i;
        }
    }
    return uchar(najlepszy);
}

QImage NaObrazMapy(const QImage& obraz)
{
    if (obraz.isNull()) return {};
    QImage zrodlo = obraz;
    if (zrodlo.format() != QImage::Format_Indexed8) {
        if (zrodlo.format() == QImage::Format_Mono || zrodlo.format() == QImage::Format_MonoLSB)
            zrodlo = zrodlo.convertToFormat(QImage::Format_Indexed8);
        else
            zrodlo = zrodlo.convertToFormat(QImage::Format_RGB32);
    }
    QImage wynik(zrodlo.size(), QImage::Format_Indexed8);
    wynik.setColorTable(PaletaMapy());
    if (zrodlo.format() == QImage::Format_Indexed8) {
        std::array<uchar, 256> przelicz{};
        const QList<QRgb> tabela = zrodlo.colorTable();
        for (int i = 0; i < 256; ++i) przelicz[size_t(i)] = i < tabela.size() ? IndeksWPalecie(tabela[i]) : uchar(kCzarny);
        for (int y = 0; y < zrodlo.height(); ++y) {
            const uchar* z = zrodlo.constScanLine(y);
            uchar* d = wynik.scanLine(y);
            for (int x = 0; x < zrodlo.width(); ++x) d[x] = przelicz[z[x]];
        }
    } else {
        for (int y = 0; y < zrodlo.height(); ++y) {
            const QRgb* z = reinterpret_cast<const QRgb*>(zrodlo.constScanLine(y));
            uchar* d = wynik.scanLine(y);
            for (int x = 0; x < zrodlo.width(); ++x) d[x] = IndeksWPalecie(z[x]);
        }
    }
    return wynik;
}

int SkalaBiezaca(double wartosc)
{
    const int s = int(std::trunc(wartosc));
    return s > 0 ? s : 1;
}

QPoint KontrolkaNaBitmape(QPoint k, int skala)
{
    const double f = SkalaBiezaca(skala) * 0.1;
    return {ZaokraglijInt(f * k.x()), ZaokraglijInt(f * k.y())};
}

QPoint BitmapaNaKontrolke(QPoint b, int skala)
{
    const double f = SkalaBiezaca(skala) * 0.1;
    return {ZaokraglijInt(b.x() / f), ZaokraglijInt(b.y() / f)};
}

QSize RozmiarWidoku(QSize n, int skala)
{
    const double f = SkalaBiezaca(skala) * 0.1;
    return {ZaokraglijInt(n.width() / f), ZaokraglijInt(n.height() / f)};
}

TObrazMapy::TObrazMapy(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TObrazMapy::UstawBitmape(const QImage& obraz)
{
    bitmapa_ = NaObrazMapy(obraz);
    podglad_ = QImage(bitmapa_.size(), QImage::Format_RGB32);
    OdswiezPodglad(bitmapa_.rect());
    UstawSkale(skala_);
    update();
}

QRect TObrazMapy::Wypelnij(int x, int y, uchar kolor)
{
    const QRect r = WypelnijObszar(bitmapa_, x, y, kolor, kCzarny);
    if (!r.isEmpty()) OdswiezPodglad(r);
    return r;
}

void TObrazMapy::OdswiezPodglad(const QRect& obszar)
{
    const QRect r = obszar & bitmapa_.rect();
    if (r.isEmpty()) return;
    std::array<QRgb, 256> kolory;
    kolory.fill(qRgb(0, 0, 0));
    const QList<QRgb>& p = PaletaMapy();
    for (int i = 0; i < p.size(); ++i) kolory[size_t(i)] = p[i];
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* z = bitmapa_.constScanLine(y);
        QRgb* d = reinterpret_cast<QRgb*>(podglad_.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) d[x] = kolory[z[x]];
    }
    // The changed part in control coordinates, one pixel wider for the rounding of stretching.
    const double f = SkalaBiezaca(skala_) * 0.1;
    const QRect w(QPoint(int(std::floor(r.left() / f)) - 1, int(std::floor(r.top() / f)) - 1),
                  QPoint(int(std::ceil((r.right() + 1) / f)) + 1, int(std::ceil((r.bottom() + 1) / f)) + 1));
    update(w);
}

void TObrazMapy::UstawSkale(int skala)
{
    skala_ = SkalaBiezaca(skala);
    if (bitmapa_.isNull()) return;
    const bool widoczny = isVisible();
    if (widoczny) hide();
    setFixedSize(RozmiarWidoku(bitmapa_.size(), skala_));
    if (widoczny) show();
    update();
}

void TObrazMapy::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = e->rect();
    if (podglad_.isNull()) {
        p.fillRect(r, Qt::white);
        return;
    }
    if (size() == podglad_.size()) {
        p.drawImage(r.topLeft(), podglad_, r);
        return;
    }
    // Stretched: only the part of the picture under the exposed rectangle is drawn.
    const double fx = double(podglad_.width()) / width(), fy = double(podglad_.height()) / height();
    const QRect z = QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy).toAlignedRect().adjusted(-1, -1, 1, 1) &
                    podglad_.rect();
    p.setClipRect(r);
    p.drawImage(QRectF(z.x() / fx, z.y() / fy, z.width() / fx, z.height() / fy), podglad_, QRectF(z));
}

void TObrazMapy::mouseMoveEvent(QMouseEvent* e)
{
    Q_EMIT ruch(e->position().toPoint(), e->modifiers(), e->buttons());
}

void TObrazMapy::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) wcisniety_ = true;
    Q_EMIT nacisniecie(e->position().toPoint(), e->button());
    QWidget::mousePressEvent(e);
}

void TObrazMapy::mouseReleaseEvent(QMouseEvent* e)
{
    const bool klik = wcisniety_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) wcisniety_ = false;
    if (klik) Q_EMIT klikniecie(e->position().toPoint());
}

} // namespace qor::mapa
