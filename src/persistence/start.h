#pragma once
// Start and end hooks. Modules register what they do at start-up under their step number;
// start-up runs the start hooks in ascending step order, shutdown runs the end hooks of the
// steps that started, in reverse order.
//
// Steps: 1 persistent types, 2 cursors, 3 splash, 4 backup settings, 5 banks,
//        6 application step, 7 county data, 8 tax offices, 9 postal codes, 10 interest rates,
//        11 invoices, 12 users, contractors and journals (then the First Step check).
#include <QString>
#include <QStringList>
#include <functional>

namespace qor {

enum class WynikStartu { Dalej, ZakonczProgram };

struct HakStartowy {
    int krok = 0;
    QString nazwa;
    std::function<WynikStartu()> start; // may be empty
    std::function<void()> koniec;       // may be empty
};

// Registers a hook; call from a module's registration function (see the module's header).
void ZarejestrujHak(HakStartowy hak);

// Registers the hook of a database read at start-up: at its step the splash shows the text while
// the database opens; the end hook closes it.
void ZarejestrujHakBazy(int krok, const QString& nazwa, const QString& tekstSplash, std::function<void()> otworz,
                        std::function<void()> zamknij);

} // namespace qor

namespace qor {
// Runs the start hooks in step order; returns ZakonczProgram when a hook ended the program
// (the end hooks of the steps already started have run then).
WynikStartu UruchomStart();
// Runs the end hooks of the started steps in reverse order (once).
void UruchomKoniec();
// Names of the hooks in the order they ran (for diagnostics and tests).
QStringList PrzebiegStartu();
void WyczyscHaki(); // tests
} // namespace qor
