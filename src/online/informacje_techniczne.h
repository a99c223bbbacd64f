#pragma once
// What the technical contact tells the maker about the computer, from what Linux offers: each row
// a name and a value, "-" when the source is missing or says nothing.
#include <QList>
#include <QPair>
#include <QString>

namespace qor {

using WierszTechniczny = QPair<QString, QString>;

// The ten rows, in order: "program", "wersja", "data", "system", "przeglądarka",
// "pakiet biurowy", "RAM i dysk", "internet", "drukarka", "sieć".
QList<WierszTechniczny> InformacjeTechniczne();

// The single rows (each "-" when unknown).
QString OpisSystemu();          // pretty name from os-release + ", jądro " + kernel release
QString DomyslnaPrzegladarka(); // xdg-settings get default-web-browser
QString PakietyBiurowe();       // installed office suites (LibreOffice with its version), run together
QString PamiecIDysk();          // from /proc/meminfo: RAM, RAM + swap, swap, per cent in use
QString PolaczeniaSieciowe();   // NetworkManager's connections, else the interfaces that are up
QString Drukarki();             // the print system's printer names
QString SterownikiSieci();      // the network interfaces' drivers

// The "RAM i dysk" text from the contents of a /proc/meminfo file ("-" when unreadable).
QString PamiecZMeminfo(const QByteArray& meminfo);

} // namespace qor
