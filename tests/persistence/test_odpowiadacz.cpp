// The scripted responder: the one of automated runs (QOR_ODPOWIEDZI) answers for the whole run,
// so what it keeps in memory must not grow with every message, while its log file still gets
// every request; the responder of tests keeps everything unless told otherwise.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include "persistence/komunikaty.h"
#include "persistence/okna.h"

using namespace qor;

namespace {

Zapytanie Uwaga(int i)
{
    // About the size of a real message of the program (a heading and a few lines of details).
    return {QStringLiteral("uwaga"),
            {{QStringLiteral("naglowek"), QStringLiteral("Komunikat numer %1").arg(i)},
             {QStringLiteral("szczegoly"), QStringLiteral("ą").repeated(600)}}};
}

TEST(Odpowiadacz, SkryptowyZLimitemTrzymaOstatnie)
{
    OdpowiadaczSkryptowy o;
    for (int i = 0; i < 10; ++i) o.odpowiedz(Uwaga(i));
    EXPECT_EQ(o.zapytania().size(), 10); // tests see every request by default
    o.ustawLimitZapytan(3);
    ASSERT_EQ(o.zapytania().size(), 3);
    EXPECT_EQ(o.zapytania().first().pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Komunikat numer 7"));
    for (int i = 10; i < 20; ++i) EXPECT_EQ(o.odpowiedz(Uwaga(i)).toInt(), 1);
    ASSERT_EQ(o.zapytania().size(), 3);
    EXPECT_EQ(o.zapytania().last().pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Komunikat numer 19"));
    EXPECT_EQ(o.liczbaZapytan(), 20);
    o.ustawLimitZapytan(0);
    o.odpowiedz(Uwaga(20));
    EXPECT_TRUE(o.zapytania().isEmpty());
    EXPECT_EQ(o.liczbaZapytan(), 21);
}

TEST(Odpowiadacz, OdpowiadaczZeSrodowiskaMaStalaPamiecIPelnyDziennik)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString log = d.filePath(QStringLiteral("odpowiedzi.log"));
    qputenv("QOR_ODPOWIEDZI", "nie");
    qputenv("QOR_ODPOWIEDZI_LOG", QFile::encodeName(log));
    ASSERT_TRUE(wlaczOdpowiadaczZeSrodowiska());
    auto* o = dynamic_cast<OdpowiadaczSkryptowy*>(odpowiadacz());
    ASSERT_NE(o, nullptr);

    // A long run: thousands of messages. Warm up, then the heap must not grow with the count.
    for (int i = 0; i < 200; ++i) zapytaj(Uwaga(i));
    malloc_trim(0);
    const size_t przed = mallinfo2().uordblks;
    for (int i = 200; i < 5200; ++i) EXPECT_EQ(zapytaj(Uwaga(i)).toInt(), 2); // "nie" answers Anuluj
    malloc_trim(0);
    const qint64 przyrost = qint64(mallinfo2().uordblks) - qint64(przed);
    EXPECT_LT(przyrost, 64 * 1024) << "5,000 messages added " << przyrost << " bytes";
    EXPECT_LE(o->zapytania().size(), kZapytaniaSrodowiska);
    EXPECT_EQ(o->liczbaZapytan(), 5200);
    EXPECT_EQ(o->zapytania().last().pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Komunikat numer 5199"));

    // The log holds every request, one line each.
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 5200);
    ustawOdpowiadacz(nullptr);
    qunsetenv("QOR_ODPOWIEDZI");
    qunsetenv("QOR_ODPOWIEDZI_LOG");
}

} // namespace
