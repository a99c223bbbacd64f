#pragma once
// A shared library opened when it is first needed rather than linked into the program (libraries
// that cost start-up time and that most runs never use), and its functions looked up by name.
// The one place that knows how the system opens a library by its file name.
#include <QString>

namespace qor {

class BibliotekaOtwierana {
public:
    // Opens `nazwaPliku` through the system's usual search for libraries (never the current
    // folder by itself); the library stays loaded for the rest of the process.
    explicit BibliotekaOtwierana(const char* nazwaPliku);

    // Looks up `nazwa` into `funkcja`; a function that is missing leaves it null and makes
    // `gotowa()` false.
    template <class F> void znajdz(F*& funkcja, const char* nazwa)
    {
        funkcja = reinterpret_cast<F*>(adres(nazwa));
        if (!funkcja) brakuje_ = true;
    }

    // Opened, and every function looked up so far was found.
    bool gotowa() const { return uchwyt_ && !brakuje_; }
    // Why it is not ready (the system's message, or the missing function), for error texts.
    QString blad() const { return blad_; }

private:
    void* adres(const char* nazwa);

    void* uchwyt_ = nullptr;
    bool brakuje_ = false;
    QString nazwaPliku_;
    QString blad_;
};

} // namespace qor

// Looks up the function `nazwa` of `biblioteka` into the member or variable of the same name,
// typed from its declaration.
#define QOR_ZNAJDZ_FUNKCJE(biblioteka, nazwa) (biblioteka).znajdz(nazwa, #nazwa)
