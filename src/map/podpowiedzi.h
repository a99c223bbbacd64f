#pragma once
// The completion list of the place field `eSzukaj`: town and commune names of the county tree
// (the counties' cities, towns and communes), offered while typing, ignoring Polish letters and
// case ("lodz" offers "Łódź"). Choosing a name puts it into the field and runs the search.
#include <QString>
#include <QStringList>
#include <functional>

class QCompleter;
class QLineEdit;

namespace qor::mapa {

// The key names are matched by: lower case, Polish letters without their marks (ł as l).
QString KluczPodpowiedzi(const QString& tekst);
// Every town and commune name of the tree, once each, in the framework's Polish order.
QStringList NazwyDoPodpowiedzi();

// Attaches the completion list to the field; `poWyborze` runs once a name has been chosen.
QCompleter* UstawPodpowiedzi(QLineEdit* pole, std::function<void()> poWyborze);
// Fills the list again from the tree (after loading or replacing it); the names are read from the
// tree when the list is next asked for.
void OdswiezPodpowiedzi(QCompleter* podpowiedzi);

} // namespace qor::mapa
