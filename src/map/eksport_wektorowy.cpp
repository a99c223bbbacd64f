#include "map/eksport_wektorowy.h"

#include <QFileInfo>
#include <QPainterPath>

#include <algorithm>

#include "map/mapa_obraz.h"
#include "map/model/kontury.h"
#include "map/model/zrodla.h"
#include "persistence/dziennik.h"
#include "persistence/zapis.h"
#include "print/modul_svg.h"

namespace qor::mapa {

QRectF RysujMapeWektorowo(QPainter& p, const WydrukMapy& w, const QRectF& cel, qreal linia)
{
    if (w.mapa.isNull() || cel.width() <= 0 || cel.height() <= 0) return {};
    const double skala = std::min(cel.width() / w.mapa.width(), cel.height() / w.mapa.height());
    const QRectF mapa(cel.left() + (cel.width() - w.mapa.width() * skala) / 2, cel.top(), w.mapa.width() * skala, w.mapa.height() * skala);
    p.save();
    p.translate(mapa.topLeft());
    p.scale(skala, skala);
    if (KonturyProgramu().pusty()) p.drawImage(QPointF(0, 0), w.mapa);
    else TObrazMapy::RysujWektorowo(p, w.mapa, QRectF(w.mapa.rect()), linia / skala);
    // The labels as the screen shows them: the text with its light halo.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const EtykietaMapy& e : w.etykiety) {
        QFont f = e.czcionka;
        f.setPixelSize(std::max(1, int(e.wysokosc * 0.7)));
        const QFontMetricsF m(f);
        // Whole inside the picture: a label by the right or bottom edge is moved in as far as
        // this font needs (its halo included).
        const double szer = m.horizontalAdvance(e.tekst) + 4, wys = m.height() + 4;
        const double x = std::max(0.0, std::min(e.polozenie.x(), w.mapa.width() - szer));
        const double y = std::max(0.0, std::min(e.polozenie.y(), w.mapa.height() - wys));
        const QPointF linia0(x + 2, y + 2 + m.ascent());
        QPainterPath tekst;
        tekst.addText(linia0, f, e.tekst);
        p.setPen(QPen(QColor(255, 255, 255, 215), std::max(0.8, f.pixelSize() * 0.22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tekst);
        p.setFont(f);
        p.setPen(e.kolor.isValid() ? e.kolor : QColor(0, 128, 0));
        p.drawText(linia0, e.tekst);
    }
    p.restore();
    return mapa;
}

namespace {

bool NarysujSvgMapy(const WydrukMapy& w, QByteArray* dokument, QString* blad)
{
    const QSize mapa = w.mapa.isNull() ? QSize(916, 864) : w.mapa.size();
    constexpr int kStopka = 34;
    const QSize calosc(mapa.width(), mapa.height() + kStopka);
    const svg::OpisRysunku opis{calosc, QRect(QPoint(0, 0), calosc), 96,
                                w.tytul.isEmpty() ? QStringLiteral("Mapa administracyjna Polski") : w.tytul, AtrybucjaDanych()};
    return RysujSvg(
        opis,
        [&](QPainter& p) {
            p.fillRect(QRect(QPoint(0, 0), calosc), Qt::white);
            RysujMapeWektorowo(p, w, QRectF(0, 0, mapa.width(), mapa.height()), 0.5);
            QFont f = p.font();
            f.setPixelSize(9);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRectF(8, mapa.height() + 2, mapa.width() - 16, kStopka - 4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       AtrybucjaDanych());
        },
        dokument, blad);
}

} // namespace

QByteArray SvgMapy(const WydrukMapy& w)
{
    QByteArray dokument;
    QString blad;
    if (!NarysujSvgMapy(w, &dokument, &blad)) Ostrzezenie(blad);
    return dokument;
}

bool ZapiszMapeSvg(const WydrukMapy& w, const QString& plik, QString* blad)
{
    if (QFileInfo(plik).isDir()) {
        if (blad) *blad = QStringLiteral("Pod tą nazwą jest folder.");
        return false;
    }
    QByteArray dokument;
    QString powod;
    if (NarysujSvgMapy(w, &dokument, &powod) && ZapiszCalyPlik(plik, dokument, &powod)) return true;
    if (blad) *blad = powod.isEmpty() ? QStringLiteral("Nie można zapisać pliku.") : powod;
    return false;
}

} // namespace qor::mapa
