#include "map/model/czesci.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include "map/model/powiaty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"

namespace qor::mapa {

struct TabelaCzesci {
    QString sciezka;
    QString korzen; // the environment's root when it was read (a new root reads it again)
    bool wczytana = false;
    QHash<QString, QList<QPoint>> punkty; // "voivodeship;county" -> points
    QSet<QString> powiaty;                // the counties' names among them (a quick "none")
};

namespace {

TabelaCzesci& tabela() { return srodowisko().stan<TabelaCzesci>(); }

QString Klucz(const QString& woj, const QString& powiat) { return woj + QLatin1Char(';') + powiat; }

// The table, read on first need and again for a new root of the environment (finding the
// program folder may touch the disk).
TabelaCzesci& wczytanaTabela()
{
    TabelaCzesci& t = tabela();
    if (!t.wczytana || t.korzen != srodowisko().korzen()) WczytajPunktyCzesci(PlikCzesci());
    return t;
}

const QList<QPoint>& punktyWTabeli(const TabelaCzesci& t, const TPowiat* p)
{
    static const QList<QPoint> zadne;
    if (!p || !p->Wojewodztwo) return zadne;
    // Most counties have none: their name alone tells, without making the key.
    if (t.punkty.isEmpty() || !t.powiaty.contains(p->Nazwa)) return zadne;
    const auto it = t.punkty.constFind(Klucz(p->Wojewodztwo->Nazwa, p->Nazwa));
    return it == t.punkty.constEnd() ? zadne : *it;
}

} // namespace

QString PlikCzesci() { return srodowisko().plikDoOdczytu(QStringLiteral("czesci.dat")); }

int WczytajPunktyCzesci(const QString& sciezka)
{
    TabelaCzesci& t = tabela();
    t.sciezka = sciezka;
    t.korzen = srodowisko().korzen();
    t.wczytana = true;
    t.punkty.clear();
    t.powiaty.clear();
    if (sciezka.isEmpty()) return 0;
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    const QString tekst = cp1250::dekoduj(f.readAll());
    for (QString linia : tekst.split(QLatin1Char('\n'))) {
        if (linia.endsWith(QLatin1Char('\r'))) linia.chop(1);
        const QStringList pola = linia.split(QLatin1Char(';'));
        if (pola.size() != 4 || pola[0].isEmpty() || pola[1].isEmpty()) continue;
        bool okX = false, okY = false;
        const int x = pola[2].toInt(&okX), y = pola[3].toInt(&okY);
        if (!okX || !okY) continue;
        t.punkty[Klucz(pola[0], pola[1])].append(QPoint(x, y));
        t.powiaty.insert(pola[1]);
        ++n;
    }
    return n;
}

QList<QPoint> PunktyCzesci(const TPowiat* p)
{
    if (!p || !p->Wojewodztwo) return {};
    return punktyWTabeli(wczytanaTabela(), p);
}

CzesciPowiatow::CzesciPowiatow() : t_(wczytanaTabela()) {}

const QList<QPoint>& CzesciPowiatow::Punkty(const TPowiat* p) const { return punktyWTabeli(t_, p); }

QList<QPoint> PunktyPowiatu(const TPowiat* p)
{
    QList<QPoint> wynik;
    if (!p) return wynik;
    if (!p->Punkt.isNull()) wynik.append(p->Punkt);
    wynik.append(PunktyCzesci(p));
    return wynik;
}

} // namespace qor::mapa
