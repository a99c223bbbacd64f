// Cabinet archives, the parallel writer and the streaming reader: the same bytes whatever the
// number of threads, archives of other writers without checksums, exact names, escaped listings,
// a 1 GiB entry under little memory, and full disks said in Polish.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "app/cab/qorcab.h"
#include "archiwa_testowe.h"
#include "support/sanitizer.h"
#include "support/pliki_testowe.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

using test::czytaj;
using test::zapisz;

QByteArray lista(int n, quint32 ziarno)
{
    QRandomGenerator g(ziarno);
    QByteArray b;
    b.reserve(n + 64);
    while (b.size() < n) {
        b += "Kontrahent ";
        b += QByteArray::number(g.bounded(100000));
        b += "\x01\x00ul. Armii Krajowej ";
        b += QByteArray::number(g.bounded(300));
        b += char(g.bounded(256));
    }
    b.truncate(n);
    return b;
}

QByteArray losowe(int n, quint32 ziarno)
{
    QRandomGenerator g(ziarno);
    QByteArray b(n, '\0');
    for (char& c : b) c = char(g.generate());
    return b;
}

using test::jestProgram;

class CabStrumien : public test::ArchiwaTestowe {
protected:
    QStringList wszystkoW(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(CabStrumien, TeSameBajtyPrzyKazdejLiczbieWatkowICabextractJeSprawdza)
{
    // Several segments in one folder, a folder boundary, incompressible data (blocks that grow),
    // an empty file and a file ending inside a block.
    const QList<QPair<QString, QByteArray>> pliki = {
        {QStringLiteral("Kontrahenci.dat"), lista(2300000, 1)},
        {QStringLiteral("losowe.bin"), losowe(700000, 2)},
        {QStringLiteral("pusty.dat"), QByteArray()},
        {QStringLiteral("Użytkownicy.dat"), lista(40001, 3)},
        {QStringLiteral("qor.ini"), lista(100, 4)},
    };
    QStringList sciezki;
    for (const auto& [n, b] : pliki) sciezki << plik(n, b);
    for (const TCompressionType typ : {typMSZIP, typNone}) {
        SCOPED_TRACE(int(typ));
        QByteArray wzor;
        for (const int watki : {1, 3, 8, 3}) {
            SCOPED_TRACE(watki);
            TCABFile cab;
            cab.CABFile = sciezka(QStringLiteral("wy/a%1_%2.cab").arg(int(typ)).arg(watki));
            cab.CompressionType = typ;
            cab.Watki = watki;
            for (const QString& s : sciezki) cab.CABFileContents.Add(s);
            ASSERT_TRUE(cab.Create());
            const QByteArray obraz = czytaj(cab.CABFile);
            if (wzor.isEmpty()) wzor = obraz;
            EXPECT_EQ(obraz, wzor); // byte for byte
            if (jestProgram("cabextract")) {
                const auto t = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), cab.CABFile});
                EXPECT_EQ(t.kod, 0) << t.wyjscie.toStdString() << t.bledy.toStdString();
            }
        }
        // Compressed: smaller than the data, though a fifth of them do not compress at all.
        if (typ == typMSZIP) {
            EXPECT_LT(wzor.size(), 1700000);
        }

        // Everything back at once, the folders read side by side.
        TCABFile r;
        r.CABFile = sciezka(QStringLiteral("wy/a%1_1.cab").arg(int(typ)));
        r.Watki = 4;
        const QString cel = sciezka(QStringLiteral("wy/r%1").arg(int(typ)));
        QDir().mkpath(cel);
        QList<QPair<QString, QString>> wpisy;
        for (const auto& [n, b] : pliki) wpisy.append({n, cel + QLatin1Char('/') + n});
        ASSERT_EQ(r.ExtractMany(wpisy), pliki.size()) << r.OstatniBlad().toStdString();
        for (const auto& [n, b] : pliki) EXPECT_EQ(czytaj(cel + QLatin1Char('/') + n), b) << n.toStdString();
        EXPECT_EQ(wszystkoW(cel).size(), pliki.size()); // no temporary left
    }
}

TEST_F(CabStrumien, TeSameBajtyGdyWatekPiszacyKompresujeResztePoPrzeczytaniuWszystkiego)
{
    // Many segments in two folders and more than 4 MB of archive: once everything is read, the
    // writing thread compresses the segments no thread has taken yet, in whatever order they
    // finish; repeated, so that the orders vary.
    QByteArray calosc = lista(5000000, 11);
    calosc += losowe(3000000, 12);
    const QStringList sciezki = {plik(QStringLiteral("a.dat"), calosc.left(4500000)), plik(QStringLiteral("b.dat"), calosc.mid(4500000))};
    auto utworz = [&](int watki, int nr) {
        TCABFile cab;
        cab.CABFile = sciezka(QStringLiteral("wy/p%1_%2.cab").arg(watki).arg(nr));
        cab.Watki = watki;
        for (const QString& s : sciezki) cab.CABFileContents.Add(s);
        EXPECT_TRUE(cab.Create());
        return cab.CABFile;
    };
    const QString pierwszy = utworz(1, 0);
    const QByteArray wzor = czytaj(pierwszy);
    ASSERT_GT(wzor.size(), 4 << 20);
    for (const int watki : {2, 4, 16}) {
        for (int nr = 0; nr < 3; ++nr) {
            SCOPED_TRACE(QStringLiteral("%1 wątki, %2").arg(watki).arg(nr).toStdString());
            const QString a = utworz(watki, nr);
            EXPECT_EQ(czytaj(a), wzor);
            QFile::remove(a);
        }
    }
    if (jestProgram("cabextract")) {
        const auto t = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), pierwszy});
        EXPECT_EQ(t.kod, 0) << t.wyjscie.toStdString() << t.bledy.toStdString();
    }
}

TEST_F(CabStrumien, ArchiwaInnychPisarzyBezSumKontrolnychAZlaSumaOdrzucona)
{
    const QByteArray duzy = lista(150000, 7); // several blocks
    const QString duzyPlik = plik(QStringLiteral("duzy"), duzy);
    struct Przypadek {
        const char* opis;
        bool mszip;
        const char* suma;
        bool czyta;
    };
    const Przypadek przypadki[] = {
        {"bez kompresji, sumy 0", false, "none", true},
        {"MSZIP, sumy 0", true, "none", true},
        {"MSZIP, dobre sumy", true, "good", true},
        {"MSZIP, zła suma", true, "bad", false},
    };
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QJsonObject uklad{{QStringLiteral("mszip"), p.mszip},
                                {QStringLiteral("checksum"), QString::fromUtf8(p.suma)},
                                {QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("Kody.dat"), QStringLiteral("abc")),
                                                                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Duży.dat")},
                                                                                   {QStringLiteral("file"), duzyPlik}}}}};
        const QString archiwum = niezalezny(QStringLiteral("n%1.cab").arg(nr++), uklad);
        if (jestProgram("cabextract")) { // the independent reader agrees about the archive
            EXPECT_EQ(test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), archiwum}).kod == 0, p.czyta);
        }
        const QString cel = sciezka(QStringLiteral("wy/%1").arg(nr));
        QDir().mkpath(cel);
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.TargetPath = cel;
        cab.ReadContents();
        ASSERT_EQ(cab.CABFileContents.Count(), 2);
        EXPECT_EQ(cab.CABFileContents[1].Name, QStringLiteral("Duży.dat"));
        EXPECT_EQ(cab.CABFileContents[1].Size, duzy.size());
        EXPECT_EQ(cab.Extract(QStringLiteral("Duży.dat")), p.czyta) << cab.OstatniBlad().toStdString();
        if (p.czyta) {
            EXPECT_EQ(czytaj(cel + QStringLiteral("/Duży.dat")), duzy);
            // The entry's time (local wall-clock time as written) becomes the file's.
            EXPECT_EQ(QFileInfo(cel + QStringLiteral("/Duży.dat")).lastModified(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));
            EXPECT_TRUE(cab.Extract(QStringLiteral("Kody.dat")));
            EXPECT_EQ(czytaj(cel + QStringLiteral("/Kody.dat")), QByteArray("abc"));
        } else {
            EXPECT_TRUE(cab.OstatniBlad().contains(QStringLiteral("suma kontrolna"))) << cab.OstatniBlad().toStdString();
            EXPECT_EQ(wszystkoW(cel), QStringList{});
        }
    }
}

TEST_F(CabStrumien, DokladnaNazwaMaPierwszenstwoPrzedWielkosciaLiter)
{
    const QJsonObject uklad{{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("a.txt"), QStringLiteral("male")),
                                                                   wpis(QStringLiteral("A.TXT"), QStringLiteral("duze")),
                                                                   wpis(QStringLiteral("b.txt"), QStringLiteral("b"))}}};
    const QString archiwum = niezalezny(QStringLiteral("litery.cab"), uklad);
    const struct {
        const char* pytanie;
        const char* plik;
        const char* tresc;
    } przypadki[] = {
        {"A.TXT", "A.TXT", "duze"},
        {"a.txt", "a.txt", "male"},
        {"A.txt", "a.txt", "male"}, // no exact match: the first regardless of case
        {"B.TXT", "b.txt", "b"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.pytanie);
        const QString cel = sciezka(QStringLiteral("wy/") + QString::fromUtf8(p.pytanie));
        QDir().mkpath(cel);
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.TargetPath = cel;
        ASSERT_TRUE(cab.Extract(QString::fromUtf8(p.pytanie))) << cab.OstatniBlad().toStdString();
        EXPECT_EQ(wszystkoW(cel), QStringList{QString::fromUtf8(p.plik)});
        EXPECT_EQ(czytaj(cel + QLatin1Char('/') + QString::fromUtf8(p.plik)), QByteArray(p.tresc));
        // The command says which file it wrote.
        if (test::JestQor()) {
            const QString cel2 = cel + QStringLiteral("/qor");
            QDir().mkpath(cel2);
            const auto w = test::UruchomQor({QStringLiteral("cab"), QStringLiteral("rozpakuj"), archiwum, QString::fromUtf8(p.pytanie),
                                             cel2});
            ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
            EXPECT_EQ(w.wyjscie.trimmed(), cel2 + QLatin1Char('/') + QString::fromUtf8(p.plik));
            EXPECT_EQ(czytaj(w.wyjscie.trimmed()), QByteArray(p.tresc));
        }
    }
}

TEST_F(CabStrumien, ListaZapisujeZnakiSterujaceWNazwachJakoZnakiUcieczki)
{
    if (!test::JestQor()) GTEST_SKIP() << "brak qor";
    const QJsonObject uklad{{QStringLiteral("entries"), QJsonArray{wpis(QStringLiteral("a\nb.dat"), QStringLiteral("1")),
                                                                   wpis(QStringLiteral("c\td\\e\x1b.dat"), QStringLiteral("22")),
                                                                   wpis(QStringLiteral("Zwykły.dat"), QStringLiteral("333"))}}};
    const QString archiwum = niezalezny(QStringLiteral("sterujace.cab"), uklad);
    const auto w = test::UruchomQor({QStringLiteral("cab"), QStringLiteral("lista"), archiwum});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QStringList linie = w.wyjscie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 3) << w.wyjscie.toStdString();
    EXPECT_EQ(linie[0].section(QLatin1Char('\t'), 0, 1), QStringLiteral("a\\nb.dat\t1"));
    EXPECT_EQ(linie[1].section(QLatin1Char('\t'), 0, 1), QStringLiteral("c\\td\\\\e\\x1b.dat\t2"));
    EXPECT_EQ(linie[2].section(QLatin1Char('\t'), 0, 1), QStringLiteral("Zwykły.dat\t3"));
    // Refused for extraction; the message stays on one line too.
    const auto r = test::UruchomQor({QStringLiteral("cab"), QStringLiteral("rozpakuj"), archiwum, QStringLiteral("a\nb.dat"),
                                     sciezka(QStringLiteral("wy"))});
    EXPECT_EQ(r.kod, 1);
    EXPECT_EQ(r.bledy.count(QLatin1Char('\n')), 1) << r.bledy.toStdString();
    EXPECT_TRUE(r.bledy.contains(QStringLiteral("a\\nb.dat"))) << r.bledy.toStdString();
    EXPECT_EQ(wszystkoW(sciezka(QStringLiteral("wy"))), QStringList{});
}

TEST_F(CabStrumien, TysiaceWpisowNaRazPrzyMalejLiczbieOtwartychPlikow)
{
    // Entries of one folder and of several, sizes from 0 to past a block; extracted in one call
    // while the process may hold only 64 files open.
    QList<QPair<QString, QByteArray>> pliki;
    TCABFile cab;
    cab.CABFile = sciezka(QStringLiteral("we/wiele.cab"));
    for (int i = 0; i < 1500; ++i) {
        const QString n = QStringLiteral("wpis%1.dat").arg(i);
        const QByteArray b = lista((i * 37) % 3000 + (i % 500 == 0 ? 400000 : 0), quint32(i));
        pliki.append({n, b});
        cab.CABFileContents.Add(plik(n, b));
    }
    ASSERT_TRUE(cab.Create());
    const QString cel = sciezka(QStringLiteral("wy/wiele"));
    QDir().mkpath(cel);
    QList<QPair<QString, QString>> wpisy;
    for (const auto& [n, b] : pliki) wpisy.append({n, cel + QLatin1Char('/') + n});
    TCABFile r;
    r.CABFile = cab.CABFile;
    r.Watki = 4;
    r.ReadContents();
    struct rlimit stary {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &stary), 0);
    struct rlimit maly = stary;
    maly.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &maly), 0);
    const int ile = r.ExtractMany(wpisy);
    ::setrlimit(RLIMIT_NOFILE, &stary);
    EXPECT_EQ(ile, pliki.size()) << r.OstatniBlad().toStdString();
    for (const auto& [n, b] : pliki) ASSERT_EQ(czytaj(cel + QLatin1Char('/') + n), b) << n.toStdString();
    EXPECT_EQ(wszystkoW(cel).size(), pliki.size());
}

// An archive of one entry of `blokow` identical 32 kB MSZIP blocks, laid out here: a few MB
// on disk that unpack to blokow * 32 kB.
QByteArray archiwumPowtorzen(const QByteArray& blok, int blokow, const char* nazwa)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray dane(int(deflateBound(&z, uLong(blok.size()))) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blok.constData()));
    z.avail_in = uInt(blok.size());
    z.next_out = reinterpret_cast<Bytef*>(dane.data() + 2);
    z.avail_out = uInt(dane.size() - 2);
    deflate(&z, Z_FINISH);
    dane.resize(2 + dane.size() - 2 - int(z.avail_out));
    deflateEnd(&z);
    dane[0] = 'C';
    dane[1] = 'K';
    auto p16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto p32 = [&](QByteArray& b, quint32 v) {
        p16(b, quint16(v));
        p16(b, quint16(v >> 16));
    };
    const QByteArray n = QByteArray(nazwa) + '\0';
    const quint32 poczatekPlikow = 36 + 8, poczatekDanych = poczatekPlikow + 16 + quint32(n.size());
    QByteArray blokCab;
    p32(blokCab, 0); // no checksum
    p16(blokCab, quint16(dane.size()));
    p16(blokCab, quint16(blok.size()));
    blokCab += dane;
    QByteArray a("MSCF");
    p32(a, 0);
    p32(a, poczatekDanych + quint32(blokCab.size()) * quint32(blokow));
    p32(a, 0);
    p32(a, poczatekPlikow);
    p32(a, 0);
    a.append(char(3)).append(char(1));
    p16(a, 1); // folders
    p16(a, 1); // files
    p16(a, 0);
    p16(a, 1);
    p16(a, 0);
    p32(a, poczatekDanych);
    p16(a, quint16(blokow));
    p16(a, 1); // MSZIP
    p32(a, quint32(qint64(blok.size()) * blokow));
    p32(a, 0);
    p16(a, 0);
    p16(a, (44 << 9) | (1 << 5) | 31);
    p16(a, 0);
    p16(a, 0x20);
    a += n;
    a.reserve(a.size() + blokCab.size() * blokow);
    for (int i = 0; i < blokow; ++i) a += blokCab;
    return a;
}

// Runs qor in a child and gives its exit status and its peak memory (kB).
std::pair<int, long> qorZPamiecia(const QStringList& argumenty, const QString& korzen)
{
    QList<QByteArray> a{QByteArray(OKREVIA_BIN_DIR "/qor")};
    for (const QString& s : argumenty) a << s.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    // The environment made before the fork: the child only redirects and executes.
    QList<QByteArray> e{"QOR_ROOT=" + korzen.toUtf8(), "LC_ALL=C", "QT_QPA_PLATFORM=offscreen"};
    for (char** x = environ; *x; ++x) {
        const QByteArray v(*x);
        if (!v.startsWith("QOR_ROOT=") && !v.startsWith("LC_ALL=") && !v.startsWith("QT_QPA_PLATFORM=")) e << v;
    }
    std::vector<char*> envp;
    for (QByteArray& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage r {};
    ::wait4(pid, &status, 0, &r);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, r.ru_maxrss};
}

TEST_F(CabStrumien, GigabajtowyWpisRozpakowanyWMniejNiz64MBPamieci)
{
    if (!test::JestQor()) GTEST_SKIP() << "brak qor";
    if (test::kPodSanitizerem) GTEST_SKIP() << "szczyt pamięci mierzony tylko bez AddressSanitizera";
    QByteArray blok;
    while (blok.size() < 32768) blok += "Kontrahent 0000 ul. Armii Krajowej 1/2 00-950 Warszawa;";
    blok.truncate(32768);
    const int blokow = 32768; // 1 GiB
    const QString archiwum = sciezka(QStringLiteral("we/duzy.cab"));
    struct statvfs v {};
    if (::statvfs(QFile::encodeName(sciezka(QString())).constData(), &v) == 0 && quint64(v.f_bavail) * v.f_frsize < 3ull << 30)
        GTEST_SKIP() << "za mało miejsca na dysku na 1 GiB";
    zapisz(archiwum, archiwumPowtorzen(blok, blokow, "Duży.dat"));
    ASSERT_LT(QFileInfo(archiwum).size(), 8 * 1024 * 1024);
    const QString cel = sciezka(QStringLiteral("wy"));
    const auto [kod,
                pamiecKb] = qorZPamiecia({QStringLiteral("cab"), QStringLiteral("rozpakuj"), archiwum, QStringLiteral("Duży.dat"), cel},
                                         sciezka(QStringLiteral("korzen")));
    const QString wynik = cel + QStringLiteral("/Duży.dat");
    EXPECT_EQ(kod, 0);
    EXPECT_LT(pamiecKb, 64 * 1024) << pamiecKb << " kB";
    EXPECT_EQ(QFileInfo(wynik).size(), qint64(blokow) * blok.size());
    QFile f(wynik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const qint64 od : {qint64(0), qint64(blokow / 2) * blok.size() + 77, qint64(blokow - 1) * blok.size() + 32000}) {
        ASSERT_TRUE(f.seek(od));
        EXPECT_EQ(f.read(768), blok.mid(int(od % blok.size()), 768)) << od;
    }
    f.close();
    EXPECT_EQ(wszystkoW(cel), QStringList{QStringLiteral("Duży.dat")});
    QFile::remove(wynik);
}

TEST_F(CabStrumien, PelnyDyskPoPolskuINicNiePozostaje)
{
    if (!test::JestQor() || !jestProgram("unshare")) GTEST_SKIP() << "brak qor albo unshare";
    // A private mount of a small tmpfs, for the one command run in it.
    const QString dysk = sciezka(QStringLiteral("dysk"));
    QDir().mkpath(dysk);
    auto wMalymDysku = [&](const QStringList& polecenie) {
        const QString skrypt = QStringLiteral(
            "mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 99; shift; \"$@\"; k=$?; ls -A \"$DYSK\"; exit $k");
        QStringList a{QStringLiteral("-Urm"),
                      QStringLiteral("sh"),
                      QStringLiteral("-c"),
                      skrypt,
                      QStringLiteral("sh"),
                      dysk,
                      QStringLiteral(OKREVIA_BIN_DIR "/qor")};
        a += polecenie;
        return test::UruchomProgram(QStringLiteral("unshare"), a, {{QStringLiteral("DYSK"), dysk}});
    };
    const auto proba = test::UruchomProgram(QStringLiteral("unshare"),
                                            {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$1\" && echo zamontowany"),
                                             QStringLiteral("sh"), dysk});
    if (!proba.wyjscie.contains(QStringLiteral("zamontowany"))) GTEST_SKIP() << "nie mogę zamontować tmpfs: " << proba.bledy.toStdString();

    const QString losowy = plik(QStringLiteral("Losowe.dat"), losowe(1000000, 5));
    TCABFile cab;
    cab.CABFile = sciezka(QStringLiteral("we/losowe.cab"));
    cab.CABFileContents.Add(losowy);
    ASSERT_TRUE(cab.Create());

    const struct {
        const char* opis;
        QStringList polecenie;
        const char* powod;
    } przypadki[] = {
        {"rozpakowanie większe niż wolne miejsce",
         {QStringLiteral("cab"), QStringLiteral("rozpakuj"), cab.CABFile, QStringLiteral("Losowe.dat"), dysk},
         "Za mało miejsca na dysku"},
        {"archiwum na pełnym dysku",
         {QStringLiteral("cab"), QStringLiteral("utworz"), dysk + QStringLiteral("/kopia.cab"), losowy},
         "brak miejsca na dysku"},
        {"archiwum bez kompresji na pełnym dysku",
         {QStringLiteral("cab"), QStringLiteral("utworz"), dysk + QStringLiteral("/kopia.cab"), QStringLiteral("--bez-kompresji"), losowy},
         "brak miejsca na dysku"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const auto w = wMalymDysku(p.polecenie);
        EXPECT_EQ(w.kod, 1) << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.contains(QString::fromUtf8(p.powod))) << w.bledy.toStdString();
        for (const char* angielski : {"Unknown error", "No space left", "Could not create"})
            EXPECT_FALSE(w.bledy.contains(QLatin1String(angielski))) << w.bledy.toStdString();
        EXPECT_EQ(w.wyjscie.trimmed(), QString()); // nothing left on the disk
    }
}

} // namespace
