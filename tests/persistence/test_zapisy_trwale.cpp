// Durable writes of the settings and registry stores, counted through the environment object:
// a group writes each store once however many values change, a value that stays as it was writes
// nothing, and what another process wrote meanwhile is kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class ZapisyTrwale : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        MagazynRejestru::zapomnijWszystkie();
        Ustawienia::ZapomnijOdczytane();
        srodowisko().wyzerujLicznikZapisow();
    }
    static int Zapisy(const QString& plik) { return srodowisko().liczbaZapisowTrwalych(plik); }
    const QString klucz = QStringLiteral("Software\\QOR\\Test");
};

TEST_F(ZapisyTrwale, GrupaZapisujeKazdyMagazynRaz)
{
    const QString uzytkownik = srodowisko().plikRejestruUzytkownika();
    const QString maszyna = srodowisko().plikRejestruMaszyny();
    const QString ini = srodowisko().plikUstawien();
    {
        ZapisGrupowy g;
        for (int i = 0; i < 50; ++i) {
            Ustawienia::ZapiszLiczbe(QStringLiteral("Test"), QStringLiteral("n%1").arg(i), i); // registry and INI
            Rejestr::Zapisz(KorzenRejestru::Maszyna, klucz, QStringLiteral("m%1").arg(i), i);
        }
        EXPECT_EQ(srodowisko().liczbaZapisowTrwalych(), 0);
        EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Test"), QStringLiteral("n7")), 7); // reads see the changes
    }
    EXPECT_EQ(Zapisy(uzytkownik), 1);
    EXPECT_EQ(Zapisy(maszyna), 1);
    EXPECT_EQ(Zapisy(ini), 1);

    // The same values again: nothing is written, in a group or not.
    srodowisko().wyzerujLicznikZapisow();
    {
        ZapisGrupowy g;
        for (int i = 0; i < 50; ++i) Ustawienia::ZapiszLiczbe(QStringLiteral("Test"), QStringLiteral("n%1").arg(i), i);
    }
    Rejestr::Zapisz(KorzenRejestru::Maszyna, klucz, QStringLiteral("m3"), 3);
    Ustawienia::ZapiszIni(QStringLiteral("Test"), QStringLiteral("n3"), QStringLiteral("3"));
    EXPECT_EQ(srodowisko().liczbaZapisowTrwalych(), 0);
    // A change outside a group is written at once.
    Rejestr::Zapisz(KorzenRejestru::Maszyna, klucz, QStringLiteral("m3"), 4);
    EXPECT_EQ(Zapisy(maszyna), 1);

    // Read back after a restart.
    MagazynRejestru::zapomnijWszystkie();
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Maszyna, klucz, QStringLiteral("m49")).toInt(), 49);
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Maszyna, klucz, QStringLiteral("m3")).toInt(), 4);
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Test"), QStringLiteral("n49")), QStringLiteral("49"));
}

TEST_F(ZapisyTrwale, ZmianyInnegoProcesuWTrakcieGrupyZostaja)
{
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("a"), QStringLiteral("1"));
    Ustawienia::ZapiszIni(QStringLiteral("Test"), QStringLiteral("a"), QStringLiteral("1"));
    {
        ZapisGrupowy g;
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("nasza"), QStringLiteral("tak"));
        Rejestr::Usun(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("a"));
        Ustawienia::ZapiszIni(QStringLiteral("Test"), QStringLiteral("nasza"), QStringLiteral("tak"));
        // Another program of the user writes both files meanwhile.
        for (const auto& [plik, dopisek] :
             {std::pair{srodowisko().plikRejestruUzytkownika(), QByteArray("\n[Software\\QOR\\Inny]\n\"b\"=\"2\"\n")},
              std::pair{srodowisko().plikUstawien(), QByteArray("\r\n[Inny]\r\nb=2\r\n")}}) {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(dopisek);
        }
    }
    MagazynRejestru::zapomnijWszystkie();
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Inny"), QStringLiteral("b")),
              QStringLiteral("2"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("nasza")), QStringLiteral("tak"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("a"), QStringLiteral("brak")),
              QStringLiteral("brak"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Inny"), QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Test"), QStringLiteral("nasza")), QStringLiteral("tak"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Test"), QStringLiteral("a")), QStringLiteral("1"));
}

TEST_F(ZapisyTrwale, WGrupieZmianeInnegoProcesuWidacPoObrociePetli)
{
    // Inside a group a store looks at its file once per turn of the event loop: a change another
    // process makes while the loop waits (a dialog open during start-up) is read at the next turn.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nazwa[] = "test";
        static char* argv[] = {nazwa, nullptr};
        new QCoreApplication(argc, argv);
    }
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("a"), QStringLiteral("1"));
    Ustawienia::ZapiszIni(QStringLiteral("Test"), QStringLiteral("a"), QStringLiteral("1"));
    ZapisGrupowy g;
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, klucz, QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Test"), QStringLiteral("a")), QStringLiteral("1"));
    for (const auto& [plik, dopisek] :
         {std::pair{srodowisko().plikRejestruUzytkownika(), QByteArray("\n[Software\\QOR\\Inny]\n\"b\"=\"2\"\n")},
          std::pair{srodowisko().plikUstawien(), QByteArray("\r\n[Inny]\r\nb=2\r\n")}}) {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(dopisek);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Inny"), QStringLiteral("b")),
              QStringLiteral("2"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Inny"), QStringLiteral("b")), QStringLiteral("2"));
}

} // namespace
