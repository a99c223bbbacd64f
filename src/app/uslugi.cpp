#include "app/uslugi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "persistence/srodowisko.h"

namespace qor {
namespace {
// The services the modules offer each other, and the big copy before an update.
struct StanUslug {
    QHash<QString, Usluga> uslugi;
    DuzaKopiaPrzedAktualizacja duzaKopia;
};
QHash<QString, Usluga>& uslugi() { return srodowisko().stan<StanUslug>().uslugi; }
DuzaKopiaPrzedAktualizacja& duzaKopia() { return srodowisko().stan<StanUslug>().duzaKopia; }
} // namespace

void ZarejestrujUsluge(const QString& nazwa, Usluga usluga)
{
    if (usluga) uslugi().insert(nazwa, std::move(usluga));
    else uslugi().remove(nazwa);
}

bool JestUsluga(const QString& nazwa) { return uslugi().contains(nazwa); }

bool UruchomUsluge(const QString& nazwa, const QString& produkt)
{
    const Usluga u = uslugi().value(nazwa); // a copy: the service may register others while it runs
    if (!u) return false;
    u(produkt);
    return true;
}

void UstawDuzaKopiePrzedAktualizacja(DuzaKopiaPrzedAktualizacja f) { duzaKopia() = std::move(f); }
const DuzaKopiaPrzedAktualizacja& DuzaKopiaPrzedAktualizacji() { return duzaKopia(); }

QString PlikAutostartuAktualizacji()
{
    // The configuration folder is $XDG_CONFIG_HOME/qor; autostart entries live beside it.
    const QDir konfiguracja = QFileInfo(srodowisko().folderKonfiguracji()).dir();
    return konfiguracja.filePath(QStringLiteral("autostart/okrevia-aktualizacja.desktop"));
}

bool UsunAutostartAktualizacji()
{
    const QString plik = PlikAutostartuAktualizacji();
    return !QFileInfo::exists(plik) || QFile::remove(plik);
}

} // namespace qor
