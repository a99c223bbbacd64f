#include "business/banki.h"

#include <QDir>
#include <QHash>

#include "business/walidacja.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/opcje_kont.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"

void TMalyBAnk::Load(qor::tQorStream& s)
{
    NumerRozliczeniowy = s.ReadString();
    Nazwa = s.ReadString();
}

void TMalyBAnk::Store(qor::tQorStream& s)
{
    s.WriteString(NumerRozliczeniowy);
    s.WriteString(Nazwa);
}

void TMalyBAnk::ExportString(QChar separator, QString& wynik) { wynik = NumerRozliczeniowy + separator + Nazwa; }

QStringList TMalyBAnk::NazwyPol() const { return {QStringLiteral("NumerRozliczeniowy"), QStringLiteral("Nazwa")}; }

namespace qor {
namespace {

// Inserts `znak` at the 1-based positions, each only when the text reaches that position then
// (so a short text never gets trailing spaces).
QString zeSpacjami(QString t, std::initializer_list<int> pozycje)
{
    for (int p : pozycje)
        if (t.size() >= p) t.insert(p - 1, QLatin1Char(' '));
    return t;
}

// The sort-code index of `Oddzialy`: sort code -> position of its first unit. Rebuilt whenever
// the list is another one, was read again or changed its items.
struct IndeksOddzialow {
    const tQorList* lista = nullptr;
    const void* dane = nullptr;
    int liczba = -1;
    const tQorTrwaly* pierwszy = nullptr;
    const tQorTrwaly* ostatni = nullptr;
    QHash<QString, int> pozycje;

    bool aktualny(const tQorList* l) const
    {
        const int n = l->Count();
        return lista == l && liczba == n && dane == l->items().data() && pierwszy == (n ? l->Items(0) : nullptr) &&
               ostatni == (n ? l->Items(n - 1) : nullptr);
    }
    void zbuduj(const tQorList* l)
    {
        pozycje.clear();
        const int n = l->Count();
        pozycje.reserve(n);
        for (int i = 0; i < n; ++i)
            if (auto* b = dynamic_cast<const TMalyBAnk*>(l->Items(i))) {
                if (!pozycje.contains(b->NumerRozliczeniowy)) pozycje.insert(b->NumerRozliczeniowy, i);
            } // the first wins
        lista = l;
        liczba = n;
        dane = l->items().data();
        pierwszy = n ? l->Items(0) : nullptr;
        ostatni = n ? l->Items(n - 1) : nullptr;
    }
};

void zapomnij(tQorList*& l, IndeksOddzialow& indeks)
{
    if (!l) return;
    UserLists().removeAll(l);
    ReferenceLists().removeAll(l);
    if (indeks.lista == l) indeks = IndeksOddzialow{};
    l->FreeAll();
    delete l;
    l = nullptr;
}

// The open lists `Banki` and `Oddzialy` and the index of the units; a fresh state closes them.
struct StanBankow {
    tQorList* banki = nullptr;
    tQorList* oddzialy = nullptr;
    IndeksOddzialow indeks;
    StanBankow() = default;
    StanBankow(const StanBankow&) = delete;
    StanBankow& operator=(const StanBankow&) = delete;
    ~StanBankow()
    {
        zapomnij(banki, indeks);
        zapomnij(oddzialy, indeks);
    }
};
StanBankow& stan() { return srodowisko().stan<StanBankow>(); }
IndeksOddzialow& indeks() { return stan().indeks; }
void zapomnij(tQorList*& l) { zapomnij(l, indeks()); }

// The folder the banks' files are looked for in first: the program folder, or the documents
// folder when the program runs from the desktop.
QString folderBankow()
{
    QString f = DataFolder(); // shipped files are read from the program folder in its place
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

tQorList* otworz(int rodzaj, const QString& plik)
{
    const QString sciezka = ResolveDataPath(rodzaj, folderBankow() + plik, true);
    QString nazwa = sciezka;
    return tQorList::Otworz(rodzaj, nazwa);
}

} // namespace

void RejestrujTypyBankow()
{
    if (!FindTypeById(32071)) RegisterType<TBAnk>(32071, QStringLiteral("TBAnk"));
    if (!FindTypeById(32095)) RegisterType<TMalyBAnk>(32095, QStringLiteral("TMalyBAnk"));
}

tQorList* Banki() { return stan().banki; }
tQorList* Oddzialy() { return stan().oddzialy; }

void OtworzBazeBankow()
{
    if (!FindTypeById(32071)) RegisterType<TBAnk>(32071, QStringLiteral("TBAnk"));
    if (!stan().banki) stan().banki = otworz(kRodzajBankow, QStringLiteral("banki.dat"));
    if (!FindTypeById(32095)) RegisterType<TMalyBAnk>(32095, QStringLiteral("TMalyBAnk"));
    if (!stan().oddzialy) stan().oddzialy = otworz(kRodzajOddzialow, QStringLiteral("oddzialy.dat"));
}

void ZamknijBazeBankow()
{
    zapomnij(stan().banki);
    zapomnij(stan().oddzialy);
    DataPaths()[kRodzajBankow].clear();
    DataPaths()[kRodzajOddzialow].clear();
}

bool WczytajOddzialy(const QString& plik)
{
    RejestrujTypyBankow();
    zapomnij(stan().oddzialy);
    stan().oddzialy = new tQorList();
    return stan().oddzialy->LoadFromFile(plik, false);
}

void ZarejestrujBanki()
{
    DodajRejestracjeTypow(QStringLiteral("banki"), &RejestrujTypyBankow);
    ZarejestrujHakBazy(5, QStringLiteral("banki"), QStringLiteral("Odczytuję bazę banków..."), &OtworzBazeBankow, &ZamknijBazeBankow);
}

TBankSkladnikiNumeruKonta RozlozKonto(const QString& konto)
{
    TBankSkladnikiNumeruKonta p;
    const QString d = TylkoCyfry(konto);
    const bool bankPo2 = SprawdzNumerBanku(d.mid(2, 8));
    const bool bankNa1 = SprawdzNumerBanku(d.left(8));
    enum class Postac { Brak, Krajowa, Stara, Niepewna } postac = Postac::Brak;
    if (bankPo2) {
        const bool suma = SprawdzKonto(d);
        if (bankNa1) postac = suma && !konto.contains(QLatin1Char('-')) ? Postac::Krajowa : Postac::Stara;
        else postac = suma ? Postac::Krajowa : Postac::Niepewna;
    } else if (bankNa1) {
        postac = Postac::Stara;
    }
    switch (postac) {
    case Postac::Krajowa:
        p.Kontrolne = d.left(2);
        p.Bank = d.mid(2, 8);
        p.Rachunek = d.mid(10);
        break;
    case Postac::Stara:
        p.Bank = d.left(8);
        p.Rachunek = d.mid(8);
        break;
    case Postac::Niepewna:
        // A sort code where the national form has it, but the checksum fails: shown as it is.
        p.Kontrolne = p.Bank = p.Rachunek = QStringLiteral("?");
        return p;
    case Postac::Brak: break;
    }

    if (p.Kontrolne.isEmpty()) {
        // The old form typed as SORTCODE-ACCOUNT with more hyphens: the account keeps them.
        if (!p.Bank.isEmpty() && Pole(QLatin1Char('-'), 1, konto) == p.Bank && konto.count(QLatin1Char('-')) > 1 && konto.size() > 8 &&
            konto.at(8) == QLatin1Char('-')) {
            p.Bank = konto.left(8);
            p.Rachunek = konto.mid(9);
        }
    } else {
        p.Bank = TylkoCyfry(p.Bank);
        p.Rachunek = TylkoCyfry(p.Rachunek);
        if (!BiezaceOpcjeNumerowKont().IBANciurkiem) p.Rachunek = zeSpacjami(p.Rachunek, {5, 10, 15});
    }

    if (!konto.isEmpty() && p.Bank.isEmpty() && p.Rachunek.isEmpty() && TrwaWydrukNaDrukarce()) {
        const bool przerwac = KomunikatDwa(QStringLiteral("Podany numer konta nie jest prawidłowy, nie może zostać użyty. Przerwać?"),
                                           konto + QStringLiteral("\r\n") + QStringLiteral("Możesz kontynuować na własną ") +
                                               QStringLiteral("odpowiedzialność, ale takie zlecenie płatnicze i tak zostanie odrzucone."));
        if (przerwac) ZglosBlad(QStringLiteral("Przerwano."));
        p.Bank = Pole(QLatin1Char('-'), 1, konto);
        p.Rachunek = konto.mid(p.Bank.size());
    }
    return p;
}

QString NazwaBanku(const QString& konto)
{
    if (konto.isEmpty()) return QStringLiteral("-");
    const TBankSkladnikiNumeruKonta p = RozlozKonto(konto);
    QString klucz = p.Bank;
    if (klucz.isEmpty()) klucz = konto.contains(QLatin1Char('-')) ? konto.left(8) : konto.mid(2, 8);
    tQorList* l = stan().oddzialy;
    if (l) l->EnsureLoaded();
    if (!l || l->Count() == 0) return QStringLiteral("» brak bazy banków");
    IndeksOddzialow& ix = indeks();
    if (!ix.aktualny(l)) ix.zbuduj(l);
    const auto it = ix.pozycje.constFind(klucz);
    if (it == ix.pozycje.constEnd()) return QStringLiteral("» nie rozpoznany bank");
    return static_cast<const TMalyBAnk*>(l->Items(*it))->Nazwa;
}

QString FormatujKonto(const QString& kontrolne, const QString& bank, const QString& rachunek)
{
    if (!BiezaceOpcjeNumerowKont().IBANdzielonyCo4) return kontrolne + bank + rachunek;
    return kontrolne + QLatin1Char(' ') + zeSpacjami(TylkoCyfry(bank), {5}) + QLatin1Char(' ') +
           zeSpacjami(TylkoCyfry(rachunek), {5, 10, 15});
}

} // namespace qor
