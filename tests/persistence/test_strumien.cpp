// The stream format and the type registry, against byte images written out by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray zapisane(const std::function<void(tQorStream&)>& f)
{
    tQorStream s;
    f(s);
    return s.Data();
}

template <class E, class F>
QString blad(F f)
{
    try {
        f();
    } catch (const E& e) {
        return e.tekst();
    }
    return QStringLiteral("(brak wyjątku)");
}

// A stored class of the tests: an integer and a text.
class TPunkt : public tQorObject {
public:
    TPunkt() { konstrukcja = true; }
    explicit TPunkt(tPusty) {}
    qint32 x = 0;
    QString nazwa;
    bool konstrukcja = false;
    void Load(tQorStream& s) override
    {
        x = s.ReadInt32();
        s.ReadString(nazwa);
    }
    void Store(tQorStream& s) override
    {
        s.WriteInt32(x);
        s.WriteString(nazwa);
    }
};
class TPunktPochodny : public TPunkt {};
class TObcy : public tQorTrwaly {};
class TWysoki : public tQorObject {};

class Strumien : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite()
    {
        RejestrujTypyPodstawowe();
        RegisterType<TPunkt>(9001, QStringLiteral("TPunkt"));
        RegisterType<TPunkt>(9002, QStringLiteral("TPunkt"));
        RegisterType<TObcy>(9003, QStringLiteral("TObcy"));
        RegisterType<TWysoki>(44052, QStringLiteral("TWysoki"));
    }
};

} // namespace

TEST_F(Strumien, TextsAreWrittenInTheShortAndTheLongForm)
{
    const QByteArray t30000(30000, 'x'), t30001(30001, 'y');
    struct Przypadek {
        const char* opis;
        std::function<void(tQorStream&)> zapis;
        QByteArray oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"empty string", [](tQorStream& s) { s.WriteString(QString()); }, hex("0000")},
        {"absent text", [](tQorStream& s) { s.WriteText(static_cast<const char*>(nullptr)); }, hex("0000")},
        {"text of length 0", [](tQorStream& s) { s.WriteText(""); }, hex("0000")},
        {"abc", [](tQorStream& s) { s.WriteString(QStringLiteral("abc")); }, hex("0300 616263")},
        {"Polish letters in Windows-1250", [](tQorStream& s) { s.WriteString(QStringLiteral("Łódź")); }, hex("0400 A3F3649F")},
        {"30000 bytes: short form", [&](tQorStream& s) { s.WriteText(t30000); }, hex("3075") + t30000},
        {"30001 bytes: long form", [&](tQorStream& s) { s.WriteText(t30001); }, hex("FFFF 31750000") + t30001},
        {"NUL ends the text", [](tQorStream& s) { s.WriteText(QByteArray("ab\0cd", 5)); }, hex("0200 6162")},
        {"NUL in a string", [](tQorStream& s) { s.WriteString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")); }, hex("0200 6162")},
    };
    for (const auto& p : przypadki) EXPECT_EQ(zapisane(p.zapis).toHex(), p.oczekiwane.toHex()) << p.opis;
}

TEST_F(Strumien, TextsAreReadByTheLengthRules)
{
    const QByteArray b32767(32767, 'q');
    struct Przypadek {
        const char* opis;
        QByteArray dane;
        QByteArray tekst;
        qint64 pozycja;
    };
    const Przypadek przypadki[] = {
        {"00 00 is the empty text", hex("0000 41"), QByteArray(), 2},
        {"-2 is empty and consumes the length only", hex("FEFF 414243"), QByteArray(), 2},
        {"-32768 as well", hex("0080 41"), QByteArray(), 2},
        {"short form 32767", hex("FF7F") + b32767, b32767, 2 + 32767},
        {"long form of a short text", hex("FFFF 03000000 616263"), QByteArray("abc"), 9},
        {"long form of length 0", hex("FFFF 00000000 41"), QByteArray(), 6},
        {"the stored bytes exactly, NUL included", hex("0300 610062"), QByteArray("a\0b", 3), 5},
    };
    for (const auto& p : przypadki) {
        tQorStream s(p.dane);
        EXPECT_EQ(s.ReadText(), p.tekst) << p.opis;
        EXPECT_EQ(s.Position(), p.pozycja) << p.opis;
    }
    // A string stops at the first NUL.
    tQorStream s(hex("0300 610062"));
    EXPECT_EQ(s.ReadString(), QStringLiteral("a"));
}

TEST_F(Strumien, BrokenTextsFailWithTheStreamErrors)
{
    struct Przypadek {
        const char* opis;
        QByteArray dane;
        const char* komunikat;
    };
    const Przypadek przypadki[] = {
        {"text shorter than its length", hex("0500 616263"), "Stream read error"},
        {"one length byte", hex("05"), "Stream read error"},
        {"long form without its length", hex("FFFF 0300"), "Stream read error"},
        {"long length -1", hex("FFFF FFFFFFFF 00"), "Stream read error"},
        {"long length below -1", hex("FFFF FEFFFFFF 00"), "Range check error"},
        // 20 bytes that claim a text of 2 GB: refused before anything of that size is made.
        {"2 GB claimed by a 20-byte file", hex("FFFF FFFFFF7F") + QByteArray(14, 'a'), "Stream read error"},
        {"32767 claimed by 3 bytes", hex("FF7F 616263"), "Stream read error"},
    };
    for (const auto& p : przypadki) {
        tQorStream s(p.dane);
        try {
            s.ReadText();
            ADD_FAILURE() << p.opis << ": no error";
        } catch (const Blad& e) {
            EXPECT_EQ(e.tekst(), QString::fromLatin1(p.komunikat)) << p.opis;
        }
    }
}

TEST_F(Strumien, EveryByteValueSurvivesAStringRoundTrip)
{
    QByteArray wszystkie;
    for (int b = 1; b < 256; ++b) wszystkie.append(char(b));
    tQorStream s;
    s.WriteText(wszystkie);
    s.Seek(0);
    QString t;
    s.ReadString(t);
    tQorStream z;
    z.WriteString(t);
    EXPECT_EQ(z.Data(), s.Data());
    // The five bytes the code page leaves undefined.
    tQorStream u(hex("0500 8183889098"));
    tQorStream w;
    w.WriteString(u.ReadString());
    EXPECT_EQ(w.Data().toHex(), QByteArray("05008183889098"));
}

TEST_F(Strumien, NumbersAreLittleEndianWithoutPadding)
{
    const QByteArray b = zapisane([](tQorStream& s) {
        s.WriteInt32(-2);
        s.WriteBool(true);
        s.WriteInt64(12345678); // 1234.5678 in ten-thousandths
        s.WriteDouble(37538.5); // 9 October 2002, noon
        s.WriteUInt16(44052);
    });
    EXPECT_EQ(b.toHex(), hex("FEFFFFFF 01 4E61BC0000000000 000000005054E240 14AC").toHex());
    tQorStream s(b);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.ReadInt64(), 12345678);
    EXPECT_EQ(s.ReadDouble(), 37538.5);
    EXPECT_EQ(s.ReadUInt16(), 44052);
    EXPECT_EQ(blad<Blad>([&] { s.ReadByte(); }), QStringLiteral("Stream read error"));
}

TEST_F(Strumien, ExactAndPartialReads)
{
    tQorStream s(hex("010203"));
    char b[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(blad<Blad>([&] { s.ReadBuffer(b, 5); }), QStringLiteral("Stream read error"));
    EXPECT_EQ(s.Read(b, 5), 3);
    EXPECT_EQ(QByteArray(b, 5).toHex(), QByteArray("0102030909"));
    EXPECT_EQ(s.Read(b, 5), 0);
}

TEST_F(Strumien, AbsentObjectsAndLists)
{
    EXPECT_EQ(zapisane([](tQorStream& s) { s.PutObject(nullptr); }).toHex(), QByteArray("0000"));
    tQorStream z(hex("0000"));
    EXPECT_EQ(z.GetObject(), nullptr);

    tQorList l;
    EXPECT_EQ(zapisane([&](tQorStream& s) { s.PutObject(&l); }).toHex(), hex("3200 000000000000").toHex());
    tQorStream s100(hex("6400 0100 0100 0000 6500"));
    auto o = s100.GetObject();
    auto* lista = dynamic_cast<tQorList*>(o.get());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(typeid(*lista), typeid(tQorList));
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_EQ(typeid(*lista->Items(0)), typeid(tQorObject));
}

TEST_F(Strumien, ObjectsOfRegisteredClassesRoundTrip)
{
    TPunkt p;
    p.x = 7;
    p.nazwa = QStringLiteral("Żółw");
    const QByteArray b = zapisane([&](tQorStream& s) { s.PutObject(&p); });
    // The first registration (9001 = 29 23) is used for writing.
    EXPECT_EQ(b.toHex(), hex("2923 07000000 0400 AFF3B377").toHex());
    for (const char* id : {"2923", "2A23"}) {
        tQorStream s(hex(id) + b.mid(2));
        auto o = s.GetObject();
        auto* q = dynamic_cast<TPunkt*>(o.get());
        ASSERT_NE(q, nullptr) << id;
        EXPECT_EQ(q->x, 7);
        EXPECT_EQ(q->nazwa, QStringLiteral("Żółw"));
        EXPECT_FALSE(q->konstrukcja) << "blank instance without the ordinary constructor";
    }
    TWysoki w;
    EXPECT_EQ(zapisane([&](tQorStream& s) { s.PutObject(&w); }).toHex(), QByteArray("14ac"));
    tQorObject nic;
    nic.NoStore = true;
    EXPECT_TRUE(zapisane([&](tQorStream& s) { s.PutObject(&nic); }).isEmpty());
}

TEST_F(Strumien, RegistryMessages)
{
    const int przed = LiczbaTypow();
    EXPECT_EQ(blad<EqorException>([] { RegisterType<TPunktPochodny>(9001, QStringLiteral("TPunktPochodny")); }),
              QStringLiteral("201: Identyfikator \"TPunktPochodny\" jest już w użyciu."));
    EXPECT_EQ(LiczbaTypow(), przed);
    EXPECT_EQ(FindTypeByClassName(QStringLiteral("TPunktPochodny")), nullptr);
    EXPECT_EQ(FindTypeByClassName(QStringLiteral("tpunkt")), nullptr);
    ASSERT_NE(FindTypeByClassName(QStringLiteral("TPunkt")), nullptr);
    EXPECT_EQ(FindTypeByClassName(QStringLiteral("TPunkt"))->id, 9001);

    tQorStream s(hex("3930")); // 12345
    EXPECT_EQ(blad<EqorException>([&] { s.GetObject(); }), QStringLiteral("202: Próba obsługi niezarejestrowanego typu numer 12345."));

    // An unregistered descendant of a registered class: the message is shown, then raised,
    // and nothing is written for it.
    TPunktPochodny pp;
    tQorStream w;
    w.WriteInt16(5);
    EXPECT_EQ(blad<EqorException>([&] { w.PutObject(&pp); }), QStringLiteral("202: Próba obsługi niezarejestrowanego typu numer 0."));
    EXPECT_EQ(w.Size(), 2);
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty().join(' ').contains(QStringLiteral("202: Próba obsługi niezarejestrowanego typu")));

    const QString m203 = QStringLiteral("203: Nie można odczytać ze strumienia typu TObcy.");
    tQorStream r(hex("2B23"));
    EXPECT_EQ(blad<EqorException>([&] { r.GetObject(); }), m203);
    TObcy obcy;
    EXPECT_EQ(blad<EqorException>([&] {
                  tQorStream x;
                  x.PutObject(&obcy);
              }),
              m203);
}

TEST_F(Strumien, AbstractExportOfTheBaseObject)
{
    tQorObject o;
    QString t = QStringLiteral("x");
    EXPECT_EQ(blad<Blad>([&] { o.ExportString(';', t); }), QStringLiteral("Abstract Error"));
    o.ExportTitleString(';', t);
    EXPECT_TRUE(t.isEmpty());
    QString n = QStringLiteral("a\r\nb");
    o.NormalizeExportString(n, ';');
    EXPECT_EQ(n, QStringLiteral("a\r\nb"));
    EXPECT_EQ(o.NazwaKlasy(), QStringLiteral("tQorObject"));
}

TEST_F(Strumien, ObjectCutShortStopsWithReadError)
{
    tQorStream s(hex("2923 0700"));
    EXPECT_EQ(blad<Blad>([&] { s.GetObject(); }), QStringLiteral("Stream read error"));
    tQorStream t(hex("29"));
    EXPECT_EQ(blad<Blad>([&] { t.GetObject(); }), QStringLiteral("Stream read error"));
}

TEST_F(Strumien, DeeplyNestedListsFailInsteadOfExhaustingTheStack)
{
    // 100000 lists, each the only item of the one before: 800 kB of valid-looking records.
    QByteArray b;
    for (int i = 0; i < 100000; ++i) b += hex("3200 0100 0100 0000");
    b += hex("0000");
    tQorStream s(b);
    EXPECT_EQ(blad<Blad>([&] { s.GetObject(); }), QStringLiteral("Stream read error"));
    // A depth real files have reads fine.
    QByteArray p;
    for (int i = 0; i < 100; ++i) p += hex("3200 0100 0100 0000");
    p += hex("0000");
    tQorStream t(p);
    EXPECT_NE(t.GetObject(), nullptr);
    EXPECT_EQ(t.Remaining(), 0);
}

// A file read into memory of the caller's: the bytes as on disk, read forwards only (the bytes
// before the position may be reused by then); a file that changes between its size and its
// reading is read as it is when read, shorter in the caller's memory, longer in the stream's own.
TEST_F(Strumien, AFileReadIntoTheCallersMemory)
{
    const QString plik = sciezka(QStringLiteral("dane.bin"));
    const QByteArray dane = hex("0300 0300 0000 6500 6500 6500");
    struct Przypadek {
        const char* nazwa;
        QByteArray dopisane; // appended once the size is known
        int obciete;          // bytes cut off then
        QByteArray wynik;
        bool cudza;
    } przypadki[] = {
        {"unchanged", {}, 0, dane, true},
        {"cut meanwhile", {}, 4, dane.left(dane.size() - 4), true},
        {"grown meanwhile", hex("AABB"), 0, dane + hex("AABB"), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(dane);
        }
        std::vector<char> pamiec;
        tQorStream s;
        s.LoadFromFile(plik, [&](qint64 n) {
            EXPECT_EQ(n, dane.size());
            pamiec.assign(size_t(n), '\x55');
            QFile f(plik);
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            if (!p.dopisane.isEmpty()) f.seek(f.size()), f.write(p.dopisane);
            if (p.obciete) f.resize(f.size() - p.obciete);
            return pamiec.data();
        });
        EXPECT_EQ(s.Data().toHex(), p.wynik.toHex());
        EXPECT_EQ(s.ZCudzejPamieci(), p.cudza);
        EXPECT_EQ(s.constData() == pamiec.data(), p.cudza);
        s.Seek(4);
        EXPECT_EQ(s.ReadInt16(), 0);
        if (p.cudza) EXPECT_EQ(blad<Blad>([&] { s.Seek(2); }), QStringLiteral("Stream read error"));
        else EXPECT_NO_THROW(s.Seek(2));
    }

    // No room given: the stream's own buffer, read in any order.
    tQorStream t;
    t.LoadFromFile(plik, [](qint64) -> char* { return nullptr; });
    EXPECT_FALSE(t.ZCudzejPamieci());
    t.Seek(4);
    EXPECT_NO_THROW(t.Seek(0));
    EXPECT_EQ(t.ReadInt16(), 3);
}
