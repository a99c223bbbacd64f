// qor html run as a separate program: the picture and the measured figures agree.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "support/limit_pliku.h"
#include "support/qor_proces.h"

namespace {

struct Wynik {
    int kod = -1;
    QString wyjscie, bledy;
    int wysokosc = -1, szerokosc = -1;
};

Wynik uruchom(const QStringList& argumenty)
{
    const qor::test::WynikProgramu r = qor::test::UruchomQor(argumenty);
    Wynik w;
    w.kod = r.kod;
    w.wyjscie = r.wyjscie;
    w.bledy = r.bledy;
    const auto h = QRegularExpression(QStringLiteral("wysokość: (\\d+)")).match(w.wyjscie);
    const auto s = QRegularExpression(QStringLiteral("szerokość: (\\d+)")).match(w.wyjscie);
    if (h.hasMatch()) w.wysokosc = h.captured(1).toInt();
    if (s.hasMatch()) w.szerokosc = s.captured(1).toInt();
    return w;
}

class QorHtml : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(QStringLiteral(OKREVIA_BIN_DIR "/qor"))) GTEST_SKIP() << "qor is not built";
    }
    QTemporaryDir katalog;
};

TEST_F(QorHtml, ObrazekMaZmierzonaWysokoscIPodanaSzerokosc)
{
    const QString tekst = QStringLiteral("<b>Powiat</b> bolesławiecki, województwo <i>dolnośląskie</i>");
    const QString png = katalog.filePath(QStringLiteral("a.png"));
    const Wynik w = uruchom({QStringLiteral("html"), tekst, QStringLiteral("--width"), QStringLiteral("400"), QStringLiteral("--png"),
                             png});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    ASSERT_GT(w.wysokosc, 0);
    EXPECT_GT(w.szerokosc, 0);
    EXPECT_LE(w.szerokosc, 400);
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 400);
    EXPECT_EQ(img.height(), w.wysokosc);
    EXPECT_EQ(img.pixel(399, 0), qRgb(255, 255, 255));

    // Half the width: taller, never wider than the picture.
    const Wynik pol = uruchom({QStringLiteral("html"), tekst, QStringLiteral("--width"), QString::number(w.szerokosc / 2)});
    ASSERT_EQ(pol.kod, 0);
    EXPECT_GT(pol.wysokosc, w.wysokosc);
    EXPECT_LE(pol.szerokosc, w.szerokosc / 2);
}

TEST_F(QorHtml, ZleArgumenty)
{
    for (const QStringList& a :
         {QStringList{"html"}, QStringList{"html", "x"}, QStringList{"html", "x", "--width", "zero"},
          QStringList{"html", "x", "--width", "-5"}, QStringList{"html", "x", "--width"}, QStringList{"html", "x", "y", "--width", "10"}}) {
        const Wynik w = uruchom(a);
        EXPECT_EQ(w.kod, 2) << a.join(' ').toStdString();
        EXPECT_TRUE(w.bledy.contains(QStringLiteral("qor: "))) << w.bledy.toStdString();
    }
    const Wynik w = uruchom({QStringLiteral("html"), QStringLiteral("x"), QStringLiteral("--width"), QStringLiteral("10"),
                             QStringLiteral("--png"), katalog.filePath(QStringLiteral("brak/katalogu/a.png"))});
    EXPECT_EQ(w.kod, 3);
}

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture that cannot be written whole (a full disk, a device in the way) leaves the old file
// as it was and ends with a Polish line and a non-zero status.
TEST_F(QorHtml, NieudanyZapisObrazkaZostawiaStaryPlikIKonczySieBledem)
{
    const QString png = katalog.filePath(QStringLiteral("stary.png"));
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stary obrazek");
    f.close();
    const QStringList argumenty{QStringLiteral("html"), QStringLiteral("<b>Powiat</b> ") + QString(400, QLatin1Char('x')),
                                QStringLiteral("--width"), QStringLiteral("600"), QStringLiteral("--png")};
    Wynik w;
    {
        qor::test::LimitRozmiaruPliku limit(64); // the child inherits the limit
        ASSERT_TRUE(limit.ok());
        w = uruchom(argumenty + QStringList{png});
    }
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("qor: nie można zapisać pliku"))) << w.bledy.toStdString();
    EXPECT_EQ(czytaj(png), QByteArray("stary obrazek"));
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stary.png")});

    // Not a file in the way (what "/dev/full" is; a FIFO of the test's own stands in for it, so
    // that a broken build can never replace a device of the machine): refused, left as it is.
    const QString potok = katalog.filePath(QStringLiteral("potok.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(potok).constData(), 0600), 0);
    const Wynik nieplik = uruchom(argumenty + QStringList{potok});
    EXPECT_EQ(nieplik.kod, 3);
    EXPECT_TRUE(nieplik.bledy.contains(potok)) << nieplik.bledy.toStdString();
    EXPECT_FALSE(QFileInfo(potok).isFile());
}

TEST_F(QorHtml, NieudanyZapisKontrolekZostawiaStarePliki)
{
    const QString plik = katalog.filePath(QStringLiteral("kreator.png"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stary obrazek");
    f.close();
    Wynik w;
    {
        qor::test::LimitRozmiaruPliku limit(64);
        ASSERT_TRUE(limit.ok());
        w = uruchom({QStringLiteral("kontrolki"), QStringLiteral("--png"), katalog.path()});
    }
    EXPECT_EQ(w.kod, 3);
    EXPECT_TRUE(w.bledy.contains(QStringLiteral("qor: nie można zapisać obrazu"))) << w.bledy.toStdString();
    EXPECT_EQ(czytaj(plik), QByteArray("stary obrazek"));
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kreator.png")});
}

} // namespace
