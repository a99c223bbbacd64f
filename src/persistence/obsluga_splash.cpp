#include "persistence/obsluga_splash.h"

namespace qor {
namespace {
ObslugaSplash splash;
ObslugaKursora kursor;
Kursor biezacy = Kursor::Normalny;
} // namespace

Kursor BiezacyKursor() { return biezacy; }

void UstawObslugeSplash(const ObslugaSplash& obsluga) { splash = obsluga; }
void UstawObslugeKursora(const ObslugaKursora& obsluga) { kursor = obsluga; }

void PokazSplash(const QString& tekst)
{
    if (splash.pokaz) splash.pokaz(tekst);
}
void KomunikatSplash(const QString& tekst)
{
    if (splash.komunikat) splash.komunikat(tekst);
    else if (splash.pokaz) splash.pokaz(tekst);
}
void PostepSplash(int pozycja, int maksimum)
{
    if (splash.postep) splash.postep(pozycja, maksimum);
}
void UkryjSplash()
{
    if (splash.ukryj) splash.ukryj();
}
void KoniecSplash()
{
    if (splash.koniec) splash.koniec();
    else UkryjSplash();
}
void UstawKursor(Kursor k)
{
    biezacy = k;
    if (kursor.ustaw) kursor.ustaw(k);
}
void NastepnaKlatkaKursora()
{
    if (kursor.nastepnaKlatka) kursor.nastepnaKlatka();
}

} // namespace qor
