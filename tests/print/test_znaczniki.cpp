// Print directives: RozwinZnaczniki, PrzeliczWciecia, ZnacznikCzcionki and the font slots.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include "print/czcionki.h"
#include "print/rysujhtml.h"
#include "print/znaczniki.h"

using namespace qor;

namespace {

class Znaczniki : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char* argv[] = {(char*)"t", nullptr};
        static QGuiApplication app(argc, argv);
    }
    void SetUp() override
    {
        PrzywrocDomyslneCzcionki();
        // Known slot fonts, so the expected tags do not depend on the machine's faces.
        CzcionkaSlotu(SlotCzcionki::TextFont).font = czcionka("Times New Roman", 11, false, false, false);
        CzcionkaSlotu(SlotCzcionki::FakturaTextFont).font = czcionka("Arial", 10, false, false, false);
        CzcionkaSlotu(SlotCzcionki::OpisFont).font = czcionka("Times New Roman", 8, false, true, false);
        CzcionkaSlotu(SlotCzcionki::TitleFont).font = czcionka("Tahoma", 12, true, false, false);
    }
    void TearDown() override { PrzywrocDomyslneCzcionki(); }
    static QFont czcionka(const char* kroj, int pt, bool b, bool i, bool u)
    {
        QFont f(QString::fromLatin1(kroj));
        f.setPointSize(pt);
        f.setBold(b);
        f.setItalic(i);
        f.setUnderline(u);
        return f;
    }
};

const QString kTekst = QStringLiteral("<font face=\"Times New Roman\" size=\"11\"></i></b></u>");
const QString kFaktura = QStringLiteral("<font face=\"Arial\" size=\"10\"></i></b></u>");

TEST_F(Znaczniki, ZnacznikCzcionkiUstawiaWszystkieStyle)
{
    EXPECT_EQ(ZnacznikCzcionki(czcionka("Verdana", 14, false, false, false)),
              QStringLiteral("<font face=\"Verdana\" size=\"14\"></i></b></u>"));
    EXPECT_EQ(ZnacznikCzcionki(czcionka("Tahoma", 12, true, true, true)), QStringLiteral("<font face=\"Tahoma\" size=\"12\"><i><b><u>"));
    EXPECT_EQ(ZnacznikCzcionki(czcionka("Tahoma", 8, false, true, false)), QStringLiteral("<font face=\"Tahoma\" size=\"8\"><i></b></u>"));
}

TEST_F(Znaczniki, RozwinZnacznikiPrzypadki)
{
    struct P {
        const char* opis;
        QString we;
        bool zachowaj;
        bool faktura;
        QString wy;
    };
    const QString CRLF = QStringLiteral("\r\n");
    const P przypadki[] = {
        {"wielkie litery jak małe", QStringLiteral("<TextFont>a<CENTER>b"), false, false,
         kTekst + QStringLiteral("a<p align=\"alCenter\">b")},
        {"kreska kończy linię", QStringLiteral("jeden<hr>dwa"), false, false, QStringLiteral("jeden<hr>") + CRLF + QStringLiteral("dwa")},
        {"kreska z CRLF nie podwaja linii", QStringLiteral("jeden<hr>") + CRLF + QStringLiteral("dwa"), false, false,
         QStringLiteral("jeden<hr>") + CRLF + QStringLiteral("dwa")},
        {"kreska w jednym bloku", QStringLiteral("jeden<hr>") + CRLF + QStringLiteral("dwa"), true, false, QStringLiteral("jeden<hr>dwa")},
        {"kropka na początku linii", QStringLiteral("a") + CRLF + QStringLiteral(".b"), false, false, QStringLiteral("a<br>   b")},
        {"kropka po <br>", QStringLiteral("a<BR>.b<br>_c"), false, false, QStringLiteral("a<br>   b<br>   c")},
        {"podkreślnik po kresce w bloku", QStringLiteral("a<hr>_b"), true, false, QStringLiteral("a<hr>   b")},
        {"wyrównania", QStringLiteral("<right>x<left>y"), false, false, QStringLiteral("<p align=\"alRight\">x<p align=\"alLeft\">y")},
        {"dwie nowe strony", QStringLiteral("a<newpage>b<NEWPAGE>c"), false, false,
         QStringLiteral("a") + CRLF + QStringLiteral("<newpage>") + CRLF + QStringLiteral("b") + CRLF + QStringLiteral("<newpage>") + CRLF +
             QStringLiteral("c")},
        {"połówki", QStringLiteral("<lefthalf>L<righthalf>P</half>"), false, false,
         CRLF + QStringLiteral("<half>") + CRLF + QStringLiteral("L|P") + CRLF + QStringLiteral("</half>") + CRLF},
        {"pół strony", QStringLiteral("x<halfpage>"), false, false, QStringLiteral("x") + CRLF + QStringLiteral("<halfpage>") + CRLF},
        {"tekst poza fakturą", QStringLiteral("<textfont>t"), false, false, kTekst + QStringLiteral("t")},
        {"tekst w fakturze", QStringLiteral("<textfont>t"), false, true, kFaktura + QStringLiteral("t")},
        {"czcionka faktury zawsze", QStringLiteral("<fakturafont>t<FakturaTextFont>"), false, false,
         kFaktura + QStringLiteral("t") + kFaktura},
        {"opis", QStringLiteral("<opisfont>o"), false, false, QStringLiteral("<font face=\"Times New Roman\" size=\"8\"><i></b></u>o")},
        {"CRLF zostaje bez flagi", QStringLiteral("a") + CRLF + QStringLiteral("b"), false, false,
         QStringLiteral("a") + CRLF + QStringLiteral("b")},
        {"CRLF na <br> z flagą", QStringLiteral("a") + CRLF + QStringLiteral("b"), true, false, QStringLiteral("a<br>b")},
        {"wcięcia zostają dla PrzeliczWciecia", QStringLiteral("<IND x=\"50\">a"), false, false, QStringLiteral("<IND x=\"50\">a")},
    };
    for (const auto& p : przypadki) {
        QString t = p.we;
        RozwinZnaczniki(t, p.zachowaj, p.faktura);
        EXPECT_EQ(t, p.wy) << p.opis;
    }
}

TEST_F(Znaczniki, PrzeliczWcieciaPrzypadki)
{
    struct P {
        const char* opis;
        const char* we;
        int dpi, lewa, prawa;
        const char* wy;
    };
    const P przypadki[] = {
        {"50 przy 600 dpi", "<IND x=\"50\">a", 600, 0, 4000, "<ind x=\"313\">a"},
        {"małe litery", "<ind x=\"96\">a", 300, 0, 4000, "<ind x=\"300\">a"},
        {"25% szerokości 4000", "<PROC x=\"25%\">a", 600, 100, 4100, "<ind x=\"1000\">a"},
        {"procent w IND", "<IND x=\"10%\">", 600, 0, 1000, "<ind x=\"100\">"},
        {"PROC bez procentu liczy piksele", "<proc x=\"96\">", 600, 0, 1000, "<ind x=\"600\">"},
        {"zero zostaje", "<IND x=\"0\">a", 600, 0, 4000, "<IND x=\"0\">a"},
        {"nie liczba zostaje", "<IND x=\"abc\">a", 600, 0, 4000, "<IND x=\"abc\">a"},
        {"zbyt długi znacznik", "<IND                  x=\"50\">a", 600, 0, 4000, "<IND                  x=\"50\">a"},
        {"dwa znaczniki", "<IND x=\"48\">a<IND x=\"96\">b", 192, 0, 4000, "<ind x=\"96\">a<ind x=\"192\">b"},
        {"połowa ujemna", "<IND x=\"-1\">", 48, 0, 0, "<ind x=\"0\">"},
        {"inne znaczniki bez zmian", "<b>a</b><INDEX>", 600, 0, 4000, "<b>a</b><INDEX>"},
    };
    for (const auto& p : przypadki) {
        QString t = QString::fromLatin1(p.we);
        PrzeliczWciecia(t, p.dpi, p.lewa, p.prawa);
        EXPECT_EQ(t, QString::fromLatin1(p.wy)) << p.opis;
    }
}

TEST_F(Znaczniki, WyrownaniePrzechodziZLiniiNaLinie)
{
    WyrownanieWierszy w;
    EXPECT_EQ(w.wiersz(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(w.wiersz(QStringLiteral("<p align=\"alRight\">b")), QStringLiteral("<p align=\"alRight\">b"));
    EXPECT_EQ(w.wiersz(QStringLiteral("c")), QStringLiteral("c<p align=\"alRight\">"));
    // A line that names its alignment keeps it: nothing carried is appended after it.
    EXPECT_EQ(w.wiersz(QStringLiteral("<p align=\"alLeft\">d")), QStringLiteral("<p align=\"alLeft\">d"));
    EXPECT_EQ(w.wiersz(QStringLiteral("e")), QStringLiteral("e"));
}

// Each line takes the alignment it names (the last of its paragraph tags); the lines that name
// none take the one carried from the last line that named one.
TEST_F(Znaczniki, KazdaLiniaMaWyrownanieKtoreNazywa)
{
    const QString prawo = QStringLiteral("<p align=\"alRight\">"), srodek = QStringLiteral("<p align=\"alCenter\">"),
                  lewo = QStringLiteral("<p align=\"alLeft\">");
    struct Krok {
        QString linia, wynik;
    };
    const QList<Krok> kroki = {
        {prawo + QStringLiteral("a"), prawo + QStringLiteral("a")},
        {srodek + QStringLiteral("b"), srodek + QStringLiteral("b")}, // right to centre: centred, not right
        {QStringLiteral("c"), QStringLiteral("c") + srodek},
        {lewo + QStringLiteral("d"), lewo + QStringLiteral("d")}, // "<left>" after both: left, not centred
        {QStringLiteral("e"), QStringLiteral("e")},
        {srodek + QStringLiteral("f") + prawo + QStringLiteral("g"), srodek + QStringLiteral("f") + prawo + QStringLiteral("g")},
        {QStringLiteral("h"), QStringLiteral("h") + prawo}, // the last tag of the line before
        {QStringLiteral("<P ALIGN=\"ALCENTER\">i"), QStringLiteral("<P ALIGN=\"ALCENTER\">i")},
        {QStringLiteral("j"), QStringLiteral("j") + srodek},
        {QStringLiteral("\"alRight\" bez akapitu"), QStringLiteral("\"alRight\" bez akapitu") + srodek},
    };
    WyrownanieWierszy w;
    for (const auto& k : kroki) EXPECT_EQ(w.wiersz(k.linia), k.wynik) << k.linia.toStdString();
}

TEST_F(Znaczniki, DomyslneCzcionkiSlotow)
{
    PrzywrocDomyslneCzcionki();
    const auto tytul = DomyslnaCzcionkaSlotu(SlotCzcionki::TitleFont);
    EXPECT_EQ(tytul.font.pointSize(), 12);
    EXPECT_TRUE(tytul.font.bold());
    EXPECT_TRUE(DomyslnaCzcionkaSlotu(SlotCzcionki::OpisFont).font.italic());
    EXPECT_EQ(DomyslnaCzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis).kolor, QColor(255, 0, 0));
    EXPECT_EQ(DomyslnaCzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis).font.pointSize(), 7);
    EXPECT_EQ(DomyslnaCzcionkaSlotu(SlotCzcionki::KopertaFont).font.pointSize(), 14);
    // The face is an installed one: the first of the list that exists, else the default face.
    const QStringList zainstalowane = QFontDatabase::families();
    for (int s = 0; s < kLiczbaSlotow; ++s) {
        const QString kroj = DomyslnaCzcionkaSlotu(SlotCzcionki(s)).font.family();
        EXPECT_TRUE(zainstalowane.contains(kroj) || kroj == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
            << kroj.toStdString();
    }
    const QString pierwszy = zainstalowane.value(0);
    EXPECT_EQ(WybierzCzcionke({QStringLiteral("Nie Ma Takiej"), pierwszy.toUpper()}), pierwszy);
    EXPECT_EQ(WybierzCzcionke({QStringLiteral("Nie Ma Takiej")}), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

TEST_F(Znaczniki, RozwinietyTekstRysujeSieJakGotowy)
{
    // A rule between two words: two lines with the rule under the first.
    QString t = QStringLiteral("jeden<hr>dwa");
    RozwinZnaczniki(t, true);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    const auto jedna = MierzHtml(QStringLiteral("jeden"), 500, f);
    const auto dwie = MierzHtml(t, 500, f);
    EXPECT_GT(dwie.wysokosc, 2 * jedna.wysokosc);
    // A named font tag in the block takes the slot's size.
    QString d = QStringLiteral("<titlefont>Tytuł");
    RozwinZnaczniki(d, true);
    EXPECT_GT(MierzHtml(d, 500, f).wysokosc, MierzHtml(QStringLiteral("Tytuł"), 500, f).wysokosc);
}

// Every step of the expansion, each searching the whole text: skipping the steps whose tag the
// text does not hold must give the same text.
QString KazdyKrokRozwiniecia(QString t, bool zachowajLinie, bool faktura)
{
    const QString crlf = QStringLiteral("\r\n"), spacje = QStringLiteral("   ");
    auto z = [&t](const QString& co, const QString& na) { t.replace(co, na, Qt::CaseInsensitive); };
    z(QStringLiteral("<hr>") + crlf, QStringLiteral("<hr>"));
    if (!zachowajLinie) z(QStringLiteral("<hr>"), QStringLiteral("<hr>") + crlf);
    z(QStringLiteral("<br>_"), QStringLiteral("<br>") + spacje);
    z(QStringLiteral("<hr>_"), QStringLiteral("<hr>") + spacje);
    z(crlf + QStringLiteral("."), QStringLiteral("<br>") + spacje);
    z(QStringLiteral("<br>."), QStringLiteral("<br>") + spacje);
    z(QStringLiteral("<hr>."), QStringLiteral("<hr>") + spacje);
    z(QStringLiteral("<center>"), QStringLiteral("<p align=\"alCenter\">"));
    z(QStringLiteral("<right>"), QStringLiteral("<p align=\"alRight\">"));
    z(QStringLiteral("<left>"), QStringLiteral("<p align=\"alLeft\">"));
    z(QStringLiteral("<lefthalf>"), QStringLiteral("<half>"));
    z(QStringLiteral("<half>"), crlf + QStringLiteral("<half>") + crlf);
    z(QStringLiteral("<righthalf>"), QStringLiteral("|"));
    z(QStringLiteral("</half>"), crlf + QStringLiteral("</half>") + crlf);
    z(QStringLiteral("<newpage>"), crlf + QStringLiteral("<newpage>") + crlf);
    z(QStringLiteral("<halfpage>"), crlf + QStringLiteral("<halfpage>") + crlf);
    if (faktura) {
        z(QStringLiteral("<opisfont>"), QStringLiteral("<fakturaopisfont>"));
        z(QStringLiteral("<textfont>"), QStringLiteral("<fakturatextfont>"));
        z(QStringLiteral("<titlefont>"), QStringLiteral("<fakturatitlefont>"));
    }
    const std::pair<const char*, SlotCzcionki> sloty[] = {
        {"<opisfont>", SlotCzcionki::OpisFont},
        {"<textfont>", SlotCzcionki::TextFont},
        {"<titlefont>", SlotCzcionki::TitleFont},
        {"<kopertafont>", SlotCzcionki::KopertaFont},
        {"<okienkofont>", SlotCzcionki::OkienkoFont},
        {"<fakturaopisfont>", SlotCzcionki::FakturaOpisFont},
        {"<fakturafont>", SlotCzcionki::FakturaTextFont},
        {"<fakturatextfont>", SlotCzcionki::FakturaTextFont},
        {"<fakturatitlefont>", SlotCzcionki::FakturaTitleFont},
    };
    for (const auto& [n, slot] : sloty) z(QString::fromLatin1(n), ZnacznikCzcionki(CzcionkaSlotu(slot).font));
    if (zachowajLinie) z(crlf, QStringLiteral("<br>"));
    return t;
}

TEST_F(Znaczniki, RozwiniecieBezNieobecnychZnacznikowJakKazdyKrok)
{
    const char* const teksty[] = {
        "zwykły tekst bez znaczników\r\n.kropka",
        "<HR>\r\n.po linii<Hr>_x<hR>.y<br>_a<BR>.b\r\n.c",
        "<hr>.\r\n<hr>\r\n\r\n.<hr>",
        "<CENTER>środek<Right>prawo<left>lewo<LeftHalf>pół<RightHalf>druga</HALF>",
        "<half><lefthalf></half><righthalf><newpage><HalfPage><halfpage >",
        "<TextFont>a<TITLEFONT>b<opisfont>c<kopertafont>d<okienkofont>e<fakturafont>f<FakturaTitleFont>g",
        "<textfont x>nie znacznik<textfont\r\n>ani to<<hr>>< hr><",
        "1 < 2 > 0 && <b>gruby</b> <p align=\"right\">\r\n",
    };
    for (const char* t : teksty)
        for (const bool zachowaj : {false, true})
            for (const bool faktura : {false, true}) {
                QString a = QString::fromUtf8(t);
                RozwinZnaczniki(a, zachowaj, faktura);
                EXPECT_EQ(a, KazdyKrokRozwiniecia(QString::fromUtf8(t), zachowaj, faktura))
                    << t << " zachowajLinie=" << zachowaj << " faktura=" << faktura;
            }
}

} // namespace
