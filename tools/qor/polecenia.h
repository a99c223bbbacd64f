#pragma once
// Command registry of the qor tool. Each cmd_*.cpp registers its commands with a static
//   static qor::narzedzie::Rejestracja r{"nazwa", "argumenty", "opis", funkcja};
// A command returns the exit status: 0 success, 1 "no matches", 2 bad arguments, 3 data error.
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace qor::narzedzie {

struct Kontekst {
    QStringList argumenty; // after the command name
    QTextStream& wyjscie;  // UTF-8 standard output
    QTextStream& bledy;    // UTF-8 standard error
    // A one-line Polish error on standard error; returns 2 (bad arguments).
    int zleArgumenty(const QString& tekst) const;
};

using Polecenie = std::function<int(Kontekst&)>;

struct Rejestracja {
    Rejestracja(const char* nazwa, const char* skladnia, const char* opis, Polecenie p);
};

} // namespace qor::narzedzie
