// Yes/no values of the settings store written as "TAK"/"NIE".
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"

namespace qor {

bool CzytajTakNie(const QString& sekcja, const QString& klucz, bool domyslna)
{
    const QString t = Ustawienia::CzytajTekst(sekcja, klucz, QString());
    if (t.trimmed().isEmpty()) return domyslna;
    return CzyTakUstawien(t.trimmed());
}

void ZapiszTakNie(const QString& sekcja, const QString& klucz, bool wartosc)
{
    Ustawienia::ZapiszTekst(sekcja, klucz, TakNieWielkie(wartosc));
}

} // namespace qor
