// A second program for the tests of start-up: runs the application step the way the program
// does and reports how it ended on standard output ("DALEJ" or "KONIEC"). With the argument
// "czekaj" it then waits for a line on standard input before it runs its end hooks.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/aplikacja.h"
#include "persistence/okna.h"
#include "persistence/start.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qor::wlaczOdpowiadaczZeSrodowiska();
    qor::UstawNazweProgramu(qor::TNazwaAplikacji::programu().Produkt); // as the splash step does
    qor::ZarejestrujHak({6, QStringLiteral("Aplikacja"), [] { return qor::KrokAplikacji(); }, [] { qor::KoniecAplikacji(); }});
    const bool dalej = qor::UruchomStart() == qor::WynikStartu::Dalej;
    std::printf("%s\n", dalej ? "DALEJ" : "KONIEC");
    std::fflush(stdout);
    if (dalej && QCoreApplication::arguments().contains(QStringLiteral("czekaj"))) {
        std::string linia;
        std::getline(std::cin, linia);
    }
    qor::UruchomKoniec();
    return 0;
}
