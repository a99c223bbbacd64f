// The check for other running programs of the maker looks only at the user's own processes: a
// program run by another user (the administrator sees every process) is not counted.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include "app/aplikacja.h"

namespace {

// Waits until the process list holds (or no longer holds) a path.
bool Czekaj(const QString& sciezka, bool ma)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        if (qor::SciezkiProcesow().contains(sciezka) == ma) return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(ProcesyUzytkownika, ProgramInnegoUzytkownikaNieJestLiczony)
{
    if (::getuid() != 0) GTEST_SKIP() << "potrzebny root, żeby uruchomić program jako nobody";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (setpriv.isEmpty() || sleep.isEmpty()) GTEST_SKIP() << "brak setpriv lub sleep";
    // A program file of its own name, so that nothing else running matches it.
    QTemporaryDir katalog(QDir::tempPath() + QStringLiteral("/procesy-XXXXXX"));
    ASSERT_TRUE(katalog.isValid());
    QFile::setPermissions(katalog.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString program = katalog.filePath(QStringLiteral("program-testowy"));
    ASSERT_TRUE(QFile::copy(sleep, program));

    QProcess obcy;
    obcy.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), program,
                         QStringLiteral("60")});
    ASSERT_TRUE(obcy.waitForStarted(10000));
    QProcess wlasny;
    wlasny.start(program, {QStringLiteral("60")});
    ASSERT_TRUE(wlasny.waitForStarted(10000));
    // The own copy is listed; once it has ended, the other user's copy, still running, is not.
    EXPECT_TRUE(Czekaj(program, true));
    wlasny.kill();
    wlasny.waitForFinished(10000);
    EXPECT_TRUE(Czekaj(program, false));
    EXPECT_EQ(obcy.state(), QProcess::Running);
    obcy.kill();
    obcy.waitForFinished(10000);
}

} // namespace
