#pragma once
// The texts of the About window without widgets: where the program and its settings file are,
// today's date, the working environment, the sources and licences of the map data.
#include <QString>

namespace qor {

// The texts of the "Informacje" page (markup).
QString TekstFolderuProgramu(const QString& folder);
QString TekstPlikuUstawien(const QString& plik);
// The hint of a path: the path itself, or escaped rich text when it would be read as markup.
QString PodpowiedzSciezki(const QString& sciezka);
QString TekstDzisiejszejDaty();
QString TekstSrodowiska(); // "środowisko pracy:<br><b>" + the system's name and version

// The sources and licences of the map and postal data: the shipped "zrodla_danych.txt" next to
// the program, else the copy built into it.
QString ZrodlaDanych();
// A text wrapped at a fixed width made into paragraphs that the window wraps itself (lines of one
// paragraph joined; blank lines, list items "- " and the title underline kept apart or left out).
QString ZlozAkapity(const QString& tekst);

} // namespace qor
