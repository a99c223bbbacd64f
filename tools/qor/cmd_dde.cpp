// qor dde: sends commands to the running map over the user's session bus.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <unistd.h>

#include "map/dde.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

// The map answers an execute only after the message it shows is closed, which happens at the
// latest when the message closes itself (122 s).
constexpr int kCzasOdpowiedziMs = 130 * 1000;

int Dde(Kontekst& k)
{
    QStringList a = k.argumenty;
    QString usluga = QStringLiteral("orba");
    enum { Wykonaj, Wstaw, Pobierz } tryb = Wykonaj;
    QStringList reszta;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& x = a.at(i);
        if (x == QLatin1String("--usluga")) {
            if (i + 1 >= a.size() || a.at(i + 1).isEmpty()) return k.zleArgumenty(QStringLiteral("po --usluga brakuje nazwy programu"));
            usluga = a.at(++i);
        } else if (x == QLatin1String("--poke")) {
            tryb = Wstaw;
        } else if (x == QLatin1String("--request")) {
            tryb = Pobierz;
        } else if (x == QLatin1String("--")) {
            reszta += a.mid(i + 1);
            break;
        } else if (x.startsWith(QLatin1String("--"))) {
            return k.zleArgumenty(QStringLiteral("nieznana opcja \"%1\"").arg(x));
        } else {
            reszta.append(x);
        }
    }
    QString metoda;
    QVariantList argumenty;
    switch (tryb) {
    case Wykonaj:
        if (reszta.isEmpty()) return k.zleArgumenty(QStringLiteral("podaj polecenie, np. qor dde \"POKAŻ KOD 00-950\""));
        metoda = QStringLiteral("Execute");
        argumenty << reszta.join(QStringLiteral("\r\n")); // several arguments are the lines of one command
        break;
    case Wstaw:
        if (reszta.size() != 2) return k.zleArgumenty(QStringLiteral("użycie: qor dde --poke SZUKAJ TEKST"));
        metoda = QStringLiteral("Poke");
        argumenty << reszta.at(0) << reszta.at(1);
        break;
    case Pobierz:
        if (reszta.size() != 1) return k.zleArgumenty(QStringLiteral("użycie: qor dde --request SZUKAJ"));
        metoda = QStringLiteral("Request");
        argumenty << reszta.at(0);
        break;
    }

    QDBusConnection szyna = QDBusConnection::sessionBus();
    if (!szyna.isConnected()) {
        k.bledy << "qor: brak połączenia z szyną sesji D-Bus (" << szyna.lastError().message() << ")" << Qt::endl;
        return 3;
    }
    const QString nazwa = mapa::NazwaMagistraliDde(usluga);
    QDBusConnectionInterface* bus = szyna.interface();
    if (!bus || !bus->isServiceRegistered(nazwa).value()) {
        k.bledy << "qor: program " << usluga << " nie jest uruchomiony (nikt nie udostępnia " << nazwa << " na szynie sesji)" << Qt::endl;
        return 3;
    }
    // Talk only to a program of the same user.
    const QDBusReply<uint> uid = bus->serviceUid(nazwa);
    if (!uid.isValid() || uid.value() != static_cast<uint>(::getuid())) {
        k.bledy << "qor: nazwę " << nazwa << " zajął program innego użytkownika; polecenie nie zostało wysłane" << Qt::endl;
        return 3;
    }

    QDBusMessage m = QDBusMessage::createMethodCall(nazwa, QString::fromLatin1(mapa::SciezkaDde), QString::fromLatin1(mapa::InterfejsDde),
                                                    metoda);
    m.setArguments(argumenty);
    const QDBusMessage odp = szyna.call(m, QDBus::Block, kCzasOdpowiedziMs);
    if (odp.type() == QDBusMessage::ErrorMessage) {
        const QString blad = odp.errorName();
        if (blad == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            blad == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            k.bledy << "qor: program " << usluga << " nie jest uruchomiony" << Qt::endl;
        else if (blad == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            k.bledy << "qor: program " << usluga << " nie odpowiedział" << Qt::endl;
        else k.bledy << "qor: " << odp.errorMessage() << Qt::endl;
        return 3;
    }
    if (tryb == Pobierz && !odp.arguments().isEmpty()) k.wyjscie << odp.arguments().constFirst().toString() << Qt::endl;
    return 0;
}

Rejestracja r{
    "dde", "[--usluga NAZWA] POLECENIE... | --poke SZUKAJ TEKST | --request SZUKAJ",
    "wysyła polecenie do działającej mapy (\"POKAŻ KOD 00-950\", \"ZAPISZ\", \"ZAMKNIJ\"); kilka argumentów to kolejne linie polecenia",
    Dde};

} // namespace
} // namespace qor::narzedzie
