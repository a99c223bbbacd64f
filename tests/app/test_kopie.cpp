// Backups: the settings, the backup folder, small copies with their pruning, big copies as
// cabinet archives, and a big copy killed halfway.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "app/cab/qorcab.h"
#include "app/odtwarzanie.h"
#include "app/qorbackup.h"
#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/limit_pliku.h"
#include "support/pliki_testowe.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

using test::czytaj;
using test::zapisz;

void ustawCzas(const QString& p, const QDateTime& t)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
}

QString wartosc(const char* klucz, const char* nazwa)
{
    return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(klucz), QString::fromUtf8(nazwa));
}

QStringList nazwy(const QStringList& sciezki)
{
    QStringList w;
    for (const QString& s : sciezki) w << QFileInfo(s).fileName();
    w.sort();
    return w;
}

class Kopie : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        RejestrujTypyPodstawowe();
        program = QDir(srodowisko().folderDanych()).absolutePath() + QLatin1Char('/'); // the data folder
        dokumenty = QDir(srodowisko().folderDokumentow()).absolutePath() + QLatin1Char('/');
        QDir().mkpath(program);
        QDir().mkpath(dokumenty);
    }
    QString program, dokumenty;
};

// --- settings -------------------------------------------------------------------------------------

TEST_F(Kopie, UstawieniaDomyslneZapisaneICzytaneSlowamiTakNie)
{
    WczytajUstawieniaKopii();
    const TUstawieniaKopii d;
    TUstawieniaKopii& u = UstawieniaKopii();
    EXPECT_TRUE(u.DuzeKopie && u.KasujDuzeZapytaj && u.MaleKopie);
    EXPECT_FALSE(u.KasujDuzeAutomatycznie || u.KasujMaleAutomatycznie);
    EXPECT_EQ(u.DuzeKopieCoDni, 14);
    EXPECT_EQ(u.KasujDuzePoDniach, 21);
    EXPECT_EQ(u.KasujMalePoDniach, 21);

    u.DuzeKopie = false;
    u.DuzeKopieCoDni = 10;
    u.SciezkaKopii = QStringLiteral("/kopie/");
    u.KasujMaleAutomatycznie = true;
    ZapiszUstawieniaKopii();
    EXPECT_EQ(wartosc(KluczKopii, "Wykonuj duże kopie"), QStringLiteral("NIE"));
    EXPECT_EQ(wartosc(KluczKopii, "Kasuj duże kopie zapytaj"), QStringLiteral("TAK"));
    EXPECT_EQ(wartosc(KluczKopii, "Duże kopie co dni"), QStringLiteral("10"));
    EXPECT_EQ(wartosc(KluczKopii, "Kasuj małe kopie automatycznie"), QStringLiteral("TAK"));
    EXPECT_EQ(wartosc(KluczKopii, "Ścieżka kopii zapasowych"), QStringLiteral("/kopie/"));
    UstawieniaKopii() = TUstawieniaKopii();
    WczytajUstawieniaKopii();
    EXPECT_FALSE(u.DuzeKopie);
    EXPECT_EQ(u.DuzeKopieCoDni, 10);
    EXPECT_TRUE(u.KasujMaleAutomatycznie);

    // The words read as yes; anything else is no; a number that is not one is the default.
    struct {
        const char* tekst;
        bool tak;
    } slowa[] = {
        {"tak", true},    {"TAK", true},  {"1", true},  {"yes", true}, {"Ok", true}, {"true", true},
        {"Prawda", true}, {"nie", false}, {"0", false}, {"t", false},  {"", false},  {"tak ", false},
    };
    for (const auto& s : slowa) {
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii), QStringLiteral("Wykonuj małe kopie"),
                        QString::fromUtf8(s.tekst));
        WczytajUstawieniaKopii();
        EXPECT_EQ(u.MaleKopie, s.tak) << s.tekst;
    }
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii), QStringLiteral("Kasuj małe kopie po dniach"),
                    QStringLiteral("dużo"));
    WczytajUstawieniaKopii();
    EXPECT_EQ(u.KasujMalePoDniach, d.KasujMalePoDniach);
}

TEST_F(Kopie, FolderKopiiZeZnakiemKoncaIZastepczymiFolderami)
{
    const QString wlasny = sciezka(QStringLiteral("moje kopie"));
    QDir().mkpath(wlasny);
    UstawieniaKopii().SciezkaKopii = wlasny;
    EXPECT_EQ(FolderKopii(), wlasny + QLatin1Char('/'));
    EXPECT_EQ(wartosc("Software\\QOR\\QOR", "Ścieżka kopii zapasowych"), wlasny + QLatin1Char('/'));

    UstawieniaKopii().SciezkaKopii = sciezka(QStringLiteral("nie ma"));
    EXPECT_EQ(QDir::cleanPath(FolderKopii()), QDir::cleanPath(dokumenty));
    UstawieniaKopii().SciezkaKopii.clear();
    EXPECT_EQ(QDir::cleanPath(FolderKopii()), QDir::cleanPath(dokumenty));
    // Documents that cannot be entered (a file in their place).
    ASSERT_TRUE(QDir(dokumenty).removeRecursively());
    zapisz(QDir::cleanPath(dokumenty), "plik");
    EXPECT_EQ(QDir::cleanPath(FolderKopii()), QDir::cleanPath(program));
    EXPECT_TRUE(FolderKopii().endsWith(QLatin1Char('/')));
}

// --- small copies ---------------------------------------------------------------------------------

TEST_F(Kopie, NazwaMalejKopiiOkresuTygodniowego)
{
    struct {
        QDate d;
        const char* nazwa;
    } p[] = {
        {QDate(2024, 1, 31), "Kopia 2411 Kody.dat"},
        {QDate(2024, 1, 6), "Kopia 247 Kody.dat"},
        {QDate(2005, 12, 28), "Kopia 588 Kody.dat"},
        {QDate(2000, 3, 7), "Kopia 022 Kody.dat"},
    };
    for (const auto& x : p)
        EXPECT_EQ(NazwaMalejKopii(QStringLiteral("/d/Kody.dat"), x.d), QStringLiteral("/d/") + QString::fromUtf8(x.nazwa));
}

TEST_F(Kopie, DwaZapisyTegoDniaZostawiajaJednaKopieZPoprzedniaTrescia)
{
    ZarejestrujKopieZapasowe();
    Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    const QString plik = program + QStringLiteral("Kody.dat");
    tQorList l;
    l.Add(new tQorObject);
    ASSERT_TRUE(l.SaveToFile(plik, true)) << LastDataError().toStdString()
                                          << odpowiadacz.komunikaty().join(u"|").toStdString(); // no old file: no copy
    EXPECT_TRUE(MaleKopiePliku(plik).isEmpty());
    const QByteArray pierwszy = czytaj(plik);
    l.Add(new tQorObject);
    ASSERT_TRUE(l.SaveToFile(plik, true));
    const QByteArray drugi = czytaj(plik);
    l.Add(new tQorObject);
    ASSERT_TRUE(l.SaveToFile(plik, true));
    EXPECT_EQ(nazwy(MaleKopiePliku(plik)), QStringList{QStringLiteral("Kopia 2411 Kody.dat")});
    EXPECT_EQ(czytaj(program + QStringLiteral("Kopia 2411 Kody.dat")), drugi);
    EXPECT_NE(pierwszy, drugi);
    // No temporary file is left next to them.
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Small copies off: no copy at all.
    UstawieniaKopii().MaleKopie = false;
    Zegar::ustaw(QDateTime(QDate(2024, 2, 20), QTime(9, 0)));
    ASSERT_TRUE(l.SaveToFile(plik, true));
    EXPECT_EQ(MaleKopiePliku(plik).size(), 1);
    EXPECT_FALSE(ZrobMalaKopie(plik, true));
    EXPECT_FALSE(ZrobMalaKopie(program + QStringLiteral("brak.dat"), true));
}

TEST_F(Kopie, StareKopieUsuwanePoDniachZPoraDnia)
{
    UstawieniaKopii().KasujMaleAutomatycznie = true;
    UstawieniaKopii().KasujMalePoDniach = 21;
    Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    const QString plik = program + QStringLiteral("Kontrahenci.dat");
    zapisz(plik, "dane");
    ustawCzas(plik, QDateTime(QDate(2023, 12, 1), QTime(8, 0))); // the copy just made keeps this old time
    struct {
        const char* nazwa;
        QDateTime zapis;
        bool zostaje;
        int bajty;
    } kopie[] = {
        {"Kopia 2374 Kontrahenci.dat", QDateTime(QDate(2024, 1, 11), QTime(0, 0)), true, 1000},   // 20 days
        {"Kopia 2373 Kontrahenci.dat", QDateTime(QDate(2024, 1, 10), QTime(0, 0)), false, 1500},  // 21 days at midnight
        {"Kopia 2372 Kontrahenci.dat", QDateTime(QDate(2024, 1, 10), QTime(15, 0)), true, 700},   // 21 days, afternoon
        {"kopia 2360 kontrahenci.DAT", QDateTime(QDate(2023, 11, 1), QTime(12, 0)), false, 2600}, // any letter case
        {"Kopia 2360 Faktury.dat", QDateTime(QDate(2023, 11, 1), QTime(12, 0)), true, 10},        // another file's
    };
    for (const auto& k : kopie) {
        zapisz(program + QString::fromUtf8(k.nazwa), QByteArray(k.bajty, 'x'));
        ustawCzas(program + QString::fromUtf8(k.nazwa), k.zapis);
    }
    ASSERT_TRUE(ZrobMalaKopie(plik, true));
    for (const auto& k : kopie) EXPECT_EQ(QFileInfo::exists(program + QString::fromUtf8(k.nazwa)), k.zostaje) << k.nazwa;
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("Kopia 2411 Kontrahenci.dat")));
    EXPECT_EQ(odpowiadacz.komunikaty(),
              QStringList{QStringLiteral("Usunąłem stare, niepotrzebne kopie zapasowe.\r\nLiczba usuniętych plików: 2\r\n"
                                         "Zaoszczędziłem ogółem: 4 kB")});

    // Without automatic deleting, or without the prune flag, nothing goes.
    zapisz(program + QStringLiteral("Kopia 2300 Kontrahenci.dat"), "x");
    ustawCzas(program + QStringLiteral("Kopia 2300 Kontrahenci.dat"), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    ASSERT_TRUE(ZrobMalaKopie(plik, false));
    UstawieniaKopii().KasujMaleAutomatycznie = false;
    ASSERT_TRUE(ZrobMalaKopie(plik, true));
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("Kopia 2300 Kontrahenci.dat")));
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
}

TEST_F(Kopie, NieudanaMalaKopiaNieZastepujeDobrejINieZatrzymujeZapisu)
{
    ZarejestrujKopieZapasowe();
    Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    const QString plik = program + QStringLiteral("Faktury.dat");
    zapisz(plik, QByteArray(6, '\0'));
    zapisz(program + QStringLiteral("Kopia 2411 Faktury.dat"), "dobra kopia");
    tQorList l;
    for (int i = 0; i < 50; ++i) l.Add(new tQorObject);
    {
        // The copy (6 bytes) cannot be written whole.
        test::LimitRozmiaruPliku limit(4);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(ZrobMalaKopie(plik, true));
    }
    EXPECT_EQ(czytaj(program + QStringLiteral("Kopia 2411 Faktury.dat")), QByteArray("dobra kopia"));
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(l.SaveToFile(plik, true));
    EXPECT_EQ(czytaj(program + QStringLiteral("Kopia 2411 Faktury.dat")), QByteArray(6, '\0'));
}

// --- big copies -----------------------------------------------------------------------------------

class DuzeKopie : public Kopie {
protected:
    void SetUp() override
    {
        Kopie::SetUp();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
        zapisz(program + QStringLiteral("Kontrahenci.dat"), QByteArray(5000, 'k'));
        zapisz(program + QStringLiteral("Faktury.dat"), QByteArray(7000, 'f'));
        zapisz(program + QStringLiteral("Użytkownicy.dat"), "u");
        zapisz(program + QStringLiteral("Kody.dat"), QByteArray(3000, 'c')); // a reference kind
        zapisz(srodowisko().plikUstawien(), "[Systemowe]\r\n");
        zapisz(QFileInfo(srodowisko().plikUstawien()).absolutePath() + QStringLiteral("/wyjatki.nip"), "1234567890");
        Ustawienia::ZapomnijOdczytane();
    }
    QStringList wpisy(const QString& archiwum)
    {
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.ReadContents();
        QStringList w;
        for (const TCABFileEntry& e : cab.CABFileContents) w << e.Name;
        return w;
    }
    QStringList raport() const
    {
        QStringList w;
        for (const QString& l :
             cp1250::dekoduj(czytaj(program + QStringLiteral("raport.txt"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            w << l.mid(22); // after "dd-mm-yyyy hh:mm:ss - "
        return w;
    }
};

TEST_F(DuzeKopie, ZOknaOpcjiBezReferencyjnychZRejestremIRaportem)
{
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, true, false));
    const QString archiwum = dokumenty + QStringLiteral("qorKopiaZapasowa_20240131_235959.qor");
    EXPECT_EQ(OstatniaDuzaKopia(), archiwum);
    // The registry stores too: they hold the data files' places and the backup settings.
    EXPECT_EQ(wpisy(archiwum),
              (QStringList{QStringLiteral("Kontrahenci.dat"), QStringLiteral("Użytkownicy.dat"), QStringLiteral("Faktury.dat"),
                           QStringLiteral("qor.ini"), QStringLiteral("rejestr-uzytkownika.ini"), QStringLiteral("rejestr-maszyny.ini"),
                           QStringLiteral("wyjatki.nip")}));
    EXPECT_EQ(wartosc(KluczOstatniejKopii, "Kopia zapasowa"), archiwum);
    EXPECT_EQ(wartosc(KluczOstatniejKopii, "Kopia zapasowa - data"), QString::number(DzienNaLiczbe(QDate(2024, 1, 31))));
    EXPECT_EQ(raport(),
              (QStringList{QStringLiteral("Cabber: ") + archiwum, QStringLiteral("Cabber: START"), QStringLiteral("Cabber: CREATED")}));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0],
              QStringLiteral("Kopia zapasowa została wykonana pomyślnie.\r\n") + archiwum +
                  QStringLiteral("\r\n- zajmuje: %1 kB\r\nWykonanie tej kopii trwało 1 sek.").arg(QFileInfo(archiwum).size() / 1000));
}

TEST_F(DuzeKopie, PrzedAktualizacjaZReferencyjnymiIDodatkowymPlikiemBezPowtorzen)
{
    const QString dodatkowy = sciezka(QStringLiteral("inny/orba"));
    zapisz(dodatkowy, "program");
    const QString powtorzony = sciezka(QStringLiteral("inny/KONTRAHENCI.DAT"));
    zapisz(powtorzony, "inny");
    EXPECT_EQ(nazwy(PlikiDuzejKopii(QStringLiteral("Programy QOR"), powtorzony, false)).count(QStringLiteral("Kontrahenci.dat")), 0);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // "Pora wykonać kopię zapasową..." yes
    ASSERT_TRUE(ZrobDuzaKopie(QStringLiteral("Programy QOR"), dodatkowy, true, true, true));
    const QStringList w = wpisy(OstatniaDuzaKopia());
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w.first(), QStringLiteral("orba"));
    EXPECT_TRUE(w.contains(QStringLiteral("Kody.dat")));
    EXPECT_TRUE(w.contains(QStringLiteral("Kontrahenci.dat")));
    EXPECT_TRUE(odpowiadacz.komunikaty().first().startsWith(QStringLiteral("Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?\r\n")));

    // An extra file without a label: that file and the settings files only.
    EXPECT_EQ(nazwy(PlikiDuzejKopii(QString(), dodatkowy, true)),
              (QStringList{QStringLiteral("orba"), QStringLiteral("qor.ini"), QStringLiteral("rejestr-maszyny.ini"),
                           QStringLiteral("rejestr-uzytkownika.ini"), QStringLiteral("wyjatki.nip")}));
}

// The map's own saved data (no data kind) go into a big copy from the data folder, and a restore
// puts them back there; the shipped file alone, a data kind's name and other files are not taken.
TEST_F(DuzeKopie, WlasneKopieDanychMapyWKopiiIOdtwarzaneDoFolderuDanych)
{
    const QString wydanie = QDir(srodowisko().folderProgramu()).absolutePath() + QLatin1Char('/');
    QDir().mkpath(wydanie);
    zapisz(wydanie + QStringLiteral("woj1999.dat"), "wydane");
    zapisz(wydanie + QStringLiteral("punkty.dat"), "wydane punkty"); // shipped only: not the user's
    zapisz(wydanie + QStringLiteral("Faktury.dat"), "wydane");       // a data kind's name
    zapisz(program + QStringLiteral("woj1999.dat"), "zmienione przez użytkownika");
    zapisz(program + QStringLiteral("notatki.dat"), "obcy"); // nothing shipped of that name
    const QStringList w = nazwy(PlikiDuzejKopii(QString(), QString(), false));
    EXPECT_EQ(w.count(QStringLiteral("woj1999.dat")), 1) << w.join(u',').toStdString();
    EXPECT_FALSE(w.contains(QStringLiteral("punkty.dat")));
    EXPECT_FALSE(w.contains(QStringLiteral("notatki.dat")));
    EXPECT_EQ(w.count(QStringLiteral("Faktury.dat")), 1);
    EXPECT_EQ(CelOdtwarzania(QStringLiteral("woj1999.dat")), srodowisko().plikDoZapisu(QStringLiteral("woj1999.dat")));
    EXPECT_TRUE(CelOdtwarzania(QStringLiteral("notatki.dat")).isEmpty());
}

TEST_F(DuzeKopie, SzukaTylkoPlikowRodzajowZnanychWRejestrze)
{
    // Kind 8 was used somewhere (its value is recorded) and its file has moved; kind 10 was
    // never recorded. Both files lie in a subfolder of a searched folder ("c:\qor\").
    const QString gdzies = srodowisko().sciezkaWindows(QStringLiteral("c:\\qor\\stare\\dane\\"));
    QDir().mkpath(gdzies);
    zapisz(gdzies + DomyslnaNazwaPliku(8), "konta");
    zapisz(gdzies + DomyslnaNazwaPliku(10), "aplikacje");
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), NazwaWartosciRodzaju(8),
                    sciezka(QStringLiteral("nie ma/")) + DomyslnaNazwaPliku(8));
    odpowiadacz.ustawDomyslna(QStringLiteral("uwaga"), 1); // "Znalazłem plik z danymi. Czy mam go otworzyć?" yes
    const QStringList w = nazwy(PlikiDuzejKopii(QString(), QString(), false));
    EXPECT_TRUE(w.contains(DomyslnaNazwaPliku(8))) << w.join(u',').toStdString();
    EXPECT_FALSE(w.contains(DomyslnaNazwaPliku(10))) << w.join(u',').toStdString();
}

TEST_F(DuzeKopie, OdmowaZapisujeDzisiajINicNieRobi)
{
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    EXPECT_FALSE(ZrobDuzaKopie(QStringLiteral("Programy QOR"), QString(), true, true, true));
    EXPECT_TRUE(SzukajKopii().isEmpty());
    EXPECT_EQ(wartosc(KluczOstatniejKopii, "Kopia zapasowa - data"), QString::number(DzienNaLiczbe(QDate(2024, 1, 31))));
    EXPECT_TRUE(wartosc(KluczOstatniejKopii, "Kopia zapasowa").isEmpty());
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("raport.txt")));

    // Big copies off: the same without a question.
    UstawieniaKopii().DuzeKopie = false;
    EXPECT_FALSE(ZrobDuzaKopie(QString(), QString(), true, true, false));
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(SzukajKopii().isEmpty());
}

TEST_F(DuzeKopie, DwieKopieWJednejSekundzieMajaDwieNazwyObieZnajdowane)
{
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, false));
    const QString pierwsza = OstatniaDuzaKopia();
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, false));
    const QString druga = OstatniaDuzaKopia();
    EXPECT_NE(pierwsza, druga);
    EXPECT_TRUE(
        QFileInfo(druga).fileName().contains(QRegularExpression(QStringLiteral("^qorKopiaZapasowa_20240131_235959_\\d{1,2}\\.qor$"))))
        << druga.toStdString();
    zapisz(dokumenty + QStringLiteral("stara qorKopia.cab"), "x");
    zapisz(dokumenty + QStringLiteral("qorKopiaZapasowa.qor57"), "x"); // the old form is not listed
    EXPECT_EQ(nazwy(SzukajKopii()), nazwy({pierwsza, druga, dokumenty + QStringLiteral("stara qorKopia.cab")}));
    EXPECT_EQ(SzukajKopii().first(), dokumenty + QStringLiteral("stara qorKopia.cab")); // "*.cab" first
}

TEST_F(DuzeKopie, NieudanaKopiaNieZostawiaArchiwumAniWpisu)
{
    QByteArray losowe(20000, '\0');
    QRandomGenerator g(5);
    for (char& c : losowe) c = char(g.bounded(256));
    zapisz(program + QStringLiteral("Towary.dat"), losowe);
    {
        test::LimitRozmiaruPliku limit(8000); // the archive cannot be written whole
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(ZrobDuzaKopie(QString(), QString(), false, true, false));
    }
    EXPECT_TRUE(QDir(dokumenty).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(wartosc(KluczOstatniejKopii, "Kopia zapasowa").isEmpty());
    EXPECT_TRUE(wartosc(KluczOstatniejKopii, "Kopia zapasowa - data").isEmpty());
    EXPECT_EQ(raport().last(), QStringLiteral("Cabber: ERROR"));
    // The message gives the reason, in Polish.
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Nie udało się wykonać kopii zapasowej!\r\n")))
        << odpowiadacz.komunikaty()[0].toStdString();
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].contains(QStringLiteral("Nie udało się utworzyć archiwum")))
        << odpowiadacz.komunikaty()[0].toStdString();
    for (const char* angielski : {"Could not", "Unknown error", "cabinet"})
        EXPECT_FALSE(odpowiadacz.komunikaty()[0].contains(QLatin1String(angielski))) << angielski;
    EXPECT_TRUE(OstatniaDuzaKopia().isEmpty() || !QFileInfo::exists(OstatniaDuzaKopia()));
}

TEST_F(DuzeKopie, ZabityWPolowieNieZostawiaArchiwum)
{
    // A large folder: 24 MB that does not compress, so the copy takes a while.
    QByteArray losowe(24 * 1024 * 1024, '\0');
    quint32 x = 12345;
    for (char& c : losowe) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    zapisz(program + QStringLiteral("Faktury.dat"), losowe);
    int rura[2];
    ASSERT_EQ(::pipe(rura), 0);
    const pid_t dziecko = ::fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
        ::close(rura[0]);
        bool dano = false;
        UstawPostepDuzejKopii([&](qint64 z, qint64 w) {
            if (!dano && z > w / 3) {
                dano = true;
                const char c = 'x';
                (void)!::write(rura[1], &c, 1);
                for (;;) ::pause(); // halfway: wait for the end
            }
        });
        ZrobDuzaKopie(QString(), QString(), false, false, false);
        ::_exit(0);
    }
    ::close(rura[1]);
    char c = 0;
    const ssize_t n = ::read(rura[0], &c, 1); // blocks until the child is halfway
    ::close(rura[0]);
    ::kill(dziecko, SIGKILL);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    ASSERT_EQ(n, 1);
    EXPECT_TRUE(WIFSIGNALED(stan));
    EXPECT_TRUE(SzukajKopii().isEmpty());
    EXPECT_TRUE(QDir(dokumenty).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(dokumenty).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    EXPECT_TRUE(wartosc(KluczOstatniejKopii, "Kopia zapasowa").isEmpty());
}

// Old big copies go as the options say: at once, after a "Tak", or never; the copy just made and
// copies younger than KasujDuzePoDniach always stay.
TEST_F(DuzeKopie, StareKopieUsuwaneJakUstawiono)
{
    struct Przypadek {
        const char* nazwa;
        bool automatycznie, zapytaj;
        QVariant odpowiedz; // to the question, when one comes
        bool usunieta;
    };
    const Przypadek przypadki[] = {
        {"automatycznie", true, false, QVariant(), true}, {"zapytaj, Tak", false, true, 1, true},
        {"zapytaj, Nie", false, true, 2, false},          {"zapytaj, bez odpowiedzi", false, true, QStringLiteral("czas"), false},
        {"nie usuwaj", false, false, QVariant(), false},
    };
    auto postarz = [](const QString& p, const QDateTime& kiedy) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(kiedy, QFileDevice::FileModificationTime);
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const QString& k : SzukajKopii()) QFile::remove(k);
        const QString stara = dokumenty + QStringLiteral("qorKopiaZapasowa_20231201_100000.qor");
        const QString mloda = dokumenty + QStringLiteral("qorKopiaZapasowa_20240120_100000.qor");
        zapisz(stara, "stara");
        zapisz(mloda, "młoda");
        postarz(stara, QDateTime(QDate(2023, 12, 1), QTime(10, 0)));
        postarz(mloda, QDateTime(QDate(2024, 1, 20), QTime(10, 0)));
        UstawieniaKopii().KasujDuzeAutomatycznie = p.automatycznie;
        UstawieniaKopii().KasujDuzeZapytaj = p.zapytaj;
        UstawieniaKopii().KasujDuzePoDniach = 21;
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // "wykonana pomyślnie"
        if (p.odpowiedz.isValid()) odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("uwaga"));
        ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, true, false));
        EXPECT_EQ(QFileInfo::exists(stara), !p.usunieta);
        EXPECT_TRUE(QFileInfo::exists(mloda));
        EXPECT_TRUE(QFileInfo::exists(OstatniaDuzaKopia()));
        const QString pytania = odpowiadacz.komunikaty().join(u'|');
        EXPECT_EQ(pytania.contains(QStringLiteral("?Czy usunąć stare kopie zapasowe?")), p.zapytaj) << pytania.toStdString();
        if (p.usunieta) EXPECT_TRUE(pytania.contains(QStringLiteral("Usunąłem stare kopie zapasowe.\r\nLiczba usuniętych plików: 1")));
    }
}

TEST_F(DuzeKopie, KopiaCoNDniNalezna)
{
    struct Przypadek {
        const char* nazwa;
        QString zapisana; // "Kopia zapasowa - data"; empty: none yet
        int coDni;
        bool duze, nalezna;
    };
    const qint64 dzis = DzienNaLiczbe(QDate(2024, 1, 31));
    const Przypadek przypadki[] = {
        {"nigdy", QString(), 14, true, false},
        {"13 dni temu", QString::number(dzis - 13), 14, true, false},
        {"14 dni temu", QString::number(dzis - 14), 14, true, true},
        {"duże kopie wyłączone", QString::number(dzis - 40), 14, false, false},
        {"co 1 dzień, wczoraj", QString::number(dzis - 1), 1, true, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczOstatniejKopii), QStringLiteral("Kopia zapasowa - data"),
                        p.zapisana);
        UstawieniaKopii().DuzeKopieCoDni = p.coDni;
        UstawieniaKopii().DuzeKopie = p.duze;
        EXPECT_EQ(DuzaKopiaNalezna(), p.nalezna);
    }
    // None recorded yet: the days count from today.
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczOstatniejKopii), QStringLiteral("Kopia zapasowa - data"), QString());
    UstawieniaKopii().DuzeKopie = true;
    EXPECT_FALSE(DuzaKopiaNalezna());
    EXPECT_EQ(wartosc(KluczOstatniejKopii, "Kopia zapasowa - data"), QString::number(dzis));
}

// No data file: nothing is written and nothing reported as made.
TEST_F(DuzeKopie, BezPlikowDanychNieMaKopii)
{
    for (const QString& n :
         {QStringLiteral("Kontrahenci.dat"), QStringLiteral("Faktury.dat"), QStringLiteral("Użytkownicy.dat"), QStringLiteral("Kody.dat")})
        QFile::remove(program + n);
    EXPECT_FALSE(ZrobDuzaKopie(QString(), QString(), false, true, true));
    EXPECT_TRUE(SzukajKopii().isEmpty());
    EXPECT_TRUE(QDir(dokumenty).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(wartosc(KluczOstatniejKopii, "Kopia zapasowa").isEmpty());
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0],
              QStringLiteral(
                  "Nie udało się wykonać kopii zapasowej!\r\nNie ma czego zapisać w kopii zapasowej: nie znalazłem żadnego pliku danych."));
    EXPECT_EQ(BladDuzejKopii(), QStringLiteral("Nie ma czego zapisać w kopii zapasowej: nie znalazłem żadnego pliku danych."));
}

// Every data file the build generates is a kind's file under exactly its name (Linux names are
// case-sensitive), so that a big copy with the reference kinds holds each of them.
TEST_F(DuzeKopie, WygenerowanePlikiRodzajowWKopiiZReferencyjnymi)
{
    const QStringList wygenerowane{QStringLiteral("Kody.dat"), QStringLiteral("Miasta.dat"), QStringLiteral("banki.dat"),
                                   QStringLiteral("oddzialy.dat"), QStringLiteral("urzedy.dat")};
    for (const QString& n : wygenerowane) {
        bool jest = false;
        for (int k = 0; k < LiczbaRodzajow; ++k)
            if (DomyslnaNazwaPliku(k) == n) jest = jest || ReferenceKind(k);
        EXPECT_TRUE(jest) << n.toStdString();
        if (QFileInfo::exists(QStringLiteral(OKREVIA_BIN_DIR "/") + n))
            EXPECT_TRUE(QFileInfo(QStringLiteral(OKREVIA_BIN_DIR "/") + n).isFile());
        zapisz(program + n, n.toUtf8());
    }
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, true));
    const QStringList w = wpisy(OstatniaDuzaKopia());
    for (const QString& n : wygenerowane) EXPECT_TRUE(w.contains(n)) << n.toStdString();
}

// At start, once the data are loaded, the due copy is offered, and only with data files to hold.
TEST_F(DuzeKopie, KopiaCoNDniPrzyStarcie)
{
    for (const bool zDanymi : {false, true}) {
        SCOPED_TRACE(zDanymi ? "z plikami danych" : "bez plików danych");
        if (!zDanymi) {
            for (const QString& n : {QStringLiteral("Kontrahenci.dat"), QStringLiteral("Faktury.dat"), QStringLiteral("Użytkownicy.dat")})
                QFile::rename(program + n, program + n + QStringLiteral(".bok"));
        } else {
            for (const QString& n : {QStringLiteral("Kontrahenci.dat"), QStringLiteral("Faktury.dat"), QStringLiteral("Użytkownicy.dat")})
                QFile::rename(program + n + QStringLiteral(".bok"), program + n);
        }
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczOstatniejKopii), QStringLiteral("Kopia zapasowa - data"),
                        QString::number(DzienNaLiczbe(QDate(2024, 1, 31)) - 20));
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // "Pora wykonać kopię zapasową..." yes
        WyczyscHaki();
        ZarejestrujKopieZapasowe();
        ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
        UruchomKoniec();
        WyczyscHaki();
        const QString k = odpowiadacz.komunikaty().join(u'|');
        EXPECT_EQ(k.contains(QStringLiteral("Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?")), zDanymi) << k.toStdString();
        EXPECT_EQ(SzukajKopii().size(), zDanymi ? 1 : 0);
    }
}

} // namespace
