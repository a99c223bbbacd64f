// qor cab: cabinet archives (big backups, data sets): list, extract one entry, create.
#include <QDir>
#include <QFileInfo>

#include "app/cab/qorcab.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {


// An entry name on one line of the listing: control characters (a newline, a tab that would
// split the columns) and the backslash written as escapes ("\n", "\t", "\\", "\x1b").
QString nazwaNaLinii(const QString& n)
{
    QString w;
    w.reserve(n.size());
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        if (u == u'\\') w += QStringLiteral("\\\\");
        else if (u == u'\n') w += QStringLiteral("\\n");
        else if (u == u'\r') w += QStringLiteral("\\r");
        else if (u == u'\t') w += QStringLiteral("\\t");
        else if (u < 32 || u == 127 || (u >= 0x80 && u < 0xA0)) w += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else w += c;
    }
    return w;
}

// A message on one line: its line breaks become spaces, other control characters (of a hostile
// entry name) escapes.
QString jednaLinia(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QString w;
    for (const QChar c : t) w += (c.unicode() < 32 || c.unicode() == 127) ? nazwaNaLinii(QString(c)) : QString(c);
    return w;
}

int blad(Kontekst& k, const QString& tekst)
{
    k.bledy << "qor: " << jednaLinia(tekst) << Qt::endl;
    return 1;
}

int CabPolecenie(Kontekst& k)
{
    QStringList a = k.argumenty;
    const QString uzycie = QStringLiteral(
        "użycie: qor cab lista PLIK | rozpakuj PLIK WPIS FOLDER | utworz PLIK [--bez-kompresji] PLIKI...");
    if (a.isEmpty()) return k.zleArgumenty(uzycie);
    const QString co = a.takeFirst();
    TCABFile cab;
    try {
        if (co == QLatin1String("lista") && a.size() == 1) {
            cab.CABFile = a[0];
            cab.ReadContents();
            for (const TCABFileEntry& e : cab.CABFileContents)
                k.wyjscie << nazwaNaLinii(e.Name) << '\t' << e.Size << '\t'
                          << (e.DateTime.isValid() ? e.DateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("-"))
                          << '\n';
            return 0;
        }
        if (co == QLatin1String("rozpakuj") && a.size() == 3) {
            cab.CABFile = a[0];
            cab.TargetPath = a[2];
            if (!QFileInfo(a[2]).isDir()) return blad(k, QStringLiteral("nie ma folderu \"%1\"").arg(a[2]));
            cab.ReadContents();
            if (!cab.Extract(a[1])) return blad(k, cab.OstatniBlad());
            k.wyjscie << QDir(a[2]).absoluteFilePath(cab.CABFileContents.Find(a[1])->Name) << '\n';
            return 0;
        }
        if (co == QLatin1String("utworz") && a.size() >= 2) {
            cab.CABFile = a.takeFirst();
            if (a.removeAll(QStringLiteral("--bez-kompresji")) > 0) cab.CompressionType = typNone;
            if (a.isEmpty()) return k.zleArgumenty(uzycie);
            for (const QString& p : a) cab.CABFileContents.Add(p);
            cab.Create();
            k.wyjscie << QFileInfo(cab.CABFile).absoluteFilePath() << '\n';
            return 0;
        }
    } catch (const Blad& e) {
        return blad(k, e.tekst());
    }
    return k.zleArgumenty(uzycie);
}

Rejestracja r{"cab", "lista PLIK | rozpakuj PLIK WPIS FOLDER | utworz PLIK [--bez-kompresji] PLIKI...",
              "archiwa CAB kopii zapasowych i zestawów danych: wpisy (nazwa, rozmiar, data), rozpakowanie wpisu, utworzenie", CabPolecenie};

} // namespace
} // namespace qor::narzedzie
