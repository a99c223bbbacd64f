#include "persistence/zegar.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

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

// The local time zone, read once and again only when it changes: when TZ is set to another
// value, or when /etc/localtime (looked at no more often than every 30 s) is another file.
// QDateTime's own local time asks the C library for every value, which reads the zone file's
// status each time.
class StrefaLokalna {
public:
    static StrefaLokalna& instancja()
    {
        static StrefaLokalna s;
        return s;
    }

    // Null when the system's zone cannot be given as a QTimeZone (then Qt's local time is used).
    const QTimeZone* strefa()
    {
        const char* tz = std::getenv("TZ");
        const bool maTz = tz != nullptr;
        const bool zmianaTz = maTz != mialTz_ || (maTz && tz_ != tz);
        if (!wczytana_ || zmianaTz || (!maTz && czasSprawdzic())) {
            if (wczytana_ && !zmianaTz && !plikZmieniony()) return strefa_.isValid() ? &strefa_ : nullptr;
            wczytaj(tz);
        }
        return strefa_.isValid() ? &strefa_ : nullptr;
    }

    void zapomnij() { wczytana_ = false; }
    int odczyty() const { return odczyty_; }

private:
    struct Stempel {
        dev_t urzadzenie = 0;
        ino_t wezel = 0;
        qint64 sekundy = 0, nanosekundy = 0;
        bool jest = false;
        bool operator==(const Stempel&) const = default;
    };
    static Stempel stempelLocaltime()
    {
        struct stat st {};
        Stempel w;
        if (::stat("/etc/localtime", &st) != 0) return w;
        w = {st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), true};
        return w;
    }
    bool czasSprawdzic()
    {
        if (ostatnieSprawdzenie_.isValid() && ostatnieSprawdzenie_.elapsed() < 30000) return false;
        ostatnieSprawdzenie_.start();
        return true;
    }
    bool plikZmieniony()
    {
        ++odczyty_;
        return !(stempelLocaltime() == stempel_);
    }
    void wczytaj(const char* tz)
    {
        ++odczyty_;
        mialTz_ = tz != nullptr;
        tz_ = tz ? tz : "";
        stempel_ = stempelLocaltime();
        ostatnieSprawdzenie_.start();
        strefa_ = QTimeZone::systemTimeZone();
        // A TZ of the form ":Europe/Warsaw" names the same zone; other POSIX forms that Qt cannot
        // name stay with Qt's local time.
        if (!strefa_.isValid() && tz && *tz == ':') strefa_ = QTimeZone(QByteArray(tz + 1));
        // The zone must give what the C library gives for local time (winter, summer and now);
        // else Qt's local time stays in use.
        if (strefa_.isValid()) {
            for (const QDateTime& utc : {QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC),
                                         QDateTime(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC),
                                         QDateTime::currentDateTimeUtc()}) {
                if (strefa_.offsetFromUtc(utc) != utc.toLocalTime().offsetFromUtc()) {
                    strefa_ = QTimeZone();
                    break;
                }
            }
        }
        wczytana_ = true;
    }

    bool wczytana_ = false;
    bool mialTz_ = false;
    std::string tz_;
    Stempel stempel_;
    QElapsedTimer ostatnieSprawdzenie_;
    QTimeZone strefa_;
    int odczyty_ = 0;
};

// The wall-clock date and time in the local zone. A time that the spring change skips (02:30
// when clocks go from 02:00 to 03:00) is moved forward by the gap, as the clocks are (03:30).
QDateTime CzasLokalny(const QDate& d, const QTime& t)
{
    const QTimeZone* strefa = StrefaLokalna::instancja().strefa();
    QDateTime w = strefa ? QDateTime(d, t, *strefa) : QDateTime(d, t);
    if (w.isValid() && w.date() == d && w.time() == t) return w;
    // In the gap: read the wall time with the offset in force before the change.
    const qint64 naiwne = QDateTime(d, t, Qt::UTC).toMSecsSinceEpoch();
    const QDateTime wczesniej = QDateTime::fromMSecsSinceEpoch(naiwne - 86400000LL, Qt::UTC);
    const int przesuniecie = strefa ? strefa->offsetFromUtc(wczesniej) : wczesniej.toLocalTime().offsetFromUtc();
    const qint64 utc = naiwne - qint64(przesuniecie) * 1000;
    w = strefa ? QDateTime::fromMSecsSinceEpoch(utc, *strefa) : QDateTime::fromMSecsSinceEpoch(utc, Qt::LocalTime);
    return w;
}
} // namespace

int LiczbaOdczytowStrefyCzasu() { return StrefaLokalna::instancja().odczyty(); }
void ZapomnijStrefeCzasu() { StrefaLokalna::instancja().zapomnij(); }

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
    return CzasLokalny(LiczbaNaDzien(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace qor
