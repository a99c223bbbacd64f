// okrevia_bankgen: the bank directory and the tax offices, written with the program's own classes.
//
//   okrevia_bankgen <source-data folder> <output folder>
//
// From banki_oddzialy.csv (one row per bank unit with a sort code):
//   "oddzialy.dat"  one TMalyBAnk per sort code, ascending: the sort code and a one-line label
//                   made of the bank's short name, the unit's name and its town;
//   "banki.dat"     one TBAnk per bank number, ascending: S[0] the number, S[1] the name, S[2] the
//                   head office's street address, S[3] its postal code, S[4] its town, S[5] its
//                   BIC, S[6] its sort code (the head office is the first unit of type "C-la",
//                   else the bank's first unit).
// From urzedy_skarbowe.csv, urzedy_uzupelnienie.csv and prefiksy_nip_mapowanie.csv:
//   "urzedy.dat"    one TUrzadSkarbowy per office in the order of the office codes: the name in
//                   the usual capitalisation, the town, the office's own NIP prefixes (branch
//                   prefixes left out; of more than two the two lowest) and the office code
//                   (KodUS) in Dodatkowe1.
// The output depends on the source files only.
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "business/banki.h"
#include "business/urzedy.h"
#include "persistence/okna.h"
#include "persistence/porownanie.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "wspolne.h"

using namespace qor::mapgen;

namespace {

constexpr int kNajdluzszaEtykieta = 80;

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

QString BezPodwojnychSpacji(const QString& t) { return t.simplified(); }

// The bank's name as a label starts: the legal form and the long names everyone shortens
// ("Powszechna Kasa Oszczędności Bank Polski Spółka Akcyjna" -> "PKO Bank Polski S.A.").
QString KrotkaNazwaBanku(const QString& nazwa)
{
    static const std::pair<const char16_t*, const char16_t*> skroty[] = {
        {u"S.A. Spółka Akcyjna", u"S.A."},
        {u"(Spółka Akcyjna)", u"S.A."},
        {u"Spółka Akcyjna", u"S.A."},
        {u"Powszechna Kasa Oszczędności Bank Polski", u"PKO Bank Polski"},
        {u"Bank Polska Kasa Opieki", u"Bank Pekao"},
        {u"Spółdzielcza Kasa Oszczędnościowo-Kredytowa", u"SKOK"},
    };
    QString n = BezPodwojnychSpacji(nazwa);
    for (const auto& [dlugi, krotki] : skroty) qor::ZamienWszystko(dlugi, krotki, n);
    return BezPodwojnychSpacji(n);
}

// Whether a unit's name names its town already ("Oddział w Sierpcu ...").
bool NazwaMaMiejscowosc(const QString& jednostka)
{
    return jednostka.contains(QStringLiteral(" w ")) || jednostka.contains(QStringLiteral(" we "))
        || jednostka.startsWith(QStringLiteral("w ")) || jednostka.startsWith(QStringLiteral("we "));
}

// The unit's label: the bank, the unit (without the bank's name repeated in front of it) and the
// town when the unit's name does not hold it. When that is too long for one line, the town goes
// first if the unit's name gives the place anyway, then the unit's name is shortened.
QString Etykieta(const QString& bank, const QString& pelnaNazwaBanku, const QString& jednostka, const QString& miasto)
{
    QString j = BezPodwojnychSpacji(jednostka);
    for (const QString& przedrostek : {BezPodwojnychSpacji(pelnaNazwaBanku), bank}) {
        if (!przedrostek.isEmpty() && qor::ZaczynaSieBezWielkosci(j, przedrostek)) {
            j = j.mid(przedrostek.size());
            while (!j.isEmpty() && (j.front() == u' ' || j.front() == u'-' || j.front() == u',')) j.remove(0, 1);
            break;
        }
    }
    const QString m = BezPodwojnychSpacji(miasto);
    QString ogon = m.isEmpty() || qor::ZawieraBezWielkosci(j, m) || (j.isEmpty() && qor::ZawieraBezWielkosci(bank, m))
                       ? QString()
                       : QStringLiteral(", ") + m;
    auto zloz = [&] { return j.isEmpty() ? bank + ogon : bank + QStringLiteral(", ") + j + ogon; };
    QString wynik = zloz();
    if (wynik.size() > kNajdluzszaEtykieta && NazwaMaMiejscowosc(j)) {
        ogon.clear();
        wynik = zloz();
    }
    if (wynik.size() > kNajdluzszaEtykieta && !j.isEmpty()) {
        const int miejsce = kNajdluzszaEtykieta - 1 - int(bank.size() + 2 + ogon.size());
        if (miejsce >= 24) wynik = bank + QStringLiteral(", ") + qor::Skroc(miejsce, j) + ogon;
    }
    if (wynik.size() > kNajdluzszaEtykieta) wynik = qor::Skroc(kNajdluzszaEtykieta - 1, wynik);
    return wynik;
}

// "URZĄD SKARBOWY W KĘDZIERZYNIE-KOŹLU" -> "Urząd Skarbowy w Kędzierzynie-Koźlu"
QString ZwyklaPisownia(const QString& nazwa)
{
    static const QSet<QString> male = {QStringLiteral("w"), QStringLiteral("we"), QStringLiteral("nad"), QStringLiteral("pod"),
                                       QStringLiteral("z"), QStringLiteral("i")};
    QStringList slowa = BezPodwojnychSpacji(nazwa).split(u' ');
    for (int i = 0; i < slowa.size(); ++i) {
        QStringList czesci = qor::MaleLitery(slowa[i]).split(u'-');
        if (i > 0 && czesci.size() == 1 && male.contains(czesci[0])) {
            slowa[i] = czesci[0];
            continue;
        }
        for (QString& c : czesci)
            if (!c.isEmpty()) c[0] = qor::WielkaLitera(c[0]);
        slowa[i] = czesci.join(u'-');
    }
    return slowa.join(u' ');
}

void Banki(const QDir& zrodla, const QDir& cel)
{
    const TabelaCsv t(zrodla.filePath(QStringLiteral("banki_oddzialy.csv")));
    struct Wiersz {
        QString numer, nrBanku, nazwaBanku, jednostka, typ, miejscowosc, adres, kod, poczta, bic;
    };
    std::vector<Wiersz> w;
    w.reserve(t.liczba());
    QSet<QString> numery;
    for (int i = 0; i < t.liczba(); ++i) {
        Wiersz r{t.pole(i, QStringLiteral("numer_rozliczeniowy")).trimmed(), t.pole(i, QStringLiteral("nr_banku")).trimmed(),
                 t.pole(i, QStringLiteral("nazwa_banku")), t.pole(i, QStringLiteral("nazwa_jednostki")),
                 t.pole(i, QStringLiteral("typ_jednostki")).trimmed(), t.pole(i, QStringLiteral("miejscowosc")),
                 t.pole(i, QStringLiteral("adres")), t.pole(i, QStringLiteral("kod_pocztowy")), t.pole(i, QStringLiteral("poczta")),
                 t.pole(i, QStringLiteral("bic")).trimmed()};
        if (r.numer.size() != 8 || qor::TylkoCyfry(r.numer) != r.numer)
            Przerwij(QStringLiteral("banki_oddzialy.csv, wiersz %1: numer rozliczeniowy \"%2\" nie ma 8 cyfr").arg(i + 2).arg(r.numer));
        if (numery.contains(r.numer)) Przerwij(QStringLiteral("banki_oddzialy.csv: numer %1 powtórzony").arg(r.numer));
        numery.insert(r.numer);
        w.push_back(r);
    }
    std::sort(w.begin(), w.end(), [](const Wiersz& a, const Wiersz& b) { return a.numer < b.numer; });

    // The name of each bank: the one most of its units give, names with uncertain letters ("?")
    // only when there is no other; ties go to the head office's name, then to the lower one.
    struct Bank {
        QMap<QString, int> nazwy;
        const Wiersz* centrala = nullptr;
        const Wiersz* pierwszy = nullptr;
    };
    QMap<int, Bank> banki;
    for (const Wiersz& r : w) {
        Bank& b = banki[r.nrBanku.toInt()];
        ++b.nazwy[BezPodwojnychSpacji(r.nazwaBanku)];
        if (!b.pierwszy) b.pierwszy = &r;
        if (!b.centrala && r.typ == QLatin1String("C-la")) b.centrala = &r;
    }
    QMap<int, QString> nazwaBanku;
    for (auto it = banki.begin(); it != banki.end(); ++it) {
        const Bank& b = *it;
        const Wiersz* c = b.centrala ? b.centrala : b.pierwszy;
        QString najlepsza;
        auto lepsza = [&](const QString& n, int ile, const QString& inna, int ileInnej) {
            const bool pewna = !n.contains(u'?'), pewnaInna = !inna.contains(u'?');
            if (pewna != pewnaInna) return pewna;
            if (ile != ileInnej) return ile > ileInnej;
            const QString zCentrali = BezPodwojnychSpacji(c->nazwaBanku);
            if ((n == zCentrali) != (inna == zCentrali)) return n == zCentrali;
            return n < inna;
        };
        for (auto n = b.nazwy.cbegin(); n != b.nazwy.cend(); ++n)
            if (najlepsza.isEmpty() || lepsza(n.key(), n.value(), najlepsza, b.nazwy.value(najlepsza))) najlepsza = n.key();
        nazwaBanku.insert(it.key(), najlepsza);
    }

    qor::tQorList oddzialy;
    int najdluzsza = 0;
    for (const Wiersz& r : w) {
        const QString pelna = nazwaBanku.value(r.nrBanku.toInt());
        const QString e = Etykieta(KrotkaNazwaBanku(pelna), pelna, r.jednostka, r.miejscowosc);
        najdluzsza = std::max(najdluzsza, int(e.size()));
        oddzialy.Add(new TMalyBAnk(r.numer, e));
    }
    ZapiszListe(oddzialy, cel.filePath(QStringLiteral("oddzialy.dat")));

    qor::tQorList lista;
    for (auto it = banki.cbegin(); it != banki.cend(); ++it) {
        const Wiersz* c = it->centrala ? it->centrala : it->pierwszy;
        auto* b = new TBAnk();
        b->S[0] = c->nrBanku;
        b->S[1] = nazwaBanku.value(it.key());
        b->S[2] = BezPodwojnychSpacji(c->adres);
        b->S[3] = c->kod.trimmed();
        b->S[4] = BezPodwojnychSpacji(c->poczta.isEmpty() ? c->miejscowosc : c->poczta);
        b->S[5] = c->bic;
        b->S[6] = c->numer;
        lista.Add(b);
    }
    ZapiszListe(lista, cel.filePath(QStringLiteral("banki.dat")));
    std::printf("oddzialy.dat: %d jednostek (najdłuższa etykieta %d znaków), banki.dat: %d banków\n", oddzialy.Count(),
                najdluzsza, lista.Count());
}

void Urzedy(const QDir& zrodla, const QDir& cel)
{
    const TabelaCsv urzedy(zrodla.filePath(QStringLiteral("urzedy_skarbowe.csv")));
    const TabelaCsv uzupelnienie(zrodla.filePath(QStringLiteral("urzedy_uzupelnienie.csv")));
    const TabelaCsv mapowanie(zrodla.filePath(QStringLiteral("prefiksy_nip_mapowanie.csv")));
    QSet<QString> filie; // prefixes of former branch offices, given to their parent office
    for (int i = 0; i < mapowanie.liczba(); ++i)
        if (mapowanie.pole(i, QStringLiteral("dopasowanie")) == QLatin1String("F"))
            filie.insert(mapowanie.pole(i, QStringLiteral("prefiks")).trimmed());
    QMap<QString, int> wierszUzupelnienia;
    for (int i = 0; i < uzupelnienie.liczba(); ++i) wierszUzupelnienia.insert(uzupelnienie.pole(i, QStringLiteral("kod_us")), i);

    QMap<QString, int> kolejnosc; // office code -> row, so the order is that of the codes
    for (int i = 0; i < urzedy.liczba(); ++i) kolejnosc.insert(urzedy.pole(i, QStringLiteral("kod_us")).trimmed(), i);

    qor::tQorList lista;
    int tracace = 0;
    for (auto it = kolejnosc.cbegin(); it != kolejnosc.cend(); ++it) {
        const QString kod = it.key();
        auto* u = new TUrzadSkarbowy();
        u->Nazwa = ZwyklaPisownia(urzedy.pole(*it, QStringLiteral("nazwa")));
        u->UstawKodUS(kod);
        const int j = wierszUzupelnienia.value(kod, -1);
        if (j < 0) Przerwij(QStringLiteral("urzedy_uzupelnienie.csv: brak urzędu %1").arg(kod));
        u->Miasto = uzupelnienie.pole(j, QStringLiteral("miasto")).trimmed();
        u->Adres = uzupelnienie.pole(j, QStringLiteral("adres")).trimmed();
        u->KodPocztowy = uzupelnienie.pole(j, QStringLiteral("kod_pocztowy")).trimmed();
        QStringList wlasne;
        for (const QString& p : uzupelnienie.pole(j, QStringLiteral("prefiksy_nip")).split(u' ', Qt::SkipEmptyParts))
            if (!filie.contains(p)) wlasne << p;
        std::sort(wlasne.begin(), wlasne.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        if (wlasne.size() > 2) {
            ++tracace;
            std::printf("urzedy.dat: %s %s traci prefiksy %s\n", qPrintable(kod), qPrintable(u->Nazwa),
                        qPrintable(wlasne.mid(2).join(u' ')));
        }
        u->PrefiksNIP1 = wlasne.value(0);
        u->PrefiksNIP2 = wlasne.value(1);
        lista.Add(u);
    }
    ZapiszListe(lista, cel.filePath(QStringLiteral("urzedy.dat")));
    std::printf("urzedy.dat: %d urzędów, %d z więcej niż dwoma prefiksami\n", lista.Count(), tracace);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) Przerwij(QStringLiteral("Użycie: okrevia_bankgen <folder danych źródłowych> <folder wyników>"));
    qor::OdpowiadaczSkryptowy odpowiadacz; // nothing may be asked or reported here
    qor::ustawOdpowiadacz(&odpowiadacz);
    qor::RejestrujTypyBankow();
    qor::RejestrujTypyUrzedow();
    const QDir zrodla(a[1]);
    const QDir cel(a[2]);
    Banki(zrodla, cel);
    Urzedy(zrodla, cel);
    if (!odpowiadacz.komunikaty().isEmpty()) Przerwij(odpowiadacz.komunikaty().join(QStringLiteral("\n")));
    return 0;
}
