// The print engine: page geometry on described devices, jobs, DrukujTekst into PDF files read back
// with poppler's pdfinfo / pdftotext, the page pictures of the preview against the PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextItem>

#include <map>

#include "persistence/blad.h"
#include "persistence/okna.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/ustawienia.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/pdf_testowy.h"
#include "support/srodowisko_testowe.h"
#include "support/zbieracz_tekstow.h"

using namespace qor;

namespace {

void Aplikacja() { qor::test::ZapewnijAplikacjeGui(); }

// ---- geometry on a described device -------------------------------------------------------

// A4 at 600 dpi: 4961 x 7016 pixels; 4 mm (94 px) unprintable left and top, 17 mm (402 px) bottom.
OpisUrzadzenia drukarkaA4()
{
    OpisUrzadzenia u;
    u.dpiX = u.dpiY = 600;
    u.szerokoscFizyczna = 4961;
    u.wysokoscFizyczna = 7016;
    u.przesuniecieX = 94;
    u.przesuniecieY = 94;
    u.szerokoscDrukowalna = 4961 - 94 - 94;
    u.wysokoscDrukowalna = 7016 - 94 - 402;
    return u;
}

struct PrzypadekGeometrii {
    const char* nazwa;
    ZasadyMarginesow zasady;
    int lewy, gorny, prawy, dolny; // expected margins from the sheet's edges, pixels
};

class GeometriaTest : public ::testing::TestWithParam<PrzypadekGeometrii> {
protected:
    void SetUp() override
    {
        UstawDomyslneOpcjeDruku();
        OpcjeFaktur().gornyMargines = 30;
        OpcjeFaktur().dolnyMargines = 20;
        OpcjeFaktur().lewyMargines = 10;
        OpcjeFaktur().prawyMargines = 5;
    }
};

TEST_P(GeometriaTest, MarginesyIObszarTekstu)
{
    const PrzypadekGeometrii& c = GetParam();
    const OpisUrzadzenia u = drukarkaA4();
    const GeometriaStrony g = ObliczGeometrie(u, c.zasady, false);
    EXPECT_EQ(g.marginesLewy, c.lewy);
    EXPECT_EQ(g.marginesGorny, c.gorny);
    EXPECT_EQ(g.marginesPrawy, c.prawy);
    EXPECT_EQ(g.marginesDolny, c.dolny);
    EXPECT_EQ(g.niedrukDolny, 402);
    EXPECT_EQ(g.niedrukPrawy, 94);
    // The text area in canvas coordinates (origin at the printable area's corner).
    EXPECT_EQ(g.tekstLewy, c.lewy - 94);
    EXPECT_EQ(g.tekstGorny, c.gorny - 94);
    EXPECT_EQ(g.tekstPrawy, 4961 - c.prawy - 94);
    EXPECT_EQ(g.tekstDolny, 7016 - c.dolny - 94);
    EXPECT_EQ(g.arkuszLewy, -94);
    EXPECT_EQ(g.arkuszPrawy, 4961 - 94);
    EXPECT_EQ(g.skalaPodgladuX, 1600);
}

// 25 mm = 591 px, 15 mm = 354 px, 17 mm = 402 px (unprintable), half an inch = 300 px,
// 0.8 inch = 480 px, invoice 30/20/10/5 mm = 709/472/236/118 px.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, GeometriaTest,
    ::testing::Values(PrzypadekGeometrii{"zapamietane_dol_niedrukowalny", {false, true, false, false}, 591, 591, 354, 402},
                      PrzypadekGeometrii{"pol_cala", {false, false, false, false}, 300, 300, 300, 402},
                      PrzypadekGeometrii{"pol_cala_dziurki", {false, false, true, false}, 480, 300, 300, 402},
                      PrzypadekGeometrii{"zapamietane_dziurki", {false, true, true, false}, 591, 591, 354, 402},
                      PrzypadekGeometrii{"faktura", {true, true, false, false}, 236, 709, 118, 472},
                      PrzypadekGeometrii{"faktura_dziurki", {true, false, true, false}, 480, 709, 118, 472},
                      PrzypadekGeometrii{"ignoruj_zapamietane", {false, true, true, true}, 94, 94, 94, 402},
                      PrzypadekGeometrii{"faktura_ignoruj", {true, true, false, true}, 94, 94, 94, 402}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST(Geometria, PodgladW96DpiZFizycznymRozmiaremArkusza)
{
    UstawDomyslneOpcjeDruku();
    const GeometriaStrony g = ObliczGeometrie(drukarkaA4(), {false, true, false, false}, true);
    EXPECT_EQ(g.dpiX, 96);
    EXPECT_EQ(g.szerokoscFizyczna, 794);
    EXPECT_EQ(g.wysokoscFizyczna, 1123);
    EXPECT_EQ(g.przesuniecieX, 15);
    EXPECT_EQ(g.marginesGorny, 94);         // 25 mm at 96 dpi
    EXPECT_EQ(g.marginesDolny, 65);         // the 17 mm unprintable bottom, scaled: 1123 - 1043 - 15
    EXPECT_EQ(g.tekstPrawy, 794 - 57 - 15); // 15 mm = 57 px
    EXPECT_EQ(g.skalaPodgladuX, 1600);
}

// ---- jobs and DrukujTekst into PDF ----------------------------------------------------------

using test::SlowaPdf;
using test::Slowo;
using test::StronyPdf;


class Wydruki : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        Aplikacja();
        test::SrodowiskoTestowe::SetUp();
        srodowisko().ustawPlikProgramu(sciezka(QStringLiteral("orba")));
        UstawDomyslneOpcjeDruku();
        Ustawienia();
        UstawOfertePdf(true);
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        pdf = sciezka(QStringLiteral("wydruk.pdf"));
        UstawPlikPdf(pdf);
        Wydruk().odRazu = true;
        Wydruk().tylkoPrzechwyc = false;
    }
    void TearDown() override
    {
        Wydruk().odRazu = false;
        Wydruk().tylkoPrzechwyc = false;
        UstawOknoPodgladu({});
        UstawPlikPdf(QString());
        srodowisko().ustawPlikProgramu(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    static void Ustawienia() { CzcionkaSlotu(SlotCzcionki::TextFont).font = QFont(QStringLiteral("DejaVu Sans"), 11); }
    QString pdf;
};

QString Linie(int n, const QString& przedrostek = QStringLiteral("Wiersz"))
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1 numer %2 tekstu <b>pogrubiony</b>").arg(przedrostek).arg(i);
    return l.join(QStringLiteral("\r\n"));
}

// Printing to the built-in "PDF" printer without a file set asks for one, proposing the job's
// title as its name (characters a file name cannot hold made "_"); the chosen file is written.
TEST_F(Wydruki, PlikPdfProponowanyZTytuluWydruku)
{
    struct Przypadek {
        const char* tytul;
        const char* nazwa;
    };
    const Przypadek przypadki[] = {
        {"Lista powiatów", "Lista powiatów.pdf"},
        {"Faktura 12/2024: kopia", "Faktura 12_2024_ kopia.pdf"},
        {"  ", "wydruk.pdf"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tytul);
        UstawPlikPdf(QString());
        const QString cel = sciezka(QStringLiteral("wybrany.pdf"));
        QFile::remove(cel);
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(cel, QStringLiteral("zapiszPlik"));
        EXPECT_TRUE(DrukujTekst(QString::fromUtf8(p.tytul), Linie(3)));
        const auto z = odpowiadacz.zapytania(QStringLiteral("zapiszPlik"));
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0].pole(QStringLiteral("nazwa")).toString(), QString::fromUtf8(p.nazwa));
        EXPECT_GT(StronyPdf(cel), 0);
    }
}

TEST_F(Wydruki, TekstNaWieluStronachZNumeramiOdDrugiejIWMarginesach)
{
    EXPECT_TRUE(DrukujTekst(QStringLiteral("Próba"), Linie(120)));
    EXPECT_TRUE(Wydruk().wydrukowano);
    EXPECT_FALSE(TrwaWydruk());
    const int strony = StronyPdf(pdf);
    ASSERT_GE(strony, 2);
    const QList<Slowo> slowa = SlowaPdf(pdf);
    ASSERT_FALSE(slowa.isEmpty());
    // A4 in points; stored margins 25 mm top and left, 15 mm right and bottom.
    const double lewa = 25 / 25.4 * 72, gora = 25 / 25.4 * 72, prawa = 595.28 - 15 / 25.4 * 72, dol = 841.89 - 15 / 25.4 * 72;
    std::map<int, QStringList> numery; // standalone numbers under the text area, per page
    int ostatniWiersz = 0;
    for (const Slowo& s : slowa) {
        if (s.y0 >= dol - 1) {
            numery[s.strona] << s.tekst;
            continue;
        }
        EXPECT_GE(s.x0, lewa - 1) << s.tekst.toStdString();
        EXPECT_LE(s.x1, prawa + 1) << s.tekst.toStdString();
        EXPECT_GE(s.y0, gora - 1) << s.tekst.toStdString();
        bool ok = false;
        const int n = s.tekst.toInt(&ok);
        if (ok) {
            EXPECT_GT(n, ostatniWiersz); // every line once, in order
            ostatniWiersz = n;
        }
    }
    EXPECT_EQ(ostatniWiersz, 120);
    EXPECT_FALSE(numery.count(1)) << "no page number on the first page";
    EXPECT_EQ(numery[2], QStringList{QStringLiteral("2")});
    EXPECT_EQ(numery[strony], QStringList{QString::number(strony)});
}

TEST_F(Wydruki, NowaStronaNawetNaPustejIPolStrony)
{
    DrukujTekst(QStringLiteral("t"), QStringLiteral("pierwsza<newpage><newpage>trzecia\r\n<halfpage>\r\npolowa"));
    ASSERT_EQ(StronyPdf(pdf), 3);
    const QList<Slowo> slowa = SlowaPdf(pdf);
    std::map<QString, Slowo> po;
    for (const Slowo& s : slowa) po[s.tekst] = s;
    EXPECT_EQ(po[QStringLiteral("pierwsza")].strona, 1);
    EXPECT_EQ(po[QStringLiteral("trzecia")].strona, 3);
    ASSERT_EQ(po[QStringLiteral("polowa")].strona, 3);
    // Half of the text area (25 mm ... 841.89 - 15 mm), then 1 mm.
    const double srodek = (25 / 25.4 * 72 + 841.89 - 15 / 25.4 * 72) / 2;
    EXPECT_NEAR(po[QStringLiteral("polowa")].y0, srodek + 72 / 25.4, 4.0);
}

TEST_F(Wydruki, AnulowanieOknaDrukowaniaIPodglad)
{
    Wydruk().odRazu = false;
    odpowiadacz.dodaj(2, QString::fromLatin1(RodzajOknaDrukowania));
    try {
        DrukujTekst(QStringLiteral("t"), QStringLiteral("a"));
        FAIL() << "cancelling must fail";
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), QStringLiteral("Przerwano drukowanie."));
    }
    EXPECT_FALSE(TrwaZadanieDruku());
    EXPECT_FALSE(QFile::exists(pdf));

    // Preview: the window gets every page; DrukujTekst reports no printout.
    int stronWOknie = 0;
    UstawOknoPodgladu([&] { stronWOknie = int(StronyWydruku().size()); });
    odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
    EXPECT_FALSE(DrukujTekst(QStringLiteral("t"), Linie(120)));
    EXPECT_GE(stronWOknie, 2);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(StronyWydruku().isEmpty()); // freed after the window
    const auto z = odpowiadacz.zapytania(QString::fromLatin1(RodzajOknaDrukowania));
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("t"));
}

TEST_F(Wydruki, PrzechwycenieZostawiaPierwszaStroneIZerujeIgnorowanieMarginesow)
{
    Wydruk().odRazu = false;
    Wydruk().tylkoPrzechwyc = true;
    Wydruk().ignorujZapamietaneMarginesy = true;
    bool okno = false;
    UstawOknoPodgladu([&] { okno = true; });
    ASSERT_TRUE(RozpocznijWydruk(QStringLiteral("t"), false, false, true));
    EXPECT_EQ(Geometria().marginesLewy, 0); // stored margins ignored for this job, PDF has no unprintable area
    EXPECT_EQ(Geometria().dpiX, 96);
    Plotno().fillRect(QRect(10, 10, 20, 20), Qt::red);
    NowaStronaWydruku();
    EXPECT_EQ(LiczbaStron(), 2);
    ZakonczWydruk();
    EXPECT_FALSE(okno);
    EXPECT_FALSE(Wydruk().ignorujZapamietaneMarginesy);
    QImage obraz(794, 1123, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        QPainter p(&obraz);
        p.drawPicture(0, 0, ObrazStrony());
    }
    EXPECT_EQ(obraz.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(obraz.pixelColor(40, 40), QColor(Qt::white));
}


QStringList WierszePodgladu(const QPicture& strona)
{
    test::UrzadzenieZbierajace u(794, 1123);
    {
        QPainter p(&u);
        p.drawPicture(0, 0, strona);
    }
    // The texts by their baselines, each line from left to right.
    std::map<int, QList<std::pair<qreal, QString>>> wiersze;
    for (const test::TekstRysunku& t : u.silnik.teksty) wiersze[qRound(t.p.y())] << std::make_pair(t.p.x(), t.tekst);
    QStringList w;
    for (auto& [y, slowa] : wiersze) {
        std::sort(slowa.begin(), slowa.end());
        QStringList l;
        for (const auto& s : slowa) l << s.second.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        w << l.join(QLatin1Char(' '));
    }
    return w;
}

TEST_F(Wydruki, TeSameLamaniaWierszyWPodgladzieIWPdf)
{
    QStringList akapity;
    for (int i = 0; i < 12; ++i)
        akapity << QStringLiteral("Akapit %1: ").arg(i) +
                       QStringLiteral("Zażółć gęślą jaźń, a potem jeszcze kilka słów o drukowaniu faktur i przelewów ").repeated(3);
    const QString tekst = akapity.join(QStringLiteral("\r\n"));
    DrukujTekst(QStringLiteral("t"), tekst);
    std::map<int, QStringList> wierszePdf;
    {
        std::map<std::pair<int, int>, QList<std::pair<double, QString>>> w;
        for (const Slowo& s : SlowaPdf(pdf)) w[{s.strona, qRound(s.y1)}] << std::make_pair(s.x0, s.tekst);
        for (auto& [k, slowa] : w) {
            std::sort(slowa.begin(), slowa.end());
            QStringList l;
            for (const auto& s : slowa) l << s.second;
            wierszePdf[k.first] << l.join(QLatin1Char(' '));
        }
    }
    ASSERT_FALSE(wierszePdf.empty());
    ASSERT_GT(wierszePdf[1].size(), 24); // the paragraphs wrap: more lines than paragraphs

    Wydruk().odRazu = false;
    std::map<int, QStringList> wierszePodgladu;
    UstawOknoPodgladu([&] {
        const auto strony = StronyWydruku();
        for (int i = 0; i < strony.size(); ++i) wierszePodgladu[i + 1] = WierszePodgladu(*strony[i]);
    });
    odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
    DrukujTekst(QStringLiteral("t"), tekst);
    ASSERT_EQ(wierszePodgladu.size(), wierszePdf.size());
    for (const auto& [strona, wiersze] : wierszePdf) EXPECT_EQ(wierszePodgladu[strona], wiersze) << "strona " << strona;
}

// ---- stored options -------------------------------------------------------------------------

class Opcje : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        Aplikacja();
        test::SrodowiskoTestowe::SetUp();
        srodowisko().ustawPlikProgramu(sciezka(QStringLiteral("orba")));
        qor::Ustawienia::ZapomnijOdczytane();
        UstawDomyslneOpcjeDruku();
    }
    void TearDown() override
    {
        srodowisko().ustawPlikProgramu(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    static void Restart()
    {
        qor::Ustawienia::ZapomnijOdczytane();
        UstawDomyslneOpcjeDruku();
        WczytajOpcjeDruku();
        WczytajOpcjeFaktur();
    }
};

TEST_F(Opcje, KazdyKluczPrzezywaRestart)
{
    WczytajOpcjeDruku();
    WczytajOpcjeFaktur();
    TOpcjeDruku& d = OpcjeDruku();
    d.gornyMargines = 31;
    d.dolnyMargines = 7;
    d.lewyMargines = 40;
    d.prawyMargines = 3;
    d.stawkaOdsetek = KwotaZGroszy(3000);
    d.inteligentny = true;
    d.dziurkiDziurkacza = false;
    d.kp3 = true;
    d.adresPomocniczyBezPolskichLiter = false;
    d.zusLogo = true;
    d.opisFontKursywa = false;
    d.elixir = true;
    d.czerwoneWielkieLitery = false;
    d.kontoPoStaremuDzielone = true;
    d.przelewSlownieBezGroszy = true;
    d.IBANciurkiem = true;
    d.IBANdzielonyCo4 = false;
    d.drukujX = true;
    d.drukujPolaNaSile = false;
    d.drukujZnaczniki = true;
    d.znacznikiTylkoDlaBanku = false;
    d.drukujNIPzleceniodawcy = true;
    d.drukujNIPodbiorcy = true;
    d.formularzeDomyslnie = true;
    d.czerwoneTlo = QColor(1, 2, 3);
    d.czerwoneLinie = QColor(200, 0, 10);
    d.przesuniecieSkladanka = {-1500, 1500};
    int i = 1;
    for (auto it = d.przesuniecia.begin(); it != d.przesuniecia.end(); ++it, ++i) it.value() = {i * 10, -i};
    CzcionkaSlotu(SlotCzcionki::KopertaFont).font.setPointSize(15);
    CzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis).font.setFamily(QStringLiteral("Krój Próbny"));
    TOpcjeFaktur& f = OpcjeFaktur();
    f.naFakturzeWszystkieDostepneDane = true;
    f.nieDrukujPlatnosciGotowkowejNatychmiast = false;
    f.dziurkiDziurkacza = false;
    f.kopiaDoOdeslania = true;
    f.pytajONazwiskoOdbiorcy = false;
    f.ileKopii = 8;
    f.bezNapisuOryginalKopia = false;
    f.zawszeNaCalejStronie = false;
    f.pouczenia = false;
    f.nabywcaOdGory = true;
    f.kopiaPierwsza = true;
    f.podpisNaRachunku = true;
    f.upoVatKopiaDoPodpisu = false;
    f.platnoscNaDole = true;
    f.stanyMagazynowe = false;
    f.walutowe = true;
    f.tylkoRachunki = true;
    f.fakturyMP = true;
    f.drukujKodyTowarow = true;
    f.stronaAdresowa = true;
    f.stronaAdresowaLewa = true;
    f.stronaAdresowaDL = false;
    f.stronaAdresowaSrodek = true;
    f.fakturyWstecz = false;
    f.fakturyOpisFontKursywa = false;
    f.formatNumeru = QStringLiteral("0/yyyy");
    f.nazwaSWW = QStringLiteral("KOB");
    f.gornyMargines = 1;
    f.dolnyMargines = 2;
    f.lewyMargines = 3;
    f.prawyMargines = 4;
    f.zerujNumeracjeNaPrzelomieRoku = false;
    for (int k = 0; k < f.numeracja.size(); ++k) {
        f.numeracja[k].przed = QStringLiteral("\"P%1/\"").arg(k);
        f.numeracja[k].po = QStringLiteral("\"/\"yy%1").arg(k);
        f.numeracja[k].ostatniNumer = 100 + k;
    }
    CzcionkaSlotu(SlotCzcionki::FakturaTitleFont).font.setPointSize(19);
    ASSERT_TRUE(ZapiszWszystkieOpcje());
    const TOpcjeDruku zapisaneD = d;
    const TOpcjeFaktur zapisaneF = f;

    Restart();
    const TOpcjeDruku& d2 = OpcjeDruku();
    EXPECT_EQ(d2.gornyMargines, 31);
    EXPECT_EQ(d2.dolnyMargines, 7);
    EXPECT_EQ(d2.lewyMargines, 40);
    EXPECT_EQ(d2.prawyMargines, 3);
    EXPECT_EQ(d2.stawkaOdsetek, KwotaZGroszy(3000));
    EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaDruki, QStringLiteral("StawkaOdsetek")), 3000);
    EXPECT_EQ(d2.inteligentny, zapisaneD.inteligentny);
    EXPECT_EQ(d2.dziurkiDziurkacza, false);
    EXPECT_EQ(d2.kp3, true);
    EXPECT_EQ(d2.adresPomocniczyBezPolskichLiter, false);
    EXPECT_EQ(d2.zusLogo, true);
    EXPECT_EQ(d2.opisFontKursywa, false);
    EXPECT_EQ(d2.elixir, true);
    EXPECT_EQ(d2.czerwoneWielkieLitery, false);
    EXPECT_EQ(d2.kontoPoStaremuDzielone, true);
    EXPECT_EQ(d2.przelewSlownieBezGroszy, true);
    EXPECT_EQ(d2.IBANciurkiem, true);
    EXPECT_EQ(d2.IBANdzielonyCo4, false);
    EXPECT_EQ(d2.drukujX, true);
    EXPECT_EQ(d2.drukujPolaNaSile, false);
    EXPECT_EQ(d2.drukujZnaczniki, true);
    EXPECT_EQ(d2.znacznikiTylkoDlaBanku, false);
    EXPECT_EQ(d2.drukujNIPzleceniodawcy, true);
    EXPECT_EQ(d2.drukujNIPodbiorcy, true);
    EXPECT_EQ(d2.formularzeDomyslnie, true);
    EXPECT_EQ(d2.czerwoneTlo, QColor(1, 2, 3));
    EXPECT_EQ(d2.czerwoneLinie, QColor(200, 0, 10));
    EXPECT_EQ(d2.przesuniecieSkladanka, (Przesuniecie{-1500, 1500}));
    EXPECT_EQ(d2.przesuniecia, zapisaneD.przesuniecia);
    EXPECT_EQ(CzcionkaSlotu(SlotCzcionki::KopertaFont).font.pointSize(), 15);
    EXPECT_EQ(CzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis).font.family(), QStringLiteral("Krój Próbny"));
    EXPECT_EQ(CzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis).kolor, QColor(255, 0, 0)); // colours are not read back
    EXPECT_FALSE(CzcionkaSlotu(SlotCzcionki::OpisFont).font.italic());

    const TOpcjeFaktur& f2 = OpcjeFaktur();
    EXPECT_EQ(f2.naFakturzeWszystkieDostepneDane, true);
    EXPECT_EQ(f2.nieDrukujPlatnosciGotowkowejNatychmiast, false);
    EXPECT_EQ(f2.dziurkiDziurkacza, false);
    EXPECT_EQ(f2.kopiaDoOdeslania, true);
    EXPECT_EQ(f2.pytajONazwiskoOdbiorcy, false);
    EXPECT_EQ(f2.ileKopii, 8);
    EXPECT_EQ(f2.bezNapisuOryginalKopia, false);
    EXPECT_EQ(f2.zawszeNaCalejStronie, false);
    EXPECT_EQ(f2.pouczenia, false);
    EXPECT_EQ(f2.nabywcaOdGory, true);
    EXPECT_EQ(f2.kopiaPierwsza, true);
    EXPECT_EQ(f2.podpisNaRachunku, true);
    EXPECT_EQ(f2.upoVatKopiaDoPodpisu, false);
    EXPECT_EQ(f2.platnoscNaDole, true);
    EXPECT_EQ(f2.stanyMagazynowe, false);
    EXPECT_EQ(f2.walutowe, true);
    EXPECT_EQ(f2.tylkoRachunki, true);
    EXPECT_EQ(f2.fakturyMP, true);
    EXPECT_EQ(f2.drukujKodyTowarow, true);
    EXPECT_EQ(f2.stronaAdresowa, true);
    EXPECT_EQ(f2.stronaAdresowaLewa, true);
    EXPECT_EQ(f2.stronaAdresowaDL, false);
    EXPECT_EQ(f2.stronaAdresowaSrodek, true);
    EXPECT_EQ(f2.fakturyWstecz, false);
    EXPECT_EQ(f2.fakturyOpisFontKursywa, false);
    EXPECT_EQ(f2.formatNumeru, QStringLiteral("0/yyyy"));
    EXPECT_EQ(f2.nazwaSWW, QStringLiteral("KOB"));
    EXPECT_EQ(f2.gornyMargines, 1);
    EXPECT_EQ(f2.dolnyMargines, 2);
    EXPECT_EQ(f2.lewyMargines, 3);
    EXPECT_EQ(f2.prawyMargines, 4);
    EXPECT_EQ(f2.zerujNumeracjeNaPrzelomieRoku, false);
    for (int k = 0; k < f2.numeracja.size(); ++k) {
        EXPECT_EQ(f2.numeracja[k].przed, zapisaneF.numeracja[k].przed);
        EXPECT_EQ(f2.numeracja[k].po, zapisaneF.numeracja[k].po);
        EXPECT_EQ(f2.numeracja[k].ostatniNumer, 100 + k);
    }
    EXPECT_EQ(CzcionkaSlotu(SlotCzcionki::FakturaTitleFont).font.pointSize(), 19);
    // The writer's spelling of the keys.
    for (const char* k : {"Zapisano", "Dziurki Dziurkacza", "ADresPomocniczyBezPolskichLiter", "opisfont.Color", "CzerwoneDrukiOPis.Color",
                          "Przesuniecie.LG.X", "PrzesunieciePN.PD.x", "PrzesuniecieZUS.PG.y"})
        EXPECT_FALSE(qor::Ustawienia::CzytajIni(kSekcjaDruki, QString::fromLatin1(k)).isEmpty()) << k;
    for (const char* k : {"2GornyMarginesFaktury", "NumerDDpo", "OstatniNumerKorOut", "TitleFont.size", "TextFont.color"})
        EXPECT_FALSE(qor::Ustawienia::CzytajIni(kSekcjaFaktury, QString::fromLatin1(k)).isEmpty()) << k;
}

TEST_F(Opcje, DomyslneINazwaSwwPusta)
{
    qor::Ustawienia::ZapiszTekst(kSekcjaFaktury, QStringLiteral("NazwaSWW"), QString());
    Restart();
    EXPECT_EQ(OpcjeFaktur().nazwaSWW, QStringLiteral("SWW/PKWiU"));
    EXPECT_EQ(OpcjeDruku().stawkaOdsetek, KwotaZGroszy(2400));
    EXPECT_EQ(OpcjeDruku().czerwoneTlo, LiczbaNaKolor(14803455));
    EXPECT_TRUE(OpcjeDruku().IBANdzielonyCo4);
    EXPECT_FALSE(OpcjeDruku().IBANciurkiem);
    EXPECT_EQ(OpcjeFaktur().numer(QStringLiteral("KorIn"))->przed, QStringLiteral("\"Kor/P/\""));
    EXPECT_EQ(OpcjeFaktur().numer(QStringLiteral("UM"))->po, QStringLiteral("\"/\"yyyy"));
    EXPECT_EQ(OpcjeFaktur().formatNumeru, QStringLiteral("0/mm/yyyy"));
}

TEST_F(Opcje, ZapisPrzedOdczytemNicNiePiszeIZostawiaLinieWDzienniku)
{
    qor::Ustawienia::ZapiszLiczbe(kSekcjaDruki, QStringLiteral("GornyMargines"), 40);
    EventReport().clear();
    EXPECT_FALSE(ZapiszOpcjeDruku());
    EXPECT_FALSE(ZapiszOpcjeFaktur());
    EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaDruki, QStringLiteral("GornyMargines")), 40);
    EXPECT_TRUE(qor::Ustawienia::CzytajIni(kSekcjaFaktury, QStringLiteral("Zapisano")).isEmpty());
    QFile log(QDir(qor::srodowisko().folderDanych()).filePath(QStringLiteral("orba.log"))); // the event log
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString t = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(t.contains(QLatin1String(" - Opcje druku - proba zapisu bez odczytu.")));
    EXPECT_TRUE(t.contains(QLatin1String(" - Opcje faktur - proba zapisu bez odczytu.")));
}

TEST_F(Opcje, HakStartuCzytaPrzyPierwszymUzyciuAKoniecZapisujeTylkoUzyte)
{
    // The start hook leaves both sections to be read when the options or the fonts of their slots
    // are first used; the end hook saves them only when they were read in the run.
    enum class Uzycie { Zadne, Opcje, Czcionka };
    for (const Uzycie u : {Uzycie::Zadne, Uzycie::Opcje, Uzycie::Czcionka}) {
        SCOPED_TRACE(int(u));
        const QString ini = srodowisko().plikUstawien();
        for (const QString& plik : {ini, srodowisko().plikRejestruUzytkownika(), srodowisko().plikRejestruMaszyny()}) QFile::remove(plik);
        MagazynRejestru::zapomnijWszystkie();
        qor::Ustawienia::ZapomnijOdczytane();
        QFile::remove(sciezka(QStringLiteral("orba.log")));
        WyczyscHaki();
        ZarejestrujOpcjeDruku();
        ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
        // Stored after the start hook, before the first use: the read finds it.
        qor::Ustawienia::ZapiszLiczbe(kSekcjaFaktury, QStringLiteral("IleKopii"), 5);
        qor::Ustawienia::ZapiszTekst(kSekcjaDruki, QStringLiteral("KopertaFont.Name"), QStringLiteral("Krój Próbny"));
        srodowisko().wyzerujLicznikZapisow();
        if (u == Uzycie::Opcje) {
            EXPECT_EQ(OpcjeFaktur().ileKopii, 5);
            OpcjeFaktur().numer(QStringLiteral("Fa"))->ostatniNumer = 7;
        }
        if (u == Uzycie::Czcionka) EXPECT_EQ(CzcionkaSlotu(SlotCzcionki::KopertaFont).font.family(), QStringLiteral("Krój Próbny"));
        UruchomKoniec();
        qor::Ustawienia::ZapomnijOdczytane();
        const bool uzyte = u != Uzycie::Zadne;
        EXPECT_EQ(!qor::Ustawienia::CzytajIni(kSekcjaDruki, QStringLiteral("Zapisano")).isEmpty(), uzyte);
        EXPECT_EQ(!qor::Ustawienia::CzytajIni(kSekcjaFaktury, QStringLiteral("Zapisano")).isEmpty(), uzyte);
        EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaFaktury, QStringLiteral("OstatniNumerFa")), u == Uzycie::Opcje ? 7 : 0);
        EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaFaktury, QStringLiteral("IleKopii")), 5);
        if (!uzyte) EXPECT_EQ(srodowisko().liczbaZapisowTrwalych(ini), 0);
        // Never the line of a save before the read.
        QFile log(QDir(qor::srodowisko().folderDanych()).filePath(QStringLiteral("orba.log"))); // the event log
        const QString t = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
        EXPECT_FALSE(t.contains(QLatin1String("proba zapisu bez odczytu"))) << t.toStdString();
    }
    WyczyscHaki();
}

} // namespace
