#pragma once
// The network side of the update's HTTP client (online/klient_http.h). Qt Network lives in the
// module libokrevia_siec.so, built from this folder alone (QtCore and QtNetwork, nothing else of
// the program) and opened at the first request: the program does not load Qt Network and the
// libraries under it at every start. The client finds the module beside the running program or
// in the installed library folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QIODevice;

namespace qor::siec {

struct Wynik {
    int blad = 0;           // 0 success; else the low 16 bits of the network error code
    int status = 0;         // HTTP status code
    QString powod;          // reason phrase (or the error text)
    qint64 dlugosc = -1;    // announced content length (-1: none)
    qint64 odebrano = 0;    // bytes received
    bool przerwano = false; // aborted by Przerwij
    bool odrzucono = false; // refused by the caller's check of the headers or of the size
};

// The time limits of every request: the reply's headers must have arrived `polaczenieMs` after
// the request was sent (connecting, the first byte, a server that trickles its headers), and
// afterwards at least `minimumBajtow` must arrive in every `przestojMs` (a silent server, or one
// that sends a byte now and then). A request over a limit ends with kBladLimitCzasu.
struct Limity {
    int polaczenieMs = 30000;
    int przestojMs = 30000;
    qint64 minimumBajtow = 1024;
};

// The error codes the client's texts tell apart (QNetworkReply::NetworkError; the module checks
// that they are the same).
inline constexpr int kBladOdmowa = 1;         // ConnectionRefusedError
inline constexpr int kBladNieznanySerwer = 3; // HostNotFoundError
inline constexpr int kBladLimitCzasu = 4;     // TimeoutError: a limit of Limity
inline constexpr int kBladSsl = 6;            // SslHandshakeFailedError (certificate)
inline constexpr int kBladSieciChwilowy = 7;  // TemporaryNetworkFailureError
inline constexpr int kBladSesjiSieci = 8;     // NetworkSessionFailedError
inline constexpr int kBladNieznanySieci = 99; // UnknownNetworkError
inline constexpr int kBladDanych = 1000;      // the received data refused (too large, not written)

// The error code of a connection the server closed (QNetworkReply::RemoteHostClosedError; the
// module checks that it is the same).
inline constexpr int kBladZamknietePolaczenie = 2;

class ZapleczeHttp {
public:
    virtual ~ZapleczeHttp() = default;
    // Called with the bytes received so far and the announced total (-1 when unknown).
    std::function<void(qint64, qint64)> postep;
    virtual void UstawNaglowki(const QString& userAgent, const QString& from) = 0;
    virtual void UstawLimity(const Limity& l) = 0;
    virtual Wynik Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit) = 0;
    // `naglowki` gets the announced length (-1: none) before any byte is written and returns
    // false to refuse the reply; more than `limit` bytes (-1: no limit) refuse it too.
    virtual Wynik PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot, qint64 limit,
                            const std::function<bool(qint64 dlugosc)>& naglowki) = 0;
    virtual Wynik Naglowki(const QUrl& adres, const std::function<bool(const QString& linia)>& linia) = 0;
    virtual void Przerwij() = 0;
};

// The module's entry points, looked up by these names.
using UtworzZaplecze = ZapleczeHttp* (*)();
using NazwyInterfejsow = void (*)(QStringList* nazwy); // the network interfaces that are up, no loopback
inline constexpr const char* kFunkcjaUtworz = "okrevia_siec_utworz";
inline constexpr const char* kFunkcjaInterfejsy = "okrevia_siec_interfejsy";
inline constexpr const char* kPlikModulu = "libokrevia_siec.so";

} // namespace qor::siec
