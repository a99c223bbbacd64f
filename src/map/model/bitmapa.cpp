#include "map/model/bitmapa.h"


// The resource lives in a static library, so it is registered explicitly on first use.
static void ZaladujZasobMapy()
{
    static const bool raz = [] {
        Q_INIT_RESOURCE(okrevia_mapa_bitmapa);
        return true;
    }();
    (void)raz;
}

namespace qor::mapa {

const QList<QRgb>& KoloryBitmapy()
{
    static const QList<QRgb> kolory = {
        qRgb(0x00, 0x00, 0x00), qRgb(0xBF, 0x00, 0x00), qRgb(0x00, 0xBF, 0x00), qRgb(0xBF, 0xBF, 0x00),
        qRgb(0x00, 0x00, 0xBF), qRgb(0xBF, 0x00, 0xBF), qRgb(0x00, 0xBF, 0xBF), qRgb(0xC0, 0xC0, 0xC0),
        qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)};
    return kolory;
}

QImage BitmapaMapy()
{
    static const QImage wzor = [] {
        ZaladujZasobMapy();
        QImage obraz(QStringLiteral(":/mapa/mapa.bmp"));
        if (obraz.isNull() || obraz.format() != QImage::Format_Indexed8 || obraz.colorCount() > 16) return QImage();
        // The file's palette is the standard one; the table is set from the constant so that
        // the colours are exact whatever the reader made of them.
        obraz.setColorTable(KoloryBitmapy());
        return obraz;
    }();
    return wzor.copy();
}

} // namespace qor::mapa
