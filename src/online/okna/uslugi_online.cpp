#include "online/okna/uslugi_online.h"

#include "app/aplikacja.h"
#include "app/uslugi.h"
#include "online/okna/About.h"
#include "online/okna/KontaktTechniczny.h"
#include "online/okna/autoakt.h"

namespace qor {

void ZarejestrujUslugiOnline()
{
    ZarejestrujUsluge(QString::fromUtf16(usluga::KontaktTechniczny), [](const QString& produkt) { PokazKontaktTechniczny(produkt); });
    ZarejestrujUsluge(QString::fromUtf16(usluga::OProgramie), [](const QString&) { PokazOProgramie(); });
    ZarejestrujUsluge(QString::fromUtf16(usluga::Aktualizacja), [](const QString& produkt) { AktualizujProgram(produkt); });
    ZarejestrujOknoPrzelacznika(QStringLiteral("/about"), [] { PokazOProgramie(); });
}

} // namespace qor
