// Printing the map: "Drukuj mapę..." (Ctrl+Shift+P) of the main window through the print engine,
// and the PDF of "Zapisz do pliku...": one A4 page with the title, the map in its aspect ratio with
// the current county in red, the date and the data sources (poppler's pdfinfo, pdftotext, pdftoppm).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "map/druk_mapy.h"
#include "map/karvo.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "persistence/zegar.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "okno_z_danymi.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

QString Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DrukMapy : public qor::test::OknoZDanymiPowiatow {
protected:
    void SetUp() override
    {
        OknoZDanymiPowiatow::SetUp();
        if (HasFatalFailure()) return;
        qor::srodowisko().ustawFolderProgramu(katalog.path());
        qor::UstawDomyslneOpcjeDruku();
        qor::UstawDrukarkiSystemu([] { return QStringList(); });
        qor::WybierzDrukarke(qor::kDrukarkaPdf);
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }
    void TearDown() override
    {
        okno.reset();
        qor::UstawPlikPdf(QString());
        SrodowiskoTestowe::TearDown();
    }
    // The picture of the map on the first page at 50 dpi: the box of its non-white pixels below the
    // title and above the footer, and whether it holds red.
    void sprawdzStrone(const QString& pdf, const QString& tytul)
    {
        const QString info = Uruchom(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QLatin1String("595 x 842"))) << info.toStdString();
        const QString tekst = Uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
        EXPECT_TRUE(tekst.contains(tytul)) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Źródła danych: podział administracyjny TERC (GUS)")));
        EXPECT_TRUE(tekst.contains(QStringLiteral("CC BY 4.0")));
        EXPECT_TRUE(tekst.contains(qor::Zegar::dzis().toString(QStringLiteral("dd.MM.yyyy"))));

        const QString png = sciezka(QStringLiteral("strona"));
        Uruchom(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        QImage s(png + QStringLiteral(".png"));
        ASSERT_FALSE(s.isNull());
        // The map is the large block of colour: rows and columns where most pixels are not white.
        int x0 = s.width(), x1 = -1, y0 = s.height(), y1 = -1;
        bool czerwien = false;
        for (int y = 0; y < s.height(); ++y) {
            int kolorowe = 0;
            for (int x = 0; x < s.width(); ++x) {
                const QColor c = s.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) czerwien = true;
                if (c != QColor(Qt::white) && qAbs(c.red() - c.green()) + qAbs(c.green() - c.blue()) > 30) {
                    ++kolorowe;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
            }
            if (kolorowe > 20) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        ASSERT_GT(x1, x0);
        ASSERT_GT(y1, y0);
        EXPECT_TRUE(czerwien) << "the current county in red";
        const double proporcja = double(x1 - x0 + 1) / double(y1 - y0 + 1);
        EXPECT_NEAR(proporcja, 916.0 / 864.0, 0.06);
        EXPECT_GT(x1 - x0, s.width() * 0.7); // it fills the text area's width
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(DrukMapy, DrukujMapeZMenuPlikDoPdf)
{
    TPowiat* p = WojewodztwoNr(6)->Powiat(0);
    okno->UstawPowiat(p);
    QAction* drukuj = nullptr;
    for (QAction* a : okno->menuBar()->actions().first()->menu()->actions())
        if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Drukuj mapę...")) drukuj = a; // without its accelerator
    ASSERT_TRUE(drukuj);
    EXPECT_EQ(drukuj->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    const QString pdf = sciezka(QStringLiteral("mapa.pdf"));
    qor::UstawPlikPdf(pdf);
    odpowiadacz.dodaj(1, QString::fromLatin1(qor::RodzajOknaDrukowania)); // "&Wydrukuj"
    drukuj->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(odpowiadacz.zapytania(QString::fromLatin1(qor::RodzajOknaDrukowania)).size(), 1);
    sprawdzStrone(pdf, TeKarvo::OpisWPasku(p));
    if (!qEnvironmentVariableIsEmpty("QOR_ZRZUTY")) QFile::copy(pdf, qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/mapa.pdf"));
}

TEST_F(DrukMapy, ZapiszDoPlikuJakoPdfBezPowiatu)
{
    const QString pdf = sciezka(QStringLiteral("zapis.pdf"));
    okno->UstawPowiat(WojewodztwoNr(0)->Powiat(2));
    QString blad;
    WydrukMapy w = okno->DoWydruku();
    w.tytul.clear();
    ASSERT_TRUE(ZapiszMapeDoPdf(w, pdf, &blad)) << blad.toStdString();
    sprawdzStrone(pdf, QStringLiteral("Mapa administracyjna Polski"));
    EXPECT_EQ(qor::NazwaDrukarki(), qor::kDrukarkaPdf);
    EXPECT_FALSE(ZapiszMapeDoPdf(w, sciezka(QStringLiteral("brak/folderu/x.pdf")), &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("x.pdf"))) << blad.toStdString();
}

} // namespace
