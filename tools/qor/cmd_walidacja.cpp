// qor sprawdz / nrb / ean: the checksum routines of identifiers and accounts.
#include "business/walidacja.h"
#include "polecenia.h"

using namespace qor::narzedzie;

namespace {

int sprawdz(Kontekst& k)
{
    if (k.argumenty.size() < 2)
        return k.zleArgumenty(QStringLiteral("podaj rodzaj (nip, pesel, regon, bank, ean, konto) i tekst do sprawdzenia"));
    const QString rodzaj = k.argumenty.at(0).toLower();
    const QString tekst = k.argumenty.mid(1).join(QLatin1Char(' '));
    bool wynik;
    if (rodzaj == QLatin1String("nip")) wynik = qor::SprawdzNIP(tekst);
    else if (rodzaj == QLatin1String("pesel")) wynik = qor::SprawdzPESEL(tekst);
    else if (rodzaj == QLatin1String("regon")) wynik = qor::SprawdzREGON(tekst);
    else if (rodzaj == QLatin1String("bank")) wynik = qor::SprawdzNumerBanku(tekst);
    else if (rodzaj == QLatin1String("ean")) wynik = qor::SprawdzEAN13(tekst);
    else if (rodzaj == QLatin1String("konto")) wynik = qor::SprawdzKonto(tekst);
    else return k.zleArgumenty(QStringLiteral("nieznany rodzaj \"%1\" (nip, pesel, regon, bank, ean, konto)").arg(rodzaj));
    k.wyjscie << (wynik ? "tak" : "nie") << "\n";
    return 0;
}

int nrb(Kontekst& k)
{
    QStringList a = k.argumenty;
    const bool litery = a.removeAll(QStringLiteral("--pl")) > 0;
    if (a.size() != 1) return k.zleArgumenty(QStringLiteral("podaj numer banku i konto w postaci NUMERBANKU-KONTO"));
    k.wyjscie << qor::NumerNRB(a.first(), litery) << "\n";
    return 0;
}

int ean(Kontekst& k)
{
    if (k.argumenty.isEmpty()) return k.zleArgumenty(QStringLiteral("podaj co najmniej 12 cyfr kodu"));
    k.wyjscie << qor::CyfraKontrolnaEAN13(k.argumenty.join(QString())) << "\n";
    return 0;
}

Rejestracja r1{"sprawdz", "nip|pesel|regon|bank|ean|konto TEKST", "sprawdza sumę kontrolną numeru; wypisuje \"tak\" albo \"nie\"", sprawdz};
Rejestracja r2{"nrb", "NUMERBANKU-KONTO [--pl]", "buduje numer rachunku z cyframi kontrolnymi (z --pl: z literami kraju)", nrb};
Rejestracja r3{"ean", "TEKST", "wypisuje cyfrę kontrolną kodu EAN-13 z jego pierwszych 12 cyfr", ean};

} // namespace
