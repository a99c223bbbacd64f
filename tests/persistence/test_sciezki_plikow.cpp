// What the program ships (read-only) and what it writes (the user's data folder): which file of a
// name is read, where it is written, and what a package upgrade does to a file the update placed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "support/pliki_testowe.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class SciezkiPlikow : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        for (auto& p : DataPaths()) p.clear();
        wydanie = QDir::cleanPath(srodowisko().folderProgramu());
        dane = QDir::cleanPath(srodowisko().folderDanych());
        QDir().mkpath(wydanie);
    }
    // A file with the given bytes and modification time (seconds since the epoch).
    static void plik(const QString& p, const QByteArray& b, qint64 czas)
    {
        test::zapisz(p, b);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(czas), QFileDevice::FileModificationTime));
    }
    QString wydanie, dane;
};

} // namespace

TEST_F(SciezkiPlikow, TheShippedFolderAndTheDataFolderAreApart)
{
    EXPECT_NE(wydanie, dane);
    EXPECT_TRUE(QFileInfo(dane).isDir());
    EXPECT_EQ(DataFolder(), dane + u'/');
    EXPECT_EQ(srodowisko().plikDoZapisu(QStringLiteral("woj1999.dat")), dane + QStringLiteral("/woj1999.dat"));
    // Wherever the program lies (the desktop, a read-only medium), its data go to the data folder.
    srodowisko().ustawFolderProgramu(srodowisko().folderPulpitu());
    EXPECT_EQ(DataFolder(), dane + u'/');
    EXPECT_FALSE(srodowisko().wFolderzeWydania(dane + QStringLiteral("/x.dat")));
    EXPECT_TRUE(srodowisko().wFolderzeWydania(srodowisko().folderPulpitu() + QStringLiteral("/x.dat")));
}

// Which file is read for one name, in every state the two folders can be in.
TEST_F(SciezkiPlikow, WhichFileIsRead)
{
    enum Zrodlo { Wydanie, Uzytkownika };
    struct Przypadek {
        const char* opis;
        bool wydany, uzytkownika;
        bool zAktualizacji;     // the user's file was placed by the update
        qint64 nowyCzasWydania; // > 0: the package was upgraded after that (new shipped file)
        bool potemZapisany;     // the user saved the file after the update placed it
        Zrodlo oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"shipped only", true, false, false, 0, false, Wydanie},
        {"user's only", false, true, false, 0, false, Uzytkownika},
        {"changed by the user", true, true, false, 0, false, Uzytkownika},
        {"changed by the update", true, true, true, 0, false, Uzytkownika},
        {"package upgraded after the update", true, true, true, 3000, false, Wydanie},
        {"package upgraded, the update's file newer", true, true, true, 1500, false, Uzytkownika},
        {"package upgraded, the user's edit of the update's file", true, true, true, 3000, true, Uzytkownika},
        {"changed by the user, package upgraded", true, true, false, 3000, false, Uzytkownika},
    };
    int n = 0;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString nazwa = QStringLiteral("plik%1.dat").arg(n++);
        const QString s = wydanie + u'/' + nazwa, u = dane + u'/' + nazwa;
        if (p.wydany) plik(s, "wydany", 1000);
        if (p.uzytkownika) plik(u, "uzytkownika", 2000);
        if (p.zAktualizacji) srodowisko().odnotujPlikAktualizacji(u);
        if (p.potemZapisany) {
            ASSERT_TRUE(ZapiszPlikBezpiecznie(u, "zapisany przez uzytkownika"));
            plik(u, "zapisany przez uzytkownika", 2000);
        }
        if (p.nowyCzasWydania) plik(s, "nowszy wydany", p.nowyCzasWydania);
        const QString oczekiwany = p.oczekiwane == Wydanie ? s : u;
        EXPECT_EQ(srodowisko().plikDoOdczytu(nazwa), oczekiwany);
        EXPECT_EQ(srodowisko().sciezkaOdczytu(u), oczekiwany);
        EXPECT_EQ(srodowisko().plikDoZapisu(nazwa), u);
    }
    // Nothing anywhere: the data folder's path, where the file can be made.
    EXPECT_EQ(srodowisko().plikDoOdczytu(QStringLiteral("nic.dat")), dane + QStringLiteral("/nic.dat"));
    // A path outside the data folder is read as it is.
    EXPECT_EQ(srodowisko().sciezkaOdczytu(sciezka(QStringLiteral("gdzies/plik0.dat"))), sciezka(QStringLiteral("gdzies/plik0.dat")));
    EXPECT_EQ(srodowisko().liczbaZapisowDoWydania(), 0);
}

// A data kind shipped with the program: resolved to the data folder without a search or a
// question, read from the shipped file, saved into the data folder; the shipped file untouched.
TEST_F(SciezkiPlikow, ShippedDataListIsReadThereAndSavedToTheDataFolder)
{
    // A list of one plain object, as the program's own lists store it.
    test::zapisz(wydanie + QStringLiteral("/Towary.dat"), QByteArray::fromHex("0100010000006500"));
    const QByteArray wydany = test::czytaj(wydanie + QStringLiteral("/Towary.dat"));
    srodowisko().wyzerujLicznikZapisow();
    const int doWydaniaPrzed = srodowisko().liczbaZapisowDoWydania();

    // A registry record of the program's folder (an older run) means the data folder too.
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Towary"),
                    wydanie + QStringLiteral("/Towary.dat"));
    tQorList lista;
    QString nazwa;
    lista.Open(6, nazwa);
    EXPECT_EQ(nazwa, dane + QStringLiteral("/Towary.dat"));
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
    EXPECT_EQ(lista.FileName, dane + QStringLiteral("/Towary.dat"));

    lista.Add(new tQorObject);
    ASSERT_TRUE(lista.Save());
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
    EXPECT_EQ(test::czytaj(wydanie + QStringLiteral("/Towary.dat")), wydany);
    tQorList poZapisie;
    ASSERT_TRUE(poZapisie.LoadFromFile(dane + QStringLiteral("/Towary.dat"), false));
    EXPECT_EQ(poZapisie.Count(), 2);
    EXPECT_EQ(srodowisko().liczbaZapisowDoWydania(), doWydaniaPrzed);
}

TEST_F(SciezkiPlikow, LogsAndReportsGoToTheDataFolder)
{
    srodowisko().ustawPlikProgramu(wydanie + QStringLiteral("/orba"));
    ASSERT_TRUE(AppendTimestampedLine(QStringLiteral("raport.txt"), QStringLiteral("wpis")));
    LogEvent(QStringLiteral("zdarzenie"));
    EXPECT_TRUE(QFileInfo::exists(dane + QStringLiteral("/raport.txt")));
    EXPECT_TRUE(QFileInfo::exists(dane + QStringLiteral("/orba.log")));
    EXPECT_FALSE(QFileInfo::exists(wydanie + QStringLiteral("/raport.txt")));
    EXPECT_FALSE(QFileInfo::exists(wydanie + QStringLiteral("/orba.log")));
    srodowisko().ustawPlikProgramu(QString());
}

// The guard that the package test and the program's own tests rely on: a durable write into the
// shipped folder is counted (and logged), one into the data folder is not.
TEST_F(SciezkiPlikow, AWriteIntoTheShippedFolderIsCaught)
{
    const int przed = srodowisko().liczbaZapisowDoWydania();
    ASSERT_TRUE(ZapiszPlikBezpiecznie(dane + QStringLiteral("/a.dat"), "a"));
    EXPECT_EQ(srodowisko().liczbaZapisowDoWydania(), przed);
    ASSERT_TRUE(ZapiszPlikBezpiecznie(wydanie + QStringLiteral("/a.dat"), "a"));
    EXPECT_EQ(srodowisko().liczbaZapisowDoWydania(), przed + 1);
    // Through a link to the shipped folder too.
    ASSERT_TRUE(QFile::link(wydanie, sciezka(QStringLiteral("lacze"))));
    ASSERT_TRUE(ZapiszPlikBezpiecznie(sciezka(QStringLiteral("lacze/b.dat")), "b"));
    EXPECT_EQ(srodowisko().liczbaZapisowDoWydania(), przed + 2);
}
