// "miastagminy.dat" on a disk that fills up during the write: the old file stays as it was and the
// write reports failure.
#include <gtest/gtest.h>

#include <QFile>

#include "map/miastagminy.h"
#include "persistence/kodowanie.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"

using qor::test::LimitRozmiaruPliku;

class MiastaGminyPelnyDysk : public qor::test::SrodowiskoTestowe {};

TEST_F(MiastaGminyPelnyDysk, StaryPlikZostajeAZapisZglaszaBlad)
{
    const QString plik = sciezka(QStringLiteral("miastagminy.dat"));
    const QByteArray stary = "stara lista\r\n";
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stary);
    }
    QStringList linie;
    for (int i = 0; i < 60; ++i) linie.append(QStringLiteral("- Łódź, Źródła, Żółkiewka %1 -").arg(i));
    bool zapisane = true;
    {
        LimitRozmiaruPliku limit(256);
        ASSERT_TRUE(limit.ok());
        zapisane = qor::mapa::ZapiszMiastaGminy(linie, plik);
    }
    EXPECT_FALSE(zapisane);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), stary);

    // With room on the disk the same lines are written, in Windows-1250 with CR LF.
    ASSERT_TRUE(qor::mapa::ZapiszMiastaGminy(linie.mid(0, 2), plik));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), qor::cp1250::koduj(linie.at(0) + QStringLiteral("\r\n") + linie.at(1) + QStringLiteral("\r\n")));
}
