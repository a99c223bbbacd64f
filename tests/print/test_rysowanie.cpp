// Drawing operations of the print engine on page pictures (96 dpi, checked on pixels): the split
// of two columns kept within 20 ... 80 %, the empty texts of the boxes, a rule and its gaps, two
// copies of a table on one sheet with the cutting line, the punch-hole guide.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/tabele.h"
#include "print/wydruk.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class Rysowanie : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacjeGui();
        test::SrodowiskoTestowe::SetUp();
        UstawDomyslneOpcjeDruku();
        CzcionkaSlotu(SlotCzcionki::TextFont).font = QFont(QStringLiteral("DejaVu Sans"), 10);
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        Wydruk().tylkoPrzechwyc = true;
    }
    void TearDown() override
    {
        Wydruk().tylkoPrzechwyc = false;
        test::SrodowiskoTestowe::TearDown();
    }
    // Runs `rysuj` in a capture-only job and returns its first page as an image.
    QImage Strona(const std::function<void()>& rysuj, bool dziurki = false)
    {
        RozpocznijWydruk(QStringLiteral("t"), dziurki, false, true);
        rysuj();
        ZakonczWydruk();
        QImage img(RozmiarStronyPodgladu(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawPicture(0, 0, ObrazStrony());
        return img;
    }
    static bool ciemne(const QImage& i, QRect r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(i.pixel(x, y)) < 128) return true;
        return false;
    }
    static int pierwszaCiemnaKolumna(const QImage& i, QRect r)
    {
        for (int x = r.left(); x <= r.right(); ++x)
            if (ciemne(i, QRect(x, r.top(), 1, r.height()))) return x;
        return -1;
    }
};

TEST_F(Rysowanie, PodzialDwochKolumnOgraniczonyDo20Procent)
{
    const QRect r(100, 100, 500, 200);
    int pozycja = 100;
    const QImage i = Strona([&] {
        DrukujDwieKolumny(&pozycja, QStringLiteral("L"), QStringLiteral("P"), false, false, 0, 0, nullptr, 10, r);
    });
    // The right text starts at the split: 20 % of 500 px, not 10 %.
    const int x = pierwszaCiemnaKolumna(i, QRect(130, 100, 400, 40));
    EXPECT_GE(x, 200);
    EXPECT_LT(x, 210);
    EXPECT_GT(pozycja, 100);
}

TEST_F(Rysowanie, PusteTekstyRamekIKreska)
{
    int pozycja = 0;
    QSize a, b;
    const QImage i = Strona([&] {
        a = DrukujWRamce(&pozycja, 100, 100, nullptr, TekstLewo, QString(), 300);
        b = DrukujWRamce(nullptr, 100, 200, nullptr, TekstLewo, QString(), 300, 260);
        int p2 = 0;
        DrukujLinie(&p2, 100, 20, 3, 300, 30, 400);
        EXPECT_EQ(p2, MmNaPikseleY(20) + MmNaPikseleY(30));
    });
    EXPECT_GT(a.height(), 0);
    EXPECT_EQ(pozycja, a.height());
    EXPECT_FALSE(ciemne(i, QRect(100, 100, 100, a.height()))); // one space: nothing visible
    EXPECT_TRUE(ciemne(i, QRect(100, 200, 100, 60)));          // "-"
    EXPECT_TRUE(ciemne(i, QRect(150, 399, 10, 3)));            // the 3-pixel rule
    EXPECT_FALSE(ciemne(i, QRect(150, 396, 10, 2)));
}

TEST_F(Rysowanie, DwieKopieTabeliNaArkuszuZLiniaCiecia)
{
    const GeometriaStrony* g = nullptr;
    QList<ZadanieTabeli> kopie(2);
    QStringList w1 = {QStringLiteral("pierwsza|kopia")}, w2 = {QStringLiteral("druga|kopia")};
    kopie[0].wiersze = &w1;
    kopie[1].wiersze = &w2;
    kopie[0].liniePoziome = kopie[1].liniePoziome = true;
    RozpocznijWydruk(QStringLiteral("t"), false, false, true); // for the geometry of the sheet
    const GeometriaStrony geo = Geometria();
    ZakonczWydruk();
    g = &geo;
    Wydruk().tylkoPrzechwyc = true;
    UstawOknoPodgladu({});
    DrukujKopieTabeli(QStringLiteral("t"), kopie, true);
    QImage i(RozmiarStronyPodgladu(), QImage::Format_RGB32);
    i.fill(Qt::white);
    {
        QPainter p(&i);
        p.drawPicture(0, 0, ObrazStrony());
    }
    // Invoice margins are the same as the stored ones here; S is half the text height.
    const int S = g->wysokoscTekstu / 2;
    EXPECT_TRUE(ciemne(i, QRect(5, S - 1, 20, 3))) << "the cutting line runs from the printable area's left edge";
    EXPECT_TRUE(ciemne(i, QRect(g->tekstLewy, g->tekstGorny, 300, 40)));     // first copy at the top
    EXPECT_TRUE(ciemne(i, QRect(g->tekstLewy, g->tekstGorny + S, 300, 40))); // second at the top + S
    // Nothing between the first copy and the cutting line (at S from the printable area's top),
    // nor between the line and the second copy.
    EXPECT_FALSE(ciemne(i, QRect(QPoint(g->tekstLewy, g->tekstGorny + 60), QPoint(g->tekstLewy + 300, S - 5))));
    EXPECT_FALSE(ciemne(i, QRect(QPoint(g->tekstLewy, S + 5), QPoint(g->tekstLewy + 300, g->tekstGorny + S - 5))));
}

TEST_F(Rysowanie, ZnakiDziurkaczaTylkoZOpcja)
{
    const QImage z = Strona([] {}, true);
    const int c = RozmiarStronyPodgladu().height() / 2;
    const int x = MmNaPikseleX(120);
    // The tick at the middle of the sheet, 4 ... 5 mm from its left edge.
    EXPECT_TRUE(ciemne(z, QRect(MmNaPikseleX(40), c - 1, MmNaPikseleX(10), 3)));
    EXPECT_TRUE(ciemne(z, QRect(x - MmNaPikseleX(25), c - MmNaPikseleY(400) - MmNaPikseleY(25), MmNaPikseleX(60), MmNaPikseleY(60))));
    OpcjeDruku().dziurkiDziurkacza = false;
    const QImage bez = Strona([] {}, true);
    EXPECT_FALSE(ciemne(bez, QRect(0, 0, MmNaPikseleX(200), bez.height())));
}

} // namespace
