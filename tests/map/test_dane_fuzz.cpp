// The county builder's source text and the label positions over their seed corpora and the
// deterministic mutations of them (the fuzz targets' checks: no crash, the tree built stores and
// reads back to the same bytes).
#include <gtest/gtest.h>

#include "../../fuzz/czytniki_mapy.h"
#include "../../fuzz/mutacje.h"
#include "support/srodowisko_testowe.h"

class DaneFuzz : public qor::test::SrodowiskoTestowe {
protected:
    void TearDown() override
    {
        NowaListaWojewodztw();
        qor::test::SrodowiskoTestowe::TearDown();
    }
};

TEST_F(DaneFuzz, BuilderSourceTextSurvivesItsSeedsAndMutations)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/powiaty"));
    ASSERT_GE(z.size(), 2) << "seed corpus missing";
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(
            s,
            [&](const QByteArray& m) {
                qor::fuzz::CzytajPowiaty(m);
                ++ile;
            },
            300);
    EXPECT_GT(ile, 1000);
}

TEST_F(DaneFuzz, LabelPositionsSurviveTheirSeedsAndMutations)
{
    const QList<QByteArray> powiaty = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/powiaty"));
    ASSERT_FALSE(powiaty.isEmpty());
    qor::fuzz::CzytajPowiaty(powiaty.last()); // the longer seed: a tree with counties to match
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/punkty"));
    ASSERT_GE(z.size(), 2) << "seed corpus missing";
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(
            s,
            [&](const QByteArray& m) {
                qor::fuzz::CzytajPunkty(m);
                ++ile;
            },
            300);
    EXPECT_GT(ile, 1000);
}
