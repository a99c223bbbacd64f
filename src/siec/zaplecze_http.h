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
};

// The error code of a connection the server closed (QNetworkReply::RemoteHostClosedError; the
// module checks that it is the same).
inline constexpr int kBladZamknietePolaczenie = 2;

class ZapleczeHttp {
public:
    virtual ~ZapleczeHttp() = default;
    // Called with the bytes received so far and the announced total (-1 when unknown).
    std::function<void(qint64, qint64)> postep;
    virtual void UstawNaglowki(const QString& userAgent, const QString& from) = 0;
    virtual Wynik Pobierz(const QUrl& adres, QByteArray& dane, qint64 limit) = 0;
    virtual Wynik PobierzDo(const QUrl& adres, QIODevice& cel, const std::function<void(const char*, qsizetype)>& skrot) = 0;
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
