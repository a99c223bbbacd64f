// The layers hold by construction: every #include "folder/file" across src/ is checked against
// the layer order written in ARCHITECTURE.md (the table under "Layer order"). A file may include
// its own folder and any folder of a lower layer; a folder of the same or a higher layer, or a
// folder the table does not name, is an error.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kZrodla = QStringLiteral(OKREVIA_SOURCE_DIR);

// Folder (relative to src/) -> layer number, from the table in ARCHITECTURE.md.
QMap<QString, int> Warstwy(QString* blad)
{
    QMap<QString, int> w;
    QFile f(kZrodla + QStringLiteral("/ARCHITECTURE.md"));
    if (!f.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("brak ARCHITECTURE.md");
        return w;
    }
    const QStringList linie = QString::fromUtf8(f.readAll()).split(u'\n');
    bool wTabeli = false;
    // | `map/model` | 5 | ...
    static const QRegularExpression wiersz(QStringLiteral("^\\|\\s*`([a-z0-9_/]+)`\\s*\\|\\s*(\\d+)\\s*\\|"));
    for (const QString& l : linie) {
        if (l.startsWith(QLatin1String("## "))) wTabeli = l.startsWith(QLatin1String("## Layer order"));
        if (!wTabeli) continue;
        const auto m = wiersz.match(l);
        if (m.hasMatch()) w.insert(m.captured(1), m.captured(2).toInt());
    }
    if (w.isEmpty()) *blad = QStringLiteral("brak tabeli \"## Layer order\" w ARCHITECTURE.md");
    return w;
}

// The folder of the table a path (relative to src/) belongs to: the longest matching one.
QString Folder(const QMap<QString, int>& warstwy, const QString& sciezka)
{
    QString najlepszy;
    for (auto it = warstwy.cbegin(); it != warstwy.cend(); ++it)
        if (sciezka.startsWith(it.key() + u'/') && it.key().size() > najlepszy.size()) najlepszy = it.key();
    return najlepszy;
}

TEST(Warstwy, KazdyIncludeWSrcSzanujePorzadekWarstw)
{
    QString blad;
    const QMap<QString, int> warstwy = Warstwy(&blad);
    ASSERT_TRUE(blad.isEmpty()) << blad.toStdString();
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+/[^\"]+)\""));
    const QString src = kZrodla + QStringLiteral("/src/");
    QStringList zle;
    int sprawdzonych = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString plik = it.next().mid(src.size());
        const QString folder = Folder(warstwy, plik);
        if (folder.isEmpty()) {
            if (plik.contains(u'/')) zle << QStringLiteral("%1: folder bez wiersza w tabeli warstw").arg(plik);
            continue; // src/main.cpp: the program on top of everything
        }
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << plik.toStdString();
        int nr = 0;
        for (const QByteArray& l : f.readAll().split('\n')) {
            ++nr;
            const auto m = include.match(QString::fromUtf8(l));
            if (!m.hasMatch()) continue;
            const QString cel = m.captured(1);
            const QString folderCelu = Folder(warstwy, cel);
            ++sprawdzonych;
            if (folderCelu.isEmpty())
                zle << QStringLiteral("%1:%2: \"%3\" z folderu spoza tabeli warstw").arg(plik).arg(nr).arg(cel);
            else if (folderCelu != folder && warstwy[folderCelu] >= warstwy[folder])
                zle << QStringLiteral("%1:%2: %3 (warstwa %4) włącza \"%5\" (%6, warstwa %7)")
                           .arg(plik)
                           .arg(nr)
                           .arg(folder)
                           .arg(warstwy[folder])
                           .arg(cel, folderCelu)
                           .arg(warstwy[folderCelu]);
        }
    }
    EXPECT_GT(sprawdzonych, 100);
    EXPECT_TRUE(zle.isEmpty()) << zle.join(u'\n').toStdString();
}

// The table itself: every library folder under src/ has its row.
TEST(Warstwy, KazdyFolderSrcMaWierszWTabeli)
{
    QString blad;
    const QMap<QString, int> warstwy = Warstwy(&blad);
    ASSERT_TRUE(blad.isEmpty()) << blad.toStdString();
    QDirIterator it(kZrodla + QStringLiteral("/src"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString folder = QFileInfo(it.next()).fileName();
        EXPECT_TRUE(warstwy.contains(folder)) << folder.toStdString();
    }
}

} // namespace
