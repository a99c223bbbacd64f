#include "setup/okna/setup.h"

#include "app/aplikacja.h"
#include "persistence/start.h"
#include "setup/czcionki.h"
#include "setup/okna/instaluj_mainform.h"
#include "setup/skroty.h"
#include "setup/okna/usuwator_mainform.h"

namespace qor::setup {

void ZarejestrujNarzedziaInstalacji()
{
    ZarejestrujOknoPrzelacznika(QStringLiteral("/instaluj"), [] { PokazInstalator(); });
    ZarejestrujOknoPrzelacznika(QStringLiteral("/usuwator"), [] { PokazUsuwator(); });
    UstawOknoUsuwatora([] { PokazUsuwator(); });
    UstawSprawdzanieSkrotow([] { SprawdzSkroty(); });
    // The fonts come before every window and go after the last one.
    ZarejestrujHak({2, QStringLiteral("Czcionki"),
                    [] {
                        ZainstalujCzcionki();
                        return WynikStartu::Dalej;
                    },
                    [] { OdinstalujCzcionki(); }});
}

} // namespace qor::setup
