#include "persistence/okna.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace qor {
namespace {

class OdpowiadaczProgramu : public Odpowiadacz {
public:
    QHash<QString, OknoDialogowe> okna;
    QVariant odpowiedz(const Zapytanie& z) override
    {
        auto it = okna.constFind(z.rodzaj);
        if (it != okna.constEnd() && *it) return (*it)(z);
        if (z.rodzaj == QLatin1String("uwaga")) return 1;
        return QVariant();
    }
};

OdpowiadaczProgramu& program()
{
    static OdpowiadaczProgramu o;
    return o;
}

Odpowiadacz*& biezacy()
{
    static Odpowiadacz* o = nullptr;
    return o;
}

} // namespace

Odpowiadacz* odpowiadacz() { return biezacy() ? biezacy() : &program(); }
void ustawOdpowiadacz(Odpowiadacz* o) { biezacy() = o; }
QVariant zapytaj(const Zapytanie& z) { return odpowiadacz()->odpowiedz(z); }

void zarejestrujOkno(const QString& rodzaj, OknoDialogowe okno) { program().okna.insert(rodzaj, std::move(okno)); }
bool jestOkno(const QString& rodzaj) { return program().okna.contains(rodzaj); }

QVariant OdpowiadaczSkryptowy::odpowiedz(const Zapytanie& z)
{
    ++liczba_;
    if (limit_ != 0) zapytania_.append(z);
    if (limit_ >= 0)
        while (zapytania_.size() > limit_) zapytania_.removeFirst();
    for (qsizetype i = 0; i < skrypt_.size(); ++i) {
        if (skrypt_[i].rodzaj.isEmpty() || skrypt_[i].rodzaj == z.rodzaj) {
            const QVariant v = skrypt_[i].odpowiedz;
            skrypt_.removeAt(i);
            return v;
        }
    }
    if (domyslne_.contains(z.rodzaj)) return domyslne_.value(z.rodzaj);
    if (z.rodzaj == QLatin1String("uwaga")) return 1;
    return QVariant();
}

void OdpowiadaczSkryptowy::dodaj(const QVariant& odpowiedz, const QString& rodzaj) { skrypt_.append({rodzaj, odpowiedz}); }
void OdpowiadaczSkryptowy::ustawDomyslna(const QString& rodzaj, const QVariant& odpowiedz) { domyslne_.insert(rodzaj, odpowiedz); }
void OdpowiadaczSkryptowy::wyczysc()
{
    skrypt_.clear();
    zapytania_.clear();
    zapytania_.squeeze();
}

void OdpowiadaczSkryptowy::ustawLimitZapytan(qsizetype limit)
{
    limit_ = limit;
    if (limit_ >= 0) {
        while (zapytania_.size() > limit_) zapytania_.removeFirst();
        zapytania_.squeeze();
    }
}

QList<Zapytanie> OdpowiadaczSkryptowy::zapytania(const QString& rodzaj) const
{
    QList<Zapytanie> w;
    for (const auto& z : zapytania_)
        if (z.rodzaj == rodzaj) w.append(z);
    return w;
}

QStringList OdpowiadaczSkryptowy::komunikaty() const
{
    QStringList w;
    for (const auto& z : zapytania_) {
        if (z.rodzaj != QLatin1String("uwaga")) continue;
        QString t = z.pole(QStringLiteral("naglowek")).toString();
        const QString s = z.pole(QStringLiteral("szczegoly")).toString();
        if (!s.isEmpty()) t += QStringLiteral("\r\n") + s;
        w.append(t);
    }
    return w;
}

namespace {
class OdpowiadaczSrodowiska : public OdpowiadaczSkryptowy {
public:
    QString log;
    QVariant odpowiedz(const Zapytanie& z) override
    {
        const QVariant v = OdpowiadaczSkryptowy::odpowiedz(z);
        if (!log.isEmpty()) {
            QFile f(log);
            if (f.open(QIODevice::Append)) {
                QJsonObject o = QJsonObject::fromVariantMap(z.pola);
                o.insert(QStringLiteral("rodzaj"), z.rodzaj);
                f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
            }
        }
        return v;
    }
};
} // namespace

bool wlaczOdpowiadaczZeSrodowiska()
{
    const QString tryb = qEnvironmentVariable("QOR_ODPOWIEDZI").toLower();
    if (tryb.isEmpty()) return false;
    static OdpowiadaczSrodowiska o;
    o.ustawLimitZapytan(kZapytaniaSrodowiska); // it answers for the whole run
    o.log = qEnvironmentVariable("QOR_ODPOWIEDZI_LOG");
    o.ustawDomyslna(QStringLiteral("uwaga"), tryb == QLatin1String("nie") ? 2 : 1);
    ustawOdpowiadacz(&o);
    return true;
}

} // namespace qor
