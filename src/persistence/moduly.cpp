#include "persistence/moduly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace qor {

QString OtworzModul(const char* plik, const char* wzgledny, const std::function<bool(QLibrary&)>& pobierz)
{
    QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (folder.isEmpty()) folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString nazwa = QString::fromLatin1(plik);
    QString blad;
    for (const QString& sciezka :
         {QDir(folder).filePath(nazwa), QDir::cleanPath(folder + QLatin1Char('/') + QString::fromLatin1(wzgledny) + QLatin1Char('/') + nazwa)}) {
        QLibrary b(sciezka);
        if (!b.load()) {
            if (blad.isEmpty()) blad = b.errorString();
            continue;
        }
        if (pobierz(b)) return QString();
        blad = sciezka + QStringLiteral(": brak funkcji modułu");
    }
    return blad;
}

} // namespace qor
