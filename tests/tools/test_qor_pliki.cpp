// qor pokaz and qor eksport on list files written out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

struct Wynik {
    int kod = -1;
    QString wyjscie, bledy;
};

Wynik qor(const QStringList& argumenty)
{
    QProcess p;
    p.start(QStringLiteral(OKREVIA_BIN_DIR "/qor"), argumenty);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A generic record: S[0] in Windows-1250, S[1] with a line break, I[0] = 5, flag B[0] set.
QByteArray generyczny(const QByteArray& s0)
{
    QByteArray b;
    b += char(s0.size());
    b += '\0';
    b += s0;
    b += hex("0400 610D0A62"); // "a\r\nb"
    b += QByteArray(18, '\0');
    QByteArray i(44, '\0');
    i[0] = 5;
    QByteArray f(11, '\0');
    f[0] = 1;
    return b + i + QByteArray(88, '\0') + f + QByteArray(88, '\0');
}

class QorPliki : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QStringLiteral(OKREVIA_BIN_DIR "/qor"))) << "the qor tool is not built";
        ASSERT_TRUE(katalog.isValid());
    }
    QString zapisz(const QString& nazwa, const QByteArray& b)
    {
        const QString p = katalog.filePath(nazwa);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return p;
    }
    QTemporaryDir katalog;
};

} // namespace

TEST_F(QorPliki, ShowsRecordsFieldsAndNestedLists)
{
    // A postal-code list file: two generic records, then a sorted list (700) holding a
    // tQorObject, then the Duplicates byte of the file's own list.
    const QByteArray b = hex("0300 0300 0000") + hex("C702") + generyczny(hex("A3F3649F")) + hex("0000") +
                         hex("BC02 0100 0100 0000 6500 01") + hex("05");
    const QString p = zapisz(QStringLiteral("Kody.dat"), b);
    const Wynik w = qor({QStringLiteral("pokaz"), p});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    QJsonParseError e;
    const QJsonObject d = QJsonDocument::fromJson(w.wyjscie.toUtf8(), &e).object();
    ASSERT_EQ(e.error, QJsonParseError::NoError) << w.wyjscie.toStdString();
    EXPECT_EQ(d[QStringLiteral("klasa")].toString(), QStringLiteral("tQorGenericLIst"));
    EXPECT_EQ(d[QStringLiteral("liczba")].toInt(), 3);
    EXPECT_EQ(d[QStringLiteral("Duplicates")].toInt(), 5);
    const QJsonArray r = d[QStringLiteral("rekordy")].toArray();
    ASSERT_EQ(r.size(), 3);
    const QJsonObject g = r[0].toObject();
    EXPECT_EQ(g[QStringLiteral("id")].toInt(), 711);
    EXPECT_EQ(g[QStringLiteral("klasa")].toString(), QStringLiteral("TqorGenericItem"));
    const QJsonObject pola = g[QStringLiteral("pola")].toObject();
    EXPECT_EQ(pola[QStringLiteral("s0")].toString(), QStringLiteral("Łódź"));
    EXPECT_EQ(pola[QStringLiteral("s1")].toString(), QStringLiteral("a\r\nb"));
    // Typed blocks as what they mean: numbers, flags, dates (0 = none).
    QJsonArray liczby{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, flagi{true};
    for (int k = 1; k < 11; ++k) flagi.append(false);
    EXPECT_EQ(pola[QStringLiteral("I")].toArray(), liczby);
    EXPECT_EQ(pola[QStringLiteral("C")].toArray(), QJsonArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pola[QStringLiteral("B")].toArray(), flagi);
    ASSERT_EQ(pola[QStringLiteral("D")].toArray().size(), 11);
    EXPECT_TRUE(pola[QStringLiteral("D")].toArray()[0].isNull());
    EXPECT_TRUE(r[1].isNull());
    const QJsonObject z = r[2].toObject();
    EXPECT_EQ(z[QStringLiteral("klasa")].toString(), QStringLiteral("tQorSortedList"));
    EXPECT_EQ(z[QStringLiteral("Duplicates")].toInt(), 1);
    ASSERT_EQ(z[QStringLiteral("rekordy")].toArray().size(), 1);
    EXPECT_EQ(z[QStringLiteral("rekordy")].toArray()[0].toObject()[QStringLiteral("id")].toInt(), 101);
    // Fields come in stored order.
    const qsizetype s0 = w.wyjscie.indexOf(QStringLiteral("\"s0\"")), s10 = w.wyjscie.indexOf(QStringLiteral("\"s10\""));
    const qsizetype blokI = w.wyjscie.indexOf(QStringLiteral("\"I\"")), blokD = w.wyjscie.indexOf(QStringLiteral("\"D\""));
    EXPECT_TRUE(s0 < s10 && s10 < blokI && blokI < blokD);
}

// A county's point and kind and a generic record's dates are shown as what they mean; the
// reserved block stays hexadecimal.
TEST_F(QorPliki, TypedFieldsAreShownAsNumbersPointsFlagsAndDates)
{
    auto tekst = [](const QByteArray& t) { return QByteArray(1, char(t.size())) + '\0' + t; };
    QByteArray powiat;
    for (const char* t : {"bolesławiecki", "Bolesławiec", "", "", "", "59-700"}) powiat += tekst(QByteArray(t));
    powiat += hex("7B000000 C8010000") + hex("01") + tekst("Bolesławiec") + tekst("") + QByteArray(13, '\x5a');
    QByteArray woj = tekst("dolnośląskie") + tekst("") + tekst("") + QByteArray(256, '\0') + hex("0100 0100 0000 E700") + powiat;
    QByteArray b = hex("0200 0200 0000 E800") + woj;
    // A generic record with a date in D[0]: 31 January 2024, 12:00 (day 45322.5).
    QByteArray g = generyczny("x");
    const double dzien = 45322.5;
    std::memcpy(g.data() + g.size() - 88, &dzien, 8);
    b += hex("C702") + g;
    const Wynik w = qor({QStringLiteral("pokaz"), zapisz(QStringLiteral("woj.dat"), b)});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    QJsonParseError e;
    const QJsonObject d = QJsonDocument::fromJson(w.wyjscie.toUtf8(), &e).object();
    ASSERT_EQ(e.error, QJsonParseError::NoError) << w.wyjscie.toStdString();
    const QJsonArray r = d[QStringLiteral("rekordy")].toArray();
    ASSERT_EQ(r.size(), 2);
    const QJsonObject wp = r[0].toObject()[QStringLiteral("pola")].toObject();
    const QJsonObject p =
        wp[QStringLiteral("Powiaty")].toObject()[QStringLiteral("rekordy")].toArray()[0].toObject()[QStringLiteral("pola")].toObject();
    EXPECT_EQ(p[QStringLiteral("Punkt")].toObject(), (QJsonObject{{QStringLiteral("x"), 123}, {QStringLiteral("y"), 456}}));
    EXPECT_EQ(p[QStringLiteral("Rodzaj")].toInt(-1), 1);
    EXPECT_EQ(p[QStringLiteral("RezerwaBlok")].toString(),
              QString(26, QLatin1Char('5')).replace(QStringLiteral("55"), QStringLiteral("5a")));
    EXPECT_EQ(wp[QStringLiteral("RezerwaBlok")].toString(), QString(512, QLatin1Char('0')));
    const QJsonArray daty = r[1].toObject()[QStringLiteral("pola")].toObject()[QStringLiteral("D")].toArray();
    ASSERT_EQ(daty.size(), 11);
    EXPECT_EQ(daty[0].toString(), QStringLiteral("2024-01-31T12:00:00"));
    EXPECT_TRUE(daty[1].isNull());
}

TEST_F(QorPliki, ListClassFromTheKindOption)
{
    // The same bytes read as a plain list leave the Duplicates byte over.
    const QString p = zapisz(QStringLiteral("lista.dat"), hex("0100 0100 0000 6500 09"));
    struct Przypadek {
        QStringList opcje;
        int kod;
        const char* klasa;
    };
    const Przypadek przypadki[] = {
        {{}, 0, "tQorList"},
        {{"--typ", "9"}, 0, "tQorGenericLIst"},
        {{"--typ", "tts_Miasta"}, 0, "tQorGenericLIst"},
        {{"--typ", "Miasta.dat"}, 0, "tQorGenericLIst"},
        {{"--typ", "tQorSortedList"}, 0, "tQorSortedList"},
        {{"--typ", "44"}, 2, nullptr},
        {{"--typ", "TqorGenericItem"}, 2, nullptr},
        {{"--typ"}, 2, nullptr},
    };
    for (const auto& c : przypadki) {
        const Wynik w = qor(QStringList{QStringLiteral("pokaz"), p} + c.opcje);
        EXPECT_EQ(w.kod, c.kod) << c.opcje.join(' ').toStdString();
        if (!c.klasa) {
            EXPECT_TRUE(w.bledy.startsWith(QStringLiteral("qor: "))) << w.bledy.toStdString();
            EXPECT_EQ(w.bledy.count('\n'), 1);
            continue;
        }
        const QJsonObject d = QJsonDocument::fromJson(w.wyjscie.toUtf8()).object();
        EXPECT_EQ(d[QStringLiteral("klasa")].toString(), QString::fromLatin1(c.klasa));
        if (QByteArray(c.klasa) == "tQorList") EXPECT_EQ(d[QStringLiteral("reszta")].toString(), QStringLiteral("09"));
        else EXPECT_EQ(d[QStringLiteral("Duplicates")].toInt(), 9);
    }
}

TEST_F(QorPliki, UnknownTypeIdStopsAfterTheRecordsBeforeIt)
{
    const QString p = zapisz(QStringLiteral("obcy.dat"), hex("0300 0300 0000 6500 3930 0000 0000") + QByteArray(8, '\0'));
    const Wynik w = qor({QStringLiteral("pokaz"), p});
    EXPECT_EQ(w.kod, 3);
    EXPECT_EQ(w.bledy.trimmed(), QStringLiteral("qor: 202: Próba obsługi niezarejestrowanego typu numer 12345."));
    const QJsonObject d = QJsonDocument::fromJson(w.wyjscie.toUtf8()).object();
    const QJsonArray r = d[QStringLiteral("rekordy")].toArray();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].toObject()[QStringLiteral("klasa")].toString(), QStringLiteral("tQorObject"));
}

TEST_F(QorPliki, ExportOfGenericRecords)
{
    const QString p = zapisz(QStringLiteral("Miasta.dat"),
                             hex("0300 0300 0000 C702") + generyczny(hex("4B72616BF377")) + hex("6500 C702") + generyczny("x") + hex("00"));
    const Wynik w = qor({QStringLiteral("eksport"), p, QStringLiteral("--separator"), QStringLiteral("tab")});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QStringList linie = w.wyjscie.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 3);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("s0\ts1\t")));
    EXPECT_EQ(linie[0].count('\t'), 55);
    // "Kraków" in Windows-1250; the line break of S[1] becomes "|" with a Tab separator.
    const QStringList pola = linie[1].split('\t');
    EXPECT_EQ(pola[0], QStringLiteral("Kraków"));
    EXPECT_EQ(pola[1], QStringLiteral("a|b"));
    EXPECT_EQ(pola[11], QStringLiteral("5"));
    EXPECT_EQ(pola[33], QStringLiteral("tak"));
    EXPECT_TRUE(linie[2].startsWith(QStringLiteral("x\t")));

    const Wynik s = qor({QStringLiteral("eksport"), p});
    EXPECT_TRUE(s.wyjscie.split('\n').at(1).startsWith(QStringLiteral("Krak")));
    EXPECT_TRUE(s.wyjscie.split('\n').at(1).contains(QStringLiteral(";a\tb;")));

    EXPECT_EQ(qor({QStringLiteral("eksport")}).kod, 2);
    EXPECT_EQ(qor({QStringLiteral("eksport"), p, QStringLiteral("--separator"), QStringLiteral(";;")}).kod, 2);
    EXPECT_EQ(qor({QStringLiteral("eksport"), katalog.filePath(QStringLiteral("brak.dat"))}).kod, 3);
}
