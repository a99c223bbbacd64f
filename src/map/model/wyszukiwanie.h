#pragma once
// The two county searches over the tree, in tree order (voivodeship by voivodeship, county by
// county). An empty query finds nothing.
#include <QList>
#include <QString>

class TPowiat;

namespace qor::mapa {

// Counties whose `KodyPocztowe` contain the query (plain, case-sensitive substring).
QList<TPowiat*> PowiatyZKodem(const QString& kod);
// Counties where the query occurs, without regard to case, in `Nazwa`, `Miasta`, `Gminy` or
// `Miasto` (tested in that order).
QList<TPowiat*> PowiatyZMiejscowoscia(const QString& nazwa);
// The result entry of a county: "%s (%s, woj. %s)" with Nazwa, Miasto and the voivodeship.
QString WpisWyniku(const TPowiat* p);

} // namespace qor::mapa
