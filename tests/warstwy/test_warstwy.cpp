// The layers hold by construction: every #include "folder/file" across src/ is checked twice.
// Against the layer order written in ARCHITECTURE.md (the table under "Layer order"): a file may
// include its own folder and folders of the same or a lower layer; a higher layer, or a folder the
// table does not name, is an error. And against the libraries the build declares: the header's
// library must be the file's own, one it links (LINK_LIBRARIES), or one passed on by those
// (INTERFACE_LINK_LIBRARIES, followed on). So two modules of one layer may use each other only when
// the build says so.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QHash>
#include <QSet>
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
            if (folderCelu.isEmpty()) zle << QStringLiteral("%1:%2: \"%3\" z folderu spoza tabeli warstw").arg(plik).arg(nr).arg(cel);
            else if (folderCelu != folder && warstwy[folderCelu] > warstwy[folder])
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

// One library of the build: its declared dependencies and its files (relative to src/).
struct Biblioteka {
    QStringList wlasne; // linked by the library itself
    QStringList dalej;  // passed on to its users
};

struct Zaleznosci {
    QHash<QString, Biblioteka> biblioteki;
    QHash<QString, QString> wlasciciel; // file -> library
};

Zaleznosci CzytajZaleznosci(QString* blad)
{
    Zaleznosci z;
    QFile f(QStringLiteral(OKREVIA_ZALEZNOSCI));
    if (!f.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("brak pliku zależności bibliotek ") + f.fileName();
        return z;
    }
    for (const QByteArray& wiersz : f.readAll().split('\n')) {
        if (wiersz.isEmpty()) continue;
        const QStringList pola = QString::fromUtf8(wiersz).split(u'\t');
        if (pola.size() != 4) {
            *blad = QStringLiteral("zły wiersz: ") + QString::fromUtf8(wiersz);
            return z;
        }
        Biblioteka b;
        b.wlasne = pola[1].split(u',', Qt::SkipEmptyParts);
        b.dalej = pola[2].split(u',', Qt::SkipEmptyParts);
        z.biblioteki.insert(pola[0], b);
        for (const QString& plik : pola[3].split(u',', Qt::SkipEmptyParts)) z.wlasciciel.insert(plik, pola[0]);
    }
    return z;
}

// What the sources of a library may include: itself, what it links, and what those pass on.
QSet<QString> Dostepne(const Zaleznosci& z, const QString& biblioteka)
{
    QSet<QString> wynik{biblioteka};
    QStringList doOdwiedzenia = z.biblioteki.value(biblioteka).wlasne;
    while (!doOdwiedzenia.isEmpty()) {
        const QString b = doOdwiedzenia.takeLast();
        if (wynik.contains(b)) continue;
        wynik.insert(b);
        doOdwiedzenia << z.biblioteki.value(b).dalej;
    }
    return wynik;
}

TEST(Warstwy, KazdyIncludeJestZBibliotekiZadeklarowanejWBudowie)
{
    QString blad;
    const Zaleznosci z = CzytajZaleznosci(&blad);
    ASSERT_TRUE(blad.isEmpty()) << blad.toStdString();
    ASSERT_GT(z.biblioteki.size(), 5);
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+/[^\"]+)\""));
    QStringList zle;
    int sprawdzonych = 0;
    for (auto it = z.wlasciciel.cbegin(); it != z.wlasciciel.cend(); ++it) {
        const QString& plik = it.key();
        const QSet<QString> dostepne = Dostepne(z, it.value());
        QFile f(kZrodla + QStringLiteral("/src/") + plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << plik.toStdString();
        int nr = 0;
        for (const QByteArray& l : f.readAll().split('\n')) {
            ++nr;
            const auto m = include.match(QString::fromUtf8(l));
            if (!m.hasMatch()) continue;
            const QString cel = m.captured(1);
            const QString bibliotekaCelu = z.wlasciciel.value(cel);
            if (bibliotekaCelu.isEmpty()) continue; // generated headers, files of no library
            ++sprawdzonych;
            if (!dostepne.contains(bibliotekaCelu))
                zle << QStringLiteral("%1:%2 (%3) włącza \"%4\" z %5, której %3 nie deklaruje")
                           .arg(plik)
                           .arg(nr)
                           .arg(it.value(), cel, bibliotekaCelu);
        }
    }
    EXPECT_GT(sprawdzonych, 100);
    zle.sort();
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
