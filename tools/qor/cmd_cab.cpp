// qor cab: cabinet archives (big backups, data sets): list, extract one entry, create.
#include <QDir>
#include <QFileInfo>

#include "app/cab/qorcab.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

QString jednaLinia(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return t;
}

int blad(Kontekst& k, const QString& tekst)
{
    k.bledy << "qor: " << jednaLinia(tekst) << Qt::endl;
    return 1;
}

int CabPolecenie(Kontekst& k)
{
    QStringList a = k.argumenty;
    const QString uzycie = QStringLiteral("użycie: qor cab lista PLIK | rozpakuj PLIK WPIS FOLDER | utworz PLIK [--bez-kompresji] PLIKI...");
    if (a.isEmpty()) return k.zleArgumenty(uzycie);
    const QString co = a.takeFirst();
    TCABFile cab;
    try {
        if (co == QLatin1String("lista") && a.size() == 1) {
            cab.CABFile = a[0];
            cab.ReadContents();
            for (const TCABFileEntry& e : cab.CABFileContents)
                k.wyjscie << e.Name << '\t' << e.Size << '\t'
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
              "archiwa CAB kopii zapasowych i zestawów danych: wpisy (nazwa, rozmiar, data), rozpakowanie wpisu, utworzenie",
              CabPolecenie};

} // namespace
} // namespace qor::narzedzie
