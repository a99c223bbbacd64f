#pragma once
// Registers the online services at start: the technical contact, the About window (also the
// start-up switch "/about") and the automatic update, under their names of app/uslugi.h.
namespace qor {
void ZarejestrujUslugiOnline();
}
