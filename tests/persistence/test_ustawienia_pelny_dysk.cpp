// The settings file and the registry store on a disk that fills up while they are written. A file
// size limit of the process stands in for the full disk (the same for every user, root included):
// both files keep their old bytes, the user is warned by the keyed warnings, what is read back is
// what the files hold, and a later write goes through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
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
