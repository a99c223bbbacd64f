// The cabinet reader over its seed archives and the deterministic mutations of them (the fuzz
// target's checks: no crash, only plain files extracted, nothing outside the target folder).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../fuzz/czytniki_cab.h"
#include "../../fuzz/mutacje.h"
#include "support/srodowisko_testowe.h"

class CabFuzz : public qor::test::SrodowiskoTestowe {};

TEST_F(CabFuzz, ReaderSurvivesItsSeedsAndMutations)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/cab"));
    ASSERT_GE(z.size(), 2) << "seed corpus missing";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(
            s,
            [&](const QByteArray& m) {
                qor::fuzz::CzytajCab(m, folder.path());
                ++ile;
            },
            36); // every cut of the archive, and the changes in its header (its first 36 bytes)
    EXPECT_GT(ile, 400);
}
