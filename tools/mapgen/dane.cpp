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
#include <type_traits>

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
    // The image the program's own save writes (SaveToFile), put in place as every generated file.
    qor::tQorStream s;
    lista.Store(s);
    ZapiszPlik(sciezka, s.Widok());
}

} // namespace

int main(int argc, char** argv)
{
    UstawPamiec();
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
    if (!reszta.isEmpty()) Przerwij(QStringLiteral("Punkty bez powiatu: ") + reszta.join(QStringLiteral(" | ")));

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
            if (it == wgKlucza.constEnd()) Przerwij(QStringLiteral("Powiat %1 (%2) nie występuje w powiaty.csv").arg(p->Nazwa, w->Nazwa));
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
    // Every row's place is checked, in the order of the rows; then the rows in ascending order of
    // codes (rows of one code keep their order) and of each (code, place) only the first. Codes
    // are read as views into the table, one string made for each code.
    struct Para {
        QStringView kod;
        QString nazwa;
        int wiersz;
    };
    std::vector<Para> pary;
    pary.reserve(size_t(miejscowosci.liczba()));
    const int kolPna = miejscowosci.kolumna(QStringLiteral("pna"));
    const int kolMiejscowosc = miejscowosci.kolumna(QStringLiteral("miejscowosc"));
    for (int i = 0; i < miejscowosci.liczba(); ++i) {
        const QStringView kod = miejscowosci.widok(i, kolPna);
        pary.push_back({kod, miejscowosci.nazwa(i, kolMiejscowosc), i});
    }
    // (the register lists the codes in order already: then there is nothing to sort)
    const auto wgKodu = [](const Para& x, const Para& y) { return x.kod < y.kod; };
    if (!std::is_sorted(pary.begin(), pary.end(), wgKodu)) std::stable_sort(pary.begin(), pary.end(), wgKodu);
    qor::tQorGenericLIst miasta;
    {
        size_t zostaje = 0;
        QSet<QString> wKodzie; // the places of a long run of one code
        for (size_t od = 0; od < pary.size();) {
            size_t doo = od + 1;
            while (doo < pary.size() && pary[doo].kod == pary[od].kod) ++doo;
            const bool dlugi = doo - od > 16;
            if (dlugi) wKodzie.clear();
            const size_t poczatekKodu = zostaje;
            const QString kod = pary[od].kod.toString();
            for (size_t j = od; j < doo; ++j) {
                bool byla = false;
                if (dlugi) {
                    byla = wKodzie.contains(pary[j].nazwa);
                    if (!byla) wKodzie.insert(pary[j].nazwa);
                } else
                    for (size_t k = poczatekKodu; k < zostaje && !byla; ++k) byla = pary[k].nazwa == pary[j].nazwa;
                if (!byla) {
                    miasta.Add(new TMiasto(kod, pary[j].nazwa));
                    if (zostaje != j) pary[zostaje] = std::move(pary[j]);
                    ++zostaje;
                }
            }
            od = doo;
        }
        pary.resize(zostaje);
    }
    ZapiszListe(miasta, cel.filePath(QStringLiteral("Miasta.dat")));

    // The code list: every code of pna_powiaty.csv once, in ascending order, with its places (as
    // in Miasta.dat, in order, joined by ", ") and its counties (sorted, each once, joined by ' ').
    TabelaCsv pnaPowiaty(zrodla.filePath(QStringLiteral("pna_powiaty.csv")));
    struct KodPowiat {
        QStringView kod, teryt;
    };
    std::vector<KodPowiat> kodyPowiatow;
    kodyPowiatow.reserve(size_t(pnaPowiaty.liczba()));
    const int kolKod = pnaPowiaty.kolumna(QStringLiteral("pna"));
    const int kolTeryt = pnaPowiaty.kolumna(QStringLiteral("teryt_powiatu"));
    for (int i = 0; i < pnaPowiaty.liczba(); ++i) kodyPowiatow.push_back({pnaPowiaty.widok(i, kolKod), pnaPowiaty.widok(i, kolTeryt)});
    const auto wgKoduP = [](const KodPowiat& x, const KodPowiat& y) { return x.kod < y.kod; };
    if (!std::is_sorted(kodyPowiatow.begin(), kodyPowiatow.end(), wgKoduP))
        std::stable_sort(kodyPowiatow.begin(), kodyPowiatow.end(), wgKoduP);
    // Texts joined by a separator (one text is taken as it is).
    auto zlacz = [](const auto& czesci, size_t od, size_t doo, auto tekst, QStringView separator) {
        if (doo == od) return QString();
        if (doo == od + 1) {
            if constexpr (std::is_same_v<std::decay_t<decltype(tekst(czesci[od]))>, QString>) return QString(tekst(czesci[od]));
            else return tekst(czesci[od]).toString();
        }
        qsizetype dlugosc = separator.size() * qsizetype(doo - od - 1);
        for (size_t j = od; j < doo; ++j) dlugosc += QStringView(tekst(czesci[j])).size();
        QString w;
        w.reserve(dlugosc);
        for (size_t j = od; j < doo; ++j) {
            if (j > od) w += separator;
            w += tekst(czesci[j]);
        }
        return w;
    };
    qor::tQorGenericLIst lista;
    size_t miejsce = 0; // the first place of Miasta.dat whose code is not below the code at hand
    std::vector<QStringView> teryty;
    for (size_t od = 0; od < kodyPowiatow.size();) {
        size_t doo = od + 1;
        while (doo < kodyPowiatow.size() && kodyPowiatow[doo].kod == kodyPowiatow[od].kod) ++doo;
        const QStringView kod = kodyPowiatow[od].kod;
        while (miejsce < pary.size() && pary[miejsce].kod < kod) ++miejsce;
        const size_t pierwszeMiejsce = miejsce;
        while (miejsce < pary.size() && pary[miejsce].kod == kod) ++miejsce;
        teryty.clear();
        for (size_t j = od; j < doo; ++j) teryty.push_back(kodyPowiatow[j].teryt);
        std::sort(teryty.begin(), teryty.end());
        teryty.erase(std::unique(teryty.begin(), teryty.end()), teryty.end());
        auto* k = new TKodItem();
        k->S[0] = kod.toString();
        k->S[1] = zlacz(
            pary, pierwszeMiejsce, miejsce, [](const Para& p) -> const QString& { return p.nazwa; }, u", ");
        k->S[2] = zlacz(
            teryty, 0, teryty.size(), [](QStringView t) { return t; }, u" ");
        lista.Add(k);
        od = doo;
    }
    ZapiszListe(lista, cel.filePath(QStringLiteral("Kody.dat")));

    std::printf("woj1999.dat: %d województw, %d powiatów; Miasta.dat: %d miejscowości; Kody.dat: %d kodów\n", wynik.wojewodztwa, liczba,
                int(pary.size()), lista.Count());
    qor::ustawOdpowiadacz(nullptr);
    // Everything is written: the process ends here, without taking apart the tens of thousands
    // of records one by one (their memory goes back with the process).
    std::fflush(nullptr);
    std::_Exit(0);
}
