#include "map/model/zrodla.h"

#include <QDir>
#include <QFile>

#include "persistence/srodowisko.h"

namespace qor::mapa {

QString PlikZrodelDanych() { return srodowisko().plikDoOdczytu(QStringLiteral("zrodla_danych.txt")); }

QString AtrybucjaDanych()
{
    static const QString kPrefiks = QStringLiteral("Atrybucja: ");
    QFile f(PlikZrodelDanych());
    // The file is text of a few kilobytes; anything much larger is not ours.
    if (f.open(QIODevice::ReadOnly) && f.size() < (1 << 20)) {
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QString t = l.trimmed();
            if (t.startsWith(kPrefiks) && t.size() > kPrefiks.size()) return t.mid(kPrefiks.size());
        }
    }
    return QStringLiteral(
        "Źródła danych: podział administracyjny TERC (GUS), stan na 1 stycznia 2026 r.; granice powiatów: Państwowy "
        "Rejestr Granic (GUGiK) w opracowaniu RadostW/polish_hexagons (CC BY 4.0), linia brzegu z ppatrzyk/polska-geojson "
        "(MIT); siedziby powiatów: bmorawiec/quiz-powiaty, ryczek02/Polskie-jednostki-administracyjne; kody pocztowe: "
        "GeoNames (CC BY 4.0), GML22/PostCodesMaps (MIT).");
}

} // namespace qor::mapa
