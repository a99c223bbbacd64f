// qor kopia: backups for scripted and scheduled use, without questions.
#include <QLoggingCategory>

#include "app/qorbackup.h"
#include "persistence/okna.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

int KopiaPolecenie(Kontekst& k)
{
    const QStringList& a = k.argumenty;
    const bool zReferencyjnymi = a.contains(QStringLiteral("--z-referencyjnymi"));
    if (a.isEmpty() || a[0] != QLatin1String("duza") || a.size() != (zReferencyjnymi ? 2 : 1))
        return k.zleArgumenty(QStringLiteral("użycie: qor kopia duza [--z-referencyjnymi]"));
    // Nobody is asked: a data file found in an unexpected place is left alone (not adopted).
    OdpowiadaczSkryptowy nikt;
    nikt.ustawDomyslna(QStringLiteral("uwaga"), 2);
    nikt.ustawDomyslna(QStringLiteral("wybierzZListy"), -1);
    ustawOdpowiadacz(&nikt);
    WczytajUstawieniaKopii();
    // The command says why a copy failed in its own line: the framework's warning of the same
    // reason is not printed as well.
    QLoggingCategory::setFilterRules(QStringLiteral("qor.warning=false"));
    const bool ok = ZrobDuzaKopie(QString(), QString(), false, false, zReferencyjnymi);
    ustawOdpowiadacz(nullptr);
    if (!ok) {
        QString blad = BladDuzejKopii();
        blad.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        k.bledy << "qor: nie udało się wykonać kopii zapasowej" << (blad.isEmpty() ? QString() : QStringLiteral(": ") + blad) << Qt::endl;
        return 1;
    }
    k.wyjscie << OstatniaDuzaKopia() << '\n';
    return 0;
}

Rejestracja r{"kopia", "duza [--z-referencyjnymi]",
              "wykonuje dużą kopię zapasową wszystkich plików danych (bez pytań) i wypisuje jej ścieżkę", KopiaPolecenie};

} // namespace
} // namespace qor::narzedzie
