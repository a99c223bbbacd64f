// qor ustawienia / rejestr / nazwy: the settings store, the registry stores and the names
// built into a program file, for scripts and checks.
#include <QFileInfo>

#include "app/nazwa_aplikacji.h"
#include "persistence/ustawienia.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

int UstawieniaPolecenie(Kontekst& k)
{
    const QStringList& a = k.argumenty;
    if (a.size() == 3 && a[0] == QLatin1String("czytaj")) {
        k.wyjscie << Ustawienia::CzytajTekst(a[1], a[2]) << '\n';
        return 0;
    }
    if (a.size() == 4 && a[0] == QLatin1String("zapisz")) {
        if (Ustawienia::ZapiszTekst(a[1], a[2], a[3])) return 0;
        // One more try (a moment may have freed the disk); then the failure with the file and
        // its reason, and a status that scripts see.
        const QString blad = Ustawienia::BladZapisu();
        QStringList bledy;
        if (Ustawienia::PonowZapisy(&bledy)) return 0;
        k.bledy << "qor: nie zapisano ustawienia " << a[1] << "/" << a[2] << ": " << (bledy.isEmpty() ? blad : bledy.join(QLatin1Char(' ')))
                << Qt::endl;
        return 1;
    }
    return k.zleArgumenty(QStringLiteral("użycie: qor ustawienia czytaj SEKCJA KLUCZ | zapisz SEKCJA KLUCZ WARTOŚĆ"));
}

bool korzen(const QString& t, KorzenRejestru& w)
{
    const QString m = t.toLower();
    if (m == QLatin1String("uzytkownik") || m == QLatin1String("użytkownik") || m == QLatin1String("1")) w = KorzenRejestru::Uzytkownik;
    else if (m == QLatin1String("maszyna") || m == QLatin1String("2")) w = KorzenRejestru::Maszyna;
    else if (m == QLatin1String("uzytkownicy") || m == QLatin1String("użytkownicy") || m == QLatin1String("3"))
        w = KorzenRejestru::Uzytkownicy;
    else if (m == QLatin1String("dynamiczne") || m == QLatin1String("4")) w = KorzenRejestru::Dynamiczne;
    else if (m == QLatin1String("klasy") || m == QLatin1String("0")) w = KorzenRejestru::Klasy;
    else return false;
    return true;
}

int RejestrPolecenie(Kontekst& k)
{
    const QStringList& a = k.argumenty;
    KorzenRejestru r{};
    if (a.size() < 3 || !korzen(a[1], r))
        return k.zleArgumenty(QStringLiteral("użycie: qor rejestr czytaj|wartosci KORZEŃ KLUCZ [NAZWA] "
                                             "(KORZEŃ: uzytkownik, maszyna, uzytkownicy, dynamiczne, klasy)"));
    if (a[0] == QLatin1String("czytaj") && a.size() == 4) {
        const QString v = Rejestr::CzytajWartosc(r, a[2], a[3]);
        if (!Rejestr::OstatniBlad().isEmpty()) {
            k.bledy << "Nie ma klucza " << a[2] << '\n';
            return 1;
        }
        k.wyjscie << v << '\n';
        return 0;
    }
    if (a[0] == QLatin1String("wartosci") && a.size() == 3) {
        for (const QString& n : Rejestr::NazwyWartosci(r, a[2])) k.wyjscie << n << '=' << Rejestr::CzytajWartosc(r, a[2], n) << '\n';
        return 0;
    }
    return k.zleArgumenty(QStringLiteral("użycie: qor rejestr czytaj KORZEŃ KLUCZ NAZWA | wartosci KORZEŃ KLUCZ"));
}

int NazwyPolecenie(Kontekst& k)
{
    if (k.argumenty.size() != 1) return k.zleArgumenty(QStringLiteral("użycie: qor nazwy PLIK_PROGRAMU"));
    const QString plik = k.argumenty[0];
    if (!QFileInfo(plik).isFile()) return k.zleArgumenty(QStringLiteral("nie ma pliku \"%1\"").arg(plik));
    const TNazwaAplikacji n = TNazwaAplikacji::zPliku(plik);
    k.wyjscie << "Pelna: " << n.Pelna << "\nProdukt: " << n.Produkt << "\nFirma: " << n.Firma << "\nWersja: " << n.Wersja
              << "\nOpis: " << n.Opis << "\nUwagi: " << n.Uwagi << '\n';
    return n.Produkt.isEmpty() && n.Firma.isEmpty() ? 1 : 0;
}

Rejestracja r1{"ustawienia", "czytaj SEKCJA KLUCZ | zapisz SEKCJA KLUCZ WARTOŚĆ",
               "czyta albo zapisuje ustawienie (plik qor.ini i rejestr ustawień); kod 1, gdy zapis się nie udał", UstawieniaPolecenie};
Rejestracja r2{"rejestr", "czytaj KORZEŃ KLUCZ NAZWA | wartosci KORZEŃ KLUCZ", "pokazuje wartości rejestru ustawień", RejestrPolecenie};
Rejestracja r3{"nazwy", "PLIK_PROGRAMU", "pokazuje nazwy i wersję wbudowane w plik programu", NazwyPolecenie};

} // namespace
} // namespace qor::narzedzie
