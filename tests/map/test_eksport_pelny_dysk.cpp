// Export of the map picture to a disk that fills up during the write (a file size limit of the
// process stands in for the full disk, so this runs the same for every user, root included):
// the failure is reported, the reminder does not follow and the old file keeps its contents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>


#include "map/eksport.h"
#include "map/mapa_obraz.h"
#include "support/aplikacja_testowa.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

using qor::test::LimitRozmiaruPliku;

namespace {

QImage mapka()
{
    QImage o(916, 864, QImage::Format_Indexed8);
    o.setColorTable(PaletaMapy());
    // Uneven enough that neither format packs it into a few kilobytes.
    quint32 los = 12345;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            los = los * 1103515245u + 12345u;
            o.setPixel(x, y, (los >> 16) % 3 == 0 ? kCzarny : kZolty);
        }
    return o;
}


class EksportPelnyDysk : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    QByteArray stary(const QString& plik)
    {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
};

} // namespace

TEST_F(EksportPelnyDysk, BladZapisuZostawiaStaryPlikIJestZglaszany)
{
    const QImage o = mapka();
    const QByteArray obraz = Bmp16(o);
    ASSERT_GT(obraz.size(), 300000); // 916 x 864 at 4 bits per pixel
    ASSERT_TRUE(o.save(sciezka(QStringLiteral("wzor.png")), "PNG"));
    ASSERT_GT(QFileInfo(sciezka(QStringLiteral("wzor.png"))).size(), 8 * 4096);
    QFile::remove(sciezka(QStringLiteral("wzor.png")));
    const QByteArray stareDane = QByteArray("stara mapa ").repeated(100);

    for (const char* nazwa : {"mapa.bmp", "mapa.png"}) {
        SCOPED_TRACE(nazwa);
        const QString plik = sciezka(QString::fromLatin1(nazwa));
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(stareDane);
        }
        QString blad;
        bool zapisany = true;
        {
            LimitRozmiaruPliku limit(4096);
            ASSERT_TRUE(limit.ok());
            zapisany = ZapiszMape(o, plik, &blad);
        }
        EXPECT_FALSE(zapisany);
        EXPECT_FALSE(blad.isEmpty());
        EXPECT_EQ(stary(plik), stareDane);
        // Nothing but the old file is left in the folder.
        const QStringList pliki = QDir(sciezka(QString())).entryList({QStringLiteral("mapa*")}, QDir::Files);
        EXPECT_EQ(pliki, QStringList{QString::fromLatin1(nazwa)});
        QFile::remove(plik);
    }

    // A small picture fits in the file's write buffer: the shortened write shows only when the
    // buffer goes to the disk, and must still fail.
    QImage maly(12, 10, QImage::Format_Indexed8);
    maly.setColorTable(PaletaMapy());
    maly.fill(kLimonka);
    for (const char* nazwa : {"maly.bmp", "maly.png"}) {
        SCOPED_TRACE(nazwa);
        const QString plik = sciezka(QString::fromLatin1(nazwa));
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(stareDane);
        }
        QString blad;
        bool zapisany = true;
        {
            LimitRozmiaruPliku limit(24);
            ASSERT_TRUE(limit.ok());
            zapisany = ZapiszMape(maly, plik, &blad);
        }
        EXPECT_FALSE(zapisany);
        EXPECT_FALSE(blad.isEmpty());
        EXPECT_EQ(stary(plik), stareDane);
        EXPECT_EQ(QDir(sciezka(QString())).entryList({QStringLiteral("maly*")}, QDir::Files), QStringList{QString::fromLatin1(nazwa)});
        QFile::remove(plik);
    }

    // Through the menu command: the answer "Tak" to replacing, then the failure in the warning
    // dialog, and no reminder.
    const QString plik = sciezka(QStringLiteral("menu.bmp"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(stareDane);
    }
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(plik, RodzajZapiszPlik);
    odpowiadacz.dodaj(1, "uwaga");
    bool wynik = true;
    {
        LimitRozmiaruPliku limit(4096);
        ASSERT_TRUE(limit.ok());
        wynik = ZapiszDoPliku(o);
    }
    EXPECT_FALSE(wynik);
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_EQ(k.size(), 2);
    EXPECT_TRUE(k[1].startsWith(QStringLiteral("%Nie udało się zapisać mapy do pliku."))) << k[1].toStdString();
    EXPECT_FALSE(k.contains(TekstPrzypomnienia()));
    EXPECT_EQ(stary(plik), stareDane);

    // With room on the disk the same command writes the whole picture.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(plik, RodzajZapiszPlik);
    odpowiadacz.dodaj(1, "uwaga");
    EXPECT_TRUE(ZapiszDoPliku(o));
    EXPECT_EQ(stary(plik), obraz);
    EXPECT_EQ(odpowiadacz.komunikaty().last(), TekstPrzypomnienia());
}
