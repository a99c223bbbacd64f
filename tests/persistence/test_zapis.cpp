// Loading with recovery and saving with questions; a save killed halfway leaves a whole file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/generyczne.h"
#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void zapisz(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// A narrow list image of n tQorObject items (id 101): 6 + 2n bytes.
QByteArray obiekty(int n)
{
    QByteArray b;
    b += char(n & 0xFF);
    b += char(n >> 8);
    b += char(n & 0xFF);
    b += char(n >> 8);
    b += QByteArray(2, '\0');
    for (int i = 0; i < n; ++i) b += hex("6500");
    return b;
}

void dodajObiekty(tQorList& l, int n)
{
    for (int i = 0; i < n; ++i) l.Add(new tQorObject);
}

class Zapis : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
        dane = sciezka(QStringLiteral("dane"));
        QDir().mkpath(dane);
        plik = dane + QStringLiteral("/Faktury.dat");
        QDir().mkpath(srodowisko().folderProgramu());
    }
    QStringList uwagi() const { return odpowiadacz.komunikaty(); }
    QList<Zapytanie> pytania() const { return odpowiadacz.zapytania(QStringLiteral("uwaga")); }
    QString dane, plik;
};

} // namespace

TEST_F(Zapis, LoadSetsTheFileFieldsAndKeepsNonEmptyLists)
{
    zapisz(plik, obiekty(3));
    tQorList l;
    EXPECT_TRUE(l.LoadFromFile(plik, false));
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.FileName, plik);
    EXPECT_EQ(l.FileSize, 12);
    EXPECT_DOUBLE_EQ(l.FileDate, DataNaLiczbe(QFileInfo(plik).lastModified()));
    EXPECT_TRUE(l.LoadFromFile(plik, true)) << "kept as it is";
    EXPECT_EQ(l.Count(), 3);
    EXPECT_TRUE(l.LoadFromFile(plik, false));
    EXPECT_EQ(l.Count(), 6) << "appended";
    tQorList m;
    EXPECT_FALSE(m.LoadFromFile(dane + QStringLiteral("/brak.dat"), false));
    EXPECT_TRUE(pytania().isEmpty());
}

TEST_F(Zapis, DamagedFileLoadsWhatItCanAndIsCopiedAside)
{
    // Two records, then a third cut inside its text.
    zapisz(plik, hex("0300 0300 0000 6500 6500 C702 0500 6162"));
    const QString poprzedni = QDir::currentPath();
    QDir::setCurrent(sciezka(QString()));
    tQorList l;
    const bool wynik = l.LoadFromFile(plik, false);
    QDir::setCurrent(poprzedni);
    EXPECT_FALSE(wynik);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(LastDataError(), QStringLiteral("Stream read error"));
    ASSERT_EQ(pytania().size(), 1);
    EXPECT_EQ(pytania()[0].pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową."));
    EXPECT_EQ(pytania()[0].pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Stream read error"));
    // The copy is in the user's data folder, not in the current folder.
    EXPECT_TRUE(QDir(sciezka(QString())).entryList({QStringLiteral("_akz_*")}).isEmpty());
    const QString folderDanych = srodowisko().folderDanych();
    const QStringList kopie = QDir(folderDanych).entryList({QStringLiteral("_akz_240131_235959_*Faktury.dat.akz")});
    ASSERT_EQ(kopie.size(), 1);
    const int los = kopie[0].mid(19, kopie[0].size() - 19 - QStringLiteral("Faktury.dat.akz").size()).toInt();
    EXPECT_GE(los, 0);
    EXPECT_LE(los, 78);
    EXPECT_EQ(czytaj(folderDanych + QLatin1Char('/') + kopie[0]), czytaj(plik));
    EXPECT_TRUE(l.FileName.isEmpty());
}

TEST_F(Zapis, MissingFolderQuestions)
{
    struct Przypadek {
        const char* opis;
        QList<int> odpowiedzi;
        bool wynik;
        bool wFolderze;
        bool wProgramie;
    };
    const Przypadek przypadki[] = {
        {"create the folder", {1, 1}, true, true, false},
        {"save in the program folder", {2, 1}, true, false, true},
        {"neither", {2, 2}, false, false, false},
    };
    for (const auto& p : przypadki) {
        const QString folder = dane + QStringLiteral("/nowy");
        QDir(folder).removeRecursively();
        const QString wProgramie = srodowisko().folderDanych() + QStringLiteral("/Faktury.dat"); // the program's data folder
        QFile::remove(wProgramie);
        odpowiadacz.wyczysc();
        for (int o : p.odpowiedzi) odpowiadacz.dodaj(o, QStringLiteral("uwaga"));
        tQorList l;
        dodajObiekty(l, 1);
        EXPECT_EQ(l.SaveToFile(folder + QStringLiteral("/Faktury.dat"), false), p.wynik) << p.opis;
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/Faktury.dat")), p.wFolderze) << p.opis;
        EXPECT_EQ(QFileInfo::exists(wProgramie), p.wProgramie) << p.opis;
        const auto z = pytania();
        ASSERT_GE(z.size(), 2) << p.opis;
        EXPECT_EQ(z[0].pole(QStringLiteral("naglowek")).toString(),
                  folder + QStringLiteral("/Faktury.dat: taka ścieżka nie istnieje. Zapisanie pliku nie będzie możliwe. "));
        EXPECT_EQ(z[0].pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Czy mam spróbować utworzyć taką ścieżkę?"));
        if (p.wFolderze) {
            EXPECT_EQ(z[1].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Ścieżka została utworzona pomyślnie."));
        } else {
            EXPECT_EQ(z[1].pole(QStringLiteral("szczegoly")).toString(),
                      QStringLiteral("Czy mam spróbować zapisać plik w bieżącym katalogu programu?"));
        }
        if (!p.wynik) {
            EXPECT_TRUE(z.last()
                            .pole(QStringLiteral("naglowek"))
                            .toString()
                            .startsWith(QStringLiteral("Niestety, zapisanie danych nie było możliwe.")));
            EXPECT_FALSE(LastDataError().isEmpty());
        }
        if (p.wProgramie) EXPECT_EQ(l.FileName, wProgramie);
    }
}

TEST_F(Zapis, FileChangedByAnotherProgram)
{
    for (int odpowiedz : {1, 2}) {
        odpowiadacz.wyczysc();
        for (const QString& k : QDir(dane).entryList(QDir::Files)) QFile::remove(dane + QLatin1Char('/') + k);
        zapisz(plik, obiekty(2));
        tQorList l;
        ASSERT_TRUE(l.LoadFromFile(plik, false));
        l.Add(new tQorObject);
        // Another process writes the file meanwhile.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            QFile f(plik);
            const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(obiekty(4)) == 14;
            f.close();
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        odpowiadacz.dodaj(odpowiedz, QStringLiteral("uwaga"));
        const bool wynik = l.SaveToFile(plik, false);
        const auto z = pytania();
        ASSERT_GE(z.size(), 1);
        EXPECT_EQ(z[0].pole(QStringLiteral("klucz")).toString(), QStringLiteral("próbazapisu"));
        EXPECT_TRUE(
            z[0].pole(QStringLiteral("naglowek"))
                .toString()
                .startsWith(QStringLiteral("Wykryłem próbę zapisu danych do pliku, do którego w międzyczasie zapisywała inna aplikacja.")));
        EXPECT_TRUE(z[0].pole(QStringLiteral("szczegoly")).toString().endsWith(QStringLiteral("plik: ") + plik));
        const QString kopia = plik + QStringLiteral(".akz.20240131.235959");
        if (odpowiedz == 1) {
            EXPECT_TRUE(wynik);
            EXPECT_EQ(czytaj(plik), obiekty(3));
            EXPECT_FALSE(QFileInfo::exists(kopia));
        } else {
            EXPECT_FALSE(wynik);
            EXPECT_EQ(czytaj(plik), obiekty(4)) << "the other program's data stay";
            EXPECT_EQ(czytaj(kopia), obiekty(3)) << "this program's data go to the emergency copy";
            ASSERT_EQ(z.size(), 2);
            EXPECT_EQ(z[1].pole(QStringLiteral("naglowek")).toString(),
                      QStringLiteral("Zapisałem awaryjną kopię zapasową.\r\nnazwa pliku: ") + kopia);
            // The copy's name is taken: the next attempt stops with the file error.
            odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
            try {
                l.SaveToFile(plik, false);
                ADD_FAILURE() << "no error";
            } catch (const Blad& e) {
                EXPECT_EQ(e.tekst(), QStringLiteral("File already exists"));
            }
        }
    }
}

TEST_F(Zapis, ShrinkingBelowHalfIsLoggedAndAsked)
{
    // 100-byte file; 40 bytes ask, 50 bytes do not.
    struct Przypadek {
        int elementy;
        int odpowiedz;
        bool pytanie;
        bool zapisany;
    };
    const Przypadek przypadki[] = {{17, 1, true, true}, {17, 2, true, false}, {22, 2, false, true}};
    const QString exce = srodowisko().folderDanych() + QStringLiteral("/exce.txt");
    for (const auto& p : przypadki) {
        odpowiadacz.wyczysc();
        QFile::remove(exce);
        zapisz(plik, obiekty(47));
        ASSERT_EQ(QFileInfo(plik).size(), 100);
        tQorList l;
        dodajObiekty(l, p.elementy);
        odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("uwaga"));
        EXPECT_EQ(l.SaveToFile(plik, false), p.zapisany);
        const int rozmiar = 6 + 2 * p.elementy;
        EXPECT_EQ(QFileInfo(plik).size(), p.zapisany ? rozmiar : 100);
        EXPECT_EQ(QFileInfo::exists(exce), p.pytanie);
        if (!p.pytanie) {
            EXPECT_TRUE(pytania().isEmpty());
            continue;
        }
        const QString druga = QStringLiteral("%1: plik ma 100, zapisywane dane %2 bajtów.").arg(plik).arg(rozmiar);
        EXPECT_EQ(czytaj(exce),
                  cp1250::koduj(QStringLiteral("Plik, który chcesz zapisać, zawiera dużo mniej danych, niż już istniejący plik o "
                                               "tej samej nazwie. Czy mimo wszystko zapisać ten plik?\r\n") +
                                druga + QStringLiteral("\r\n")));
        const auto z = pytania();
        ASSERT_GE(z.size(), 1);
        EXPECT_EQ(z[0].pole(QStringLiteral("szczegoly")).toString(), druga);
        if (!p.zapisany) {
            EXPECT_EQ(LastDataError(), QStringLiteral("Nie zapisuję nowego pliku!"));
            ASSERT_EQ(z.size(), 2);
            EXPECT_TRUE(z[1].pole(QStringLiteral("szczegoly")).toString().endsWith(QStringLiteral("Nie zapisuję nowego pliku!")));
        }
    }
}

TEST_F(Zapis, ReadOnlyFileOffersToClearTheAttribute)
{
    for (int odpowiedz : {1, 2}) {
        odpowiadacz.wyczysc();
        zapisz(plik, obiekty(2));
        QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        EXPECT_EQ(DescribeAttributes(AtrybutyPliku(plik)), QStringLiteral("Plik tylko do odczytu. "));
        tQorList l;
        dodajObiekty(l, 3);
        odpowiadacz.dodaj(odpowiedz, QStringLiteral("uwaga"));
        const bool wynik = l.SaveToFile(plik, false);
        const auto z = pytania();
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(z[0].pole(QStringLiteral("naglowek")).toString(),
                  QStringLiteral("Atrybuty pliku uniemożliwiają zapis do niego. Taka sytuacja powstaje na przykład wtedy, gdy "
                                 "kopiowałeś pliki z płyty CD-ROM."));
        EXPECT_EQ(z[0].pole(QStringLiteral("szczegoly")).toString(),
                  QStringLiteral("Czy usunąć atrybuty uniemożliwiające zapis i kasowanie?\r\nPlik tylko do odczytu.  ") + plik);
        if (odpowiedz == 1) {
            EXPECT_TRUE(wynik);
            EXPECT_EQ(z[1].pole(QStringLiteral("klucz")).toString(), QStringLiteral("wyzerowanEAtrybutyPLiku"));
            EXPECT_EQ(czytaj(plik), obiekty(3));
        } else {
            EXPECT_FALSE(wynik);
            EXPECT_EQ(z[1].pole(QStringLiteral("naglowek")).toString(),
                      QStringLiteral("Niestety, nie udało się zmienić atrybutów pliku. Zapis nie będzie możliwy."));
            EXPECT_EQ(czytaj(plik), obiekty(2)) << "a write-protected file is not replaced";
            EXPECT_TRUE(z.last().pole(QStringLiteral("naglowek")).toString().startsWith(QStringLiteral("Niestety, zapisanie danych")));
        }
        QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(Zapis, AttributeDescriptions)
{
    EXPECT_EQ(DescribeAttributes(0), QString());
    EXPECT_EQ(DescribeAttributes(AtrUkryty | AtrTylkoDoOdczytu | AtrSystemowy | AtrArchiwalny | AtrSkompresowany | AtrFolder),
              QStringLiteral("Plik ukryty. Plik tylko do odczytu. Plik systemowy. Plik archiwalny. Plik skompresowany. Plik folderu. "));
    zapisz(dane + QStringLiteral("/.ukryty.dat"), "x");
    EXPECT_EQ(AtrybutyPliku(dane + QStringLiteral("/.ukryty.dat")), unsigned(AtrUkryty));
    EXPECT_TRUE(FixFileAttributes(dane + QStringLiteral("/.ukryty.dat"))) << "a hidden name does not block writing";
    EXPECT_TRUE(FixFileAttributes(dane + QStringLiteral("/brak.dat")));
    EXPECT_TRUE(pytania().isEmpty());
}

TEST_F(Zapis, SmallCopyRunsOnTheOldFileFirst)
{
    zapisz(plik, obiekty(2));
    QByteArray widziane;
    UstawAkcjeMalejKopii([&](const QString& p) { widziane = czytaj(p); });
    tQorList l;
    dodajObiekty(l, 2);
    l.Add(new tQorObject);
    EXPECT_TRUE(l.SaveToFile(plik, true));
    EXPECT_EQ(widziane, obiekty(2));
    widziane.clear();
    EXPECT_TRUE(l.SaveToFile(plik, false));
    EXPECT_TRUE(widziane.isEmpty());
}

TEST_F(Zapis, UnwritableTargetFailsAndLeavesNoTemporaryFile)
{
    zapisz(plik, obiekty(2));
    QString blad;
    EXPECT_FALSE(ZapiszPlikBezpiecznie(dane + QStringLiteral("/brak/x.dat"), "abc", &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_FALSE(ZapiszPlikBezpiecznie(dane, "abc", &blad)) << "a folder is not replaced";
    EXPECT_TRUE(QFileInfo(dane).isDir());
    EXPECT_TRUE(ZapiszPlikBezpiecznie(plik, "abc", &blad));
    EXPECT_EQ(czytaj(plik), QByteArray("abc"));
    EXPECT_EQ(QDir(dane).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Faktury.dat")}));
}

TEST_F(Zapis, SaveOfAnUnreadReferenceListKeepsItsRecords)
{
    zapisz(plik, obiekty(5));
    tQorList l;
    l.FileName = plik;
    l.NotLoaded = true;
    EXPECT_TRUE(l.Save());
    EXPECT_EQ(czytaj(plik), obiekty(5));
    EXPECT_TRUE(pytania().isEmpty());
}

TEST_F(Zapis, KilledSaveLeavesTheOldOrTheNewFile)
{
    // Two large images of different sizes; a child saves them in turn until it is killed.
    auto lista = [](int n, const QString& tekst) {
        auto l = std::make_unique<tQorGenericLIst>();
        for (int i = 0; i < n; ++i) {
            auto* g = new TqorGenericItem;
            for (int k = 0; k < 11; ++k) g->S[k] = tekst;
            g->I[0] = i;
            l->Add(g);
        }
        return l;
    };
    auto a = lista(20000, QStringLiteral("pierwsza wersja danych"));
    auto b = lista(20000, QStringLiteral("druga wersja"));
    tQorStream sa, sb;
    a->Store(sa);
    b->Store(sb);
    const QByteArray obrazA = sa.Data(), obrazB = sb.Data();
    ASSERT_GT(obrazA.size(), obrazB.size() / 2);
    ASSERT_GT(obrazB.size(), obrazA.size() / 2);
    zapisz(plik, obrazA);

    auto* los = QRandomGenerator::global();
    int widzianeA = 0, widzianeB = 0;
    for (int proba = 0; proba < 12; ++proba) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                tQorGenericLIst& l = i % 2 ? *a : *b;
                l.FileDate = 0; // no conflict question in the child
                l.SaveToFile(plik, false);
            }
        }
        ::usleep(useconds_t(5000 + los->bounded(60000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const QByteArray teraz = czytaj(plik);
        const bool cala = teraz == obrazA || teraz == obrazB;
        ASSERT_TRUE(cala) << "attempt " << proba << ": " << teraz.size() << " bytes";
        (teraz == obrazA ? widzianeA : widzianeB)++;
        tQorGenericLIst sprawdz;
        EXPECT_TRUE(sprawdz.LoadFromFile(plik, false));
        EXPECT_EQ(sprawdz.Count(), 20000);
    }
    // Temporary files of killed saves may stay behind; they are never taken for the data file.
    EXPECT_EQ(widzianeA + widzianeB, 12);
}

// The data folder cannot take a file when a plain file stands in its place.
void ZablokujFolderDanych()
{
    const QString folder = srodowisko().folderDanych();
    QDir(folder).removeRecursively();
    QFile f(folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST_F(Zapis, CopyOfAnUnreadableFileGoesNextToItWhenTheDataFolderCannotTakeIt)
{
    zapisz(plik, hex("0100 0100 0000 3930"));
    ZablokujFolderDanych();
    tQorList l;
    EXPECT_FALSE(l.LoadFromFile(plik, false));
    QFile::remove(srodowisko().folderDanych());
    EXPECT_EQ(pytania().size(), 1);
    const QStringList kopie = QDir(dane).entryList({QStringLiteral("_akz_240131_235959_*Faktury.dat.akz")});
    ASSERT_EQ(kopie.size(), 1);
    EXPECT_EQ(czytaj(dane + QLatin1Char('/') + kopie[0]), czytaj(plik));
}

TEST_F(Zapis, CopyOfAnUnreadableFileThatCannotBeMadeIsReported)
{
    // The data folder cannot take a file and next to the damaged file every name the copy could
    // take (random numbers 0..78) is taken: the copy has nowhere to go.
    zapisz(plik, hex("0100 0100 0000 3930"));
    for (int i = 0; i < 79; ++i) zapisz(dane + QStringLiteral("/_akz_240131_235959_%1Faktury.dat.akz").arg(i), "x");
    ZablokujFolderDanych();
    tQorList l;
    const bool wynik = l.LoadFromFile(plik, false);
    QFile::remove(srodowisko().folderDanych());
    EXPECT_FALSE(wynik);
    EXPECT_EQ(LastDataError(), QStringLiteral("202: Próba obsługi niezarejestrowanego typu numer 12345."));
    const auto z = pytania();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[1].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Nie udało się wykonać awaryjnej kopii zapasowej!"));
    EXPECT_TRUE(z[1].pole(QStringLiteral("szczegoly")).toString().startsWith(plik + QStringLiteral("\r\n_akz_240131_235959_")));
    EXPECT_EQ(czytaj(plik), hex("0100 0100 0000 3930")) << "the damaged file itself stays as it was";
}

TEST_F(Zapis, EmergencyCopyThatCannotBeWrittenIsReported)
{
    // The list's file lies in a folder that disappears before the save.
    const QString folder = sciezka(QStringLiteral("znika"));
    const QString p = folder + QStringLiteral("/Faktury.dat");
    zapisz(p, obiekty(2));
    tQorList l;
    ASSERT_TRUE(l.LoadFromFile(p, false));
    QDir(folder).removeRecursively();
    EXPECT_FALSE(l.SaveEmergencyCopy(p));
    const auto z = pytania();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Nie udało się zapisać awaryjnej kopii zapasowej."));
    EXPECT_TRUE(z[0].pole(QStringLiteral("szczegoly"))
                    .toString()
                    .endsWith(QStringLiteral("nazwa pliku: ") + p + QStringLiteral(".akz.20240131.235959")));
}


// Temporary files of saves killed in an earlier run are removed at the next save of the same
// file; a temporary file of a save still running (locked, or newer than this process) stays, and
// so does anything that only looks similar.
TEST_F(Zapis, StaleTemporaryFilesOfKilledSavesAreRemovedAtTheNextSave)
{
    zapisz(plik, obiekty(1));
    const auto sciezkaW = [&](const char* n) { return dane + QLatin1Char('/') + QString::fromUtf8(n); };
    const char* stare[] = {".Faktury.dat.zapis-AbC123", ".Faktury.dat.zapis-zzzzzz"};
    const char* zostaja[] = {".Faktury.dat.zapis-abc", "Faktury.dat.zapis-ABCDEF", ".Inne.dat.zapis-ABCDEF", ".Faktury.dat.zapis-Nowy12",
                             ".Faktury.dat.zapis-Zajety"};
    for (const char* n : stare) zapisz(sciezkaW(n), "resztka");
    for (const char* n : zostaja) zapisz(sciezkaW(n), "resztka");
    // Everything but the new one was last changed an hour before this process started.
    const QDateTime dawno = QDateTime::currentDateTime().addSecs(-3600 - 60 * 60 * 24);
    for (const QString& n : QDir(dane).entryList(QDir::Files | QDir::Hidden)) {
        if (n == QLatin1String(".Faktury.dat.zapis-Nowy12")) continue;
        QFile f(dane + QLatin1Char('/') + n);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dawno, QFileDevice::FileModificationTime));
    }
    // A save of another process still writes this one.
    const int zajety = ::open(QFile::encodeName(sciezkaW(".Faktury.dat.zapis-Zajety")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zajety, 0);
    ASSERT_EQ(::flock(zajety, LOCK_EX | LOCK_NB), 0);

    QString blad;
    ASSERT_TRUE(ZapiszPlikBezpiecznie(plik, obiekty(2), &blad)) << blad.toStdString();
    ::close(zajety);
    for (const char* n : stare) EXPECT_FALSE(QFileInfo::exists(sciezkaW(n))) << n;
    for (const char* n : zostaja) EXPECT_TRUE(QFileInfo::exists(sciezkaW(n))) << n;
    EXPECT_EQ(czytaj(plik), obiekty(2));
}
