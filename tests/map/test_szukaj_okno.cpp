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
#include <QTimer>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "map/dde.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/miastagminy.h"
#include "map/model/powiaty.h"
#include "map/szukaj.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlListBox.h"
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
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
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
    // The user turned every result down: no message, and the status names nothing.
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
}

TEST_F(SzukanieWOknie, MiejscowoscWielkimiLiterami)
{
    // The city first, then the land county seated in it.
    okno->Ui().eSzukaj->setText(QStringLiteral("ŁÓDŹ"));
    odpowiadacz.dodaj(1, QStringLiteral("listaWyboru"));
    SzukajMiejscowosci(okno->Szukanie(), false);
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    // Other counties hold "lodz" inside longer names (Kłodzko); they come after these two.
    EXPECT_EQ(pytania[0].pole("pozycje").toStringList().mid(0, 2),
              (QStringList{QStringLiteral("Łódź (Łódź, woj. łódzkie)"), QStringLiteral("łódzki wschodni (Łódź, woj. łódzkie)")}));
    EXPECT_EQ(okno->Biezacy(), Znajdz(QStringLiteral("łódzki wschodni")));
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

// A code two counties share (the city of Przemyśl and the land county around it) offers both.
TEST_F(SzukanieWOknie, KodWDwochPowiatachDajeWybor)
{
    TPowiat* przemysl = Znajdz(QStringLiteral("Przemyśl"));
    TPowiat* przemyski = Znajdz(QStringLiteral("przemyski"));
    ASSERT_TRUE(przemysl && przemyski);
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    okno->Ui().eKod->setText(QStringLiteral("37-700"));
    QTest::keyClick(okno->Ui().eKod, Qt::Key_Return);
    auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    const QStringList pozycje = pytania[0].pole("pozycje").toStringList();
    EXPECT_TRUE(pozycje.contains(TekstWyniku(*przemysl, *przemysl->Wojewodztwo))) << pozycje.join(u'|').toStdString();
    EXPECT_TRUE(pozycje.contains(TekstWyniku(*przemyski, *przemyski->Wojewodztwo))) << pozycje.join(u'|').toStdString();
    // The command of another program offers them too.
    okno->CelDde().PokazKod(QStringLiteral("37-700"));
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("listaWyboru")).size(), 2);
}

// The county found is in the middle of the map area, zoomed in or at 1:1.
TEST_F(SzukanieWOknie, ZnalezionyPowiatNaSrodkuMapy)
{
    okno->resize(800, 600);
    QApplication::processEvents();
    TPowiat* lodz = Znajdz(QStringLiteral("Łódź"));
    ASSERT_TRUE(lodz);
    for (int skala : {5, 10}) {
        SCOPED_TRACE(skala);
        okno->UstawSkale(skala);
        okno->Ui().scr->horizontalScrollBar()->setValue(0);
        okno->Ui().scr->verticalScrollBar()->setValue(0);
        okno->Ui().eKod->setText(lodz->KodyPocztowe.left(6)); // a code of the city only
        okno->Ui().bSzukajKodu->click();
        ASSERT_EQ(okno->Biezacy(), lodz);
        const QPoint naEkranie = okno->ObrazMapy()->mapTo(okno->Ui().scr->viewport(), BitmapaNaKontrolke(lodz->Punkt, skala));
        const QPoint srodek = okno->Ui().scr->viewport()->rect().center();
        EXPECT_LE((naEkranie - srodek).manhattanLength(), 4)
            << naEkranie.x() << "," << naEkranie.y() << " vs " << srodek.x() << "," << srodek.y();
    }
}

// The window's searches report through the message the user may silence; the commands of other
// programs keep the plain one.
TEST_F(SzukanieWOknie, KomunikatOknaZKluczemPolecenieBez)
{
    okno->Ui().eKod->setText(QStringLiteral("00-950"));
    okno->Ui().bSzukajKodu->click();
    okno->CelDde().PokazKod(QStringLiteral("00-950"));
    const auto uwagi = odpowiadacz.zapytania(QStringLiteral("uwaga"));
    ASSERT_EQ(uwagi.size(), 2);
    EXPECT_TRUE(uwagi[0].pole("oferujWyciszenie").toBool());
    EXPECT_EQ(uwagi[0].pole("klucz").toString(), QString::fromLatin1(KluczKomunikatuSzukania));
    EXPECT_FALSE(uwagi[1].pole("oferujWyciszenie").toBool());
}

// The status bar tells the last search, click or command, never an older one; "Odśwież dane"
// leaves nothing selected; a cancelled query says nothing.
TEST_F(SzukanieWOknie, PasekStanuZastepujeKazdyWynik)
{
    auto* mapa = okno->ObrazMapy();
    TPowiat* gizycki = Znajdz(QStringLiteral("giżycki"));
    ASSERT_TRUE(gizycki);
    okno->Ui().eKod->setText(QStringLiteral("99-999"));
    okno->Ui().bSzukajKodu->click();
    EXPECT_EQ(okno->Ui().lbSzukanie->text(), QStringLiteral("Nie znaleziono „99-999”"));
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, BitmapaNaKontrolke(gizycki->Punkt, okno->SkalaBiezaca()));
    ASSERT_EQ(okno->Biezacy(), gizycki);
    EXPECT_EQ(okno->Ui().lbSzukanie->text(), TeKarvo::OpisWPasku(gizycki));

    // F3 and Alt+F3 cancelled: no message, the status as it was.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    okno->Ui().aZnajdzMiejscowosc->trigger();
    okno->Ui().aRozpoznajKod->trigger();
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_EQ(okno->Ui().lbSzukanie->text(), TeKarvo::OpisWPasku(gizycki));
    EXPECT_EQ(okno->Biezacy(), gizycki);

    // A voivodeship in the combo: the number marked.
    const int w = okno->PozycjaObiektu(ObiektMapy{gizycki->Wojewodztwo, nullptr});
    ASSERT_GE(w, 0);
    okno->Ui().lu->setCurrentIndex(w);
    okno->luChange();
    EXPECT_EQ(okno->Ui().lbSzukanie->text(), QStringLiteral("%1 zazn.").arg(gizycki->Wojewodztwo->LiczbaPowiatow()));

    // Ctrl+R: no county, no marks, empty combo selection, lists and status.
    okno->Ui().aOdswiezDane->trigger();
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_EQ(Zaznaczone(), 0);
    EXPECT_EQ(okno->Ui().lu->currentIndex(), -1);
    EXPECT_EQ(okno->Ui().lbMiasta->count(), 0);
    EXPECT_EQ(okno->Ui().lbGminy->count(), 0);
    EXPECT_TRUE(okno->Ui().lbInfo1->text().isEmpty());
    EXPECT_TRUE(okno->Ui().mInfo->toPlainText().isEmpty());
    EXPECT_TRUE(okno->Ui().lbSzukanie->text().isEmpty());

    // A command: saving says so.
    okno->Ui().aZachowajDane->trigger();
    EXPECT_EQ(okno->Ui().lbSzukanie->text(), QStringLiteral("Dane powiatów zapisane."));
}

} // namespace

namespace {

// With OKREVIA_ZRZUTY=<folder> the towns and communes list (F5) of the real data, narrowed by its
// filter to "lodz", is drawn into <folder>/lista_miast_filtr.png.
TEST_F(SzukanieWOknie, ZrzutListyMiastZFiltrem)
{
    const QString folder = qEnvironmentVariable("OKREVIA_ZRZUTY");
    if (folder.isEmpty()) GTEST_SKIP() << "OKREVIA_ZRZUTY not set";
    qor::ustawOdpowiadacz(nullptr);
    ZarejestrujOknoListyWyboru();
    bool zrobiony = false;
    QTimer::singleShot(200, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d);
        auto* filtr = d->findChild<QLineEdit*>(QStringLiteral("eFiltr"));
        ASSERT_TRUE(filtr);
        QTest::keyClicks(filtr, QStringLiteral("lodz"));
        QApplication::processEvents();
        zrobiony = d->grab().save(folder + QStringLiteral("/lista_miast_filtr.png"));
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    okno->Ui().aListaMiastIGmin->trigger();
    qor::ustawOdpowiadacz(&odpowiadacz);
    EXPECT_TRUE(zrobiony);
}

} // namespace
