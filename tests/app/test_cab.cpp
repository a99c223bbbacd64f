// Cabinet archives: what the program writes opens in an independent reader (cabextract), what an
// independent writer makes opens here, and a hostile archive writes nothing outside its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "app/cab/qorcab.h"
#include "archiwa_testowe.h"
#include "support/qor_proces.h"
#include "support/pliki_testowe.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

using test::czytaj;
using test::zapisz;

// Bytes that compress somewhat, like list files: repeated records with varying numbers.
QByteArray dane(int n, quint32 ziarno)
{
    QRandomGenerator g(ziarno);
    QByteArray b;
    b.reserve(n);
    while (b.size() < n) {
        b += "Kontrahent ";
        b += QByteArray::number(g.bounded(100000));
        b += char(g.bounded(256));
        b += "\x01\x00ul. Armii Krajowej ";
        b += QByteArray::number(g.bounded(300));
    }
    b.truncate(n);
    return b;
}

using test::jestProgram;

class Cab : public test::ArchiwaTestowe {
protected:
    QStringList plikiW(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(Cab, ArchiwaProgramuSprawdzaCabextractIRozpakowujeTeSameBajty)
{
    if (!jestProgram("cabextract")) GTEST_SKIP() << "brak cabextract";
    // Sizes across the folder threshold and the 32 kB data blocks; an empty file; Polish names.
    const QList<QPair<QString, QByteArray>> pliki = {
        {QStringLiteral("Kontrahenci.dat"), dane(700000, 1)}, {QStringLiteral("Użytkownicy.dat"), dane(500000, 2)},
        {QStringLiteral("Stałe trasy.dat"), QByteArray()},    {QStringLiteral("qor.ini"), dane(32768, 3)},
        {QStringLiteral("wyjatki.nip"), dane(1, 4)},
    };
    for (const TCompressionType typ : {typMSZIP, typNone}) {
        SCOPED_TRACE(int(typ));
        TCABFile cab;
        cab.CABFile = sciezka(typ == typNone ? QStringLiteral("bez.cab") : QStringLiteral("mszip.qor"));
        cab.CompressionType = typ;
        for (const auto& [n, b] : pliki) cab.CABFileContents.Add(plik(n, b));
        qint64 ostatni = -1, wszystkie = 0;
        cab.OnCompressProgress = [&](qint64 z, qint64 w) {
            ostatni = z;
            wszystkie = w;
        };
        ASSERT_TRUE(cab.Create());
        EXPECT_GT(wszystkie, 0);
        EXPECT_EQ(ostatni, wszystkie);

        const QByteArray obraz = czytaj(cab.CABFile);
        ASSERT_GT(obraz.size(), 36);
        EXPECT_EQ(obraz.left(4), QByteArray("MSCF"));
        EXPECT_EQ(quint8(obraz[32]) | (quint8(obraz[33]) << 8), 12345); // set id
        EXPECT_GE(quint8(obraz[26]) | (quint8(obraz[27]) << 8), 2);     // folders: over the threshold

        const auto t = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), cab.CABFile});
        EXPECT_EQ(t.kod, 0) << t.wyjscie.toStdString();
        const auto l = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-l"), cab.CABFile},
                                            {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
        EXPECT_TRUE(l.wyjscie.contains(QStringLiteral("Użytkownicy.dat"))) << l.wyjscie.toStdString();
        EXPECT_TRUE(l.wyjscie.contains(QStringLiteral("Stałe trasy.dat"))) << l.wyjscie.toStdString();

        const QString wy = sciezka(QStringLiteral("wy/%1").arg(int(typ)));
        const auto x = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-q"), QStringLiteral("-d"), wy, cab.CABFile},
                                            {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
        ASSERT_EQ(x.kod, 0) << x.bledy.toStdString();
        for (const auto& [n, b] : pliki) EXPECT_EQ(czytaj(wy + QLatin1Char('/') + n), b) << n.toStdString();

        // And back through the program's own reader.
        TCABFile r;
        r.CABFile = cab.CABFile;
        r.ReadContents();
        ASSERT_EQ(r.CABFileContents.Count(), pliki.size());
        for (int i = 0; i < pliki.size(); ++i) {
            EXPECT_EQ(r.CABFileContents[i].Name, pliki[i].first);
            EXPECT_EQ(r.CABFileContents[i].Size, pliki[i].second.size());
            EXPECT_LE(qAbs(r.CABFileContents[i].DateTime.secsTo(QFileInfo(sciezka(QStringLiteral("we/") + pliki[i].first)).lastModified())),
                      2);
        }
        r.TargetPath = sciezka(QStringLiteral("wy/nasze"));
        QDir().mkpath(r.TargetPath);
        EXPECT_TRUE(r.Extract(QStringLiteral("UŻYTKOWNICY.DAT"))) << r.OstatniBlad().toStdString(); // any letter case
        EXPECT_EQ(czytaj(r.TargetPath + QStringLiteral("/Użytkownicy.dat")), pliki[1].second);
        EXPECT_TRUE(r.Extract(QStringLiteral("Stałe trasy.dat")));
        EXPECT_TRUE(QFileInfo(r.TargetPath + QStringLiteral("/Stałe trasy.dat")).isFile());
    }
}

TEST_F(Cab, ArchiwumNiezaleznegoPisarzaCzytaIRozpakowuje)
{
    const QByteArray duzy = dane(100000, 7); // several data blocks
    const QString duzyPlik = plik(QStringLiteral("duzy"), duzy);
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8);
        QJsonObject uklad{{QStringLiteral("utf8"), utf8},
                          {QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("Kody.dat"), QStringLiteral("abc")),
                                                                 QJsonObject{{QStringLiteral("name"), QStringLiteral("Użytkownicy.dat")},
                                                                             {QStringLiteral("file"), duzyPlik}}}}};
        TCABFile cab;
        cab.CABFile = niezalezny(utf8 ? QStringLiteral("n8.cab") : QStringLiteral("n1250.cab"), uklad);
        cab.ReadContents();
        ASSERT_EQ(cab.CABFileContents.Count(), 2);
        EXPECT_EQ(cab.CABFileContents[0].Name, QStringLiteral("Kody.dat"));
        EXPECT_EQ(cab.CABFileContents[1].Name, QStringLiteral("Użytkownicy.dat")); // Windows-1250 without the flag
        EXPECT_EQ(cab.CABFileContents[1].Size, duzy.size());
        EXPECT_EQ(cab.CABFileContents[0].DateTime, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));
        ASSERT_NE(cab.CABFileContents.Find(QStringLiteral("kody.DAT")), nullptr);
        cab.TargetPath = sciezka(QStringLiteral("wy"));
        ASSERT_TRUE(cab.Extract(QStringLiteral("Użytkownicy.dat"))) << cab.OstatniBlad().toStdString();
        ASSERT_TRUE(cab.Extract(QStringLiteral("Kody.dat"))) << cab.OstatniBlad().toStdString(); // a second pass
        EXPECT_EQ(czytaj(sciezka(QStringLiteral("wy/Użytkownicy.dat"))), duzy);
        EXPECT_EQ(czytaj(sciezka(QStringLiteral("wy/Kody.dat"))), QByteArray("abc"));
        EXPECT_FALSE(cab.Extract(QStringLiteral("Brak.dat")));
        EXPECT_TRUE(cab.OstatniBlad().startsWith(QStringLiteral("Nie znalazłem pliku w archiwum!"))) << cab.OstatniBlad().toStdString();
    }
}

TEST_F(Cab, WrogieArchiwumNiczegoNiePiszePozaFolderemIZostawiaStaryPlik)
{
    const QString folder = sciezka(QStringLiteral("wy/cel"));
    QDir().mkpath(folder);
    zapisz(folder + QStringLiteral("/Kody.dat"), "stare dane");
    const QByteArray blok = dane(70000, 9);
    const QString blokPlik = plik(QStringLiteral("blok"), blok);
    const QJsonObject kody{{QStringLiteral("name"), QStringLiteral("Kody.dat")}, {QStringLiteral("file"), blokPlik}};

    struct Przypadek {
        const char* opis;
        QJsonObject uklad;
        QString wpis; // the entry asked for
    };
    const QList<Przypadek> przypadki = {
        {"nazwa z ../",
         {{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("../x"), QStringLiteral("zło"))}}},
         QStringLiteral("../x")},
        {"nazwa z ..\\",
         {{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("..\\x"), QStringLiteral("zło"))}}},
         QStringLiteral("..\\x")},
        {"ścieżka bezwzględna",
         {{QStringLiteral("entries"), QJsonArray{wpis(sciezka(QStringLiteral("x")), QStringLiteral("zło"))}}},
         sciezka(QStringLiteral("x"))},
        {"litera dysku",
         {{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("C:x"), QStringLiteral("zło"))}}},
         QStringLiteral("C:x")},
        {"znak sterujący",
         {{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("a\tb"), QStringLiteral("zło"))}}},
         QStringLiteral("a\tb")},
        {"same kropki", {{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral(".."), QStringLiteral("zło"))}}}, QStringLiteral("..")},
        {"rozmiar kłamie",
         {{QStringLiteral("entries"), QJsonArray{kody}},
          {QStringLiteral("lie_size"), QJsonObject{{QStringLiteral("index"), 0}, {QStringLiteral("size"), 200000}}}},
         QStringLiteral("Kody.dat")},
        {"zła suma kontrolna",
         {{QStringLiteral("entries"), QJsonArray{kody}}, {QStringLiteral("checksum"), QStringLiteral("bad")}},
         QStringLiteral("Kody.dat")},
        {"ucięty plik", {{QStringLiteral("entries"), QJsonArray{kody}}, {QStringLiteral("truncate"), 40000}}, QStringLiteral("Kody.dat")},
        {"ucięty nagłówek", {{QStringLiteral("entries"), QJsonArray{kody}}, {QStringLiteral("truncate"), 30}}, QStringLiteral("Kody.dat")},
    };
    const QStringList przed = plikiW(sciezka(QStringLiteral("wy")));
    int i = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TCABFile cab;
        cab.CABFile = niezalezny(QStringLiteral("wrogie%1.cab").arg(i++), p.uklad);
        cab.TargetPath = folder;
        bool ok = true;
        try {
            ok = cab.Extract(p.wpis);
        } catch (const ECABFileError&) {
            ok = false;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(cab.OstatniBlad().isEmpty());
        EXPECT_EQ(plikiW(folder), QStringList{QStringLiteral("Kody.dat")});
        EXPECT_EQ(czytaj(folder + QStringLiteral("/Kody.dat")), QByteArray("stare dane"));
        EXPECT_EQ(plikiW(sciezka(QStringLiteral("wy"))), przed);
        EXPECT_FALSE(QFileInfo::exists(sciezka(QStringLiteral("x"))));
    }
    // Reading an archive that is not one fails with a Polish message.
    TCABFile zly;
    zly.CABFile = plik(QStringLiteral("nie.cab"), "to nie jest archiwum");
    try {
        zly.ReadContents();
        ADD_FAILURE();
    } catch (const ECABFileError& e) {
        EXPECT_TRUE(e.tekst().contains(QStringLiteral("uszkodzone"))) << e.tekst().toStdString();
    }
}

TEST_F(Cab, NieudaneTworzenieNieZostawiaArchiwum)
{
    struct Przypadek {
        const char* opis;
        TCompressionType typ;
        QStringList pliki;
        QString archiwum;
        int kod;
        const char* powod;
    };
    const QString a = plik(QStringLiteral("a.dat"), "a");
    const QString innyA = plik(QStringLiteral("inny/A.DAT"), "A");
    const QList<Przypadek> przypadki = {
        {"brak pliku", typMSZIP, {a, sciezka(QStringLiteral("we/brak.dat"))}, sciezka(QStringLiteral("wy/k1.cab")), 1, "brak.dat"},
        {"LZX", typLZX, {a}, sciezka(QStringLiteral("wy/k2.cab")), 5, "Nieznany rodzaj kompresji"},
        {"dwa razy ta sama nazwa", typMSZIP, {a, innyA}, sciezka(QStringLiteral("wy/k3.cab")), 1, "A.DAT"},
        {"brak folderu archiwum", typMSZIP, {a}, sciezka(QStringLiteral("nie/ma/k4.cab")), 6, "nie ma takiego pliku ani folderu"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TCABFile cab;
        cab.CABFile = p.archiwum;
        cab.CompressionType = p.typ;
        for (const QString& f : p.pliki) cab.CABFileContents.Add(f);
        try {
            cab.Create();
            ADD_FAILURE();
        } catch (const ECABFileError& e) {
            EXPECT_EQ(e.Kod(), p.kod) << e.tekst().toStdString();
            // The code stays the service's; the text says what failed in Polish, with the reason.
            EXPECT_TRUE(e.Kod() == 1 || !e.tekst().startsWith(ECABFileError::TekstKodu(e.Kod()))) << e.tekst().toStdString();
            EXPECT_TRUE(e.tekst().contains(QString::fromUtf8(p.powod))) << e.tekst().toStdString();
        }
        EXPECT_EQ(plikiW(sciezka(QStringLiteral("wy"))), QStringList{});
    }
    EXPECT_EQ(ECABFileError::TekstKodu(0), QStringLiteral("No error"));
    EXPECT_EQ(ECABFileError::TekstKodu(7), QStringLiteral("Client requested abort"));
    EXPECT_EQ(ECABFileError::TekstKodu(99), QStringLiteral("Unknown error"));
}

TEST(NazwaWpisu, TylkoZwyklaNazwaPliku)
{
    for (const char* n : {"Kody.dat", "Stałe trasy.dat", "a..b", ".ukryty", "qor.ini"})
        EXPECT_TRUE(TCABFile::BezpiecznaNazwa(QString::fromUtf8(n))) << n;
    for (const char* n : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "C:x", "c:\\x", "a\nb", "a\x7f"})
        EXPECT_FALSE(TCABFile::BezpiecznaNazwa(QString::fromUtf8(n))) << n;
}

} // namespace
