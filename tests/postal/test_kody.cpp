// The postal database: stored records, the town lookup and the start hook.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "persistence/generyczne.h"
#include "persistence/obsluga_splash.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "postal/kody.h"
#include "support/srodowisko_testowe.h"

namespace {

class Kody : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::poczta::RejestrujTypyKodow();
    }
    void TearDown() override
    {
        qor::poczta::ZamknijBazeKodow();
        SrodowiskoTestowe::TearDown();
    }
    // Writes a "Miasta.dat" of the given (code, town) pairs and makes it the list of kind 41.
    void Miasta(std::initializer_list<std::pair<const char*, const char*>> pary)
    {
        qor::tQorGenericLIst l;
        for (const auto& [k, n] : pary) l.Add(new TMiasto(QString::fromUtf8(k), QString::fromUtf8(n)));
        qor::tQorStream s;
        l.Store(s);
        const QString plik = sciezka(QStringLiteral("Miasta.dat"));
        s.SaveToFile(plik);
        ASSERT_TRUE(qor::poczta::WczytajMiasta(plik));
    }
};

TEST_F(Kody, MiastaDlaKodu)
{
    Miasta({{"00-950", "Warszawa"},
            {"05-500", "Piaseczno"},
            {"05-500", "piaseczno"}, // same name in other letter case: once
            {"05-500", "Józefosław"},
            {"05-510", "Konstancin"},
            {"05-510", "Konstancin-Jeziorna"}, // contains the result so far: left out
            {"05-520", "Jeziorna"},
            {"05-520", "Konstancin-Jeziorna"}, // contains the result: left out
            {"30-001", "Kraków"}});
    struct Przypadek {
        const char* kod;
        const char* wynik;
    };
    const Przypadek przypadki[] = {
        {"05-500", "Piaseczno, Józefosław"},
        {"05-510", "Konstancin"},
        {"05-520", "Jeziorna"},
        {"00-950", "Warszawa"},
        {"05-505", "Józefosław"}, // no exact match: the nearest item below in list order
        {"99-999", "Kraków"},
        {"00-001", ""},  // below the first code
        {"05500", ""},   // five characters
        {"05-5000", ""}, // seven characters
        {"", ""},
    };
    for (const Przypadek& c : przypadki) EXPECT_EQ(MiastaDlaKodu(QString::fromUtf8(c.kod)), QString::fromUtf8(c.wynik)) << c.kod;
}

TEST_F(Kody, ZapasowyWynikBierzeOstatniaNizszaPozycjeWKolejnosciListy)
{
    // With the items (A, T), (B, U), (B, V), V containing U: B gives U alone; a code between A
    // and B gives T.
    Miasta({{"11-100", "Tee"}, {"11-300", "Uu"}, {"11-300", "Uuvv"}});
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("11-300")), QStringLiteral("Uu"));
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("11-200")), QStringLiteral("Tee"));
    // Case matters only in the duplicate test: a code matches only when equal byte for byte.
    Miasta({{"ab-cde", "Litery"}});
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("AB-CDE")), QString()); // "AB-CDE" < "ab-cde": no fallback either
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("ab-cde")), QStringLiteral("Litery"));
}

TEST_F(Kody, BezListyNicNieZnajduje)
{
    qor::poczta::ZamknijBazeKodow();
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("00-950")), QString());
    EXPECT_FALSE(qor::poczta::WczytajMiasta(sciezka(QStringLiteral("brak.dat"))));
    EXPECT_EQ(qor::poczta::ListaMiast(), nullptr);
}

TEST_F(Kody, ZapisaneFormyRekordow)
{
    qor::tQorStream s;
    TMiasto m(QStringLiteral("59-700"), QStringLiteral("Bolesławiec"));
    s.PutObject(&m);
    const QByteArray oczekiwane = QByteArray::fromHex("14ac") // 44052
                                  + QByteArray::fromHex("0600") + "59-700" + QByteArray::fromHex("0b00") +
                                  QByteArray("Boles\xb3"
                                             "awiec");
    EXPECT_EQ(s.Data().toHex(' '), oczekiwane.toHex(' '));

    TKodPocztowy k;
    for (int i = 0; i < 8; ++i) k.Teksty[i] = QByteArray(i, char('a' + i));
    for (int i = 0; i < 16; ++i) k.Blok[i] = char(0xF0 + i);
    qor::tQorStream z;
    z.PutObject(&k);
    qor::tQorStream o(z.Data());
    auto obiekt = o.GetObject();
    auto* wczytany = dynamic_cast<TKodPocztowy*>(obiekt.get());
    ASSERT_NE(wczytany, nullptr);
    EXPECT_EQ(wczytany->Teksty, k.Teksty);
    EXPECT_EQ(wczytany->Blok, k.Blok);
    EXPECT_EQ(o.Remaining(), 0);
    EXPECT_EQ(z.Size(), 2 + 8 * 2 + (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7) + 16);

    ASSERT_NE(qor::FindTypeById(4051), nullptr);
    EXPECT_EQ(qor::FindTypeById(4051)->klasa, QStringLiteral("TKodItem"));
    EXPECT_EQ(qor::FindTypeById(44052)->klasa, QStringLiteral("TMiasto"));
    qor::poczta::RejestrujTypyKodow(); // a second registration is harmless
}

TEST_F(Kody, HakStartowyOtwieraObieBazy)
{
    qor::WyczyscHaki();
    qor::poczta::ZarejestrujKody();
    qor::srodowisko().ustawFolderProgramu(sciezka(QStringLiteral("program")));
    QDir().mkpath(sciezka(QStringLiteral("program")));
    {
        qor::tQorGenericLIst l;
        l.Add(new TMiasto(QStringLiteral("59-700"), QStringLiteral("Bolesławiec")));
        qor::tQorStream s;
        l.Store(s);
        s.SaveToFile(sciezka(QStringLiteral("program/Miasta.dat")));
    }
    // The group ends the splash with its end of loading (not just a hidden window).
    static int konce = 0, ukrycia = 0;
    konce = ukrycia = 0;
    qor::ObslugaSplash o;
    o.koniec = [] { ++konce; };
    o.ukryj = [] { ++ukrycia; };
    qor::UstawObslugeSplash(o);
    EXPECT_EQ(qor::UruchomStart(), qor::WynikStartu::Dalej);
    qor::UstawObslugeSplash({});
    EXPECT_EQ(konce, 1);
    EXPECT_EQ(ukrycia, 0);
    EXPECT_TRUE(qor::PrzebiegStartu().contains(QStringLiteral("kody pocztowe")));
    ASSERT_NE(qor::poczta::ListaMiast(), nullptr);
    ASSERT_NE(qor::poczta::ListaKodow(), nullptr);
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("59-700")), QStringLiteral("Bolesławiec"));
    qor::UruchomKoniec();
    qor::WyczyscHaki();
}

} // namespace

// Postal codes as people type them are read as "NN-NNN"; anything else stays as typed.
TEST(UjednolicenieKodu, KodyJakJeSieWpisuje)
{
    const struct {
        const char* wpisany;
        const char* odczytany;
    } przypadki[] = {
        {"00-950", "00-950"},  {"00950", "00-950"},      {"00 950", "00-950"},
        {"00–950", "00-950"},  {"00—950", "00-950"},     {"00‑950", "00-950"},
        {"00−950", "00-950"},  {"00.950", "00-950"},     {" 00 - 950 ", "00-950"},
        {"00 -950", "00-950"}, {"30-0", "30-0"},         {"009500", "009500"},
        {"0095", "0095"},      {"0-0950", "0-0950"},     {"00--950", "00--950"},
        {"00950a", "00950a"},  {"ab-cde", "ab-cde"},     {"", ""},
        {"Łódź", "Łódź"},      {" 00-950 ", " 00-950 "},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(qor::poczta::UjednolicKod(QString::fromUtf8(p.wpisany)), QString::fromUtf8(p.odczytany)) << p.wpisany;
}
