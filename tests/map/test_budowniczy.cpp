// The county data builder: its line rules, the mode flags and the input file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/model/budowniczy.h"
#include "map/model/powiaty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "support/srodowisko_testowe.h"

namespace {

class Budowniczy : public qor::test::SrodowiskoTestowe {
protected:
    void TearDown() override
    {
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    qor::mapa::WynikBudowy Zbuduj(const QString& tekst) { return qor::mapa::ZbudujPowiatyZTekstu(qor::cp1250::koduj(tekst)); }
    static TPowiat* P(int w, int p) { return WojewodztwoNr(w) ? WojewodztwoNr(w)->Powiat(p) : nullptr; }
};

// One source fragment and what the first county of the first voivodeship becomes.
TEST_F(Budowniczy, RegulyWierszy)
{
    struct Przypadek {
        const char* opis;
        QString zrodlo;
        QString woj;
        int rodzaj;
        QString nazwa, miasto, miasta, gminy;
    };
    const QString w = QStringLiteral("województwo dolnośląskie\r\n");
    const Przypadek przypadki[] = {
        {"wielkie litery w nazwie województwa",
         QStringLiteral("WOJEWÓDZTWO Dolnośląskie\r\npoz. 1. powiat x\r\n"),
         QStringLiteral("Dolnośląskie"),
         1,
         QStringLiteral("x"),
         {},
         {},
         {}},
        {"miasto na prawach powiatu z numerem i myślnikiem",
         w + QStringLiteral("1) Jelenia Góra - miasto na prawach powiatu\r\nmiasto: Jelenia Góra\r\n"),
         QStringLiteral("dolnośląskie"),
         0,
         QStringLiteral("Jelenia Góra"),
         QStringLiteral("Jelenia Góra"),
         QStringLiteral("Jelenia Góra\r\n"),
         {}},
        {"miasto na prawach powiatu bez numeru",
         w + QStringLiteral("Legnica miasto na prawach powiatu\r\n"),
         QStringLiteral("dolnośląskie"),
         0,
         QStringLiteral("Legnica"),
         QStringLiteral("Legnica"),
         {},
         {}},
        {"siedziba po \"we\"",
         w + QStringLiteral("poz. 3. powiat wrocławski\r\nz siedzibą władz we Wrocławiu\r\n"),
         QStringLiteral("dolnośląskie"),
         1,
         QStringLiteral("wrocławski"),
         QStringLiteral("Wrocławiu"),
         {},
         {}},
        {"siedziba po \"w\" i spacje na brzegach",
         w + QStringLiteral("  poz. 1. powiat bolesławiecki  \r\n\tz siedzibą władz w Bolesławcu\r\n"),
         QStringLiteral("dolnośląskie"),
         1,
         QStringLiteral("bolesławiecki"),
         QStringLiteral("Bolesławcu"),
         {},
         {}},
        {"wiersz gmin z listą po przecinku nie jest dzielony",
         w + QStringLiteral("poz. 1. powiat x\r\nobejmujący:\r\ngminy:\r\nBolesławiec, Gromadka i Warta\r\nOsiecznica\r\n"),
         QStringLiteral("dolnośląskie"),
         1,
         QStringLiteral("x"),
         {},
         {},
         QStringLiteral("Bolesławiec, Gromadka i Warta\r\nOsiecznica\r\n")},
        {"nazwy po dwukropku w tym samym wierszu",
         w + QStringLiteral("poz. 1. powiat x\r\nmiasta: Bielawa\r\nPieszyce\r\ngminy: Łagiewniki\r\nNiemcza\r\n"),
         QStringLiteral("dolnośląskie"),
         1,
         QStringLiteral("x"),
         {},
         QStringLiteral("Bielawa\r\nPieszyce\r\n"),
         QStringLiteral("Łagiewniki\r\nNiemcza\r\n")},
        {"wiersz siedziby wyłącza tryb gmin",
         w + QStringLiteral("poz. 1. powiat x\r\ngminy:\r\nA\r\nz siedzibą władz w Iksie\r\nmiasta:\r\nB\r\n"),
         QStringLiteral("dolnośląskie"), 1, QStringLiteral("x"), QStringLiteral("Iksie"), QStringLiteral("B\r\n"), QStringLiteral("A\r\n")},
        {"puste wiersze są pomijane",
         w + QStringLiteral("\r\n   \r\npoz. 1. powiat x\r\n\r\nmiasta:\r\n\r\nA\r\n"),
         QStringLiteral("dolnośląskie"),
         1,
         QStringLiteral("x"),
         {},
         QStringLiteral("A\r\n"),
         {}},
        {"same znaki LF",
         QStringLiteral("województwo opolskie\npoz. 1. powiat brzeski\nz siedzibą władz w Brzegu\n"),
         QStringLiteral("opolskie"),
         1,
         QStringLiteral("brzeski"),
         QStringLiteral("Brzegu"),
         {},
         {}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        odpowiadacz.wyczysc();
        Zbuduj(c.zrodlo);
        EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().value(0).toStdString();
        ASSERT_EQ(LiczbaWojewodztw(), 1);
        EXPECT_EQ(WojewodztwoNr(0)->Nazwa, c.woj);
        ASSERT_NE(P(0, 0), nullptr);
        const TPowiat* p = P(0, 0);
        EXPECT_EQ(p->Rodzaj, c.rodzaj);
        EXPECT_EQ(p->Nazwa, c.nazwa);
        EXPECT_EQ(p->Miasto, c.miasto);
        EXPECT_EQ(p->Miasta, c.miasta);
        EXPECT_EQ(p->Gminy, c.gminy);
        EXPECT_EQ(p->Wojewodztwo, WojewodztwoNr(0));
        EXPECT_TRUE(p->Siedziba.isEmpty());
        EXPECT_TRUE(p->KodyPocztowe.isEmpty());
        EXPECT_EQ(p->Punkt, QPoint());
    }
}

TEST_F(Budowniczy, MiastoNaPrawachPowiatuZostawiaTrybMiast)
{
    Zbuduj(QStringLiteral("województwo x\r\npoz. 1. powiat a\r\nmiasta:\r\nA1\r\n"
                          "1) Bee - miasto na prawach powiatu\r\nB1\r\n"
                          "województwo y\r\nC1\r\n"));
    ASSERT_EQ(LiczbaWojewodztw(), 2);
    EXPECT_EQ(P(0, 0)->Miasta, QStringLiteral("A1\r\n"));
    EXPECT_EQ(P(0, 1)->Nazwa, QStringLiteral("Bee"));
    EXPECT_EQ(P(0, 1)->Miasta, QStringLiteral("B1\r\n")); // towns mode survived the city-county line
    // After a voivodeship line no mode is on: the line is unknown.
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0], QStringLiteral("Nieznane:\r\nC1"));
}

TEST_F(Budowniczy, NieznaneWierszeIWierszeBezWlasciciela)
{
    const qor::mapa::WynikBudowy w = Zbuduj(QStringLiteral("poz. 1. powiat sierota\r\n"     // no voivodeship yet: skipped
                                                           "z siedzibą władz w Nigdzie\r\n" // no county yet: skipped
                                                           "obejmujący:\r\n"                // silently skipped
                                                           "coś zupełnie innego\r\n"        // unknown
                                                           "województwo lubuskie\r\n"
                                                           "2) - miasto na prawach powiatu\r\n" // nothing left of the name: skipped
                                                           "poz. 1. powiat krośnieński\r\n"));
    EXPECT_EQ(w.wojewodztwa, 1);
    EXPECT_EQ(w.powiaty, 1);
    EXPECT_EQ(w.nieznane, 1);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0], QStringLiteral("Nieznane:\r\ncoś zupełnie innego"));
    ASSERT_EQ(WojewodztwoNr(0)->LiczbaPowiatow(), 1);
    EXPECT_EQ(P(0, 0)->Nazwa, QStringLiteral("krośnieński"));
}

TEST_F(Budowniczy, BrakPlikuZostawiaDotychczasoweDrzewo)
{
    Zbuduj(QStringLiteral("województwo pomorskie\r\npoz. 1. powiat bytowski\r\n"));
    ASSERT_EQ(LiczbaWojewodztw(), 1);
    EXPECT_THROW(qor::mapa::ZbudujPowiaty(sciezka(QStringLiteral("nie-ma.win"))), qor::Blad);
    ASSERT_EQ(LiczbaWojewodztw(), 1);
    EXPECT_EQ(P(0, 0)->Nazwa, QStringLiteral("bytowski"));
}

TEST_F(Budowniczy, PlikWejsciowyZUstawieniaLubDomyslny)
{
    const QString domyslny = qor::srodowisko().sciezkaWindows(QStringLiteral("c:\\pomoc\\powiaty.win"));
    EXPECT_EQ(qor::mapa::PlikZrodlaPowiatow(), domyslny);
    QDir().mkpath(QFileInfo(domyslny).absolutePath());
    {
        QFile f(domyslny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qor::cp1250::koduj(QStringLiteral("województwo śląskie\r\n1) Bytom - miasto na prawach powiatu\r\n")));
    }
    EXPECT_EQ(qor::mapa::ZbudujPowiaty().powiaty, 1);
    EXPECT_EQ(P(0, 0)->Nazwa, QStringLiteral("Bytom"));
    EXPECT_EQ(WojewodztwoNr(0)->Nazwa, QStringLiteral("śląskie")); // read as Windows-1250

    const QString inny = sciezka(QStringLiteral("inny.win"));
    {
        QFile f(inny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qor::cp1250::koduj(QStringLiteral("województwo łódzkie\r\n")));
    }
    qor::Ustawienia::ZapiszTekst(QStringLiteral("Mapa"), QStringLiteral("PlikPowiatow"), inny);
    EXPECT_EQ(qor::mapa::PlikZrodlaPowiatow(), inny);
    EXPECT_EQ(qor::mapa::ZbudujPowiaty().wojewodztwa, 1);
    EXPECT_EQ(WojewodztwoNr(0)->Nazwa, QStringLiteral("łódzkie"));
}

} // namespace
