// The map generator refuses place names that could not be shown as plain text: a name with
// markup or a control character stops the build with the file, the line and the line's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../tools/mapgen/wspolne.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

QByteArray Czytaj(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source-data folder the build used (OKREVIA_SOURCE_DATA in the build's cache).
QString FolderZrodel()
{
    for (const QString& l : QString::fromUtf8(Czytaj(kBin + QStringLiteral("/../CMakeCache.txt"))).split(u'\n'))
        if (l.startsWith(QStringLiteral("OKREVIA_SOURCE_DATA:"))) return l.section(u'=', 1).trimmed();
    return QStringLiteral(OKREVIA_SOURCE_DIR "/../shared/data");
}

TEST(NazwyMiejsc, ZnacznikiIZnakiSterujaceSaOdrzucane)
{
    using qor::mapgen::BladNazwy;
    EXPECT_TRUE(BladNazwy(QStringLiteral("Bielsko-Biała")).isEmpty());
    EXPECT_TRUE(BladNazwy(QStringLiteral("Nowy Dwór Gdański (gm.)")).isEmpty());
    for (const QString& z : {QStringLiteral("<b>Łódź</b>"), QStringLiteral("A&B"), QStringLiteral("x>y"), QStringLiteral("Ł\tódź"),
                             QStringLiteral("Łódź\r"), QString(QStringLiteral("Łó")) + QChar(0x1B) + QStringLiteral("dź"),
                             QString(QStringLiteral("Łó")) + QChar(0x85) + QStringLiteral("dź"),
                             QString(QStringLiteral("Łó")) + QChar(0x202E) + QStringLiteral("dź"), QStringLiteral("Łódź;1;2")})
        EXPECT_FALSE(BladNazwy(z).isEmpty()) << z.toStdString();
}

TEST(NazwyMiejsc, GeneratorZatrzymujeSieNaWierszuZeZnacznikiem)
{
    const QString zrodla = FolderZrodel();
    QByteArray csv = Czytaj(zrodla + QStringLiteral("/powiaty.csv"));
    ASSERT_FALSE(csv.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* plik : {"powiaty_lad.geojson", "podzial_powiatow.txt"})
        ASSERT_TRUE(QFile::link(zrodla + QLatin1Char('/') + QLatin1String(plik), dir.filePath(QLatin1String(plik))));
    // The third county's name gets a markup tag.
    QList<QByteArray> linie = csv.split('\n');
    ASSERT_GT(linie.size(), 4);
    const QByteArray stara = linie[3];
    const qsizetype przecinek = linie[3].indexOf(',', linie[3].indexOf(',', linie[3].indexOf(',') + 1) + 1);
    linie[3].insert(przecinek + 1, "<i>");
    ASSERT_NE(linie[3], stara);
    {
        QFile f(dir.filePath(QStringLiteral("powiaty.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linie.join('\n'));
    }
    QProcess p;
    p.start(kBin + QStringLiteral("/okrevia_mapgen"),
            {dir.path(), dir.filePath(QStringLiteral("mapa.bmp")), dir.filePath(QStringLiteral("wynik"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString bledy = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(bledy.contains(QStringLiteral("powiaty.csv, wiersz 4:"))) << bledy.toStdString();
    EXPECT_TRUE(bledy.contains(QString::fromUtf8(linie[3]).trimmed())) << bledy.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mapa.bmp"))));
}

} // namespace
