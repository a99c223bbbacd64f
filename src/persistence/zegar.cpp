#include "persistence/zegar.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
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
    static QElapsedTimer t = [] {
        QElapsedTimer x;
        x.start();
        return x;
    }();
    return t;
}
const QDate kEpoka(1899, 12, 30);

// The local time zone, read once (per thread) and again only when it changes: when TZ is set to another
// value, or when /etc/localtime (looked at no more often than every 30 s) is another file.
// QDateTime's own local time asks the C library for every value, which reads the zone file's
// status each time.
class StrefaLokalna {
public:
    static StrefaLokalna& instancja()
    {
        static thread_local StrefaLokalna s; // each thread its own: no locks per conversion
        return s;
    }

    // Null when the system's zone cannot be given as a QTimeZone (then Qt's local time is used).
    const QTimeZone* strefa()
    {
        const char* tz = std::getenv("TZ");
        const bool maTz = tz != nullptr;
        const bool zmianaTz = maTz != mialTz_ || (maTz && tz_ != tz);
        if (!wczytana_ || zmianaTz || (!maTz && (++wywolania_ & 1023) == 0 && czasSprawdzic())) {
            if (wczytana_ && !zmianaTz && !plikZmieniony()) return strefa_.isValid() ? &strefa_ : nullptr;
            wczytaj(tz);
        }
        return strefa_.isValid() ? &strefa_ : nullptr;
    }

    void zapomnij() { wczytana_ = false; }
    int odczyty() const { return odczyty_; }

    // The end of the gap (local wall-clock ms since the epoch, read as if UTC) when the wall time
    // `naiwne` falls into a gap of the clocks, else 0. Also the gap's length in ms.
    qint64 przerwa(qint64 naiwne, qint64* dlugosc)
    {
        const QTimeZone* z = strefa();
        const int rok = QDateTime::fromMSecsSinceEpoch(naiwne, Qt::UTC).date().year();
        const QList<Przerwa>& lista = przerwyRoku(z, rok);
        for (const Przerwa& p : lista)
            if (naiwne >= p.od && naiwne < p.do_) {
                if (dlugosc) *dlugosc = p.do_ - p.od;
                return p.do_;
            }
        return 0;
    }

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
                                         QDateTime(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC), QDateTime::currentDateTimeUtc()}) {
                if (strefa_.offsetFromUtc(utc) != utc.toLocalTime().offsetFromUtc()) {
                    strefa_ = QTimeZone();
                    break;
                }
            }
        }
        wczytana_ = true;
    }

    struct Przerwa {
        qint64 od = 0, do_ = 0; // wall-clock ms read as if UTC: [od, do_) does not exist
    };
    // The gaps of one year (a year's worth of transitions, with a day's margin), kept per zone.
    const QList<Przerwa>& przerwyRoku(const QTimeZone* z, int rok)
    {
        if (przerwyDla_ != z || (z && przerwyStrefy_ != z->id())) {
            przerwy_.clear();
            przerwyDla_ = z;
            przerwyStrefy_ = z ? z->id() : QByteArray();
        }
        const auto it = przerwy_.constFind(rok);
        if (it != przerwy_.constEnd()) return *it;
        QList<Przerwa> w;
        const QDateTime od(QDate(rok, 1, 1).addDays(-2), QTime(0, 0), Qt::UTC);
        const QDateTime do_(QDate(rok, 12, 31).addDays(2), QTime(0, 0), Qt::UTC);
        auto dodaj = [&](qint64 utc, int przed, int po) {
            if (po > przed) w.append({utc + qint64(przed) * 1000, utc + qint64(po) * 1000});
        };
        if (z) {
            const QTimeZone::OffsetDataList zmiany = z->transitions(od, do_);
            for (const QTimeZone::OffsetData& t : zmiany) {
                const qint64 utc = t.atUtc.toMSecsSinceEpoch();
                dodaj(utc, z->offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc - 1, Qt::UTC)), t.offsetFromUtc);
            }
        } else {
            // Without a zone object: the C library's local time, hour by hour.
            qint64 utc = od.toMSecsSinceEpoch();
            int przed = QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC).toLocalTime().offsetFromUtc();
            for (; utc < do_.toMSecsSinceEpoch(); utc += 900000) {
                const int po = QDateTime::fromMSecsSinceEpoch(utc + 900000, Qt::UTC).toLocalTime().offsetFromUtc();
                if (po != przed) dodaj(utc + 900000, przed, po);
                przed = po;
            }
        }
        return *przerwy_.insert(rok, w);
    }

    QHash<int, QList<Przerwa>> przerwy_;
    const QTimeZone* przerwyDla_ = nullptr;
    QByteArray przerwyStrefy_;
    unsigned wywolania_ = 0;
    bool wczytana_ = false;
    bool mialTz_ = false;
    std::string tz_;
    Stempel stempel_;
    QElapsedTimer ostatnieSprawdzenie_;
    QTimeZone strefa_;
    int odczyty_ = 0;
};

// The wall-clock date and time of a number: its calendar date and time, moved forward by the gap
// when the spring change of the clocks skips it (02:30 -> 03:30 when 02:00 becomes 03:00).
bool Kalendarzowo(double dni, QDate& data, QTime& czas, qint64& naiwne)
{
    if (!std::isfinite(dni) || dni < -693593.0 || dni > 2958466.0) return false;
    const double cale = std::trunc(dni);
    double frac = std::fabs(dni - cale);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    qint64 d = qint64(cale);
    if (ms >= 86400000) {
        ms -= 86400000;
        d += dni >= 0 ? 1 : -1;
    }
    // ms since 1970-01-01 00:00 of the wall time (day number 25569), read as if UTC.
    naiwne = (d - 25569) * 86400000LL + ms;
    qint64 dlugosc = 0;
    if (StrefaLokalna::instancja().przerwa(naiwne, &dlugosc) != 0) {
        naiwne += dlugosc;
        d += (ms + dlugosc) / 86400000;
        ms = (ms + dlugosc) % 86400000;
    }
    data = kEpoka.addDays(d);
    czas = QTime::fromMSecsSinceStartOfDay(int(ms));
    return true;
}
} // namespace

bool LiczbaNaCzas(double dni, QDate& data, QTime& czas)
{
    qint64 naiwne;
    return Kalendarzowo(dni, data, czas, naiwne);
}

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
    QDate data;
    QTime czas;
    qint64 naiwne;
    if (!Kalendarzowo(dni, data, czas, naiwne)) return QDateTime();
    const QTimeZone* strefa = StrefaLokalna::instancja().strefa();
    return strefa ? QDateTime(data, czas, *strefa) : QDateTime(data, czas);
}

} // namespace qor
