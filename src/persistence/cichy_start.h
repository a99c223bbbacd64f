#pragma once
// The quiet-start flag of the framework. Set by start-up when a command-line switch ends the
// program: missing data files are then neither announced nor created, and the main window is
// not shown automatically.
#include "persistence/srodowisko.h"

namespace qor {

namespace detail {
struct StanCichegoStartu {
    bool cichy = false;
};
inline bool& flagaCichegoStartu() { return srodowisko().stan<StanCichegoStartu>().cichy; }
} // namespace detail

inline bool CichyStart() { return detail::flagaCichegoStartu(); }
inline void UstawCichyStart(bool cichy) { detail::flagaCichegoStartu() = cichy; }

} // namespace qor
