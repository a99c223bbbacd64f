#include "print/modul_svg.h"

#include <QLibrary>

#include "persistence/moduly.h"

namespace qor {

namespace {

struct ModulSvg {
    svg::RysujSvg rysuj = nullptr;
    QString blad; // why it could not be opened (empty when it was)
};

const ModulSvg& modul()
{
    static const ModulSvg m = [] {
        ModulSvg w;
        w.blad = OtworzModul(svg::kPlikModulu, OKREVIA_SVG_Z_PROGRAMU, [&w](QLibrary& b) {
            w.rysuj = reinterpret_cast<svg::RysujSvg>(b.resolve(svg::kFunkcjaRysuj));
            return w.rysuj != nullptr;
        });
        return w;
    }();
    return m;
}

} // namespace

bool RysujSvg(const svg::OpisRysunku& opis, const std::function<void(QPainter&)>& rysuj, QByteArray* dokument, QString* blad)
{
    const ModulSvg& m = modul();
    if (!m.rysuj) {
        if (blad) *blad = QStringLiteral("Brak modułu SVG %1 (%2).").arg(QString::fromLatin1(svg::kPlikModulu), m.blad);
        return false;
    }
    const QByteArray d = m.rysuj(opis, rysuj);
    if (dokument) *dokument = d;
    return true;
}

} // namespace qor
