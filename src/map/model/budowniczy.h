#pragma once
// The county data builder: rebuilds the whole county tree from a plain-text description of the
// administrative division (Windows-1250 lines):
//   "województwo X"                               a voivodeship
//   "poz. N. powiat X"                            a land county of it
//   "z siedzibą władz w|we X"                     the county's town (as written)
//   "obejmujący:"                                 skipped
//   "miasta:" / "miasto: X" and the lines after   towns
//   "gminy:" and the lines after                  communes
//   "N) X - miasto na prawach powiatu"            a city county
// Any other line outside a towns or communes list is shown as "Nieznane: " and skipped.
// Names, kinds, towns and communes are set; points, postal codes and `Siedziba` stay empty.
// Nothing is saved.
#include <QByteArray>
#include <QString>

namespace qor::mapa {

// The builder's input file: the setting [Mapa] PlikPowiatow, by default "c:\pomoc\powiaty.win"
// as the environment maps it.
QString PlikZrodlaPowiatow();

struct WynikBudowy {
    int wojewodztwa = 0;
    int powiaty = 0;
    int nieznane = 0; // lines reported as "Nieznane: "
};

// Builds a new `Wojewodztwa` from the file. The file is read before the old tree is touched:
// when it cannot be read the old tree stays and qor::Blad is raised with the Polish message.
// Whoever keeps references to counties must drop them first (the old tree is freed) and
// refill its lists afterwards.
WynikBudowy ZbudujPowiaty(const QString& sciezka);
WynikBudowy ZbudujPowiaty(); // from PlikZrodlaPowiatow()
// The same from the file's bytes.
WynikBudowy ZbudujPowiatyZTekstu(const QByteArray& zawartosc);

} // namespace qor::mapa
