#pragma once
// "punkty.dat": the county points as text, one line per county in tree order,
// "%s;%s;%s;%d;%d" with the voivodeship's Nazwa, the county's Nazwa, its Miasto, Punkt X and Y;
// Windows-1250, CR LF, fields not quoted.
#include <QString>
#include <QStringList>

namespace qor::mapa {

// "punkty.dat" in the program folder.
QString PlikPunktow();

// The file's text for the whole tree (a county that cannot be written is left out).
QString TekstPunktow();
// Writes the lines to the file, replacing it. On failure shows the reason and returns false.
bool ZapiszPunkty(const QString& sciezka);

// Sets the points of the tree from the file's lines: for each county in tree order the first
// remaining line (in the sorted working list) that begins with "woj;powiat;miasto" (without
// regard to case) gives Punkt X and Y (fields 4 and 5; not a whole number: 0) and leaves the
// list. Returns the lines that matched no county, sorted. A file that cannot be read raises
// qor::Blad and leaves every point as it was.
QStringList OdczytajPunkty(const QString& sciezka);
// The same from the file's bytes.
QStringList OdczytajPunktyZBajtow(const QByteArray& dane);
QStringList UstawPunktyZLinii(QStringList linie);

} // namespace qor::mapa
