// Search by postal code and by place name: the matching rules over a small county tree, the
// choosing of the county (one hit, several hits with the pick dialog, none), the query dialogs and
// the messages; and a run over the real "woj1999.dat" when it has been generated.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/lista_wyboru.h"
#include "map/model/powiaty.h"
#include "map/szukaj.h"
#include "persistence/porownanie.h"
#include "postal/kody.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "drzewo_testowe.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

const QString CRLF = QStringLiteral("\r\n");

using qor::mapa::test::Nazwy;
using qor::mapa::test::Powiat;
using qor::mapa::test::Wojewodztwo;

// The main window as the searches see it.
struct OknoTestowe : OknoSzukania {
    QString kod, nazwa;
    TListaWyboru lista{QStringLiteral("pdMiastaGminy"), QStringLiteral("Lista miast i gmin"), QStringLiteral("OK"),
                       QStringLiteral("Zamknij"), false};
    TPowiat* biezacy = nullptr;
    QStringList zdarzenia;
    QString TekstKodu() const override { return kod; }
    void UstawTekstKodu(const QString& t) override { kod = t; }
    QString TekstNazwy() const override { return nazwa; }
    void UstawTekstNazwy(const QString& t) override { nazwa = t; }
    void PokazPanelSzukania(bool naWierzch) override { zdarzenia << (naWierzch ? "panel na wierzch" : "panel"); }
    TListaWyboru& ListaMiastIGmin() override { return lista; }
    void UstawPowiat(TPowiat* p) override
    {
        biezacy = p;
        zdarzenia << QStringLiteral("UstawPowiat ") + (p ? p->Nazwa : QStringLiteral("-"));
    }
    TPowiat* Biezacy() const override { return biezacy; }
    void Zaznacz(TWojewodztwo* w, TPowiat* p) override
    {
        zdarzenia << QStringLiteral("Zaznacz %1 %2").arg(w ? w->Nazwa : "-", p ? p->Nazwa : "-");
    }
    void Odmaluj() override { zdarzenia << QStringLiteral("Odmaluj"); }
    void Wysrodkuj(TPowiat* p) override { zdarzenia << QStringLiteral("Wysrodkuj ") + p->Nazwa; }
};

class Szukanie : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        NowaListaWojewodztw();
        ZapomnijWielkieLitery();
        OstatniKod().clear();
        OstatniaNazwa().clear();
        maz = Wojewodztwo("mazowieckie");
        warszawa = Powiat(maz, 0, "Warszawa", "Warszawa", "", "00-001 00-950 01-100", {"Warszawa"}, {});
        piaseczno = Powiat(maz, 1, "piaseczyński", "Piaseczno", "Piasecznie", "05-500, 05-501",
                           {"Piaseczno", "Góra Kalwaria", "Konstancin-Jeziorna"}, {"Lesznowola", "Prażmów"});
        otwock = Powiat(maz, 1, "otwocki", "Otwock", "Otwocku", "05-400;05-510", {"Otwock", "Józefów"}, {"Celestynów"});
        lodzkie = Wojewodztwo("łódzkie");
        lodz = Powiat(lodzkie, 0, "Łódź", "Łódź", "", "90-001 93-100", {"Łódź"}, {});
        zgierz = Powiat(lodzkie, 1, "zgierski", "Zgierz", "Zgierzu", "95-100 95-001", {"Zgierz", "Ozorków"}, {"Parzęczew", "Stryków"});
        pusty = Powiat(lodzkie, 1, "pusty", "Pustków", "Pustkowie", "", {}, {}); // nothing but its names
    }
    void TearDown() override
    {
        NowaListaWojewodztw();
        ZapomnijWielkieLitery();
        SrodowiskoTestowe::TearDown();
    }
    TWojewodztwo *maz = nullptr, *lodzkie = nullptr;
    TPowiat *warszawa = nullptr, *piaseczno = nullptr, *otwock = nullptr, *lodz = nullptr, *zgierz = nullptr, *pusty = nullptr;
};

TEST_F(Szukanie, KodPocztowyPodciagWKolejnosciDrzewa)
{
    struct {
        const char* kod;
        QStringList powiaty;
    } przypadki[] = {
        {"00-950", {"Warszawa"}},
        {"93-100", {"Łódź"}},
        {"05-5", {"piaseczyński", "otwocki"}}, // a four-character prefix finds every county with it
        {"0", {"Warszawa", "piaseczyński", "otwocki", "Łódź", "zgierski"}},
        {"05-500, 05-501", {"piaseczyński"}}, // plain substring, separators included
        {"99-999", {}},
        {"", {}}, // an empty code finds nothing
        {" 00-950", {"Warszawa"}},
        {"01-100 ", {}}, // the last code has no space after it
    };
    for (const auto& p : przypadki) EXPECT_EQ(Nazwy(ZnajdzPowiatyKodu(QString::fromUtf8(p.kod))), p.powiaty) << p.kod;
    EXPECT_EQ(ZnajdzPowiatyKodu(QStringLiteral("05-5")).at(1).tekst, QStringLiteral("otwocki (Otwock, woj. mazowieckie)"));
}

TEST_F(Szukanie, KodPocztowyRozrozniaWielkoscLiter)
{
    piaseczno->KodyPocztowe += QStringLiteral(" skrytka AB-1");
    EXPECT_EQ(Nazwy(ZnajdzPowiatyKodu(QStringLiteral("AB-1"))), QStringList{"piaseczyński"});
    EXPECT_TRUE(ZnajdzPowiatyKodu(QStringLiteral("ab-1")).isEmpty());
}

TEST_F(Szukanie, MiejscowoscBezWzgleduNaWielkoscLiter)
{
    struct {
        const char* nazwa;
        QStringList powiaty;
    } przypadki[] = {
        {"PIASECZNO", {"piaseczyński"}}, // capitals find the mixed-case town
        {"ŁÓDŹ", {"Łódź"}},              // Polish letters fold by case
        {"łódź", {"Łódź"}},
        {"PARZĘCZEW", {"zgierski"}}, // only in Gminy
        {"parzeczew", {"zgierski"}}, // the marks of letters are ignored too
        {"lodz", {"Łódź"}},
        {"LODZ", {"Łódź"}},
        {"Józefow", {"otwocki"}},            // marks in the query and not in the text, and back
        {"  Zgierz ", {"zgierski"}},         // spaces around the name do not count
        {"góra kalwaria", {"piaseczyński"}}, // in Miasta
        {"KONSTANCIN-JEZIORNA", {"piaseczyński"}},
        {"OTWOC", {"otwocki"}}, // Nazwa, Miasta and Miasto: still one entry
        {"pustków", {"pusty"}}, // Miasto only
        {"ów", {"piaseczyński", "otwocki", "zgierski", "pusty"}},
        {"Nieistniejące", {}},
        {"", {}},
    };
    for (const auto& p : przypadki) EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QString::fromUtf8(p.nazwa))), p.powiaty) << p.nazwa;
    // A line break of the lists is not glued to the next town.
    EXPECT_TRUE(ZnajdzPowiatyMiejscowosci(QStringLiteral("PIASECZNOGÓRA")).isEmpty());
}

TEST_F(Szukanie, ZmienioneTekstyPowiatuWidacPrzyNastepnymSzukaniu)
{
    EXPECT_TRUE(ZnajdzPowiatyMiejscowosci(QStringLiteral("NOWE MIASTO")).isEmpty());
    zgierz->Miasta += QStringLiteral("Nowe Miasto") + CRLF;
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("NOWE MIASTO"))), QStringList{"zgierski"});
    lodz->Miasto = QStringLiteral("Litzmannstadt");
    lodz->Nazwa = QStringLiteral("Litzmannstadt");
    lodz->Miasta.clear();
    EXPECT_TRUE(ZnajdzPowiatyMiejscowosci(QStringLiteral("ŁÓDŹ")).isEmpty());
    // A rebuilt tree (new counties, maybe at the old addresses) is searched afresh.
    NowaListaWojewodztw();
    auto* w = Wojewodztwo("opolskie");
    Powiat(w, 1, "kluczborski", "Kluczbork", "Kluczborku", "46-200", {"Kluczbork", "Wołczyn"}, {});
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("WOŁCZYN"))), QStringList{"kluczborski"});
    EXPECT_TRUE(ZnajdzPowiatyMiejscowosci(QStringLiteral("ZGIERZ")).isEmpty());
}

TEST_F(Szukanie, JedenWynikZostajeBiezacymIJestZglaszany)
{
    OknoTestowe okno;
    okno.kod = QStringLiteral("93-100");
    SzukajKodu(okno, false);
    EXPECT_EQ(okno.biezacy, lodz);
    EXPECT_EQ(OstatniKod(), QStringLiteral("93-100"));
    EXPECT_EQ(okno.zdarzenia, (QStringList{"panel na wierzch", "UstawPowiat Łódź", "Zaznacz - Łódź", "Odmaluj", "Wysrodkuj Łódź"}));
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("listaWyboru")).isEmpty());
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{"Znalazłem powiat:\r\nŁódź\r\nmiasto na prawach powiatu\r\nwojewództwo: łódzkie"});

    odpowiadacz.wyczysc();
    okno.zdarzenia.clear();
    okno.nazwa = QStringLiteral("STRYKÓW");
    SzukajMiejscowosci(okno, false);
    EXPECT_EQ(okno.biezacy, zgierz);
    EXPECT_EQ(okno.zdarzenia.value(0), QStringLiteral("panel")); // shown, not brought to the front
    EXPECT_EQ(odpowiadacz.komunikaty(),
              QStringList{"Znalazłem powiat:\r\npowiat zgierski\r\nz siedzibą władz w Zgierzu\r\nwojewództwo: łódzkie"});
}

TEST_F(Szukanie, CalaNazwaPrzedCzesciaNazwy)
{
    // "Otwock" is the whole name in otwocki only; piaseczyński gets a town "Otwockie Pole".
    piaseczno->Miasta += QStringLiteral("Otwockie Pole") + CRLF;
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("otwock"))), (QStringList{"otwocki", "piaseczyński"}));
    EXPECT_EQ(Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("otwo"))),
              (QStringList{"piaseczyński", "otwocki"})); // no whole name: tree order
}

// The window's searches report through the keyed message the user may silence; the commands of
// other programs keep the plain one. Silenced, the search still finds and marks the county.
TEST_F(Szukanie, FormaKomunikatuWyniku)
{
    OknoTestowe okno;
    okno.kod = QStringLiteral("93-100");
    EXPECT_EQ(SzukajKodu(okno, false), KoniecSzukania::Znaleziony);
    auto uwagi = odpowiadacz.zapytania(QStringLiteral("uwaga"));
    ASSERT_EQ(uwagi.size(), 1);
    EXPECT_FALSE(uwagi[0].pole("oferujWyciszenie").toBool());

    odpowiadacz.wyczysc();
    okno.kod = QStringLiteral("99-999");
    EXPECT_EQ(SzukajKodu(okno, false, FormaKomunikatu::ZKluczem), KoniecSzukania::Brak);
    uwagi = odpowiadacz.zapytania(QStringLiteral("uwaga"));
    ASSERT_EQ(uwagi.size(), 1);
    EXPECT_TRUE(uwagi[0].pole("oferujWyciszenie").toBool());
    EXPECT_EQ(uwagi[0].pole("klucz").toString(), QString::fromLatin1(KluczKomunikatuSzukania));

    qor::Ustawienia::ZapiszBool(QStringLiteral("DontShowAgain"), QString::fromLatin1(KluczKomunikatuSzukania), true);
    odpowiadacz.wyczysc();
    okno.nazwa = QStringLiteral("zgierz");
    EXPECT_EQ(SzukajMiejscowosci(okno, false, FormaKomunikatu::ZKluczem), KoniecSzukania::Znaleziony);
    EXPECT_EQ(okno.biezacy, zgierz);
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("uwaga")).isEmpty());
    // A command of another program still shows its message.
    okno.kod = QStringLiteral("93-100");
    SzukajKodu(okno, false);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);

    // Cancelled query dialog: nothing changed, nothing said.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(SzukajMiejscowosci(okno, true, FormaKomunikatu::ZKluczem), KoniecSzukania::Anulowane);
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    okno.nazwa = QStringLiteral("ów");
    EXPECT_EQ(SzukajMiejscowosci(okno, false, FormaKomunikatu::ZKluczem), KoniecSzukania::AnulowanyWybor);
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
}

TEST(NaglowekWynikow, LiczbaPowiatowPoPolsku)
{
    const struct {
        int n;
        const char* tekst;
    } przypadki[] = {{1, "Szukano „Ryn”: znaleziono 1 powiat"},     {2, "Szukano „Ryn”: znaleziono 2 powiaty"},
                     {4, "Szukano „Ryn”: znaleziono 4 powiaty"},    {5, "Szukano „Ryn”: znaleziono 5 powiatów"},
                     {12, "Szukano „Ryn”: znaleziono 12 powiatów"}, {22, "Szukano „Ryn”: znaleziono 22 powiaty"}};
    for (const auto& p : przypadki) EXPECT_EQ(NaglowekWynikow(QStringLiteral("Ryn"), p.n), QString::fromUtf8(p.tekst));
}

TEST_F(Szukanie, KodWpisanyInaczejPokazanyIZnaleziony)
{
    OknoTestowe okno;
    okno.kod = QStringLiteral(" 93 100 ");
    SzukajKodu(okno, false);
    EXPECT_EQ(okno.kod, QStringLiteral("93-100")); // the field shows the code as read
    EXPECT_EQ(okno.biezacy, lodz);
    odpowiadacz.wyczysc();
    okno.kod = QStringLiteral("99–999");
    SzukajKodu(okno, false);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Nie znalazłem powiatu, który miałby kod 99-999.")});
}

TEST_F(Szukanie, KilkaWynikowWybieraUzytkownik)
{
    OknoTestowe okno;
    okno.biezacy = warszawa;
    okno.kod = QStringLiteral("05-5");
    odpowiadacz.dodaj(1, QStringLiteral("listaWyboru"));
    SzukajKodu(okno, false);
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].pole("tytul").toString(), QStringLiteral("Lista miast i gmin"));
    EXPECT_TRUE(pytania[0].pole("naglowek").toString().startsWith(QStringLiteral("Szukano „")))
        << pytania[0].pole("naglowek").toString().toStdString();
    EXPECT_TRUE(okno.lista.Naglowek.isEmpty()); // not left for the towns list
    EXPECT_EQ(pytania[0].pole("pozycje").toStringList(),
              (QStringList{"piaseczyński (Piaseczno, woj. mazowieckie)", "otwocki (Otwock, woj. mazowieckie)"}));
    EXPECT_EQ(okno.biezacy, otwock);
    EXPECT_EQ(okno.lista.Count(), 2); // the results stay in the dialog's list
    EXPECT_EQ(odpowiadacz.komunikaty().value(0).section(CRLF, 0, 1), QStringLiteral("Znalazłem powiat:\r\npowiat otwocki"));
}

TEST_F(Szukanie, AnulowanyWyborNieZostawiaNicZaznaczonego)
{
    OknoTestowe okno;
    okno.biezacy = warszawa;
    okno.nazwa = QStringLiteral("ów");
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    SzukajMiejscowosci(okno, false);
    EXPECT_EQ(okno.biezacy, nullptr);
    EXPECT_EQ(okno.zdarzenia.mid(1), (QStringList{"UstawPowiat -", "Zaznacz - -", "Odmaluj"}));
    // The user said no to every result: nothing to tell.
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
}

TEST_F(Szukanie, PustyKodNieZnajdujeNiczego)
{
    OknoTestowe okno;
    okno.biezacy = warszawa;
    SzukajKodu(okno, false);
    EXPECT_EQ(okno.biezacy, nullptr);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{"Nie znalazłem powiatu, który miałby kod ."});
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("listaWyboru")).isEmpty());
}

TEST_F(Szukanie, OknoZapytaniaPodpowiadaOstatniTekst)
{
    OknoTestowe okno;
    okno.kod = QStringLiteral("00-9");
    odpowiadacz.dodaj(QStringLiteral("95-001"), QStringLiteral("wprowadzTekst"));
    SzukajKodu(okno, true);
    auto pytania = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].pole("tytul").toString(), QStringLiteral("Szukaj kodu"));
    EXPECT_EQ(pytania[0].pole("zacheta").toString(), QStringLiteral("Wpisz kod"));
    EXPECT_EQ(pytania[0].pole("domyslny").toString(), QStringLiteral("00-9"));
    EXPECT_EQ(okno.kod, QStringLiteral("95-001"));
    EXPECT_EQ(OstatniKod(), QStringLiteral("95-001"));
    EXPECT_EQ(okno.biezacy, zgierz);

    odpowiadacz.wyczysc();
    okno.nazwa = QStringLiteral("Łó");
    odpowiadacz.dodaj(QStringLiteral("warszawa"), QStringLiteral("wprowadzTekst"));
    SzukajMiejscowosci(okno, true);
    pytania = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    ASSERT_EQ(pytania.size(), 1);
    EXPECT_EQ(pytania[0].pole("tytul").toString(), QStringLiteral("Szukaj miejscowości"));
    EXPECT_EQ(pytania[0].pole("zacheta").toString(), QStringLiteral("Wpisz nazwę miejscowości"));
    EXPECT_EQ(pytania[0].pole("domyslny").toString(), QStringLiteral("Łó"));
    EXPECT_EQ(okno.nazwa, QStringLiteral("warszawa"));
    EXPECT_EQ(okno.biezacy, warszawa);
}

TEST_F(Szukanie, AnulowaneOknoZapytaniaNicNieZmienia)
{
    OknoTestowe okno;
    okno.biezacy = lodz;
    okno.kod = QStringLiteral("05-5");
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    SzukajKodu(okno, true);
    EXPECT_EQ(okno.biezacy, lodz);
    EXPECT_EQ(okno.kod, QStringLiteral("05-5"));
    EXPECT_EQ(okno.zdarzenia, QStringList{"panel na wierzch"});
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("listaWyboru")).isEmpty());
}

// The real tree, when the build has generated it next to the program.
TEST(SzukanieNaPrawdziwychDanych, KodIMiejscowosc)
{
    const QString plik = QStringLiteral(OKREVIA_BIN_DIR "/woj1999.dat");
    if (!QFile::exists(plik)) GTEST_SKIP() << "brak " << plik.toStdString();
    qor::test::TymczasowyKorzen korzen;
    qor::OdpowiadaczSkryptowy odp;
    qor::ustawOdpowiadacz(&odp);
    qor::srodowisko().ustawFolderProgramu(QStringLiteral(OKREVIA_BIN_DIR));
    WczytajWojewodztwa();
    qor::srodowisko().ustawFolderProgramu(QString());
    qor::ustawOdpowiadacz(nullptr);
    ASSERT_GT(LiczbaWojewodztw(), 0);
    ZapomnijWielkieLitery();

    const auto warszawa = ZnajdzPowiatyKodu(QStringLiteral("00-950"));
    ASSERT_EQ(warszawa.size(), 1);
    EXPECT_EQ(warszawa[0].powiat->Miasto, QStringLiteral("Warszawa"));
    EXPECT_EQ(warszawa[0].tekst, QStringLiteral("Warszawa (Warszawa, woj. mazowieckie)"));

    // The code as people type it finds the same county.
    for (const char* wpisany : {"00950", "00 950", "00–950"})
        EXPECT_EQ(Nazwy(ZnajdzPowiatyKodu(QString::fromUtf8(wpisany))), Nazwy(warszawa)) << wpisany;

    // Every county found by a four-character prefix has a code beginning with it.
    const auto krakow = ZnajdzPowiatyKodu(QStringLiteral("30-0"));
    ASSERT_FALSE(krakow.isEmpty());
    for (const auto& w : krakow) EXPECT_TRUE(w.powiat->KodyPocztowe.contains(QStringLiteral("30-0")));

    // A whole name comes before the names that only contain it: "Ryn" (giżycki) before Krynica,
    // Krynki and the other towns with "ryn" inside.
    const auto ryn = ZnajdzPowiatyMiejscowosci(QStringLiteral("Ryn"));
    ASSERT_GT(ryn.size(), 1);
    EXPECT_TRUE(ryn[0].powiat->Miasta.split(QStringLiteral("\r\n")).contains(QStringLiteral("Ryn"))) << ryn[0].tekst.toStdString();
    EXPECT_FALSE(ryn.last().powiat->Miasta.split(QStringLiteral("\r\n")).contains(QStringLiteral("Ryn")));

    // A place only the postal towns database knows finds its county through its code.
    ASSERT_TRUE(qor::poczta::WczytajMiasta(QStringLiteral(OKREVIA_BIN_DIR "/Miasta.dat")));
    qor::tQorList* miasta = qor::poczta::ListaMiast();
    int sprawdzone = 0;
    for (int i = 0; i < miasta->Count() && sprawdzone < 1; i += 37) {
        auto* m = dynamic_cast<TMiasto*>(miasta->Items(i));
        bool wTekstach = false;
        KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
            wTekstach = wTekstach || qor::ZawieraBezWielkosci(p.Miasta + p.Gminy + p.Miasto + p.Nazwa, m->Nazwa);
        });
        if (wTekstach) continue;
        const auto w = ZnajdzPowiatyMiejscowosci(m->Nazwa);
        ASSERT_FALSE(w.isEmpty()) << m->Nazwa.toStdString();
        EXPECT_TRUE(w[0].powiat->KodyPocztowe.contains(m->Kod));
        EXPECT_TRUE(w[0].tekst.endsWith(QStringLiteral(" – przez miejscowość %1 (%2)").arg(m->Nazwa, m->Kod))) << w[0].tekst.toStdString();
        ++sprawdzone;
    }
    EXPECT_EQ(sprawdzone, 1);
    qor::poczta::ZamknijBazeKodow();

    QStringList lodz = Nazwy(ZnajdzPowiatyMiejscowosci(QStringLiteral("ŁÓDŹ")));
    EXPECT_TRUE(lodz.contains(QStringLiteral("Łódź"))) << lodz.join(u',').toStdString();
    NowaListaWojewodztw();
    ZapomnijWielkieLitery();
}

} // namespace
