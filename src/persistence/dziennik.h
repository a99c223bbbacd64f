#pragma once
// The program's event log: warnings about errors that are deliberately not shown to the user
// (a county that cannot be listed, an end-of-loading action that failed, ...).
//
// Each line goes to Qt's message log as a warning of the category "qor" (on the terminal or in
// the desktop's journal) and is kept in memory, the last 200, for the program and its tests.
#include <QString>
#include <QStringList>

namespace qor {

void Ostrzezenie(const QString& tekst);
// The lines logged in this run, oldest first (at most the last 200).
QStringList OstatnieOstrzezenia();
void WyczyscOstrzezenia(); // tests

} // namespace qor
