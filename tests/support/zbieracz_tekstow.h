#pragma once
// The texts a painter draws, recorded in order by replaying onto a device of the given size at
// 96 dpi that draws nothing: for tests of what a page picture, a print job or a markup renders.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QTransform>
#include <vector>

namespace qor::test {

// One text item in device coordinates: its baseline point, the width and height it covers,
// whether it is rotated, its text and font.
struct TekstRysunku {
    QPointF p;
    qreal szerokosc = 0, wysokosc = 0;
    bool obrocony = false;
    QString tekst;
    QFont font;
    qreal koniec() const { return p.x() + szerokosc; }
};

class ZbieraczTekstow : public QPaintEngine {
public:
    ZbieraczTekstow() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override
    {
        const QTransform m = painter()->transform();
        teksty.push_back({m.map(p), t.width() * m.m11(), (t.ascent() + t.descent()) * m.m22(), m.type() > QTransform::TxScale, t.text(),
                          t.font()});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<TekstRysunku> teksty;
};

class UrzadzenieZbierajace : public QPaintDevice {
public:
    UrzadzenieZbierajace(int szerokosc, int wysokosc) : szerokosc_(szerokosc), wysokosc_(wysokosc) {}
    QPaintEngine* paintEngine() const override { return &silnik; }
    mutable ZbieraczTekstow silnik;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return szerokosc_;
        case PdmHeight: return wysokosc_;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        default: return 1;
        }
    }

private:
    int szerokosc_, wysokosc_;
};

} // namespace qor::test
