#pragma once
// Names of system errors for the user's messages: the errno of the failing call named by its
// symbolic constant ("ENOENT", "EACCES", ...) and the eight codes of the old LZ expansion
// library (-1 to -8), in the text "Błąd systemowy nr %d: %s".
#include <QString>

namespace qor::setup {

// The symbolic name of an error code; empty for a code without a name.
QString NazwaKoduBledu(int kod);

// Flag values of NazwaBleduSystemowego.
enum : int { BladPokaz = 1, BladZglos = 2 };

// The text of the error `kod` (by default the errno of the last failing call): empty when the
// code has no name. With BladPokaz the text is shown in the warning dialog; with BladZglos it is
// raised as an error (qor::Blad). Nothing is shown or raised for a code without a name.
QString NazwaBleduSystemowego(int flagi, int kod);
QString NazwaBleduSystemowego(int flagi);

} // namespace qor::setup
