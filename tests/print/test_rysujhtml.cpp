// The markup renderer: measuring, wrapping, hidden text, links and pictures of sample markup.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPaintEngine>
#include <QPicture>

#include "print/rysujhtml.h"
#include "support/zbieracz_tekstow.h"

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

// The leftmost and rightmost columns holding a non-white pixel (-1 when the picture is blank).
std::pair<int, int> zakresKolumn(const QImage& img)
{
    int l = -1, p = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                if (l < 0) l = x;
                p = x;
                break;
            }
    return {l, p};
}

int ostatniWiersz(const QImage& img)
{
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) return y;
    return -1;
}

bool maKolor(const QImage& img, QRgb kolor)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kolor) return true;
    return false;
}

TEST_F(RysujHtmlTest, UkrytyTekstINieznaneZnacznikiNicNieDodaja)
{
    const auto a = mierz(QStringLiteral("Bolesławiec"));
    const auto b = mierz(QStringLiteral("Bolesławiec<z>0201;dolnośląskie</z>"));
    EXPECT_EQ(a.wysokosc, b.wysokosc);
    EXPECT_EQ(a.szerokosc, b.szerokosc);
    EXPECT_EQ(mierz(QStringLiteral("<z>cały tekst ukryty</z>")).wysokosc, 0);
    EXPECT_EQ(mierz(QStringLiteral("<Z>nie zamknięty")).wysokosc, 0);
    EXPECT_EQ(rysuj(QStringLiteral("AB"), 200, 40), rysuj(QStringLiteral("A<xyz attr=\"1\">B</xyz>"), 200, 40));
    EXPECT_EQ(rysuj(QStringLiteral("A<z>x</z>B"), 200, 40), rysuj(QStringLiteral("AB"), 200, 40));
    const QImage pusty = rysuj(QStringLiteral("<nieznany><center><textfont>"), 200, 40);
    EXPECT_EQ(zakresKolumn(pusty).first, -1);
    // A "<" that starts no tag is drawn.
    EXPECT_GT(mierz(QStringLiteral("a < b")).szerokosc, mierz(QStringLiteral("a  b")).szerokosc);
}

TEST_F(RysujHtmlTest, EncjeIZnaczniki)
{
    // "&lt;b&gt;" is the text "<b>", not a tag.
    EXPECT_GT(mierz(QStringLiteral("&lt;b&gt;")).szerokosc, mierz(QStringLiteral("b")).szerokosc);
    EXPECT_EQ(rysuj(QStringLiteral("&lt;"), 200, 30), rysuj(QStringLiteral("<"), 200, 30));
    EXPECT_EQ(rysuj(QStringLiteral("&lt;&gt;&amp;&quot;"), 200, 30), rysuj(QStringLiteral("&lt;>&\""), 200, 30));
    EXPECT_EQ(rysuj(QStringLiteral("&nbsp;"), 200, 30), rysuj(QStringLiteral("&amp;nbsp;"), 200, 30));
    EXPECT_GT(mierz(QStringLiteral("<b>Gromadka</b>")).szerokosc, mierz(QStringLiteral("Gromadka")).szerokosc);
    EXPECT_EQ(mierz(QStringLiteral("<B>Gromadka</B>")).szerokosc, mierz(QStringLiteral("<b>Gromadka</b>")).szerokosc);
    EXPECT_GT(mierz(QStringLiteral("<font size=\"20\">Gromadka</font>")).wysokosc, mierz(QStringLiteral("Gromadka")).wysokosc);
    // </font> restores the size the text began with.
    const auto po = mierz(QStringLiteral("<font size=\"20\">A</font><br>B"));
    EXPECT_EQ(po.wysokosc - mierz(QStringLiteral("<font size=\"20\">A</font>")).wysokosc, mierz(QStringLiteral("B")).wysokosc);
}

TEST_F(RysujHtmlTest, LinieIWciecia)
{
    const int h = mierz(QStringLiteral("a")).wysokosc;
    EXPECT_EQ(mierz(QStringLiteral("a<br>b")).wysokosc, 2 * h);
    EXPECT_EQ(mierz(QStringLiteral("a<br>")).wysokosc, h);
    EXPECT_EQ(mierz(QStringLiteral("a<br><br>b")).wysokosc, 3 * h);
    EXPECT_EQ(mierz(QStringLiteral("<br>   b")).wysokosc, 2 * h);
    // Spaces after a break indent; spaces at a wrapped line's start do not.
    EXPECT_GT(mierz(QStringLiteral("x<br>   b")).szerokosc, mierz(QStringLiteral("x<br>b")).szerokosc);
    EXPECT_GT(mierz(QStringLiteral("jeden<hr>dwa")).wysokosc, 2 * h);
    EXPECT_EQ(mierz(QStringLiteral("<ind x=\"100\">a")).szerokosc, 100 + mierz(QStringLiteral("a")).szerokosc);
    // An indentation left of the current position has no effect.
    EXPECT_EQ(mierz(QStringLiteral("abcdefgh<ind x=\"2\">a")).szerokosc, mierz(QStringLiteral("abcdefgha")).szerokosc);
    EXPECT_EQ(mierz(QStringLiteral("<ind x=\"0\">a")).szerokosc, mierz(QStringLiteral("a")).szerokosc);
    // A list item on a line of its own, its text 12 pixels per level from the left.
    EXPECT_EQ(mierz(QStringLiteral("<ul><li>a<li>b</ul>")).wysokosc, 2 * h);
    EXPECT_EQ(mierz(QStringLiteral("<ul><li>a</ul>")).szerokosc, 12 + mierz(QStringLiteral("a")).szerokosc);
    EXPECT_EQ(mierz(QStringLiteral("<ul><ul><li>a</ul></ul>")).szerokosc, 24 + mierz(QStringLiteral("a")).szerokosc);
}

TEST_F(RysujHtmlTest, WyrownanieLinii)
{
    const auto lewo = zakresKolumn(rysuj(QStringLiteral("Ostrzeszów"), 300, 30));
    const auto prawo = zakresKolumn(rysuj(QStringLiteral("<p align=\"alRight\">Ostrzeszów"), 300, 30));
    const auto srodek = zakresKolumn(rysuj(QStringLiteral("Ostrzeszów<p align=\"center\">"), 300, 30));
    const int w = lewo.second - lewo.first;
    EXPECT_LT(lewo.first, 3);
    EXPECT_GE(prawo.second, 296);
    EXPECT_EQ(prawo.second - prawo.first, w);
    EXPECT_NEAR((srodek.first + srodek.second) / 2.0, 150, 3);
    // The alignment holds for the following lines until </p>.
    const QImage img = rysuj(QStringLiteral("<p align=\"right\">a<br>b</p>c"), 300, 60);
    const int h = mierz(QStringLiteral("a")).wysokosc;
    EXPECT_GT(zakresKolumn(img.copy(0, h, 300, h)).first, 280);
    EXPECT_LT(zakresKolumn(img.copy(0, 2 * h, 300, h)).first, 5);
    // The paragraph's colour fills its lines across the rectangle.
    const QImage tlo = rysuj(QStringLiteral("<p bgcolor=\"clyellow\">x</p>y"), 100, 60);
    EXPECT_EQ(tlo.pixel(99, 1), qRgb(255, 255, 0));
    EXPECT_EQ(tlo.pixel(99, h + 1), qRgb(255, 255, 255));
}

TEST_F(RysujHtmlTest, ZawijanieNieWychodziPozaProstokat)
{
    for (int w : {40, 80, 160}) {
        const QString t = QStringLiteral("Konstantynów Łódzki, Szczebrzeszyn i Brzęczyszczykiewiczowo");
        const auto m = mierz(t, w);
        EXPECT_LE(m.szerokosc, w) << w;
        const QImage img = rysuj(t, w + 50, 400);
        QImage wzor(w + 50, 400, QImage::Format_RGB32);
        wzor.fill(Qt::white);
        {
            QPainter p(&wzor);
            p.setFont(czcionka());
            qor::RysujHtml(p, t, QRect(0, 0, w, 400));
        }
        EXPECT_LE(zakresKolumn(wzor).second, w) << w;
    }
    // An indentation past the right edge does not push the text out of the rectangle.
    for (const char* t :
         {"<ind x=\"5000\">abc", "a<ind x=\"95\">Brzęczyszczykiewicz", "<ul><ul><ul><ul><ul><ul><ul><ul><ul><li>głęboko</ul>"}) {
        const auto m = mierz(QString::fromUtf8(t), 100);
        EXPECT_LE(m.szerokosc, 100) << t;
        EXPECT_GT(m.wysokosc, 0) << t;
    }
}

TEST_F(RysujHtmlTest, RysowanieKonczySiePonizejProstokata)
{
    QString t;
    for (int i = 0; i < 10; ++i) t += QStringLiteral("linia %1<br>").arg(i);
    const int h = mierz(QStringLiteral("a")).wysokosc;
    const auto calosc = mierz(t);
    EXPECT_EQ(calosc.wysokosc, 10 * h);
    QImage img(200, 20 * h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(czcionka());
    const auto r = qor::RysujHtml(p, t, QRect(0, 0, 200, 2 * h));
    p.end();
    EXPECT_LT(r.wysokosc, calosc.wysokosc);
    EXPECT_LT(ostatniWiersz(img), 4 * h); // the line starting inside the rectangle is drawn, no more
}

TEST_F(RysujHtmlTest, TrafienieWLink)
{
    const QString t = QStringLiteral("Poczta: <a href=\"mailto:urzad@example.pl\">napisz</a> albo <a href=\"pomoc\">pomoc</a>");
    // Points inside "napisz", "albo" and "pomoc" (trailing spaces are not measured).
    const int x0 = mierz(QStringLiteral("Poczta: na")).szerokosc;
    const int xAlbo = mierz(QStringLiteral("Poczta: napisz al")).szerokosc;
    const int x1 = mierz(QStringLiteral("Poczta: napisz albo po")).szerokosc;
    struct {
        int x;
        const char* link;
    } const p[] = {{2, nullptr}, {x0, "mailto:urzad@example.pl"}, {x1, "pomoc"}, {xAlbo, nullptr}, {390, nullptr}};
    for (const auto& c : p) {
        qor::OpcjeHtml o;
        o.testujPunkt = true;
        o.punkt = QPoint(c.x, 5);
        const auto w = qor::MierzHtml(t, 400, czcionka(), nullptr, o);
        EXPECT_EQ(w.naLinku, c.link != nullptr) << c.x;
        if (c.link) EXPECT_EQ(w.link, QString::fromLatin1(c.link));
    }
    // Links are drawn in the link colour.
    QImage img(300, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p2(&img);
    p2.setFont(czcionka());
    qor::OpcjeHtml o;
    o.kolorLinku = QColor(0, 0, 255);
    qor::RysujHtml(p2, QStringLiteral("<a href=\"x\">link</a>"), img.rect(), false, o);
    p2.end();
    EXPECT_TRUE(maKolor(img, qRgb(0, 0, 255)));
}

TEST_F(RysujHtmlTest, StanMalarzaZostajeJakByl)
{
    QImage img(100, 40, QImage::Format_RGB32);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QPen(QColor(1, 2, 3), 2, Qt::DashLine));
    p.setBrush(QColor(4, 5, 6));
    qor::RysujHtml(p, QStringLiteral("<b><font size=\"20\" color=\"clred\" bgcolor=\"claqua\">x<p bgcolor=\"clred\">"), img.rect());
    EXPECT_EQ(p.font(), f);
    EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(p.pen().widthF(), 2.0);
    EXPECT_EQ(p.pen().style(), Qt::DashLine);
    EXPECT_EQ(p.brush().color(), QColor(4, 5, 6));
}

TEST_F(RysujHtmlTest, KoloryNazwane)
{
    struct {
        const char* nazwa;
        QColor kolor;
    } const p[] = {
        {"clred", QColor(255, 0, 0)},        {"CLNAVY", QColor(0, 0, 128)},    {"clteal", QColor(0, 128, 128)},
        {"clsilver", QColor(192, 192, 192)}, {"#FF8000", QColor(255, 128, 0)}, {"#00ff00", QColor(0, 255, 0)},
        {"zielony", QColor(0, 0, 0)},        {"#12", QColor(0, 0, 0)},         {"", QColor(0, 0, 0)},
    };
    for (const auto& c : p) EXPECT_EQ(qor::KolorHtml(QString::fromLatin1(c.nazwa)), c.kolor) << c.nazwa;
    EXPECT_EQ(qor::KolorHtml(QStringLiteral("clWindow")), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(qor::KolorHtml(QStringLiteral("clhighlight")), QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_TRUE(maKolor(rysuj(QStringLiteral("<font color=\"clred\">███</font>"), 100, 30), qRgb(255, 0, 0)));
    EXPECT_TRUE(maKolor(rysuj(QStringLiteral("<font bgcolor=\"#00ff00\">tło</font>"), 100, 30), qRgb(0, 255, 0)));
}

TEST_F(RysujHtmlTest, TekstBezZnacznikow)
{
    EXPECT_EQ(qor::TekstBezZnacznikow(QStringLiteral("<b>Ząbki</b> &amp; okolice<z>1432</z>")), QStringLiteral("Ząbki & okolice"));
    EXPECT_EQ(qor::TekstBezZnacznikow(QStringLiteral("<b>Ząbki</b><z>1432</z>"), true), QStringLiteral("Ząbki1432"));
    EXPECT_EQ(qor::TekstBezZnacznikow(QStringLiteral("a < b")), QStringLiteral("a < b"));
}

TEST_F(RysujHtmlTest, ObrazkiTloMruganieIObrot)
{
    // An inline picture from the image list, in its own size or the given one.
    QPixmap zielony(10, 8);
    zielony.fill(QColor(0, 200, 0));
    const QList<QPixmap> obrazy{zielony};
    qor::OpcjeHtml o;
    o.obrazy = &obrazy;
    QFont f = czcionka();
    const auto sam = qor::MierzHtml(QStringLiteral("<img src=\"idx:0\">"), 200, f, nullptr, o);
    EXPECT_EQ(sam.szerokosc, 10);
    EXPECT_EQ(qor::MierzHtml(QStringLiteral("<img src=\"idx:0\" width=\"30\" height=\"40\">"), 200, f, nullptr, o).wysokosc, 40);
    EXPECT_EQ(qor::MierzHtml(QStringLiteral("<img src=\"idx:7\">x"), 200, f, nullptr, o).szerokosc, mierz(QStringLiteral("x")).szerokosc);
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(f);
        qor::RysujHtml(p, QStringLiteral("<body bgcolor=\"clsilver\">a<img src=\"idx:0\">"), img.rect(), false, o);
    }
    EXPECT_TRUE(maKolor(img, qRgb(0, 200, 0)));
    EXPECT_EQ(img.pixel(99, 39), qRgb(192, 192, 192));
    // Blinking text takes the blink colour only in the blink phase.
    qor::OpcjeHtml m;
    m.kolorMrugania = QColor(255, 0, 0);
    auto mrugaj = [&](bool faza) {
        QImage i(100, 30, QImage::Format_RGB32);
        i.fill(Qt::white);
        QPainter p(&i);
        p.setFont(f);
        m.mrugniecie = faza;
        qor::RysujHtml(p, QStringLiteral("<blink>███</blink>"), i.rect(), false, m);
        return i;
    };
    EXPECT_FALSE(maKolor(mrugaj(false), qRgb(255, 0, 0)));
    EXPECT_TRUE(maKolor(mrugaj(true), qRgb(255, 0, 0)));
    // Raised and lowered text need a taller line; rotated text runs upwards.
    EXPECT_GE(mierz(QStringLiteral("x<sup>2</sup>")).wysokosc, mierz(QStringLiteral("x2")).wysokosc);
    EXPECT_GT(mierz(QStringLiteral("H<sub>2</sub>")).wysokosc, mierz(QStringLiteral("H2")).wysokosc);
    QImage obr(200, 200, QImage::Format_RGB32);
    obr.fill(Qt::white);
    {
        QPainter p(&obr);
        p.setFont(f);
        qor::RysujHtml(p, QStringLiteral("<br><br><br><br><br><br><br><br><r a=\"90\">Zgorzelec</r>"), obr.rect());
    }
    const auto kolumny = zakresKolumn(obr);
    EXPECT_LT(kolumny.second - kolumny.first, mierz(QStringLiteral("Zgorzelec")).szerokosc / 2);
}

TEST_F(RysujHtmlTest, RozdzielczoscUrzadzeniaINagranaStrona)
{
    // Font sizes are points: on a 600 dpi page the same text is about 6.25 times as large.
    auto naUrzadzeniu = [](int dpi) {
        QImage img(4000, 400, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter p(&img);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(10);
        p.setFont(f);
        return qor::RysujHtml(p, QStringLiteral("Powiat <font size=\"20\">Ząbki</font>"), QRect(0, 0, 4000, 400), true);
    };
    const auto ekran = naUrzadzeniu(96), drukarka = naUrzadzeniu(600);
    EXPECT_NEAR(double(drukarka.wysokosc) / ekran.wysokosc, 6.25, 0.6);
    EXPECT_NEAR(double(drukarka.szerokosc) / ekran.szerokosc, 6.25, 0.6);

    // A recorded page replays as the direct drawing.
    QPicture strona;
    {
        QPainter p(&strona);
        p.setFont(czcionka());
        p.setPen(Qt::black);
        qor::RysujHtml(p, QStringLiteral("<b>Powiat</b> <font color=\"clred\">bolesławiecki</font>"), QRect(0, 0, 200, 40));
    }
    QImage odtworzona(200, 40, QImage::Format_RGB32);
    odtworzona.fill(Qt::white);
    {
        QPainter p(&odtworzona);
        strona.play(&p);
    }
    const QImage wprost = rysuj(QStringLiteral("<b>Powiat</b> <font color=\"clred\">bolesławiecki</font>"), 200, 40);
    int rozne = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (odtworzona.pixel(x, y) != wprost.pixel(x, y)) ++rozne;
    EXPECT_LT(rozne, 200 * 40 / 50);
    EXPECT_TRUE(maKolor(odtworzona, qRgb(255, 0, 0)));
}

// Pictures of a few markup samples compared with reference pictures (tests/print/data/html_*.png).
// OKREVIA_ZAPISZ_WZORCE=1 writes the references instead (look at them before committing).
TEST_F(RysujHtmlTest, ObrazkiWzorcowe)
{
    struct {
        const char* nazwa;
        const char* tekst;
        int szerokosc;
    } const probki[] = {
        {"style",
         "<b>pogrubiony</b> <i>kursywa</i> <u>podkreślony</u> <s>skreślony</s> H<sub>2</sub>O m<sup>2</sup> "
         "<shad>cień</shad>",
         220},
        {"akapity",
         "<p align=\"center\" bgcolor=\"#FFE0E0\"><b>Powiat bolesławiecki</b></p>Siedziba: <i>Bolesławiec</i>"
         "<hr><p align=\"right\">województwo dolnośląskie</p>",
         220},
        {"czcionki",
         "<font size=\"14\" color=\"clnavy\">Duży</font> zwykły <font color=\"clred\" bgcolor=\"clyellow\">"
         "czerwony na żółtym</font> <a href=\"mailto:x@example.pl\">odnośnik</a> &lt;&amp;&gt;",
         220},
        {"lista",
         "<ul><li>Gromadka<li>Nowogrodziec<ul><li>Osiecznica<li>Warta Bolesławiecka</ul><li>Bolesławiec</ul>"
         "<ind x=\"60\">wcięte o 60",
         220},
    };
    const bool zapisz = qEnvironmentVariableIsSet("OKREVIA_ZAPISZ_WZORCE");
    for (const auto& p : probki) {
        const QString tekst = QString::fromUtf8(p.tekst);
        const auto m = mierz(tekst, p.szerokosc);
        const QImage img = rysuj(tekst, p.szerokosc, m.wysokosc);
        const QString plik = QStringLiteral(OKREVIA_TEST_DATA "/html_%1.png").arg(QString::fromLatin1(p.nazwa));
        if (zapisz) {
            QDir().mkpath(QStringLiteral(OKREVIA_TEST_DATA));
            ASSERT_TRUE(img.save(plik));
            continue;
        }
        QImage wzor(plik);
        ASSERT_FALSE(wzor.isNull()) << plik.toStdString();
        wzor = wzor.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), wzor.size()) << p.nazwa;
        // Antialiasing may differ slightly between font engines; shapes must not.
        int rozne = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb a = img.pixel(x, y), b = wzor.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 120) ++rozne;
            }
        EXPECT_LE(rozne, img.width() * img.height() / 200) << p.nazwa;
    }
}

} // namespace

namespace {

// An unbroken word longer than a line is broken between characters into as many lines as the
// greedy rule gives (each line takes the longest piece that fits), whatever the word's length;
// the pieces are laid out in order and none is wider than the rectangle.
TEST_F(RysujHtmlTest, DlugieSlowoLamieSieJakZachlannyPodzial)
{
    const QFontMetricsF m(czcionka(), nullptr);
    const int szerokosc = 173;
    const int wysokoscLinii = mierz(QStringLiteral("x")).wysokosc;
    ASSERT_GT(wysokoscLinii, 0);
    for (const QString& wzor : {QStringLiteral("x"), QStringLiteral("iWąf.M"), QStringLiteral("Łódź😀")}) {
        const QString slowo = wzor.repeated(1200 / wzor.size() + 1);
        // The reference: the longest prefix that fits, measured whole, line by line.
        int linie = 0;
        for (QStringView reszta(slowo); !reszta.isEmpty(); ++linie) {
            qsizetype n = 1;
            if (reszta[0].isHighSurrogate()) n = 2;
            while (n < reszta.size()) {
                qsizetype k = n + (reszta[n].isHighSurrogate() ? 2 : 1);
                if (m.horizontalAdvance(reszta.left(k).toString()) > szerokosc + 0.01) break;
                n = k;
            }
            reszta = reszta.mid(n);
        }
        const qor::WynikHtml w = mierz(slowo, szerokosc);
        EXPECT_EQ(w.wysokosc, linie * wysokoscLinii) << wzor.toStdString();
        EXPECT_LE(w.szerokosc, szerokosc);
        // After text on the line, the word starts on a line of its own.
        EXPECT_EQ(mierz(QStringLiteral("ab ") + slowo, szerokosc).wysokosc, (linie + 1) * wysokoscLinii) << wzor.toStdString();
    }
}


std::vector<qor::test::TekstRysunku> TekstyNagrania(const QString& znaczniki, const QFont& f, int szerokosc = 800)
{
    QPicture nagranie;
    {
        QPainter p(&nagranie);
        p.setFont(f);
        p.setPen(Qt::black);
        qor::RysujHtml(p, znaczniki, QRect(0, 0, szerokosc, 400));
    }
    qor::test::UrzadzenieZbierajace u(800, 400);
    {
        QPainter p(&u);
        p.drawPicture(0, 0, nagranie);
    }
    return u.silnik.teksty;
}

// Every word with where it starts: the words of a text drawn at once sit where shaping the
// whole text puts them.
std::vector<std::pair<QString, QPointF>> SlowaNagrania(const std::vector<qor::test::TekstRysunku>& teksty)
{
    std::vector<std::pair<QString, QPointF>> w;
    for (const auto& t : teksty) {
        const QFontMetricsF m(t.font);
        qsizetype i = 0;
        for (const QString& s : t.tekst.split(QLatin1Char(' '))) {
            if (!s.isEmpty()) w.push_back({s, t.p + QPointF(m.horizontalAdvance(t.tekst.left(i)), 0)});
            i += s.size() + 1;
        }
    }
    return w;
}

// A page picture stores the font with every text it draws: words of one style on a line are drawn
// as one text, where the line lays them out word by word; a line under or through the words, a
// shadow or a background keeps them apart (the spaces stay bare), in the same places.
TEST_F(RysujHtmlTest, SlowaJednegoStyluRysowaneRazemTamGdzieUklad)
{
    const QString zwykle = QStringLiteral("Pozycja 17: zapłata za fakturę <b>FV/17/2024 z dnia</b> 15 marca, kwota 1 234,56 zł "
                                          "Zażółć gęślą jaźń AV Wa To");
    const auto razem = TekstyNagrania(zwykle, czcionka(), 2000);
    ASSERT_EQ(razem.size(), 3u);
    EXPECT_EQ(razem[1].tekst, QStringLiteral("FV/17/2024 z dnia"));
    EXPECT_TRUE(razem[1].font.bold());

    // The same words underlined are drawn one by one at the layout's places.
    QString podkreslone = zwykle;
    podkreslone.replace(QStringLiteral("<b>"), QStringLiteral("</u><b><u>")).replace(QStringLiteral("</b>"), QStringLiteral("</u></b><u>"));
    const auto osobno = TekstyNagrania(QStringLiteral("<u>") + podkreslone + QStringLiteral("</u>"), czcionka(), 2000);
    const auto a = SlowaNagrania(razem), b = SlowaNagrania(osobno);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(osobno.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_NEAR(a[i].second.x(), b[i].second.x(), 0.02) << a[i].first.toStdString();
        EXPECT_NEAR(a[i].second.y(), b[i].second.y(), 0.02) << a[i].first.toStdString();
    }

    // Wrapped lines are separate texts; shadows and backgrounds stay word by word.
    EXPECT_GT(TekstyNagrania(zwykle, czcionka(), 150).size(), 3u);
    struct {
        const char* znaczniki;
        size_t teksty;
    } const przypadki[] = {
        {"jeden dwa trzy", 1},
        {"<shad>jeden dwa trzy</shad>", 6},
        {"<font bgcolor=\"clyellow\">jeden dwa trzy</font>", 3},
        {"<s>jeden dwa trzy</s>", 3},
        {"jeden <font color=\"clred\">dwa</font> trzy", 3},
        {"<a href=\"x\">jeden dwa</a> trzy", 3}, // a link is underlined
    };
    for (const auto& p : przypadki) EXPECT_EQ(TekstyNagrania(QString::fromUtf8(p.znaczniki), czcionka()).size(), p.teksty) << p.znaczniki;
}

// What a drawing records: its texts (played back) and its picture on a white image.
struct Nagrane {
    std::vector<qor::test::TekstRysunku> teksty;
    QImage obraz;
    qor::WynikHtml wynik;
};

template <typename Rysuj>
Nagrane Nagraj(const QFont& f, const QColor& kolor, Rysuj rysuj)
{
    QPicture nagranie;
    Nagrane n;
    {
        QPainter p(&nagranie);
        p.setFont(f);
        p.setPen(kolor);
        n.wynik = rysuj(p);
    }
    qor::test::UrzadzenieZbierajace u(800, 400);
    {
        QPainter p(&u);
        p.drawPicture(0, 0, nagranie);
    }
    n.teksty = u.silnik.teksty;
    n.obraz = QImage(400, 400, QImage::Format_RGB32);
    n.obraz.fill(Qt::white);
    QPainter p(&n.obraz);
    p.drawPicture(0, 0, nagranie);
    return n;
}

void PorownajNagrane(const Nagrane& a, const Nagrane& b)
{
    EXPECT_EQ(a.wynik.wysokosc, b.wynik.wysokosc);
    EXPECT_EQ(a.wynik.szerokosc, b.wynik.szerokosc);
    ASSERT_EQ(a.teksty.size(), b.teksty.size());
    for (size_t i = 0; i < a.teksty.size(); ++i) {
        EXPECT_EQ(a.teksty[i].tekst, b.teksty[i].tekst);
        EXPECT_EQ(a.teksty[i].p, b.teksty[i].p) << a.teksty[i].tekst.toStdString();
        EXPECT_EQ(a.teksty[i].font, b.teksty[i].font) << a.teksty[i].tekst.toStdString();
    }
    EXPECT_TRUE(a.obraz == b.obraz);
}

// A layout kept from measuring draws what laying the text out again draws: at another top, cut
// at another bottom (the rule, the body's colour and wrapped lines included).
TEST_F(RysujHtmlTest, ZachowanyUkladRysujeToSamoCoUkladOdNowa)
{
    const QString teksty[] = {
        QStringLiteral("Pozycja 17: zapłata za fakturę <b>FV/17/2024</b> z dnia 15 marca, kwota 1 234,56 zł i dalej"),
        QStringLiteral("<body bgcolor=\"clsilver\"><p align=\"alCenter\">środek</p>jeden<hr>dwa <font color=\"clred\">trzy</font>"
                       "<br><ul><li>punkt pierwszy i dość długi<li>drugi</ul><shad>cień</shad> <u>pod</u>"),
        QString(),
    };
    for (const QString& t : teksty) {
        SCOPED_TRACE(t.toStdString());
        for (const int dol : {400, 60, 25}) {
            const QRect pomiar(10, 5, 150, 300), rysunek(10, 20, 150, dol);
            const Nagrane odNowa = Nagraj(czcionka(), Qt::black, [&](QPainter& p) { return qor::RysujHtml(p, t, rysunek); });
            const Nagrane zachowany = Nagraj(czcionka(), Qt::black, [&](QPainter& p) {
                const qor::UlozenieHtml u = qor::UlozHtml(p, t, pomiar);
                EXPECT_EQ(u.wynik().wysokosc, qor::RysujHtml(p, t, pomiar, true).wysokosc);
                EXPECT_EQ(u.wynik().szerokosc, qor::RysujHtml(p, t, pomiar, true).szerokosc);
                return qor::RysujHtml(p, u, rysunek);
            });
            PorownajNagrane(odNowa, zachowany);
        }
    }
}

// One kept layout drawn again and again, as a list box repaints its rows: every drawing lies at
// its own rectangle's top, also at the same top twice and after a drawing elsewhere.
TEST_F(RysujHtmlTest, ZachowanyUkladRysowanyWieleRazyLezyPodKazdymGornymBrzegiem)
{
    const QString t = QStringLiteral("Końskie <b>Stąporków</b> i dalej, tekst łamany w dwie linie albo więcej");
    std::optional<qor::UlozenieHtml> u;
    Nagraj(czcionka(), Qt::black, [&](QPainter& p) {
        u.emplace(qor::UlozHtml(p, t, QRect(10, 0, 150, 300)));
        return u->wynik();
    });
    for (const int gora : {20, 20, 100, 7, 0, 55}) {
        SCOPED_TRACE(gora);
        const QRect rysunek(10, gora, 150, 300);
        const Nagrane odNowa = Nagraj(czcionka(), Qt::black, [&](QPainter& p) { return qor::RysujHtml(p, t, rysunek); });
        const Nagrane zachowany = Nagraj(czcionka(), Qt::black, [&](QPainter& p) { return qor::RysujHtml(p, *u, rysunek); });
        PorownajNagrane(odNowa, zachowany);
    }
}

// A kept layout is not drawn stale: another painter font, pen colour, left edge or width lays the
// text out afresh.
TEST_F(RysujHtmlTest, ZachowanyUkladNieSluzyPoZmianieCzcionkiSzerokosciIKoloru)
{
    const QString t = QStringLiteral("Zażółć <b>gęślą</b> jaźń, powiat bolesławiecki nad Bobrem");
    QFont wieksza = czcionka();
    wieksza.setPixelSize(20);
    struct {
        const char* opis;
        QFont font;
        QColor kolor;
        QRect rysunek;
    } const przypadki[] = {
        {"font", wieksza, Qt::black, QRect(10, 5, 200, 300)},
        {"pen colour", czcionka(), Qt::red, QRect(10, 5, 200, 300)},
        {"width", czcionka(), Qt::black, QRect(10, 5, 90, 300)},
        {"left edge", czcionka(), Qt::black, QRect(40, 5, 200, 300)},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const Nagrane odNowa = Nagraj(c.font, c.kolor, [&](QPainter& p) { return qor::RysujHtml(p, t, c.rysunek); });
        const Nagrane zachowany = Nagraj(czcionka(), Qt::black, [&](QPainter& p) {
            const qor::UlozenieHtml u = qor::UlozHtml(p, t, QRect(10, 5, 200, 300));
            p.setFont(c.font);
            p.setPen(c.kolor);
            return qor::RysujHtml(p, u, c.rysunek);
        });
        PorownajNagrane(odNowa, zachowany);
    }
}

// A kept layout drawn on an image gives the pixels of laying the text out and drawing it anew, at
// its first drawing and at the next ones (drawn where the rectangle is, not where the previous
// drawing was; its words drawn from what the first drawing shaped), with a fractional font size,
// styles, shadow, sub- and superscript, colours, a link and a right-to-left painter among them.
TEST_F(RysujHtmlTest, ZachowanyUkladNaObrazieRysujeTeSamePiksele)
{
    QFont ulamkowa = czcionka();
    ulamkowa.setPointSizeF(9.5);
    struct {
        const char* opis;
        QString tekst;
        QFont font;
        Qt::LayoutDirection kierunek;
    } const przypadki[] = {
        {"plain, wrapped", QStringLiteral("Zażółć gęślą jaźń, powiat bolesławiecki nad Bobrem i Kwisą, dalej łąki"), czcionka(),
         Qt::LeftToRight},
        {"styles",
         QStringLiteral("<b>Gruby</b> <i>pochyły</i> <u>podkreślony</u> <s>skreślony</s> x<sub>2</sub> m<sup>3</sup> "
                        "<shad>cień</shad> <font color=\"clred\" size=\"14\">czerwony</font> <a href=\"x\">link</a>"),
         czcionka(), Qt::LeftToRight},
        {"fractional size", QStringLiteral("Białystok, <b>białostocki</b>; Wasilków, Supraśl"), ulamkowa, Qt::LeftToRight},
        {"right-to-left painter", QStringLiteral("Łomża <b>łomżyński</b> i Zambrów"), czcionka(), Qt::RightToLeft},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        auto obraz = [&](const std::function<void(QPainter&)>& rysuj) {
            QImage o(220, 120, QImage::Format_RGB32);
            o.fill(Qt::white);
            QPainter p(&o);
            p.setLayoutDirection(c.kierunek);
            p.setFont(c.font);
            p.setPen(Qt::black);
            rysuj(p);
            return o;
        };
        const QRect r(4, 3, 200, 110);
        const QImage odNowa = obraz([&](QPainter& p) { qor::RysujHtml(p, c.tekst, r); });
        std::optional<qor::UlozenieHtml> u;
        const QImage pierwszy = obraz([&](QPainter& p) {
            u = qor::UlozHtml(p, c.tekst, QRect(4, 0, 200, 400));
            qor::RysujHtml(p, *u, r);
        });
        const QImage drugi = obraz([&](QPainter& p) { qor::RysujHtml(p, *u, r); });
        EXPECT_TRUE(odNowa == pierwszy);
        EXPECT_TRUE(odNowa == drugi);
        if (qEnvironmentVariableIsSet("ZRZUT")) {
            odNowa.save(QStringLiteral("/tmp/klikcg/t_%1_a.png").arg(int(&c - przypadki)));
            drugi.save(QStringLiteral("/tmp/klikcg/t_%1_b.png").arg(int(&c - przypadki)));
            pierwszy.save(QStringLiteral("/tmp/klikcg/t_%1_p.png").arg(int(&c - przypadki)));
        }
        EXPECT_FALSE(odNowa == obraz([](QPainter&) {})); // something was drawn
    }
}

} // namespace
