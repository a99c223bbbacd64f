#include "online/klient_http.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qor {

KlientHttp::KlientHttp(QObject* parent) : QObject(parent), siec_(new QNetworkAccessManager(this))
{
    siec_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

KlientHttp::~KlientHttp() { Przerwij(); }

void KlientHttp::UstawNaglowki(const QString& userAgent, const QString& from)
{
    userAgent_ = userAgent;
    from_ = from;
}

QNetworkRequest KlientHttp::zadanie(const QUrl& adres) const
{
    QNetworkRequest z(adres);
    z.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    if (!userAgent_.isEmpty()) z.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    if (!from_.isEmpty()) z.setRawHeader("From", from_.toUtf8());
    z.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return z;
}

WynikHttp KlientHttp::czekaj(QNetworkReply* r, const std::function<bool()>& naDane)
{
    biezaca_ = r;
    przerwij_ = false;
    WynikHttp w;
    bool bladDanych = false;
    QEventLoop petla;
    connect(r, &QNetworkReply::readyRead, &petla, [&] {
        if (naDane && !bladDanych && !naDane()) {
            bladDanych = true;
            r->abort();
        }
    });
    connect(r, &QNetworkReply::downloadProgress, this, &KlientHttp::odebrano);
    connect(r, &QNetworkReply::finished, &petla, &QEventLoop::quit);
    if (!r->isFinished()) petla.exec();
    if (naDane && !bladDanych && r->bytesAvailable() > 0 && !naDane()) bladDanych = true;
    w.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    w.powod = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QVariant dl = r->header(QNetworkRequest::ContentLengthHeader);
    w.dlugosc = dl.isValid() ? dl.toLongLong() : -1;
    w.przerwano = przerwij_;
    if (bladDanych) {
        w.blad = 1;
        if (w.powod.isEmpty()) w.powod = QStringLiteral("Nie udało się zapisać odebranych danych.");
    } else if (r->error() != QNetworkReply::NoError) {
        w.blad = int(r->error()) & 0xFFFF;
        if (w.powod.isEmpty()) w.powod = r->errorString();
    }
    biezaca_.clear();
    r->deleteLater();
    return w;
}

WynikHttp KlientHttp::Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit)
{
    dane.clear();
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    QNetworkReply* r = siec_->get(zadanie(adres));
    WynikHttp w = czekaj(r, [&] {
        dane += r->readAll();
        return dane.size() <= limit;
    });
    w.odebrano = dane.size();
    return w;
}

WynikHttp KlientHttp::PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot)
{
    Q_EMIT wyslano(QStringLiteral("GET ") + adres.toString());
    QNetworkReply* r = siec_->get(zadanie(adres));
    // At most this much waits in memory: a large file goes to the disk as it arrives.
    r->setReadBufferSize(1 << 20);
    qint64 ile = 0;
    QByteArray bufor;
    WynikHttp w = czekaj(r, [&] {
        while (r->bytesAvailable() > 0) {
            bufor.resize(256 * 1024);
            const qint64 n = r->read(bufor.data(), bufor.size());
            if (n <= 0) break;
            if (cel.write(bufor.constData(), n) != n) return false;
            if (skrot) skrot(bufor.constData(), n);
            ile += n;
        }
        return true;
    });
    w.odebrano = ile;
    return w;
}

WynikHttp KlientHttp::Naglowki(const QUrl& adres, const std::function<bool(const QString&)>& linia)
{
    Q_EMIT wyslano(QStringLiteral("HEAD ") + adres.toString());
    QNetworkReply* r = siec_->head(zadanie(adres));
    bool przeczytane = false;
    const auto czytaj = [&] {
        if (przeczytane) return;
        przeczytane = true;
        for (const auto& [nazwa, wartosc] : r->rawHeaderPairs())
            if (!linia(QString::fromLatin1(nazwa) + QStringLiteral(": ") + QString::fromLatin1(wartosc))) break;
    };
    connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && (status < 300 || status >= 400)) czytaj(); // not a redirect on the way
    });
    WynikHttp w = czekaj(r, {});
    czytaj();
    return w;
}

void KlientHttp::Przerwij()
{
    przerwij_ = true;
    if (biezaca_) biezaca_->abort();
}

} // namespace qor
