#include "setup/czcionki.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMap>

#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"

namespace qor::setup {
namespace {
// File path -> font id of each file this run registered.
QMap<QString, int>& zarejestrowane()
{
    static QMap<QString, int> m;
    return m;
}
} // namespace

QStringList PlikiCzcionek()
{
    return {QStringLiteral("tahoma.ttf"),   QStringLiteral("tahomabd.ttf"), QStringLiteral("georgia.ttf"),
            QStringLiteral("georgiab.ttf"), QStringLiteral("georgiai.ttf"), QStringLiteral("georgiaz.ttf")};
}

QString FolderCzcionek()
{
    QString f = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki"));
    if (f.isEmpty()) f = qor::srodowisko().folderProgramu(); // the fonts that come with the program
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

void ZainstalujCzcionki()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QString folder = FolderCzcionek();
    for (const QString& nazwa : PlikiCzcionek()) {
        const QString plik = folder + nazwa;
        if (zarejestrowane().contains(plik)) continue;
        const QFileInfo fi(plik);
        if (!fi.isFile()) continue;
        const int id = QFontDatabase::addApplicationFont(plik);
        // Registered only when the file held exactly one font.
        if (id < 0) continue;
        if (QFontDatabase::applicationFontFamilies(id).size() != 1) {
            QFontDatabase::removeApplicationFont(id);
            continue;
        }
        zarejestrowane().insert(plik, id);
    }
}

void OdinstalujCzcionki()
{
    for (auto it = zarejestrowane().cbegin(); it != zarejestrowane().cend(); ++it) QFontDatabase::removeApplicationFont(it.value());
    zarejestrowane().clear();
}

QStringList ZarejestrowaneCzcionki() { return zarejestrowane().keys(); }

} // namespace qor::setup
