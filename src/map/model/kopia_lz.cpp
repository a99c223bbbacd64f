#include "map/model/kopia_lz.h"
#include "persistence/srodowisko.h"

#include <QFile>
#include <QSaveFile>
#include "persistence/zapis.h"

namespace qor::mapa {
namespace {

struct StanKopiiLz {
    std::function<qint64(const QString&, const QString&)> podmiana; // the copy made another way
};
std::function<qint64(const QString&, const QString&)>& Podmiana() { return srodowisko().stan<StanKopiiLz>().podmiana; }

// The copy is written under a temporary name in the same folder and renamed when complete, so
// a crash or a full disk never leaves a half-written copy under the copy's name.
qint64 KopiujPlik(const QString& zrodlo, const QString& cel)
{
    QFile we;
    if (!qor::OtworzZwyklyDoOdczytu(we, zrodlo)) return -1;
    QSaveFile wy(cel);
    if (!wy.open(QIODevice::WriteOnly)) return -2;
    qint64 razem = 0;
    char bufor[64 * 1024];
    for (;;) {
        const qint64 n = we.read(bufor, sizeof bufor);
        if (n < 0) {
            wy.cancelWriting();
            return -3;
        }
        if (n == 0) break;
        if (wy.write(bufor, n) != n) {
            wy.cancelWriting();
            return -4;
        }
        razem += n;
    }
    // flush() before commit(): a write cut short by a full disk shows only there, and commit()
    // would otherwise put the shortened copy in place.
    if (!wy.flush()) {
        wy.cancelWriting();
        return -4;
    }
    if (!wy.commit()) return -4;
    return razem;
}

} // namespace

qint64 KopiujLZ(const QString& zrodlo, const QString& cel)
{
    if (Podmiana()) return Podmiana()(zrodlo, cel);
    return KopiujPlik(zrodlo, cel);
}

void UstawKopiowanieLZ(std::function<qint64(const QString&, const QString&)> f) { Podmiana() = std::move(f); }

} // namespace qor::mapa
