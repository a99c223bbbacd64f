// Texts of records kept as stored: whatever the bytes of a file, reading them into the block and
// writing the block back gives exactly what reading each text into a QString (ReadString) and
// writing it back (WriteString) gives, with the same errors at the same texts; setting a text is
// encoding it; a record's block is its own (copies, records out of their list).
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "persistence/generyczne.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "persistence/teksty_zapisane.h"

using namespace qor;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray krotki(const QByteArray& b)
{
    const qint16 n = qint16(b.size());
    return QByteArray(reinterpret_cast<const char*>(&n), 2) + b;
}

QByteArray dlugi(qint32 n, const QByteArray& b) { return hex("FFFF") + QByteArray(reinterpret_cast<const char*>(&n), 4) + b; }

// What happened to a stream of n texts: the texts, the image written back, where reading
// stopped and the error, if any.
struct Wynik {
    QStringList teksty;
    QByteArray obraz;
    qint64 pozycja = 0;
    QString blad;
};

// The reference: every text through ReadString into a QString, then WriteString.
Wynik przezQString(const QByteArray& dane, int n)
{
    Wynik w;
    tQorStream s(dane);
    QList<QString> t(n);
    try {
        for (int k = 0; k < n; ++k) s.ReadString(t[k]);
    } catch (const std::exception& e) {
        w.blad = QString::fromUtf8(typeid(e).name());
    }
    w.pozycja = s.Position();
    tQorStream z;
    for (const QString& x : t) z.WriteString(x);
    w.obraz = z.Data();
    w.teksty = t;
    return w;
}

template <int N>
Wynik przezBlok(const QByteArray& dane)
{
    Wynik w;
    tQorStream s(dane);
    TekstyZapisane<N> t;
    try {
        t.wczytaj(s);
    } catch (const std::exception& e) {
        w.blad = QString::fromUtf8(typeid(e).name());
    }
    w.pozycja = s.Position();
    tQorStream z;
    t.zapisz(z);
    w.obraz = z.Data();
    for (int k = 0; k < N; ++k) w.teksty << t.tekst(k);
    EXPECT_EQ(t.rozmiarObrazu(), w.obraz.size());
    return w;
}

void porownaj(const Wynik& a, const Wynik& b, const char* nazwa)
{
    EXPECT_EQ(a.blad, b.blad) << nazwa;
    EXPECT_EQ(a.pozycja, b.pozycja) << nazwa;
    EXPECT_EQ(a.teksty, b.teksty) << nazwa;
    EXPECT_EQ(a.obraz.toHex(), b.obraz.toHex()) << nazwa;
}

} // namespace

// Every case where the stored bytes are not what a save writes, and the errors, of three texts.
TEST(TekstyZapisane, ReadingRulesAsThroughQString)
{
    const QByteArray dlugie(30001, 'x');
    const QByteArray krotkie(30000, 'y');
    struct Przypadek {
        const char* nazwa;
        QByteArray dane;
    } przypadki[] = {
        {"as written", krotki("abc") + krotki("") + krotki("\xB3\xF3\x64\x9F")},
        {"high bytes and the undefined ones", krotki("\x81\x83\x88\x90\x98\xFF\x80") + krotki("a") + krotki("b")},
        {"a NUL inside a text", krotki(QByteArray("a\0bc", 4)) + krotki("d") + krotki(QByteArray("\0", 1))},
        {"other negative length: empty, two bytes", hex("FEFF") + krotki("x") + hex("0080")},
        {"long form of a short text", dlugi(3, "abc") + dlugi(0, "") + krotki("z")},
        {"short form beyond 30000 bytes", krotki(dlugie) + krotki("") + krotki("q")},
        {"30000 bytes short, 30001 long: as written", krotki(krotkie) + dlugi(30001, dlugie) + krotki("")},
        {"long text with a NUL before 30000",
         dlugi(30001, QByteArray(10, 'a') + QByteArray(1, '\0') + dlugie.left(29990)) + krotki("") + krotki("")},
        {"trailing bytes after the texts stay unread", krotki("a") + krotki("b") + krotki("c") + "rest"},
        {"cut inside the second text", krotki("a") + hex("0500") + "ab"},
        {"cut inside a length", krotki("a") + hex("05")},
        {"nothing at all", QByteArray()},
        {"long length -1: read error", krotki("a") + hex("FFFF FFFFFFFF") + "xyz"},
        {"long length negative: range error", hex("FFFF FEFFFFFF") + "xyz"},
        {"long length beyond the data", krotki("a") + dlugi(40000, "abc")},
        {"long header cut", krotki("a") + hex("FFFF 0100")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        porownaj(przezQString(p.dane, 3), przezBlok<3>(p.dane), p.nazwa);
    }
}

// Random text records (mostly well formed, some damaged) of eleven texts, at every offset.
TEST(TekstyZapisane, RandomRecordsAsThroughQString)
{
    QRandomGenerator g(2512);
    for (int proba = 0; proba < 3000; ++proba) {
        QByteArray d;
        for (int k = 0; k < 11; ++k) {
            const int rodzaj = int(g.bounded(20));
            QByteArray t(int(g.bounded(12)), Qt::Uninitialized);
            for (char& c : t) c = char(g.bounded(8) == 0 ? g.bounded(256) : 'a' + g.bounded(26));
            if (rodzaj == 0 && !t.isEmpty()) t[int(g.bounded(int(t.size())))] = '\0';
            if (rodzaj == 1) d += dlugi(qint32(t.size()), t);
            else if (rodzaj == 2) d += hex("00F0") + t; // negative: empty, the bytes follow
            else d += krotki(t);
        }
        if (g.bounded(5) == 0) d.truncate(int(g.bounded(int(d.size()) + 1)));
        const Wynik a = przezQString(d, 11), b = przezBlok<11>(d);
        ASSERT_EQ(a.blad, b.blad) << d.toHex().constData();
        ASSERT_EQ(a.pozycja, b.pozycja) << d.toHex().constData();
        ASSERT_EQ(a.teksty, b.teksty) << d.toHex().constData();
        ASSERT_EQ(a.obraz, b.obraz) << d.toHex().constData();
    }
}

// A NUL at any place of a text up to and beyond the lengths checked word by word, the text the
// last of the data or followed by bytes (zero bytes among them, which belong to no text).
TEST(TekstyZapisane, ANulAnywhereInATextIsFound)
{
    const QByteArray dalej[] = {QByteArray(), QByteArray(16, '\0'), QByteArray("xyz"), QByteArray(80, '\0'), QByteArray(80, 'w')};
    for (int n = 1; n <= 70; ++n)
        for (int nul = -1; nul < n; ++nul)
            for (const QByteArray& reszta : dalej) {
                QByteArray t(n, 'k');
                if (nul >= 0) t[nul] = '\0';
                const QByteArray d = krotki("a") + krotki("bc") + krotki(t) + reszta;
                const Wynik a = przezQString(d, 3), b = przezBlok<3>(d);
                ASSERT_EQ(a.teksty, b.teksty) << n << " " << nul << " " << reszta.size();
                ASSERT_EQ(a.obraz, b.obraz) << n << " " << nul << " " << reszta.size();
                ASSERT_EQ(a.pozycja, b.pozycja) << n << " " << nul << " " << reszta.size();
            }
}

namespace {
struct Zapisujacy : ObserwatorOdczytu {
    QList<QByteArray> wartosci;
    void wartosc(Rodzaj r, QByteArrayView b) override { wartosci << QByteArray::number(int(r)) + ':' + b.toByteArray(); }
    void poczatekObiektu(quint16, const QString&, const tQorTrwaly*) override {}
    void koniecObiektu(const tQorTrwaly*) override {}
    void poczatekListy(qint32) override {}
    void koniecListy() override {}
};
} // namespace

// A stream that reports what it reads is told every text, with its bytes as stored.
TEST(TekstyZapisane, AnObservedStreamHearsEveryText)
{
    const QByteArray d = krotki("ab") + krotki(QByteArray("c\0d", 3)) + hex("FEFF");
    Zapisujacy o1, o2;
    tQorStream s1(d), s2(d);
    s1.ustawObserwatora(&o1);
    s2.ustawObserwatora(&o2);
    for (int k = 0; k < 3; ++k) s1.ReadString();
    TekstyZapisane<3> t;
    t.wczytaj(s2);
    EXPECT_EQ(o1.wartosci, o2.wartosci);
    EXPECT_EQ(o2.wartosci.size(), 3);
    EXPECT_EQ(t.tekst(1), QStringLiteral("c"));
}

// A failed read sets the texts read before the failure and leaves the rest as they were.
TEST(TekstyZapisane, AFailedReadKeepsTheTextsNotReached)
{
    TekstyZapisane<3> t;
    t[0] = QStringLiteral("stary 0");
    t[2] = QStringLiteral("stary 2");
    tQorStream s(krotki("nowy") + hex("0900") + "abc");
    EXPECT_THROW(t.wczytaj(s), EReadError);
    EXPECT_EQ(t.tekst(0), QStringLiteral("nowy"));
    EXPECT_EQ(t.tekst(1), QString());
    EXPECT_EQ(t.tekst(2), QStringLiteral("stary 2"));
    TekstyZapisane<3> pusty;
    tQorStream p(krotki("x") + hex("05"));
    EXPECT_THROW(pusty.wczytaj(p), EReadError);
    EXPECT_EQ(pusty.tekst(0), QStringLiteral("x"));
    EXPECT_TRUE(pusty.tekst(2).isEmpty());
}

// Setting a text keeps what a save writes: the code page's characters, '?' for others, the text
// ending at a NUL, the long form beyond 30000 bytes; setting every text empty again is the
// image of empty texts.
TEST(TekstyZapisane, SettingATextIsEncodingIt)
{
    struct Przypadek {
        QString tekst, odczyt;
    } przypadki[] = {
        {QStringLiteral("Łódź – €"), QStringLiteral("Łódź – €")},
        {QStringLiteral("a\u4E2Db\u00C5"), QStringLiteral("a?b?")},
        {QStringView(u"ab\0cd", 5).toString(), QStringLiteral("ab")},
        {QString(30001, QLatin1Char('w')), QString(30001, QLatin1Char('w'))},
        {QString(), QString()},
    };
    for (const auto& p : przypadki) {
        TekstyZapisane<4> t;
        t[1] = QStringLiteral("przed");
        t[2] = p.tekst;
        t[3] = QStringLiteral("po");
        EXPECT_EQ(t.tekst(2), p.odczyt);
        EXPECT_EQ(t[2].size(), p.odczyt.size());
        EXPECT_EQ(t.tekst(1), QStringLiteral("przed"));
        EXPECT_EQ(t.tekst(3), QStringLiteral("po"));
        tQorStream z, w;
        t.zapisz(z);
        for (const QString& x : {QString(), QStringLiteral("przed"), p.tekst, QStringLiteral("po")}) w.WriteString(x);
        EXPECT_EQ(z.Data().toHex(), w.Data().toHex());
    }
    TekstyZapisane<2> t;
    t[0] = QStringLiteral("x");
    t[1] = t[0];
    EXPECT_EQ(t.tekst(1), QStringLiteral("x"));
    t[0] = QString();
    t[1] = QString();
    EXPECT_EQ(t.rozmiarObrazu(), 4);
    EXPECT_TRUE(t == TekstyZapisane<2>());
}

// A record's texts are its own: a copy changes apart from its original, and a record taken out
// of its list (or outliving it) keeps its texts.
TEST(TekstyZapisane, ARecordOwnsItsTexts)
{
    RejestrujTypyPodstawowe();
    tQorStream s;
    {
        tQorGenericLIst l;
        for (int i = 0; i < 3; ++i) {
            auto* g = new TqorGenericItem;
            g->S[0] = QStringLiteral("pozycja %1 ąę").arg(i);
            g->S[10] = QStringLiteral("koniec");
            l.Add(g);
        }
        l.Store(s);
    }
    s.Seek(0);
    std::unique_ptr<TqorGenericItem> wyjety;
    TqorGenericItem kopia;
    {
        tQorGenericLIst l;
        l.Load(s);
        ASSERT_EQ(l.Count(), 3);
        wyjety.reset(dynamic_cast<TqorGenericItem*>(l.Extract(1)));
        kopia = *l.AtAs<TqorGenericItem>(0);
        kopia.S[0] = QStringLiteral("zmieniona");
        EXPECT_EQ(l.AtAs<TqorGenericItem>(0)->S[0], QStringLiteral("pozycja 0 ąę"));
        l.FreeAll();
    }
    EXPECT_EQ(wyjety->S[0], QStringLiteral("pozycja 1 ąę"));
    EXPECT_EQ(wyjety->S[10], QStringLiteral("koniec"));
    EXPECT_EQ(kopia.S[0], QStringLiteral("zmieniona"));
    EXPECT_EQ(kopia.S[10], QStringLiteral("koniec"));
    TqorGenericItem przeniesiona = std::move(kopia);
    EXPECT_EQ(przeniesiona.S[10], QStringLiteral("koniec"));
    przeniesiona.CopyFrom(wyjety.get());
    wyjety.reset();
    EXPECT_EQ(przeniesiona.S[0], QStringLiteral("pozycja 1 ąę"));
}

// A whole generic record whose texts are not in the written form: it writes back what its texts'
// reading rules give, with its blocks untouched, and reads as such.
TEST(TekstyZapisane, AGenericRecordWritesBackWhatTheRulesGive)
{
    QByteArray bloki(231, '\0');
    for (int i = 0; i < bloki.size(); ++i) bloki[i] = char(i * 7 + 1);
    QByteArray teksty = krotki(QByteArray("a\0b", 3)) + dlugi(3, "xyz") + hex("FEFF") + krotki("\xB9\xEA");
    for (int k = 4; k < TqorGenericItem::N; ++k) teksty += krotki("");
    TqorGenericItem g;
    tQorStream s(teksty + bloki);
    g.Load(s);
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(g.S[0], QStringLiteral("a"));
    EXPECT_EQ(g.S[1], QStringLiteral("xyz"));
    EXPECT_TRUE(g.S[2].isEmpty());
    EXPECT_EQ(g.S[3], QStringLiteral("ąę"));
    QByteArray oczekiwane = krotki("a") + krotki("xyz") + krotki("") + krotki("\xB9\xEA");
    for (int k = 4; k < TqorGenericItem::N; ++k) oczekiwane += krotki("");
    tQorStream z;
    g.Store(z);
    EXPECT_EQ(z.Data().toHex(), (oczekiwane + bloki).toHex());
}
