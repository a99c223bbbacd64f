#pragma once
// The command interface for other programs: a service on the user's own D-Bus session bus.
//
//   bus name    "pl.qor." + the program file's name up to its first "." ("pl.qor.orba")
//   object      "/ORBA99" (the topic; it answers only while a target is set: the main window)
//   interface   "pl.qor.DDE":
//       Execute(s polecenie) -> b   always true; returns after the command handler has returned,
//                                    including any message it showed
//       Poke(s pozycja, s tekst)     pozycja "SZUKAJ" only; the text becomes the item's value
//       Request(s pozycja) -> s      the item's value (the last poked text, initially empty)
//       Aktywuj(as przelaczniki) -> b  a second start of the program hands over its arguments:
//                                    the window comes to the front; true once it has
//   Only text is accepted (the D-Bus signatures above); other items are refused with the error
//   "pl.qor.DDE.Error.NieznanaPozycja".
//   A command text or poked text longer than 64 KB is refused with "pl.qor.DDE.Error.ZaDlugiePolecenie" before
//   it is handled. One command is handled at a time: an Execute that arrives while another one
//   is being handled (its message may be open for minutes) waits in a queue of at most 16 and is
//   handled and answered after it, in the order of arrival; beyond that it is refused with
//   "pl.qor.DDE.Error.Zajety". Poke and Request are answered at once. Callers running as another user are refused with
//   "org.freedesktop.DBus.Error.AccessDenied" (the bus daemon tells the caller's uid).
//
// From a shell:
//   qor dde "POKAŻ KOD 00-950"
//   gdbus call --session --timeout 130 --dest pl.qor.orba --object-path /ORBA99 --method pl.qor.DDE.Execute "POKAŻ KOD 00-950"
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QHash>
#include <QQueue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::mapa {

inline constexpr const char* TematDde = "ORBA99";
inline constexpr const char* SciezkaDde = "/ORBA99";
inline constexpr const char* InterfejsDde = "pl.qor.DDE";
inline constexpr const char* PozycjaDde = "SZUKAJ";
inline constexpr const char* BladNieznanaPozycja = "pl.qor.DDE.Error.NieznanaPozycja";
inline constexpr const char* BladBrakTematu = "pl.qor.DDE.Error.BrakTematu";
inline constexpr const char* BladZaDlugiePolecenie = "pl.qor.DDE.Error.ZaDlugiePolecenie";
inline constexpr const char* BladZajety = "pl.qor.DDE.Error.Zajety";
// The longest command text handled (UTF-16 code units); a longer one is refused unread.
inline constexpr qsizetype NajdluzszePolecenieDde = 64 * 1024;
// Commands that may wait while one is being handled; more are refused as busy.
inline constexpr int KolejkaPolecenDde = 16;

// The service name: a program file's name up to its first "." ("/opt/x/orba" and "orba.exe" give "orba").
QString NazwaUslugiDde(const QString& plikProgramu);
// The bus name made from a service name: "pl.qor." + the name in lower case, characters a bus
// name cannot hold replaced by "_" ("orba" gives "pl.qor.orba").
QString NazwaMagistraliDde(const QString& usluga);
// The bus name of the running program.
QString NazwaMagistraliProgramu();

// What the command handler does to the program; the main window provides it.
class CelPolecenDde {
public:
    virtual ~CelPolecenDde() = default;
    virtual void NaWierzch() = 0;                  // bring the program to the front
    virtual void PokazKod(const QString& kod) = 0; // the code into eKod, postal-code search without query
    virtual void Zachowaj() = 0;                   // save the county data
    virtual void Zamknij() = 0;                    // close the main window
};

// The command handler for one execute: the lines of the command text.
void WykonajPolecenieDde(const QStringList& linie, CelPolecenDde& cel);
// Splits an execute text into lines (at CR LF, LF or CR; a final line break ends the last line).
QStringList LinieDde(const QString& tekst);

// The server object. One per program; it lives from `Uruchom` to `Zatrzymaj`.
class SerwerDde : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "pl.qor.DDE")
public:
    explicit SerwerDde(QObject* parent = nullptr);
    ~SerwerDde() override;

    // Registers the object and the bus name on the connection (the session bus by default).
    // False (with the reason in *blad) when the name is taken or the bus cannot be reached.
    bool Uruchom(const QString& nazwaMagistrali, QDBusConnection polaczenie = QDBusConnection::sessionBus(), QString* blad = nullptr);
    void Zatrzymaj();
    bool Uruchomiony() const { return uruchomiony_; }
    QString NazwaMagistrali() const { return nazwa_; }

    // Where the commands go. Without a target the topic does not exist (calls are refused with
    // "pl.qor.DDE.Error.BrakTematu"). The program sets the main window's adapter once the window
    // exists and clears it before the window goes.
    using DostawcaCelu = std::function<CelPolecenDde*()>;
    void UstawCel(DostawcaCelu dostawca) { dostawca_ = std::move(dostawca); }

    QString Wartosc() const { return wartosc_; }
    // The arguments the last second start handed over (empty before any).
    QStringList Przekazane() const { return przekazane_; }

public Q_SLOTS:
    bool Execute(const QString& polecenie);
    void Poke(const QString& pozycja, const QString& tekst);
    QString Request(const QString& pozycja);
    bool Aktywuj(const QStringList& przelaczniki);

private:
    bool SprawdzWywolujacego();
    bool SprawdzPozycje(const QString& pozycja);
    CelPolecenDde* Cel();
    void Obsluz(const QString& polecenie, CelPolecenDde& cel);

    struct Oczekujace {
        QDBusMessage wywolanie;
        QString polecenie;
    };
    QQueue<Oczekujace> kolejka_;
    bool obsluguje_ = false;

    QDBusConnection polaczenie_;
    QString nazwa_;
    bool uruchomiony_ = false;
    QString wartosc_;
    QStringList przekazane_;
    DostawcaCelu dostawca_;
    QHash<QString, bool> znaniWywolujacy_; // unique bus name -> same user
};

// The program's server: started once the main window (the commands' target) has shown, released
// at the end.
SerwerDde& SerwerProgramu();
// Starts the program's server on the session bus (once); a failure is written to the log only,
// the program runs without the command interface then.
bool UruchomDde();
void ZatrzymajDde();
// A second start: hands the arguments to the copy that runs on the session bus and waits at most
// `limitMs` for its answer (the copy may still be starting: its name or window not there yet).
// True when the running copy took them and came to the front.
bool PrzekazDzialajacejKopii(const QStringList& przelaczniki, int limitMs = 2000,
                             QDBusConnection polaczenie = QDBusConnection::sessionBus());

// Starts the server when the start hook made it due (the main window calls it after its first
// paint; the event loop serves the first command only after that).
void UruchomOczekujaceDde();
// Registers the start hook (step 7, after the application step) that makes the server due and
// the end hook that releases it. The program entry calls it before the start hooks run.
void ZarejestrujDde();

} // namespace qor::mapa
