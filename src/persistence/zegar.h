#pragma once
// One clock for "today" and "now". Tests set it; the program uses the system clock.
// The environment variable QOR_TERAZ (ISO date or date-time) fixes it for a whole process.
#include <QDateTime>

namespace qor {

class Zegar {
public:
    static QDateTime teraz(); // local date and time
    static QDate dzis() { return teraz().date(); }
    static void ustaw(const QDateTime& chwila); // fixes the clock (an invalid value restores the system clock)
    static void przesun(qint64 ms);             // moves a fixed clock forward
    static bool ustawiony();
    // Milliseconds of a monotonic counter: follows the fixed clock when it is set.
    static qint64 ms();
};

// Date numbers: whole days since 30 December 1899; date-times are days with the time as fraction.
// They are calendar values: the number holds the date and the wall-clock time, not an instant.
double DataNaLiczbe(const QDateTime& dt);
int DzienNaLiczbe(const QDate& d);
// The local date-time of a number; always valid for a number within the years 1..9999: a time
// that the spring change of the clocks skips is moved forward by the gap (02:30 -> 03:30). The
// local zone is read once (again when TZ or /etc/localtime changes), not per conversion.
QDateTime LiczbaNaDate(double dni);
// The same wall-clock date and time without building a QDateTime (formatting of numbers); false
// for a number that is no date.
bool LiczbaNaCzas(double dni, QDate& data, QTime& czas);
QDate LiczbaNaDzien(int dni);
// How often the local time zone was read or its file looked at (tests count it); forgetting it
// makes the next conversion read it again.
int LiczbaOdczytowStrefyCzasu();
void ZapomnijStrefeCzasu();

} // namespace qor
