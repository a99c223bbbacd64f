#include "map/podrecznik.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "app/aplikacja.h"
#include "online/powloka.h"
#include "persistence/komunikaty.h"
#include "persistence/srodowisko.h"

namespace qor::mapa {

QString FolderPodrecznika()
{
    const QFileInfo plik(PlikPomocy());
    if (plik.isFile() && plik.fileName().compare(QLatin1String("index.html"), Qt::CaseInsensitive) == 0) return plik.absolutePath();
    const QString w = ZnajdzPodrecznik(srodowisko().folderProgramu());
    return w.isEmpty() ? QString() : QFileInfo(w).absolutePath();
}

QString StronaPodrecznika(const QWidget* okno)
{
    for (const QWidget* w = okno; w; w = w->parentWidget()) {
        const QString s = w->property("StronaPodrecznika").toString();
        if (!s.isEmpty()) return s;
    }
    if (!okno) return QStringLiteral("index.html");
    const QString nazwa = okno->window()->objectName();
    if (nazwa == QLatin1String("pd")) return QStringLiteral("listy.html#powiaty");
    if (nazwa == QLatin1String("pdMiastaGminy")) return QStringLiteral("listy.html#miasta");
    return QStringLiteral("index.html");
}

bool OtworzPodrecznik(const QString& strona)
{
    const QString folder = FolderPodrecznika();
    const QString plik = strona.section(QLatin1Char('#'), 0, 0);
    const QString kotwica = strona.section(QLatin1Char('#'), 1);
    const QString sciezka = QDir(folder).filePath(plik.isEmpty() ? QStringLiteral("index.html") : plik);
    if (folder.isEmpty() || !QFileInfo(sciezka).isFile()) {
        Komunikat(QStringLiteral("Nie znaleziono podręcznika programu.\r\nZainstaluj program ponownie."));
        return false;
    }
    QUrl adres = QUrl::fromLocalFile(sciezka);
    if (!kotwica.isEmpty()) adres.setFragment(kotwica);
    if (OtworzAdres(adres)) return true;
    Komunikat(QStringLiteral("Nie udało się otworzyć podręcznika w przeglądarce.\r\nPodręcznik jest w pliku ") + sciezka +
              QStringLiteral("."));
    return false;
}

} // namespace qor::mapa
