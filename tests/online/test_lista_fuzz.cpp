// The update list reader over its seed lists and the deterministic mutations of them.
#include <gtest/gtest.h>

#include "../../fuzz/czytniki_aktualizacji.h"
#include "../../fuzz/mutacje.h"

TEST(ListaAktualizacjiFuzz, ReaderSurvivesItsSeedsAndMutations)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus/aktualizacje"));
    ASSERT_GE(z.size(), 1) << "seed corpus missing";
    long ile = 0;
    for (const QByteArray& s : z)
        qor::fuzz::Mutacje(s, [&](const QByteArray& m) {
            qor::fuzz::CzytajListeAktualizacji(m);
            ++ile;
        });
    EXPECT_GT(ile, 1000);
}
