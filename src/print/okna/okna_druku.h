#pragma once
// The windows of the print engine, registered with the engine's seams at start-up:
// the printer dialog for the question kind "drukowanie", the system print dialog of printing from
// the preview ("drukSystemowy"), the file dialog "zapiszPlik" (when no other module registered
// one), and the preview window.
#include <functional>

namespace qor::druk {

void ZarejestrujOknaDruku();
// The start-up switch "/ustawienia": the hub "Ustawienia drukowania".
void OknoUstawienPrzelacznika();
// The printer test sheet started from the transfers' option window (DrukujLinijkeIPasery; tests
// replace it).
std::function<void()>& ArkuszTestowy();

} // namespace qor::druk
