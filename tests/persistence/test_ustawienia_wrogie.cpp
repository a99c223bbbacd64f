// The settings and registry stores and the list reader against hostile or odd files: escapes
// the writer never writes, a settings file with a byte-order mark, unwritable stores, and
// FIFOs in the place of files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/pliki_testowe.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {
using test::czytaj;
using test::zapisz;
const QString kQor = QStringLiteral("Software\\QOR\\");

class WrogiePliki : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
        Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
        for (auto& p : DataPaths()) p.clear();
        QDir().mkpath(srodowisko().folderKonfiguracji());
    }
    void TearDown() override
    {
        Ustawienia::ZapomnijOdczytane();
        test::SrodowiskoTestowe::TearDown();
    }
    int ostrzezeniaZapisuRejestru() const
    {
        int n = 0;
        for (const auto& z : odpowiadacz.zapytania(QStringLiteral("uwaga")))
            if (z.pole(QStringLiteral("klucz")).toString().startsWith(QLatin1String("RegSaveErr"))) ++n;
        return n;
    }
};

} // namespace

// A "\x" escape takes exactly two hexadecimal digits; numbers and bytes take only digits too.
// Anything the writer never writes is a damaged line: reported, and its value is not read.
TEST_F(WrogiePliki, RegistryTextAcceptsOnlyTheDigitsTheWriterWrites)
{
    struct Przypadek {
        const char* linia;
        bool dobra;
    };
    const Przypadek przypadki[] = {
        {"\"a\"=\"\\x1f\"", true},       {"\"a\"=\"\\x7F\"", true},       {"\"a\"=\"\\x-1\"", false},      {"\"a\"=\"\\x+f\"", false},
        {"\"a\"=\"\\x 1\"", false},      {"\"a\"=\"\\x1\"", false},       {"\"a\"=\"\\xg0\"", false},      {"\"\\x-1\"=\"b\"", false},
        {"\"a\"=dword:0000002a", true},  {"\"a\"=dword:+000002a", false}, {"\"a\"=dword:0x00002a", false}, {"\"a\"=dword:-0000001", false},
        {"\"a\"=dword: 000002a", false}, {"\"a\"=hex:01,ff", true},       {"\"a\"=hex:01,+f", false},      {"\"a\"=hex:0x", false},
        {"\"a\"=hex:-1", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        QList<int> zle;
        bool binarny = false;
        const auto d = MagazynRejestru::czytajTekst(QByteArray("[K]\n") + p.linia + '\n', &zle, &binarny);
        ASSERT_EQ(d.klucze.size(), 1);
        EXPECT_EQ(d.klucze[0].wartosci.size(), p.dobra ? 1 : 0);
        EXPECT_EQ(zle, p.dobra ? QList<int>() : QList<int>{2});
        for (const auto& w : d.klucze[0].wartosci)
            for (QChar c : w.tekst) EXPECT_LT(c.unicode(), 0x80);
    }
}

// The same through the store in use: the value reads as its default, the user is told, and the
// file is copied aside before the next write replaces it.
TEST_F(WrogiePliki, DamagedEscapeInTheUserStoreIsHandledLikeOtherDamage)
{
    const QString plik = srodowisko().plikRejestruUzytkownika();
    zapisz(plik, "[Software\\QOR\\S]\n\"Dobry\"=\"tak\"\n\"Zly\"=\"x\\x-1y\"\n");
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("Zly"), QStringLiteral("dom")),
              QStringLiteral("dom"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("Dobry")),
              QStringLiteral("tak"));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty().first().contains(QStringLiteral("3")));
    EXPECT_TRUE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("Nowy"), 1));
    EXPECT_EQ(QDir(srodowisko().folderKonfiguracji()).entryList({QStringLiteral("*.uszkodzony-*")}).size(), 1);
    EXPECT_FALSE(QFile::exists(plik + QStringLiteral(".lock")));
}

// A store that cannot be written is reported once in the run, with its path and the reason,
// however many values the program stores; the values stay in memory for the run.
TEST_F(WrogiePliki, UnwritableStoreIsReportedOnceAndTheRunKeepsItsValues)
{
    const QString plik = srodowisko().plikRejestruUzytkownika();
    ASSERT_TRUE(QDir().mkpath(plik)); // a folder where the file should be
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k%1").arg(i), i));
    EXPECT_FALSE(Rejestr::Usun(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k0")));
    {
        ZapisGrupowy grupa;
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("w grupie"), 99);
    }
    ASSERT_EQ(ostrzezeniaZapisuRejestru(), 1);
    for (const auto& z : odpowiadacz.zapytania(QStringLiteral("uwaga"))) {
        const QString tekst = z.pole(QStringLiteral("naglowek")).toString();
        if (!z.pole(QStringLiteral("klucz")).toString().startsWith(QLatin1String("RegSaveErr"))) continue;
        EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie udała się wymiana danych z Rejestrem Windows! ")));
        EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(plik))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("("))) << "the reason";
    }
    for (int i = 1; i < 13; ++i)
        EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k%1").arg(i)), QVariant(i));
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k0")), QVariant());
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("w grupie")), QVariant(99));

    // Writable again: the next change writes everything the run holds.
    QDir(plik).removeRecursively();
    EXPECT_TRUE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("ostatni"), 13));
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k12")), QVariant(12));
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("ostatni")), QVariant(13));
}

// The data-path resolver records a path in the machine's store: a failed write is said once
// (by the store), not once by the store and again by the resolver.
TEST_F(WrogiePliki, FailedPathRecordShowsOneWarning)
{
    const QString program = QDir::cleanPath(srodowisko().folderProgramu());
    QDir().mkpath(program);
    zapisz(program + QStringLiteral("/Kody.dat"), QByteArray(6, '\0'));
    ASSERT_TRUE(QDir().mkpath(srodowisko().plikRejestruMaszyny()));
    ResolveDataPath(9, QString(), false);
    EXPECT_EQ(ostrzezeniaZapisuRejestru(), 1);
    QDir(srodowisko().plikRejestruMaszyny()).removeRecursively();
}

// A settings file with a byte-order mark in front of Windows-1250 text (as some editors save
// it): read without replacement characters, and a write of one value changes nothing else.
TEST_F(WrogiePliki, IniWithAByteOrderMarkKeepsItsBytes)
{
    const QString ini = srodowisko().plikUstawien();
    const QByteArray stary = QByteArray("\xEF\xBB\xBF[Firma]\r\n") + cp1250::koduj(u"Nazwa=Spółka Żuraw\r\n") +
                             "Odstepy = z odstepami \r\n" + "Unix=lf\n" + cp1250::koduj(u"; komentarz ąę\r\n") + "Ostatni=bez konca";
    zapisz(ini, stary);
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Nazwa")), QStringLiteral("Spółka Żuraw"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Odstepy")), QStringLiteral("z odstepami"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Ostatni")), QStringLiteral("bez konca"));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());

    ASSERT_TRUE(Ustawienia::ZapiszIni(QStringLiteral("Firma"), QStringLiteral("Nowy"), QStringLiteral("źdźbło")));
    EXPECT_EQ(czytaj(ini), stary + "\r\n" + cp1250::koduj(u"Nowy=źdźbło\r\n"));
    // A value outside the code page cannot turn such a file into UTF-8 (its bytes would change).
    ASSERT_TRUE(Ustawienia::ZapiszIni(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("Дмитрий")));
    EXPECT_TRUE(czytaj(ini).startsWith(stary));
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Nazwa")), QStringLiteral("Spółka Żuraw"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Nowy")), QStringLiteral("źdźbło"));

    // A value changed by the program is the only line that changes.
    ASSERT_TRUE(Ustawienia::ZapiszIni(QStringLiteral("Firma"), QStringLiteral("Unix"), QStringLiteral("zmieniony")));
    const QByteArray po = czytaj(ini);
    EXPECT_TRUE(po.contains("Odstepy = z odstepami \r\nUnix=zmieniony\n;")) << po.toStdString();
}

// A FIFO (or any other non-regular file) in the place of a file is reported like a file that
// cannot be read; nothing waits for a writer that never comes.
TEST_F(WrogiePliki, FifoInsteadOfAFileIsReportedAndNothingWaits)
{
    const QString ini = srodowisko().plikUstawien();
    const QString rejestr = srodowisko().plikRejestruUzytkownika();
    const QString lista = sciezka(QStringLiteral("woj1999.dat"));
    for (const QString& p : {ini, rejestr, lista}) {
        QFile::remove(p);
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    }
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("dom")), QStringLiteral("dom"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("dom")),
              QStringLiteral("dom"));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 2);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].contains(QDir::toNativeSeparators(ini)));
    EXPECT_TRUE(odpowiadacz.komunikaty()[1].contains(QDir::toNativeSeparators(rejestr)));

    odpowiadacz.wyczysc();
    tQorList l;
    EXPECT_FALSE(l.LoadFromFile(lista, false));
    EXPECT_EQ(l.Count(), 0);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Plik istnieje, ale nie mogę go otworzyć!")));
    EXPECT_TRUE(LastDataError().contains(QStringLiteral("nie jest zwykły"))) << LastDataError().toStdString();
    EXPECT_FALSE(CopyUnreadableFile(lista));

    // Saving does not replace what is not a file: the write fails and says so (once).
    odpowiadacz.wyczysc();
    EXPECT_FALSE(Ustawienia::ZapiszIni(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(Ustawienia::ZapiszIni(QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("v")));
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_FALSE(QFileInfo(ini).isFile());
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("S"), QStringLiteral("k2")), QStringLiteral("v")) << "kept in memory";
    QString blad;
    EXPECT_FALSE(ZapiszCalyPlik(lista, "abc", &blad));
    EXPECT_FALSE(ZapiszPlikBezpiecznie(lista, "abc", &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("nie jest zwykły"))) << blad.toStdString();
    EXPECT_FALSE(QFileInfo(lista).isFile());
}

// The header's count is the file's claim: a file whose last record is cut keeps the records
// before it (and is reported and copied aside as damaged).
TEST_F(WrogiePliki, ListWithAClaimedCountLargerThanItsRecordsKeepsThem)
{
    const QString plik = sciezka(QStringLiteral("dane/lista.dat"));
    // 32767 records claimed, three whole ones, then a record cut after its type id's first byte.
    zapisz(plik, QByteArray::fromHex("FF7FFF7F0000"
                                     "6500"
                                     "6500"
                                     "6500"
                                     "65"));
    const QString poprzedni = QDir::currentPath();
    QDir::setCurrent(sciezka(QString()));
    tQorList l;
    EXPECT_FALSE(l.LoadFromFile(plik, false));
    QDir::setCurrent(poprzedni);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_LT(l.Capacity(), 1000) << "nothing reserved from the claimed count";
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Plik istnieje, ale nie mogę go otworzyć!")));
}

// Found by the replay of the settings file's seeds: a byte-order mark and UTF-8 cut inside its
// last character. The decoder reports no error for a cut sequence, so the file was taken for
// UTF-8 and the cut bytes were lost at the next save.
TEST_F(WrogiePliki, IniWithUtf8CutAtTheEndKeepsTheCutBytes)
{
    const QByteArray stary("\xEF\xBB\xBF[Inne]\r\nA=\xC5\x9A\xC5", 15);
    const Ustawienia::OdczytIni o = Ustawienia::CzytajTekstIni(stary);
    EXPECT_FALSE(o.binarny);
    EXPECT_EQ(o.bezZmian, stary);
    zapisz(srodowisko().plikUstawien(), stary);
    ASSERT_TRUE(Ustawienia::ZapiszIni(QStringLiteral("Inne"), QStringLiteral("B"), QStringLiteral("1")));
    EXPECT_TRUE(czytaj(srodowisko().plikUstawien()).startsWith(stary));
}
