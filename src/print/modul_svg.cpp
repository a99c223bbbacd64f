#include "print/modul_svg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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
        QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (folder.isEmpty()) folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QString plik = QString::fromLatin1(svg::kPlikModulu);
        for (const QString& sciezka :
             {QDir(folder).filePath(plik), QDir::cleanPath(folder + QStringLiteral("/" OKREVIA_SVG_Z_PROGRAMU "/") + plik)}) {
            // Qt's library loader, by the module's full path (never a search by name); the
            // module stays loaded for the rest of the run.
            QLibrary b(sciezka);
            if (!b.load()) {
                if (w.blad.isEmpty()) w.blad = b.errorString();
                continue;
            }
            w.rysuj = reinterpret_cast<svg::RysujSvg>(b.resolve(svg::kFunkcjaRysuj));
            if (w.rysuj) {
                w.blad.clear();
                break;
            }
            w.blad = sciezka + QStringLiteral(": brak funkcji modułu");
        }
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
