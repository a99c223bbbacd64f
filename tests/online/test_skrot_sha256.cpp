// The SHA-256 of the downloads comes from the network module (libcrypto), which the program opens
// only with the network: fed in pieces of any size it gives the same digest as Qt's own hash.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "online/klient_http.h"
#include "online/podpis.h"
#include "siec/zaplecze_http.h"

using namespace qor;

TEST(SkrotSha256, ZModuluSieciJakSkrotQt)
{
    ASSERT_NE(SkrotSha256Sieci(), nullptr); // the module lies beside the tests
    struct Przypadek {
        qsizetype rozmiar;
        qsizetype kawalek;
    };
    // Around the 64-byte block and its padding, and a large buffer in odd and in large pieces.
    const Przypadek przypadki[] = {{0, 1}, {1, 1}, {55, 7}, {56, 56}, {63, 5}, {64, 64}, {65, 13}, {1000003, 4099}, {1000003, 1 << 20}};
    QRandomGenerator g(7);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.rozmiar);
        QByteArray dane(p.rozmiar, '\0');
        for (char& c : dane) c = char(g.bounded(256));
        podpis::Sha256 h;
        for (qsizetype od = 0; od < dane.size(); od += p.kawalek) h.dodaj(dane.constData() + od, std::min(p.kawalek, dane.size() - od));
        EXPECT_EQ(h.wynikHex(), QCryptographicHash::hash(dane, QCryptographicHash::Sha256).toHex());
        EXPECT_EQ(podpis::Sha256Hex(dane), QCryptographicHash::hash(dane, QCryptographicHash::Sha256).toHex());
    }
}
