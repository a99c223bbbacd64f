#include "online/modul_sieci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace qor {

const ModulSieci& modulSieci()
{
    static const ModulSieci m = [] {
        ModulSieci w;
        QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (folder.isEmpty()) folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QString plik = QString::fromLatin1(siec::kPlikModulu);
        for (const QString& sciezka :
             {QDir(folder).filePath(plik), QDir::cleanPath(folder + QStringLiteral("/" OKREVIA_SIEC_Z_PROGRAMU "/") + plik)}) {
            // Qt's library loader, by the module's full path (never a search by name); the
            // module stays loaded for the rest of the run.
            QLibrary b(sciezka);
            if (!b.load()) {
                if (w.blad.isEmpty()) w.blad = b.errorString();
                continue;
            }
            w.utworz = reinterpret_cast<siec::UtworzZaplecze>(b.resolve(siec::kFunkcjaUtworz));
            w.interfejsy = reinterpret_cast<siec::NazwyInterfejsow>(b.resolve(siec::kFunkcjaInterfejsy));
            const auto kryptografia = reinterpret_cast<siec::DajKryptografie>(b.resolve(siec::kFunkcjaKryptografia));
            if (w.utworz && w.interfejsy && kryptografia) {
                w.kryptografia = kryptografia();
                w.blad.clear();
                break;
            }
            w.utworz = nullptr;
            w.interfejsy = nullptr;
            w.blad = sciezka + QStringLiteral(": brak funkcji modułu");
        }
        return w;
    }();
    return m;
}

} // namespace qor
