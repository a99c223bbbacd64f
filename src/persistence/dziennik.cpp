#include "persistence/dziennik.h"

#include "persistence/srodowisko.h"

#include <QLoggingCategory>
#include <QMutex>

namespace qor {
namespace {
Q_LOGGING_CATEGORY(kDziennik, "qor")

constexpr qsizetype kPamietanych = 200;

struct PamiecDziennika {
    QMutex mutex;
    QStringList linie;
};
PamiecDziennika& pamiec() { return srodowisko().stan<PamiecDziennika>(); }
} // namespace

void Ostrzezenie(const QString& tekst)
{
    qCWarning(kDziennik, "%s", qUtf8Printable(tekst));
    PamiecDziennika& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    p.linie.append(tekst);
    if (p.linie.size() > kPamietanych) p.linie.remove(0, p.linie.size() - kPamietanych);
}

QStringList OstatnieOstrzezenia()
{
    PamiecDziennika& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    return p.linie;
}

void WyczyscOstrzezenia()
{
    PamiecDziennika& p = pamiec();
    QMutexLocker blokada(&p.mutex);
    p.linie.clear();
}

} // namespace qor
