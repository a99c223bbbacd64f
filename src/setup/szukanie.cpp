#include "setup/szukanie.h"

#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "app/nazwa_aplikacji.h"
#include "persistence/obsluga_splash.h"
#include "persistence/srodowisko.h"

namespace qor::setup {

QString ZUkosnikiem(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

bool PasujeDoMaski(const QString& nazwaPliku, const QString& maska)
{
    struct PamiecMasek {
        QHash<QString, QRegularExpression> wyrazenia;
    };
    QHash<QString, QRegularExpression>& pamiec = srodowisko().stan<PamiecMasek>().wyrazenia;
    auto it = pamiec.find(maska);
    if (it == pamiec.end())
        it = pamiec.insert(maska, QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                                         maska, QRegularExpression::UnanchoredWildcardConversion),
                                                     QRegularExpression::CaseInsensitiveOption));
    const QRegularExpressionMatch m = it->match(nazwaPliku);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == nazwaPliku.size();
}

namespace {

bool lezyW(const QString& sciezka, const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    const QString s = QDir::cleanPath(sciezka);
    return s == f || s.startsWith(ZUkosnikiem(f));
}

struct Przeszukiwanie {
    const Szukanie& s;
    QStringList wynik;
    QSet<QString> znane;
    QSet<QString> odwiedzone;
    int numer = 0;
    bool koniec = false;

    void folder(const QString& sciezka)
    {
        if (koniec) return;
        const QString f = QDir::cleanPath(sciezka);
        for (const QString& p : s.pominiete)
            if (!p.isEmpty() && lezyW(f, p)) return;
        const QFileInfo fi(f);
        if (!fi.isDir() || fi.isSymLink()) return;
        const QString kanon = fi.canonicalFilePath();
        if (odwiedzone.contains(kanon)) return;
        odwiedzone.insert(kanon);
        if (s.wFolderze) s.wFolderze(f, numer);
        ++numer;
        const QDir d(f);
        const QFileInfoList wpisy = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& maska : s.maski) {
            for (const QFileInfo& w : wpisy) {
                if (w.isSymLink() || !w.isFile()) continue;
                if (!PasujeDoMaski(w.fileName(), maska)) continue;
                const QString p = w.absoluteFilePath();
                if (znane.contains(p)) continue;
                znane.insert(p);
                wynik << p;
                if (s.pierwszy) {
                    koniec = true;
                    return;
                }
            }
        }
        if (!s.podfoldery) return;
        const QFileInfoList podfoldery = d.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& p : podfoldery) {
            if (p.isSymLink()) continue;
            if (p.fileName().startsWith(QLatin1String(".Trash"))) continue;
            folder(p.absoluteFilePath());
            if (koniec) return;
        }
    }
};

} // namespace

QStringList SzukajPlikow(const QStringList& foldery, const Szukanie& s)
{
    Szukanie kopia = s;
    kopia.pominiete << srodowisko().folderKosza();
    Przeszukiwanie p{kopia, {}, {}, {}, 0, false};
    for (const QString& f : foldery) {
        if (f.isEmpty()) continue;
        p.folder(f);
        if (p.koniec) break;
    }
    return p.wynik;
}

QStringList FolderySzukania(const QStringList& dodatkowe)
{
    QStringList kandydaci{srodowisko().folderDomowy(), srodowisko().folderInstalacji()};
    if (srodowisko().korzen().isEmpty()) kandydaci << QStringLiteral("/opt/qor") << QDir::homePath() + QStringLiteral("/.local/opt/qor");
    kandydaci << dodatkowe;
    QStringList w;
    for (const QString& k : kandydaci) {
        if (k.isEmpty() || !QFileInfo(k).isDir()) continue;
        const QString c = QDir::cleanPath(k);
        bool wewnatrz = false;
        for (const QString& x : w)
            if (lezyW(c, x)) wewnatrz = true;
        if (wewnatrz) continue;
        // A folder already listed that lies inside this one gives way to it.
        for (qsizetype i = w.size() - 1; i >= 0; --i)
            if (lezyW(w[i], c)) w.removeAt(i);
        w << c;
    }
    return w;
}

bool JestProgramem(const QString& sciezka)
{
    const QFileInfo fi(sciezka);
    if (fi.isSymLink() || !fi.isFile()) return false;
    if (fi.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) return true;
    return fi.isExecutable() && !CzytajBlokWersji(sciezka).isEmpty();
}

bool NazwaProgramuKonczySie(const QString& sciezka, const QString& nazwa)
{
    const QString n = QFileInfo(sciezka).fileName();
    return n.endsWith(nazwa, Qt::CaseInsensitive) || n.endsWith(nazwa + QStringLiteral(".exe"), Qt::CaseInsensitive);
}

void PokazSzukanie(const QString& maska, const QString& folder, int numer)
{
    if (numer < 2) KomunikatSplash(QStringLiteral("Szukam ") + maska + QStringLiteral("...|w ") + folder);
    // The busy cursor moves on through the framework's cursor seam (nothing without a screen).
    NastepnaKlatkaKursora();
}

} // namespace qor::setup
