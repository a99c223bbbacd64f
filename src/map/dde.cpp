#include "map/dde.h"

#include <utility>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <climits>
#include <dbus/dbus.h>
#include <unistd.h>

#include "app/aplikacja.h"
#include "persistence/blad.h"
#include "persistence/dziennik.h"
#include "persistence/porownanie.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"

namespace qor::mapa {

namespace {
const QString kPrefiksKodu = QStringLiteral("POKAŻ KOD "); // ten characters, the last a space
const QString kCrLf = QStringLiteral("\r\n");

QString Wielkie(const QString& t) { return WielkieLitery(t); }

void UsunSpacjeNaKoncach(QString& t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a) == u' ') ++a;
    while (b > a && t.at(b - 1) == u' ') --b;
    t = t.mid(a, b - a);
}
} // namespace

QString NazwaUslugiDde(const QString& plikProgramu)
{
    const QString nazwa = QFileInfo(plikProgramu).fileName();
    const qsizetype kropka = nazwa.indexOf(u'.');
    return kropka < 0 ? nazwa : nazwa.left(kropka);
}

QString NazwaMagistraliDde(const QString& usluga)
{
    QString n;
    for (QChar c : usluga.toLower()) {
        const char16_t u = c.unicode();
        const bool dozwolony = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        n += dozwolony ? c : QChar(u'_');
    }
    if (n.isEmpty()) n = QStringLiteral("orba");
    if (n.at(0).isDigit() || n.at(0) == u'-') n.prepend(u'_');
    return QStringLiteral("pl.qor.") + n;
}

QString NazwaMagistraliProgramu()
{
    QString plik = srodowisko().plikProgramu();
    if (plik.isEmpty()) plik = QCoreApplication::applicationFilePath();
    return NazwaMagistraliDde(NazwaUslugiDde(plik));
}

QStringList LinieDde(const QString& tekst)
{
    QStringList linie;
    QString biezaca;
    bool otwarta = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == u'\r' || c == u'\n') {
            linie.append(biezaca);
            biezaca.clear();
            otwarta = false;
            if (c == u'\r' && i + 1 < tekst.size() && tekst.at(i + 1) == u'\n') ++i;
        } else {
            biezaca += c;
            otwarta = true;
        }
    }
    if (otwarta) linie.append(biezaca);
    return linie;
}

void WykonajPolecenieDde(const QStringList& linie, CelPolecenDde& cel)
{
    cel.NaWierzch();
    QString tekst;
    for (const QString& l : linie) tekst += l + kCrLf;
    tekst = Wielkie(tekst);
    if (tekst.startsWith(kPrefiksKodu)) {
        QString kod = tekst.mid(kPrefiksKodu.size());
        kod.remove(kCrLf);
        UsunSpacjeNaKoncach(kod);
        cel.PokazKod(kod);
        return;
    }
    tekst.remove(kCrLf);
    if (tekst == QLatin1String("ZAPISZ") || tekst == QLatin1String("ZACHOWAJ")) cel.Zachowaj();
    else if (tekst == QLatin1String("ZAMKNIJ")) cel.Zamknij();
}

// ---------------------------------------------------------------------------------------------

SerwerDde::SerwerDde(QObject* parent) : QObject(parent), polaczenie_(QString()) {}

SerwerDde::~SerwerDde() { Zatrzymaj(); }

bool SerwerDde::Uruchom(const QString& nazwaMagistrali, QDBusConnection polaczenie, QString* blad)
{
    auto zglos = [&](const QString& t) {
        if (blad) *blad = t;
        return false;
    };
    if (uruchomiony_) return zglos(QStringLiteral("Usługa poleceń już działa."));
    if (!polaczenie.isConnected())
        return zglos(QStringLiteral("Brak połączenia z szyną sesji D-Bus: %1").arg(polaczenie.lastError().message()));
    if (!polaczenie.registerObject(QString::fromLatin1(SciezkaDde), this, QDBusConnection::ExportAllSlots))
        return zglos(QStringLiteral("Nie udało się udostępnić obiektu %1 na szynie D-Bus.").arg(QString::fromLatin1(SciezkaDde)));
    // The name is not queued and not taken over: a second copy of the program stays without it.
    QDBusConnectionInterface* szyna = polaczenie.interface();
    const auto wynik = szyna ? szyna->registerService(nazwaMagistrali, QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement)
                             : QDBusReply<QDBusConnectionInterface::RegisterServiceReply>();
    if (!wynik.isValid() || wynik.value() != QDBusConnectionInterface::ServiceRegistered) {
        polaczenie.unregisterObject(QString::fromLatin1(SciezkaDde));
        return zglos(wynik.isValid()
                         ? QStringLiteral("Nazwa %1 jest już zajęta na szynie D-Bus (działa inna kopia programu).").arg(nazwaMagistrali)
                         : QStringLiteral("Nie udało się zarejestrować nazwy %1: %2").arg(nazwaMagistrali, wynik.error().message()));
    }
    // The bus passes messages of up to 1 GB. libdbus stops reading a connection while more than
    // 63 MB of received messages are alive and resumes when they are freed; a message freed in the
    // program's thread resumes it from outside the thread that watches the socket, which Qt
    // refuses, so one message of 63 MB or more would stop the connection for good. The limit is
    // set above anything the bus passes; such a message is refused unread (Execute) and freed.
    if (auto* c = static_cast<DBusConnection*>(polaczenie.internalPointer())) dbus_connection_set_max_received_size(c, LONG_MAX / 2);
    polaczenie_ = polaczenie;
    nazwa_ = nazwaMagistrali;
    uruchomiony_ = true;
    return true;
}

void SerwerDde::Zatrzymaj()
{
    if (!uruchomiony_) return;
    uruchomiony_ = false;
    if (polaczenie_.isConnected()) {
        if (QDBusConnectionInterface* szyna = polaczenie_.interface()) szyna->unregisterService(nazwa_);
        polaczenie_.unregisterObject(QString::fromLatin1(SciezkaDde));
    }
    znaniWywolujacy_.clear();
    // Commands still waiting are not lost silently.
    while (!kolejka_.isEmpty()) {
        const Oczekujace o = kolejka_.dequeue();
        if (polaczenie_.isConnected())
            polaczenie_.send(o.wywolanie.createErrorReply(QString::fromLatin1(BladBrakTematu),
                                                          QStringLiteral("Okno mapy nie jest otwarte.")));
    }
}

bool SerwerDde::SprawdzWywolujacego()
{
    if (!calledFromDBus()) return true;
    const QString nadawca = message().service();
    auto it = znaniWywolujacy_.constFind(nadawca);
    bool swoj;
    if (it != znaniWywolujacy_.constEnd()) {
        swoj = *it;
    } else {
        // Unique names are never reused on one bus, so the answer holds for the caller's lifetime.
        QDBusConnectionInterface* szyna = connection().interface();
        const QDBusReply<uint> uid = szyna ? szyna->serviceUid(nadawca) : QDBusReply<uint>();
        swoj = uid.isValid() && uid.value() == static_cast<uint>(::getuid());
        if (znaniWywolujacy_.size() > 1000) znaniWywolujacy_.clear();
        znaniWywolujacy_.insert(nadawca, swoj);
    }
    if (!swoj) sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Mapą może sterować tylko jej użytkownik."));
    return swoj;
}

bool SerwerDde::SprawdzPozycje(const QString& pozycja)
{
    if (pozycja.compare(QLatin1String(PozycjaDde), Qt::CaseInsensitive) == 0) return true;
    if (calledFromDBus())
        sendErrorReply(QString::fromLatin1(BladNieznanaPozycja),
                       QStringLiteral("Nieznana pozycja \"%1\"; znana jest tylko \"%2\".").arg(pozycja, QLatin1String(PozycjaDde)));
    return false;
}

CelPolecenDde* SerwerDde::Cel() { return dostawca_ ? dostawca_() : nullptr; }

void SerwerDde::Obsluz(const QString& polecenie, CelPolecenDde& cel)
{
    // The execute is acknowledged whatever the command did; an error of it is the user's to see.
    try {
        WykonajPolecenieDde(LinieDde(polecenie), cel);
    } catch (const std::exception& e) {
        PokazBlad(e);
    } catch (...) {
        PokazBlad(Blad(QStringLiteral("%Nieoczekiwany błąd polecenia innego programu.")));
    }
}

bool SerwerDde::Execute(const QString& polecenie)
{
    if (!SprawdzWywolujacego()) return false;
    if (polecenie.size() > NajdluzszePolecenieDde) {
        if (calledFromDBus())
            sendErrorReply(QString::fromLatin1(BladZaDlugiePolecenie),
                           QStringLiteral("Polecenie jest za długie (najwyżej %1 znaków).").arg(NajdluzszePolecenieDde));
        return false;
    }
    CelPolecenDde* cel = Cel();
    if (!cel) {
        if (calledFromDBus()) sendErrorReply(QString::fromLatin1(BladBrakTematu), QStringLiteral("Okno mapy nie jest otwarte."));
        return false;
    }
    if (!calledFromDBus()) { // a call from the program itself
        Obsluz(polecenie, *cel);
        return true;
    }
    if (obsluguje_) {
        // Another command is being handled (its message is open): this one waits its turn.
        if (kolejka_.size() >= KolejkaPolecenDde) {
            sendErrorReply(QString::fromLatin1(BladZajety),
                           QStringLiteral("Mapa jest zajęta: czeka już %1 poleceń. Spróbuj ponownie później.").arg(KolejkaPolecenDde));
            return false;
        }
        setDelayedReply(true);
        kolejka_.enqueue({message(), polecenie});
        return false; // answered when its turn has come
    }
    // This call handles its own command, answers it, then the commands queued meanwhile.
    obsluguje_ = true;
    setDelayedReply(true);
    QDBusConnection polaczenie = connection();
    Oczekujace biezace{message(), polecenie};
    for (;;) {
        if (CelPolecenDde* c = Cel()) {
            Obsluz(biezace.polecenie, *c);
            polaczenie.send(biezace.wywolanie.createReply(true));
        } else {
            polaczenie.send(biezace.wywolanie.createErrorReply(QString::fromLatin1(BladBrakTematu),
                                                               QStringLiteral("Okno mapy nie jest otwarte.")));
        }
        if (kolejka_.isEmpty()) break;
        biezace = kolejka_.dequeue();
    }
    obsluguje_ = false;
    return true;
}

void SerwerDde::Poke(const QString& pozycja, const QString& tekst)
{
    if (!SprawdzWywolujacego() || !SprawdzPozycje(pozycja)) return;
    // One limit for every text taken from other programs, as for Execute.
    if (tekst.size() > NajdluzszePolecenieDde) {
        if (calledFromDBus())
            sendErrorReply(QString::fromLatin1(BladZaDlugiePolecenie),
                           QStringLiteral("Tekst jest za długi (najwyżej %1 znaków).").arg(NajdluzszePolecenieDde));
        return;
    }
    wartosc_ = tekst;
}

bool SerwerDde::Aktywuj(const QStringList& przelaczniki)
{
    if (!SprawdzWywolujacego()) return false;
    CelPolecenDde* cel = Cel();
    if (!cel) {
        if (calledFromDBus()) sendErrorReply(QString::fromLatin1(BladBrakTematu), QStringLiteral("Okno mapy nie jest otwarte."));
        return false;
    }
    qsizetype dlugosc = 0;
    for (const QString& p : przelaczniki) dlugosc += p.size();
    if (dlugosc > NajdluzszePolecenieDde) {
        if (calledFromDBus())
            sendErrorReply(QString::fromLatin1(BladZaDlugiePolecenie),
                           QStringLiteral("Przełączniki są za długie (najwyżej %1 znaków).").arg(NajdluzszePolecenieDde));
        return false;
    }
    przekazane_ = przelaczniki;
    Ostrzezenie(QStringLiteral("Kolejne uruchomienie programu przekazało okno na wierzch") +
                (przelaczniki.isEmpty() ? QString() : QStringLiteral(" (przełączniki: %1)").arg(przelaczniki.join(u' '))) + u'.');
    cel->NaWierzch();
    return true;
}

bool PrzekazDzialajacejKopii(const QStringList& przelaczniki, int limitMs, QDBusConnection polaczenie)
{
    QElapsedTimer czas;
    czas.start();
    if (!polaczenie.isConnected()) return false;
    const QString nazwa = NazwaMagistraliProgramu();
    // The copy may be starting: its name is claimed after its window's first paint, its target
    // set once the window exists. Until the limit, it is asked again.
    for (;;) {
        const qint64 zostalo = limitMs - czas.elapsed();
        if (zostalo <= 0) return false;
        QDBusMessage m = QDBusMessage::createMethodCall(nazwa, QString::fromLatin1(SciezkaDde), QString::fromLatin1(InterfejsDde),
                                                        QStringLiteral("Aktywuj"));
        m << przelaczniki;
        const QDBusMessage odp = polaczenie.call(m, QDBus::Block, int(zostalo));
        if (odp.type() == QDBusMessage::ReplyMessage) return !odp.arguments().isEmpty() && odp.arguments().first().toBool();
        const QString blad = odp.errorName();
        const bool jeszczeStartuje = blad == QLatin1String(BladBrakTematu) ||
                                     blad == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
                                     blad == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
                                     blad == QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
        if (!jeszczeStartuje) return false; // refused, or no answer within the limit
        QThread::msleep(50);
    }
}

QString SerwerDde::Request(const QString& pozycja)
{
    if (!SprawdzWywolujacego() || !SprawdzPozycje(pozycja)) return QString();
    return wartosc_;
}

// ---------------------------------------------------------------------------------------------

SerwerDde& SerwerProgramu()
{
    static SerwerDde* s = new SerwerDde; // lives until the process ends, past the end hooks
    return *s;
}

bool UruchomDde()
{
    SerwerDde& s = SerwerProgramu();
    if (s.Uruchomiony()) return true;
    QString blad;
    if (!s.Uruchom(NazwaMagistraliProgramu(), QDBusConnection::sessionBus(), &blad)) {
        Ostrzezenie(QStringLiteral("Polecenia innych programów są niedostępne: ") + blad);
        return false;
    }
    return true;
}

namespace {
bool& ddeCzeka()
{
    static bool c = false;
    return c;
}
} // namespace

void ZatrzymajDde()
{
    ddeCzeka() = false;
    SerwerProgramu().Zatrzymaj();
}

void UruchomOczekujaceDde()
{
    if (std::exchange(ddeCzeka(), false)) UruchomDde();
}

void ZarejestrujDde()
{
    static bool zarejestrowany = false;
    if (zarejestrowany) return;
    zarejestrowany = true;
    // The step marks the server due; the main window starts it once it has shown (after its
    // first paint, UruchomOczekujaceDde): connecting to the bus and claiming the name wait on
    // the bus, and the window is up sooner without that wait.
    // A second start hands its arguments to the running copy (application step, before its question).
    UstawPrzekazanieKopii([](const QStringList& przelaczniki) { return PrzekazDzialajacejKopii(przelaczniki); });
    ZarejestrujHak({7, QStringLiteral("polecenia innych programów (D-Bus)"),
                    [] {
                        ddeCzeka() = true;
                        return WynikStartu::Dalej;
                    },
                    [] { ZatrzymajDde(); }});
}

} // namespace qor::mapa
