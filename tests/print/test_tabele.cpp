// Table printing: column widths worked out by DrukujTabele for a table of cases (narrow, wide,
// stretch column, percentages, uneven rows, too wide), the page furniture in a PDF read back with
// pdftotext -bbox, the rules of an unruled cell on the pixels of a page picture, qor tabela.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <map>

#include "persistence/blad.h"
#include "persistence/srodowisko.h"
#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/rysujhtml.h"
#include "print/tabele.h"
#include "print/wydruk.h"
#include "support/qor_proces.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/pdf_testowy.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class Tabele : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacjeGui();
        test::SrodowiskoTestowe::SetUp();
        UstawDomyslneOpcjeDruku();
        CzcionkaSlotu(SlotCzcionki::TextFont).font = QFont(QStringLiteral("DejaVu Sans"), 10);
        CzcionkaSlotu(SlotCzcionki::OpisFont).font = QFont(QStringLiteral("DejaVu Sans"), 8);
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        UstawPlikPdf(sciezka(QStringLiteral("tabela.pdf")));
    }
    void TearDown() override
    {
        Wydruk().odRazu = Wydruk().tylkoPrzechwyc = false;
        if (TrwaZadanieDruku()) ZakonczWydruk();
        UstawPlikPdf(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    // A capture-only job (96 dpi pictures) with the table in a rectangle `szerokosc` wide.
    UkladTabeli Uloz(ZadanieTabeli z, QStringList wiersze, int szerokosc)
    {
        Wydruk().tylkoPrzechwyc = true;
        RozpocznijWydruk(QStringLiteral("t"), false, false, true);
        z.wiersze = &wiersze;
        const QRect t = Geometria().obszarTekstu();
        z.prostokat = QRect(t.left(), t.top(), szerokosc, t.height());
        UkladTabeli u;
        try {
            u = DrukujTabele(z);
        } catch (...) {
            ZakonczWydruk();
            throw;
        }
        ZakonczWydruk();
        return u;
    }
    // Natural width of a cell: its measured width plus four horizontal margins (1 mm each at 96 dpi: 4 px).
    static int Naturalna(const QString& t)
    {
        QImage i(10, 10, QImage::Format_RGB32);
        return MierzHtml(t, 600, CzcionkaSlotu(SlotCzcionki::TextFont).font, &i).szerokosc + 4 * 4;
    }
};

int Suma(const QList<int>& l)
{
    int s = 0;
    for (int v : l) s += v;
    return s;
}

TEST_F(Tabele, SzerokosciKolumn)
{
    const QStringList waska = {QStringLiteral("Lp|Nazwa|Kwota"), QStringLiteral("1|Jabłka|12,50"), QStringLiteral("2|Gruszki|7,00")};
    // A column's natural width is the widest of its cells.
    const int n0 = std::max({Naturalna(QStringLiteral("Lp")), Naturalna(QStringLiteral("1")), Naturalna(QStringLiteral("2"))});
    const int n1 = std::max({Naturalna(QStringLiteral("Nazwa")), Naturalna(QStringLiteral("Jabłka")),
                             Naturalna(QStringLiteral("Gruszki"))});
    const int n2 = std::max({Naturalna(QStringLiteral("Kwota")), Naturalna(QStringLiteral("12,50")), Naturalna(QStringLiteral("7,00"))});
    { // narrow, no stretch column: natural widths, left-aligned
        ZadanieTabeli z;
        const UkladTabeli u = Uloz(z, waska, 600);
        EXPECT_EQ(u.szerokosci, (QList<int>{n0, n1, n2}));
    }
    { // narrow with a stretch column: fills the rectangle exactly
        ZadanieTabeli z;
        z.kolumnaRozciagana = 1;
        const UkladTabeli u = Uloz(z, waska, 600);
        EXPECT_EQ(Suma(u.szerokosci), 600);
        EXPECT_EQ(u.szerokosci[0], n0);
        EXPECT_EQ(u.szerokosci[2], n2);
    }
    { // wider than the rectangle, the stretch column absorbs the excess; the others keep their width
        const QString dlugi = QStringLiteral("bardzo długi opis towaru, który się nie mieści w jednej linijce tabeli");
        ZadanieTabeli z;
        z.kolumnaRozciagana = 1;
        const UkladTabeli u = Uloz(z, {QStringLiteral("1|") + dlugi + QStringLiteral("|12,50")}, 300);
        EXPECT_EQ(u.szerokosci[0], Naturalna(QStringLiteral("1")));
        EXPECT_EQ(u.szerokosci[2], Naturalna(QStringLiteral("12,50")));
        EXPECT_EQ(Suma(u.szerokosci), 300);
        EXPECT_GT(u.wysokosci[0], 2 * u.wysokosci.size() * 10); // the long cell wraps
    }
    { // percentages keep their share whatever the content
        ZadanieTabeli z;
        z.procenty = {0, 50, 10};
        const UkladTabeli u = Uloz(z, waska, 601);
        EXPECT_EQ(u.szerokosci[1], 301); // 300.5 rounded upwards
        EXPECT_EQ(u.szerokosci[2], 60);
    }
    { // rows of different cell counts: the widest row sets the column count
        ZadanieTabeli z;
        const UkladTabeli u = Uloz(z, {QStringLiteral("a"), QStringLiteral("a|b|c"), QStringLiteral("a|b")}, 600);
        EXPECT_EQ(u.szerokosci.size(), 3);
        EXPECT_EQ(u.wysokosci.size(), 3);
    }
    { // too wide, nothing may shrink
        ZadanieTabeli z;
        z.staleKolumny = {0, 1, 2};
        try {
            Uloz(z, waska, 40);
            FAIL() << "the table cannot fit";
        } catch (const Blad& b) {
            EXPECT_EQ(b.tekst(), QStringLiteral("Tabela nie daje się wydrukować!\r\nZmniejsz czcionkę albo wydrukuj w poziomie."));
        }
    }
    { // too wide without a stretch column: every column shrinks in proportion
        ZadanieTabeli z;
        const UkladTabeli u = Uloz(z, waska, 60);
        EXPECT_LE(Suma(u.szerokosci), 60);
    }
}

using test::SlowaPdf;
using test::Slowo;
using test::StronyPdf;

TEST_F(Tabele, StronyZnakKontynuacjiNumerNaglowekIStopka)
{
    QStringList wiersze = {QStringLiteral("Lp|Nazwa|Kwota")};
    for (int i = 1; i <= 80; ++i) wiersze << QStringLiteral("%1|Pozycja%1|%1,00").arg(i);
    wiersze << QStringLiteral("|Razem|3240,00");
    ZadanieTabeli z;
    z.wiersze = &wiersze;
    z.kolumnaRozciagana = 1;
    z.wierszNaglowka = z.wierszPodsumowania = true;
    z.naglowek = QStringLiteral("Zestawienie");
    z.naglowekNaPierwszej = true;
    z.stopka = QStringLiteral("Stopka");
    Wydruk().odRazu = true;
    const UkladTabeli u = DrukujDokumentTabeli(QStringLiteral("Tabela"), z);
    ASSERT_GE(u.strony, 2);
    EXPECT_TRUE(wiersze[1].startsWith(QLatin1String("1|"))); // rows replaced by their expanded forms
    const QList<Slowo> s = SlowaPdf(sciezka(QStringLiteral("tabela.pdf")));
    const double dol = 841.89 - 15 / 25.4 * 72;
    int naglowki = 0, stopki = 0;
    QStringList podPierwsza, podDruga;
    for (const Slowo& w : s) {
        if (w.tekst == QLatin1String("Zestawienie")) ++naglowki;
        if (w.tekst == QLatin1String("Stopka")) ++stopki;
        if (w.y0 >= dol - 1) (w.strona == 1 ? podPierwsza : podDruga) << w.tekst;
    }
    EXPECT_EQ(naglowki, 1);      // the heading on the first page only
    EXPECT_EQ(stopki, u.strony); // the footer on every page
    EXPECT_EQ(podPierwsza, QStringList{QStringLiteral(">>")});
    EXPECT_TRUE(podDruga.contains(QStringLiteral("2")));
    EXPECT_FALSE(podDruga.contains(QStringLiteral(">>")));
}

TEST_F(Tabele, KomorkaBezLiniiTraciWewnetrzneZachowujeRame)
{
    Wydruk().tylkoPrzechwyc = true;
    RozpocznijWydruk(QStringLiteral("t"), false, false, true);
    QStringList w = {QStringLiteral("aaaa|bbbb|cccc"), QStringLiteral("dddd|eeee|ffff")};
    ZadanieTabeli z;
    z.wiersze = &w;
    z.prostokat = QRect(100, 100, 300, 400);
    z.pozycja = nullptr;
    z.liniePoziome = z.linieWewnetrzne = z.linieZewnetrzne = z.liniaPodTabela = true;
    z.bezLinii = {QPoint(1, 1), QPoint(2, 1)}; // columns 1 and 2 of row 1 (a shared edge belongs to both)
    const UkladTabeli u = DrukujTabele(z);
    ZakonczWydruk();
    QImage img(RozmiarStronyPodgladu(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawPicture(0, 0, ObrazStrony());
    }
    // Canvas coordinates are the picture's (the PDF printer has no unprintable area).
    const int x1 = 100 + u.szerokosci[0], x2 = x1 + u.szerokosci[1];
    auto czarny = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    // Find the rows' tops: scan the left frame.
    int gora = -1;
    for (int y = 100; y < 200 && gora < 0; ++y)
        if (czarny(101 + u.szerokosci[0] / 2, y)) gora = y;
    ASSERT_GT(gora, 0);
    const int srodek0 = gora + u.wysokosci[0] / 2, srodek1 = gora + u.wysokosci[0] + u.wysokosci[1] / 2;
    EXPECT_TRUE(czarny(x1, srodek0)); // inner rule in row 0
    EXPECT_TRUE(czarny(x2, srodek0));
    EXPECT_TRUE(czarny(100, srodek1)); // outer frame kept
    EXPECT_TRUE(czarny(100 + Suma(u.szerokosci), srodek1));
    // The unruled cells: the rule between them is gone (column 0 still draws its right edge).
    EXPECT_FALSE(czarny(x2, srodek1));
    EXPECT_TRUE(czarny(x1, srodek1));
    // The rule under the table stays under the unruled cell.
    EXPECT_TRUE(czarny(x1 + u.szerokosci[1] / 2, gora + u.wysokosci[0] + u.wysokosci[1]));
}

TEST_F(Tabele, QorTabelaZPlikuCsv)
{
    if (!test::JestQor()) GTEST_SKIP() << "qor not built";
    QFile csv(sciezka(QStringLiteral("t.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Lp;Nazwa;\"Kwota; brutto\"\n");
    for (int i = 1; i <= 120; ++i) csv.write(QStringLiteral("%1;Pozycja <%1> & \"x\";%1,00\n").arg(i).toUtf8());
    csv.close();
    const auto w = test::UruchomQor({QStringLiteral("tabela"), sciezka(QStringLiteral("t.csv")), QStringLiteral("--pdf"),
                                     sciezka(QStringLiteral("t.pdf"))});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QList<Slowo> s = SlowaPdf(sciezka(QStringLiteral("t.pdf")));
    QStringList slowa;
    int strony = 0;
    for (const Slowo& x : s) {
        slowa << x.tekst;
        strony = std::max(strony, x.strona);
    }
    EXPECT_GE(strony, 2);
    EXPECT_TRUE(slowa.contains(QStringLiteral("<120>")));
    EXPECT_TRUE(slowa.contains(QStringLiteral("brutto")));
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("stron: %1").arg(strony));
    const auto zle = test::UruchomQor({QStringLiteral("tabela"), sciezka(QStringLiteral("t.csv"))});
    EXPECT_EQ(zle.kod, 2);
}

// A table over three pages: the column captions at the top of every page (the default), or
// only on the first when the caller turns the repetition off.
struct PrzypadekPowtorzenia {
    const char* nazwa;
    bool powtarzaj;
    bool naKazdej; // captions expected on every page
};

class NaglowekKolumn : public Tabele, public ::testing::WithParamInterface<PrzypadekPowtorzenia> {};

TEST_P(NaglowekKolumn, PodpisyKolumnNaStronachTabeli)
{
    QStringList wiersze = {QStringLiteral("<b>Lp|<b>Kontrahent|<b>Kwota")};
    for (int i = 1; i <= 110; ++i) wiersze << QStringLiteral("%1|Firma %1|%1,00").arg(i);
    ZadanieTabeli z;
    z.wiersze = &wiersze;
    z.kolumnaRozciagana = 1;
    z.wierszNaglowka = true;
    z.powtarzajNaglowek = GetParam().powtarzaj;
    Wydruk().odRazu = true;
    const UkladTabeli u = DrukujDokumentTabeli(QStringLiteral("Tabela"), z);
    ASSERT_EQ(u.strony, 3);
    const QList<Slowo> s = SlowaPdf(sciezka(QStringLiteral("tabela.pdf")));
    std::map<int, double> gorePodpisow, goreWierszy; // per page: the caption's top, the first row's top
    std::map<int, int> podpisy;
    QList<int> lp;
    for (const Slowo& w : s) {
        if (w.tekst == QLatin1String("Kontrahent")) {
            ++podpisy[w.strona];
            gorePodpisow[w.strona] = w.y0;
        } else if (w.tekst == QLatin1String("Firma")) {
            if (!goreWierszy.count(w.strona)) goreWierszy[w.strona] = w.y0;
        }
        bool ok = false;
        const int n = w.tekst.toInt(&ok);
        if (ok && w.x0 < 100) lp << n; // the first column
    }
    for (int strona = 1; strona <= 3; ++strona) {
        const bool oczekiwane = strona == 1 || GetParam().naKazdej;
        EXPECT_EQ(podpisy[strona], oczekiwane ? 1 : 0) << "page " << strona;
        if (oczekiwane) {
            EXPECT_LT(gorePodpisow[strona], goreWierszy[strona]) << "captions above the rows, page " << strona;
        }
    }
    // Every row once, in order: the repeated captions push rows on, they lose none.
    ASSERT_EQ(lp.size(), 110);
    for (int i = 0; i < lp.size(); ++i) EXPECT_EQ(lp[i], i + 1);
}

INSTANTIATE_TEST_SUITE_P(Tabele, NaglowekKolumn,
                         ::testing::Values(PrzypadekPowtorzenia{"powtarzane", true, true}, PrzypadekPowtorzenia{"wylaczone", false, false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// A table that starts so low that only its captions would fit: they move to the next page with
// the first row instead of standing alone under the text before.
TEST_F(Tabele, PodpisyNieZostajaSameUDoluStrony)
{
    QStringList wzor = {QStringLiteral("<b>Lp|<b>Kontrahent|<b>Kwota")};
    for (int i = 1; i <= 5; ++i) wzor << QStringLiteral("%1|Firma %1|%1,00").arg(i);
    Wydruk().odRazu = true;
    auto drukuj = [&](const QString& plik, int* pozycja) {
        UstawPlikPdf(sciezka(plik));
        RozpocznijWydruk(QStringLiteral("t"), false, false, true);
        QStringList w = wzor;
        ZadanieTabeli z;
        z.wiersze = &w;
        z.wierszNaglowka = true;
        z.prostokat = Geometria().obszarTekstu();
        z.pozycja = pozycja;
        const UkladTabeli u = DrukujTabele(z);
        ZakonczWydruk();
        return u;
    };
    // The rows' heights on this printer, then the table started so that only the captions fit.
    const UkladTabeli miara = drukuj(QStringLiteral("miara.pdf"), nullptr);
    const QRect t = Geometria().obszarTekstu();
    int poz = t.bottom() - MmNaPikseleY(15) - miara.wysokosci[0] - miara.wysokosci[1] / 2;
    const UkladTabeli u = drukuj(QStringLiteral("tabela.pdf"), &poz);
    EXPECT_EQ(u.strony, 2);
    std::map<int, int> podpisy, firmy;
    for (const Slowo& s : SlowaPdf(sciezka(QStringLiteral("tabela.pdf")))) {
        if (s.tekst == QLatin1String("Kontrahent")) ++podpisy[s.strona];
        if (s.tekst == QLatin1String("Firma")) ++firmy[s.strona];
    }
    EXPECT_EQ(podpisy[1], 0) << "no captions alone at the foot of the page";
    EXPECT_EQ(podpisy[2], 1);
    EXPECT_EQ(firmy[2], 5);
}

// Columns squeezed below the first word of their caption are refused with the reason; squeezed
// columns that still hold their caption's first word print.
TEST_F(Tabele, ZaWaskieKolumnyOdmowaZPowodem)
{
    auto tabela = [](int kolumn, const QString& podpis) {
        QStringList w;
        QStringList p, d;
        for (int k = 1; k <= kolumn; ++k) {
            p << podpis.arg(k, 2, 10, QLatin1Char('0'));
            d << QStringLiteral("wartość %1 w długiej komórce tabeli").arg(k);
        }
        w << p.join(QLatin1Char('|')) << d.join(QLatin1Char('|'));
        return w;
    };
    { // 40 columns of a CSV: refused, the column and the word named
        ZadanieTabeli z;
        z.wierszNaglowka = true;
        try {
            Uloz(z, tabela(40, QStringLiteral("<b>Kolumna%1 opis")), 600);
            FAIL() << "the table must be refused";
        } catch (const Blad& b) {
            EXPECT_TRUE(b.tekst().startsWith(QStringLiteral("Tabela nie daje się wydrukować!\r\n"))) << b.tekst().toStdString();
            EXPECT_TRUE(b.tekst().contains(QStringLiteral("Kolumna 1 (\u201eKolumna01\u201d)"))) << b.tekst().toStdString();
            EXPECT_TRUE(b.tekst().contains(QStringLiteral("kolumn jest 40"))) << b.tekst().toStdString();
        }
        EXPECT_FALSE(TrwaZadanieDruku());
    }
    { // the same without a header row: nothing to read the captions from, the table prints
        ZadanieTabeli z;
        EXPECT_NO_THROW(Uloz(z, tabela(40, QStringLiteral("<b>Kolumna%1 opis")), 600));
    }
    { // squeezed, but every column still wider than its caption's first word
        ZadanieTabeli z;
        z.wierszNaglowka = true;
        const UkladTabeli u = Uloz(z, tabela(4, QStringLiteral("K%1 i reszta podpisu")), 600);
        EXPECT_LE(Suma(u.szerokosci), 600);
        EXPECT_LT(u.szerokosci[0], Naturalna(QStringLiteral("wartość 1 w długiej komórce tabeli")));
    }
}

TEST(PierwszeSlowoKomorki, ZnacznikiEncjeIUkryteKlucze)
{
    struct {
        const char* komorka;
        const char* poczatek;
        const char* slowo;
    } przypadki[] = {
        {"Kontrahent i adres", "Kontrahent", "Kontrahent"},
        {"<b>Netto</b> zł", "<b>Netto</b>", "Netto"},
        {"  <p align=\"alRight\">Kwota&nbsp;x razem", "  <p align=\"alRight\">Kwota&nbsp;x", "Kwota&nbsp;x"},
        {"&lt;Nr&gt; dok.", "&lt;Nr&gt;", "<Nr>"},
        {"<z>klucz ukryty</z>Nazwa towaru", "<z>klucz ukryty</z>Nazwa", "Nazwa"},
        {"Data<br>wystawienia", "Data", "Data"},
        {"<b></b>  ", "", ""},
    };
    for (const auto& p : przypadki) {
        QString slowo;
        EXPECT_EQ(PierwszeSlowo(QString::fromUtf8(p.komorka), &slowo), QString::fromUtf8(p.poczatek)) << p.komorka;
        EXPECT_EQ(slowo, QString::fromUtf8(p.slowo)) << p.komorka;
    }
}

TEST_F(Tabele, QorTabelaCzterdziesciKolumnOdmawia)
{
    if (!test::JestQor()) GTEST_SKIP() << "qor not built";
    QFile csv(sciezka(QStringLiteral("c40.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    QStringList p;
    for (int k = 1; k <= 40; ++k) p << QStringLiteral("Kolumna%1").arg(k);
    csv.write(p.join(QLatin1Char(';')).toUtf8() + "\n");
    for (int i = 1; i <= 20; ++i) csv.write(QStringLiteral("%1;").arg(i * 12345).repeated(40).chopped(1).toUtf8() + "\n");
    csv.close();
    const QString pdf = sciezka(QStringLiteral("c40.pdf"));
    const auto w = test::UruchomQor({QStringLiteral("tabela"), csv.fileName(), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("Tabela nie daje się wydrukować!"))) << w.bledy.toStdString();
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("Kolumna1"))) << w.bledy.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
