#include "setup/zapis_instalacji.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/srodowisko.h"
#include "persistence/zapis.h"

namespace qor::setup {
namespace {

QList<QPair<QString, QString>> czytaj()
{
    QList<QPair<QString, QString>> w;
    QFile f(PlikZapisuInstalacji());
    if (!f.open(QIODevice::ReadOnly)) return w;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const qsizetype t = l.indexOf('\t');
        if (t <= 0) continue;
        w.append({QString::fromUtf8(l.left(t)), QString::fromUtf8(l.mid(t + 1))});
    }
    return w;
}

} // namespace

QString PlikZapisuInstalacji() { return srodowisko().folderKonfiguracji() + QStringLiteral("/zainstalowane.txt"); }

void OdnotujZainstalowany(const QString& sciezka, const QString& rodzaj)
{
    const QString p = QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
    auto w = czytaj();
    if (w.contains({rodzaj, p})) return;
    w.append({rodzaj, p});
    QByteArray b;
    for (const auto& [r, s] : w) b += r.toUtf8() + '\t' + s.toUtf8() + '\n';
    ZapiszCalyPlik(PlikZapisuInstalacji(), b);
}

QStringList Zainstalowane(const QString& rodzaj)
{
    QStringList w;
    for (const auto& [r, s] : czytaj())
        if (r == rodzaj) w << s;
    return w;
}

void ZapomnijInstalacje() { QFile::remove(PlikZapisuInstalacji()); }

QStringList ManifestInstalacji(const QString& korzen)
{
    QFile f(QDir(korzen).filePath(QString::fromLatin1(kManifestInstalacji)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList w;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QString p = QString::fromUtf8(l).trimmed();
        if (p.isEmpty() || p.startsWith(QLatin1Char('/'))) continue;
        const QString c = QDir::cleanPath(p);
        if (c == QLatin1String("..") || c.startsWith(QLatin1String("../"))) continue;
        if (!w.contains(c)) w << c;
    }
    return w;
}

} // namespace qor::setup
