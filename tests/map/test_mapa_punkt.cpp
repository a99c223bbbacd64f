// qor mapa-punkt: the county under points of the map, read from standard input, as the program's
// hit test finds it (every part of a county of several pieces included).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "map/model/czesci.h"
#include "prawdziwe_dane.h"
#include "support/srodowisko_testowe.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

class MapaPunkt : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        QFile::copy(kBin + QStringLiteral("/czesci.dat"), QDir(qor::srodowisko().folderProgramu()).filePath(QStringLiteral("czesci.dat")));
    }
    // Runs the command with `wejscie` on standard input; the lines it printed.
    QStringList Zapytaj(const QByteArray& wejscie, int* kod = nullptr, QString* bledy = nullptr)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QOR_ROOT"), qor::srodowisko().korzen());
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(e);
        p.start(kBin + QStringLiteral("/qor"), {QStringLiteral("mapa-punkt")});
        EXPECT_TRUE(p.waitForStarted(30000));
        p.write(wejscie);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        if (kod) *kod = p.exitCode();
        if (bledy) *bledy = QString::fromUtf8(p.readAllStandardError());
        QStringList linie = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        if (!linie.isEmpty() && linie.back().isEmpty()) linie.removeLast();
        return linie;
    }
};

TEST_F(MapaPunkt, PunktKazdegoPowiatuIKazdejCzesciDajeTenPowiat)
{
    QByteArray wejscie;
    QStringList oczekiwane;
    for (int i = 0; i < LiczbaWojewodztw(); ++i)
        for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) {
            const TPowiat* p = WojewodztwoNr(i)->Powiat(j);
            for (const QPoint& q : qor::mapa::PunktyPowiatu(p)) {
                wejscie += QByteArray::number(q.x()) + ' ' + QByteArray::number(q.y()) + '\n';
                oczekiwane << p->Nazwa + QLatin1Char('|') + p->Wojewodztwo->Nazwa;
            }
        }
    ASSERT_EQ(oczekiwane.size(), 387); // 380 counties, 7 further parts
    int kod = -1;
    EXPECT_EQ(Zapytaj(wejscie, &kod), oczekiwane);
    EXPECT_EQ(kod, 0);
}

TEST_F(MapaPunkt, GranicaZewnatrzIZlyWierszDajaMyslnik)
{
    // (2, 2) lies in the white margin; points outside the picture; Sławków, the exclave of
    // będziński, with spaces around the numbers; lines that are not two numbers are reported and
    // answered with "-".
    int kod = -1;
    QString bledy;
    const QStringList w = Zapytaj("2 2\n-5 10\n10000 3\n  470   671  \nx y\n470 671 3\n", &kod, &bledy);
    ASSERT_EQ(w.size(), 6);
    EXPECT_EQ(w[0], QStringLiteral("-"));
    EXPECT_EQ(w[1], QStringLiteral("-"));
    EXPECT_EQ(w[2], QStringLiteral("-"));
    EXPECT_EQ(w[3], QStringLiteral("będziński|śląskie")); // Sławków, the exclave
    EXPECT_EQ(w[4], QStringLiteral("-"));
    EXPECT_EQ(w[5], QStringLiteral("-"));
    EXPECT_EQ(kod, 2);
    EXPECT_EQ(bledy.count(QLatin1Char('\n')), 2) << bledy.toStdString();
    EXPECT_TRUE(bledy.startsWith(QStringLiteral("qor: wiersz 5 "))) << bledy.toStdString();
}

} // namespace
