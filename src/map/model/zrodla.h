#pragma once
// The data sources and their licences: "zrodla_danych.txt", shipped next to the program (from
// data/ of the sources). Its line beginning with "Atrybucja: " is the attribution the data
// licences ask for, in one line; the program shows it after a copy or a save of the map and
// prints it under the map.
#include <QString>

namespace qor::mapa {

// "zrodla_danych.txt" in the program folder.
QString PlikZrodelDanych();
// The attribution line (without "Atrybucja: "), read from the file on every call (it is small);
// the same text built in when the file or its line is missing.
QString AtrybucjaDanych();

} // namespace qor::mapa
