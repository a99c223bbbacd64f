// The copy made of the county file before it is overwritten: a copy that is killed half-way
// never leaves a half-written file under the copy's name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "map/model/kopia_lz.h"

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void zapisz(const QString& p, const QByteArray& d)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(d), d.size());
}

} // namespace

TEST(KopiaWojewodztw, ZabitaKopiaNieZostawiaPolowyPliku)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const QString zrodlo = katalog.filePath(QStringLiteral("woj1999.dat"));
    const QString kopia = katalog.filePath(QStringLiteral("Kopia woj1999.dat"));
    // Large enough that a copy takes a while; every 64 KiB block differs from the others.
    QByteArray dane(48 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < dane.size(); i += 4096) dane[i] = char(i >> 16);
    zapisz(zrodlo, dane);

    auto* los = QRandomGenerator::global();
    int cale = 0, brak = 0;
    for (int proba = 0; proba < 10; ++proba) {
        QFile::remove(kopia);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                QFile::remove(kopia);
                qor::mapa::KopiujLZ(zrodlo, kopia);
            }
        }
        ::usleep(useconds_t(2000 + los->bounded(40000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!QFile::exists(kopia)) {
            ++brak;
            continue;
        }
        const QByteArray teraz = czytaj(kopia);
        ASSERT_EQ(teraz.size(), dane.size()) << "attempt " << proba;
        ASSERT_TRUE(teraz == dane) << "attempt " << proba;
        ++cale;
    }
    EXPECT_EQ(cale + brak, 10);

    // After all that, a copy that runs to its end is the whole file, and a failed one leaves
    // nothing under the copy's name.
    QFile::remove(kopia);
    EXPECT_EQ(qor::mapa::KopiujLZ(zrodlo, kopia), dane.size());
    EXPECT_TRUE(czytaj(kopia) == dane);
    QFile::remove(kopia);
    EXPECT_EQ(qor::mapa::KopiujLZ(katalog.filePath(QStringLiteral("brak.dat")), kopia), -1);
    EXPECT_FALSE(QFile::exists(kopia));
}

TEST(KopiaWojewodztw, PelnyDyskToBladBezKopii)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    // A small file (it fits in the write buffer) and a large one, on a disk with room for 64 bytes
    // (a file size limit of the process stands in for the full disk).
    for (const qsizetype rozmiar : {qsizetype(1000), qsizetype(300000)}) {
        SCOPED_TRACE(rozmiar);
        const QString zrodlo = katalog.filePath(QStringLiteral("woj1999.dat"));
        const QString kopia = katalog.filePath(QStringLiteral("Kopia woj1999.dat"));
        zapisz(zrodlo, QByteArray(rozmiar, 'w'));
        QFile::remove(kopia);
        const auto poprzedniSygnal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit stary{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &stary), 0);
        rlimit maly = stary;
        maly.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &maly), 0);
        const qint64 wynik = qor::mapa::KopiujLZ(zrodlo, kopia);
        ::setrlimit(RLIMIT_FSIZE, &stary);
        std::signal(SIGXFSZ, poprzedniSygnal);
        EXPECT_EQ(wynik, -4);
        EXPECT_FALSE(QFile::exists(kopia));
        EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("woj1999.dat")});
    }
}
