#include "persistence/komunikaty.h"

#include <QVariantMap>

#include "persistence/blad.h"
#include "persistence/okna.h"

namespace qor {
namespace {
QString& tytul()
{
    static QString t = QStringLiteral("Okrevia");
    return t;
}
bool utracony = false;

void podziel(const QString& tekst, QString& naglowek, QString& szczegoly)
{
    const qsizetype cr = tekst.indexOf(QLatin1Char('\r'));
    const qsizetype lf = tekst.indexOf(QLatin1Char('\n'));
    qsizetype p = cr >= 0 ? cr : lf;
    if (p < 0) {
        naglowek = tekst.trimmed();
        szczegoly.clear();
        return;
    }
    naglowek = tekst.left(p).trimmed();
    qsizetype reszta = p + 1;
    if (cr >= 0 && reszta < tekst.size() && tekst.at(reszta) == QLatin1Char('\n')) ++reszta;
    szczegoly = tekst.mid(reszta).trimmed();
}
} // namespace

QString TytulAplikacji() { return tytul(); }
void UstawTytulAplikacji(const QString& t) { tytul() = t; }
bool KomunikatUtracony() { return utracony; }
void UstawKomunikatUtracony(bool u) { utracony = u; }

int OknoUwagi(const QString& t, const QString& naglowek, const QString& szczegoly, const QString& informacja,
              const QString& klucz, bool oferujWyciszenie, int limitSekund)
{
    utracony = false;
    Zapytanie z{QStringLiteral("uwaga"),
                {{QStringLiteral("tytul"), t},
                 {QStringLiteral("naglowek"), naglowek},
                 {QStringLiteral("szczegoly"), szczegoly},
                 {QStringLiteral("informacja"), informacja},
                 {QStringLiteral("klucz"), oferujWyciszenie ? klucz : QStringLiteral("-")},
                 {QStringLiteral("oferujWyciszenie"), oferujWyciszenie},
                 {QStringLiteral("limitSekund"), limitSekund}}};
    if (limitSekund == 0) return 1;
    const QVariant v = zapytaj(z);
    const int r = v.isValid() ? v.toInt() : 1;
    return r == 2 ? 2 : 1;
}

bool KomunikatDwa(const QString& naglowek, const QString& szczegoly)
{
    return OknoUwagi(TytulAplikacji(), naglowek, szczegoly, QString(), QString(), false, 122) == 1;
}

bool Komunikat(const QString& tekst)
{
    QString n, s;
    podziel(tekst, n, s);
    return KomunikatDwa(n, s);
}

bool KomunikatZInfo(const QString& naglowek, const QString& szczegoly, const QString& informacja)
{
    return OknoUwagi(TytulAplikacji(), naglowek, szczegoly, informacja, QString(), false, 122) == 1;
}

bool KomunikatZKluczem(const QString& tekst, const QString& klucz, bool oferujWyciszenie)
{
    QString n, s;
    podziel(tekst, n, s);
    return OknoUwagi(TytulAplikacji(), n, s, QString(), klucz, oferujWyciszenie, 122) == 1;
}

void ZglosBlad(const QString& tekst)
{
    QString t = tekst;
    if (t.size() > 1 && !t.startsWith(QLatin1Char('%'))) t.prepend(QLatin1Char('%'));
    throw Blad(t);
}

} // namespace qor
