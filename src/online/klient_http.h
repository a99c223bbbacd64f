#pragma once
// The HTTP client of the automatic update, over Qt Network (QNetworkAccessManager): GET into
// memory, GET streamed into a file (with the SHA-256 of what arrived), HEAD with its header
// lines, abort. Every call waits for its reply while the event loop runs, so the window stays
// responsive and its close button can abort the transfer. Every request sends the headers Accept,
// User-Agent and From; redirects are followed, but never from https to http; certificates are
// checked. Qt Network itself is in the module of siec/zaplecze_http.h, opened at the first
// client; without the module every request fails with a Polish reason (error code 99).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "siec/zaplecze_http.h"

class QIODevice;

namespace qor {

using WynikHttp = siec::Wynik;

// The network interfaces that are up (no loopback), through the module; empty without it.
QStringList InterfejsySieci();
// A SHA-256 of the network module (libcrypto); nullptr without the module.
std::unique_ptr<siec::SkrotSha256> SkrotSha256Sieci();

class KlientHttp : public QObject {
    Q_OBJECT
public:
    explicit KlientHttp(QObject* parent = nullptr);
    ~KlientHttp() override;

    void UstawNaglowki(const QString& userAgent, const QString& from);
    // The time limits of the requests (by default those of the settings, serwis::LimityCzasu).
    void UstawLimity(const siec::Limity& l);

    // GET into memory; more than `limit` bytes fail (error code 1).
    WynikHttp Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit);
    // GET written to `cel` as it arrives; `skrot` (if given) gets every byte. `naglowki` sees the
    // announced length before anything is written and may refuse the reply; more than `limit`
    // bytes (-1: no limit) are refused too (WynikHttp::odrzucono).
    WynikHttp PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot, qint64 limit = -1,
                        const std::function<bool(qint64 dlugosc)>& naglowki = {});
    // HEAD; `linia` gets each header line "Name: value" and returns false to stop reading.
    WynikHttp Naglowki(const QUrl& adres, const std::function<bool(const QString& linia)>& linia);
    // Aborts the running request (if any).
    void Przerwij();

    // Why a request failed, in Polish and without the request itself: no network, an unknown
    // host, a refused connection, a time limit, the certificate, the server's answer.
    QString OpisBledu(const WynikHttp& w, const QUrl& adres) const;

Q_SIGNALS:
    void wyslano(const QString& liniaZadania); // "GET <url>" / "HEAD <url>"
    void odebrano(qint64 odebrano, qint64 razem);

private:
    WynikHttp bezModulu() const;
    std::unique_ptr<siec::ZapleczeHttp> siec_;
};

} // namespace qor
