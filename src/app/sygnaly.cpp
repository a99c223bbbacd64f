#include "app/sygnaly.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "persistence/dziennik.h"

namespace qor::app {
namespace {
int gniazda[2] = {-1, -1};

extern "C" void naSygnal(int numer)
{
    const char b = char(numer);
    // Nothing but write() is safe here.
    [[maybe_unused]] const ssize_t n = ::write(gniazda[0], &b, 1);
}
} // namespace

void KonczPrzySygnalach()
{
    static bool zainstalowane = false;
    if (zainstalowane || !QCoreApplication::instance()) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gniazda) != 0) {
        Ostrzezenie(QStringLiteral("Sygnały zakończenia nie będą obsługiwane: nie udało się utworzyć gniazd."));
        return;
    }
    zainstalowane = true;
    auto* powiadamiacz = new QSocketNotifier(gniazda[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(powiadamiacz, &QSocketNotifier::activated, [] {
        char b = 0;
        while (::read(gniazda[1], &b, 1) == 1) {
        }
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = naSygnal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

} // namespace qor::app
