// Records read from a large list file are cut from one block: they behave as records made one
// by one (read, changed, moved to another list, freed in any order, from another thread), the
// block goes back to the system with its last record, and a small file uses the allocator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <thread>

#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/pamiec_rekordow.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class PamiecRekordowTest : public test::SrodowiskoTestowe {
protected:
    // A list file of `n` generic records with texts, written by a list made the usual way.
    QString plik(int n)
    {
        RejestrujTypyPodstawowe();
        tQorGenericLIst l;
        for (int i = 0; i < n; ++i) {
            auto* g = new TqorGenericItem;
            for (int k = 0; k < TqorGenericItem::N; ++k) g->S[k] = QStringLiteral("ąę %1-%2").arg(i).arg(k);
            g->I[0] = i;
            l.Add(g);
        }
        const QString sciezka = katalog_.filePath(QStringLiteral("lista%1.dat").arg(n));
        tQorStream s;
        l.Store(s);
        s.SaveToFile(sciezka);
        l.FreeAll();
        return sciezka;
    }
    QTemporaryDir katalog_;
};

TEST_F(PamiecRekordowTest, DuzaListaZJednegoBlokuOddanegoZOstatnimRekordem)
{
    const qint64 przed = PamiecBlokowRekordow();
    const QString sciezka = plik(20000);
    auto l = std::make_unique<tQorGenericLIst>();
    ASSERT_TRUE(l->LoadFromFile(sciezka, false));
    ASSERT_EQ(l->Count(), 20000);
    const qint64 blok = PamiecBlokowRekordow() - przed;
    const qint64 rozmiarPliku = QFileInfo(sciezka).size();
    if (BlokiRekordow()) {
        EXPECT_GT(blok, rozmiarPliku / 2) << "the records were not cut from a block";
        EXPECT_LE(blok, rozmiarPliku + rozmiarPliku / 4 + 4096) << "the unused part was not given back";
    } else {
        EXPECT_EQ(blok, 0); // under the address sanitizer every record is its own allocation
    }

    // The records read, change and save as any others: the file comes back byte for byte.
    auto* g = static_cast<TqorGenericItem*>(l->Items(12345));
    EXPECT_EQ(QString(g->S[3]), QStringLiteral("ąę 12345-3"));
    EXPECT_EQ(g->I[0], 12345);
    g->S[3] = QStringLiteral("zmieniony tekst, dłuższy niż był, żółć");
    EXPECT_EQ(QString(g->S[3]), QStringLiteral("zmieniony tekst, dłuższy niż był, żółć"));
    g->S[3] = QStringLiteral("ąę 12345-3");
    {
        tQorStream s;
        l->Store(s);
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(s.Data(), f.readAll());
    }

    // A record taken out lives on after its list, freed by another thread; the others go with
    // the list; the block goes back with the last of them.
    std::unique_ptr<tQorTrwaly> wziety(l->Items(7));
    l->Remove(l->Items(7));
    auto* kopia = new TqorGenericItem;
    kopia->CopyFrom(static_cast<TqorGenericItem*>(wziety.get()));
    delete l->Items(100);
    l->Delete(100);
    l.reset();
    EXPECT_EQ(PamiecBlokowRekordow() - przed, blok) << "still held by the record taken out";
    EXPECT_EQ(QString(static_cast<TqorGenericItem*>(wziety.get())->S[0]), QStringLiteral("ąę 7-0"));
    std::thread([&] { wziety.reset(); }).join();
    EXPECT_EQ(PamiecBlokowRekordow(), przed);
    EXPECT_EQ(QString(kopia->S[0]), QStringLiteral("ąę 7-0")); // a copy made outside is its own
    delete kopia;
}

// The block also takes the file's bytes, and the records are cut below those not read yet:
// records that take more memory than their bytes in the file (the contact data of tQorItem are
// texts of their own) soon find no room there and come from the allocator, and every byte of the
// file is read as it was written. Files read one after another reuse the block kept from the last
// (the pages it still has, when they hold the next file), whatever the records of each.
TEST_F(PamiecRekordowTest, RekordyNieZajmujaNieprzeczytanychBajtowPliku)
{
    RejestrujTypyPodstawowe();
    const qint64 przed = PamiecBlokowRekordow();
    const QString pozycje = katalog_.filePath(QStringLiteral("pozycje.dat"));
    {
        tQorGenericLIst l;
        for (int i = 0; i < 12000; ++i) {
            auto* g = new tQorItem;
            g->Dane.Nazwa = QStringLiteral("firma %1").arg(i);
            g->S[0] = QStringLiteral("ąę %1").arg(i);
            g->I[0] = i;
            g->Liczba3 = i * 7;
            g->Blok[233] = char(i);
            l.Add(g);
        }
        tQorStream s;
        l.Store(s);
        s.SaveToFile(pozycje);
    }
    const QString generyczne = plik(20000);

    for (const QString& sciezka : {pozycje, generyczne, generyczne, pozycje, generyczne}) {
        SCOPED_TRACE(sciezka.toStdString());
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray zapisane = f.readAll();
        ASSERT_GT(zapisane.size(), 5 << 20); // large enough for a block

        tQorGenericLIst l;
        ASSERT_TRUE(l.LoadFromFile(sciezka, false));
        // The same records as read from the bytes in memory of their own (the party data's
        // reading rules fill some fields, so the image is compared with that of such a load).
        tQorGenericLIst wzor;
        {
            tQorStream z(zapisane);
            wzor.Load(z);
        }
        ASSERT_EQ(l.Count(), wzor.Count());
        tQorStream s, w;
        l.Store(s);
        wzor.Store(w);
        EXPECT_TRUE(s.Data() == w.Data()) << "the records took bytes of the file before they were read";
        wzor.FreeAll();
        if (BlokiRekordow()) {
            EXPECT_GT(PamiecBlokowRekordow() - przed, 0) << "the first records were not cut from the block";
            EXPECT_LE(PamiecBlokowRekordow() - przed, zapisane.size() + zapisane.size() / 4 + 4096);
        }
        l.FreeAll();
        EXPECT_EQ(PamiecBlokowRekordow(), przed);
    }
}

TEST_F(PamiecRekordowTest, MalaListaIUszkodzonyPlikBezBloku)
{
    const qint64 przed = PamiecBlokowRekordow();
    tQorGenericLIst mala;
    ASSERT_TRUE(mala.LoadFromFile(plik(50), false));
    EXPECT_EQ(PamiecBlokowRekordow(), przed);
    mala.FreeAll();

    // A file cut in the middle of its records: the load fails, the records read whole are
    // freed with the list, and nothing stays held. (The loader keeps a copy of the damaged file
    // in the current folder: the temporary one here.)
    const QString poprzedni = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(katalog_.path()));
    const QString sciezka = plik(20000);
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() * 2 / 3));
    f.close();
    {
        tQorGenericLIst l;
        EXPECT_FALSE(l.LoadFromFile(sciezka, false));
        l.FreeAll();
    }
    QDir::setCurrent(poprzedni);
    EXPECT_EQ(PamiecBlokowRekordow(), przed);
}

} // namespace
