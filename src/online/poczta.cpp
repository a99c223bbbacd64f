#include "online/poczta.h"

#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include "online/konfiguracja.h"
#include "persistence/komunikaty.h"
#include "persistence/tekst.h"

namespace qor {

QString OpisBleduMapi(int kod)
{
    static const struct {
        int kod;
        const char* tekst;
    } kTeksty[] = {
        {0, "MAPISendMail successfully sent the message."},
        {1, "The user canceled the process; no message was sent."},
        {2, "One or more unspecified errors occurred; no message was sent."},
        {3, "There was no default logon, and the user failed to log on successfully when the logon dialog box was displayed. No message "
            "was sent."},
        {5, "There was insufficient memory to proceed. No message was sent."},
        {9, "There were too many file attachments; no message was sent."},
        {10, "There were too many recipients; no message was sent."},
        {11, "The specified attachment was not found; no message was sent."},
        {12, "The specified attachment could not be open; no message was sent."},
        {14, "A recipient did not appear in the address list; no message was sent."},
        {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
        {18, "The text in the message was too large to sent; the message was not sent."},
        {21, "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was not set. No message was sent."},
    };
    QString tekst = QStringLiteral("nieznany błąd MAPI");
    for (const auto& t : kTeksty)
        if (t.kod == kod) tekst = QString::fromUtf8(t.tekst);
    return Format(u"%d: %s", kod, tekst);
}

namespace {
QString przygotuj(const QString& tekst)
{
    QString t = tekst;
    Obetnij(t, u' ');
    return MaleLitery(t);
}
} // namespace

bool PoprawnyEmail(const QString& tekst)
{
    const QString t = przygotuj(tekst);
    if (t.size() <= 3) return false;
    if (!t.contains(u'@') || !t.contains(u'.')) return false;
    if (t.contains(u' ') || t.contains(u',')) return false;
    if (t.endsWith(u'.')) return false;
    const QString odrzucana = przygotuj(serwis::OdrzucanaDomena());
    if (!odrzucana.isEmpty() && t.contains(odrzucana)) return false;
    return true;
}

bool PoprawnyWWW(const QString& tekst)
{
    const QString t = przygotuj(tekst);
    return t.size() >= 4 && !t.contains(u' ') && !t.contains(u',');
}

QString TekstNotatki(const QString& tresc, const QString& dodatkowy)
{
    const QString calosc = tresc + QStringLiteral("\r\n") + dodatkowy;
    static const QRegularExpression kLinie(QStringLiteral("\r\n|\r|\n"));
    QString w;
    for (const QString& linia : calosc.split(kLinie)) w += (linia.isEmpty() ? QStringLiteral(" ") : linia) + QStringLiteral("\r\n");
    return w;
}

QString NazwaOdbiorcy(const QString& nazwa)
{
    return ZnakiNazwy(KonwersjaPolskichLiter(KodowanieWindows1250, KodowanieLacinskie, nazwa), true);
}

QStringList ArgumentyXdgEmail(const QString& temat, const QString& notatka, const QString& adres)
{
    // Separate arguments, no shell: neither the subject nor the body can become a command or an
    // option; the address is the last argument, after the options.
    // xdg-email writes every line break of the body as CR LF itself.
    QString body = notatka;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {QStringLiteral("--utf8"), QStringLiteral("--subject"), temat, QStringLiteral("--body"), body, adres};
}

int PrzekazKlientowiPoczty(const QString& temat, const QString& notatka, const QString& adres)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) return 1;
    // On the heap: a mail program that keeps xdg-email waiting must not be killed with it.
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(program, ArgumentyXdgEmail(temat, notatka, adres));
    if (!p->waitForStarted(10000)) {
        delete p;
        return 1;
    }
    QEventLoop petla;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(p, &QProcess::finished, &petla, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &petla, &QEventLoop::quit);
    limit.start(60000);
    if (p->state() != QProcess::NotRunning) petla.exec(QEventLoop::ExcludeUserInputEvents);
    if (p->state() != QProcess::NotRunning) {
        // The mail program holds the message open: it was handed over; the process object goes
        // when xdg-email ends.
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return 0;
    }
    const bool normalnie = p->exitStatus() == QProcess::NormalExit;
    const int wynik = p->exitCode();
    delete p;
    if (!normalnie) return 2;
    switch (wynik) {
    case 0: return 0;
    case 3: return 1; // "no method available": no mail program is set up for "mailto:"
    default: return 2;
    }
}

QString OpisBleduPoczty(int kod, const QString& adres)
{
    QString powod;
    if (kod == 1) {
        powod = QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty()
                    ? QStringLiteral("Nie znaleziono programu xdg-email, przez który program przekazuje wiadomości programowi pocztowemu. "
                                     "Zainstaluj pakiet xdg-utils i ustaw program pocztowy w ustawieniach pulpitu "
                                     "(Aplikacje domyślne, Poczta), a potem spróbuj jeszcze raz.")
                    : QStringLiteral("Nie ustawiono programu pocztowego. Ustaw go w ustawieniach pulpitu (Aplikacje domyślne, Poczta) "
                                     "albo poleceniem: xdg-mime default NAZWA.desktop x-scheme-handler/mailto "
                                     "(NAZWA to plik .desktop Twojego programu pocztowego), a potem spróbuj jeszcze raz.");
    } else if (kod == 3) {
        powod = QStringLiteral("Nieprawidłowy adres odbiorcy: ") + adres;
    } else {
        powod = QStringLiteral("Program pocztowy nie przyjął wiadomości.");
    }
    return QStringLiteral("Nie udało się wysłać!\r\n") + powod;
}

bool WyslijPoczta(const QString& tresc, const QString& dodatkowy, const QString& temat, bool transliteruj, const QString& adresOdbiorcy,
                  const QString& nazwaOdbiorcy)
{
    // The hand-over takes UTF-8 (xdg-email --utf8), so the text goes as written: the flag is kept
    // for the callers that set it for mail programs limited to plain letters, and has no effect.
    Q_UNUSED(transliteruj);
    // A "mailto:" address carries only the address itself; the cleaned name is what a mail
    // program would show, so an address with a display name is not built from it.
    Q_UNUSED(NazwaOdbiorcy(nazwaOdbiorcy));
    const QString notatka = TekstNotatki(tresc, dodatkowy);
    const QString adres = adresOdbiorcy.trimmed();
    // The recipient comes from the settings: an address that xdg-email could read as an option
    // or as several addresses is refused.
    const bool adresDobry = adres.contains(u'@') && !adres.startsWith(u'-') && !adres.contains(u',') &&
                            !adres.contains(QRegularExpression(QStringLiteral("\\s")));
    const int kod = adresDobry ? PrzekazKlientowiPoczty(temat, notatka, adres) : 3;
    if (kod == 0) return true;
    Komunikat(OpisBleduPoczty(kod, adres));
    return false;
}

} // namespace qor
