#include "map/model/bitmapa.h"

#include "map/model/paleta.h"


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
    static const QList<QRgb> kolory = [] {
        QList<QRgb> k;
        for (quint32 c : kPaleta16) k.append(qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF));
        return k;
    }();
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
