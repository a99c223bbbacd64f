#include "online/modul_sieci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace qor {

const ModulSieci& modulSieci()
{
    static const ModulSieci m = [] {
        ModulSieci w;
        QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (folder.isEmpty()) folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QString plik = QString::fromLatin1(siec::kPlikModulu);
        for (const QString& sciezka : {QDir(folder).filePath(plik),
                                       QDir::cleanPath(folder + QStringLiteral("/" OKREVIA_SIEC_Z_PROGRAMU "/") + plik)}) {
            void* b = dlopen(QFile::encodeName(sciezka).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!b) {
                if (w.blad.isEmpty()) w.blad = QString::fromLocal8Bit(dlerror());
                continue;
            }
            w.utworz = reinterpret_cast<siec::UtworzZaplecze>(dlsym(b, siec::kFunkcjaUtworz));
            w.interfejsy = reinterpret_cast<siec::NazwyInterfejsow>(dlsym(b, siec::kFunkcjaInterfejsy));
            const auto kryptografia = reinterpret_cast<siec::DajKryptografie>(dlsym(b, siec::kFunkcjaKryptografia));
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
