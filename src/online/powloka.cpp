#include "online/powloka.h"

#include <QDesktopServices>

namespace qor {
namespace {
std::function<bool(const QUrl&)>& otwieranie()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}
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
