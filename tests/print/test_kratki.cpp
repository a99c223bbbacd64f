// Form cells drawn into an image of a known size and checked on its pixels; the form field with
// the option Inteligentny; the printer test sheet read back with pdftotext.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "print/czcionki.h"
#include "print/kratki.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class Kratki : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacjeGui();
        test::SrodowiskoTestowe::SetUp();
        UstawDomyslneOpcjeDruku();
        obraz = QImage(500, 100, QImage::Format_RGB32);
        obraz.fill(Qt::white);
    }
    // Five 100 x 50 cells at (0, 25): edges at x = 0, 100, ... 500; bars 20 px wide.
    void Rysuj(const QString& wzor, const QString& tekst, int styl, int liczba = 5)
    {
        QPainter p(&obraz);
        DrukujKratki(p, QRect(0, 25, 500, 50), QFont(QStringLiteral("DejaVu Sans"), 14), false, false, styl, wzor, tekst, QColor(255, 0, 0),
                     QColor(255, 255, 255), liczba);
    }
    bool czerwony(int x, int y) const
    {
        const QColor c = obraz.pixelColor(x, y);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    int czerwone(QRect r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += czerwony(x, y);
        return n;
    }
    int ciemne(QRect r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = obraz.pixelColor(x, y);
                n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    }
    QImage obraz;
};

TEST_F(Kratki, ZlotoweIGroszoweZeZnaczkami)
{
    Rysuj(QStringLiteral("ZZZGG"), QStringLiteral("12345"), KratkiZnaczki);
    // Edges 1, 2 and 4 (x = 100, 200, 400) and the row's ends: ticks only (a fifth of 50 px = 10 px).
    for (int x : {1, 100, 200, 400, 498}) {
        EXPECT_TRUE(czerwony(x, 72)) << "tick at " << x;
        EXPECT_FALSE(czerwony(x, 45)) << "no full bar at " << x;
    }
    // The one full separator between złoty and grosze (x = 300); the comma over a white patch.
    EXPECT_TRUE(czerwony(300, 30));
    EXPECT_TRUE(czerwony(300, 72) || czerwone(QRect(280, 50, 40, 25)) > 0);
    // Each cell shows its digit (black), no unit.
    for (int i = 0; i < 5; ++i) EXPECT_GT(ciemne(QRect(i * 100 + 25, 30, 50, 35)), 20) << i;

    // Without the tick bit only the full separator is drawn.
    obraz.fill(Qt::white);
    Rysuj(QStringLiteral("ZZZGG"), QString(), 0);
    EXPECT_FALSE(czerwony(100, 72));
    EXPECT_TRUE(czerwony(300, 30)); // the comma's white patch interrupts the bar's lower half
}

TEST_F(Kratki, PustyWierszPokazujeZlIGr)
{
    Rysuj(QStringLiteral("ZZZGG"), QString(), KratkiZnaczki);
    // The units in the line colour in every cell, no black text.
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(czerwone(QRect(i * 100 + 25, 30, 50, 30)), 20) << i;
        EXPECT_EQ(ciemne(QRect(i * 100 + 25, 30, 50, 30)), 0) << i;
    }
    // The two units differ in their ink.
    EXPECT_NE(czerwone(QRect(25, 30, 50, 30)), czerwone(QRect(325, 30, 50, 30)));
}

TEST_F(Kratki, InteligentnePoleRosnieDoDlugosciTekstu)
{
    UstawDrukarkiSystemu([] { return QStringList(); });
    WybierzDrukarke(kDrukarkaPdf);
    Wydruk().tylkoPrzechwyc = true;
    OpcjeDruku().inteligentny = true;
    RozpocznijWydruk(QStringLiteral("t"), false, false, false);
    const QRect r = PoleFormularza(0, 100, 599, false, false, 10, QString(), QStringLiteral("ABCDEFGHIJKL"));
    ZakonczWydruk();
    Wydruk().tylkoPrzechwyc = false;
    QImage img(RozmiarStronyPodgladu(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawPicture(0, 0, ObrazStrony());
    }
    // 12 cells of 50 px: ticks at every 50 px, none at the 60 px of a 10-cell row.
    const int y = r.bottom() - 2;
    auto czerwony = [&](int x) {
        const QColor c = img.pixelColor(x, y);
        return c.red() > 200 && c.green() < 80;
    };
    for (int k = 1; k < 12; ++k) EXPECT_TRUE(czerwony(k * 50)) << k;
    EXPECT_FALSE(czerwony(60 + 1 + 5));
    EXPECT_EQ(r.height(), MmNaPikseleY(55));
}

TEST_F(Kratki, ArkuszTestowyZLinijkami)
{
    UstawDrukarkiSystemu([] { return QStringList(); });
    WybierzDrukarke(kDrukarkaPdf);
    UstawPlikPdf(sciezka(QStringLiteral("arkusz.pdf")));
    Wydruk().odRazu = true;
    EXPECT_TRUE(DrukujLinijkeIPasery());
    Wydruk().odRazu = false;
    UstawPlikPdf(QString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), sciezka(QStringLiteral("arkusz.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList slowa = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The horizontal ruler's labels that fit on A4 (the sheet is 210 mm wide) and the vertical ones up to 290 mm.
    for (int mm = 30; mm <= 200; mm += 10) EXPECT_GE(slowa.count(QString::number(mm)), 1) << mm;
    for (int mm = 210; mm <= 290; mm += 10) EXPECT_GE(slowa.count(QString::number(mm)), 1) << mm;
    // 10 and 20 only as the percentages of the four bars, never as ruler labels; 30 also on both rulers.
    EXPECT_EQ(slowa.count(QStringLiteral("10")), 4);
    EXPECT_EQ(slowa.count(QStringLiteral("20")), 4);
    EXPECT_EQ(slowa.count(QStringLiteral("30")), 6);
    for (const char* k : {"cyan", "magenta", "yellow", "black"}) EXPECT_TRUE(slowa.contains(QLatin1String(k))) << k;
    EXPECT_TRUE(t.contains(QStringLiteral("Ten wydruk próbny pokazuje możliwości Twojej drukarki.")));
}

} // namespace
