#pragma once
// "Legenda" (menu "&Widok"): a small panel over the corner of the map area with the area colours
// (land county, city county, marked county) and the two border widths, drawn from the palette
// of the map and the legend table of the county model.
#include <QFrame>

namespace qor::mapa {

class TLegendaMapy : public QFrame {
    Q_OBJECT
public:
    explicit TLegendaMapy(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The rows as shown: the text and, for an area, its colour (an invalid colour for a border
    // row, with its width in pixels).
    struct Wiersz {
        QString tekst;
        QColor kolor;
        int grubosc = 0;
    };
    static QList<Wiersz> Wiersze();

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace qor::mapa
