// qor powiat / miejscowosc / miasta: the county searches over "woj1999.dat" and the town
// lookup over "Miasta.dat", both read from the program folder. `miejscowosc` searches as the
// window does: letter case and the marks of letters ignored, whole names first, and the places
// of "Miasta.dat" found through their postal codes.
#include <QDir>

#include "map/model/powiaty.h"
#include "map/model/szukanie.h"
#include "persistence/srodowisko.h"
#include "polecenia.h"
#include "postal/kody.h"

namespace qor::narzedzie {
namespace {

// Reads the county tree; false (with a message) when there is nothing to search.
bool WczytajDrzewo(Kontekst& k)
{
    RejestrujTypyPowiatow();
    NowaListaWojewodztw();
    const QString plik = PlikWojewodztw();
    bool dobrze = false;
    try {
        dobrze = Wojewodztwa->LoadFromFile(plik, false) && Wojewodztwa->Count() > 0;
    } catch (const std::exception&) {
        dobrze = false;
    }
    if (!dobrze) k.bledy << "qor: nie udało się odczytać pliku " << plik << Qt::endl;
    return dobrze;
}

int Wypisz(Kontekst& k, const QList<mapa::WynikSzukania>& powiaty)
{
    for (const mapa::WynikSzukania& w : powiaty)
        k.wyjscie << OpisPowiatu(w.powiat).split(QStringLiteral("\r\n")).join(QStringLiteral(" | ")) << "\n";
    k.wyjscie.flush();
    return powiaty.isEmpty() ? 1 : 0;
}

int Powiat(Kontekst& k)
{
    if (k.argumenty.size() != 1 || k.argumenty[0].isEmpty())
        return k.zleArgumenty(QStringLiteral("podaj jeden kod pocztowy (lub jego część), np. qor powiat 59-700"));
    if (!WczytajDrzewo(k)) return 3;
    return Wypisz(k, mapa::ZnajdzPowiatyKodu(k.argumenty[0]));
}

int Miejscowosc(Kontekst& k)
{
    if (k.argumenty.isEmpty() || k.argumenty.join(QLatin1Char(' ')).trimmed().isEmpty())
        return k.zleArgumenty(QStringLiteral("podaj nazwę miejscowości, np. qor miejscowosc Bolesławiec"));
    if (!WczytajDrzewo(k)) return 3;
    // The postal towns database, when it is there (without it the counties' own texts only).
    poczta::WczytajMiasta(QDir(srodowisko().folderProgramu()).filePath(QStringLiteral("Miasta.dat")));
    return Wypisz(k, mapa::ZnajdzPowiatyMiejscowosci(k.argumenty.join(QLatin1Char(' '))));
}

int Miasta(Kontekst& k)
{
    if (k.argumenty.size() != 1 || k.argumenty[0].isEmpty())
        return k.zleArgumenty(QStringLiteral("podaj jeden kod pocztowy w postaci NN-NNN, np. qor miasta 59-700"));
    const QString plik = srodowisko().plikDoOdczytu(QStringLiteral("Miasta.dat"));
    if (!poczta::WczytajMiasta(plik)) {
        k.bledy << "qor: nie udało się odczytać pliku " << plik << Qt::endl;
        return 3;
    }
    const QString wynik = MiastaDlaKodu(k.argumenty[0]);
    if (wynik.isEmpty()) return 1;
    k.wyjscie << wynik << "\n";
    k.wyjscie.flush();
    return 0;
}

Rejestracja r1{"powiat", "KOD", "Powiaty, których kody pocztowe zawierają KOD (opis powiatu w jednym wierszu)", Powiat};
Rejestracja r2{"miejscowosc", "NAZWA",
               "Powiaty, w których występuje miejscowość lub gmina NAZWA (bez względu na wielkość liter i polskie znaki)", Miejscowosc};
Rejestracja r3{"miasta", "KOD", "Miejscowości o kodzie pocztowym KOD (z bazy Miasta.dat)", Miasta};

} // namespace
} // namespace qor::narzedzie
