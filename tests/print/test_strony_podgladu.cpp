// One pagination: the preview's page pictures and the PDF of the same job break into the same
// pages with the same words on each (texts, tables, form cells), read back with poppler's
// pdftotext -bbox; printing from the preview replays those pages exactly; "<halfpage>" below the
// middle of a page never prints over the lines above it.
#include <gtest/gtest.h>

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QTextItem>

#include <algorithm>
#include <iterator>
#include <functional>
#include <map>

#include "persistence/blad.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "print/czcionki.h"
#include "print/kratki.h"
#include "print/opcje.h"
#include "print/podglad.h"
#include "print/tabele.h"
#include "print/wydruk.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/pdf_testowy.h"
#include "support/srodowisko_testowe.h"
#include "support/zbieracz_tekstow.h"

using namespace qor;

namespace {

using test::SlowaPdf;
using test::Slowo;
using test::StronyPdf;



// The words of a page of the preview as a PDF reader finds them: text items that touch on one
// baseline make one word, a text doubled a hair apart is one, then split at spaces.
QStringList SlowaStrony(const QPicture& strona)
{
    test::UrzadzenieZbierajace u(20000, 20000);
    {
        QPainter p(&u);
        RysujStronePodgladu(p, strona, QRectF(0, 0, 10000, 10000 * 297.0 / 210.0));
    }
    // A text drawn twice a hair apart (the shadow) is one text to a PDF reader.
    QList<test::TekstRysunku> k;
    for (const auto& a : u.silnik.teksty) {
        const bool cien = std::any_of(k.begin(), k.end(), [&](const auto& b) {
            return b.tekst == a.tekst && std::abs(b.p.x() - a.p.x()) < 0.2 * a.wysokosc && std::abs(b.p.y() - a.p.y()) < 0.2 * a.wysokosc;
        });
        if (!cien) k << a;
    }
    std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.p.y() - b.p.y()) > 0.5) return a.p.y() < b.p.y();
        return a.p.x() < b.p.x();
    });
    QStringList slowa;
    QString biezace;
    for (qsizetype i = 0; i < k.size(); ++i) {
        const bool dotyka = i > 0 && !k[i].obrocony && !k[i - 1].obrocony && std::abs(k[i].p.y() - k[i - 1].p.y()) <= 0.5 &&
                            k[i].p.x() - k[i - 1].koniec() < 0.1 * std::max(k[i].wysokosc, k[i - 1].wysokosc);
        if (!dotyka) biezace += QLatin1Char(' ');
        biezace += k[i].tekst;
    }
    slowa = biezace.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return slowa;
}

class StronyPodgladu : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacjeGui();
        test::SrodowiskoTestowe::SetUp();
        srodowisko().ustawPlikProgramu(sciezka(QStringLiteral("orba")));
        UstawDomyslneOpcjeDruku();
        CzcionkaSlotu(SlotCzcionki::TextFont).font = QFont(QStringLiteral("DejaVu Sans"), 11);
        CzcionkaSlotu(SlotCzcionki::OpisFont).font = QFont(QStringLiteral("DejaVu Sans"), 8);
        CzcionkaSlotu(SlotCzcionki::TitleFont).font = QFont(QStringLiteral("DejaVu Serif"), 13, QFont::Bold);
        UstawOfertePdf(true);
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        pdf = sciezka(QStringLiteral("wydruk.pdf"));
        UstawPlikPdf(pdf);
    }
    void TearDown() override
    {
        Wydruk().odRazu = false;
        UstawOknoPodgladu({});
        UstawPlikPdf(QString());
        srodowisko().ustawPlikProgramu(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    // The words of every page of the document, once printed into the PDF and once into the preview.
    void DrukujObaRazy(const std::function<void()>& dokument, std::map<int, QStringList>& wPdf, std::map<int, QStringList>& wPodgladzie,
                       int& stronPdf)
    {
        Wydruk().odRazu = true;
        dokument();
        Wydruk().odRazu = false;
        stronPdf = StronyPdf(pdf);
        for (const Slowo& s : SlowaPdf(pdf)) wPdf[s.strona] << s.tekst;
        UstawOknoPodgladu([&] {
            const auto strony = StronyWydruku();
            for (int i = 0; i < strony.size(); ++i) wPodgladzie[i + 1] = SlowaStrony(*strony[i]);
        });
        odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
        dokument();
        UstawOknoPodgladu({});
    }
    QString pdf;
};

QString Linie(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Wiersz numer %1 tekstu <b>pogrubiony</b>").arg(i);
    return l.join(QStringLiteral("\r\n"));
}

// Every tag of the renderer and every print directive, a few times over (with page breaks).
QString WszystkieZnaczniki()
{
    const QString jeden = QStringLiteral(
        "<titlefont>Nagłówek dokumentu %1</font><hr>"
        "<textfont>Zwykły <b>gruby</b> <i>pochyły</i> <u>podkreślony</u> <s>skreślony</s> wzór H <sub>dwa</sub> oraz "
        "m <sup>kwadrat</sup> i <shad>cień</shad>\r\n"
        "<center>wyśrodkowany tekst\r\n<right>do prawej\r\n<left>do lewej<br>po złamaniu<br>_wcięty po podkreślniku\r\n"
        ".wiersz od kropki\r\n"
        "<p align=\"right\" bgcolor=\"clsilver\">akapit z tłem</p>\r\n"
        "<font face=\"DejaVu Serif\" size=\"14\" color=\"#800000\" bgcolor=\"clyellow\">inny krój</font> i dalej\r\n"
        "<ind x=\"200\">wcięcie pikselowe <IND x=\"50\">wcięcie druku <PROC x=\"60%\">procent\r\n"
        "<a href=\"http://przyklad\">odsyłacz</a> <z>ukryty klucz</z> widoczny\r\n"
        "<ul><li>pierwszy punkt<li>drugi punkt<ul><li>głębszy punkt</ul></ul>\r\n"
        "<blink>mrugający</blink> <r a=\"90\">obrócony</r>\r\n"
        "<opisfont>opis</font> <kopertafont>koperta</font> <okienkofont>okienko</font> "
        "<fakturatitlefont>faktura</font> <fakturatextfont>tekst</font> <fakturafont>pozycja</font> "
        "<fakturaopisfont>uwagi</font>\r\n"
        "<lefthalf>lewa<righthalf>prawa</half>\r\n"
        "&lt;znaki&gt; &amp; &quot;cudzysłów&quot;\r\n"
        "<halfpage>\r\ndruga połowa strony %1\r\n%2<newpage>");
    QStringList t;
    for (int i = 1; i <= 8; ++i) t << jeden.arg(i).arg(Linie(i * 3));
    return t.join(QStringLiteral("\r\n"));
}

QStringList WierszeTabeli(int n)
{
    QStringList w = {QStringLiteral("Lp|Data|Numer|Kontrahent|Netto|Brutto")};
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("%1|2024-03-%2|FV/%1/2024|Firma Handlowa nr %1 sp. z o.o.|%1,00|<right>%1,23")
                 .arg(i)
                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return w;
}

void Formularz()
{
    RozpocznijWydruk(QStringLiteral("Przelew"), false, false, true);
    for (int strona = 0; strona < 3; ++strona) {
        if (strona > 0) NowaStronaWydruku();
        const GeometriaStrony& g = Geometria();
        int y = g.tekstGorny + MmNaPikseleY(100);
        for (int i = 0; i < 12; ++i) {
            const int x = g.tekstLewy, prawy = g.tekstLewy + MmNaPikseleX(1400);
            PoleFormularzaZOpisem(x, y, prawy, false, i % 3 == 0, 20, QString(),
                                  QStringLiteral("Odbiorca %1 str %2").arg(i).arg(strona + 1), QStringLiteral("nazwa odbiorcy %1").arg(i));
            y += MmNaPikseleY(100);
            QRect r(g.tekstLewy, y, MmNaPikseleX(1000), MmNaPikseleY(55));
            DrukujKratki(Plotno(), r, CzcionkaSlotu(SlotCzcionki::CzerwoneDruki).font, false, false, KratkiZnaczki,
                         QStringLiteral("ZZZZZZZGG"), QStringLiteral("%1").arg(1234567 + i * 11, 9, 10, QLatin1Char('0')),
                         QColor(255, 0, 0), Qt::white, 9);
            y += MmNaPikseleY(120);
        }
    }
    ZakonczWydruk();
}

struct PrzypadekStron {
    const char* nazwa;
    std::function<void()> dokument;
};

class RowneStrony : public StronyPodgladu, public ::testing::WithParamInterface<PrzypadekStron> {};

TEST_P(RowneStrony, PodgladIPdfMajaTeSameStronyZTymiSamymiSlowami)
{
    std::map<int, QStringList> wPdf, wPodgladzie;
    int stronPdf = 0;
    DrukujObaRazy(GetParam().dokument, wPdf, wPodgladzie, stronPdf);
    ASSERT_GT(stronPdf, 0);
    ASSERT_EQ(int(wPodgladzie.size()), stronPdf) << "preview pages against PDF pages";
    for (int k = 1; k <= stronPdf; ++k) {
        QStringList a = wPdf[k], b = wPodgladzie[k];
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a == b) continue;
        // The words one side has more of, for the message.
        QStringList tylkoPdf, tylkoPodglad;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(tylkoPdf));
        std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(tylkoPodglad));
        FAIL() << "page " << k << ": only in the PDF [" << tylkoPdf.join(QLatin1Char(' ')).toStdString() << "], only in the preview ["
               << tylkoPodglad.join(QLatin1Char(' ')).toStdString() << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(Dokumenty, RowneStrony,
                         ::testing::Values(PrzypadekStron{"wiersz_1", [] { DrukujTekst(QStringLiteral("t"), Linie(1)); }},
                                           PrzypadekStron{"wierszy_60", [] { DrukujTekst(QStringLiteral("t"), Linie(60)); }},
                                           PrzypadekStron{"wierszy_61", [] { DrukujTekst(QStringLiteral("t"), Linie(61)); }},
                                           PrzypadekStron{"wierszy_3001", [] { DrukujTekst(QStringLiteral("t"), Linie(3001)); }},
                                           PrzypadekStron{"wierszy_5000", [] { DrukujTekst(QStringLiteral("t"), Linie(5000)); }},
                                           PrzypadekStron{"wszystkie_znaczniki",
                                                          [] { DrukujTekst(QStringLiteral("t"), WszystkieZnaczniki()); }},
                                           PrzypadekStron{"tabela_2000_wierszy",
                                                          [] {
                                                              QStringList w = WierszeTabeli(2000);
                                                              ZadanieTabeli z;
                                                              z.wiersze = &w;
                                                              z.kolumnaRozciagana = 3;
                                                              z.wierszNaglowka = true;
                                                              z.naglowek = QStringLiteral("Rejestr sprzedaży");
                                                              z.naglowekNaPierwszej = true;
                                                              z.stopka = QStringLiteral("stopka rejestru");
                                                              DrukujDokumentTabeli(QStringLiteral("Rejestr"), z);
                                                          }},
                                           PrzypadekStron{"formularz_z_kratkami", Formularz}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// Printing from the preview into a file replays the recorded pages: each word lies where the
// direct printout puts it.
TEST_F(StronyPodgladu, DrukZPodgladuToTeSameStronyCoWprost)
{
    const QString tekst = WszystkieZnaczniki();
    Wydruk().odRazu = true;
    DrukujTekst(QStringLiteral("t"), tekst);
    Wydruk().odRazu = false;
    const QList<Slowo> wprost = SlowaPdf(pdf);
    ASSERT_FALSE(wprost.isEmpty());

    const QString zPodgladu = sciezka(QStringLiteral("z podglądu.pdf"));
    bool wydrukowano = false;
    UstawOknoPodgladu([&] {
        odpowiadacz.dodaj(QVariantMap{{QStringLiteral("plik"), zPodgladu}}, QString::fromLatin1(RodzajOknaDrukuSystemowego));
        wydrukowano = ModelPodgladu().drukuj();
    });
    odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
    DrukujTekst(QStringLiteral("t"), tekst);
    ASSERT_TRUE(wydrukowano);
    const QList<Slowo> odtworzone = SlowaPdf(zPodgladu);
    ASSERT_EQ(odtworzone.size(), wprost.size());
    for (qsizetype i = 0; i < wprost.size(); ++i) {
        const Slowo& a = wprost[i];
        const Slowo& b = odtworzone[i];
        ASSERT_EQ(b.tekst, a.tekst) << i;
        EXPECT_EQ(b.strona, a.strona) << a.tekst.toStdString();
        EXPECT_NEAR(b.x0, a.x0, 0.2) << a.tekst.toStdString();
        EXPECT_NEAR(b.y0, a.y0, 0.2) << a.tekst.toStdString();
        EXPECT_NEAR(b.x1, a.x1, 0.2) << a.tekst.toStdString();
    }
    EXPECT_EQ(StronyPdf(zPodgladu), StronyPdf(pdf));
}

// A printer of the print system chosen in the dialog becomes the program's printer and gets the
// job: no PDF file is written behind the user's back (here there is no such printer, so the job
// fails with the printer's name).
TEST_F(StronyPodgladu, DrukarkaWybranaWOknieDostajeWydrukNiePlikPdf)
{
    const QString drukarka = QStringLiteral("Drukarka testowa 7f3c");
    UstawDrukarkiSystemu([&] { return QStringList{drukarka}; });
    WybierzDrukarke(kDrukarkaPdf);
    QString blad;
    UstawOknoPodgladu([&] {
        odpowiadacz.dodaj(QVariantMap{{QStringLiteral("drukarka"), drukarka}, {QStringLiteral("kopie"), 2}},
                          QString::fromLatin1(RodzajOknaDrukuSystemowego));
        try {
            ModelPodgladu().drukuj();
        } catch (const Blad& b) {
            blad = b.tekst();
        }
    });
    odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
    DrukujTekst(QStringLiteral("t"), Linie(80));
    EXPECT_EQ(NazwaDrukarki(), drukarka);
    EXPECT_FALSE(QFile::exists(pdf)) << "the PDF printer's file is not the printer chosen";
    if (!blad.isEmpty()) {
        EXPECT_TRUE(blad.contains(drukarka)) << blad.toStdString();
    }
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("zapiszPlik")).size(), 0);
    // A document that could not start leaves no printer "still printing": the next job prints.
    UstawDrukarkiSystemu([] { return QStringList(); });
    WybierzDrukarke(kDrukarkaPdf);
    Wydruk().odRazu = true;
    EXPECT_TRUE(DrukujTekst(QStringLiteral("t"), Linie(3)));
    EXPECT_EQ(StronyPdf(pdf), 1);
}

// "<halfpage>" placed above the middle, below the middle on the first page and below the middle
// on a later page: every line printed once, in order, and no two lines overlap on any page.
struct PrzypadekPolowy {
    const char* nazwa;
    int poWierszu; // "<halfpage>" after this line of 120
};

class PolowaStrony : public StronyPodgladu, public ::testing::WithParamInterface<PrzypadekPolowy> {};

TEST_P(PolowaStrony, ZadneDwaWierszeNieNachodzaNaSiebie)
{
    QStringList l;
    for (int i = 1; i <= 120; ++i) {
        l << QStringLiteral("Wiersz numer %1 tekstu <b>pogrubiony</b>").arg(i);
        if (i == GetParam().poWierszu) l << QStringLiteral("<halfpage>");
    }
    Wydruk().odRazu = true;
    DrukujTekst(QStringLiteral("t"), l.join(QStringLiteral("\r\n")));
    // Lines: the words on one baseline (yMax) of a page.
    std::map<std::pair<int, int>, QList<Slowo>> linie;
    for (const Slowo& s : SlowaPdf(pdf)) linie[{s.strona, qRound(s.y1 * 4)}] << s;
    ASSERT_FALSE(linie.empty());
    int ostatni = 0;
    std::map<int, QList<std::pair<double, double>>> pasy; // per page: the lines' top and bottom
    for (const auto& [klucz, slowa] : linie) {
        if (slowa.size() == 1 && slowa[0].y0 > 780) continue; // the page number
        ASSERT_EQ(slowa.size(), 5) << "page " << klucz.first << ": lines printed over each other";
        const int n = slowa[2].tekst.toInt();
        ASSERT_EQ(n, ostatni + 1) << "page " << klucz.first;
        ostatni = n;
        double gora = 1e9, dol = -1e9;
        for (const Slowo& s : slowa) {
            gora = std::min(gora, s.y0);
            dol = std::max(dol, s.y1);
        }
        pasy[klucz.first].append({gora, dol});
    }
    EXPECT_EQ(ostatni, 120);
    for (auto& [strona, p] : pasy) {
        std::sort(p.begin(), p.end());
        for (qsizetype i = 1; i < p.size(); ++i) ASSERT_GE(p[i].first, p[i - 1].second - 0.5) << "page " << strona << ", line band " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Miejsca, PolowaStrony,
                         ::testing::Values(PrzypadekPolowy{"nad_srodkiem", 10}, PrzypadekPolowy{"pod_srodkiem", 45},
                                           PrzypadekPolowy{"pod_srodkiem_drugiej", 100}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

} // namespace
