// The module libokrevia_siec.so: the HTTP requests of the update over QNetworkAccessManager.
#include "siec/zaplecze_http.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace qor::siec {
namespace {

static_assert(kBladZamknietePolaczenie == int(QNetworkReply::RemoteHostClosedError));

class ZapleczeSieci final : public ZapleczeHttp {
public:
    ZapleczeSieci() { siec_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy); }
    ~ZapleczeSieci() override { Przerwij(); }

    void UstawNaglowki(const QString& userAgent, const QString& from) override
    {
        userAgent_ = userAgent;
        from_ = from;
    }

    Wynik Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit) override
    {
        dane.clear();
        QNetworkReply* r = siec_.get(zadanie(adres));
        Wynik w = czekaj(r, [&] {
            dane += r->readAll();
            return dane.size() <= limit;
        });
        w.odebrano = dane.size();
        return w;
    }

    Wynik PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot) override
    {
        QNetworkReply* r = siec_.get(zadanie(adres));
        // At most this much waits in memory: a large file goes to the disk as it arrives.
        r->setReadBufferSize(1 << 20);
        qint64 ile = 0;
        QByteArray bufor;
        Wynik w = czekaj(r, [&] {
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

    Wynik Naglowki(const QUrl& adres, const std::function<bool(const QString&)>& linia) override
    {
        QNetworkReply* r = siec_.head(zadanie(adres));
        bool przeczytane = false;
        const auto czytaj = [&] {
            if (przeczytane) return;
            przeczytane = true;
            for (const auto& [nazwa, wartosc] : r->rawHeaderPairs())
                if (!linia(QString::fromLatin1(nazwa) + QStringLiteral(": ") + QString::fromLatin1(wartosc))) break;
        };
        QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] {
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 200 && (status < 300 || status >= 400)) czytaj(); // not a redirect on the way
        });
        Wynik w = czekaj(r, {});
        czytaj();
        return w;
    }

    void Przerwij() override
    {
        przerwij_ = true;
        if (biezaca_) biezaca_->abort();
    }

private:
    QNetworkRequest zadanie(const QUrl& adres) const
    {
        QNetworkRequest z(adres);
        z.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
        if (!userAgent_.isEmpty()) z.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
        if (!from_.isEmpty()) z.setRawHeader("From", from_.toUtf8());
        z.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        return z;
    }

    Wynik czekaj(QNetworkReply* r, const std::function<bool()>& naDane)
    {
        biezaca_ = r;
        przerwij_ = false;
        Wynik w;
        bool bladDanych = false;
        QEventLoop petla;
        QObject::connect(r, &QNetworkReply::readyRead, &petla, [&] {
            if (naDane && !bladDanych && !naDane()) {
                bladDanych = true;
                r->abort();
            }
        });
        QObject::connect(r, &QNetworkReply::downloadProgress, &petla, [this](qint64 odebrano, qint64 razem) {
            if (postep) postep(odebrano, razem);
        });
        QObject::connect(r, &QNetworkReply::finished, &petla, &QEventLoop::quit);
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

    QNetworkAccessManager siec_;
    QPointer<QNetworkReply> biezaca_;
    QString userAgent_, from_;
    bool przerwij_ = false;
};

} // namespace
} // namespace qor::siec

extern "C" Q_DECL_EXPORT qor::siec::ZapleczeHttp* okrevia_siec_utworz() { return new qor::siec::ZapleczeSieci; }

extern "C" Q_DECL_EXPORT void okrevia_siec_interfejsy(QStringList* nazwy)
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || f.testFlag(QNetworkInterface::IsLoopBack)) continue;
        *nazwy << i.humanReadableName();
    }
}
