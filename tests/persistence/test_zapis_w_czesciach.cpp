// Saving a large list in pieces while its image is made: the file is the image a stream holds,
// the questions before the write see the image's exact size, a write failing halfway (a full
// disk) leaves the old file and no temporary file; the safe writer fed in pieces; counting the
// size of an image without making it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/limit_pliku.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A list of n records with eleven texts of 800 characters: about 9 kB a record.
std::unique_ptr<tQorGenericLIst> duza(int n, QChar znak)
{
    auto l = std::make_unique<tQorGenericLIst>();
    l->WideCounts = true;
    for (int i = 0; i < n; ++i) {
        auto* g = new TqorGenericItem;
        for (int k = 0; k < TqorGenericItem::N; ++k) g->S[k] = QString(800, znak) + QString::number(i * 11 + k);
        g->I[0] = i;
        g->D[3] = 45000 + i;
        l->Add(g);
    }
    return l;
}

QByteArray obraz(tQorList& l)
{
    tQorStream s;
    s.WideCounts = l.WideCounts;
    l.Store(s);
    return s.Data();
}

class ZapisWCzesciach : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
        dane = sciezka(QStringLiteral("dane"));
        QDir().mkpath(dane);
        QDir().mkpath(srodowisko().folderProgramu());
        plik = dane + QStringLiteral("/Duza.dat");
    }
    QStringList wFolderze() const { return QDir(dane).entryList(QDir::Files | QDir::Hidden); }
    QList<Zapytanie> pytania() const { return odpowiadacz.zapytania(QStringLiteral("uwaga")); }
    // A list file larger than the buffer a save keeps (16 MB), saved and read back.
    std::unique_ptr<tQorGenericLIst> zapisanaDuza()
    {
        auto l = duza(2000, QLatin1Char('a'));
        EXPECT_TRUE(l->SaveToFile(plik, false));
        EXPECT_GT(QFileInfo(plik).size(), 16 << 20);
        auto w = std::make_unique<tQorGenericLIst>();
        w->WideCounts = true;
        EXPECT_TRUE(w->LoadFromFile(plik, false));
        EXPECT_EQ(w->Count(), 2000);
        return w;
    }
    QString dane, plik;
};

} // namespace

TEST_F(ZapisWCzesciach, ALargeListIsWrittenAsItsImage)
{
    auto l = zapisanaDuza();
    l->AtAs<TqorGenericItem>(1234)->S[5] = QStringLiteral("zmieniony – ąę");
    l->Add(duza(1, QLatin1Char('z')).get()->Extract(0));
    const QByteArray oczekiwany = obraz(*l);
    EXPECT_TRUE(l->SaveToFile(plik, false)) << LastDataError().toStdString();
    EXPECT_EQ(czytaj(plik), oczekiwany);
    EXPECT_EQ(l->FileSize, oczekiwany.size());
    EXPECT_EQ(wFolderze(), QStringList{QStringLiteral("Duza.dat")});
    EXPECT_TRUE(pytania().isEmpty());
}

// The question about much less data sees the exact size of the image that would be written, and
// nothing replaces the file before it is answered (a declined image leaves no temporary file).
TEST_F(ZapisWCzesciach, TheShrinkQuestionSeesTheImagesSize)
{
    for (int odpowiedz : {2, 1}) {
        auto l = zapisanaDuza();
        const QByteArray stary = czytaj(plik);
        while (l->Count() > 3) delete l->Extract(l->Count() - 1);
        const QByteArray nowy = obraz(*l);
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(odpowiedz, QStringLiteral("uwaga"));
        EXPECT_EQ(l->SaveToFile(plik, false), odpowiedz == 1);
        const auto z = pytania();
        ASSERT_GE(z.size(), 1);
        EXPECT_EQ(z[0].pole(QStringLiteral("szczegoly")).toString(),
                  QStringLiteral("%1: plik ma %2, zapisywane dane %3 bajtów.").arg(plik).arg(stary.size()).arg(nowy.size()));
        EXPECT_EQ(czytaj(plik), odpowiedz == 1 ? nowy : stary);
        EXPECT_EQ(wFolderze(), QStringList{QStringLiteral("Duza.dat")});
    }
}

// A disk that fills up after the first pieces: the old file keeps every byte, nothing is left
// behind, the failure is reported, and the next save goes through.
TEST_F(ZapisWCzesciach, AFullDiskHalfwayLeavesTheOldFile)
{
    auto l = zapisanaDuza();
    const QByteArray stary = czytaj(plik);
    l->AtAs<TqorGenericItem>(0)->S[0] = QStringLiteral("nowy");
    bool wynik = true;
    {
        test::LimitRozmiaruPliku limit(5 << 20);
        ASSERT_TRUE(limit.ok());
        wynik = l->SaveToFile(plik, false);
    }
    EXPECT_FALSE(wynik);
    EXPECT_EQ(czytaj(plik), stary);
    EXPECT_EQ(wFolderze(), QStringList{QStringLiteral("Duza.dat")});
    EXPECT_FALSE(LastDataError().isEmpty());
    EXPECT_FALSE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_TRUE(l->SaveToFile(plik, false));
    EXPECT_EQ(czytaj(plik), obraz(*l));
}

// A save in pieces killed at any moment leaves the old file or the new one, whole.
TEST_F(ZapisWCzesciach, AKilledSaveLeavesTheOldOrTheNewFile)
{
    auto a = duza(2000, QLatin1Char('a'));
    auto b = duza(1900, QLatin1Char('b'));
    const QByteArray obrazA = obraz(*a), obrazB = obraz(*b);
    ASSERT_TRUE(a->SaveToFile(plik, false));
    ASSERT_EQ(czytaj(plik), obrazA);
    auto* los = QRandomGenerator::global();
    int widziane = 0;
    for (int proba = 0; proba < 6; ++proba) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                tQorGenericLIst& l = i % 2 ? *a : *b;
                l.FileDate = 0;                              // no conflict question in the child
                l.FileSize = qint32(QFileInfo(plik).size()); // the file is large: pieces
                l.SaveToFile(plik, false);
            }
        }
        ::usleep(useconds_t(10000 + los->bounded(90000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const QByteArray teraz = czytaj(plik);
        ASSERT_TRUE(teraz == obrazA || teraz == obrazB) << "attempt " << proba << ": " << teraz.size() << " bytes";
        ++widziane;
    }
    EXPECT_EQ(widziane, 6);
}

TEST_F(ZapisWCzesciach, TheSafeWriterFedInPieces)
{
    ASSERT_TRUE(ZapiszPlikBezpiecznie(plik, QByteArray("stary")));
    QString blad;
    EXPECT_TRUE(ZapiszPlikBezpiecznie(
        plik, [](const PiszCzesc& pisz) { return pisz("ab") && pisz("") && pisz("cde") && pisz("f"); }, &blad));
    EXPECT_EQ(czytaj(plik), QByteArray("abcdef"));

    // The filler gives up: nothing replaced, nothing left behind.
    EXPECT_FALSE(ZapiszPlikBezpiecznie(
        plik, [](const PiszCzesc& pisz) { return pisz("xyz") && false; }, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(czytaj(plik), QByteArray("abcdef"));
    EXPECT_EQ(wFolderze(), QStringList{QStringLiteral("Duza.dat")});

    // The filler raises an error: it goes on to the caller, and the same holds.
    EXPECT_THROW(ZapiszPlikBezpiecznie(plik,
                                       [](const PiszCzesc& pisz) -> bool {
                                           pisz("xyz");
                                           throw ERangeError();
                                       }),
                 ERangeError);
    EXPECT_EQ(czytaj(plik), QByteArray("abcdef"));
    EXPECT_EQ(wFolderze(), QStringList{QStringLiteral("Duza.dat")});
}

// Counting gives the size of the image the same writes make, whatever is written.
TEST(LiczenieObrazu, TheCountIsTheImagesSize)
{
    RejestrujTypyPodstawowe();
    const auto zapisy = [](tQorStream& s) {
        s.WriteByte(7);
        s.WriteInt32(-1);
        s.WriteDouble(1.5);
        for (const QString& t : {QString(), QStringLiteral("ąę"), QStringView(u"ab\0cd", 5).toString(), QString(30000, QLatin1Char('k')),
                                 QString(30001, QLatin1Char('l')), QString(30005, QLatin1Char('m')).replace(30002, 1, QChar(0)),
                                 QString(40000, QLatin1Char('n')).replace(10, 1, QChar(0))})
            s.WriteString(t);
        s.WriteText("abc");
        s.WriteText(QByteArray("de\0f", 4));
        s.WriteText(nullptr);
        s.WriteBuffers({QByteArrayView("xy"), QByteArrayView(), QByteArrayView("z")});
        TqorGenericItem g;
        g.S[3] = QStringLiteral("tekst");
        s.PutObject(&g);
        s.PutObject(nullptr);
        tQorGenericLIst l;
        l.Add(new TqorGenericItem(g));
        l.Add(nullptr);
        s.PutObject(&l);
    };
    tQorStream pelny, liczacy;
    zapisy(pelny);
    liczacy.UstawLiczenie(true);
    zapisy(liczacy);
    EXPECT_EQ(liczacy.Policzone(), pelny.Size());
    EXPECT_EQ(liczacy.Size(), 0);
    EXPECT_EQ(liczacy.Position(), 0);
}
