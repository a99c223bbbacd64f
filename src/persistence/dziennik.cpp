#include "persistence/dziennik.h"

#include "persistence/srodowisko.h"

#include <QLoggingCategory>
#include <QMutex>

namespace qor {
namespace {
Q_LOGGING_CATEGORY(kDziennik, "qor")

constexpr qsizetype kPamietanych = 200;

struct Pamiec {
    QMutex mutex;
    QStringList linie;
};
Pamiec& pamiec() { return srodowisko().stan<Pamiec>(); }
} // namespace

void Ostrzezenie(const QString& tekst)
{
    qCWarning(kDziennik, "%s", qUtf8Printable(tekst));
    Pamiec& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    p.linie.append(tekst);
    if (p.linie.size() > kPamietanych) p.linie.remove(0, p.linie.size() - kPamietanych);
}

QStringList OstatnieOstrzezenia()
{
    Pamiec& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    return p.linie;
}

void WyczyscOstrzezenia()
{
    Pamiec& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    p.linie.clear();
}

} // namespace qor
