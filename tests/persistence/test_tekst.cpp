// The shared text functions: replace-all and its repeat rule, fields, shortening, filters,
// markup to text, sizes, yes/no words, address capitalisation and Polish letter encodings.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

// Readable texts in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
std::string p(const QString& s) { return s.toStdString(); }

// The replace-all rule written out step by step on a plain string, searching from the start of
// the text every time: the reference the fast implementation must agree with.
QString zamienWzorcowo(const QString& f, const QString& r, QString t)
{
    if (f == r || f.isEmpty()) return t;
    const QString fw = WielkieLitery(f);
    auto szukaj = [&](qsizetype od) { return WielkieLitery(t).indexOf(fw, od); };
    qsizetype pos = szukaj(0);
    if (pos < 0) return t;
    for (int krok = 0; krok < 100000; ++krok) {
        t = t.left(pos) + r + t.mid(pos + f.size());
        const qsizetype q = szukaj(0);
        if (q >= 0 && q > pos + r.size() - f.size()) {
            pos = q;
            continue;
        }
        pos = szukaj(pos + r.size());
        if (pos < 0) break;
    }
    return t;
}
} // namespace

TEST(ZamienWszystko, RepeatRuleCases)
{
    struct {
        const char* f;
        const char* r;
        const char* t;
        const char* w;
    } przypadki[] = {
        {"ab", "b", "abab", "bb"},
        {"a", "aa", "abab", "aabaab"},
        {"ii", "II", "ii ii", "II II"},
        {"  ", " ", "a     b", "a b"}, // a run of five spaces becomes one
        {"  ", " ", "  x  y   ", " x y "},
        {"--", "-", "a------b--c", "a-b-c"},
        {"\r\n\r\n\r\n", "\r\n\r\n", "a\r\n\r\n\r\n\r\n\r\nb", "a\r\n\r\nb"},
        {"\r\n", "<br>", "a\r\nb\r\nc", "a<br>b<br>c"}, // three lines, two <br>
        {"ą", "a", "ĄąĄ", "aaa"},                       // Polish letters found in any case
        {"ŁÓDŹ", "Łódź", "łódź i ŁÓDŹ", "Łódź i Łódź"},
        {"x", "y", "", ""},
        {"", "y", "abc", "abc"},
        {"abc", "abc", "abcabc", "abcabc"}, // identical: nothing happens
        {"abc", "ABC", "abcabc", "ABCABC"}, // case only: each replaced once
        {"ab", "", "aabb", ""},             // removing repeats over the joins
        {"ab", "", "ab", ""},
        {"b", "bb", "bbb", "bbbbbb"},
    };
    for (const auto& c : przypadki) {
        QString t = u(c.t);
        ZamienWszystko(u(c.f), u(c.r), t);
        EXPECT_EQ(t, u(c.w)) << c.f << " -> " << c.r << " in " << c.t;
    }
}

TEST(ZamienWszystko, AgreesWithTheStepByStepRuleOnRandomTexts)
{
    QRandomGenerator los(20241224);
    // A wide alphabet with Polish letters in both cases, and a narrow one with many overlaps
    // between the find text, the replacement and the text.
    const QString alfabety[] = {u("aAbBąĄ -"), u("aAb")};
    for (int i = 0; i < 6000; ++i) {
        const QString& alfabet = alfabety[i % 2];
        auto losowy = [&](int maks) {
            QString s;
            const int n = int(los.bounded(maks + 1));
            for (int k = 0; k < n; ++k) s += alfabet[int(los.bounded(alfabet.size()))];
            return s;
        };
        QString f = losowy(3);
        if (f.isEmpty()) f = u("a");
        const QString r = losowy(4), t = losowy(24);
        QString w = t;
        ZamienWszystko(f, r, w);
        ASSERT_EQ(w, zamienWzorcowo(f, r, t)) << "'" << p(f) << "' -> '" << p(r) << "' in '" << p(t) << "'";
    }
}

TEST(Pola, FieldsCountsAndTrimming)
{
    struct {
        int n;
        const char* t;
        const char* w;
    } pola[] = {
        {2, "a|b|c", "b"}, {1, "a|b|c", "a"}, {3, "a|b|c", "c"}, {4, "a|b|c", ""}, {3, "a|b", ""},   {0, "a|b", ""},
        {-1, "a|b", ""},   {1, "", ""},       {2, "a||c", ""},   {3, "a|b|", ""},  {2, "ą|ę|", "ę"},
    };
    for (const auto& c : pola) EXPECT_EQ(Pole(u'|', c.n, u(c.t)), u(c.w)) << c.n << " " << c.t;

    EXPECT_EQ(LiczZnaki(u'ą', u("ąbąĄ")), 2);
    EXPECT_EQ(LiczZnaki(u'x', u("")), 0);

    QString t = u("  ab c  ");
    Obetnij(t);
    EXPECT_EQ(t, u("ab c"));
    t = u("xxxaxbxx");
    Obetnij(t, u'x');
    EXPECT_EQ(t, u("axb"));
    t = u("xxxx");
    Obetnij(t, u'x');
    EXPECT_EQ(t, u(""));
}

TEST(Skroc, WordBoundaryAndEllipsis)
{
    const QString firma = u("Przedsiębiorstwo Handlowe");
    EXPECT_EQ(Skroc(20, firma), u("Przedsiębiorstwo …"));
    EXPECT_EQ(Skroc(12, firma), u("Przeds…"));
    EXPECT_EQ(Skroc(25, firma), firma);
    EXPECT_EQ(Skroc(0, firma), firma);
    EXPECT_EQ(Skroc(1, u("ab")), u("…"));
    EXPECT_EQ(cp1250::koduj(Skroc(3, u("abcd"))).back(), char(0x85)); // the code page's ellipsis
}

TEST(Filtry, DigitsLettersNameCharactersPadding)
{
    EXPECT_EQ(TylkoCyfry(u("PL 12-345 ąę 6")), u("123456"));
    EXPECT_EQ(TylkoLitery(u("Łódź 93-005, ul. Żółta 7")), u("ŁódźulŻółta"));
    EXPECT_EQ(ZnakiNazwy(u("Kopia (1) plik_ą-b.dat!")), u("Kopia1plik_ą-b.dat"));
    EXPECT_EQ(ZnakiNazwy(u("Kopia (1) plik_ą-b.dat!"), true), u("Kopia 1 plik_ą-b.dat"));
    EXPECT_EQ(TylkoCyfry(u("")), u(""));

    EXPECT_EQ(Uzupelnij(u'0', true, 5, u("42")), u("00042"));
    EXPECT_EQ(Uzupelnij(u'.', false, 5, u("ąę")), u("ąę..."));
    EXPECT_EQ(Uzupelnij(u'0', true, 2, u("12345")), u("12345"));
    EXPECT_EQ(Uzupelnij(false, 4, u("a")), u("a   "));
    EXPECT_EQ(Uzupelnij(true, 4, u("")), u("    "));
}

TEST(Listy, SearchesWithoutRegardToCase)
{
    const QStringList l{u("Kraków"), u("ŁÓDŹ Bałuty"), u("Gdańsk Oliwa"), u("Nowa Łódź")};
    EXPECT_EQ(IndeksKonczacejSie(l, u("łódź")), 3);
    EXPECT_EQ(IndeksZaczynajacejSie(l, u("łódź")), 1);
    EXPECT_EQ(IndeksZawierajacej(l, u("AŃSK")), 2);
    EXPECT_EQ(IndeksZawierajacej(l, u("Poznań")), -1);
    EXPECT_TRUE(KtoraKonczySie(l, u("OLIWA")));
    EXPECT_FALSE(KtoraKonczySie(l, u("Oliw")));
    EXPECT_EQ(IndeksZaczynajacejSie(QStringList(), u("a")), -1);
}

TEST(Znaczniki, OneLineAndHiddenKey)
{
    EXPECT_EQ(TekstJednoLiniowy(u("a\r\nb\tc\nd")), u("a<br>b c d"));
    EXPECT_EQ(TekstJednoLiniowy(u("")), u(""));

    struct {
        const char* t;
        const char* w;
    } ukryte[] = {
        {"Kraków<z>1261</z>", "1261"}, {"Kraków<Z>1261</Z>", "1261"}, {"a<z></z>", ""}, {"a<z>1", ""}, {"a</z>1<z>2", ""}, {"", ""},
        {"<z>ą</z><z>b</z>", "ą"},
    };
    for (const auto& c : ukryte) EXPECT_EQ(TekstUkryty(u(c.t)), u(c.w)) << c.t;
}

TEST(Znaczniki, DeleteBetweenMarkers)
{
    QString t = u("a<!--x-->b<!--y-->c<!--z");
    UsunMiedzy(u"<!--", u"-->", t);
    EXPECT_EQ(t, u("abc<!--z"));
    // The markers are found in any case, and a deletion that joins a new marker is seen.
    t = u("x[[A]]y[B]z");
    UsunMiedzy(u"[", u"]", t);
    EXPECT_EQ(t, u("x]yz"));
    t = u("xaAB!b!y");
    UsunMiedzy(u"ab", u"!", t);
    EXPECT_EQ(t, u("xy"));
    t = u("p<SKRYJ>q</skryj>r");
    UsunMiedzy(u"<skryj>", u"</SKRYJ>", t);
    EXPECT_EQ(t, u("pr"));
    // At most 2048 stretches go.
    t = QString();
    for (int i = 0; i < 2100; ++i) t += u("<>");
    UsunMiedzy(u"<", u">", t);
    EXPECT_EQ(t.size(), (2100 - 2048) * 2);
}

TEST(Znaczniki, MarkupToPlainText)
{
    const QString html = u("<HEAD><title>x</title></HEAD><b>Faktura</b> nr&nbsp;12<br>"
                           "Kwota &lt;100&gt; zł<br><br>koniec<hr>  a    b<SCRIPT>alert(1)</SCRIPT>&copy;&para;.kropka");
    EXPECT_EQ(ZnacznikiNaTekst(html), u("Faktura nr 12\r\nKwota <100> zł\r\n   \r\nkoniec\r\n-\r\n a b(c)\r\n   kropka\r\n"));
    QString zachowaj = html;
    ZnacznikiNaTekst(zachowaj, true);
    EXPECT_EQ(zachowaj, u("<b>Faktura</b> nr 12Kwota <100> złkoniec<hr> a b(c)\r\n   kropka\r\n"));
    EXPECT_EQ(ZnacznikiNaTekst(u("")), u(""));
    EXPECT_EQ(ZnacznikiNaTekst(u("a\nb\rc")), u("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(ZnacznikiNaTekst(u("a<br><br><br><br>b")), u("a\r\n   \r\n\r\n   \r\nb\r\n"));
}

class Skroty : public test::SrodowiskoTestowe {};

TEST_F(Skroty, ShortcutsInTheirOrder)
{
    Zegar::ustaw(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    srodowisko().ustawPlikProgramu(u("/opt/okrevia/okrevia"));
    QString t = u("[*f7]a#*f10b [*DATA]|#DATA|[*DATADŁUGA]|#*DATADŁUGA|[*PATH]|[*data]");
    SkrotyZnacznikow(t);
    EXPECT_EQ(t, u("<font size=\"7\">a<font size=\"10\">b 1 maja 2024|1 maja 2024|środa, 1 maja 2024|"
                   "1 maja 2024DŁUGA|/opt/okrevia/okrevia|1 maja 2024"));
}

TEST(Rozmiary, ThresholdsAndDecimalSeparator)
{
    struct {
        qint64 b;
        const char* dlugo;
        const char* krotko;
        const char* r;
    } przypadki[] = {
        {0, "0 bajtów", "0 B", "0 B"},
        {1024, "1024 bajtów", "1024 B", "1024 B"},
        {1025, "1,0 kilobajtów", "1,0 kB", "1,00 kB"},
        {1048576, "1024,0 kilobajtów", "1024,0 kB", "1024,00 kB"},
        {1048577, "1,0 megabajtów", "1,0 MB", "1,00 MB"},
        {1572864, "1,5 megabajtów", "1,5 MB", "1,50 MB"},
        {1073741824, "1024,0 megabajtów", "1024,0 MB", "1024,00 MB"},
        {1073741825, "1,0 gigabajtów", "1,0 GB", "1,00 GB"},
        {5368709120LL, "5,0 gigabajtów", "5,0 GB", "5,00 GB"},
        {1280, "1,3 kilobajtów", "1,3 kB", "1,25 kB"}, // 1.25: the half goes up
    };
    for (const auto& c : przypadki) {
        EXPECT_EQ(RozmiarSlownie(c.b, true), u(c.dlugo)) << c.b;
        EXPECT_EQ(RozmiarSlownie(c.b, false), u(c.krotko)) << c.b;
        EXPECT_EQ(RozmiarKrotko(c.b), u(c.r)) << c.b;
    }
}

TEST(TakNieSlowa, WordsAndFlags)
{
    EXPECT_EQ(TakNie(true), u("tak"));
    EXPECT_EQ(TakNie(false), u("nie"));
    EXPECT_EQ(TakNieWielkie(true), u("TAK"));
    EXPECT_EQ(PrawdaFalsz(false), u("False"));
    for (const char* t : {"tak", "TAK", "1", "yes", "Ok", "true", "PRAWDA"}) EXPECT_TRUE(CzyTak(u(t))) << t;
    for (const char* t : {"nie", "0", "", "no", "tak ", "t"}) EXPECT_FALSE(CzyTak(u(t))) << t;
    for (const char* t : {"1", "True", "TAK", "yes"}) EXPECT_TRUE(CzyTakUstawien(u(t))) << t;
    for (const char* t : {"ok", "prawda", "NIE", ""}) EXPECT_FALSE(CzyTakUstawien(u(t))) << t;
}

TEST(Adresy, CapitalisationOfWords)
{
    struct {
        const char* t;
        const char* w;
    } przypadki[] = {
        {"ul. armii krajowej 5", "ul. Armii Krajowej 5"},
        {"UL. ARMII KRAJOWEJ", "ul. Armii Krajowej"},
        {"al. jana pawła ii 12", "al. Jana Pawła II 12"},
        {"szkoła im. jana pawła ii", "Szkoła Im. Jana Pawła II"},
        {"os. zygmunta iii wazy", "os. Zygmunta III Wazy"},
        {"ul. xx-lecia prl", "ul. XX-Lecia Prl"},
        {"ul. marii konopnickiej", "ul. Marii Konopnickiej"},
        {"pl. św. ducha", "pl. Św. Ducha"},
        {"św. katarzyny", "św. Katarzyny"},
        {"nowy dwór n/wisłą", "Nowy Dwór n/Wisłą"},
        {"NOWE MIASTO N/PILICĄ", "Nowe Miasto n/Pilicą"},
        {"kolonia w lesie", "Kolonia w Lesie"},
        {"dom z ogrodem", "Dom z Ogrodem"},
        {"12b/3 łódź-bałuty", "12B/3 Łódź-Bałuty"},
        {"łódź", "Łódź"},
        {"ul", "ul"}, // the character before the last never changes
        {"", ""},
    };
    for (const auto& c : przypadki) EXPECT_EQ(AdresWielkieLitery(u(c.t)), u(c.w)) << c.t;
}

TEST(PolskieLitery, EveryEncodingPairMapsTheEighteenLetters)
{
    const QString litery = u("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    const QByteArray w1250 = cp1250::koduj(litery);
    ASSERT_EQ(w1250.size(), 18);
    // Bytes of each encoding, obtained through the Windows-1250 column.
    QByteArray kolumny[8];
    for (int e = 1; e <= 7; ++e) kolumny[e] = KonwersjaPolskichLiter(KodowanieWindows1250, e, w1250);
    EXPECT_EQ(kolumny[KodowanieCp852], QByteArray::fromHex("A4A58F86A8A99D88E3E4E0A297988DABBDBE"));
    EXPECT_EQ(kolumny[KodowanieMazovia], QByteArray::fromHex("8F86958D90919C92A5A4A3A2989EA0A6A1A7"));
    EXPECT_EQ(kolumny[KodowanieRzedami], QByteArray::fromHex("809081918292839384948595869688988797"));
    EXPECT_EQ(kolumny[KodowanieCiagiem], QByteArray::fromHex("8089818A828B838C848D858E868F88918790"));
    EXPECT_EQ(kolumny[KodowanieIso88592], QByteArray::fromHex("A1B1C6E6CAEAA3B3D1F1D3F3A6B6ACBCAFBF"));
    EXPECT_EQ(kolumny[KodowanieLacinskie], QByteArray("AaCcEeLlNnOoSsZzZz"));
    // Between any two encodings with distinct bytes the letters go both ways.
    for (int z = 2; z <= 7; ++z)
        for (int na = 2; na <= 7; ++na) EXPECT_EQ(KonwersjaPolskichLiter(z, na, kolumny[z]), kolumny[na]) << z << "->" << na;
}

TEST(PolskieLitery, RemovingDiacriticsAndUntouchedTexts)
{
    EXPECT_EQ(KonwersjaPolskichLiter(4, 1, u("Łódź, ul. Źródlana: ó")), u("Lodz, ul. Zrodlana: o"));
    const QByteArray inne("abc\x01\xff", 5);
    EXPECT_EQ(KonwersjaPolskichLiter(4, 2, inne), inne);
    EXPECT_EQ(KonwersjaPolskichLiter(4, 4, u("Łódź")), u("Łódź"));
    EXPECT_EQ(KonwersjaPolskichLiter(4, 1, QString()), QString());
    EXPECT_EQ(KonwersjaPolskichLiter(0, 9, QByteArray("\xa5", 1)), QByteArray("\xa5", 1));
    // Mail text: Windows-1250 to ISO 8859-2 differs only in Ą ą Ś ś Ź ź.
    EXPECT_EQ(KonwersjaPolskichLiter(4, 7, QByteArray("\xa5\xb9\x8c\x9c\x8f\x9f\xa3", 7)), QByteArray("\xa1\xb1\xa6\xb6\xac\xbc\xa3", 7));
}

TEST(FormatTekstu, SpecifiersOfTheProgramsFormat)
{
    EXPECT_EQ(Format(u"%d dni temu", 45), u("45 dni temu"));
    EXPECT_EQ(Format(u"%5d|%-5d|%.3d|%x|%.4x", 42, 42, 7, 255, 10), u("   42|42   |007|FF|000A"));
    EXPECT_EQ(Format(u"%s=%.1f", u("ą"), 2.25), u("ą=2,3"));
    EXPECT_EQ(Format(u"%.2f|%.0f|%.2f", 0.125, 2.5, -0.001), u("0,13|3|0,00"));
    EXPECT_EQ(Format(u"%n", 1234567.891), QString::fromUtf16(u"1\u00A0234\u00A0567,89"));
    EXPECT_EQ(Format(u"%m", 1234.5), QString::fromUtf16(u"1\u00A0234,50 zł"));
    EXPECT_EQ(Format(u"%1:s %0:s %s", u("a"), u("b")), u("b a b"));
    EXPECT_EQ(Format(u"%*d|%-*s|", 4, 7, 3, u("x")), u("   7|x  |"));
    EXPECT_EQ(Format(u"100%% %.3s", u("abcdef")), u("100% abc"));
    EXPECT_EQ(Format(u"%d,%.02d sek. ", 0, 47), u("0,47 sek. "));
    EXPECT_EQ(Format(u"%e", 1234.5), u("1,23450000000000E+003"));
    EXPECT_EQ(Format(u"%g|%g", 0.5, 1e20), u("0,5|1E20"));
    EXPECT_EQ(Format(u"bez argumentów"), u("bez argumentów"));
    for (const char16_t* zly : {u"%d", u"%s %s", u"%q", u"%", u"%f"}) {
        EXPECT_THROW(Format(zly, u("tekst")), Blad) << p(QString::fromUtf16(zly));
    }
    EXPECT_THROW(Format(u"%f", 1), Blad); // a whole number is no floating-point argument
}

TEST(FormatTekstu, SafeFormatNeverFails)
{
    EXPECT_EQ(SafeFormat(u"%s i %d", u("a"), 2), u("a i 2"));
    const QString blad = SafeFormat(u"%d", u("a"));
    EXPECT_TRUE(blad.endsWith(u("\r\n%d"))) << p(blad);
    EXPECT_TRUE(blad.startsWith(u("Format '%d' jest nieprawidłowy"))) << p(blad);
    // Long text arguments are cut to 1024 characters first.
    const QString dlugi = QString(600, u'a') + u' ' + QString(600, u'b');
    const QString w = SafeFormat(u"[%s]", dlugi);
    EXPECT_EQ(w, u'[' + QString(600, u'a') + u' ' + QChar(0x2026) + u']');
}

class TakNieUstawienia : public test::SrodowiskoTestowe {};

TEST_F(TakNieUstawienia, StoredAsTakNieAndReadBack)
{
    EXPECT_TRUE(CzytajTakNie(u("Kopie zapasowe"), u("Włączone"), true)); // missing: the default
    EXPECT_FALSE(CzytajTakNie(u("Kopie zapasowe"), u("Włączone"), false));
    ZapiszTakNie(u("Kopie zapasowe"), u("Włączone"), true);
    EXPECT_EQ(Ustawienia::CzytajTekst(u("Kopie zapasowe"), u("Włączone")), u("TAK"));
    EXPECT_TRUE(CzytajTakNie(u("Kopie zapasowe"), u("Włączone"), false));
    ZapiszTakNie(u("Kopie zapasowe"), u("Włączone"), false);
    EXPECT_EQ(Ustawienia::CzytajTekst(u("Kopie zapasowe"), u("Włączone")), u("NIE"));
    EXPECT_FALSE(CzytajTakNie(u("Kopie zapasowe"), u("Włączone"), true));
    Ustawienia::ZapiszTekst(u("Kopie zapasowe"), u("Inne"), u("True"));
    EXPECT_TRUE(CzytajTakNie(u("Kopie zapasowe"), u("Inne"), false));
}
