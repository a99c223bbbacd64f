#include "map/model/szukanie.h"
#include "persistence/srodowisko.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "map/model/powiaty.h"
#include "persistence/dziennik.h"
#include "postal/kody.h"

namespace qor::mapa {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The compared texts of one county, kept with the texts they were made from.
struct Klucze {
    QString nazwa, miasta, gminy, miasto;     // as they were
    QString kNazwa, kMiasta, kGminy, kMiasto; // KluczSzukania of each
};

// The compared names of the postal towns database: key -> indices of its items.
struct KluczeMiast {
    const tQorList* lista = nullptr;
    const void* pierwszy = nullptr; // a list read again at the same address is another list
    int liczba = -1;
    QHash<QString, QList<int>> indeksy;
};

struct PamiecSzukania {
    QHash<const TPowiat*, Klucze> powiaty;
    KluczeMiast miasta;
};
PamiecSzukania& pamiec() { return srodowisko().stan<PamiecSzukania>(); }

void Odswiez(QString& zrodlo, QString& klucz, const QString& tekst)
{
    // Texts assigned from one another share their data, so an unchanged text compares at once.
    if (zrodlo != tekst || (klucz.isNull() && !tekst.isNull())) {
        zrodlo = tekst;
        klucz = KluczSzukania(tekst);
    }
}

const Klucze& KluczePowiatu(PamiecSzukania& m, const TPowiat& p)
{
    Klucze& k = m.powiaty[&p];
    Odswiez(k.nazwa, k.kNazwa, p.Nazwa);
    Odswiez(k.miasta, k.kMiasta, p.Miasta);
    Odswiez(k.gminy, k.kGminy, p.Gminy);
    Odswiez(k.miasto, k.kMiasto, p.Miasto);
    return k;
}

// Whether `szukany` is one whole line of `linie` (lines ended by CR LF, the last maybe not).
bool JestLinia(const QString& linie, const QString& szukany)
{
    for (qsizetype od = linie.indexOf(szukany); od >= 0; od = linie.indexOf(szukany, od + 1)) {
        const qsizetype koniec = od + szukany.size();
        const bool poczatekLinii = od == 0 || linie.at(od - 1) == u'\n' || linie.at(od - 1) == u'\r';
        const bool koniecLinii = koniec == linie.size() || linie.at(koniec) == u'\r' || linie.at(koniec) == u'\n';
        if (poczatekLinii && koniecLinii) return true;
    }
    return false;
}

// Rank of a county found by a name (0 best), see szukanie.h.
int Ranga(const TPowiat& p, const Klucze& k, const QString& szukany)
{
    if (p.Rodzaj == 0 && (k.kNazwa == szukany || k.kMiasto == szukany)) return 0;
    if (k.kMiasto == szukany) return 1;
    if (k.kNazwa == szukany || JestLinia(k.kMiasta, szukany) || JestLinia(k.kGminy, szukany)) return 2;
    return 3;
}

template <class Pasuje>
QList<WynikSzukania> Znajdz(const PostepSzukania& postep, Pasuje&& pasuje)
{
    QList<WynikSzukania> wyniki;
    PrzejdzDrzewo(
        [&](int iw, TWojewodztwo&) {
            if (postep) postep(iw);
        },
        [&](int, TWojewodztwo& w, int, TPowiat& p) {
            try {
                if (pasuje(p)) wyniki.append({TekstWyniku(p, w), &p});
            } catch (...) {
                // a county that cannot be read is skipped
                Ostrzezenie(QStringLiteral("Szukanie pominęło powiat, którego nie dało się odczytać."));
            }
        });
    return wyniki;
}

const QHash<QString, QList<int>>& KluczeBazyMiast(tQorList& lista)
{
    KluczeMiast& m = pamiec().miasta;
    const void* pierwszy = lista.Count() > 0 ? static_cast<const void*>(lista.Items(0)) : nullptr;
    if (m.lista == &lista && m.liczba == lista.Count() && m.pierwszy == pierwszy) return m.indeksy;
    m.lista = &lista;
    m.pierwszy = pierwszy;
    m.liczba = lista.Count();
    m.indeksy.clear();
    for (int i = 0; i < m.liczba; ++i)
        if (auto* t = dynamic_cast<TMiasto*>(lista.Items(i)); t && !t->Kod.isEmpty())
            m.indeksy[KluczSzukania(t->Nazwa.trimmed())].append(i);
    return m.indeksy;
}
} // namespace

QString KluczSzukania(QStringView tekst)
{
    static const QString z = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString na = QStringLiteral("acelnoszzacelnoszz");
    QString w(tekst.size(), Qt::Uninitialized);
    QChar* d = w.data();
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        const char16_t u = c.unicode();
        if (u < 0x80) {
            d[i] = (u >= 'A' && u <= 'Z') ? QChar(char16_t(u + 32)) : c;
            continue;
        }
        if (const qsizetype j = z.indexOf(c); j >= 0) {
            d[i] = na.at(j);
            continue;
        }
        // Other letters with marks (é, ü, č): the letter the mark sits on.
        QChar m = c.toLower();
        if (m.decompositionTag() == QChar::Canonical) {
            const QString r = m.decomposition();
            if (!r.isEmpty() && !r.at(0).isSurrogate()) m = r.at(0).toLower();
        }
        d[i] = m;
    }
    return w;
}

QString NaglowekWynikow(const QString& szukany, int liczba)
{
    const int d = liczba % 10, s = liczba % 100;
    const QString powiaty = liczba == 1                                ? QStringLiteral("powiat")
                            : (d >= 2 && d <= 4 && (s < 12 || s > 14)) ? QStringLiteral("powiaty")
                                                                       : QStringLiteral("powiatów");
    return QStringLiteral("Szukano „%1”: znaleziono %2 %3").arg(szukany).arg(liczba).arg(powiaty);
}

QString TekstWyniku(const TPowiat& p, const TWojewodztwo& w) { return QStringLiteral("%1 (%2, woj. %3)").arg(p.Nazwa, p.Miasto, w.Nazwa); }

QList<WynikSzukania> ZnajdzPowiatyKodu(const QString& tekst, const PostepSzukania& postep)
{
    const QString kod = poczta::UjednolicKod(tekst);
    if (kod.isEmpty()) return {};
    return Znajdz(postep, [&](TPowiat& p) { return p.KodyPocztowe.contains(kod); });
}

QList<WynikSzukania> ZnajdzPowiatyMiejscowosci(const QString& nazwa, const PostepSzukania& postep)
{
    const QString szukana = KluczSzukania(nazwa.trimmed());
    if (szukana.isEmpty()) return {};
    PamiecSzukania& m = pamiec(); // once, not for every county
    QList<WynikSzukania> wyniki = Znajdz(postep, [&](TPowiat& p) {
        const Klucze& k = KluczePowiatu(m, p);
        return k.kNazwa.contains(szukana) || k.kMiasta.contains(szukana) || k.kGminy.contains(szukana) || k.kMiasto.contains(szukana);
    });
    // Each result's rank, worked out once; the order within a rank stays the tree's.
    QList<int> rangi;
    rangi.reserve(wyniki.size());
    for (const WynikSzukania& r : wyniki) rangi.append(Ranga(*r.powiat, KluczePowiatu(m, *r.powiat), szukana));
    QList<qsizetype> porzadek(wyniki.size());
    for (qsizetype i = 0; i < porzadek.size(); ++i) porzadek[i] = i;
    std::stable_sort(porzadek.begin(), porzadek.end(), [&](qsizetype a, qsizetype b) { return rangi[a] < rangi[b]; });
    QList<WynikSzukania> wedlugRang;
    wedlugRang.reserve(wyniki.size());
    for (qsizetype i : porzadek) wedlugRang.append(wyniki[i]);
    wyniki = std::move(wedlugRang);

    // A place of the postal towns database with this whole name finds its county by its code.
    if (tQorList* miasta = poczta::ListaMiast()) {
        miasta->EnsureLoaded();
        const auto& klucze = KluczeBazyMiast(*miasta);
        const auto it = klucze.constFind(szukana);
        if (it == klucze.constEnd()) return wyniki;
        QSet<const TPowiat*> sa;
        for (const auto& r : wyniki) sa.insert(r.powiat);
        for (int i : *it) {
            auto* m = dynamic_cast<TMiasto*>(miasta->Items(i));
            if (!m) continue;
            PrzejdzDrzewo([](int, TWojewodztwo&) {},
                          [&](int, TWojewodztwo& w, int, TPowiat& p) {
                              if (sa.contains(&p) || !p.KodyPocztowe.contains(m->Kod)) return;
                              sa.insert(&p);
                              wyniki.append({TekstWyniku(p, w) + QStringLiteral(" – przez miejscowość %1 (%2)").arg(m->Nazwa, m->Kod), &p});
                          });
        }
    }
    return wyniki;
}

void ZapomnijWielkieLitery()
{
    pamiec().powiaty.clear();
    pamiec().miasta = {};
}

} // namespace qor::mapa
