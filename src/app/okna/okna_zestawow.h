#pragma once
// The windows of the data sets (app/zestawy.h): the file dialog of the question kind "wybierzPlik",
// the main window's caption naming the current set, the repaint after a set was opened and the
// splash window's end-of-loading action that refreshes the caption.
namespace qor {

void ZarejestrujOknaZestawow();

} // namespace qor
