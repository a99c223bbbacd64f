// The print preview TeDPrinter over real page pictures of the engine: labels, paging, zoom,
// printing every page from the preview into a PDF, the keyed warning; the screenshots in docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zaokraglenie.h"
#include "print/okna/dprinter.h"
#include "print/opcje.h"
#include "print/podglad.h"
#include "print/wydruk.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorColorButton.h"

using namespace qor;
using namespace qor::druk;

namespace {

class Podglad : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacje();
        test::SrodowiskoTestowe::SetUp();
        qor::Ustawienia::ZapomnijOdczytane();
        UstawDomyslneOpcjeDruku();
        WczytajOpcjeDruku();
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        UstawPlikPdf(sciezka(QStringLiteral("z_podgladu.pdf")));
        odpowiadacz.ustawDomyslna(QString::fromLatin1(RodzajOknaDrukowania), 5);
    }
    void TearDown() override
    {
        UstawOknoPodgladu({});
        UstawPlikPdf(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    // Prints `strony` pages ("Strona N" on each) to the preview and runs `co` on the window.
    void WPodgladzie(int strony, const std::function<void(TeDPrinter&)>& co)
    {
        UstawOknoPodgladu([&] {
            TeDPrinter okno;
            okno.resize(900, 700);
            okno.show();
            co(okno);
        });
        QStringList t;
        for (int i = 1; i <= strony; ++i) t << QStringLiteral("<titlefont>Strona %1</font><hr>Zażółć gęślą jaźń.").arg(i);
        DrukujTekst(QStringLiteral("Próba"), t.join(QStringLiteral("<newpage>")));
    }
};

TEST_F(Podglad, NapisyJednejStronyIStronyTrzeciejZPieciu)
{
    WPodgladzie(1, [](TeDPrinter& o) {
        EXPECT_EQ(o.windowTitle(), QStringLiteral("Podgląd wydruku"));
        EXPECT_EQ(o.ui().bTaStrona->Caption(), QStringLiteral("  strona 1 z 1  "));
        EXPECT_EQ(o.ui().bPoprzedniaStrona->Caption(), QStringLiteral(" "));
        EXPECT_EQ(o.ui().bNastepnaStrona->Caption(), QStringLiteral(" "));
        EXPECT_EQ(o.ui().cbZOOM->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(o.ui().pb->size(), QSize(794, 1123)); // A4 at 96 dpi
    });
    WPodgladzie(5, [](TeDPrinter& o) {
        o.ui().bPoprzedniaStrona->click(); // on the first page: nothing changes
        EXPECT_EQ(o.model().biezaca(), 0);
        o.ui().bNastepnaStrona->click();
        o.ui().bTaStrona->click(); // the middle button moves on as well
        EXPECT_EQ(o.ui().bTaStrona->Caption(), QStringLiteral("  strona 3 z 5  "));
        EXPECT_EQ(o.ui().bPoprzedniaStrona->Caption(), QStringLiteral("    2 < "));
        EXPECT_EQ(o.ui().bNastepnaStrona->Caption(), QStringLiteral(" > 4    "));
        o.ui().bNastepnaStrona->click();
        o.ui().bNastepnaStrona->click();
        o.ui().bNastepnaStrona->click(); // on the last page: nothing changes
        EXPECT_EQ(o.model().biezaca(), 4);
        EXPECT_EQ(o.ui().bNastepnaStrona->Caption(), QStringLiteral(" "));
        o.ui().cbZOOM->setCurrentText(QStringLiteral("50%"));
        EXPECT_EQ(o.ui().pb->size(), QSize(397, 562));
    });
}

QStringList TekstyStronPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    QStringList strony = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(0x0C));
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty()) strony.removeLast();
    QStringList w;
    static const QRegularExpression re(QStringLiteral("Strona \\d+"));
    for (const QString& s : strony) w << re.match(s).captured(0);
    return w;
}

// Printing from the preview: the system print dialog is the only question; its cancel leaves the
// window open; the file, page range and copies chosen there are what is printed.
struct PrzypadekDrukuZPodgladu {
    const char* nazwa;
    int kopie, od, doStrony;
    QStringList strony; // the page headings of the written file, in order
};

class DrukZPodgladu : public Podglad, public ::testing::WithParamInterface<PrzypadekDrukuZPodgladu> {};

TEST_P(DrukZPodgladu, JednoOknoSystemoweIWybraneStronyDoWybranegoPliku)
{
    const PrzypadekDrukuZPodgladu& c = GetParam();
    const QString wybrany = sciezka(QStringLiteral("wybrany/w oknie.pdf"));
    QDir().mkpath(QFileInfo(wybrany).path());
    bool widoczne = true;
    WPodgladzie(3, [&](TeDPrinter& o) {
        odpowiadacz.dodaj(QVariant(), QString::fromLatin1(RodzajOknaDrukuSystemowego)); // cancelled
        o.ui().bDrukuj->click();
        EXPECT_TRUE(o.isVisible());
        EXPECT_FALSE(QFile::exists(wybrany));
        odpowiadacz.dodaj(QVariantMap{{QStringLiteral("plik"), wybrany},
                                      {QStringLiteral("kopie"), c.kopie},
                                      {QStringLiteral("odStrony"), c.od},
                                      {QStringLiteral("doStrony"), c.doStrony}},
                          QString::fromLatin1(RodzajOknaDrukuSystemowego));
        o.ui().bDrukuj->click();
        widoczne = o.isVisible();
    });
    EXPECT_FALSE(widoczne);
    EXPECT_TRUE(Wydruk().wydrukowano);
    // The dialog is the one question: no warning, no second file dialog.
    ASSERT_EQ(odpowiadacz.zapytania().size(), 3); // the printer dialog of the job, then twice the system one
    const auto z = odpowiadacz.zapytania(QString::fromLatin1(RodzajOknaDrukuSystemowego));
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].pole(QStringLiteral("liczbaStron")).toInt(), 3);
    EXPECT_EQ(z[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("PW-Próba"));
    EXPECT_EQ(TekstyStronPdf(wybrany), c.strony);
    EXPECT_FALSE(QFile::exists(sciezka(QStringLiteral("z_podgladu.pdf")))) << "the file chosen in the dialog, nothing else";
}

INSTANTIATE_TEST_SUITE_P(Wybory, DrukZPodgladu,
                         ::testing::Values(PrzypadekDrukuZPodgladu{"wszystkie", 1, 0, 0, {"Strona 1", "Strona 2", "Strona 3"}},
                                           PrzypadekDrukuZPodgladu{"od_2_do_3", 1, 2, 3, {"Strona 2", "Strona 3"}},
                                           PrzypadekDrukuZPodgladu{"dwie_kopie_od_3", 2, 3, 0, {"Strona 3", "Strona 3"}},
                                           PrzypadekDrukuZPodgladu{"zakres_poza_dokumentem", 1, 2, 9, {"Strona 2", "Strona 3"}}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Podglad, PrzyciskiStronMajaIkonyIPodpowiedzi)
{
    WPodgladzie(2, [](TeDPrinter& o) {
        for (TPrzyciskStrony* b : {o.ui().bPoprzedniaStrona, o.ui().bNastepnaStrona}) {
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
            // Drawn: the arrow is visible even with the blank caption of the first (last) page.
            QImage obraz = b->grab().toImage();
            int ciemne = 0;
            for (int y = 0; y < obraz.height(); ++y)
                for (int x = 2; x < obraz.width() - 2; ++x)
                    if (qGray(obraz.pixel(x, y)) < 160 && y > 1 && y < obraz.height() - 2) ++ciemne;
            EXPECT_GT(ciemne, 10) << b->objectName().toStdString();
        }
        EXPECT_TRUE(o.ui().bPoprzedniaStrona->toolTip().contains(QStringLiteral("Poprzednia")));
        EXPECT_TRUE(o.ui().bNastepnaStrona->toolTip().contains(QStringLiteral("Następna")));
    });
}

TEST_F(Podglad, ZapisStronyDoPlikow)
{
    WPodgladzie(2, [&](TeDPrinter& o) {
        QString blad;
        ASSERT_TRUE(o.model().zapiszSvg(sciezka(QStringLiteral("s.svg")), &blad)) << blad.toStdString();
        ASSERT_TRUE(o.model().zapiszBmp(sciezka(QStringLiteral("s.bmp")), 4, &blad));
        ASSERT_TRUE(o.model().zapiszPdf(sciezka(QStringLiteral("s.pdf")), &blad));
        EXPECT_FALSE(o.model().zapiszSvg(sciezka(QStringLiteral("brak/folderu/s.svg")), &blad));
        EXPECT_TRUE(blad.contains(QStringLiteral("brak"))) << blad.toStdString();
    });
    QFile svg(sciezka(QStringLiteral("s.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("Strona"));
    QFile bmp(sciezka(QStringLiteral("s.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray b = bmp.readAll();
    ASSERT_GT(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(quint8(b[28]), 4); // bits per pixel
    QImage odczyt;
    EXPECT_TRUE(odczyt.loadFromData(b, "BMP"));
    EXPECT_EQ(odczyt.size(), QSize(794, 1123));
}

// The screenshots of docs/ (written only when asked: QOR_ZRZUTY=folder).
TEST_F(Podglad, Zrzuty)
{
    const QString folder = qEnvironmentVariable("QOR_ZRZUTY");
    if (folder.isEmpty()) GTEST_SKIP() << "QOR_ZRZUTY not set";
    WPodgladzie(3, [&](TeDPrinter& o) {
        o.resize(1000, 760);
        o.ui().bNastepnaStrona->click();
        o.grab().save(folder + QStringLiteral("/podglad_100.png"));
        o.ui().cbZOOM->setCurrentText(QStringLiteral("50%"));
        o.grab().save(folder + QStringLiteral("/podglad_50.png"));
    });
}

} // namespace
