// Saving a list file onto a disk that fills up during the write. A file size limit of the process
// stands in for the full disk, so the case runs the same for every user, root included: the old
// file keeps every byte, the failure is reported to the caller and to the user, nothing is left
// behind, and the next save goes through without a question.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

using qor::test::LimitRozmiaruPliku;

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A narrow list image of n tQorObject items (id 101), written out by hand: 6 + 2n bytes.
QByteArray obiekty(int n)
{
    QByteArray b;
    b += char(n & 0xFF);
    b += char(n >> 8);
    b += char(n & 0xFF);
    b += char(n >> 8);
    b += QByteArray(2, '\0');
    for (int i = 0; i < n; ++i) b += QByteArray("\x65\x00", 2);
    return b;
}


class ZapisPelnyDysk : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
        dane = sciezka(QStringLiteral("dane"));
        QDir().mkpath(dane);
        QDir().mkpath(srodowisko().folderProgramu());
        plik = dane + QStringLiteral("/Faktury.dat");
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obiekty(3000));
    }
    QStringList wPliku() const { return QDir(dane).entryList(QDir::Files | QDir::Hidden); }
    QString dane, plik;
};

} // namespace

TEST_F(ZapisPelnyDysk, StaryPlikZostajeABladJestZgloszony)
{
    const QByteArray stary = czytaj(plik);
    tQorList l;
    ASSERT_TRUE(l.LoadFromFile(plik, false));
    ASSERT_EQ(l.Count(), 3000);
    const qint32 rozmiar = l.FileSize;
    const double data = l.FileDate;
    for (int i = 0; i < 1000; ++i) l.Add(new tQorObject);

    bool wynik = true;
    {
        LimitRozmiaruPliku limit(2048);
        ASSERT_TRUE(limit.ok());
        wynik = l.SaveToFile(plik, false);
    }
    EXPECT_FALSE(wynik);
    EXPECT_FALSE(LastDataError().isEmpty());
    EXPECT_TRUE(czytaj(plik) == stary);
    EXPECT_EQ(wPliku(), QStringList{QStringLiteral("Faktury.dat")}) << "no temporary file is left";
    // The user was told, once, that the data could not be saved.
    const QStringList uwagi = odpowiadacz.komunikaty();
    ASSERT_EQ(uwagi.size(), 1);
    EXPECT_TRUE(uwagi[0].startsWith(QStringLiteral("Niestety, zapisanie danych nie było możliwe."))) << uwagi[0].toStdString();
    EXPECT_TRUE(uwagi[0].endsWith(LastDataError()));
    // The list still describes the file on disk, so the next save sees no other program's change.
    EXPECT_EQ(l.FileSize, rozmiar);
    EXPECT_DOUBLE_EQ(l.FileDate, data);

    // With room on the disk again: saved at once, no question, the whole new image.
    odpowiadacz.wyczysc();
    EXPECT_TRUE(l.SaveToFile(plik, false));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_TRUE(czytaj(plik) == obiekty(4000));
    EXPECT_EQ(wPliku(), QStringList{QStringLiteral("Faktury.dat")});
}

TEST_F(ZapisPelnyDysk, NowyPlikNiePowstajeWcale)
{
    const QString nowy = dane + QStringLiteral("/Nowy.dat");
    tQorList l;
    for (int i = 0; i < 3000; ++i) l.Add(new tQorObject);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    bool wynik = true;
    {
        LimitRozmiaruPliku limit(1024);
        ASSERT_TRUE(limit.ok());
        wynik = l.SaveToFile(nowy, false);
    }
    EXPECT_FALSE(wynik);
    EXPECT_FALSE(QFileInfo::exists(nowy));
    EXPECT_EQ(wPliku(), QStringList{QStringLiteral("Faktury.dat")});
    // A file already on disk that is written through the safe-write routine keeps its bytes too.
    const QByteArray stary = czytaj(plik);
    QString blad;
    {
        LimitRozmiaruPliku limit(1024);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(ZapiszPlikBezpiecznie(plik, obiekty(4000), &blad));
    }
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_TRUE(czytaj(plik) == stary);
    EXPECT_EQ(wPliku(), QStringList{QStringLiteral("Faktury.dat")});
}
