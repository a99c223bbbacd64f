#include "persistence/biblioteka.h"

#include <dlfcn.h>

namespace qor {

BibliotekaOtwierana::BibliotekaOtwierana(const char* nazwaPliku)
    : nazwaPliku_(QString::fromUtf8(nazwaPliku))
{
    uchwyt_ = dlopen(nazwaPliku, RTLD_NOW | RTLD_LOCAL);
    if (!uchwyt_) blad_ = QString::fromLocal8Bit(dlerror());
}

void* BibliotekaOtwierana::adres(const char* nazwa)
{
    if (!uchwyt_) return nullptr;
    void* a = dlsym(uchwyt_, nazwa);
    if (!a && blad_.isEmpty())
        blad_ = QStringLiteral("%1 nie ma funkcji %2").arg(nazwaPliku_, QString::fromUtf8(nazwa));
    return a;
}

} // namespace qor
