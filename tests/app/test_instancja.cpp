// A second start of the same program file sees the marker of the first: two real processes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "persistence/srodowisko.h"

using namespace qor;

namespace {
const QString kPomocnik = QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_instancji");

struct Uruchomienie {
    QTemporaryDir& korzen;
    QProcess p;
    QString log;
    Uruchomienie(QTemporaryDir& k, const QString& odpowiedz, const QString& nazwaLogu, bool czekaj) : korzen(k)
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
        env.insert(QStringLiteral("QOR_ODPOWIEDZI"), odpowiedz);
        log = korzen.filePath(nazwaLogu);
        env.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log);
        env.remove(QStringLiteral("QOR_TERAZ"));
        p.setProcessEnvironment(env);
        p.start(kPomocnik, czekaj ? QStringList{QStringLiteral("czekaj")} : QStringList{});
    }
    QString pierwszaLinia()
    {
        while (!p.canReadLine() && p.waitForReadyRead(20000)) {
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    // Headings of the questions the process was asked.
    QStringList pytania() const
    {
        QStringList w;
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return w;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) w << QJsonDocument::fromJson(l).object().value(QStringLiteral("naglowek")).toString();
        return w;
    }
};
} // namespace

TEST(Instancja, SecondStartOfTheSameProgramSeesTheFirst)
{
    ASSERT_TRUE(QFile::exists(kPomocnik));
    QTemporaryDir korzen;
    Uruchomienie pierwszy(korzen, QStringLiteral("tak"), QStringLiteral("pierwszy.log"), true);
    ASSERT_EQ(pierwszy.pierwszaLinia(), QStringLiteral("DALEJ"));
    for (const QString& q : pierwszy.pytania()) EXPECT_FALSE(q.contains(QStringLiteral("KOLEJNĄ"))) << q.toStdString();

    // "Nie" to the duplicate-copy question: the second copy ends.
    {
        Uruchomienie drugi(korzen, QStringLiteral("nie"), QStringLiteral("drugi.log"), false);
        EXPECT_EQ(drugi.pierwszaLinia(), QStringLiteral("KONIEC"));
        ASSERT_TRUE(drugi.p.waitForFinished(20000));
        ASSERT_FALSE(drugi.pytania().isEmpty());
        EXPECT_TRUE(drugi.pytania().first().startsWith(QStringLiteral("<img src=\"lsys:") + kPomocnik +
                                                       QStringLiteral("\"><b> Okrevia:<br>")))
            << drugi.pytania().first().toStdString();
        EXPECT_TRUE(drugi.pytania().first().contains(QStringLiteral("KOLEJNĄ kopię tego samego programu?")));
    }
    // "Tak": a second instance starts; it sees the first one as another program of the maker
    // only when it is another file, so the one question is the duplicate-copy question.
    {
        Uruchomienie trzeci(korzen, QStringLiteral("tak"), QStringLiteral("trzeci.log"), false);
        EXPECT_EQ(trzeci.pierwszaLinia(), QStringLiteral("DALEJ"));
        ASSERT_TRUE(trzeci.p.waitForFinished(20000));
        ASSERT_GE(trzeci.pytania().size(), 1);
        EXPECT_TRUE(trzeci.pytania().first().contains(QStringLiteral("KOLEJNĄ")));
    }
    pierwszy.p.write("\n");
    pierwszy.p.closeWriteChannel();
    ASSERT_TRUE(pierwszy.p.waitForFinished(20000));

    // After both ended the marker is gone: a new start asks nothing about copies.
    Uruchomienie czwarty(korzen, QStringLiteral("nie"), QStringLiteral("czwarty.log"), false);
    ASSERT_TRUE(czwarty.p.waitForFinished(20000));
    for (const QString& q : czwarty.pytania()) EXPECT_FALSE(q.contains(QStringLiteral("KOLEJNĄ"))) << q.toStdString();
}

TEST(Instancja, ARunningProgramOfTheMakerIsFoundInTheProcessList)
{
    QTemporaryDir korzen;
    Uruchomienie inny(korzen, QStringLiteral("tak"), QStringLiteral("inny.log"), true);
    ASSERT_EQ(inny.pierwszaLinia(), QStringLiteral("DALEJ"));
    EXPECT_TRUE(ListaUruchomionych().contains(kPomocnik));
    srodowisko().ustawKorzen(korzen.path());
    srodowisko().ustawPlikProgramu(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    EXPECT_TRUE(InneProgramy(false, false));
    srodowisko().ustawPlikProgramu(QString());
    srodowisko().ustawKorzen(QString());
    inny.p.write("\n");
    inny.p.closeWriteChannel();
    ASSERT_TRUE(inny.p.waitForFinished(20000));
}
