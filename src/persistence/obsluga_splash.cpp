#include "persistence/obsluga_splash.h"

#include "persistence/srodowisko.h"

namespace qor {
namespace {
// What the shell connected for the splash window and the cursor, and the cursor asked for last.
struct StanSplash {
    ObslugaSplash splash;
    ObslugaKursora kursor;
    Kursor biezacy = Kursor::Normalny;
};
StanSplash& stan() { return srodowisko().stan<StanSplash>(); }
} // namespace

Kursor BiezacyKursor() { return stan().biezacy; }

void UstawObslugeSplash(const ObslugaSplash& obsluga) { stan().splash = obsluga; }
void UstawObslugeKursora(const ObslugaKursora& obsluga) { stan().kursor = obsluga; }

void PokazSplash(const QString& tekst)
{
    if (stan().splash.pokaz) stan().splash.pokaz(tekst);
}
void KomunikatSplash(const QString& tekst)
{
    if (stan().splash.komunikat) stan().splash.komunikat(tekst);
    else if (stan().splash.pokaz) stan().splash.pokaz(tekst);
}
void PostepSplash(int pozycja, int maksimum)
{
    if (stan().splash.postep) stan().splash.postep(pozycja, maksimum);
}
void UkryjSplash()
{
    if (stan().splash.ukryj) stan().splash.ukryj();
}
void KoniecSplash()
{
    if (stan().splash.koniec) stan().splash.koniec();
    else UkryjSplash();
}
void UstawKursor(Kursor k)
{
    stan().biezacy = k;
    if (stan().kursor.ustaw) stan().kursor.ustaw(k);
}
void NastepnaKlatkaKursora()
{
    if (stan().kursor.nastepnaKlatka) stan().kursor.nastepnaKlatka();
}

} // namespace qor
