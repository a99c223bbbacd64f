#include "map/legenda.h"

#include <QPainter>

#include "map/model/bitmapa.h"
#include "map/model/powiaty.h"

namespace qor::mapa {

namespace {
constexpr int kMargines = 8, kProbka = 22, kWiersz = 18;
}

TLegendaMapy::TLegendaMapy(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pLegenda"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF2, 0xE3));
    setPalette(p);
    // Its size comes when it is shown (TeKarvo::polozLegende).
}

QList<TLegendaMapy::Wiersz> TLegendaMapy::Wiersze()
{
    const auto& l = Legenda();
    return {{l[1].nazwa, QColor(l[1].kolor), 0},
            {l[0].nazwa, QColor(l[0].kolor), 0},
            {QStringLiteral("powiat zaznaczony"), QColor(l[4].kolor), 0},
            {l[2].nazwa, QColor(), 1},
            {QStringLiteral("granica województwa"), QColor(), 2}};
}

QSize TLegendaMapy::sizeHint() const
{
    const QFontMetrics m(font());
    int szer = m.horizontalAdvance(QStringLiteral("Legenda"));
    for (const Wiersz& w : Wiersze()) szer = std::max(szer, kProbka + 6 + m.horizontalAdvance(w.tekst));
    return QSize(szer + 2 * kMargines, kMargines * 2 + kWiersz * (int(Wiersze().size()) + 1));
}

void TLegendaMapy::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    QFont gruba = font();
    gruba.setBold(true);
    p.setFont(gruba);
    p.setPen(Qt::black);
    int y = kMargines;
    p.drawText(QRect(kMargines, y, width() - 2 * kMargines, kWiersz), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Legenda"));
    p.setFont(font());
    const QColor czarny(PaletaMapy()[0]);
    for (const Wiersz& w : Wiersze()) {
        y += kWiersz;
        const QRect probka(kMargines, y + 3, kProbka, kWiersz - 6);
        if (w.kolor.isValid()) {
            p.fillRect(probka, w.kolor);
            p.setPen(QPen(czarny, 1));
            p.drawRect(probka.adjusted(0, 0, -1, -1));
        } else {
            p.fillRect(probka, QColor(PaletaMapy()[11]));
            p.fillRect(QRect(probka.left(), probka.center().y() - w.grubosc / 2, probka.width(), w.grubosc), czarny);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(probka.right() + 6, y, width() - probka.right() - 6 - kMargines, kWiersz), Qt::AlignLeft | Qt::AlignVCenter,
                   w.tekst);
    }
}

} // namespace qor::mapa
