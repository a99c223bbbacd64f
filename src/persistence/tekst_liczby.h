#pragma once
// Decimal writing of floating-point numbers for Format and the number words: digits rounded
// half away from zero, the program's decimal and thousands separators.
#include <QString>

namespace qor::liczby {

struct Cyfry {
    bool minus = false;
    QString calosc;    // whole part, at least "0"
    QString ulamek;    // exactly the requested number of places
    QString specjalna; // "NAN", "INF", "-INF" for values that are not finite
};
Cyfry CyfryDziesietne(double v, int miejsca);

QString Stalo(double v, int miejsca, bool tysiace); // %f / %n
QString Naukowo(double v, int precyzja);            // %e
QString Ogolnie(double v, int precyzja);            // %g

} // namespace qor::liczby
