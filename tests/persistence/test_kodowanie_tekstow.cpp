// Encoding texts straight into a stream: the fast path (four ASCII characters at a time) gives
// exactly what the character-by-character encoding gives, and a NUL ends the text wherever it is;
// decoding eight ASCII bytes at a time gives what the table gives byte by byte.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "persistence/kodowanie.h"
#include "persistence/strumien.h"

using namespace qor;

namespace {

TEST(KodowanieTekstow, SzybkaDrogaJakZnakPoZnaku)
{
    const char16_t znaki[] = {u'a', u'Z', u' ', 0x7F, 0x80, 0x0105, 0x0141, 0x20AC, 0x7FFF, 0x8000, 0xFFFF, 0x0001, u'0'};
    QRandomGenerator g(12345);
    for (int proba = 0; proba < 20000; ++proba) {
        const int n = int(g.bounded(41));
        QString t;
        for (int i = 0; i < n; ++i) {
            // Mostly ASCII, so that the four-at-a-time path is taken and left at every offset.
            const bool ascii = g.bounded(4) != 0;
            t += ascii ? QChar(char16_t(0x20 + g.bounded(0x5F))) : QChar(znaki[g.bounded(int(std::size(znaki)))]);
        }
        if (n > 0 && g.bounded(3) == 0) t[int(g.bounded(n))] = QChar(0);
        const qsizetype nul = t.indexOf(QChar(0));
        const QString oczekiwany = nul < 0 ? t : t.left(nul);
        QByteArray cel(n + 8, 'x');
        const qsizetype m = cp1250::kodujDoNul(t.constData(), t.size(), cel.data());
        ASSERT_EQ(m, oczekiwany.size()) << t.toStdString();
        ASSERT_EQ(cel.left(m), cp1250::koduj(oczekiwany)) << t.toStdString();

        // The stream writes the same record as before: the length of the text up to the NUL.
        tQorStream s;
        s.WriteInt16(7);
        s.WriteString(t);
        tQorStream r(s.Data());
        EXPECT_EQ(r.ReadInt16(), 7);
        EXPECT_EQ(r.ReadString(), cp1250::dekoduj(cp1250::koduj(oczekiwany)));
        EXPECT_EQ(r.Remaining(), 0);
    }
}

TEST(KodowanieTekstow, DekodowanieSzybkaDrogaJakBajtPoBajcie)
{
    // The byte-by-byte reference: every byte through the one table, one byte at a time.
    auto bajtPoBajcie = [](const QByteArray& b) {
        QString w;
        for (char c : b) w += cp1250::dekoduj(&c, 1);
        return w;
    };
    QRandomGenerator g(54321);
    // Mostly ASCII (NUL and 0x7F included), so that the fast paths (8 and 16 bytes) are entered
    // and left at every offset: short texts with one byte in five above 0x7F, and long ones (runs
    // of plain bytes longer than 16) with one in forty.
    struct Rodzaj {
        int najdluzszy, jedenNa;
    };
    for (const Rodzaj r : {Rodzaj{40, 5}, Rodzaj{120, 40}}) {
        for (int proba = 0; proba < 20000; ++proba) {
            const int n = int(g.bounded(r.najdluzszy + 1));
            QByteArray b;
            for (int i = 0; i < n; ++i) b += g.bounded(r.jedenNa) != 0 ? char(g.bounded(0x80)) : char(0x80 + g.bounded(0x80));
            const QString w = cp1250::dekoduj(b.constData(), b.size());
            ASSERT_EQ(w.size(), n);
            ASSERT_EQ(w, bajtPoBajcie(b)) << b.toHex().toStdString();
            ASSERT_EQ(cp1250::koduj(w), b) << b.toHex().toStdString();
        }
    }
    // Each single byte value decodes as the table says, also inside a run of ASCII.
    for (int v = 0; v < 256; ++v) {
        QByteArray b(20, 'a');
        b[11] = char(v);
        const QString w = cp1250::dekoduj(b);
        EXPECT_EQ(w.mid(11, 1), cp1250::dekoduj(b.constData() + 11, 1)) << v;
        EXPECT_EQ(w.left(11), QString(11, QLatin1Char('a')));
        EXPECT_EQ(w.mid(12), QString(8, QLatin1Char('a')));
    }
}

} // namespace
