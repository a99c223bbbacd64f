// qor: the framework's functions from the command line, for scripting and checking.
#include <QApplication>
#include <QCoreApplication>
#include <QMap>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/nazwa_aplikacji.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {
struct Wpis {
    QString skladnia, opis;
    Polecenie polecenie;
};
QMap<QString, Wpis>& rejestr()
{
    static QMap<QString, Wpis> r;
    return r;
}
} // namespace

Rejestracja::Rejestracja(const char* nazwa, const char* skladnia, const char* opis, Polecenie p)
{
    rejestr().insert(QString::fromUtf8(nazwa), {QString::fromUtf8(skladnia), QString::fromUtf8(opis), std::move(p)});
}

int Kontekst::zleArgumenty(const QString& tekst) const
{
    bledy << "qor: " << tekst << Qt::endl;
    return 2;
}

} // namespace qor::narzedzie

using namespace qor::narzedzie;

static void pomoc(QTextStream& out)
{
    out << "Użycie: qor POLECENIE [ARGUMENTY...]\n\nPolecenia:\n";
    for (auto it = rejestr().cbegin(); it != rejestr().cend(); ++it)
        out << "  " << it.key() << (it->skladnia.isEmpty() ? QString() : QStringLiteral(" ") + it->skladnia) << "\n      " << it->opis
            << "\n";
    out.flush();
}

int main(int argc, char** argv)
{
    // Commands that draw (markup, controls) need a GUI application. They draw off-screen unless a
    // platform is named, so their pictures and measurements do not depend on the desktop.
    const bool okna = argc > 1 && (qstrcmp(argv[1], "kontrolki") == 0 || qstrcmp(argv[1], "html") == 0 || qstrcmp(argv[1], "drukuj") == 0 ||
                                   qstrcmp(argv[1], "drukarki") == 0 || qstrcmp(argv[1], "tabela") == 0 || qstrcmp(argv[1], "arkusz") == 0);
    if (okna && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> aplikacja(okna ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication& app = *aplikacja;
    QTextStream out(stdout), err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--version")) {
        // The version the About window shows.
        out << "qor (Okrevia) " << qor::TNazwaAplikacji::wbudowane().Wersja << Qt::endl;
        return 0;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("pomoc")) {
        pomoc(out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString nazwa = args.takeFirst();
    auto it = rejestr().constFind(nazwa);
    if (it == rejestr().constEnd()) {
        err << "qor: nieznane polecenie \"" << nazwa << "\" (qor --help pokazuje listę poleceń)" << Qt::endl;
        return 2;
    }
    Kontekst k{args, out, err};
    try {
        const int rc = it->polecenie(k);
        out.flush();
        err.flush();
        return rc;
    } catch (const std::exception& e) {
        out.flush();
        err << "qor: " << QString::fromUtf8(e.what()) << Qt::endl;
        return 3;
    } catch (...) {
        out.flush();
        err << "qor: nieoczekiwany błąd" << Qt::endl;
        return 3;
    }
}
