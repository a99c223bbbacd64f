// Generic records: stored layouts written out by hand, exports, comparison, single-record files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/generyczne.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray obraz(tQorObject& o)
{
    tQorStream s;
    o.Store(s);
    return s.Data();
}

template <class T>
std::unique_ptr<T> wczytaj(const QByteArray& b)
{
    auto o = std::make_unique<T>();
    tQorStream s(b);
    o->Load(s);
    EXPECT_EQ(s.Position(), s.Size());
    return o;
}

QByteArray plik(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

template <class T>
void wypelnij(T& g, int ziarno)
{
    for (int k = 0; k < T::N; ++k) {
        g.S[k] = k % 3 ? QStringLiteral("tekst %1 ąęł").arg(k + ziarno) : QString();
        g.I[k] = (k - 5) * 1000003 + ziarno;
        g.C[k] = qint64(k) * 123456789 - 5;
        g.B[k] = k % 2;
        g.D[k] = k ? 45000.25 + k : 0;
    }
}

class Generyczne : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
};

} // namespace

TEST_F(Generyczne, NewItemIs253ZeroBytes)
{
    TqorGenericItem g;
    const QByteArray b = obraz(g);
    EXPECT_EQ(b, QByteArray(253, '\0'));
    TqorGenericItem z;
    z.NoStore = true;
    EXPECT_TRUE(obraz(z).isEmpty());
}

TEST_F(Generyczne, StoredLayoutOfTheGenericItem)
{
    TqorGenericItem g;
    g.S[0] = QStringLiteral("abc");
    g.S[10] = QStringLiteral("ż");
    g.I[0] = 1;
    g.I[10] = -1;
    g.C[1] = 10000; // 1 zł
    g.B[2] = 1;
    g.D[0] = 1.5;
    // Texts, then I (44), C (88), B (11), D (88).
    QByteArray b = hex("0300") + "abc" + QByteArray(18, '\0') + hex("0100 BF");
    QByteArray i(44, '\0'), c(88, '\0'), f(11, '\0'), d(88, '\0');
    i.replace(0, 4, hex("01000000"));
    i.replace(40, 4, hex("FFFFFFFF"));
    c.replace(8, 8, hex("1027000000000000"));
    f[2] = 1;
    d.replace(0, 8, hex("000000000000F83F"));
    b += i + c + f + d;
    EXPECT_EQ(obraz(g).toHex(), b.toHex());
    auto w = wczytaj<TqorGenericItem>(b);
    EXPECT_TRUE(w->SameAs(&g));
    EXPECT_EQ(w->S[10], QStringLiteral("ż"));
    EXPECT_EQ(w->D[0], 1.5);
}

TEST_F(Generyczne, ItemCutInsideItsBlocksKeepsZerosAfterTheCut)
{
    // Texts empty, then I[0] = 7 and two bytes of I[1]; the file ends there.
    const QByteArray b = QByteArray(22, '\0') + hex("07000000 0201");
    TqorGenericItem g;
    tQorStream s(b);
    g.Load(s);
    EXPECT_EQ(g.I[0], 7);
    EXPECT_EQ(g.I[1], 0x0102);
    for (int k = 2; k < 11; ++k) EXPECT_EQ(g.I[k], 0);
    EXPECT_EQ(g.C, (std::array<qint64, 11>{}));
    // Cut inside a text: a read error.
    TqorGenericItem t;
    tQorStream st(hex("0500 6162"));
    EXPECT_THROW(t.Load(st), EReadError);
}

TEST_F(Generyczne, EveryClassRoundTripsByteForByte)
{
    TqorGenericItem g;
    wypelnij(g, 1);
    tQorBigItem big;
    wypelnij(big, 2);
    for (int k = 0; k < tQorBigItem::NB; ++k) {
        big.BS[k] = QStringLiteral("B%1").arg(k);
        big.BI[k] = k;
        big.BC[k] = -k;
        big.BB[k] = k % 2;
        big.BD[k] = k * 0.5;
    }
    tQorMegaItem mega;
    wypelnij(mega, 3);
    for (int k = 0; k < tQorMegaItem::NM; ++k) {
        mega.MS[k] = k % 7 ? QString() : QString(k * 200, QLatin1Char('m')); // long texts too
        mega.MI[k] = k;
        mega.MB[k] = k % 3 == 0;
        mega.MD[k] = k;
    }
    tQorItem item;
    wypelnij(item, 4);
    item.Poczatek = 0x7E;
    item.Dane.ID = QStringLiteral("ACME");
    item.Dane.Nazwa = QStringLiteral("Acme");
    item.Dane.Firma = QStringLiteral("Acme sp. z o.o.");
    item.Dane.Adres = QStringLiteral("ul. Długa 1");
    item.Dane.AdresW = QStringLiteral("skr. poczt. 5");
    item.Dane.Kod = item.Dane.KodW = QStringLiteral("00-950");
    item.Dane.Miasto = item.Dane.MiastoW = QStringLiteral("Warszawa");
    item.Liczba1 = 1;
    item.Liczba2 = -2;
    item.Liczba3 = 3;
    item.Blok[0] = 'x';
    item.Blok[233] = char(0xFF);

    tQorGenericLIst lista;
    for (tQorObject* o : std::initializer_list<tQorObject*>{&g, &big, &mega, &item}) {
        const QByteArray b = obraz(*o);
        tQorStream s;
        s.PutObject(o);
        s.Seek(0);
        auto kopia = s.GetObject();
        ASSERT_NE(kopia, nullptr);
        EXPECT_EQ(typeid(*kopia), typeid(*o));
        EXPECT_EQ(obraz(*dynamic_cast<tQorObject*>(kopia.get())).toHex(), b.toHex()) << o->NazwaKlasy().toStdString();
    }
    // The same records in a narrow and a wide generic list file.
    for (bool szeroki : {false, true}) {
        tQorGenericLIst l;
        l.WideCounts = szeroki;
        l.Duplicates = 1;
        for (tQorObject* o : std::initializer_list<tQorObject*>{&g, &big, &mega, &item}) {
            tQorStream s;
            s.PutObject(o);
            s.Seek(0);
            l.Add(s.GetObject().release());
        }
        tQorStream s;
        l.Store(s);
        tQorGenericLIst w;
        w.WideCounts = szeroki;
        tQorStream r(s.Data());
        w.Load(r);
        EXPECT_EQ(w.Count(), 4);
        tQorStream s2;
        w.Store(s2);
        EXPECT_EQ(s2.Data(), s.Data()) << "wide " << szeroki;
    }
}

TEST_F(Generyczne, ItemLayoutAndTheOlderTaxData)
{
    // 1 byte, 18 texts, the generic record, 2 integers, the flag, 1 integer, 234 bytes.
    QByteArray party;
    for (int k = 0; k < 18; ++k) party += hex("0000");
    party.replace(0, 2, hex("0100") + "X"); // ID = "X"
    // The identity card and the e-mail texts are always written joined.
    party.replace(13 * 2 + 1, 4, hex("0200") + "||" + hex("0100") + "|");
    const QByteArray ogon = hex("01000000 02000000");
    const QByteArray b = hex("09") + party + QByteArray(253, '\0') + ogon + hex("00") + hex("03000000") + QByteArray(234, 'z');
    auto item = wczytaj<tQorItem>(b);
    EXPECT_EQ(item->Poczatek, 9);
    EXPECT_EQ(item->Dane.ID, QStringLiteral("X"));
    EXPECT_EQ(item->Liczba1, 1);
    EXPECT_EQ(item->Liczba2, 2);
    EXPECT_EQ(item->Liczba3, 3);
    EXPECT_EQ(obraz(*item).toHex(), b.toHex());

    // A non-zero flag brings the older record: 41 texts, 8 and 201 bytes. It is read and
    // the item writes itself back without it.
    QByteArray stary = hex("0300") + "NIP";
    for (int k = 1; k < 41; ++k) stary += hex("0000");
    stary += QByteArray(8, 'a') + QByteArray(201, 'b');
    const QByteArray zPodatkiem = hex("09") + party + QByteArray(253, '\0') + ogon + hex("01") + stary + hex("03000000") +
                                  QByteArray(234, 'z');
    auto zp = wczytaj<tQorItem>(zPodatkiem);
    EXPECT_EQ(zp->Podatek.teksty[0], QStringLiteral("NIP"));
    EXPECT_EQ(zp->Podatek.blok201[200], 'b');
    EXPECT_EQ(zp->Liczba3, 3);
    EXPECT_EQ(obraz(*zp).toHex(), b.toHex());
    EXPECT_FALSE(zp->SameAs(item.get())) << "tax data differ";
    zp->Podatek = TStaryPodatek();
    EXPECT_TRUE(zp->SameAs(item.get()));
}

TEST_F(Generyczne, PartyDataPairRules)
{
    struct Przypadek {
        const char* tekst;
        const char* pierwszy;
        const char* drugi;
    };
    const Przypadek pary[] = {
        {"Długa 1", "Długa 1", "Długa 1"},
        {"Długa 1|Krótka 2", "Długa 1", "Krótka 2"},
        {"|Krótka 2", "Krótka 2", "Krótka 2"},
        {"Długa 1|", "Długa 1", "Długa 1"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const auto& p : pary) {
        tQorStream s;
        for (int k = 0; k < 18; ++k) s.WriteString(k == 4 ? QString::fromUtf8(p.tekst) : k == 1 ? QStringLiteral("N") : QString());
        s.Seek(0);
        TDane d;
        d.Load(s);
        EXPECT_EQ(d.Adres, QString::fromUtf8(p.pierwszy)) << p.tekst;
        EXPECT_EQ(d.AdresW, QString::fromUtf8(p.drugi)) << p.tekst;
    }
    // Writing: equal halves are one value; identity card and e-mail are always joined.
    TDane d;
    d.Nazwa = QStringLiteral("N");
    d.Kod = d.KodW = QStringLiteral("00-001");
    d.Miasto = QStringLiteral("Kraków");
    d.MiastoW = QStringLiteral("Tarnów");
    d.Email = QStringLiteral("a@b.pl");
    tQorStream s;
    d.Store(s);
    s.Seek(0);
    QStringList t;
    for (int k = 0; k < 18; ++k) t << s.ReadString();
    EXPECT_EQ(t[5], QStringLiteral("00-001"));
    EXPECT_EQ(t[6], QStringLiteral("Kraków|Tarnów"));
    EXPECT_EQ(t[13], QStringLiteral("||"));
    EXPECT_EQ(t[14], QStringLiteral("a@b.pl|"));
}

TEST_F(Generyczne, PartyDataFillsNamesAndIdentifier)
{
    struct Przypadek {
        const char* nazwa;
        const char* imie;
        const char* firma;
        const char* eNazwa;
        const char* eId;
        const char* eImie;
        const char* eFirma;
    };
    const Przypadek przypadki[] = {
        {"Jan Kowalski", "", "", "Jan Kowalski", "JanKowalski", "Jan Kowalski", ""},
        {"Zakład Usług Różnych", "", "", "Zakład Usług Różnych", "Zakład…", "", "Zakład Usług Różnych"},
        {"", "Anna Nowak", "", "Anna Nowak", "AnnaNowak", "Anna Nowak", ""},
        {"", "Anna Nowak", "Nowak i S-ka", "Nowak i S-ka", "NowakiSka", "Anna Nowak", "Nowak i S-ka"},
    };
    for (const auto& p : przypadki) {
        tQorStream s;
        for (int k = 0; k < 18; ++k) {
            const char* t = k == 1 ? p.nazwa : k == 2 ? p.imie : k == 3 ? p.firma : "";
            s.WriteString(QString::fromUtf8(t));
        }
        s.Seek(0);
        TDane d;
        d.Load(s);
        EXPECT_EQ(d.Nazwa, QString::fromUtf8(p.eNazwa)) << p.nazwa;
        EXPECT_EQ(d.ID, QString::fromUtf8(p.eId)) << p.nazwa;
        EXPECT_EQ(d.ImieNazwisko, QString::fromUtf8(p.eImie)) << p.nazwa;
        EXPECT_EQ(d.Firma, QString::fromUtf8(p.eFirma)) << p.nazwa;
    }
}

TEST_F(Generyczne, ExportLines)
{
    TqorGenericItem g;
    EXPECT_EQ(g.ExportString(';'), QString(55, QLatin1Char(';')));
    g.S[0] = QStringLiteral("abc");
    g.B[1] = 1;
    const QString w = g.ExportString(';');
    EXPECT_TRUE(w.startsWith(QStringLiteral("abc;")));
    const QStringList pola = w.split(';');
    ASSERT_EQ(pola.size(), 56);
    EXPECT_EQ(pola.mid(33, 11), QStringList({"", "tak", "", "", "", "", "", "", "", "", ""}));

    // Thousands are separated by a no-break space (written _ here).
    struct Kwota {
        qint64 k;
        const char* tekst;
    };
    const Kwota kwoty[] = {
        {12345, "1,23 zł"}, {12350, "1,24 zł"}, {-12350, "-1,23 zł"}, {12345678900, "1_234_567,89 zł"}, {9999990000LL, "999_999,00 zł"},
        {1, "0,00 zł"},
    };
    for (const auto& k : kwoty) {
        TqorGenericItem a;
        a.C[0] = k.k;
        EXPECT_EQ(a.ExportString(';').split(';').at(22), QString::fromUtf8(k.tekst).replace('_', QChar(0xA0))) << k.k;
    }
    UstawSeparatorDaty(QLatin1Char('-')); // as the program sets it at start
    TqorGenericItem d;
    d.D[0] = DataNaLiczbe(QDateTime(QDate(2024, 1, 31), QTime(23, 59)));
    d.I[3] = -7;
    EXPECT_EQ(d.ExportString('\t').split('\t').at(44), QStringLiteral("2024-01-31"));
    EXPECT_EQ(d.ExportString('\t').split('\t').at(14), QStringLiteral("-7"));

    QString t = g.ExportTitleString(';');
    EXPECT_TRUE(t.startsWith(QStringLiteral("s0;s1;")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("d9;d10;")));
    EXPECT_EQ(t.count(';'), 55);

    QString n = QStringLiteral("a\r\nb\r\nc");
    g.NormalizeExportString(n, '\t');
    EXPECT_EQ(n, QStringLiteral("a|b|c"));
    n = QStringLiteral("a\r\nb");
    g.NormalizeExportString(n, ';');
    EXPECT_EQ(n, QStringLiteral("a\tb"));
}

TEST_F(Generyczne, LargerItemsExportOneTitlePerValue)
{
    tQorMegaItem m;
    const QStringList tytuly = m.ExportTitleString('\t').split('\t');
    ASSERT_EQ(tytuly.size(), 1311); // 1310 titles, each followed by the separator
    EXPECT_EQ(tytuly[55], QStringLiteral("Ms0"));
    EXPECT_EQ(tytuly[1309], QStringLiteral("Md250"));
    EXPECT_EQ(m.ExportString('\t').count('\t'), 1310);

    tQorBigItem b;
    EXPECT_EQ(b.ExportTitleString(';').count(';'), 55 + 155);
    EXPECT_EQ(b.ExportString(';').count(';'), 55 + 155);

    tQorItem i;
    const QStringList ti = i.ExportTitleString(';').split(';');
    EXPECT_EQ(ti.size(), 55 + 25 + 2);
    EXPECT_EQ(ti[55], QStringLiteral("id"));
    EXPECT_EQ(ti[55 + 11], QStringLiteral("PEsel"));
    EXPECT_EQ(ti[55 + 24], QStringLiteral("dowodDataW"));
    EXPECT_EQ(i.ExportString(';').count(';'), 55 + 25 + 1);
}

TEST_F(Generyczne, SameAsAndCopyFrom)
{
    TqorGenericItem a, b;
    a.S[3] = QStringLiteral("abc");
    b.S[3] = QStringLiteral("ABC");
    EXPECT_TRUE(a.SameAs(&b));
    EXPECT_FALSE(a.SameAs(nullptr));
    a.D[0] = 45000.5;
    b.D[0] = 45000.5 + 1.0 / 86400000.0; // one millisecond later
    EXPECT_FALSE(a.SameAs(&b));
    b.CopyFrom(&a);
    EXPECT_TRUE(a.SameAs(&b));
    EXPECT_EQ(b.S[3], QStringLiteral("abc"));
    b.CopyFrom(nullptr);
    EXPECT_TRUE(b.SameAs(&(const TqorGenericItem&)TqorGenericItem()));

    // Larger classes compare only the generic values.
    tQorBigItem x, y;
    x.BS[0] = QStringLiteral("różne");
    EXPECT_TRUE(x.SameAs(&y));
}

TEST_F(Generyczne, SingleRecordFiles)
{
    const QString p = sciezka(QStringLiteral("rekord.dat"));
    TqorGenericItem g;
    g.S[0] = QStringLiteral("obecne");
    EXPECT_FALSE(g.LoadItemFromFile(QString()));
    EXPECT_FALSE(g.LoadItemFromFile(p));
    ASSERT_TRUE(QFileInfo::exists(p)) << "a missing file is made from the present values";
    EXPECT_EQ(plik(p), obraz(g));

    TqorGenericItem h;
    EXPECT_TRUE(h.LoadItemFromFile(p));
    EXPECT_EQ(h.S[0], QStringLiteral("obecne"));
    h.S[1] = QStringLiteral("nowe");
    EXPECT_TRUE(h.SaveItemToFile(p));
    EXPECT_EQ(plik(p), obraz(h));
    EXPECT_FALSE(h.SaveItemToFile(sciezka(QStringLiteral("nie/ma/folderu.dat"))));
}

TEST_F(Generyczne, SearchInATextList)
{
    TqorGenericItem g;
    g.S[4] = QStringLiteral("Łódź");
    const QStringList linie{QStringLiteral("Kraków"), QStringLiteral("Gdańsk"), QStringLiteral("Poznań")};
    EXPECT_EQ(SzukajWLiscie(&linie, QStringLiteral("GDAŃ")), 1);
    EXPECT_EQ(SzukajWLiscie(&linie, {nullptr, nullptr, &g}, QStringLiteral("łÓdŹ")), 2);
    EXPECT_EQ(SzukajWLiscie(&linie, QStringLiteral("Łódź")), -1);
    EXPECT_EQ(SzukajWLiscie(nullptr, QStringLiteral("x")), -1);
}

TEST_F(Generyczne, SummaryOfAGenericList)
{
    tQorGenericLIst l;
    l.Add(new TqorGenericItem);
    l.FileName = QStringLiteral("/dane/Kody.dat");
    l.FileSize = 2048;
    l.FileDate = DataNaLiczbe(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    EXPECT_EQ(l.SummaryText(), QStringLiteral("baza zawiera 1 pozycji\r\nzajmuje 2,00 kB, ostatnio zapisana: środa, 31 stycznia "
                                              "2024 23:59:59\r\nw pliku /dane/Kody.dat"));
}
