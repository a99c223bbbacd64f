// The module libokrevia_siec.so: the HTTP requests of the update over QNetworkAccessManager.
#include "siec/zaplecze_http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace qor::siec {
namespace {

static_assert(kBladZamknietePolaczenie == int(QNetworkReply::RemoteHostClosedError));
static_assert(kBladOdmowa == int(QNetworkReply::ConnectionRefusedError));
static_assert(kBladNieznanySerwer == int(QNetworkReply::HostNotFoundError));
static_assert(kBladLimitCzasu == int(QNetworkReply::TimeoutError));
static_assert(kBladSsl == int(QNetworkReply::SslHandshakeFailedError));
static_assert(kBladSieciChwilowy == int(QNetworkReply::TemporaryNetworkFailureError));
static_assert(kBladSesjiSieci == int(QNetworkReply::NetworkSessionFailedError));
static_assert(kBladNieznanySieci == int(QNetworkReply::UnknownNetworkError));

class ZapleczeSieci final : public ZapleczeHttp {
public:
    ZapleczeSieci() { siec_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy); }
    ~ZapleczeSieci() override { Przerwij(); }

    void UstawNaglowki(const QString& userAgent, const QString& from) override
    {
        userAgent_ = userAgent;
        from_ = from;
    }

    void UstawLimity(const Limity& l) override { limity_ = l; }

    Wynik Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit) override
    {
        dane.clear();
        QNetworkReply* r = siec_.get(zadanie(adres));
        Wynik w = czekaj(r,
                         [&] {
                             dane += r->readAll();
                             return dane.size() <= limit;
                         },
                         {});
        w.odebrano = dane.size();
        return w;
    }

    Wynik PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot, qint64 limit,
                    const std::function<bool(qint64)>& naglowki) override
    {
        QNetworkReply* r = siec_.get(zadanie(adres));
        // At most this much waits in memory: a large file goes to the disk as it arrives.
        r->setReadBufferSize(1 << 20);
        qint64 ile = 0;
        QByteArray bufor;
        bool zaDuzo = false;
        Wynik w = czekaj(
            r,
            [&] {
                while (r->bytesAvailable() > 0) {
                    bufor.resize(256 * 1024);
                    const qint64 n = r->read(bufor.data(), bufor.size());
                    if (n <= 0) break;
                    if (limit >= 0 && ile + n > limit) {
                        zaDuzo = true;
                        return false;
                    }
                    if (cel.write(bufor.constData(), n) != n) return false;
                    if (skrot) skrot(bufor.constData(), n);
                    ile += n;
                }
                return true;
            },
            naglowki);
        if (zaDuzo) w.odrzucono = true;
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
        Wynik w = czekaj(r, {}, {});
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

    // Waits for the reply while the event loop runs, within the limits. `naDane` reads what arrived
    // and returns false to refuse the reply; `naglowki` sees the announced length first.
    Wynik czekaj(QNetworkReply* r, const std::function<bool()>& naDane, const std::function<bool(qint64)>& naglowki)
    {
        biezaca_ = r;
        przerwij_ = false;
        Wynik w;
        bool bladDanych = false, odrzucone = false, poCzasie = false, sprawdzone = false, maNaglowki = false;
        QElapsedTimer odStartu, odPostepu;
        odStartu.start();
        odPostepu.start();
        qint64 odebraneDotad = 0, znacznik = 0;
        QEventLoop petla;
        const auto zakoncz = [&] {
            if (!r->isFinished()) r->abort();
        };
        // The headers first: a refused reply writes nothing.
        const auto sprawdzNaglowki = [&] {
            if (sprawdzone) return true;
            sprawdzone = true;
            maNaglowki = true;
            odPostepu.restart();
            if (!naglowki) return true;
            const QVariant dl = r->header(QNetworkRequest::ContentLengthHeader);
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 300 && status < 400) { // a redirect on the way: its target's headers count
                sprawdzone = false;
                return true;
            }
            if (status < 200 || status >= 300) return true;
            if (!naglowki(dl.isValid() ? dl.toLongLong() : -1)) {
                odrzucone = true;
                zakoncz();
                return false;
            }
            return true;
        };
        QObject::connect(r, &QNetworkReply::metaDataChanged, &petla, [&] { sprawdzNaglowki(); });
        QObject::connect(r, &QNetworkReply::readyRead, &petla, [&] {
            if (!maNaglowki || (naglowki && !sprawdzone)) {
                if (!sprawdzNaglowki()) return;
            }
            if (odrzucone || bladDanych) return;
            if (naDane && !naDane()) {
                bladDanych = true;
                zakoncz();
            }
        });
        QObject::connect(r, &QNetworkReply::downloadProgress, &petla, [&](qint64 odebrano, qint64 razem) {
            odebraneDotad = odebrano;
            if (odebraneDotad - znacznik >= limity_.minimumBajtow) {
                znacznik = odebraneDotad;
                odPostepu.restart();
            }
            if (postep) postep(odebrano, razem);
        });
        QTimer straz;
        straz.setInterval(qBound(10, qMin(limity_.polaczenieMs, limity_.przestojMs) / 10, 500));
        QObject::connect(&straz, &QTimer::timeout, &petla, [&] {
            const bool zaDlugo = maNaglowki ? odPostepu.elapsed() > limity_.przestojMs : odStartu.elapsed() > limity_.polaczenieMs;
            if (zaDlugo && !r->isFinished()) {
                poCzasie = true;
                zakoncz();
            }
        });
        straz.start();
        QObject::connect(r, &QNetworkReply::finished, &petla, &QEventLoop::quit);
        if (!r->isFinished()) petla.exec();
        straz.stop();
        if (!poCzasie && !odrzucone && (maNaglowki || r->error() == QNetworkReply::NoError) && naglowki && !sprawdzone) sprawdzNaglowki();
        if (naDane && !bladDanych && !odrzucone && !poCzasie && r->bytesAvailable() > 0 && !naDane()) bladDanych = true;
        w.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        w.powod = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        const QVariant dl = r->header(QNetworkRequest::ContentLengthHeader);
        w.dlugosc = dl.isValid() ? dl.toLongLong() : -1;
        w.przerwano = przerwij_;
        w.odrzucono = odrzucone;
        if (poCzasie && !przerwij_) {
            w.blad = kBladLimitCzasu;
            w.powod = QStringLiteral("przekroczony limit czasu");
        } else if (odrzucone) {
            w.blad = kBladDanych;
        } else if (bladDanych) {
            w.blad = kBladDanych;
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
    Limity limity_;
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
