// The settings file and the registry store on a disk that fills up while they are written. A file
// size limit of the process stands in for the full disk (the same for every user, root included):
// both files keep their old bytes, the user is warned by the keyed warnings, what is read back is
// what the files hold, and a later write goes through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/limit_pliku.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

using qor::test::LimitRozmiaruPliku;

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


class UstawieniaPelnyDysk : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
        Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    }
    QStringList klucze(const char* poczatek) const
    {
        QStringList w;
        for (const auto& z : odpowiadacz.zapytania(QStringLiteral("uwaga")))
            if (z.pole(QStringLiteral("klucz")).toString().startsWith(QLatin1String(poczatek)))
                w << z.pole(QStringLiteral("klucz")).toString();
        return w;
    }
    QStringList folderUstawien() const
    {
        return QDir(QFileInfo(srodowisko().plikUstawien()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(UstawieniaPelnyDysk, StareWartosciZostajaAUzytkownikWie)
{
    const QString sekcja = QStringLiteral("Systemowe");
    Ustawienia::ZapiszTekst(sekcja, QStringLiteral("Folder"), QStringLiteral("/dane/stare"));
    const QString ini = srodowisko().plikUstawien();
    const QString rejestr = Rejestr::PlikKorzenia(KorzenRejestru::Uzytkownik);
    const QByteArray stareIni = czytaj(ini), staryRejestr = czytaj(rejestr);
    ASSERT_FALSE(stareIni.isEmpty());
    ASSERT_FALSE(staryRejestr.isEmpty());
    const QStringList pliki = folderUstawien();
    odpowiadacz.wyczysc();

    // A value much longer than what still fits on the disk.
    const QString dluga = QStringLiteral("ą").repeated(150) + QStringLiteral("/nowe");
    {
        LimitRozmiaruPliku limit(qMax(stareIni.size(), staryRejestr.size()) + 16);
        ASSERT_TRUE(limit.ok());
        for (int i = 0; i < 40; ++i) Ustawienia::ZapiszTekst(sekcja, QStringLiteral("Klucz%1").arg(i), dluga);
    }
    EXPECT_TRUE(czytaj(ini) == stareIni);
    EXPECT_TRUE(czytaj(rejestr) == staryRejestr);
    EXPECT_EQ(folderUstawien(), pliki) << "no temporary file is left";

    // Each store's failure is shown once in the run (not once per write), with its keyed warning
    // of the day (which the user may silence for the rest of the day), the file and the reason.
    const QString dzien = QString::number(DzienNaLiczbe(QDate(2026, 12, 24)));
    EXPECT_EQ(klucze("RegSaveErr"), QStringList{QStringLiteral("RegSaveErr") + dzien});
    EXPECT_EQ(klucze("IniSaveErr"), QStringList{QStringLiteral("IniSaveErr") + dzien});
    for (const auto& z : odpowiadacz.zapytania(QStringLiteral("uwaga"))) {
        const QString tekst = z.pole(QStringLiteral("naglowek")).toString() + z.pole(QStringLiteral("szczegoly")).toString();
        const QString plik = z.pole(QStringLiteral("klucz")).toString().startsWith(QLatin1String("Reg")) ? rejestr : ini;
        EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(plik))) << tekst.toStdString();
    }

    // The run goes on with the values in memory; the files keep the old ones.
    EXPECT_EQ(Ustawienia::CzytajTekst(sekcja, QStringLiteral("Folder")), QStringLiteral("/dane/stare"));
    EXPECT_EQ(Ustawienia::CzytajTekst(sekcja, QStringLiteral("Klucz39"), QStringLiteral("brak")), dluga.left(200));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Systemowe"), QStringLiteral("Klucz39")),
              dluga);

    // With room again the next write reaches both files, and survives a restart.
    Ustawienia::ZapiszTekst(sekcja, QStringLiteral("Folder"), QStringLiteral("/dane/nowe"));
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Ustawienia::CzytajTekst(sekcja, QStringLiteral("Klucz39"), QStringLiteral("brak")), dluga.left(200));
    EXPECT_EQ(Ustawienia::CzytajIni(sekcja, QStringLiteral("Folder")), QStringLiteral("/dane/nowe"));
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Systemowe"), QStringLiteral("Folder")),
              QStringLiteral("/dane/nowe"));
}

TEST_F(UstawieniaPelnyDysk, NieudanyZapisZwracaBladIPonawiaGo)
{
    const QString sekcja = QStringLiteral("Systemowe");
    ASSERT_TRUE(Ustawienia::ZapiszTekst(sekcja, QStringLiteral("Folder"), QStringLiteral("/dane/stare")));
    EXPECT_TRUE(Ustawienia::BladZapisu().isEmpty());
    const QString ini = srodowisko().plikUstawien();
    const QString rejestr = Rejestr::PlikKorzenia(KorzenRejestru::Uzytkownik);
    const QString dluga = QStringLiteral("x").repeated(4000);
    {
        test::LimitRozmiaruPliku limit(64);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(Ustawienia::ZapiszTekst(sekcja, QStringLiteral("Folder"), dluga));
        // The failure names the file and says why, in Polish.
        const QString blad = Ustawienia::BladZapisu();
        EXPECT_TRUE(blad.contains(QDir::toNativeSeparators(ini)) || blad.contains(QDir::toNativeSeparators(rejestr))) << blad.toStdString();
        EXPECT_TRUE(blad.contains(QStringLiteral("plik przekracza dozwolony rozmiar"))) << blad.toStdString();
        // Still no room: trying again fails for both files and says so for each.
        QStringList bledy;
        EXPECT_FALSE(Ustawienia::PonowZapisy(&bledy));
        EXPECT_EQ(bledy.size(), 2) << bledy.join(u'\n').toStdString();
        EXPECT_FALSE(Ustawienia::ZapiszBool(sekcja, QStringLiteral("Flaga"), true));
        EXPECT_FALSE(Ustawienia::ZapiszLiczbe(sekcja, QStringLiteral("Liczba"), 7));
    }
    // The values were kept in memory; with room again the retry writes them all.
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Systemowe"), QStringLiteral("Folder")),
              dluga);
    QStringList bledy;
    EXPECT_TRUE(Ustawienia::PonowZapisy(&bledy)) << bledy.join(u'\n').toStdString();
    EXPECT_TRUE(Ustawienia::BladZapisu().isEmpty());
    EXPECT_TRUE(czytaj(rejestr).contains(dluga.toUtf8()));
    EXPECT_TRUE(czytaj(ini).contains(dluga.left(1000).toLatin1()));
    Ustawienia::ZapomnijOdczytane();
    EXPECT_EQ(Ustawienia::CzytajLiczbe(sekcja, QStringLiteral("Liczba")), 7);
    EXPECT_TRUE(Ustawienia::CzytajBool(sekcja, QStringLiteral("Flaga")));
    // Nothing left to write: a retry is a success that writes nothing.
    const QByteArray stempel = StempelPliku(ini);
    EXPECT_TRUE(Ustawienia::PonowZapisy());
    EXPECT_EQ(StempelPliku(ini), stempel);
}

namespace {

// Whether a private mount namespace can be made (a tmpfs may be mounted there by any user).
bool PrywatneMontowanie()
{
    static const bool jest = test::UruchomProgram(QStringLiteral("/usr/bin/unshare"), {QStringLiteral("-rm"), QStringLiteral("true")})
                                 .kod == 0;
    return jest;
}

} // namespace

TEST(QorUstawieniaPelnyDysk, ZapiszNaPelnymDyskuKonczySieBledemZPrzyczyna)
{
    if (!test::JestQor()) GTEST_SKIP() << "qor is not built";
    QTemporaryDir korzen;
    ASSERT_TRUE(korzen.isValid());
    const QString folder = korzen.filePath(QStringLiteral("config/qor"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString qor = QStringLiteral(OKREVIA_BIN_DIR "/qor");
    // First the write on a full disk, then the same after room was made, then the value read back.
    const QString polecenia = QStringLiteral(
        "\"$Q\" ustawienia zapisz Sekcja Klucz wartość; echo \"kod1=$?\"; rm -f \"$F/wypelniacz\"; "
        "\"$Q\" ustawienia zapisz Sekcja Klucz wartość; echo \"kod2=$?\"; \"$Q\" ustawienia czytaj Sekcja Klucz");
    QString skrypt;
    QString program;
    QStringList argumenty;
    QString przyczyna;
    if (PrywatneMontowanie()) {
        // A real full file system: a small tmpfs filled up.
        program = QStringLiteral("/usr/bin/unshare");
        skrypt = QStringLiteral(
                     "mount -t tmpfs -o size=64k tmpfs \"$F\" || exit 99; head -c 1048576 /dev/zero > \"$F/wypelniacz\" 2>/dev/null; ") +
                 polecenia;
        argumenty = {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), skrypt};
        przyczyna = QStringLiteral("brak miejsca na dysku");
    } else {
        // Without mount namespaces: a file size limit of 0 for the first write, none after.
        program = QStringLiteral("/bin/sh");
        skrypt = QStringLiteral("(trap '' XFSZ; ulimit -f 0; exec \"$Q\" ustawienia zapisz Sekcja Klucz wartość); echo \"kod1=$?\"; "
                                "\"$Q\" ustawienia zapisz Sekcja Klucz wartość; echo \"kod2=$?\"; \"$Q\" ustawienia czytaj Sekcja Klucz");
        argumenty = {QStringLiteral("-c"), skrypt};
        przyczyna = QStringLiteral("plik przekracza dozwolony rozmiar");
    }
    const test::WynikProgramu w = test::UruchomProgram(
        program, argumenty, {{QStringLiteral("QOR_ROOT"), korzen.path()}, {QStringLiteral("Q"), qor}, {QStringLiteral("F"), folder}});
    ASSERT_NE(w.kod, 99) << "tmpfs could not be mounted: " << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.contains(QStringLiteral("kod1=1\n"))) << w.wyjscie.toStdString() << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.contains(QStringLiteral("kod2=0\n"))) << w.wyjscie.toStdString() << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.endsWith(QStringLiteral("wartość\n"))) << w.wyjscie.toStdString();
    // One line on the error output, in Polish, with the file and the reason.
    const QStringList linie = w.bledy.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 1) << w.bledy.toStdString();
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("qor: nie zapisano ustawienia Sekcja/Klucz: "))) << linie[0].toStdString();
    EXPECT_TRUE(linie[0].contains(folder)) << linie[0].toStdString();
    EXPECT_TRUE(linie[0].contains(przyczyna)) << linie[0].toStdString();
}
