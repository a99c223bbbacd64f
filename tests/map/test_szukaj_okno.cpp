// The searches and the towns-and-communes list on the main window with the real county data:
// the county found becomes current and is selected in `lu`, a cancelled pick leaves nothing
// marked, confirming a line of the list selects its object (or nothing).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "map/karvo.h"
#include "map/miastagminy.h"
#include "map/model/powiaty.h"
#include "map/szukaj.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHTMlistbox.h"
#include "ui/qorLuEd.h"

using namespace qor::mapa;

namespace {

int Zaznaczone()
{
    int n = 0;
    for (int i = 0; i < LiczbaWojewodztw(); ++i)
        for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) n += WojewodztwoNr(i)->Powiat(j)->Zaznaczony ? 1 : 0;
    return n;
}

class SzukanieWOknie : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite()
    {
        qor::test::ZapewnijAplikacje();
    }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        if (!qor::test::WczytajPrawdziweDane()) GTEST_SKIP() << "brak woj1999.dat obok programu";
        ZapomnijWielkieLitery();
        OstatniKod().clear();
        OstatniaNazwa().clear();
        odpowiadacz.wyczysc();
        okno = std::make_unique<TeKarvo>();
        okno->show();
    }
    void TearDown() override
    {
        okno.reset();
        NowaListaWojewodztw();
        ZapomnijWielkieLitery();
        SrodowiskoTestowe::TearDown();
    }
    TPowiat* Znajdz(const QString& nazwa)
    {
        for (int i = 0; i < LiczbaWojewodztw(); ++i)
            for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j)
                if (WojewodztwoNr(i)->Powiat(j)->Nazwa == nazwa) return WojewodztwoNr(i)->Powiat(j);
        return nullptr;
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(SzukanieWOknie, KodZnajdujePowiatIGoPokazuje)
{
    okno->Ui().eKod->setText(QStringLiteral("00-950"));
    SzukajKodu(okno->Szukanie(), false);
    TPowiat* warszawa = Znajdz(QStringLiteral("Warszawa"));
    ASSERT_TRUE(warszawa);
    EXPECT_EQ(okno->Biezacy(), warszawa);
    EXPECT_TRUE(warszawa->Zaznaczony);
    EXPECT_EQ(Zaznaczone(), 1);
    EXPECT_EQ(okno->ObiektPozycji(okno->Ui().lu->currentIndex()).powiat, warszawa);
    EXPECT_EQ(okno->Ui().lbInfo1->text(), QStringLiteral("1 zazn.")); // the marking after the report writes the count
    EXPECT_EQ(okno->Ui().lbInfo3->text(), QStringLiteral("mazowieckie"));
    EXPECT_EQ(okno->Ui().eKod->text(), QStringLiteral("00-950"));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Znalazłem powiat:\r\nWarszawa")));
}

// After a search that finds nothing, neither the combo box nor the towns and communes lists still
// show the county found before; the code typed as "00 950" is read as "00-950".
TEST_F(SzukanieWOknie, NieudaneSzukanieCzysciKombiILisy)
{
    okno->Ui().eKod->setText(QStringLiteral("00 950"));
    SzukajKodu(okno->Szukanie(), false);
    ASSERT_TRUE(okno->Biezacy());
    EXPECT_EQ(okno->Ui().eKod->text(), QStringLiteral("00-950"));
    ASSERT_GE(okno->Ui().lu->currentIndex(), 0);
    ASSERT_GT(okno->Ui().lbMiasta->count(), 0);
    okno->Ui().eKod->setText(QStringLiteral("99-999"));
    SzukajKodu(okno->Szukanie(), false);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_EQ(okno->Ui().lu->currentIndex(), -1);
    EXPECT_EQ(okno->Ui().lbMiasta->count(), 0);
    EXPECT_EQ(okno->Ui().lbGminy->count(), 0);
    EXPECT_TRUE(okno->Ui().lbInfo2->text().isEmpty());
}

TEST_F(SzukanieWOknie, AnulowanyWyborNieZostawiaZaznaczenia)
{
    okno->Ui().eKod->setText(QStringLiteral("00-950"));
    SzukajKodu(okno->Szukanie(), false);
    ASSERT_TRUE(okno->Biezacy());
    odpowiadacz.wyczysc();
    okno->Ui().eKod->setText(QStringLiteral("62-800")); // two counties share it
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    SzukajKodu(okno->Szukanie(), false);
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_GE(pytania[0].pole("pozycje").toStringList().size(), 2);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_EQ(Zaznaczone(), 0);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Nie znalazłem powiatu, który miałby kod 62-800.")});
}

TEST_F(SzukanieWOknie, MiejscowoscWielkimiLiterami)
{
    // The city, and the land county seated in it.
    okno->Ui().eSzukaj->setText(QStringLiteral("ŁÓDŹ"));
    odpowiadacz.dodaj(1, QStringLiteral("listaWyboru"));
    SzukajMiejscowosci(okno->Szukanie(), false);
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].pole("pozycje").toStringList(),
              (QStringList{QStringLiteral("łódzki wschodni (Łódź, woj. łódzkie)"), QStringLiteral("Łódź (Łódź, woj. łódzkie)")}));
    EXPECT_EQ(okno->Biezacy(), Znajdz(QStringLiteral("Łódź")));
    EXPECT_EQ(OstatniaNazwa(), QStringLiteral("ŁÓDŹ"));
}

TEST_F(SzukanieWOknie, ListaMiastIGminWybieraWLu)
{
    const QStringList teksty = [] {
        QStringList t;
        for (const auto& l : LinieMiastIGmin()) t << l.tekst;
        return t;
    }();
    const int siedziba = int(teksty.indexOf(QStringLiteral("- Bolesławiec (siedziba starosty) -")));
    ASSERT_GT(siedziba, 0);
    TPowiat* boleslawiecki = Znajdz(QStringLiteral("bolesławiecki"));

    odpowiadacz.dodaj(siedziba, QStringLiteral("listaWyboru"));
    PokazListeMiastIGmin(okno->ListaMiast());
    EXPECT_EQ(okno->ObiektPozycji(okno->Ui().lu->currentIndex()).powiat, boleslawiecki);
    EXPECT_EQ(okno->Biezacy(), boleslawiecki);
    EXPECT_GT(okno->Ui().lbMiasta->count(), 0);

    // The towns line below it: no selection in the combo, empty lists.
    odpowiadacz.dodaj(siedziba + 1, QStringLiteral("listaWyboru"));
    PokazListeMiastIGmin(okno->ListaMiast());
    EXPECT_EQ(okno->Ui().lu->currentIndex(), -1);
    EXPECT_EQ(okno->Ui().lbMiasta->count(), 0);
    EXPECT_EQ(okno->Ui().lbGminy->count(), 0);

    // The voivodeship line marks all its counties.
    odpowiadacz.dodaj(0, QStringLiteral("listaWyboru"));
    PokazListeMiastIGmin(okno->ListaMiast());
    EXPECT_EQ(okno->ObiektPozycji(okno->Ui().lu->currentIndex()).wojewodztwo, WojewodztwoNr(0));
    EXPECT_EQ(Zaznaczone(), WojewodztwoNr(0)->LiczbaPowiatow());

    QFile f(PlikMiastGmin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), teksty.size());
}

// Every trigger of the searches and of the list: buttons, Enter, double-clicks and the menu.
TEST_F(SzukanieWOknie, WyzwalaczeOkna)
{
    TPowiat* warszawa = Znajdz(QStringLiteral("Warszawa"));
    TPowiat* boleslawiecki = Znajdz(QStringLiteral("bolesławiecki"));
    TPowiat* krakow = Znajdz(QStringLiteral("Kraków"));

    okno->Ui().eKod->setText(QStringLiteral("00-950"));
    QTest::keyClick(okno->Ui().eKod, Qt::Key_Return);
    EXPECT_EQ(okno->Biezacy(), warszawa);
    okno->Ui().eKod->setText(QStringLiteral("59-700"));
    QTest::keyClick(okno->Ui().eKod, Qt::Key_Return, Qt::ShiftModifier); // Enter with a modifier does not search
    EXPECT_EQ(okno->Biezacy(), warszawa);
    okno->Ui().bSzukajKodu->click();
    EXPECT_EQ(okno->Biezacy(), boleslawiecki);
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("wprowadzTekst")).isEmpty());

    // Double-click and Alt+F3 ask first.
    odpowiadacz.dodaj(QStringLiteral("30-001"), QStringLiteral("wprowadzTekst"));
    QTest::mouseDClick(okno->Ui().eKod, Qt::LeftButton);
    EXPECT_EQ(okno->Biezacy(), krakow);
    odpowiadacz.dodaj(QStringLiteral("00-950"), QStringLiteral("wprowadzTekst"));
    okno->Ui().aRozpoznajKod->trigger();
    EXPECT_EQ(okno->Biezacy(), warszawa);
    auto pytania = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    ASSERT_EQ(pytania.size(), 2);
    EXPECT_EQ(pytania[1].pole("tytul").toString(), QStringLiteral("Szukaj kodu"));
    EXPECT_EQ(pytania[1].pole("domyslny").toString(), QStringLiteral("30-001"));

    TPowiat* gdynia = Znajdz(QStringLiteral("Gdynia"));
    TPowiat* sopot = Znajdz(QStringLiteral("Sopot"));
    okno->Ui().eSzukaj->setText(QStringLiteral("gdynia"));
    QTest::keyClick(okno->Ui().eSzukaj, Qt::Key_Enter);
    EXPECT_EQ(okno->Biezacy(), gdynia);
    okno->Ui().eSzukaj->setText(QStringLiteral("SOPOT"));
    okno->Ui().bSzukaj->click();
    EXPECT_EQ(okno->Biezacy(), sopot);
    odpowiadacz.dodaj(QStringLiteral("Warszawa"), QStringLiteral("wprowadzTekst"));
    okno->Ui().aZnajdzMiejscowosc->trigger();
    EXPECT_EQ(okno->Biezacy(), warszawa);
    odpowiadacz.dodaj(QStringLiteral("Gdynia"), QStringLiteral("wprowadzTekst"));
    QTest::mouseDClick(okno->Ui().eSzukaj, Qt::LeftButton);
    EXPECT_EQ(okno->Biezacy(), gdynia);
    pytania = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    ASSERT_EQ(pytania.size(), 4);
    EXPECT_EQ(pytania[2].pole("tytul").toString(), QStringLiteral("Szukaj miejscowości"));
    EXPECT_EQ(pytania[2].pole("domyslny").toString(), QStringLiteral("SOPOT"));

    // F5: the list, "Zamknij" still writes the file.
    okno->Ui().aListaMiastIGmin->trigger();
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("listaWyboru")).last().pole("tytul").toString(), QStringLiteral("Lista miast i gmin"));
    EXPECT_TRUE(QFile::exists(PlikMiastGmin()));
}

} // namespace
