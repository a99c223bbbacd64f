// Page pictures that take plain texts from the markup renderer without the painter: the same
// records as the painter's, the same picture when played.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QtEndian>

#include <algorithm>
#include <set>

#include "print/nagranie.h"
#include "print/rysujhtml.h"
#include "support/aplikacja_gui_testowa.h"

namespace {

constexpr int kSzerokosc = 500, kWysokosc = 700;

// A picture recorded only by the painter, on a device like the page picture.
class ZwyklyObraz : public QPicture {
protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return kSzerokosc;
        case PdmHeight: return kWysokosc;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPicture::metric(m);
        }
    }
};

struct Rekord {
    int polecenie;
    QByteArray dane;
};

// The records of a picture, after the header (see nagranie.cpp for the layout).
std::vector<Rekord> Rekordy(const QPicture& obraz)
{
    const QByteArray d(obraz.data(), qsizetype(obraz.size()));
    std::vector<Rekord> w;
    qsizetype i = 32;
    while (i + 2 <= d.size()) {
        const int polecenie = quint8(d[i]);
        qsizetype dl = quint8(d[i + 1]);
        i += 2;
        if (dl == 255) {
            dl = qFromBigEndian<quint32>(d.constData() + i);
            i += 4;
        }
        w.push_back({polecenie, d.mid(i, dl)});
        i += dl;
    }
    EXPECT_EQ(i, d.size());
    EXPECT_EQ(qFromBigEndian<quint32>(d.constData() + 28), quint32(w.size())) << "the header counts every record";
    return w;
}

QFont Czcionka()
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(10);
    return f;
}

// The markup drawn the way the print engine draws a page: a white sheet, the text font, black pen.
void Narysuj(QPicture& obraz, const QStringList& bloki, int szerokosc)
{
    QPainter p(&obraz);
    p.fillRect(QRect(0, 0, kSzerokosc, kWysokosc), Qt::white);
    p.setFont(Czcionka());
    p.setPen(Qt::black);
    int y = 10;
    for (const QString& b : bloki) y += qor::RysujHtml(p, b, QRect(10, y, szerokosc, kWysokosc - y)).wysokosc;
}

QImage Odegraj(const QPicture& obraz)
{
    QImage img(kSzerokosc, kWysokosc, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    p.drawPicture(0, 0, obraz);
    return img;
}

class NagranieStronyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacjeGui(); }
};

// Every record the page picture holds is the painter's own, in the same order; what it leaves out
// are only font records (each text record carries its font; a text the painter draws after a fill
// or in a new colour sets its font as before).
TEST_F(NagranieStronyTest, TeSameRekordyCoMalarzBezZmianCzcionki)
{
    struct {
        const char* opis;
        QStringList bloki;
        int szerokosc;
        bool wprost; // some text is taken without the painter
    } const przypadki[] = {
        {"bold in the middle",
         {QStringLiteral("Pozycja 17: zapłata za fakturę <b>FV/17/2024</b> z dnia 15 marca, kwota 1 234,56 zł")},
         480,
         true},
        {"wrapped lines and alignment",
         {QStringLiteral("<p align=\"alRight\">Zażółć gęślą jaźń</p> AV Wa To ŁÓDŹ "
                         "rzeźba, źdźbło; (17) [a] {b} 50% &amp; \"x\" ½ × ÷ « » ǅ ʃ ˆ")},
         120,
         true},
        {"leading digits and spaces",
         {QStringLiteral("1 234,56"), QStringLiteral("   trzy spacje"), QStringLiteral("<br>.:;!?")},
         480,
         true},
        {"colours and a rule",
         {QStringLiteral(
             "<font color=\"clred\">czerwony <b>gruby</b> dalej</font> i czarny<hr>po linii <font color=\"#008000\">zielony</font>")},
         480,
         true},
        {"another face and size",
         {QStringLiteral("<font face=\"DejaVu Sans Mono\" size=\"14\">mono 123</font> <i>kursywa</i> <sub>2</sub>H<sup>3</sup>")},
         480,
         true},
        {"painter's own: decorations, shadow, background, turned",
         {QStringLiteral("<u>podkreślony</u> <s>skreślony</s> <shad>cień</shad> "
                         "<font bgcolor=\"clyellow\">tło</font> <r a=\"90\">obrócony</r> <a href=\"x\">link</a>")},
         480,
         false},
        {"beyond the Latin blocks", {QStringLiteral("αβγ Ωмир 中文 e\u0301 \u05d0\u05d1")}, 480, false},
        {"a long word broken", {QString(300, QLatin1Char('w'))}, 200, true},
        {"long lines (records over 255 bytes)",
         {QStringLiteral("Powiat bolesławiecki leży w województwie dolnośląskim nad "
                         "Bobrem i Kwisą, a jego siedzibą jest miasto Bolesławiec; "
                         "graniczy z powiatami lubańskim, lwóweckim i złotoryjskim.")},
         480,
         true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.opis);
        ZwyklyObraz zwykly;
        Narysuj(zwykly, c.bloki, c.szerokosc);
        qor::NagranieStrony strona(QSize(kSzerokosc, kWysokosc));
        Narysuj(strona, c.bloki, c.szerokosc);
        EXPECT_EQ(strona.oczekujace() > 0, c.wprost);
        strona.zakonczNagranie();
        EXPECT_EQ(strona.oczekujace(), 0);

        const auto a = Rekordy(zwykly), b = Rekordy(strona);
        size_t j = 0;
        std::set<int> pominiete;
        for (const Rekord& r : b) {
            while (j < a.size() && !(a[j].polecenie == r.polecenie && a[j].dane == r.dane)) pominiete.insert(a[j++].polecenie);
            ASSERT_LT(j, a.size()) << "a record the painter did not write, command " << r.polecenie;
            ++j;
        }
        while (j < a.size()) pominiete.insert(a[j++].polecenie);
        EXPECT_LE(pominiete.size(), 1u) << "only the font records are left out";
        if (QByteArray(c.opis).startsWith("long lines"))
            EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const Rekord& r) { return r.dane.size() >= 255; }));

        EXPECT_TRUE(Odegraj(zwykly) == Odegraj(strona)) << "the pictures play the same";
    }
}

// A text after a fill (the painter's pen not yet written back) or in a new colour goes through the
// painter, so it is played in its own colour; the painter's state is as the renderer left it.
TEST_F(NagranieStronyTest, KolorPoWypelnieniuIStanMalarza)
{
    qor::NagranieStrony strona(QSize(kSzerokosc, kWysokosc));
    {
        QPainter p(&strona);
        p.setFont(Czcionka());
        p.setPen(Qt::black);
        qor::RysujHtml(p, QStringLiteral("pierwszy"), QRect(0, 0, 400, 50));
        p.fillRect(QRect(0, 40, 100, 10), Qt::blue);
        p.setPen(Qt::red);
        qor::RysujHtml(p, QStringLiteral("MMMMMMMM"), QRect(0, 60, 400, 50));
        EXPECT_EQ(p.pen().color(), QColor(Qt::red));
        EXPECT_EQ(p.font(), Czcionka());
        p.setPen(Qt::black);
        qor::RysujHtml(p, QStringLiteral("MMMMMMMM"), QRect(0, 100, 400, 50));
    }
    strona.zakonczNagranie();
    strona.zakonczNagranie(); // a second time changes nothing
    const QImage img = Odegraj(strona);
    int czerwone = 0, czarne = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60 && y < 100) ++czerwone;
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60 && y >= 100) ++czarne;
        }
    EXPECT_GT(czerwone, 50);
    EXPECT_GT(czarne, 50);
}

} // namespace
