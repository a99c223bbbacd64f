#pragma once
// Names of the main window's controls for assistive technology (screen readers): every control
// gets an accessible name in Polish, from the table of the window's components by their names,
// else from its own text or hint. Called once the window is built.
class QWidget;

namespace qor::mapa {

void NazwijKontrolkiOkna(QWidget* okno);
// Whether a widget is a control the user reaches (buttons, fields, lists, the map, its area).
bool JestKontrolka(const QWidget* w);

} // namespace qor::mapa
