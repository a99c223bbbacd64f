// The event log: warnings about errors deliberately not shown are kept (the last 200) and reach
// Qt's message log.
#include <gtest/gtest.h>

#include <QFile>

#include "persistence/dziennik.h"
#include "persistence/generyczne.h"
#include "support/srodowisko_testowe.h"

namespace {

class Dziennik : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::WyczyscOstrzezenia();
    }
};

TEST_F(Dziennik, OstatnieDwiescieLinii)
{
    for (int i = 0; i < 250; ++i) qor::Ostrzezenie(QStringLiteral("linia %1").arg(i));
    const QStringList l = qor::OstatnieOstrzezenia();
    ASSERT_EQ(l.size(), 200);
    EXPECT_EQ(l.first(), QStringLiteral("linia 50"));
    EXPECT_EQ(l.last(), QStringLiteral("linia 249"));
}

// A record file that cannot be read is not shown to the user, but it is logged with its path.
TEST_F(Dziennik, NieczytelnyPlikRekorduJestZapisanyWDzienniku)
{
    const QString plik = sciezka(QStringLiteral("zepsuty.dat"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02\x03", 3);
    f.close();
    qor::TqorGenericItem rekord;
    EXPECT_FALSE(rekord.LoadItemFromFile(plik));
    const QStringList l = qor::OstatnieOstrzezenia();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.first().contains(plik)) << l.first().toStdString();
}

} // namespace
