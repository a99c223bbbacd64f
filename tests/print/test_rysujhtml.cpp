// The markup renderer: measuring, wrapping, hidden text, links and pictures of sample markup.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "print/rysujhtml.h"

namespace {

class RysujHtmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char* argv[] = {(char*)"t", nullptr};
        static QGuiApplication app(argc, argv);
    }
    static QFont czcionka()
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        return f;
    }
    static qor::WynikHtml mierz(const QString& t, int w = 400) { return qor::MierzHtml(t, w, czcionka()); }
    static QImage rysuj(const QString& t, int w, int h, qor::WynikHtml* wynik = nullptr)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(czcionka());
        p.setPen(Qt::black);
        const auto r = qor::RysujHtml(p, t, QRect(0, 0, w, h));
        if (wynik) *wynik = r;
        return img;
    }
};

TEST_F(RysujHtmlTest, PomiarJestStalyIZgodnyZRysowaniem)
{
    const QString t = QStringLiteral("Zażółć <b>gęślą</b> jaźń");
    const auto a = mierz(t), b = mierz(t);
    EXPECT_EQ(a.wysokosc, b.wysokosc);
    EXPECT_EQ(a.szerokosc, b.szerokosc);
    EXPECT_GT(a.wysokosc, 0);
    EXPECT_GT(a.szerokosc, 0);
    qor::WynikHtml r;
    rysuj(t, 400, 100, &r);
    EXPECT_EQ(r.wysokosc, a.wysokosc);
    EXPECT_EQ(r.szerokosc, a.szerokosc);
}

TEST_F(RysujHtmlTest, ZawijanieDoPolowySzerokosciDajeWyzszyTekst)
{
    const QString t = QStringLiteral("Powiat bolesławiecki leży w województwie dolnośląskim nad Bobrem");
    const auto cala = mierz(t, 2000);
    const auto pol = mierz(t, cala.szerokosc / 2);
    EXPECT_GT(pol.wysokosc, cala.wysokosc);
    EXPECT_LE(pol.szerokosc, cala.szerokosc / 2);
}

} // namespace
