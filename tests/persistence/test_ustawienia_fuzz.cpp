// The registry store's text and the settings file reader over their seed corpora and the
// deterministic mutations of them (the fuzz targets' checks: no crash, no escape the writer does
// not write, a text read and written back unchanged keeps its bytes).
#include <gtest/gtest.h>

#include "../../fuzz/czytniki.h"
#include "../../fuzz/mutacje.h"

TEST(UstawieniaFuzz, RegistryStoreTextSurvivesItsSeedsAndMutations)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/rejestr"));
    ASSERT_GE(z.size(), 3) << "seed corpus missing";
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(s, [&](const QByteArray& m) {
            qor::fuzz::CzytajRejestr(m);
            ++ile;
        });
    EXPECT_GT(ile, 1000);
}

TEST(UstawieniaFuzz, SettingsFileSurvivesItsSeedsAndMutations)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/ini"));
    ASSERT_GE(z.size(), 3) << "seed corpus missing";
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(s, [&](const QByteArray& m) {
            qor::fuzz::CzytajIni(m);
            ++ile;
        });
    EXPECT_GT(ile, 1000);
}
