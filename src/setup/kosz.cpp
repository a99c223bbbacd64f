#include "setup/kosz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "persistence/srodowisko.h"
#include "persistence/zegar.h"

namespace qor::setup {

WynikKosza DoKosza(const QString& plik, QString* blad)
{
    const QFileInfo fi(plik);
    if (fi.isSymLink() || !fi.isFile()) {
        if (blad) *blad = QStringLiteral("To nie jest zwykły plik.");
        return WynikKosza::Blad;
    }
    const QString kosz = srodowisko().folderKosza();
    if (!QDir().mkpath(kosz + QStringLiteral("/files")) || !QDir().mkpath(kosz + QStringLiteral("/info"))) {
        if (blad) *blad = QStringLiteral("Nie mogę utworzyć folderu Kosza.");
        return WynikKosza::Blad;
    }
    const QString sciezka = fi.absoluteFilePath();
    const QString baza = fi.fileName();
    // A free name: the info file is created exclusively, so two deletions never share it.
    QString nazwa = baza;
    QString info;
    int fd = -1;
    for (int i = 1; i < 10000; ++i) {
        info = kosz + QStringLiteral("/info/") + nazwa + QStringLiteral(".trashinfo");
        if (!QFileInfo::exists(kosz + QStringLiteral("/files/") + nazwa)) {
            fd = ::open(QFile::encodeName(info).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd >= 0) break;
            if (errno != EEXIST) break;
        }
        nazwa = fi.completeBaseName() + QStringLiteral(".%1").arg(i) + (fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
    }
    if (fd < 0) {
        if (blad) *blad = QString::fromLocal8Bit(std::strerror(errno));
        return WynikKosza::Blad;
    }
    const QByteArray tresc = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(sciezka, "/") +
                             "\nDeletionDate=" + Zegar::teraz().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + "\n";
    const bool zapisane = ::write(fd, tresc.constData(), size_t(tresc.size())) == tresc.size();
    ::close(fd);
    const QString cel = kosz + QStringLiteral("/files/") + nazwa;
    if (zapisane && ::rename(QFile::encodeName(sciezka).constData(), QFile::encodeName(cel).constData()) == 0) return WynikKosza::WKoszu;
    const int e = errno;
    QFile::remove(info);
    if (zapisane && e == EXDEV) {
        // Another file system: the desktop keeps a Trash there of its own.
        if (srodowisko().korzen().isEmpty() && QFile::moveToTrash(sciezka)) return WynikKosza::WKoszu;
        return WynikKosza::BrakKosza;
    }
    if (blad) *blad = QString::fromLocal8Bit(std::strerror(e));
    return WynikKosza::Blad;
}

} // namespace qor::setup
