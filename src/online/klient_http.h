#pragma once
// The HTTP client of the automatic update, over Qt Network (QNetworkAccessManager): GET into
// memory, GET streamed into a file (with the SHA-256 of what arrived), HEAD with its header
// lines, abort. Every call waits for its reply while the event loop runs, so the window stays
// responsive and its close button can abort the transfer. Every request sends the headers Accept,
// User-Agent and From; redirects are followed, but never from https to http; certificates are
// checked.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace qor {

struct WynikHttp {
    int blad = 0;           // 0 success; else the low 16 bits of the network error code
    int status = 0;         // HTTP status code
    QString powod;          // reason phrase (or the error text)
    qint64 dlugosc = -1;    // announced content length (-1: none)
    qint64 odebrano = 0;    // bytes received
    bool przerwano = false; // aborted by Przerwij
};

class KlientHttp : public QObject {
    Q_OBJECT
public:
    explicit KlientHttp(QObject* parent = nullptr);
    ~KlientHttp() override;

    void UstawNaglowki(const QString& userAgent, const QString& from);

    // GET into memory; more than `limit` bytes fail (error code 1).
    WynikHttp Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit);
    // GET written to `cel` as it arrives; `skrot` (if given) gets every byte.
    WynikHttp PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot);
    // HEAD; `linia` gets each header line "Name: value" and returns false to stop reading.
    WynikHttp Naglowki(const QUrl& adres, const std::function<bool(const QString& linia)>& linia);
    // Aborts the running request (if any).
    void Przerwij();

Q_SIGNALS:
    void wyslano(const QString& liniaZadania); // "GET <url>" / "HEAD <url>"
    void odebrano(qint64 odebrano, qint64 razem);

private:
    QNetworkRequest zadanie(const QUrl& adres) const;
    WynikHttp czekaj(QNetworkReply* r, const std::function<bool()>& naDane);
    QNetworkAccessManager* siec_;
    QPointer<QNetworkReply> biezaca_;
    QString userAgent_, from_;
    bool przerwij_ = false;
};

} // namespace qor
