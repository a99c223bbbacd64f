// The automatic update against a real HTTP server on 127.0.0.1: the signed list, the digests of
// the files, streamed downloads that leave the old file alone on every failure, the backups, the
// autostart entry of an installer; and the small functions of the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QStorageInfo>
#include <QTcpServer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "app/uslugi.h"
#include "online/okna/autoakt.h"
#include "online/konfiguracja.h"
#include "ui/qorWizardPage.h"
#include "online/lista_aktualizacji.h"
#include "online/podpis.h"
#include "online/okna/uslugi_online.h"
#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "serwer_testowy.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlComboBox.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using qor::test::SrodowiskoTestowe;
std::string s(const QString& t) { return t.toStdString(); }

double dzien(int r, int m, int d, int g = 0, int min = 0, int sek = 0)
{
    return qor::DataNaLiczbe(QDateTime(QDate(r, m, d), QTime(g, min, sek)));
}

TEST(DataZNaglowka, HeaderLines)
{
    const struct {
        const char* linia;
        double data;
    } przypadki[] = {
        {"Last-Modified: Wed, 24 Dec 2026 10:20:30 GMT", dzien(2026, 12, 24, 10, 20, 30)},
        {"last-modified: Mon, 01 Jan 2001 00:00:01 GMT", dzien(2001, 1, 1, 0, 0, 1)},
        {"Last-Modified:Tue,  3 Mar 2020 23:59:59 GMT", dzien(2020, 3, 3, 23, 59, 59)},
        {"Last-Modified: Thu, 31 Dec 1998 12:00:00 GMT", 0}, // a year before 1999 is not recognised
        {"Last-Modified: 24 2026 10:00:00", 0},              // no month
        {"Content-Length: 123", 0},
        {"", 0},
    };
    for (const auto& p : przypadki) EXPECT_DOUBLE_EQ(qor::DataZNaglowka(QString::fromUtf8(p.linia)), p.data) << p.linia;
}

TEST(TekstInformacji, SpacesMarkLineBreaks)
{
    const struct {
        const char *z, *na;
    } przypadki[] = {
        {"Nowa wersja  mapy", "Nowa wersja\r\nmapy"},
        {"Nowa wersja   mapy", "Nowa wersja\r\nmapy"},
        {"a  b\r\n\r\nc", "a\r\nb\r\nc"},
        {"a    b", "a\r\nb"},
        {"jedna linia", "jedna linia"},
    };
    for (const auto& p : przypadki) EXPECT_EQ(s(qor::TekstInformacji(QString::fromUtf8(p.z))), p.na) << p.z;
}

TEST(PolaLinii, FourFields)
{
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("orba.exe=nowa;Program mapy;pliki/orba.exe")),
              (QStringList{QStringLiteral("orba.exe"), QStringLiteral("nowa"), QStringLiteral("Program mapy"),
                           QStringLiteral("pliki/orba.exe")}));
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("a.dat=;opis;x")).value(1), QString()); // an empty note
    EXPECT_EQ(qor::PolaLinii(QStringLiteral("a.dat=n;o")).value(3), QString());
}

TEST(CzytajListe, SectionsMirrorsAndFileLines)
{
    const QByteArray lista = qor::cp1250::koduj(
        QStringLiteral("[informacja]\r\nINFORMACJA=Nowa mapa  powiatów\r\n"
                       "[-serwery]\r\nPoznań=ftp.qor.PL\r\nUSA=mirror.qor.com\r\nKraków=krk.qor.pl\r\n"
                       "[Okrevia]\r\n<info>=Wersja z grudnia\r\n"
                       "woj1999.dat=nowe dane;Powiaty 2026;pliki/woj1999.dat\r\n"
                       "pusta.dat=;bez notatki;pliki/pusta.dat\r\n"
                       "WOJ1999.DAT=drugi raz;inny;pliki/inny.dat\r\n"
                       "orba.exe=program;Mapa;pliki/orba.exe\r\n"
                       "[-sumy]\r\nWoj1999.dat=ABCDEF\r\n"));
    const qor::ListaAktualizacji l = qor::CzytajListe(lista, QStringLiteral("okrevia"));
    EXPECT_EQ(s(l.informacja), "Nowa mapa  powiatów");
    EXPECT_EQ(l.info, QStringLiteral("Wersja z grudnia"));
    ASSERT_EQ(l.serwery.size(), 2); // ".PL" is offered, ".com" is not
    EXPECT_EQ(s(l.serwery[0]), s(QStringLiteral("Poznań         ftp.qor.PL") + QString(42, u' ') + QStringLiteral("<z>ftp.qor.PL</z>")));
    EXPECT_TRUE(l.serwery[1].startsWith(QStringLiteral("Kraków")));
    ASSERT_EQ(l.pliki.size(), 2); // no empty note, the first line of a name given twice, no "<info>"
    EXPECT_EQ(l.pliki[0].nazwa, QStringLiteral("woj1999.dat"));
    EXPECT_EQ(l.pliki[0].sciezka, QStringLiteral("pliki/woj1999.dat"));
    EXPECT_EQ(l.pliki[1].nazwa, QStringLiteral("orba.exe"));
    EXPECT_EQ(l.sumy.value(QStringLiteral("woj1999.dat")), QByteArray("abcdef"));
    EXPECT_TRUE(qor::CzytajListe("[Informacja]\nInformacja=x\n", QStringLiteral("Okrevia")).serwery.isEmpty());
    EXPECT_EQ(qor::TAutoAktualizacja::LosowySerwer(1), 0); // no mirrors: always the first item
}

TEST(EtykietaPliku, MarksAgainstTheStoredDay)
{
    const qor::PlikAktualizacji p{QStringLiteral("a.dat"), QStringLiteral("n"), QStringLiteral("opis")};
    const int dzienAktualizacji = qor::DzienNaLiczbe(QDate(2026, 12, 20));
    // The same day with a later time is new: the stored value is a midnight date.
    EXPECT_EQ(s(qor::EtykietaPliku(p, dzien(2026, 12, 20, 8, 0), dzienAktualizacji)),
              "<b><u>NOWE!</u></b><br>niedziela, 20 grudnia 2026<br><b>a.dat</b> (n)<br>opis");
    EXPECT_TRUE(
        qor::EtykietaPliku(p, dzien(2026, 12, 19, 23, 0), dzienAktualizacji).startsWith(QStringLiteral("(już było ściągnięte)<br>")));
    EXPECT_EQ(s(qor::EtykietaPliku(p, 0, dzienAktualizacji)), "<br><b>a.dat</b> (n)<br>opis");
}

TEST(Podpis, TheModulesHashAndSignaturesAgreeWithIndependentOnes)
{
    // The module is there (beside the tests), so this is libcrypto's SHA-256, fed in pieces of
    // every awkward size, against Qt's own.
    ASSERT_EQ(qor::podpis::NowaPara().publiczny.size(), 32);
    QByteArray dane;
    for (int i = 0; i < (1 << 20) + 3; ++i) dane += char(i * 131 % 251);
    for (qsizetype rozmiar : {qsizetype(0), qsizetype(1), qsizetype(63), qsizetype(64), qsizetype(65), dane.size()}) {
        for (qsizetype kawalek : {qsizetype(1), qsizetype(7), qsizetype(4096), qsizetype(1 << 21)}) {
            if (kawalek == 1 && rozmiar > 65) continue;
            SCOPED_TRACE(testing::Message() << rozmiar << " " << kawalek);
            qor::podpis::Sha256 h;
            for (qsizetype i = 0; i < rozmiar; i += kawalek) h.dodaj(dane.constData() + i, qMin(kawalek, rozmiar - i));
            EXPECT_EQ(h.wynikHex(), QCryptographicHash::hash(dane.left(rozmiar), QCryptographicHash::Sha256).toHex());
        }
    }
    // A signature verifies only its own bytes under its own key.
    const auto para = qor::podpis::NowaPara();
    const QByteArray podpis = qor::podpis::Podpisz("lista", para.tajny);
    EXPECT_TRUE(qor::podpis::Sprawdz("lista", podpis, para.publiczny));
    EXPECT_FALSE(qor::podpis::Sprawdz("listb", podpis, para.publiczny));
    EXPECT_FALSE(qor::podpis::Sprawdz("lista", podpis, qor::podpis::NowaPara().publiczny));
    EXPECT_TRUE(qor::podpis::Podpisz("lista", para.tajny.left(10)).isEmpty());
}

class Aktualizacja : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
        program = sciezka(QStringLiteral("Program"));
        QDir().mkpath(program);
        qor::srodowisko().ustawFolderProgramu(program);
        // The update writes into the data folder; these tests read what it wrote from `program`.
        qor::srodowisko().ustawFolderDanych(program);
        qor::srodowisko().ustawPlikProgramu(program + QStringLiteral("/orba"));
        zapisz(program + QStringLiteral("/orba"), "program w starej wersji");
        qor::TNazwaAplikacji n;
        n.Produkt = QStringLiteral("Okrevia");
        n.Firma = QStringLiteral("QOR");
        n.Wersja = QStringLiteral("226.12.1.100");
        qor::TNazwaAplikacji::ustawDlaProgramu(n);
        qor::UstawListeUruchomionych([] { return QStringList(); });
        serwer = sciezka(QStringLiteral("serwer"));
        QDir().mkpath(serwer + QStringLiteral("/pliki"));
        klucze = qor::podpis::NowaPara();
        qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"),
                                   QString::fromLatin1(klucze.publiczny.toHex()));
        http = std::make_unique<qor::test::SerwerTestowy>(serwer);
        ASSERT_TRUE(http->dziala());
        qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Serwer aktualizacji"), http->adres());
        qor::UstawZakonczenieProgramu([this] { ++zakonczenia; });
    }
    void TearDown() override
    {
        http.reset();
        qor::srodowisko().ustawPlikProgramu(QString());
        SrodowiskoTestowe::TearDown();
    }
    static void zapisz(const QString& plik, const QByteArray& dane)
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
    }
    static QByteArray czytaj(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
    }
    // A file on the server (under "pliki/") with its modification time.
    void plikNaSerwerze(const QString& nazwa, const QByteArray& dane,
                        const QDateTime& kiedy = QDateTime(QDate(2026, 12, 22), QTime(9, 0), Qt::UTC))
    {
        const QString p = serwer + QStringLiteral("/pliki/") + nazwa;
        zapisz(p, dane);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(kiedy, QFileDevice::FileModificationTime);
    }
    // The list and its signature; `linie` of the product's section, `sumy` of "-sumy".
    void opublikuj(const QString& linie, const QString& sumy, bool podpisz = true)
    {
        const QByteArray lista = qor::cp1250::koduj(QStringLiteral("[Informacja]\r\nInformacja=Nowe dane  powiatów\r\n[Okrevia]\r\n") +
                                                    linie + QStringLiteral("[-sumy]\r\n") + sumy);
        zapisz(serwer + QStringLiteral("/a.qor"), lista);
        QFile::remove(serwer + QStringLiteral("/a.qor.sig"));
        if (podpisz)
            zapisz(serwer + QStringLiteral("/a.qor.sig"), qor::podpis::NaTekstHex(qor::podpis::Podpisz(lista, klucze.tajny)) + "\n");
    }
    static QString suma(const QString& nazwa, const QByteArray& dane)
    {
        return nazwa + u'=' + QString::fromLatin1(qor::podpis::Sha256Hex(dane)) + QStringLiteral("\r\n");
    }
    QStringList plikiProgramu() const { return QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString program, serwer;
    qor::podpis::ParaKluczy klucze;
    std::unique_ptr<qor::test::SerwerTestowy> http;
    int zakonczenia = 0;
};

TEST_F(Aktualizacja, ListWithoutAValidSignatureIsRefused)
{
    plikNaSerwerze(QStringLiteral("woj1999.dat"), "nowe");
    for (int przypadek = 0; przypadek < 3; ++przypadek) {
        SCOPED_TRACE(przypadek);
        odpowiadacz.wyczysc();
        opublikuj(QStringLiteral("woj1999.dat=n;Powiaty;pliki/woj1999.dat\r\n"), suma(QStringLiteral("woj1999.dat"), "nowe"),
                  przypadek != 0);
        if (przypadek == 1)
            zapisz(serwer + QStringLiteral("/a.qor"), czytaj(serwer + QStringLiteral("/a.qor")) + "zmiana=1\r\n"); // changed after signing
        if (przypadek == 2)
            qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"),
                                       QString::fromLatin1(qor::podpis::NowaPara().publiczny.toHex())); // another maker
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        EXPECT_FALSE(a.PobierzListe());
        ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Lista aktualizacji nie ma prawidłowego podpisu producenta!")));
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].endsWith(
            QStringLiteral("Spróbuj jeszcze raz za jakiś czas lub ściągnij nasze programy wprost z www.qor.example")));
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/a.qor")));
    }
}

TEST_F(Aktualizacja, ListFailuresCarryTheCommonTail)
{
    qor::TAutoAktualizacja brak(QStringLiteral("Okrevia"));
    EXPECT_FALSE(brak.PobierzListe()); // 404
    EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)),
              s(QStringLiteral("Nie udało się pobrać danych!\r\nSerwer 127.0.0.1 odpowiedział: 404 File not found.") +
                qor::OgonBleduListy()));
    odpowiadacz.wyczysc();
    opublikuj(QString(), QString());
    qor::TAutoAktualizacja pusta(QStringLiteral("Okrevia"));
    EXPECT_FALSE(pusta.PobierzListe());
    EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)), s(QStringLiteral("Nie ma żadnych plików do zaktualizowania!") + qor::OgonBleduListy()));
}

TEST_F(Aktualizacja, GoodListIsSavedAndDatedAndTheFileReplacesTheOldOneWithABackup)
{
    const QByteArray nowe = QByteArray("nowe dane powiatów ").repeated(1000);
    plikNaSerwerze(QStringLiteral("woj1999.dat"), nowe);
    opublikuj(QStringLiteral("woj1999.dat=nowe;Powiaty 2026;pliki/woj1999.dat\r\n"), suma(QStringLiteral("woj1999.dat"), nowe));
    zapisz(program + QStringLiteral("/woj1999.dat"), "stare dane");
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe()) << s(odpowiadacz.komunikaty().join(u'|'));
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.qor")), czytaj(serwer + QStringLiteral("/a.qor")));
    ASSERT_EQ(a.DatyPlikow().size(), 1);
    EXPECT_DOUBLE_EQ(a.DatyPlikow()[0], dzien(2026, 12, 22, 9, 0));
    EXPECT_TRUE(a.EtykietyPlikow()[0].startsWith(QStringLiteral("<b><u>NOWE!</u></b>")));
    EXPECT_EQ(s(a.Informacja()), "Nowe dane\r\npowiatów");

    ASSERT_EQ(a.PobierzWybrane({0}, {}), 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/woj1999.dat")), nowe);
    EXPECT_EQ(czytaj(program + QStringLiteral("/Kopia woj1999.dat")), QByteArray("stare dane"));
    EXPECT_TRUE(odpowiadacz.komunikaty().last().startsWith(QStringLiteral("Pobrałem plik OK: ") + program +
                                                           QStringLiteral("/woj1999.dat, 20,000 kB")))
        << s(odpowiadacz.komunikaty().last());
    EXPECT_TRUE(odpowiadacz.komunikaty().last().endsWith(QStringLiteral("W razie błędu masz na dysku kopię zapasową w pliku ") + program +
                                                         QStringLiteral("/Kopia woj1999.dat")));
    EXPECT_FALSE(QFileInfo(program + QStringLiteral("/woj1999.dat")).isExecutable()); // a data file is only stored
    // A second download: the backup is the file as it was just before.
    ASSERT_EQ(a.PobierzWybrane({0}, {}), 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/Kopia woj1999.dat")), nowe);
    EXPECT_TRUE(czytaj(program + QStringLiteral("/aa.rap")).contains("HEAD: Last-Modified: Tue, 22 Dec 2026 09:00:00 GMT"));
}

TEST_F(Aktualizacja, EveryFailedFileLeavesTheOldFileAndNoTemporaryFile)
{
    const QByteArray nowe = QByteArray("nowa treść ").repeated(3000);
    plikNaSerwerze(QStringLiteral("a.dat"), nowe);
    plikNaSerwerze(QStringLiteral("pusty.dat"), QByteArray());
    const struct {
        const char* linia;
        QString suma;
        QString komunikat;
    } przypadki[] = {
        // a tampered file: the list's digest is another content's
        {"a.dat=n;o;pliki/a.dat\r\n", suma(QStringLiteral("a.dat"), "inna treść"),
         QStringLiteral("Pobrany plik a.dat różni się od pliku opisanego na liście")},
        // no digest at all
        {"a.dat=n;o;pliki/a.dat\r\n", QString(), QStringLiteral("Pobrany plik a.dat różni się od pliku opisanego na liście")},
        // announced more bytes than sent
        {"a.dat=n;o;krotki/pliki/a.dat\r\n", suma(QStringLiteral("a.dat"), nowe), QStringLiteral("Pobrano plik mniejszy niż oczekiwano.")},
        {"a.dat=n;o;pliki/brak.dat\r\n", suma(QStringLiteral("a.dat"), nowe), QStringLiteral("203: Nie udało się pobrać danych!")},
        {"a.dat=n;o;pliki/pusty.dat\r\n", suma(QStringLiteral("a.dat"), QByteArray()),
         QStringLiteral("Nie udało się pobrać prawidłowych danych!")},
    };
    zapisz(program + QStringLiteral("/a.dat"), "stara treść");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        odpowiadacz.wyczysc();
        opublikuj(QString::fromUtf8(p.linia), p.suma);
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        ASSERT_TRUE(a.PobierzListe());
        odpowiadacz.wyczysc();
        EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
        EXPECT_TRUE(odpowiadacz.komunikaty().value(0).startsWith(p.komunikat)) << s(odpowiadacz.komunikaty().join(u'|'));
        EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("stara treść"));
        EXPECT_EQ(plikiProgramu(),
                  (QStringList{QStringLiteral("a.dat"), QStringLiteral("a.qor"), QStringLiteral("aa.rap"), QStringLiteral("orba")}));
    }
}

TEST_F(Aktualizacja, AnEmptyOldFileCannotBeBackedUp)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    zapisz(program + QStringLiteral("/a.dat"), QByteArray());
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    odpowiadacz.wyczysc();
    EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Błąd biblioteki LZ 0")});
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Kopia a.dat")));
}

// The arguments of a desktop entry's Exec line: the string escapes of the file, then the quoting
// rules of the Exec key.
QStringList argumentyExec(const QString& wpis)
{
    QString linia;
    for (const QString& l : wpis.split(u'\n'))
        if (l.startsWith(QLatin1String("Exec="))) linia = l.mid(5);
    QString t;
    for (qsizetype i = 0; i < linia.size(); ++i) {
        if (linia[i] == u'\\' && i + 1 < linia.size()) {
            const QChar c = linia[++i];
            t += c == u's' ? QChar(u' ') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else t += linia[i];
    }
    QStringList w;
    QString arg;
    bool wCudzyslowie = false, jest = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (wCudzyslowie) {
            if (c == u'"') wCudzyslowie = false;
            else if (c == u'\\' && i + 1 < t.size()) arg += t[++i];
            else arg += c;
        } else if (c == u'"') {
            wCudzyslowie = jest = true;
        } else if (c == u' ') {
            if (jest) w << arg;
            arg.clear();
            jest = false;
        } else {
            arg += c;
            jest = true;
        }
    }
    if (jest) w << arg;
    return w;
}

TEST_F(Aktualizacja, EachInstallerGetsItsOwnEntryThatRunsItOnceAtTheNextLogIn)
{
    // Two installers whose paths hold what a shell or the Exec quoting would take for their own.
    const QByteArray instalator = "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" >> \"$(dirname \"$0\")/uruchomienia.txt\"\n";
    const QStringList nazwy{QStringLiteral("Instaluj.EXE"), QStringLiteral("drugi $HOME \"x\" `id`.exe")};
    QString linie, sumy;
    for (const QString& n : nazwy) {
        plikNaSerwerze(n, instalator);
        linie += n + QStringLiteral("=n;Instalator;pliki/") + QString::fromLatin1(QUrl::toPercentEncoding(n)) + QStringLiteral("\r\n");
        sumy += suma(n, instalator);
    }
    opublikuj(linie, sumy);
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    odpowiadacz.wyczysc();
    ASSERT_EQ(a.PobierzWybrane({0, 1}, {}), 2) << s(odpowiadacz.komunikaty().join(u'|')); // the traditional mode
    const QString cel = program + QStringLiteral("/Instaluj.EXE");
    EXPECT_TRUE(QFileInfo(cel).isExecutable());
    EXPECT_EQ(odpowiadacz.komunikaty().value(1),
              cel + QStringLiteral("\r\nTen plik EXE zostanie zaktualizowany przy następnym zalogowaniu.\r\n"
                                   "Zamknij wszystkie programy, wyloguj się i zaloguj jeszcze raz!"));
    const QStringList wpisy = QDir(sciezka(QStringLiteral("config/autostart"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(wpisy.join(u'|').toStdString(),
              "okrevia-aktualizacja-Instaluj.EXE.desktop|okrevia-aktualizacja-drugi__HOME__x___id_.exe.desktop");
    // The installer's clean-up takes only the fixed entry of earlier versions, not the pending ones.
    zapisz(qor::PlikAutostartuAktualizacji(), "[Desktop Entry]\nType=Application\nExec=/bin/true\n");
    EXPECT_TRUE(qor::UsunAutostartAktualizacji());
    EXPECT_FALSE(QFileInfo::exists(qor::PlikAutostartuAktualizacji()));
    EXPECT_EQ(QDir(sciezka(QStringLiteral("config/autostart"))).entryList(QDir::Files).size(), 2);
    for (int i = 0; i < nazwy.size(); ++i) {
        SCOPED_TRACE(s(nazwy[i]));
        const QString wpis = qor::PlikAutostartuAktualizacji(nazwy[i]);
        ASSERT_TRUE(QFileInfo::exists(wpis));
        const QString tekst = QString::fromUtf8(czytaj(wpis));
        if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
            QProcess v;
            v.start(QStringLiteral("desktop-file-validate"), {wpis});
            ASSERT_TRUE(v.waitForFinished(30000));
            EXPECT_EQ(v.exitCode(), 0) << v.readAllStandardOutput().toStdString();
        }
        // The log-in runs the entry: the installer gets " -o " and the data folder, the entry is gone.
        const QStringList exec = argumentyExec(tekst);
        ASSERT_GE(exec.size(), 1) << s(tekst);
        QProcess p;
        p.start(exec[0], exec.mid(1));
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(wpis));
        const QString cel = program + u'/' + nazwy[i];
        EXPECT_TRUE(czytaj(program + QStringLiteral("/uruchomienia.txt"))
                        .endsWith((cel + QStringLiteral("|-o|") + program + QStringLiteral("/|")).toUtf8()))
            << czytaj(program + QStringLiteral("/uruchomienia.txt")).toStdString();
    }

    // The fast mode starts it and ends the program.
    qor::TAutoAktualizacja::Opcje szybko;
    szybko.szybko = true;
    odpowiadacz.wyczysc();
    ASSERT_EQ(a.PobierzWybrane({0}, szybko), 1);
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_FALSE(QFileInfo::exists(qor::PlikAutostartuAktualizacji(nazwy[0])));
    EXPECT_TRUE(odpowiadacz.komunikaty().value(1).startsWith(QStringLiteral("Czy zamknąć program i zainstalować nową aktualizację?")));
}

TEST_F(Aktualizacja, KeepingTheProgramAndTheBackupBeforeTheDownloads)
{
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    // Keep the program: a copy of the same size in the data folder (the program's own folder is
    // read-only when installed) and a menu entry that starts it with the program's data.
    const QString dane = sciezka(QStringLiteral("dane"));
    qor::srodowisko().ustawFolderDanych(dane);
    EXPECT_TRUE(a.PrzygotujAktualizacje(true, false));
    EXPECT_EQ(czytaj(dane + QStringLiteral("/_AA_226.12.1.100_orba")), czytaj(program + QStringLiteral("/orba")));
    EXPECT_EQ(QDir(program).entryList(QDir::Files), QStringList{QStringLiteral("orba")});
    const QByteArray wpis = czytaj(sciezka(QStringLiteral("share/applications/qor-zachowane-_AA_226.12.1.100_orba.desktop")));
    EXPECT_TRUE(wpis.contains(("\nExec=env \"QOR_PROGRAM_DIR=" + program + "\" \"" + dane + "/_AA_226.12.1.100_orba\"\n").toUtf8()))
        << wpis.toStdString();
    qor::srodowisko().ustawFolderDanych(program);
    // A big copy that fails: continuing is the user's choice.
    qor::UstawDuzaKopiePrzedAktualizacja([](const QString&, const QString&) { return false; });
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2);
    EXPECT_THROW(a.PrzygotujAktualizacje(false, true), qor::Blad);
    EXPECT_EQ(odpowiadacz.komunikaty(),
              QStringList{QStringLiteral("Niestety, nie udało się wykonać kopii zapasowej.\r\nMożesz kontynuować na własne ryzyko.")});
    QString etykieta, dodatkowy;
    qor::UstawDuzaKopiePrzedAktualizacja([&](const QString& e, const QString& d) {
        etykieta = e;
        dodatkowy = d;
        return true;
    });
    odpowiadacz.wyczysc();
    EXPECT_TRUE(a.PrzygotujAktualizacje(false, true));
    qor::UstawDuzaKopiePrzedAktualizacja({});
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_EQ(etykieta, QStringLiteral("Programy QOR"));
    EXPECT_EQ(dodatkowy, program + QStringLiteral("/orba"));
}

// Short limits for the tests: 1 s for the headers, 1 s without a kilobyte.
void krotkieLimity()
{
    qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Limit połączenia"), QStringLiteral("1"));
    qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Limit przestoju"), QStringLiteral("1"));
}

TEST_F(Aktualizacja, ASilentOrTricklingServerEndsWithinTheLimits)
{
    krotkieLimity();
    const QByteArray nowe = QByteArray("nowa treść ").repeated(200);
    plikNaSerwerze(QStringLiteral("a.dat"), nowe);
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), nowe));
    QDir().mkpath(serwer + QStringLiteral("/kapie"));
    QFile::copy(serwer + QStringLiteral("/a.qor"), serwer + QStringLiteral("/kapie/a.qor"));
    const QString oczekiwany = QStringLiteral(
        "Nie udało się pobrać danych!\r\nSerwer 127.0.0.1 nie odpowiada: w wyznaczonym czasie nie nadeszły żadne dane.");
    // The list from a server that never answers, and from one that sends a byte every 2 s.
    for (const char* podfolder : {"cichy/", "kapie/"}) {
        SCOPED_TRACE(podfolder);
        qor::serwis::UstawAdresSerweraNaChwile(http->adres() + QString::fromLatin1(podfolder));
        odpowiadacz.wyczysc();
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        QElapsedTimer czas;
        czas.start();
        EXPECT_FALSE(a.PobierzListe());
        EXPECT_LT(czas.elapsed(), 10000);
        EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)), s(oczekiwany + qor::OgonBleduListy()));
    }
    qor::serwis::UstawAdresSerweraNaChwile(QString());
    // A file from the same two servers: refused in time, the old file stays, no temporary file.
    zapisz(program + QStringLiteral("/a.dat"), "stara treść");
    for (const char* sciezka : {"cichy/pliki/a.dat", "kapie/pliki/a.dat"}) {
        SCOPED_TRACE(sciezka);
        opublikuj(QStringLiteral("a.dat=n;o;") + QString::fromLatin1(sciezka) + QStringLiteral("\r\n"),
                  suma(QStringLiteral("a.dat"), nowe));
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        ASSERT_TRUE(a.PobierzListe()) << s(odpowiadacz.komunikaty().join(u'|'));
        odpowiadacz.wyczysc();
        QElapsedTimer czas;
        czas.start();
        EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
        EXPECT_LT(czas.elapsed(), 10000);
        EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)),
                  "4: Nie udało się pobrać danych!\r\nSerwer 127.0.0.1 nie odpowiada: w wyznaczonym czasie nie nadeszły żadne dane.");
        EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("stara treść"));
        EXPECT_EQ(plikiProgramu(),
                  (QStringList{QStringLiteral("a.dat"), QStringLiteral("a.qor"), QStringLiteral("aa.rap"), QStringLiteral("orba")}));
    }
}

TEST_F(Aktualizacja, FailedConnectionsSayWhyInPolish)
{
    krotkieLimity();
    // A port nobody listens on, and a host name that cannot exist.
    QTcpServer zajety;
    ASSERT_TRUE(zajety.listen(QHostAddress::LocalHost));
    const quint16 wolnyPort = zajety.serverPort();
    zajety.close();
    const struct {
        QString adres;
        const char* powod;
    } przypadki[] = {
        {QStringLiteral("http://127.0.0.1:%1/").arg(wolnyPort), "Serwer 127.0.0.1 odmówił połączenia."},
        {QStringLiteral("http://nie-ma-takiego-serwera.invalid/"), nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.adres.toStdString());
        qor::serwis::UstawAdresSerweraNaChwile(p.adres);
        odpowiadacz.wyczysc();
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        EXPECT_FALSE(a.PobierzListe());
        const QString k = odpowiadacz.komunikaty().value(0);
        EXPECT_TRUE(k.startsWith(QStringLiteral("Nie udało się pobrać danych!\r\n"))) << s(k);
        if (p.powod) {
            EXPECT_EQ(s(k.section(QStringLiteral("\r\n"), 1, 1)), p.powod);
        } else { // without a network at all the message says that instead
            EXPECT_TRUE(k.contains(QStringLiteral("Nie znaleziono serwera nie-ma-takiego-serwera.invalid (nieznana nazwa serwera).")) ||
                        k.contains(QStringLiteral("Brak połączenia z siecią")))
                << s(k);
        }
        EXPECT_FALSE(k.contains(QStringLiteral("GET"))) << s(k);
        EXPECT_FALSE(k.contains(QStringLiteral("http://"))) << s(k);
    }
    qor::serwis::UstawAdresSerweraNaChwile(QString());
}

TEST_F(Aktualizacja, AServerWhoseCertificateCannotBeTrustedIsNamedSo)
{
    // A self-signed certificate for 127.0.0.1, made for the test.
    const QString cert = sciezka(QStringLiteral("cert.pem")), klucz = sciezka(QStringLiteral("klucz.pem"));
    QProcess o;
    o.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), klucz, QStringLiteral("-out"), cert});
    ASSERT_TRUE(o.waitForFinished(60000));
    ASSERT_EQ(o.exitCode(), 0) << o.readAllStandardError().toStdString();
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    qor::test::SerwerTestowy tls(serwer, cert, klucz);
    ASSERT_TRUE(tls.dziala());
    qor::serwis::UstawAdresSerweraNaChwile(tls.adres());
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    EXPECT_FALSE(a.PobierzListe());
    qor::serwis::UstawAdresSerweraNaChwile(QString());
    EXPECT_EQ(s(a.OstatniPowod()),
              "Certyfikat serwera 127.0.0.1 jest nieprawidłowy albo nie można go sprawdzić: połączenie nie jest bezpieczne.");
    EXPECT_EQ(s(odpowiadacz.komunikaty().value(0)),
              s(QStringLiteral("Nie udało się pobrać danych!\r\n") + a.OstatniPowod() + qor::OgonBleduListy()));
}

TEST_F(Aktualizacja, AFileLargerThanTheListSaysOrThanTheDiskHoldsIsRefusedBeforeWriting)
{
    const QByteArray nowe = QByteArray("nowa tresc ").repeated(500);
    plikNaSerwerze(QStringLiteral("a.dat"), nowe);
    const QString rozmiar = QString::number(nowe.size());
    const struct {
        const char* sciezka;
        QString suma;
        const char* poczatek;
    } przypadki[] = {
        // 5 GB announced, the list says how much the file has
        {"duzy/pliki/a.dat",
         QStringLiteral("a.dat=") + QString::fromLatin1(qor::podpis::Sha256Hex(nowe)) + u';' + rozmiar + QStringLiteral("\r\n"),
         "Serwer zapowiada plik a.dat większy (5000000,000 kB), niż podaje lista aktualizacji (5,500 kB)."},
        // the same file, but the list has a smaller size for it
        {"pliki/a.dat", QStringLiteral("a.dat=") + QString::fromLatin1(qor::podpis::Sha256Hex(nowe)) + QStringLiteral(";100\r\n"),
         "Serwer zapowiada plik a.dat większy (5,500 kB), niż podaje lista aktualizacji (0,100 kB)."},
        // the list says more than the disk holds: refused before the request
        {"pliki/a.dat",
         QStringLiteral("a.dat=") + QString::fromLatin1(qor::podpis::Sha256Hex(nowe)) + QStringLiteral(";1000000000000000000\r\n"),
         "Za mało miejsca na dysku, aby pobrać plik "},
        // the list without sizes (made before they existed): more than the disk holds
        {"duzy/pliki/a.dat", suma(QStringLiteral("a.dat"), nowe), "Za mało miejsca na dysku, aby pobrać plik "},
    };
    zapisz(program + QStringLiteral("/a.dat"), "stara treść");
    const qint64 wolne = QStorageInfo(program).bytesAvailable();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.sciezka);
        if (wolne > 5LL * 1000 * 1000 * 1000 && QString::fromLatin1(p.sciezka).startsWith(QStringLiteral("duzy")) &&
            QString::fromUtf8(p.poczatek).startsWith(QStringLiteral("Za mało")))
            continue; // a disk with more than 5 GB free takes the announced length
        odpowiadacz.wyczysc();
        opublikuj(QStringLiteral("a.dat=n;o;") + QString::fromLatin1(p.sciezka) + QStringLiteral("\r\n"), p.suma);
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        ASSERT_TRUE(a.PobierzListe());
        odpowiadacz.wyczysc();
        EXPECT_EQ(a.PobierzWybrane({0}, {}), 0);
        ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QString::fromUtf8(p.poczatek))) << s(odpowiadacz.komunikaty()[0]);
        EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("stara treść"));
        EXPECT_EQ(plikiProgramu(),
                  (QStringList{QStringLiteral("a.dat"), QStringLiteral("a.qor"), QStringLiteral("aa.rap"), QStringLiteral("orba")}));
        EXPECT_TRUE(czytaj(program + QStringLiteral("/aa.rap"))
                        .contains(qor::cp1250::koduj(QStringLiteral("ERROR: ") + QString::fromUtf8(p.poczatek))));
    }
    // The right size in the list: downloaded.
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"),
              QStringLiteral("a.dat=") + QString::fromLatin1(qor::podpis::Sha256Hex(nowe)) + u';' + rozmiar);
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    EXPECT_EQ(a.Lista().rozmiary.value(QStringLiteral("a.dat")), nowe.size());
    EXPECT_EQ(a.PobierzWybrane({0}, {}), 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), nowe);
}

TEST_F(Aktualizacja, AnOlderSignedListIsRefusedAfterANewerOne)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    const auto lista = [&](const char* numer) {
        opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe") + QString::fromLatin1(numer));
    };
    const struct {
        const char* numer; // the [-lista] section (after [-sumy])
        bool przyjeta;
        qint64 zapamietany;
    } kolejno[] = {
        {"", true, 0}, // a list without a number, nothing accepted yet
        {"[-lista]\r\nNumer=7\r\n", true, 7},
        {"[-lista]\r\nNumer=7\r\n", true, 7},  // the same list again
        {"[-lista]\r\nNumer=6\r\n", false, 7}, // an older signed list sent again
        {"", false, 7},                        // a list from before the numbers
        {"[-lista]\r\nNumer=12\r\n", true, 12},
    };
    for (const auto& k : kolejno) {
        SCOPED_TRACE(k.numer);
        lista(k.numer);
        QFile::remove(program + QStringLiteral("/a.qor"));
        odpowiadacz.wyczysc();
        qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
        EXPECT_EQ(a.PobierzListe(), k.przyjeta);
        EXPECT_EQ(qor::NumerOstatniejListy(QStringLiteral("Okrevia")), k.zapamietany);
        EXPECT_EQ(QFileInfo::exists(program + QStringLiteral("/a.qor")), k.przyjeta); // nothing written for a refused list
        if (!k.przyjeta) {
            EXPECT_TRUE(odpowiadacz.komunikaty().value(0).startsWith(
                QStringLiteral("Serwer przysłał starszą listę aktualizacji niż ostatnio pobrana!\r\n")))
                << s(odpowiadacz.komunikaty().value(0));
        }
    }
}

TEST_F(Aktualizacja, UnsafeNamesAreShownRefusedNeverTickedAndLogged)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("../../x=n;zły;pliki/a.dat\r\na.dat=n;o;pliki/a.dat\r\n/etc/passwd=n;zły;pliki/a.dat\r\n"),
              suma(QStringLiteral("../../x"), "nowe") + suma(QStringLiteral("a.dat"), "nowe"));
    qor::TAutoAktualizacja a(QStringLiteral("Okrevia"));
    ASSERT_TRUE(a.PobierzListe());
    const QStringList etykiety = a.EtykietyPlikow();
    ASSERT_EQ(etykiety.size(), 3);
    EXPECT_TRUE(
        etykiety[0].startsWith(QStringLiteral("<b>ODRZUCONY</b> (nieprawidłowa nazwa pliku, nie zostanie pobrany)<br><b>../../x</b>")))
        << s(etykiety[0]);
    EXPECT_TRUE(etykiety[1].startsWith(QStringLiteral("<b><u>NOWE!</u></b>")));
    EXPECT_TRUE(etykiety[2].startsWith(QStringLiteral("<b>ODRZUCONY</b>")));
    const QByteArray raport = czytaj(program + QStringLiteral("/aa.rap"));
    EXPECT_TRUE(raport.contains("ERROR: odrzucona nazwa pliku z listy aktualizacji: ../../x")) << raport.toStdString();
    EXPECT_TRUE(raport.contains("ERROR: odrzucona nazwa pliku z listy aktualizacji: /etc/passwd"));
    // Even asked for, a refused name downloads nothing.
    odpowiadacz.wyczysc();
    EXPECT_EQ(a.PobierzWybrane({0, 1, 2}, {}), 1);
    EXPECT_FALSE(QFileInfo::exists(sciezka(QStringLiteral("x"))));
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("nowe"));
}

TEST_F(Aktualizacja, FolderDanychKeepsTheCaseAndAvoidsTheDesktop)
{
    EXPECT_EQ(qor::FolderDanych(), program + u'/');
    // The user's data folder, wherever the program lies (the desktop included).
    qor::srodowisko().ustawFolderDanych(QString());
    qor::srodowisko().ustawFolderProgramu(qor::srodowisko().folderPulpitu());
    EXPECT_EQ(qor::FolderDanych(), qor::srodowisko().folderDanych() + u'/');
}

// The whole wizard, from the Help menu's service to the stored day.
class OknoAktualizacji : public Aktualizacja {
protected:
    // Drives the wizard while it runs modally: Start, then on with every page.
    void prowadz(std::function<void(TeAutoAktualizacja&)> naStronie4 = {})
    {
        auto* zegar = new QTimer;
        QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, naStronie4] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* o = qobject_cast<TeAutoAktualizacja*>(w);
                if (!o || !o->isVisible() || !o->dwDalej->isEnabled()) continue;
                const int s = o->nb->currentIndex();
                if (s == 3 && naStronie4) naStronie4(*o);
                if (s == 0 || s == 2 || s == 3) o->dwDalej->click();
            }
        });
        zegar->start(10);
        zegarProwadzacy.reset(zegar);
    }
    std::unique_ptr<QTimer> zegarProwadzacy;
};

TEST_F(OknoAktualizacji, OkAfterADownloadedFileWritesTheLastUpdateDay)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("a.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    qor::ZarejestrujUslugiOnline();
    prowadz([](TeAutoAktualizacja& o) {
        o.cbKopia->setChecked(false);
        o.cbZachowaj->setChecked(false);
    });
    EXPECT_TRUE(qor::UruchomUsluge(QString::fromUtf16(qor::usluga::Aktualizacja), QStringLiteral("Okrevia")));
    EXPECT_EQ(qor::OstatniaAktualizacja(QStringLiteral("Okrevia")), qor::DzienNaLiczbe(QDate(2026, 12, 24)));
    EXPECT_EQ(odpowiadacz.komunikaty().last(),
              QStringLiteral("Jak najszybciej zamknij program, wyloguj się i zaloguj ponownie, aby zobaczyć efekty wprowadzonych zmian."));
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("nowe"));
}

TEST_F(OknoAktualizacji, ASilentServerEndsTheWizardWithinTheLimit)
{
    krotkieLimity();
    qor::serwis::UstawAdresSerweraNaChwile(http->adres() + QStringLiteral("cichy/"));
    prowadz();
    QElapsedTimer czas;
    czas.start();
    EXPECT_FALSE(qor::AktualizujProgram(QStringLiteral("Okrevia")));
    EXPECT_LT(czas.elapsed(), 10000);
    qor::serwis::UstawAdresSerweraNaChwile(QString());
    EXPECT_TRUE(odpowiadacz.komunikaty().value(0).startsWith(
        QStringLiteral("Nie udało się pobrać danych!\r\nSerwer 127.0.0.1 nie odpowiada: w wyznaczonym czasie nie nadeszły żadne dane.")))
        << s(odpowiadacz.komunikaty().join(u'|'));
}

TEST_F(OknoAktualizacji, ARefusedNameIsListedButNeitherTickedNorTickable)
{
    plikNaSerwerze(QStringLiteral("a.dat"), "nowe");
    opublikuj(QStringLiteral("../../x=n;zły;pliki/a.dat\r\na.dat=n;o;pliki/a.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    int sprawdzone = 0;
    prowadz([&](TeAutoAktualizacja& o) {
        if (sprawdzone++) return;
        o.cbKopia->setChecked(false);
        o.cbZachowaj->setChecked(false);
        ASSERT_EQ(o.clPliki->count(), 2);
        EXPECT_FALSE(o.clPliki->Checked(0));
        EXPECT_FALSE(o.clPliki->item(0)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(o.clPliki->item(0)->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(o.clPliki->Checked(1));
        o.clPliki->setChecked(0, true); // even forced, the refused name is not fetched
    });
    EXPECT_TRUE(qor::AktualizujProgram(QStringLiteral("Okrevia")));
    EXPECT_EQ(sprawdzone, 1);
    EXPECT_EQ(czytaj(program + QStringLiteral("/a.dat")), QByteArray("nowe"));
    EXPECT_FALSE(QFileInfo::exists(sciezka(QStringLiteral("x"))));
}

TEST_F(OknoAktualizacji, NoDayIsWrittenWithoutADownloadedFile)
{
    opublikuj(QStringLiteral("a.dat=n;o;pliki/brak.dat\r\n"), suma(QStringLiteral("a.dat"), "nowe"));
    prowadz([](TeAutoAktualizacja& o) {
        o.cbKopia->setChecked(false);
        o.cbZachowaj->setChecked(false);
    });
    EXPECT_FALSE(qor::AktualizujProgram(QStringLiteral("Okrevia")));
    EXPECT_EQ(qor::OstatniaAktualizacja(QStringLiteral("Okrevia")), 0);
}

TEST_F(OknoAktualizacji, ClosingDuringADownloadKeepsOkOnlyAfterAnEarlierFile)
{
    const QByteArray duzy = QByteArray(400 * 1024, 'x');
    plikNaSerwerze(QStringLiteral("a.dat"), "pierwszy");
    plikNaSerwerze(QStringLiteral("b.dat"), duzy);
    plikNaSerwerze(QStringLiteral("c.dat"), "trzeci");
    for (bool zPierwszym : {true, false}) {
        SCOPED_TRACE(zPierwszym);
        QFile::remove(program + QStringLiteral("/a.dat"));
        QFile::remove(program + QStringLiteral("/b.dat"));
        QFile::remove(program + QStringLiteral("/c.dat"));
        opublikuj((zPierwszym ? QStringLiteral("a.dat=n;o;pliki/a.dat\r\n") : QString()) +
                      QStringLiteral("b.dat=n;o;wolny/pliki/b.dat\r\nc.dat=n;o;pliki/c.dat\r\n"),
                  suma(QStringLiteral("a.dat"), "pierwszy") + suma(QStringLiteral("b.dat"), duzy) +
                      suma(QStringLiteral("c.dat"), "trzeci"));
        TeAutoAktualizacja* okno = nullptr;
        prowadz([&okno](TeAutoAktualizacja& o) {
            o.cbKopia->setChecked(false);
            o.cbZachowaj->setChecked(false);
            if (okno) return;
            okno = &o;
            // The close button as soon as the slow file sends data.
            QObject::connect(&o.Model(), &qor::TAutoAktualizacja::postep, &o, [&o](const QString&, qint64 ile, qint64) {
                if (ile > 0 && o.lbNazwaPliku->text().endsWith(QLatin1String("b.dat"))) o.bZamknij->click();
            });
        });
        EXPECT_EQ(qor::AktualizujProgram(QStringLiteral("Okrevia")), zPierwszym);
        EXPECT_EQ(QFileInfo::exists(program + QStringLiteral("/a.dat")), zPierwszym);
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/b.dat")));
        EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/c.dat"))); // no further file is started
        zegarProwadzacy.reset();
    }
}

} // namespace
