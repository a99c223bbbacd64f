#include "online/powloka.h"

#include "persistence/srodowisko.h"

#include <QDesktopServices>

namespace qor {
namespace {
struct StanPowloki {
    std::function<bool(const QUrl&)> otwieranie;
};
std::function<bool(const QUrl&)>& otwieranie() { return srodowisko().stan<StanPowloki>().otwieranie; }
} // namespace

bool OtworzAdres(const QUrl& adres)
{
    if (!adres.isValid()) return false;
    if (otwieranie()) return otwieranie()(adres);
    return QDesktopServices::openUrl(adres);
}

bool OtworzSciezke(const QString& sciezka) { return OtworzAdres(QUrl::fromLocalFile(sciezka)); }

void UstawOtwieranie(std::function<bool(const QUrl&)> f) { otwieranie() = std::move(f); }

bool OtwieranieZastapione() { return bool(otwieranie()); }

} // namespace qor
