// Export of the map picture: the 16-colour BMP (checked by an independent reader), PNG, the save
// command's dialog, errors and reminder, and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "map/eksport.h"
#include "map/mapa_obraz.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

// A small map: white outside, a yellow land county and a lime city county in black borders,
// one county painted red.
QImage mapka(int w, int h)
{
    QImage o(w, h, QImage::Format_Indexed8);
    o.setColorTable(PaletaMapy());
    o.fill(kBialy);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) o.setPixel(x, y, x == w / 2 || y == 1 || y == h - 2 || x == 1 || x == w - 2 ? kCzarny : kZolty);
    if (w > 6 && h > 6) {
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w / 2; ++x) o.setPixel(x, y, kCzerwony);
        o.setPixel(w - 3, h - 3, kLimonka);
    }
    return o;
}

struct WynikSprawdzenia {
    int kod = -1;
    QString wyjscie;
};

WynikSprawdzenia sprawdzBmp(const QString& plik, QSize rozmiar, const QStringList& piksele)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral(OKREVIA_TEST_DATA "/sprawdz_bmp.py"), plik,
                                                   QString::number(rozmiar.width()), QString::number(rozmiar.height())} +
                                           piksele);
    if (!p.waitForFinished(30000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

class Eksport : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

} // namespace

TEST_F(Eksport, Bmp16CzytanyNiezaleznymCzytnikiem)
{
    // Widths that need no padding, a half byte and padding of each size.
    const QSize rozmiary[] = {{916, 864}, {9, 7}, {10, 8}, {11, 9}, {12, 9}, {1, 1}};
    for (QSize r : rozmiary) {
        SCOPED_TRACE(r.width());
        const QImage o = mapka(r.width(), r.height());
        const QString plik = sciezka(QStringLiteral("m%1.bmp").arg(r.width()));
        QString blad;
        ASSERT_TRUE(ZapiszMape(o, plik, &blad)) << blad.toStdString();
        QStringList piksele;
        for (QPoint p : {QPoint(0, 0), QPoint(r.width() - 1, r.height() - 1), QPoint(r.width() / 2, 1), QPoint(2, 2),
                         QPoint(3, r.height() - 3), QPoint(r.width() - 3, r.height() - 3)})
            if (o.rect().contains(p)) piksele << QStringLiteral("%1,%2=%3").arg(p.x()).arg(p.y()).arg(o.pixelIndex(p));
        const WynikSprawdzenia w = sprawdzBmp(plik, r, piksele);
        EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString();
        // Qt's own reader sees the same picture.
        EXPECT_EQ(NaObrazMapy(QImage(plik)), o);
    }
}

TEST_F(Eksport, FormatWedlugNazwy)
{
    const QImage o = mapka(20, 12);
    struct P {
        QString nazwa, plik;
        QByteArray poczatek;
    } przypadki[] = {
        {"a.bmp", "a.bmp", "BM"},
        {"b", "b.bmp", "BM"},
        {"c.PNG", "c.PNG", "\x89PNG"},
        {"d.png", "d.png", "\x89PNG"},
    };
    for (const P& p : przypadki) {
        SCOPED_TRACE(p.nazwa.toStdString());
        ASSERT_TRUE(ZapiszMape(o, sciezka(p.nazwa)));
        QFile f(sciezka(p.plik));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(p.poczatek));
        EXPECT_EQ(NaObrazMapy(QImage(sciezka(p.plik))), o);
    }
}

TEST_F(Eksport, ZapiszDoPlikuOknoBladPrzypomnienie)
{
    const QImage o = mapka(30, 20);

    // Cancelled dialog: nothing written, no reminder.
    EXPECT_FALSE(ZapiszDoPliku(o));
    ASSERT_EQ(odpowiadacz.zapytania(RodzajZapiszPlik).size(), 1);
    const qor::Zapytanie z = odpowiadacz.zapytania(RodzajZapiszPlik).first();
    EXPECT_EQ(z.pole("tytul").toString(), QStringLiteral("Zachowaj mapę"));
    EXPECT_EQ(z.pole("rozszerzenie").toString(), QStringLiteral("bmp"));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());

    // A new file name: written, then the reminder, exactly once.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(sciezka("nowa"), RodzajZapiszPlik);
    EXPECT_TRUE(ZapiszDoPliku(o));
    EXPECT_TRUE(QFileInfo::exists(sciezka("nowa.bmp")));
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{TekstPrzypomnienia()});

    // A folder that does not exist: the failure in the warning dialog, no reminder.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(sciezka("brak/mapa.bmp"), RodzajZapiszPlik);
    EXPECT_FALSE(ZapiszDoPliku(o));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty().first().startsWith("%Nie udało się zapisać mapy do pliku."));
    EXPECT_TRUE(odpowiadacz.komunikaty().first().contains("mapa.bmp"));
    EXPECT_FALSE(QFileInfo::exists(sciezka("brak/mapa.bmp")));

    // An existing file is replaced only after "Tak".
    QFile stary(sciezka("stara.bmp"));
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("stare");
    stary.close();
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(sciezka("stara.bmp"), RodzajZapiszPlik);
    odpowiadacz.dodaj(2, "uwaga");
    EXPECT_FALSE(ZapiszDoPliku(o));
    EXPECT_EQ(QFileInfo(sciezka("stara.bmp")).size(), 5);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1); // the question only
    {
        // A yes/no question whose shown text starts with the words themselves (no marker left).
        const qor::Zapytanie pytanie = odpowiadacz.zapytania("uwaga").first();
        EXPECT_EQ(pytanie.pole("przyciskOK").toString(), QStringLiteral("&Tak"));
        EXPECT_EQ(pytanie.pole("przyciskAnuluj").toString(), QStringLiteral("&Nie"));
        EXPECT_TRUE(pytanie.pole("wiadomosc").toString().startsWith(QStringLiteral("<b>Plik już istnieje. Czy zastąpić go mapą?</b>")))
            << pytanie.pole("wiadomosc").toString().toStdString();
    }
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(sciezka("stara.bmp"), RodzajZapiszPlik);
    odpowiadacz.dodaj(1, "uwaga");
    EXPECT_TRUE(ZapiszDoPliku(o));
    EXPECT_EQ(NaObrazMapy(QImage(sciezka("stara.bmp"))), o);
    EXPECT_EQ(odpowiadacz.komunikaty().last(), TekstPrzypomnienia());
}

TEST_F(Eksport, NiezapisywalneCele)
{
    QFile plik(sciezka("zwykly.txt"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    QDir().mkpath(sciezka("folder.bmp"));
    const QString cele[] = {sciezka("zwykly.txt/m.bmp"), sciezka("folder.bmp"), sciezka("brak/m.png"), QString()};
    for (const QString& c : cele) {
        SCOPED_TRACE(c.toStdString());
        QString blad;
        EXPECT_FALSE(ZapiszMape(mapka(10, 10), c, &blad));
        EXPECT_FALSE(blad.isEmpty());
    }
    EXPECT_EQ(QFileInfo(sciezka("zwykly.txt")).size(), 0);
    EXPECT_TRUE(QFileInfo(sciezka("folder.bmp")).isDir());
}

TEST_F(Eksport, BladZapisuNieNiszczyStaregoPliku)
{
    // A folder where the file should go cannot be written: error text in Polish, old file intact.
    QDir().mkpath(sciezka("ro"));
    QFile stary(sciezka("ro/m.bmp"));
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("stare");
    stary.close();
    QFile::setPermissions(sciezka("ro"), QFile::ReadOwner | QFile::ExeOwner);
    QString blad;
    const bool ok = ZapiszMape(mapka(10, 10), sciezka("ro/m.bmp"), &blad);
    QFile::setPermissions(sciezka("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (ok) GTEST_SKIP() << "folder zapisywalny mimo praw (root)";
    EXPECT_FALSE(blad.isEmpty());
    QFile f(sciezka("ro/m.bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("stare"));
}

TEST_F(Eksport, SchowekTrzymaTenSamObrazek)
{
    const QImage o = mapka(40, 30);
    KopiujDoSchowka(o);
    const QImage s = QApplication::clipboard()->image();
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(NaObrazMapy(s), o);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{TekstPrzypomnienia()});
}
