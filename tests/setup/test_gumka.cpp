// The application eraser for real: a program starts it on its own files, and the script removes
// them only after the program has ended, then the emptied folder, then itself.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QThread>
#include <functional>

#include "setup/apperase.h"
#include "setup/instalacja_testowa.h"

using namespace qor::setup;
using namespace qor::test;

namespace {

bool czekajNa(const std::function<bool()>& warunek, int ms = 30000)
{
    QDeadlineTimer limit(ms);
    while (!warunek()) {
        if (limit.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(Gumka, RemovesTheFilesAfterTheProgramEndsThenTheFolderAndItself)
{
    QTemporaryDir tmp;
    // A folder name with a space and a quote: the script quotes every name.
    const QString folder = tmp.filePath(QStringLiteral("Mój program's"));
    const QString program = folder + QStringLiteral("/pomocnik gumki");
    ASSERT_TRUE(Kopiuj(QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_gumki"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ZapiszTekst(folder + QStringLiteral("/dane.dat"), QByteArray("x"));
    ZapiszTekst(tmp.filePath(QStringLiteral("obok.txt")), QByteArray("zostaje"));

    QProcess p;
    p.start(program, {folder, QStringLiteral("pomocnik gumki"), QStringLiteral("dane.dat"), QStringLiteral("brak.dat")});
    ASSERT_TRUE(p.waitForStarted(30000));
    ASSERT_TRUE(czekajNa([&] { return p.canReadLine() || p.waitForReadyRead(100); }));
    const QString linia = QString::fromLocal8Bit(p.readLine()).trimmed();
    ASSERT_TRUE(linia.startsWith(QStringLiteral("START "))) << linia.toStdString();
    const QString skrypt = linia.mid(6);
    EXPECT_EQ(QFileInfo(skrypt).absolutePath(), tmp.path());
    EXPECT_TRUE(QFileInfo(skrypt).fileName().contains(QRegularExpression(QStringLiteral("^[0-9a-z]{8}\\.sh$"))));

    // While the program runs, its files stay.
    QThread::msleep(300);
    EXPECT_TRUE(QFileInfo::exists(program));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dane.dat")));

    p.write("\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(czekajNa([&] { return !QFileInfo::exists(folder); })) << "the folder stays";
    EXPECT_TRUE(czekajNa([&] { return !QFileInfo::exists(skrypt); })) << "the script stays";
    EXPECT_EQ(Tresc(tmp.filePath(QStringLiteral("obok.txt"))), QByteArray("zostaje"));
}

TEST(Gumka, NothingToDeleteWritesNoScript)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    TAppEraser g;
    g.Path = folder;
    g.Files = {QStringLiteral("brak"), QStringLiteral("../obok")};
    ZapiszTekst(tmp.filePath(QStringLiteral("obok")), QByteArray("x"));
    EXPECT_FALSE(g.UsunTeraz());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("obok")});
    g.Path.clear();
    EXPECT_FALSE(g.UsunTeraz());
    g.Path = tmp.filePath(QStringLiteral("nie ma"));
    EXPECT_FALSE(g.UsunTeraz());
    // A folder without the files stays, and so does what lies beside it.
    const QString t = TAppEraser::TekstSkryptu(folder, {QStringLiteral("a'b")}, true, QStringLiteral("x.sh"), 42);
    EXPECT_TRUE(t.contains(QStringLiteral("rm -f -- 'a'\\''b'")));
    EXPECT_TRUE(t.contains(QStringLiteral("while kill -0 42 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("rmdir -- 'program'")));
}

// While the eraser waits for the program to end, its folder is swapped: for a link to another
// folder, or for another folder of the same name. It deletes nothing in either, nor in the moved
// original, and leaves no script.
TEST(Gumka, AFolderSwappedWhileWaitingIsLeftAlone)
{
    enum Zamiana { NaLacze, NaInnyFolder };
    for (const Zamiana z : {NaLacze, NaInnyFolder}) {
        SCOPED_TRACE(z == NaLacze ? "link" : "another folder");
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("program"));
        const QString program = folder + QStringLiteral("/pomocnik");
        ASSERT_TRUE(Kopiuj(QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_gumki"), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ZapiszTekst(folder + QStringLiteral("/dane.dat"), QByteArray("oryginal"));
        const QString cudzy = tmp.filePath(QStringLiteral("cudzy"));
        ZapiszTekst(cudzy + QStringLiteral("/dane.dat"), QByteArray("cudze"));
        ZapiszTekst(cudzy + QStringLiteral("/pomocnik"), QByteArray("cudze"));

        QProcess p;
        p.start(program, {folder, QStringLiteral("pomocnik"), QStringLiteral("dane.dat")});
        ASSERT_TRUE(p.waitForStarted(30000));
        ASSERT_TRUE(czekajNa([&] { return p.canReadLine() || p.waitForReadyRead(100); }));
        const QString linia = QString::fromLocal8Bit(p.readLine()).trimmed();
        ASSERT_TRUE(linia.startsWith(QStringLiteral("START "))) << linia.toStdString();
        const QString skrypt = linia.mid(6);

        const QString przeniesiony = tmp.filePath(QStringLiteral("program.stary"));
        ASSERT_TRUE(QDir().rename(folder, przeniesiony));
        if (z == NaLacze) {
            ASSERT_TRUE(QFile::link(cudzy, folder));
        } else {
            ASSERT_TRUE(QDir().rename(cudzy, folder));
        }
        const QString wMiejscu = z == NaLacze ? cudzy : folder;

        p.write("\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_TRUE(czekajNa([&] { return !QFileInfo::exists(skrypt); })) << "the script stays";
        EXPECT_EQ(Tresc(wMiejscu + QStringLiteral("/dane.dat")), QByteArray("cudze"));
        EXPECT_EQ(Tresc(wMiejscu + QStringLiteral("/pomocnik")), QByteArray("cudze"));
        EXPECT_EQ(Tresc(przeniesiony + QStringLiteral("/dane.dat")), QByteArray("oryginal"));
        EXPECT_TRUE(QFileInfo::exists(folder) || QFileInfo(folder).isSymLink());
    }
}

} // namespace
