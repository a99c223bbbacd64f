#include "map/model/wyszukiwanie.h"

#include "map/model/powiaty.h"
#include "persistence/porownanie.h"

namespace qor::mapa {
namespace {

template <class Warunek> QList<TPowiat*> Szukaj(Warunek pasuje)
{
    QList<TPowiat*> wynik;
    for (int i = 0; i < LiczbaWojewodztw(); ++i) {
        const TWojewodztwo* w = WojewodztwoNr(i);
        if (!w) continue;
        for (int j = 0; j < w->LiczbaPowiatow(); ++j)
            if (TPowiat* p = w->Powiat(j); p && pasuje(*p)) wynik << p;
    }
    return wynik;
}

} // namespace

QList<TPowiat*> PowiatyZKodem(const QString& kod)
{
    if (kod.isEmpty()) return {};
    return Szukaj([&](const TPowiat& p) { return p.KodyPocztowe.contains(kod, Qt::CaseSensitive); });
}

QList<TPowiat*> PowiatyZMiejscowoscia(const QString& nazwa)
{
    if (nazwa.isEmpty()) return {};
    const QString n = WielkieLitery(nazwa);
    return Szukaj([&](const TPowiat& p) {
        return WielkieLitery(p.Nazwa).contains(n) || WielkieLitery(p.Miasta).contains(n)
            || WielkieLitery(p.Gminy).contains(n) || WielkieLitery(p.Miasto).contains(n);
    });
}

QString WpisWyniku(const TPowiat* p)
{
    if (!p) return QString();
    return QStringLiteral("%1 (%2, woj. %3)").arg(p->Nazwa, p->Miasto, p->Wojewodztwo ? p->Wojewodztwo->Nazwa : QString());
}

} // namespace qor::mapa
