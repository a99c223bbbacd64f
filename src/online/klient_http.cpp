#include "online/klient_http.h"

#include "online/konfiguracja.h"
#include "online/modul_sieci.h"

namespace qor {
namespace {
const ModulSieci& modul() { return modulSieci(); }
} // namespace

QStringList InterfejsySieci()
{
    QStringList w;
    if (modul().interfejsy) modul().interfejsy(&w);
    return w;
}

KlientHttp::KlientHttp(QObject* parent) : QObject(parent)
{
    if (modul().utworz) siec_.reset(modul().utworz());
    if (siec_) siec_->postep = [this](qint64 odebrano, qint64 razem) { Q_EMIT this->odebrano(odebrano, razem); };
    UstawLimity(serwis::LimityCzasu());
}

void KlientHttp::UstawLimity(const siec::Limity& l)
{
    if (siec_) siec_->UstawLimity(l);
}

KlientHttp::~KlientHttp() { Przerwij(); }

WynikHttp KlientHttp::bezModulu() const
{
    WynikHttp w;
    w.blad = 99;
    w.powod = QStringLiteral("Brak modułu sieci %1 (%2).").arg(QString::fromLatin1(siec::kPlikModulu), modul().blad);
    return w;
}

void KlientHttp::UstawNaglowki(const QString& userAgent, const QString& from)
{
    if (siec_) siec_->UstawNaglowki(userAgent, from);
}

WynikHttp KlientHttp::Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit)
{
    dane.clear();
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    return siec_ ? siec_->Pobierz(adres, dane, limit) : bezModulu();
}

WynikHttp KlientHttp::PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot, qint64 limit,
                                const std::function<bool(qint64)>& naglowki)
{
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    return siec_ ? siec_->PobierzDo(adres, cel, skrot, limit, naglowki) : bezModulu();
}

WynikHttp KlientHttp::Naglowki(const QUrl& adres, const std::function<bool(const QString&)>& linia)
{
    Q_EMIT wyslano(QStringLiteral("HEAD ") + adres.toString());
    return siec_ ? siec_->Naglowki(adres, linia) : bezModulu();
}

QString KlientHttp::OpisBledu(const WynikHttp& w, const QUrl& adres) const
{
    if (!siec_) return w.powod;
    const QString host = adres.host();
    const auto bezSieci = [] { return InterfejsySieci().isEmpty(); };
    const QString brakSieci = QStringLiteral("Brak połączenia z siecią: sprawdź, czy komputer jest podłączony do Internetu.");
    switch (w.blad) {
    case siec::kBladLimitCzasu: return QStringLiteral("Serwer %1 nie odpowiada: w wyznaczonym czasie nie nadeszły żadne dane.").arg(host);
    case siec::kBladOdmowa: return QStringLiteral("Serwer %1 odmówił połączenia.").arg(host);
    case siec::kBladZamknietePolaczenie: return QStringLiteral("Serwer %1 przerwał połączenie.").arg(host);
    case siec::kBladNieznanySerwer:
        if (bezSieci()) return brakSieci;
        return QStringLiteral("Nie znaleziono serwera %1 (nieznana nazwa serwera).").arg(host);
    case siec::kBladSsl:
        return QStringLiteral("Certyfikat serwera %1 jest nieprawidłowy albo nie można go sprawdzić: połączenie nie jest bezpieczne.")
            .arg(host);
    case siec::kBladSieciChwilowy:
    case siec::kBladSesjiSieci: return brakSieci;
    case siec::kBladNieznanySieci:
        if (bezSieci()) return brakSieci;
        break;
    case siec::kBladDanych:
        return QStringLiteral("Serwer %1 przysłał więcej danych, niż zapowiadał, albo nie udało się ich zapisać.").arg(host);
    default: break;
    }
    if (w.status >= 400) return QStringLiteral("Serwer %1 odpowiedział: %2 %3.").arg(host).arg(w.status).arg(w.powod.trimmed());
    if (w.blad >= 101 && w.blad <= 199) return QStringLiteral("Błąd serwera pośredniczącego (proxy).");
    if (bezSieci()) return brakSieci;
    return QStringLiteral("Błąd sieci nr %1.").arg(w.blad);
}

void KlientHttp::Przerwij()
{
    if (siec_) siec_->Przerwij();
}

} // namespace qor
