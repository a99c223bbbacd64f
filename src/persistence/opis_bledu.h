#pragma once
// The reason of a failed system call (an errno value) in Polish, for the messages the user reads:
// "brak miejsca na dysku" rather than the C library's English text, whatever the locale.
#include <QString>

namespace qor {

// Known causes in Polish; any other in the system's words with its number ("błąd systemu 123: …").
QString OpisBleduSystemu(int kodBledu);

} // namespace qor
