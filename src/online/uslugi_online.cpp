#include "online/uslugi_online.h"

#include "app/aplikacja.h"
#include "app/uslugi.h"
#include "online/About.h"
#include "online/KontaktTechniczny.h"
#include "online/autoakt.h"

namespace qor {

void ZarejestrujUslugiOnline()
{
    ZarejestrujUsluge(QString::fromUtf16(usluga::KontaktTechniczny), [](const QString& produkt) { PokazKontaktTechniczny(produkt); });
    ZarejestrujUsluge(QString::fromUtf16(usluga::OProgramie), [](const QString&) { PokazOProgramie(); });
    ZarejestrujUsluge(QString::fromUtf16(usluga::Aktualizacja), [](const QString& produkt) { AktualizujProgram(produkt); });
    ZarejestrujOknoPrzelacznika(QStringLiteral("/about"), [] { PokazOProgramie(); });
}

} // namespace qor
