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
//                   the usual capitalisation, the town, the first two of its NIP prefixes and the
//                   office code (KodUS) in Dodatkowe1;
//   "urzedy_prefiksy.txt" the further prefixes of offices with more than two (former branches'
//                   prefixes included, given to the office the mapping names), which the
//                   lookup reads beside urzedy.dat.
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

// Whether a name already ends with a company's legal form, Polish or foreign ("S.A.", "S.p.A.",
// "SA/NV", "AB (publ)", "A/S", "Aktiengesellschaft", "plc" ...): a Polish "Spółka Akcyjna" after it
// only translates it.
bool KonczySieFormaPrawna(QString n)
{
    n = n.trimmed();
    while (n.endsWith(u',') || n.endsWith(u'-')) n = n.chopped(1).trimmed();
    static const char16_t* const formy[] = {
        u"S.A.",      u"SA", u"S.A.U.", u"S.p.A.", u"SpA", u"SA/NV",  u"N.V.", u"NV", u"AG", u"Aktiengesellschaft",
        u"AB (publ)", u"AB", u"A/S",    u"ASA",    u"plc", u"p.l.c.", u"Oyj",  u"AS"};
    for (const char16_t* f : formy) {
        const QString forma = QString::fromUtf16(f);
        if (n.size() > forma.size() && n.endsWith(forma, Qt::CaseInsensitive)) {
            const QChar przed = n.at(n.size() - forma.size() - 1);
            if (przed == u' ' || przed == u',' || przed == u')') return true;
        }
    }
    return false;
}

// The bank's name as a label starts: the legal form and the long names everyone shortens
// ("Powszechna Kasa Oszczędności Bank Polski Spółka Akcyjna" -> "PKO Bank Polski S.A."). The
// Polish form after a legal form the name already has is left out ("China Construction Bank
// (Europe) S.A. (Spółka Akcyjna)" -> "China Construction Bank (Europe) S.A.").
QString KrotkaNazwaBanku(const QString& nazwa)
{
    static const std::pair<const char16_t*, const char16_t*> skroty[] = {
        {u"Powszechna Kasa Oszczędności Bank Polski", u"PKO Bank Polski"},
        {u"Bank Polska Kasa Opieki", u"Bank Pekao"},
        {u"Spółdzielcza Kasa Oszczędnościowo-Kredytowa", u"SKOK"},
    };
    QString n = BezPodwojnychSpacji(nazwa);
    for (const char16_t* polska : {u"(Publiczna Spółka Akcyjna)", u"(Spółka Akcyjna)", u"Spółka Akcyjna"}) {
        const QString forma = QString::fromUtf16(polska);
        for (qsizetype i = n.indexOf(forma, 0, Qt::CaseInsensitive); i >= 0; i = n.indexOf(forma, i, Qt::CaseInsensitive)) {
            const bool podwojna = KonczySieFormaPrawna(n.left(i)) || n.startsWith(QStringLiteral("AS "));
            const QString zamiana = podwojna ? QString() : QStringLiteral("S.A.");
            n.replace(i, forma.size(), zamiana);
            i += zamiana.size();
        }
        n = BezPodwojnychSpacji(n);
    }
    for (const auto& [dlugi, krotki] : skroty) qor::ZamienWszystko(dlugi, krotki, n);
    n = BezPodwojnychSpacji(n);
    return BezPodwojnychSpacji(n);
}

// Whether a unit's name names its town already ("Oddział w Sierpcu ...").
bool NazwaMaMiejscowosc(const QString& jednostka)
{
    return jednostka.contains(QStringLiteral(" w ")) || jednostka.contains(QStringLiteral(" we ")) ||
           jednostka.startsWith(QStringLiteral("w ")) || jednostka.startsWith(QStringLiteral("we "));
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
    static const QSet<QString> male = {QStringLiteral("w"),   QStringLiteral("we"), QStringLiteral("nad"),
                                       QStringLiteral("pod"), QStringLiteral("z"),  QStringLiteral("i")};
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
        Wiersz r{t.pole(i, QStringLiteral("numer_rozliczeniowy")).trimmed(),
                 t.pole(i, QStringLiteral("nr_banku")).trimmed(),
                 t.pole(i, QStringLiteral("nazwa_banku")),
                 t.pole(i, QStringLiteral("nazwa_jednostki")),
                 t.pole(i, QStringLiteral("typ_jednostki")).trimmed(),
                 t.pole(i, QStringLiteral("miejscowosc")),
                 t.pole(i, QStringLiteral("adres")),
                 t.pole(i, QStringLiteral("kod_pocztowy")),
                 t.pole(i, QStringLiteral("poczta")),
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
    std::printf("oddzialy.dat: %d jednostek (najdłuższa etykieta %d znaków), banki.dat: %d banków\n", oddzialy.Count(), najdluzsza,
                lista.Count());
}

void Urzedy(const QDir& zrodla, const QDir& cel)
{
    const TabelaCsv urzedy(zrodla.filePath(QStringLiteral("urzedy_skarbowe.csv")));
    const TabelaCsv uzupelnienie(zrodla.filePath(QStringLiteral("urzedy_uzupelnienie.csv")));
    const TabelaCsv mapowanie(zrodla.filePath(QStringLiteral("prefiksy_nip_mapowanie.csv")));
    QMap<QString, int> wierszUzupelnienia;
    for (int i = 0; i < uzupelnienie.liczba(); ++i) wierszUzupelnienia.insert(uzupelnienie.pole(i, QStringLiteral("kod_us")), i);

    // Every prefix of the mapping that names an office goes to that office; a former branch's
    // prefix to the office the mapping gives it (the branch's parent).
    QMap<QString, QStringList> prefiksyUrzedu; // office code -> prefixes
    QSet<QString> widziane;
    for (int i = 0; i < mapowanie.liczba(); ++i) {
        const QString p = mapowanie.pole(i, QStringLiteral("prefiks")).trimmed();
        const QString kod = mapowanie.pole(i, QStringLiteral("kod_us")).trimmed();
        if (kod.isEmpty() || p.isEmpty()) continue;
        if (widziane.contains(p)) Przerwij(QStringLiteral("prefiksy_nip_mapowanie.csv: prefiks %1 powtórzony").arg(p));
        widziane.insert(p);
        prefiksyUrzedu[kod] << p;
    }

    QMap<QString, int> kolejnosc; // office code -> row, so the order is that of the codes
    for (int i = 0; i < urzedy.liczba(); ++i) kolejnosc.insert(urzedy.pole(i, QStringLiteral("kod_us")).trimmed(), i);
    for (auto it = prefiksyUrzedu.cbegin(); it != prefiksyUrzedu.cend(); ++it)
        if (!kolejnosc.contains(it.key()))
            Przerwij(QStringLiteral("prefiksy_nip_mapowanie.csv: brak urzędu %1 w urzedy_skarbowe.csv").arg(it.key()));

    qor::tQorList lista;
    QList<qor::DalszyPrefiksUrzedu> dalsze;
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
        // The office's own prefixes first (those of its own row in ascending order), then the
        // branches' ones; the first two go into the record, the rest into the table beside it.
        QStringList wlasne = uzupelnienie.pole(j, QStringLiteral("prefiksy_nip")).split(u' ', Qt::SkipEmptyParts);
        const QStringList zMapowania = prefiksyUrzedu.value(kod);
        wlasne.erase(std::remove_if(wlasne.begin(), wlasne.end(), [&](const QString& p) { return !zMapowania.contains(p); }), wlasne.end());
        std::sort(wlasne.begin(), wlasne.end());
        QStringList reszta;
        for (const QString& p : zMapowania)
            if (!wlasne.contains(p)) reszta << p;
        std::sort(reszta.begin(), reszta.end());
        const QStringList wszystkie = wlasne + reszta;
        u->PrefiksNIP1 = wszystkie.value(0);
        u->PrefiksNIP2 = wszystkie.value(1);
        for (const QString& p : wszystkie.mid(2)) dalsze.append({p, kod, u->Nazwa, u->Miasto});
        lista.Add(u);
    }
    ZapiszListe(lista, cel.filePath(QStringLiteral("urzedy.dat")));
    std::sort(dalsze.begin(), dalsze.end(),
              [](const qor::DalszyPrefiksUrzedu& a, const qor::DalszyPrefiksUrzedu& b) { return a.prefiks < b.prefiks; });
    QString blad;
    if (!qor::ZapiszDalszePrefiksyUrzedow(cel.filePath(qor::NazwaPlikuDalszychPrefiksow()), dalsze, &blad))
        Przerwij(QStringLiteral("Nie można zapisać tabeli prefiksów: %1").arg(blad));
    std::printf("urzedy.dat: %d urzędów, %d prefiksów NIP (%d w %s)\n", lista.Count(), int(widziane.size()), int(dalsze.size()),
                qPrintable(qor::NazwaPlikuDalszychPrefiksow()));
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
