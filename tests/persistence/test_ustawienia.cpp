// The settings store: INI file rules, registry stores, damaged files and failed writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "persistence/kodowanie.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {
QByteArray czytajPlik(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void zapiszPlik(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}
const QString kQor = QStringLiteral("Software\\QOR\\");
} // namespace

class UstawieniaTest : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
    }
    // As after a restart of the program: nothing read so far is remembered.
    void restart() { Ustawienia::ZapomnijOdczytane(); }
};

TEST_F(UstawieniaTest, ValuesSurviveARestartInBothStores)
{
    Ustawienia::ZapiszTekst(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QStringLiteral("/opt/Pomoc/QOR.HLP"));
    Ustawienia::ZapiszBool(QStringLiteral("Systemowe"), QStringLiteral("Był Pierwszy Krok"), true);
    Ustawienia::ZapiszLiczbe(QStringLiteral("Okno"), QStringLiteral("Szerokość"), -1234);
    restart();
    EXPECT_EQ(Ustawienia::CzytajTekst(QStringLiteral("plik pomocy"), QStringLiteral("PLIK")), QStringLiteral("/opt/Pomoc/QOR.HLP"));
    EXPECT_TRUE(Ustawienia::CzytajBool(QStringLiteral("Systemowe"), QStringLiteral("Był Pierwszy Krok")));
    EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Szerokość")), -1234);

    // Both stores hold each value: with the INI file gone the registry still answers.
    QFile::remove(srodowisko().plikUstawien());
    restart();
    EXPECT_EQ(Ustawienia::CzytajTekst(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik")), QStringLiteral("/opt/Pomoc/QOR.HLP"));
    EXPECT_TRUE(Ustawienia::CzytajBool(QStringLiteral("Systemowe"), QStringLiteral("Był Pierwszy Krok")));
    EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Szerokość")), -1234);
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("Okno"), QStringLiteral("Szerokość")), QVariant(-1234));
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("Systemowe"), QStringLiteral("Był Pierwszy Krok")),
              QVariant(QStringLiteral("True")));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(UstawieniaTest, IniComesFirstThenRegistryThenDefault)
{
    const QString s = QStringLiteral("Sekcja");
    EXPECT_EQ(Ustawienia::CzytajTekst(s, QStringLiteral("K"), QStringLiteral("dom")), QStringLiteral("dom"));
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + s, QStringLiteral("K"), QStringLiteral("z rejestru"));
    EXPECT_EQ(Ustawienia::CzytajTekst(s, QStringLiteral("K"), QStringLiteral("dom")), QStringLiteral("z rejestru"));
    Ustawienia::ZapiszIni(s, QStringLiteral("K"), QStringLiteral("z ini"));
    EXPECT_EQ(Ustawienia::CzytajTekst(s, QStringLiteral("K"), QStringLiteral("dom")), QStringLiteral("z ini"));
    Ustawienia::ZapiszIni(s, QStringLiteral("K"), QString());
    EXPECT_EQ(Ustawienia::CzytajTekst(s, QStringLiteral("K"), QStringLiteral("dom")), QStringLiteral("z rejestru"));

    // Booleans and numbers: the INI value wins, the registry is its default.
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + s, QStringLiteral("B"), QStringLiteral("True"));
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + s, QStringLiteral("N"), 7);
    EXPECT_TRUE(Ustawienia::CzytajBool(s, QStringLiteral("B"), false));
    EXPECT_EQ(Ustawienia::CzytajLiczbe(s, QStringLiteral("N"), 1), 7);
    Ustawienia::ZapiszIni(s, QStringLiteral("B"), QStringLiteral("False"));
    Ustawienia::ZapiszIni(s, QStringLiteral("N"), QStringLiteral("12"));
    EXPECT_FALSE(Ustawienia::CzytajBool(s, QStringLiteral("B"), true));
    EXPECT_EQ(Ustawienia::CzytajLiczbe(s, QStringLiteral("N"), 1), 12);
    Ustawienia::ZapiszIni(s, QStringLiteral("N"), QStringLiteral("dwanaście"));
    EXPECT_EQ(Ustawienia::CzytajLiczbe(s, QStringLiteral("N"), 1), 7);
    EXPECT_EQ(Ustawienia::CzytajLiczbe(s, QStringLiteral("brak"), 99), 99);
    EXPECT_TRUE(Ustawienia::CzytajBool(s, QStringLiteral("brak"), true));
}

TEST_F(UstawieniaTest, BooleanWords)
{
    struct Przypadek {
        const char* tekst;
        bool wynik;
    };
    const Przypadek przypadki[] = {{"1", true},    {"true", true}, {"TRUE", true}, {"True", true},    {"tak", true},
                                   {"Tak", true},  {"yes", true},  {"YES", true},  {"0", false},      {"False", false},
                                   {"nie", false}, {"no", false},  {"2", false},   {"prawda", false}, {"t", false}};
    for (const auto& p : przypadki) {
        Ustawienia::ZapiszIni(QStringLiteral("B"), QStringLiteral("k"), QString::fromUtf8(p.tekst));
        EXPECT_EQ(Ustawienia::CzytajBool(QStringLiteral("B"), QStringLiteral("k"), !p.wynik), p.wynik) << p.tekst;
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("R"), QStringLiteral("k"), QString::fromUtf8(p.tekst));
        EXPECT_EQ(Ustawienia::CzytajBool(QStringLiteral("R"), QStringLiteral("k"), !p.wynik), p.wynik) << p.tekst;
    }
    Ustawienia::ZapiszBool(QStringLiteral("B"), QStringLiteral("z"), false);
    EXPECT_TRUE(czytajPlik(srodowisko().plikUstawien()).contains("z=False\r\n"));
}

TEST_F(UstawieniaTest, QuotesAreStoredAsTildeAndValuesAreCutAt200)
{
    Ustawienia::ZapiszIni(QStringLiteral("Firma"), QStringLiteral("Nazwa"), QStringLiteral("Spółka \"Zorza\" s.c."));
    const QByteArray plik = czytajPlik(srodowisko().plikUstawien());
    EXPECT_TRUE(plik.contains(cp1250::koduj(u"Nazwa=Spółka ~Zorza~ s.c.\r\n"))) << plik.toStdString();
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Nazwa")), QStringLiteral("Spółka \"Zorza\" s.c."));

    // Every "~" reads back as a double quote, also one the user typed into the file.
    zapiszPlik(srodowisko().plikUstawien(), "[Firma]\r\nZnak=a~b\r\n");
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Znak")), QStringLiteral("a\"b"));

    const QString dlugi = QString(150, QLatin1Char('a')) + QString(100, QLatin1Char('b'));
    Ustawienia::ZapiszIni(QStringLiteral("Firma"), QStringLiteral("Dlugi"), dlugi);
    restart();
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Dlugi")), dlugi.left(200));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Firma"), QStringLiteral("Dlugi")).size(), 200);
    // The whole value is kept in the file; only reading is limited.
    EXPECT_TRUE(czytajPlik(srodowisko().plikUstawien()).contains(dlugi.toLatin1()));
}

TEST_F(UstawieniaTest, IniFileKeepsForeignLinesAndItsCodePage)
{
    zapiszPlik(srodowisko().plikUstawien(),
               cp1250::koduj(
                   u"; ustawienia wpisane ręcznie\r\n[Plik Pomocy]\r\nPlik=C:\\QOR\\qor.hlp\r\nto nie jest wpis\r\n\r\n[Inne]\r\nA=1\r\n"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("PLIK POMOCY"), QStringLiteral("plik")), QStringLiteral("C:\\QOR\\qor.hlp"));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1); // the line it could not read is named once
    EXPECT_TRUE(odpowiadacz.komunikaty().first().contains(QStringLiteral("4"))) << odpowiadacz.komunikaty().first().toStdString();

    Ustawienia::ZapiszIni(QStringLiteral("plik pomocy"), QStringLiteral("Język"), QStringLiteral("polski"));
    const QByteArray po = czytajPlik(srodowisko().plikUstawien());
    EXPECT_EQ(po, cp1250::koduj(u"; ustawienia wpisane ręcznie\r\n[Plik Pomocy]\r\nPlik=C:\\QOR\\qor.hlp\r\nJęzyk=polski\r\n"
                                u"to nie jest wpis\r\n\r\n[Inne]\r\nA=1\r\n"));
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);

    // A value outside the code page switches the file to UTF-8 instead of losing letters.
    Ustawienia::ZapiszIni(QStringLiteral("Inne"), QStringLiteral("Ścieżka"), QStringLiteral("/home/Дмитрий/mapa"));
    restart();
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Inne"), QStringLiteral("Ścieżka")), QStringLiteral("/home/Дмитрий/mapa"));
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Język")), QStringLiteral("polski"));
    EXPECT_TRUE(czytajPlik(srodowisko().plikUstawien()).startsWith("\xEF\xBB\xBF"));
}

TEST_F(UstawieniaTest, ALineBreakInAValueCannotAddEntries)
{
    Ustawienia::ZapiszIni(QStringLiteral("Dane"), QStringLiteral("Nazwa"), QStringLiteral("x\r\n[DontShowAgain]\r\nRegSaveErr1=True"));
    restart();
    EXPECT_EQ(Ustawienia::KluczeIni(QStringLiteral("DontShowAgain")), QStringList());
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Dane"), QStringLiteral("Nazwa")),
              QStringLiteral("x  [DontShowAgain]  RegSaveErr1=True"));
}

TEST_F(UstawieniaTest, LowLevelRegistryReadOfTypedValues)
{
    const QString k = kQor + QStringLiteral("ścieżki");
    Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("Tekst"), QStringLiteral("Łódź"));
    Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("Liczba"), 4029);
    Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("Ujemna"), -5);
    Rejestr::ZapiszRozszerzalny(KorzenRejestru::Maszyna, k, QStringLiteral("Rozszerzalny"), QStringLiteral("%HOME%/x"));
    Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("Bajty"), QByteArray("\x01\x02\x00\x00\xff", 5));
    Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("Krótkie"), QByteArray("\x05", 1));
    restart();
    struct Przypadek {
        const char* nazwa;
        const char* tekst;
    };
    const Przypadek przypadki[] = {{"Tekst", "Łódź"}, {"LICZBA", "4029"}, {"Ujemna", "-5"},    {"Rozszerzalny", "*** ext string ***"},
                                   {"Bajty", "513"},  {"Krótkie", "5"},   {"brak", "domyślny"}};
    for (const auto& p : przypadki)
        EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, k, QString::fromUtf8(p.nazwa), QStringLiteral("domyślny")),
                  QString::fromUtf8(p.tekst))
            << p.nazwa;
    EXPECT_TRUE(Rejestr::OstatniBlad().isEmpty());
    EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Maszyna, k, QStringLiteral("Rozszerzalny")), QVariant(QStringLiteral("%HOME%/x")));

    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QStringLiteral("Software\\Nikt"), QStringLiteral("x"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(Rejestr::OstatniBlad(), QStringLiteral("Can't open key. Software\\Nikt"));
    // Keys compare without regard to case; the user's and the machine's stores are separate.
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QStringLiteral("software\\qor\\ŚCIEŻKI"), QStringLiteral("tekst")),
              QStringLiteral("Łódź"));
    EXPECT_FALSE(Rejestr::IstniejeKlucz(KorzenRejestru::Uzytkownik, k));
    EXPECT_EQ(Rejestr::Podklucze(KorzenRejestru::Maszyna, QStringLiteral("Software")), QStringList{QStringLiteral("QOR")});
    EXPECT_TRUE(czytajPlik(srodowisko().plikRejestruMaszyny()).contains(QStringLiteral("[Software\\QOR\\ścieżki]").toUtf8()));
}

TEST_F(UstawieniaTest, TextFormRoundTripsEveryCharacter)
{
    MagazynRejestru::Dane d;
    WartoscRejestru w;
    w.nazwa = QStringLiteral("na\"zwa\\ z = znakami");
    w.tekst = QStringLiteral("linia 1\r\nlinia 2\t\"cytat\" \\ \x01 koniec ]");
    d.klucze.append({QStringLiteral("Software\\QOR\\[dziwny]"), {w}});
    QList<int> zle;
    bool binarny = true;
    const auto d2 = MagazynRejestru::czytajTekst(MagazynRejestru::zapiszTekst(d), &zle, &binarny);
    EXPECT_FALSE(binarny);
    EXPECT_TRUE(zle.isEmpty());
    ASSERT_EQ(d2.klucze.size(), 1);
    EXPECT_EQ(d2.klucze[0].nazwa, d.klucze[0].nazwa);
    ASSERT_EQ(d2.klucze[0].wartosci.size(), 1);
    EXPECT_EQ(d2.klucze[0].wartosci[0].nazwa, w.nazwa);
    EXPECT_EQ(d2.klucze[0].wartosci[0].tekst, w.tekst);
}

TEST_F(UstawieniaTest, ValueNamesAreOneValueExactlyWhenTheirCaseFoldingsAreEqual)
{
    // The second write of each pair replaces the first value when the names fold alike, and
    // adds a value otherwise; the same holds for the lines of a stored file.
    const struct {
        const char* pierwsza;
        const char* druga;
    } pary[] = {{"Width", "WIDTH"},    {"pd.Width", "PD.width"}, {"Width", "Widt"}, {"Width", "Widths"},
                {"a1", "A2"},          {"Łódź", "ŁÓDŹ"},         {"Łódź", "Lodz"},  {"x_ą", "X_Ą"},
                {"Straße", "STRASSE"}, {"[]^", "{}~"},           {"", ""},          {"Zażółć", "zażółć "}};
    int nr = 0;
    for (const auto& p : pary) {
        SCOPED_TRACE(std::string(p.pierwsza) + " / " + p.druga);
        const QString a = QString::fromUtf8(p.pierwsza), b = QString::fromUtf8(p.druga);
        const qsizetype oczekiwane = a.toCaseFolded() == b.toCaseFolded() ? 1 : 2;
        const QString k = kQor + QStringLiteral("Pary\%1").arg(++nr);
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, a, 1);
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, b, 2);
        EXPECT_EQ(Rejestr::NazwyWartosci(KorzenRejestru::Uzytkownik, k).size(), oczekiwane);
        MagazynRejestru::Dane d;
        WartoscRejestru w1, w2;
        w1.nazwa = a;
        w1.tekst = QStringLiteral("1");
        w2.nazwa = b;
        w2.tekst = QStringLiteral("2");
        d.klucze.append({QStringLiteral("K"), {w1, w2}});
        QList<int> zle;
        const auto d2 = MagazynRejestru::czytajTekst(MagazynRejestru::zapiszTekst(d), &zle, nullptr);
        ASSERT_EQ(d2.klucze.size(), 1);
        EXPECT_EQ(d2.klucze[0].wartosci.size(), oczekiwane);
    }
}

TEST_F(UstawieniaTest, DamagedStoresStartWithDefaultsAndSaySo)
{
    struct Przypadek {
        const char* opis;
        QByteArray tresc;
        const char* zostaje; // value still readable, or nullptr
    };
    const QList<Przypadek> przypadki = {
        {"binarny", QByteArray("\x00\x01\x02PK\x03\x04 śmieci", 14), nullptr},
        {"ucięty", QByteArray("[Software\\QOR\\S]\n\"Dobry\"=\"tak\"\n\"Zly\"=\"bez końca"), "tak"},
        {"nie UTF-8", QByteArray("[Software\\QOR\\S]\n\"Dobry\"=\"tak\"\n\"Zly\"=\"\xff\xfe\"\n"), "tak"},
        {"bez klucza", QByteArray("\"Dobry\"=\"tak\"\n"), nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        odpowiadacz.wyczysc();
        restart();
        const QString plik = srodowisko().plikRejestruUzytkownika();
        for (const QString& s : QDir(srodowisko().folderKonfiguracji()).entryList({QStringLiteral("*.uszkodzony-*")}))
            QFile::remove(srodowisko().folderKonfiguracji() + QLatin1Char('/') + s);
        zapiszPlik(plik, p.tresc);
        EXPECT_EQ(Ustawienia::CzytajTekst(QStringLiteral("S"), QStringLiteral("Dobry"), QStringLiteral("dom")),
                  p.zostaje ? QString::fromUtf8(p.zostaje) : QStringLiteral("dom"));
        EXPECT_EQ(Ustawienia::CzytajTekst(QStringLiteral("S"), QStringLiteral("Zly"), QStringLiteral("dom")), QStringLiteral("dom"));
        ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
        EXPECT_TRUE(odpowiadacz.komunikaty().first().contains(QDir::toNativeSeparators(plik)));
        // The damaged file is kept aside before anything overwrites it.
        const QStringList kopie = QDir(srodowisko().folderKonfiguracji()).entryList({QStringLiteral("*.uszkodzony-*")});
        ASSERT_EQ(kopie.size(), 1);
        EXPECT_EQ(czytajPlik(srodowisko().folderKonfiguracji() + QLatin1Char('/') + kopie.first()), p.tresc);
        // Writing works again and the next read is quiet.
        Ustawienia::ZapiszTekst(QStringLiteral("S"), QStringLiteral("Nowy"), QStringLiteral("1"));
        restart();
        EXPECT_EQ(Ustawienia::CzytajTekst(QStringLiteral("S"), QStringLiteral("Nowy")), QStringLiteral("1"));
        EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
        QFile::remove(plik);
        QFile::remove(srodowisko().plikUstawien());
    }
}

TEST_F(UstawieniaTest, BinaryIniFileStartsWithDefaults)
{
    const QByteArray smieci("\x7f"
                            "ELF\x02\x01\x01\x00\x00\x00",
                            10);
    zapiszPlik(srodowisko().plikUstawien(), smieci);
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QStringLiteral("brak")), QStringLiteral("brak"));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty().first().startsWith(QStringLiteral("!Nie mogę odczytać pliku ustawień")));
    Ustawienia::ZapiszIni(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(czytajPlik(srodowisko().plikUstawien()), QByteArray("[A]\r\nb=c\r\n"));
    EXPECT_EQ(QDir(srodowisko().folderKonfiguracji()).entryList({QStringLiteral("qor.ini.uszkodzony-*")}).size(), 1);
}

TEST_F(UstawieniaTest, FailedRegistryWriteShowsTheKeyedWarningOncePerDay)
{
    Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    const QString plik = srodowisko().plikRejestruUzytkownika();
    QFile::remove(plik);
    ASSERT_TRUE(QDir().mkpath(plik)); // a folder where the file should be: nothing can be written
    EXPECT_FALSE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("b")));
    // (Reading the store fails as well and is reported on its own.)
    const auto ostrzezenia = [this] {
        QList<Zapytanie> w;
        for (const auto& z : odpowiadacz.zapytania(QStringLiteral("uwaga")))
            if (z.pole(QStringLiteral("klucz")).toString().startsWith(QStringLiteral("RegSaveErr"))) w << z;
        return w;
    };
    ASSERT_EQ(ostrzezenia().size(), 1);
    const Zapytanie z = ostrzezenia().first();
    EXPECT_TRUE(
        z.pole(QStringLiteral("naglowek")).toString().startsWith(QStringLiteral("Nie udała się wymiana danych z Rejestrem Windows! ")));
    EXPECT_EQ(z.pole(QStringLiteral("klucz")).toString(),
              QStringLiteral("RegSaveErr") + QString::number(DzienNaLiczbe(QDate(2026, 12, 24))));
    EXPECT_TRUE(z.pole(QStringLiteral("oferujWyciszenie")).toBool());

    // Silenced for the day (the value lives in the INI file, which can still be written): no dialog.
    Ustawienia::ZapiszIni(QStringLiteral("DontShowAgain"), z.pole(QStringLiteral("klucz")).toString(), QStringLiteral("True"));
    odpowiadacz.wyczysc();
    Ustawienia::ZapiszTekst(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(ostrzezenia().isEmpty());
    EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("b"));
    // The next day the warning returns.
    Zegar::przesun(24LL * 3600 * 1000);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(ostrzezenia().size(), 1);
    QDir(plik).removeRecursively();
}

// The registry store read back by a second process (this test program, started again).
TEST_F(UstawieniaTest, RegistryStoreIsReadByAnotherProcess)
{
    if (qEnvironmentVariableIsSet("QOR_TEST_DZIECKO")) GTEST_SKIP();
    Rejestr::Zapisz(KorzenRejestru::Maszyna, kQor + QStringLiteral("ścieżki"), QStringLiteral("Książka adresowa"),
                    QStringLiteral("/opt/Żółw"));
    Ustawienia::ZapiszBool(QStringLiteral("DontShowAgain"), QStringLiteral("Zażółć"), true);
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_TEST_DZIECKO"), katalog.path());
    p.setProcessEnvironment(env);
    p.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--gtest_filter=UstawieniaDziecko.*")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << wyjscie.toStdString();
}

TEST(UstawieniaDziecko, ReadsWhatTheParentWrote)
{
    const QString korzen = qEnvironmentVariable("QOR_TEST_DZIECKO");
    if (korzen.isEmpty()) GTEST_SKIP() << "only as the second process";
    srodowisko().ustawKorzen(korzen);
    EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QStringLiteral("Software\\QOR\\ścieżki"), QStringLiteral("Książka adresowa")),
              QStringLiteral("/opt/Żółw"));
    EXPECT_TRUE(Ustawienia::CzytajBool(QStringLiteral("DontShowAgain"), QStringLiteral("zażółć")));
}

TEST_F(UstawieniaTest, AGroupOfWritesWritesEachFileOnceAtItsEnd)
{
    Ustawienia::ZapiszTekst(QStringLiteral("Okno"), QStringLiteral("Left"), QStringLiteral("1"));
    const QByteArray iniPrzed = czytajPlik(srodowisko().plikUstawien());
    const QByteArray rejPrzed = czytajPlik(srodowisko().plikRejestruUzytkownika());
    {
        ZapisGrupowy grupa;
        {
            ZapisGrupowy wewnetrzna; // groups nest: only the outermost writes
            Ustawienia::ZapiszLiczbe(QStringLiteral("Okno"), QStringLiteral("Left"), 10);
        }
        Ustawienia::ZapiszLiczbe(QStringLiteral("Okno"), QStringLiteral("Top"), 20);
        Ustawienia::ZapiszBool(QStringLiteral("Okno"), QStringLiteral("Maximized"), true);
        // Reads inside the group see the changes; the files do not have them yet.
        EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Left")), 10);
        EXPECT_EQ(czytajPlik(srodowisko().plikUstawien()), iniPrzed);
        EXPECT_EQ(czytajPlik(srodowisko().plikRejestruUzytkownika()), rejPrzed);
    }
    restart();
    EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Left")), 10);
    EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Top")), 20);
    EXPECT_TRUE(Ustawienia::CzytajBool(QStringLiteral("Okno"), QStringLiteral("Maximized")));
    QFile::remove(srodowisko().plikUstawien());
    restart();
    EXPECT_EQ(Ustawienia::CzytajLiczbe(QStringLiteral("Okno"), QStringLiteral("Top")), 20); // the registry has it too
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(UstawieniaTest, AGroupReportsAFailedWriteWhenItEnds)
{
    const QString plik = srodowisko().plikRejestruUzytkownika();
    ASSERT_TRUE(QDir().mkpath(plik));
    {
        ZapisGrupowy grupa;
        EXPECT_TRUE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("a"), 1));
        EXPECT_TRUE(Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("S"), QStringLiteral("b"), 2));
        for (const auto& z : odpowiadacz.zapytania())
            EXPECT_FALSE(z.pole(QStringLiteral("klucz")).toString().startsWith(QStringLiteral("RegSaveErr")));
    }
    int ostrzezenia = 0;
    for (const auto& z : odpowiadacz.zapytania())
        if (z.pole(QStringLiteral("klucz")).toString().startsWith(QStringLiteral("RegSaveErr"))) ++ostrzezenia;
    EXPECT_EQ(ostrzezenia, 1);
    QDir(plik).removeRecursively();
}

// Two processes writing different values at the same time: neither loses the other's values.
TEST_F(UstawieniaTest, ConcurrentWritersOfTwoProcessesKeepEachOthersValues)
{
    if (qEnvironmentVariableIsSet("QOR_TEST_DZIECKO")) GTEST_SKIP();
    QList<QProcess*> procesy;
    for (const char* nazwa : {"A", "B"}) {
        auto* p = new QProcess;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QOR_TEST_DZIECKO"), katalog.path());
        env.insert(QStringLiteral("QOR_TEST_PISARZ"), QString::fromLatin1(nazwa));
        p->setProcessEnvironment(env);
        p->start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--gtest_filter=UstawieniaDziecko.Pisarz")});
        procesy << p;
    }
    for (auto* p : procesy) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
        delete p;
    }
    restart();
    for (const char* nazwa : {"A", "B"})
        for (int i = 0; i < 40; ++i) {
            const QString k = QStringLiteral("%1%2").arg(QLatin1String(nazwa)).arg(i);
            EXPECT_EQ(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, kQor + QStringLiteral("Wspolne"), k), QVariant(i)) << k.toStdString();
            EXPECT_EQ(Ustawienia::CzytajIni(QStringLiteral("Wspolne"), k), QString::number(i)) << k.toStdString();
        }
}

TEST(UstawieniaDziecko, Pisarz)
{
    const QString korzen = qEnvironmentVariable("QOR_TEST_DZIECKO");
    const QString nazwa = qEnvironmentVariable("QOR_TEST_PISARZ");
    if (korzen.isEmpty() || nazwa.isEmpty()) GTEST_SKIP() << "only as the second process";
    srodowisko().ustawKorzen(korzen);
    for (int i = 0; i < 40; ++i) Ustawienia::ZapiszLiczbe(QStringLiteral("Wspolne"), nazwa + QString::number(i), i);
}
