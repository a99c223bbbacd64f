// The command interface under hostile or heavy use, over a private bus: command texts too long
// to be a command are refused before they are handled, and commands that arrive while one is
// being handled (its message open) wait in a bounded queue, are answered in order, and the rest
// are refused as "busy".
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <numeric>

#include "map/dde.h"
#include "support/aplikacja_testowa.h"
#include "support/szyna_prywatna.h"

using namespace qor::mapa;

namespace {

// A target whose postal-code command keeps "its message" open (a nested event loop, as a modal
// window) until the test lets it go.
struct CelCzekajacy : CelPolecenDde {
    QStringList kody;
    std::function<bool()> zwolnij; // polled while the message is open
    bool otwarty = false;
    void NaWierzch() override {}
    void PokazKod(const QString& kod) override
    {
        kody << kod;
        if (!zwolnij) return;
        otwarty = true;
        QEventLoop petla;
        QTimer t;
        QElapsedTimer czas;
        czas.start();
        QObject::connect(&t, &QTimer::timeout, &petla, [&] {
            if (zwolnij() || czas.elapsed() > 60000) petla.quit();
        });
        t.start(5);
        petla.exec();
        otwarty = false;
    }
    void Zachowaj() override {}
    void Zamknij() override {}
};

// Runs the event loop until `warunek` holds (generous time-out for a loaded machine).
bool Czekaj(const std::function<bool()>& warunek, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QEventLoop petla;
        QTimer::singleShot(5, &petla, &QEventLoop::quit);
        petla.exec();
    }
    return true;
}

class KolejkaDde : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qor::test::ZapewnijAplikacje();
        szyna = new qor::test::SzynaPrywatna;
        if (!szyna->uruchom()) {
            delete szyna;
            szyna = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("kolejka-serwer"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kolejka-klient"));
        delete szyna;
        szyna = nullptr;
    }
    void SetUp() override
    {
        if (!szyna) GTEST_SKIP() << "nie udało się uruchomić dbus-daemon";
        QDBusConnection s = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("kolejka-serwer"));
        ASSERT_TRUE(s.isConnected());
        klient = QDBusConnection::connectToBus(szyna->adres(), QStringLiteral("kolejka-klient"));
        ASSERT_TRUE(klient.isConnected());
        serwer = std::make_unique<SerwerDde>();
        serwer->UstawCel([this]() -> CelPolecenDde* { return &cel; });
        QString blad;
        ASSERT_TRUE(serwer->Uruchom(kNazwa, s, &blad)) << blad.toStdString();
    }
    void TearDown() override { serwer.reset(); }

    QDBusMessage Wywolanie(const QString& metoda, const QVariantList& argumenty)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kNazwa, QStringLiteral("/ORBA99"), QStringLiteral("pl.qor.DDE"), metoda);
        m.setArguments(argumenty);
        return m;
    }
    QDBusPendingCall Execute(const QString& tekst) { return klient.asyncCall(Wywolanie(QStringLiteral("Execute"), {tekst}), 120000); }
    // One blocking Request: the interface still answers.
    QString Request()
    {
        QDBusPendingCall c = klient.asyncCall(Wywolanie(QStringLiteral("Request"), {QStringLiteral("SZUKAJ")}), 120000);
        if (!Czekaj([&] { return c.isFinished(); })) return QStringLiteral("<brak odpowiedzi>");
        QDBusPendingReply<QString> r = c;
        return r.isError() ? QStringLiteral("<błąd>") : r.value();
    }

    static inline qor::test::SzynaPrywatna* szyna = nullptr;
    const QString kNazwa = QStringLiteral("pl.qor.orba");
    QDBusConnection klient{QString()};
    std::unique_ptr<SerwerDde> serwer;
    CelCzekajacy cel;
};

TEST_F(KolejkaDde, ZaDlugiTekstPoleceniaOdrzuconyPrzedObsluga)
{
    // 64 KB is the most a command text may hold; 70 MB is what once wedged the interface.
    const struct {
        qsizetype dlugosc;
        bool przyjete;
    } przypadki[] = {{64 * 1024, true}, {64 * 1024 + 1, false}, {70 * 1024 * 1024, false}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.dlugosc);
        cel.kody.clear();
        const QString tekst = QStringLiteral("POKAŻ KOD ") + QString(p.dlugosc - 10, u'1');
        QDBusPendingCall c = Execute(tekst);
        ASSERT_TRUE(Czekaj([&] { return c.isFinished(); }));
        QDBusPendingReply<bool> r = c;
        if (p.przyjete) {
            ASSERT_FALSE(r.isError()) << r.error().message().toStdString();
            EXPECT_TRUE(r.value());
            EXPECT_EQ(cel.kody.size(), 1);
        } else {
            ASSERT_TRUE(r.isError());
            EXPECT_EQ(r.error().name(), QStringLiteral("pl.qor.DDE.Error.ZaDlugiePolecenie"));
            EXPECT_EQ(r.error().message(), QStringLiteral("Polecenie jest za długie (najwyżej 65536 znaków)."));
            EXPECT_TRUE(cel.kody.isEmpty()); // never handled
        }
        EXPECT_EQ(Request(), QString()); // and the interface keeps answering
    }
}

TEST_F(KolejkaDde, PoleceniaWTrakcieKomunikatuCzekajaWKolejce)
{
    constexpr int kWyslanych = 20, kKolejka = 16;
    const int odrzuconych = kWyslanych - 1 - kKolejka;
    QList<QDBusPendingCall> wywolania;
    QList<int> kolejnoscOdpowiedzi;
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> obserwatorzy;
    // The first command's message stays open until the commands beyond the queue have been
    // refused; what was handled by then is noted.
    QStringList kodyPrzyZamknieciu;
    cel.zwolnij = [&] {
        if (kolejnoscOdpowiedzi.size() < odrzuconych) return false;
        if (kodyPrzyZamknieciu.isEmpty()) kodyPrzyZamknieciu = cel.kody;
        return true;
    };
    for (int i = 0; i < kWyslanych; ++i) {
        wywolania << Execute(QStringLiteral("POKAŻ KOD %1").arg(i));
        obserwatorzy.push_back(std::make_unique<QDBusPendingCallWatcher>(wywolania.last()));
        QObject::connect(obserwatorzy.back().get(), &QDBusPendingCallWatcher::finished,
                         [&kolejnoscOdpowiedzi, i] { kolejnoscOdpowiedzi << i; });
    }
    ASSERT_TRUE(Czekaj([&] { return kolejnoscOdpowiedzi.size() == kWyslanych; }));
    EXPECT_EQ(kodyPrzyZamknieciu, QStringList{QStringLiteral("0")}); // no nested second message
    // The last three were refused while the first message was open.
    EXPECT_EQ(kolejnoscOdpowiedzi.mid(0, odrzuconych), (QList<int>{17, 18, 19}));
    for (int i = kWyslanych - odrzuconych; i < kWyslanych; ++i) {
        QDBusPendingReply<bool> r = wywolania[i];
        ASSERT_TRUE(r.isError()) << i;
        EXPECT_EQ(r.error().name(), QStringLiteral("pl.qor.DDE.Error.Zajety"));
        EXPECT_EQ(r.error().message(), QStringLiteral("Mapa jest zajęta: czeka już 16 poleceń. Spróbuj ponownie później."));
    }
    QStringList oczekiwane;
    for (int i = 0; i <= kKolejka; ++i) {
        oczekiwane << QString::number(i);
        QDBusPendingReply<bool> r = wywolania[i];
        ASSERT_FALSE(r.isError()) << i << " " << r.error().message().toStdString();
        EXPECT_TRUE(r.value());
    }
    EXPECT_EQ(cel.kody, oczekiwane); // handled in the order sent
    QList<int> poKolei(kKolejka + 1);
    std::iota(poKolei.begin(), poKolei.end(), 0);
    EXPECT_EQ(kolejnoscOdpowiedzi.mid(odrzuconych), poKolei); // and answered in that order
    // Afterwards the interface takes commands at once again.
    cel.zwolnij = {};
    QDBusPendingCall c = Execute(QStringLiteral("POKAŻ KOD 99"));
    ASSERT_TRUE(Czekaj([&] { return c.isFinished(); }));
    EXPECT_FALSE(QDBusPendingReply<bool>(c).isError());
}

} // namespace
