#pragma once
// The list of all towns and communes (F5): the whole county tree as one flat list in the pick
// dialog `pdMiastaGminy`, written each time to "miastagminy.dat" in the program folder.
//
// Lines, in tree order (attached object in brackets):
//   "- województwo %s -"          voivodeship Nazwa                  [the voivodeship]
//   "--- powiat %s -"             county Nazwa                       [the county]
//   "- %s (siedziba starosty) -"  county Miasto                      [the county]
//   "miasta: " + Miasta           its lines joined by ", ", only when there are any   [none]
//   "gminy: " + Gminy             the same way                                        [none]
// The dialog has a filter field: typing narrows the list to the lines holding the text (letter
// case and Polish marks ignored).
// "miastagminy.dat": exactly these lines, each ended by CR LF, in Windows-1250.
#include <QList>
#include <QString>
#include <QStringList>

#include "map/lista_wyboru.h"

namespace qor::mapa {

struct LiniaListy {
    QString tekst;
    ObiektMapy obiekt;
};

// The lines of the whole tree.
QList<LiniaListy> LinieMiastIGmin();
// The file in the program folder.
QString PlikMiastGmin();
// Writes the lines (replacing the file); false when it could not be written.
bool ZapiszMiastaGminy(const QStringList& linie, const QString& plik);

// What the list needs of the main window.
class OknoListyMiast {
public:
    virtual ~OknoListyMiast() = default;
    virtual TListaWyboru& ListaMiastIGmin() = 0; // pdMiastaGminy
    // Selects in the combo box `lu` the entry with this object attached (none: no selection)
    // and runs the combo's change handler.
    virtual void WybierzWLu(const ObiektMapy& obiekt) = 0;
};

// The command "Pokaż listę wszystkich miast i gmin...".
void PokazListeMiastIGmin(OknoListyMiast& okno);

} // namespace qor::mapa
