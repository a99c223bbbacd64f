// qor bank / urzad / urzedy: account numbers and the bank directory ("oddzialy.dat"), the tax
// offices ("urzedy.dat"), both read from the program folder.
#include <QDir>

#include "business/banki.h"
#include "business/urzedy.h"
#include "business/walidacja.h"
#include "persistence/tekst.h"
#include "persistence/srodowisko.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

QString wFolderzeProgramu(const char* plik) { return srodowisko().plikDoOdczytu(QString::fromUtf8(plik)); }

int Bank(Kontekst& k)
{
    const QString konto = k.argumenty.join(QLatin1Char(' ')).trimmed();
    if (konto.isEmpty()) return k.zleArgumenty(QStringLiteral("podaj numer konta, np. qor bank \"PL61 1090 1014 0000 0712 1981 2874\""));
    WczytajOddzialy(wFolderzeProgramu("oddzialy.dat")); // without the file the name says so
    const TBankSkladnikiNumeruKonta p = RozlozKonto(konto);
    k.wyjscie << "kontrolne: " << p.Kontrolne << "\n"
              << "bank: " << p.Bank << "\n"
              << "rachunek: " << p.Rachunek << "\n"
              << "nazwa: " << NazwaBanku(konto) << "\n";
    return 0;
}

bool WczytajUrzedyProgramu(Kontekst& k)
{
    const QString plik = wFolderzeProgramu("urzedy.dat");
    if (WczytajUrzedy(plik)) return true;
    k.bledy << "qor: nie udało się odczytać pliku " << plik << Qt::endl;
    return false;
}

QString Opis(const TUrzadSkarbowy& u)
{
    return QStringList{u.KodUS(), u.Nazwa, u.Miasto, PrefiksyUrzedu(u).join(QLatin1Char(' '))}.join(QStringLiteral(" | "));
}

int Urzad(Kontekst& k)
{
    if (k.argumenty.isEmpty() || k.argumenty.join(QString()).trimmed().isEmpty())
        return k.zleArgumenty(QStringLiteral("podaj NIP (albo jego początek), np. qor urzad 612-000-00-00"));
    if (!WczytajUrzedyProgramu(k)) return 3;
    const QString nip = k.argumenty.join(QString());
    const TUrzadSkarbowy* u = UrzadDlaNIP(nip);
    if (!u) return 1;
    k.wyjscie << Opis(*u) << "\n";
    // A whole number (ten digits or more) that is no valid NIP: its office is that of its
    // prefix, and the number itself is said to be wrong.
    const qsizetype cyfr = TylkoCyfry(nip).size();
    if (cyfr >= 10 && !SprawdzNIP(nip)) {
        if (cyfr == 10) k.wyjscie << "uwaga: sam NIP " << TylkoCyfry(nip) << " jest błędny (zła cyfra kontrolna)\n";
        else k.wyjscie << "uwaga: sam NIP " << TylkoCyfry(nip) << " jest błędny (ma " << cyfr << " cyfr zamiast 10)\n";
    }
    return 0;
}

int UrzedyWszystkie(Kontekst& k)
{
    if (!k.argumenty.isEmpty()) return k.zleArgumenty(QStringLiteral("polecenie urzedy nie ma argumentów"));
    if (!WczytajUrzedyProgramu(k)) return 3;
    for (int i = 0; i < Urzedy()->Count(); ++i)
        if (auto* u = dynamic_cast<TUrzadSkarbowy*>(Urzedy()->Items(i))) k.wyjscie << Opis(*u) << "\n";
    return 0;
}

Rejestracja r1{"bank", "KONTO", "części numeru konta (cyfry kontrolne, numer banku, rachunek) i nazwa oddziału banku", Bank};
Rejestracja r2{"urzad", "NIP",
               "urząd skarbowy numeru NIP: kod, nazwa, miasto, prefiksy (kod 1, gdy żaden); błędny NIP: uwaga w drugim wierszu", Urzad};
Rejestracja r3{"urzedy", "", "wszystkie urzędy skarbowe: kod, nazwa, miasto, prefiksy NIP", UrzedyWszystkie};

} // namespace
} // namespace qor::narzedzie
