// Data kinds, where their files are found, and the log helpers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QStringList splash;
void zapamietaj(const QString& t) { splash << t; }

QString rejestr(KorzenRejestru k, const char* nazwa)
{
    return Rejestr::Czytaj(k, QString::fromUtf8(KluczSciezek), QString::fromUtf8(nazwa)).toString();
}

class PlikiDanych : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
        // The data folder (the user's, apart from the program's read-only folder).
        program = QDir::cleanPath(srodowisko().folderDanych());
        QDir().mkpath(program);
        splash.clear();
        ObslugaSplash o;
        o.komunikat = zapamietaj;
        UstawObslugeSplash(o);
    }
    QString utworz(const QString& p, const QByteArray& b = QByteArray(6, '\0'))
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return p;
    }
    QString program;
};

} // namespace

TEST_F(PlikiDanych, TableOfKinds)
{
    ASSERT_EQ(DataKinds().size(), 44u);
    std::set<QString> wartosci, pliki;
    for (int k = 0; k < LiczbaRodzajow; ++k) {
        wartosci.insert(NazwaWartosciRodzaju(k));
        pliki.insert(DomyslnaNazwaPliku(k).toLower());
        EXPECT_TRUE(cp1250::daSieZakodowac(DomyslnaNazwaPliku(k).at(0)));
    }
    EXPECT_EQ(wartosci.size(), 44u);
    EXPECT_EQ(pliki.size(), 44u);
    EXPECT_EQ(NazwaWartosciRodzaju(9), QStringLiteral("tts_Kody_Pocztowe"));
    EXPECT_EQ(DomyslnaNazwaPliku(3), QStringLiteral("Użytkownicy.dat"));
    EXPECT_EQ(DomyslnaNazwaPliku(43), QStringLiteral("Stałe trasy.dat"));
    QList<int> ref;
    for (int k = 0; k < LiczbaRodzajow; ++k)
        if (ReferenceKind(k)) ref << k;
    EXPECT_EQ(ref, QList<int>({0, 9, 12, 24, 25, 32, 41, 42}));
    EXPECT_FALSE(ReferenceKind(44));
}

TEST_F(PlikiDanych, DataFolderAvoidsTheDesktop)
{
    EXPECT_EQ(DataFolder(), program + QLatin1Char('/'));
    const QString pulpit = QDir::cleanPath(srodowisko().folderPulpitu());
    QDir().mkpath(pulpit);
    srodowisko().ustawFolderProgramu(pulpit);
    // The data folder is the user's data folder wherever the program lies.
    EXPECT_EQ(DataFolder(), program + QLatin1Char('/'));
    EXPECT_NE(DataFolder(), pulpit + QLatin1Char('/'));
}

TEST_F(PlikiDanych, KindWithNothingAnywhereGoesToTheDataFolder)
{
    const QString p = ResolveDataPath(9, QString(), true);
    EXPECT_EQ(p, program + QStringLiteral("/Kody.dat"));
    EXPECT_EQ(rejestr(KorzenRejestru::Maszyna, "tts_Kody_Pocztowe"), p);
    EXPECT_EQ(rejestr(KorzenRejestru::Uzytkownik, "tts_Kody_Pocztowe"), p);
    EXPECT_EQ(DataPaths().at(9), p);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_EQ(splash.last(), QStringLiteral("Zakończyłem wyszukiwanie..."));
}

TEST_F(PlikiDanych, RegistryFolderThatNoLongerExists)
{
    const QString stary = sciezka(QStringLiteral("stary/folder/Moje kody.dat"));
    struct Przypadek {
        bool plikWDanych;
        bool szukaj;
        QString oczekiwany;
    };
    const Przypadek przypadki[] = {
        {true, false, program + QStringLiteral("/Moje kody.dat")},
        {false, false, program + QStringLiteral("/Kody.dat")},
        {false, true, program + QStringLiteral("/Kody.dat")},
    };
    for (const auto& p : przypadki) {
        QFile::remove(program + QStringLiteral("/Moje kody.dat"));
        if (p.plikWDanych) utworz(program + QStringLiteral("/Moje kody.dat"));
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"), stary);
        Rejestr::Usun(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
        EXPECT_EQ(ResolveDataPath(9, QStringLiteral("inny.dat"), p.szukaj), p.oczekiwany);
    }
}

TEST_F(PlikiDanych, MachineValueComesFirstAndWindowsPathsAreMapped)
{
    const QString m = utworz(srodowisko().sciezkaWindows(QStringLiteral("c:\\firma\\Kody.dat")));
    utworz(sciezka(QStringLiteral("uzytk/Kody.dat")));
    Rejestr::Zapisz(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"),
                    QStringLiteral("c:\\firma\\Kody.dat"));
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"),
                    sciezka(QStringLiteral("uzytk/Kody.dat")));
    EXPECT_EQ(QFileInfo(ResolveDataPath(9, QString(), true)).canonicalFilePath(), QFileInfo(m).canonicalFilePath());
    // A folder alone in the given name takes the default file name.
    Rejestr::Usun(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
    Rejestr::Usun(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
    EXPECT_EQ(ResolveDataPath(9, sciezka(QStringLiteral("uzytk/")), false), sciezka(QStringLiteral("uzytk/Kody.dat")));
}

TEST_F(PlikiDanych, OneFileFoundElsewhereIsOfferedWithAQuestion)
{
    const QString znaleziony = utworz(program + QStringLiteral("/kopie/2023/KODY.DAT"));
    for (int odpowiedz : {1, 2}) {
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(odpowiedz, QStringLiteral("uwaga"));
        const QString p = ResolveDataPath(9, QString(), true);
        EXPECT_EQ(p, odpowiedz == 1 ? znaleziony : program + QStringLiteral("/Kody.dat"));
        ASSERT_EQ(odpowiadacz.zapytania().size(), 1);
        const Zapytanie& z = odpowiadacz.zapytania().first();
        EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(),
                  znaleziony + QStringLiteral(": Znalazłem plik z danymi. Czy mam go otworzyć?"));
        EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(),
                  QStringLiteral("Ten plik znajduje się w nieoczekiwanej lokalizacji. Prawdopodobnie jednak zawiera potrzebne "
                                 "dane.\r\nNaciśnij OK, aby otworzyć tę bazę. Naciśnij Anuluj, aby zostawić ten plik w "
                                 "spokoju i wybrać inną lokalizację dla nowej, pustej bazy."));
        EXPECT_EQ(rejestr(KorzenRejestru::Maszyna, "tts_Kody_Pocztowe"), p);
        Rejestr::Usun(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
        Rejestr::Usun(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
    }
    ASSERT_GE(splash.size(), 3);
    EXPECT_EQ(splash[0], QStringLiteral("Szukam Kody.dat...|w ") + program);
}

TEST_F(PlikiDanych, SeveralFilesFoundAreOfferedInThePickDialog)
{
    const QString a = utworz(program + QStringLiteral("/a/Kody.dat"));
    const QString b = utworz(srodowisko().sciezkaWindows(QStringLiteral("c:\\qor\\stare\\Kody.dat")));
    struct Przypadek {
        int wybor;
        int odpowiedz;
        int pytania;
    };
    for (const Przypadek& p : {Przypadek{1, 1, 2}, Przypadek{-1, 1, 1}, Przypadek{0, 2, 2}}) {
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(p.wybor, QStringLiteral("wybierzZListy"));
        odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("uwaga"));
        const QString wynik = ResolveDataPath(9, QString(), true);
        ASSERT_EQ(odpowiadacz.zapytania().size(), p.pytania);
        const Zapytanie& z = odpowiadacz.zapytania().first();
        EXPECT_EQ(z.rodzaj, QStringLiteral("wybierzZListy"));
        EXPECT_EQ(z.pole(QStringLiteral("tytulOkna")).toString(), QStringLiteral("Wybierz plik, który chcesz użyć!"));
        EXPECT_EQ(z.pole(QStringLiteral("tytul")).toString(), QStringLiteral("Pliki baz danych"));
        const QStringList pozycje = z.pole(QStringLiteral("pozycje")).toStringList();
        ASSERT_EQ(pozycje.size(), 2);
        EXPECT_TRUE(pozycje[0].startsWith(QStringLiteral("plik ") + a + QStringLiteral("<br>zajmuje 6 B<br>ostatnio zapisany: ")));
        const QString oczekiwany = p.wybor == 1 && p.odpowiedz == 1 ? QFileInfo(b).absoluteFilePath()
                                                                    : program + QStringLiteral("/Kody.dat");
        EXPECT_EQ(QDir::cleanPath(wynik), QDir::cleanPath(oczekiwany));
        Rejestr::Usun(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
        Rejestr::Usun(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Kody_Pocztowe"));
    }
}

TEST_F(PlikiDanych, SearchIsDepthFirstAndFlatOnRequest)
{
    utworz(sciezka(QStringLiteral("s/x.dat")));
    utworz(sciezka(QStringLiteral("s/a/x.dat")));
    utworz(sciezka(QStringLiteral("s/a/b/X.DAT")));
    utworz(sciezka(QStringLiteral("s/c/x.dat")));
    utworz(sciezka(QStringLiteral("s/c/y.dat")));
    QStringList w;
    SearchDataFile(QStringLiteral("x.dat"), sciezka(QStringLiteral("s")) + QStringLiteral(";/nie/ma;") + sciezka(QStringLiteral("s/a")), w);
    EXPECT_EQ(w, QStringList({sciezka(QStringLiteral("s/x.dat")), sciezka(QStringLiteral("s/a/x.dat")),
                              sciezka(QStringLiteral("s/a/b/X.DAT")), sciezka(QStringLiteral("s/c/x.dat"))}));
    QStringList plasko;
    SearchDataFile(QStringLiteral("x.dat"), sciezka(QStringLiteral("s")), plasko, true);
    EXPECT_EQ(plasko, QStringList({sciezka(QStringLiteral("s/x.dat"))}));
    // A link back to a parent folder does not make the search go round.
    ASSERT_TRUE(QFile::link(sciezka(QStringLiteral("s")), sciezka(QStringLiteral("s/a/petla"))));
    QStringList z;
    SearchDataFile(QStringLiteral("x.dat"), sciezka(QStringLiteral("s")), z);
    EXPECT_EQ(z.size(), 4);
}

TEST_F(PlikiDanych, KindsOfFilesAndCurrentPaths)
{
    DataPaths()[9] = QStringLiteral("/dane/Kody.dat");
    DataPaths()[41] = QStringLiteral("/inne/Miasta.dat");
    DataPaths()[2] = QStringLiteral("/x/kody.DAT"); // same file name: the last kind wins
    EXPECT_EQ(KindOfFile(QStringLiteral("c:\\kopia\\KODY.dat")), 9);
    EXPECT_EQ(KindOfFile(QStringLiteral("Miasta.dat")), 41);
    EXPECT_EQ(KindOfFile(QStringLiteral("nic.dat")), 0);
    EXPECT_EQ(KindOfFile(QString()), 0);
    EXPECT_EQ(KindLabel(QStringLiteral("Miasta.dat")), QStringLiteral("tts_Miasta"));
    EXPECT_EQ(KindLabel(QStringLiteral("nic.dat")), QStringLiteral("(nieznany plik!)"));
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("Miasta.dat")), QStringLiteral("/inne/Miasta.dat"));

    const QString ini = srodowisko().plikUstawien();
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("QOR.INI")), ini);
    const QString folderIni = QFileInfo(ini).path() + QLatin1Char('/');
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("wyjatki.nip")), folderIni + QStringLiteral("wyjatki.nip"));
    Ustawienia::ZapiszIni(QStringLiteral("Odsetki"), QStringLiteral("Plik"), sciezka(QStringLiteral("stopy.dat")));
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("stopy.dat")), sciezka(QStringLiteral("stopy.dat")));
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("odsetki.dat")), QString());
    EXPECT_EQ(CurrentPathOfFile(QStringLiteral("zadne.dat")), QString());
}

TEST_F(PlikiDanych, LogLines)
{
    const QString p = sciezka(QStringLiteral("log/zdarzenia.txt"));
    QDir().mkpath(QFileInfo(p).path());
    EXPECT_FALSE(AppendLine(QString(), QStringLiteral("x")));
    EXPECT_TRUE(AppendLine(p, QStringLiteral("zażółć")));
    EXPECT_TRUE(AppendLine(p, QStringLiteral("dwa")));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cp1250::koduj(QStringLiteral("zażółć\r\ndwa\r\n")));
    EXPECT_THROW(AppendLine(sciezka(QStringLiteral("brak/folderu/x.txt")), QStringLiteral("x")), EFileError);

    EXPECT_TRUE(AppendTimestampedLine(QStringLiteral("raport.txt"), QStringLiteral("kopia")));
    QFile r(program + QStringLiteral("/raport.txt"));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), QByteArray("31-01-2024 23:59:59 - kopia\r\n"));

    srodowisko().ustawPlikProgramu(program + QStringLiteral("/orba.exe"));
    EventReport().clear();
    LogEvent(QStringLiteral("start"));
    LogEvent(QStringLiteral("koniec"));
    EXPECT_EQ(EventReport(), QStringLiteral("31-01-2024 23:59:59 - start\r\n31-01-2024 23:59:59 - koniec\r\n"));
    QFile l(program + QStringLiteral("/orba.exe.log"));
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), QByteArray("31-01-2024 23:59:59 - start\r\n31-01-2024 23:59:59 - koniec\r\n"));
    srodowisko().ustawPlikProgramu(QString());
}

TEST_F(PlikiDanych, SummaryOfAListDescribesTheFileOnDisk)
{
    const QString p = utworz(program + QStringLiteral("/Towary.dat"), QByteArray(1500, '\0'));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)), QFileDevice::FileModificationTime);
    f.close();
    tQorList l;
    l.FileName = p;
    l.Add(new tQorObject);
    EXPECT_EQ(l.SummaryText(), QStringLiteral("baza zawiera 1 pozycji\r\nplik ") + p +
                                   QStringLiteral("\r\nzajmuje 1,46 kB\r\nostatnio zapisany: środa, 1 maja 2024 9:05:07"));
}

namespace {
QList<Kursor> kursory;
void zapiszKursor(Kursor k) { kursory << k; }
} // namespace

TEST_F(PlikiDanych, SearchCursorGivesBackTheOuterOne)
{
    kursory.clear();
    ObslugaKursora o;
    o.ustaw = zapiszKursor;
    UstawObslugeKursora(o);
    {
        ZajetyKursor zajety;
        QStringList w;
        SearchDataFile(QStringLiteral("x.dat"), program, w);
        EXPECT_EQ(BiezacyKursor(), Kursor::Zajety);
    }
    UstawObslugeKursora({});
    EXPECT_EQ(kursory, QList<Kursor>({Kursor::Zajety, Kursor::Szukanie, Kursor::Zajety, Kursor::Normalny}));
}
