#include <gtest/gtest.h>

#include "persistence/biblioteka.h"

namespace {

// zlib is on every machine the program runs on (the archives use it).
const char* const kZlib = "libz.so.1";
using WersjaZlib = const char*();
using Brak = int();

TEST(BibliotekaOtwierana, FindsFunctionsAndNamesWhatIsMissing)
{
    struct Przypadek {
        const char* plik;
        const char* funkcja;
        bool gotowa;
        const char* wBledzie; // part of the error text, or "" when none
    };
    const Przypadek przypadki[] = {
        {kZlib, "zlibVersion", true, ""},
        {kZlib, "funkcja_ktorej_nie_ma", false, "funkcja_ktorej_nie_ma"},
        {"libnie-ma-takiej-biblioteki.so.7", "zlibVersion", false, "libnie-ma-takiej-biblioteki.so.7"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.funkcja);
        qor::BibliotekaOtwierana b(p.plik);
        Brak* f = reinterpret_cast<Brak*>(1);
        b.znajdz(f, p.funkcja);
        EXPECT_EQ(b.gotowa(), p.gotowa);
        EXPECT_EQ(f != nullptr, p.gotowa);
        if (*p.wBledzie) {
            EXPECT_TRUE(b.blad().contains(QString::fromUtf8(p.wBledzie))) << b.blad().toStdString();
        } else {
            EXPECT_TRUE(b.blad().isEmpty()) << b.blad().toStdString();
        }
    }
}

TEST(BibliotekaOtwierana, OneMissingFunctionSpoilsTheWholeSet)
{
    qor::BibliotekaOtwierana b(kZlib);
    WersjaZlib* wersja = nullptr;
    Brak* brak = nullptr;
    b.znajdz(wersja, "zlibVersion");
    ASSERT_TRUE(b.gotowa());
    ASSERT_NE(wersja, nullptr);
    EXPECT_STRNE(wersja(), "");
    b.znajdz(brak, "funkcja_ktorej_nie_ma");
    EXPECT_FALSE(b.gotowa());
    b.znajdz(wersja, "zlibVersion"); // a later hit does not make it ready again
    EXPECT_FALSE(b.gotowa());
}

} // namespace
