// okrevia_dane: the county data file and the postal database, made with the program's own code.
//
//   okrevia_dane <source-data folder> <output folder>
//
// Reads "powiaty.win" and "punkty.dat" (made by okrevia_mapgen in the output folder):
//   1. the county data builder builds the tree from "powiaty.win";
//   2. the points are read from "punkty.dat";
//   3. each county gets its seat (Miasto: nominative, Siedziba: locative) from powiaty.csv and
//      its postal codes (KodyPocztowe, separated by spaces) from powiaty_pna.csv;
//   4. the tree is written to "woj1999.dat" exactly as the program saves it.
// Then "Miasta.dat" (TMiasto records in ascending order of codes, from pna_miejscowosci.csv)
// and "Kody.dat" (one TKodItem per postal code: code, places, county TERYT codes).
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "map/model/budowniczy.h"
#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "persistence/generyczne.h"
#include "persistence/okna.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "postal/kody.h"
#include "wspolne.h"

using namespace qor::mapgen;

namespace {

void ZapiszListe(qor::tQorList& lista, const QString& sciezka)
{
    qor::tQorStream s;
    lista.Store(s);
    try {
        s.SaveToFile(sciezka);
    } catch (const std::exception& e) {
        Przerwij(QStringLiteral("Nie można zapisać pliku %1: %2").arg(sciezka, QString::fromUtf8(e.what())));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) Przerwij(QStringLiteral("Użycie: okrevia_dane <folder danych źródłowych> <folder wyników>"));
    const QDir zrodla(a[1]);
    const QDir cel(a[2]);

    qor::OdpowiadaczSkryptowy odpowiadacz; // nothing may be asked or reported here
    qor::ustawOdpowiadacz(&odpowiadacz);
    RejestrujTypyPowiatow();
    qor::poczta::RejestrujTypyKodow();

    // 1-2. Builder and points.
    qor::mapa::WynikBudowy wynik;
    QStringList reszta;
    try {
        wynik = qor::mapa::ZbudujPowiaty(cel.filePath(QStringLiteral("powiaty.win")));
        reszta = qor::mapa::OdczytajPunkty(cel.filePath(QStringLiteral("punkty.dat")));
    } catch (const std::exception& e) {
        Przerwij(QString::fromUtf8(e.what()));
    }
    if (!odpowiadacz.komunikaty().isEmpty())
        Przerwij(QStringLiteral("Budowa powiatów zgłosiła: ") + odpowiadacz.komunikaty().join(QStringLiteral(" | ")));
    if (!reszta.isEmpty())
        Przerwij(QStringLiteral("Punkty bez powiatu: ") + reszta.join(QStringLiteral(" | ")));

    // 3. Seats and postal codes, matched by voivodeship, name and kind.
    TabelaCsv powiaty(zrodla.filePath(QStringLiteral("powiaty.csv")));
    QMap<QString, int> wgKlucza;
    auto klucz = [](const QString& woj, const QString& nazwa, int rodzaj) {
        return woj + QLatin1Char('|') + nazwa + QLatin1Char('|') + QString::number(rodzaj);
    };
    for (int i = 0; i < powiaty.liczba(); ++i)
        wgKlucza.insert(klucz(powiaty.nazwa(i, QStringLiteral("wojewodztwo")), powiaty.nazwa(i, QStringLiteral("nazwa")),
                              powiaty.pole(i, QStringLiteral("rodzaj_kod")).toInt()),
                        i);
    TabelaCsv kody(zrodla.filePath(QStringLiteral("powiaty_pna.csv")));
    QMap<QString, QString> kodyPowiatu;
    for (int i = 0; i < kody.liczba(); ++i)
        kodyPowiatu.insert(kody.pole(i, QStringLiteral("teryt_powiatu")), kody.pole(i, QStringLiteral("kody")));

    QString poprzedni;
    int liczba = 0;
    for (int i = 0; i < LiczbaWojewodztw(); ++i) {
        TWojewodztwo* w = WojewodztwoNr(i);
        for (int j = 0; j < w->LiczbaPowiatow(); ++j) {
            TPowiat* p = w->Powiat(j);
            const auto it = wgKlucza.constFind(klucz(w->Nazwa, p->Nazwa, p->Rodzaj));
            if (it == wgKlucza.constEnd())
                Przerwij(QStringLiteral("Powiat %1 (%2) nie występuje w powiaty.csv").arg(p->Nazwa, w->Nazwa));
            const QString teryt = powiaty.pole(*it, QStringLiteral("teryt"));
            if (teryt <= poprzedni) Przerwij(QStringLiteral("Powiat %1 nie jest w kolejności TERYT").arg(teryt));
            poprzedni = teryt;
            p->Miasto = powiaty.nazwa(*it, QStringLiteral("siedziba"));
            p->Siedziba = powiaty.nazwa(*it, QStringLiteral("siedziba_miejscownik"));
            p->KodyPocztowe = kodyPowiatu.value(teryt);
            if (p->KodyPocztowe.isEmpty()) Przerwij(QStringLiteral("Powiat %1 nie ma kodów pocztowych").arg(teryt));
            if (p->Punkt.isNull()) Przerwij(QStringLiteral("Powiat %1 nie ma punktu na mapie").arg(teryt));
            ++liczba;
        }
    }
    if (liczba != powiaty.liczba() || wynik.powiaty != liczba)
        Przerwij(QStringLiteral("Zbudowano %1 powiatów, w powiaty.csv jest %2").arg(liczba).arg(powiaty.liczba()));

    // 4. The county data file.
    ZapiszListe(*Wojewodztwa, cel.filePath(QStringLiteral("woj1999.dat")));

    // Towns by postal code.
    TabelaCsv miejscowosci(zrodla.filePath(QStringLiteral("pna_miejscowosci.csv")));
    struct Para { QString kod, nazwa; int wiersz; };
    std::vector<Para> pary;
    QHash<QString, QStringList> miejscaKodu;
    QSet<QString> byly;
    for (int i = 0; i < miejscowosci.liczba(); ++i) {
        const QString kod = miejscowosci.pole(i, QStringLiteral("pna"));
        const QString nazwa = miejscowosci.nazwa(i, QStringLiteral("miejscowosc"));
        if (byly.contains(kod + QLatin1Char('|') + nazwa)) continue;
        byly.insert(kod + QLatin1Char('|') + nazwa);
        pary.push_back({kod, nazwa, i});
        miejscaKodu[kod] << nazwa;
    }
    std::stable_sort(pary.begin(), pary.end(), [](const Para& x, const Para& y) { return x.kod < y.kod; });
    qor::tQorGenericLIst miasta;
    for (const Para& p : pary) miasta.Add(new TMiasto(p.kod, p.nazwa));
    ZapiszListe(miasta, cel.filePath(QStringLiteral("Miasta.dat")));

    // The code list: every code with its places and counties.
    TabelaCsv pnaPowiaty(zrodla.filePath(QStringLiteral("pna_powiaty.csv")));
    QMap<QString, QStringList> powiatyKodu;
    for (int i = 0; i < pnaPowiaty.liczba(); ++i) {
        QStringList& l = powiatyKodu[pnaPowiaty.pole(i, QStringLiteral("pna"))];
        const QString t = pnaPowiaty.pole(i, QStringLiteral("teryt_powiatu"));
        if (!l.contains(t)) l << t;
    }
    qor::tQorGenericLIst lista;
    for (auto it = powiatyKodu.cbegin(); it != powiatyKodu.cend(); ++it) {
        auto* k = new TKodItem();
        k->S[0] = it.key();
        k->S[1] = miejscaKodu.value(it.key()).join(QStringLiteral(", "));
        QStringList t = it.value();
        t.sort();
        k->S[2] = t.join(QLatin1Char(' '));
        lista.Add(k);
    }
    ZapiszListe(lista, cel.filePath(QStringLiteral("Kody.dat")));

    std::printf("woj1999.dat: %d województw, %d powiatów; Miasta.dat: %d miejscowości; Kody.dat: %d kodów\n",
                wynik.wojewodztwa, liczba, int(pary.size()), lista.Count());
    qor::ustawOdpowiadacz(nullptr);
    return 0;
}
