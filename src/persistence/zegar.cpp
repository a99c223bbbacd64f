#include "persistence/zegar.h"

#include <QElapsedTimer>
#include <cmath>

namespace qor {
namespace {
struct StanZegara {
    QDateTime ustawiony;
    qint64 bazaMs = 0;
    StanZegara()
    {
        const QString env = qEnvironmentVariable("QOR_TERAZ");
        if (!env.isEmpty()) {
            QDateTime d = QDateTime::fromString(env, Qt::ISODate);
            if (!d.isValid()) d = QDateTime(QDate::fromString(env, Qt::ISODate), QTime(12, 0));
            if (d.isValid()) ustawiony = d;
        }
    }
};
StanZegara& stan()
{
    static StanZegara s;
    return s;
}
QElapsedTimer& monotoniczny()
{
    static QElapsedTimer t = [] { QElapsedTimer x; x.start(); return x; }();
    return t;
}
const QDate kEpoka(1899, 12, 30);
} // namespace

QDateTime Zegar::teraz()
{
    if (stan().ustawiony.isValid()) return stan().ustawiony;
    return QDateTime::currentDateTime();
}

void Zegar::ustaw(const QDateTime& chwila)
{
    stan().ustawiony = chwila;
    stan().bazaMs = 0;
}

void Zegar::przesun(qint64 ms)
{
    if (stan().ustawiony.isValid()) {
        stan().ustawiony = stan().ustawiony.addMSecs(ms);
        stan().bazaMs += ms;
    }
}

bool Zegar::ustawiony() { return stan().ustawiony.isValid(); }

qint64 Zegar::ms()
{
    if (stan().ustawiony.isValid()) return stan().bazaMs;
    return monotoniczny().elapsed();
}

int DzienNaLiczbe(const QDate& d) { return int(kEpoka.daysTo(d)); }
QDate LiczbaNaDzien(int dni) { return kEpoka.addDays(dni); }

double DataNaLiczbe(const QDateTime& dt)
{
    const int dni = DzienNaLiczbe(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Like the platform's date type: before the epoch the fraction counts away from zero.
    return dni >= 0 ? dni + frac : dni - frac;
}

QDateTime LiczbaNaDate(double dni)
{
    // Values that are no date at all (NaN, infinities, beyond the years 1..9999) give an invalid
    // date-time instead of undefined conversions.
    if (!std::isfinite(dni) || dni < -693593.0 || dni > 2958466.0) return QDateTime();
    const double cale = std::trunc(dni);
    double frac = std::fabs(dni - cale);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    int d = int(cale);
    if (ms >= 86400000) { ms -= 86400000; d += dni >= 0 ? 1 : -1; }
    return QDateTime(LiczbaNaDzien(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace qor
