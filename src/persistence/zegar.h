#pragma once
// One clock for "today" and "now". Tests set it; the program uses the system clock.
// The environment variable QOR_TERAZ (ISO date or date-time) fixes it for a whole process.
#include <QDateTime>

namespace qor {

class Zegar {
public:
    static QDateTime teraz();                  // local date and time
    static QDate dzis() { return teraz().date(); }
    static void ustaw(const QDateTime& chwila); // fixes the clock (an invalid value restores the system clock)
    static void przesun(qint64 ms);            // moves a fixed clock forward
    static bool ustawiony();
    // Milliseconds of a monotonic counter: follows the fixed clock when it is set.
    static qint64 ms();
};

// Date numbers: whole days since 30 December 1899; date-times are days with the time as fraction.
double DataNaLiczbe(const QDateTime& dt);
int DzienNaLiczbe(const QDate& d);
QDateTime LiczbaNaDate(double dni);
QDate LiczbaNaDzien(int dni);

} // namespace qor
