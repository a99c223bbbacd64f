// The shipped bank directory and tax offices, as the build generated them: accounts of real
// units named after them, the start hooks, the offices of real prefixes, the generator's
// determinism and the qor commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "business/banki.h"
#include "business/urzedy.h"
#include "business/walidacja.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);

QByteArray Czytaj(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString FolderZrodel()
{
    const QStringList linie = QString::fromUtf8(Czytaj(kBin + QStringLiteral("/../CMakeCache.txt"))).split(u'\n');
    for (const QString& l : linie)
        if (l.startsWith(QStringLiteral("OKREVIA_SOURCE_DATA:"))) return l.section(u'=', 1).trimmed();
    return QStringLiteral(OKREVIA_SOURCE_DIR "/../shared/data");
}

class DaneBankow : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(QFile::exists(kBin + QStringLiteral("/oddzialy.dat"))) << "najpierw zbuduj cel okrevia_dane_bankow";
    }
    void TearDown() override
    {
        ZamknijBazeBankow();
        ZamknijBazeUrzedow();
        SrodowiskoTestowe::TearDown();
    }
};

TEST_F(DaneBankow, KontaPrawdziwychOddzialowNazwaneIchNazwa)
{
    srodowisko().ustawFolderProgramu(kBin);
    OtworzBazeBankow();
    ASSERT_NE(Oddzialy(), nullptr);
    EXPECT_TRUE(Oddzialy()->NotLoaded); // a reference kind: read on first use
    // Recorded in the data folder, read from the program's shipped files until the user has their own.
    EXPECT_EQ(DataPaths()[kRodzajOddzialow], srodowisko().plikDoZapisu(QStringLiteral("oddzialy.dat")));
    EXPECT_EQ(DataPaths()[kRodzajBankow], srodowisko().plikDoZapisu(QStringLiteral("banki.dat")));
    EXPECT_EQ(srodowisko().sciezkaOdczytu(DataPaths()[kRodzajOddzialow]), QDir(kBin).filePath(QStringLiteral("oddzialy.dat")));
    EXPECT_EQ(srodowisko().sciezkaOdczytu(DataPaths()[kRodzajBankow]), QDir(kBin).filePath(QStringLiteral("banki.dat")));

    struct Przypadek {
        const char* numer;
        const char* nazwa;
    } const przypadki[] = {
        {"10901014", "Santander Bank Polska S.A., 1 Oddział w Warszawie, Warszawa"},
        {"10201026", "PKO Bank Polski S.A., Oddział 2 w Warszawie, Warszawa"},
        {"10100000", "Narodowy Bank Polski, Centrala, Warszawa"},
        {"86271040", "Bank Spółdzielczy w Bieczu, Oddział w Tarnowcu, Tarnowiec"},
        {"89411029", "Spółdzielczy Bank Ludowy w Złotowie, Oddział w Krajence, Krajenka"},
    };
    for (const Przypadek& p : przypadki) {
        const QString numer = QString::fromUtf8(p.numer);
        SCOPED_TRACE(p.numer);
        for (const QString& konto :
             {NumerNRB(numer + QStringLiteral("-71219812874"), true), NumerNRB(numer + QStringLiteral("-71219812874"), false)}) {
            ASSERT_TRUE(SprawdzKonto(konto)) << konto.toStdString();
            const TBankSkladnikiNumeruKonta c = RozlozKonto(konto);
            EXPECT_EQ(c.Kontrolne, konto.contains(u'P') ? konto.mid(3, 2) : konto.left(2));
            EXPECT_EQ(c.Bank, numer);
            EXPECT_EQ(c.Rachunek, QStringLiteral("0000 0712 1981 2874"));
            EXPECT_EQ(NazwaBanku(konto), QString::fromUtf8(p.nazwa));
        }
        EXPECT_EQ(NazwaBanku(numer + QStringLiteral("-12345-67")), QString::fromUtf8(p.nazwa)); // the old form
    }
    EXPECT_FALSE(Oddzialy()->NotLoaded);

    // Every unit of a few banks, numbered from the source table: the first unit of each code.
    QSet<QString> w;
    for (int i = 0; i < Oddzialy()->Count(); ++i) {
        auto* b = dynamic_cast<TMalyBAnk*>(Oddzialy()->Items(i));
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(w.contains(b->NumerRozliczeniowy));
        w.insert(b->NumerRozliczeniowy);
        EXPECT_FALSE(b->Nazwa.isEmpty());
        EXPECT_LE(b->Nazwa.size(), 80);
        if (i % 97 == 0) EXPECT_EQ(NazwaBanku(NumerNRB(b->NumerRozliczeniowy + QStringLiteral("-1"), true)), b->Nazwa);
    }
    EXPECT_GT(w.size(), 3000);

    // A valid sort code that no unit has.
    QString brak;
    for (int n = 10900000; brak.isEmpty(); ++n) {
        const QString t = QString::number(n);
        if (SprawdzNumerBanku(t) && !w.contains(t)) brak = t;
    }
    EXPECT_EQ(NazwaBanku(NumerNRB(brak + QStringLiteral("-1"), true)), QStringLiteral("» nie rozpoznany bank"));
    EXPECT_EQ(NazwaBanku(QString()), QStringLiteral("-"));

    // The banks: one per bank number, with the head office's data.
    ASSERT_NE(Banki(), nullptr);
    ASSERT_GT(Banki()->CountLoaded(), 500);
    auto* nbp = dynamic_cast<TBAnk*>(Banki()->Items(0));
    ASSERT_NE(nbp, nullptr);
    EXPECT_EQ(nbp->S[0], QStringLiteral("101"));
    EXPECT_EQ(nbp->S[1], QStringLiteral("Narodowy Bank Polski"));
    EXPECT_EQ(nbp->S[2], QStringLiteral("ul. Świętokrzyska 11/21"));
    EXPECT_EQ(nbp->S[3], QStringLiteral("00-919"));
    EXPECT_EQ(nbp->S[6], QStringLiteral("10100000"));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(DaneBankow, BezPlikuOddzialowKazdeKontoBezBazy)
{
    // The program folder holds no data: nothing is asked, and every account says so.
    QDir().mkpath(srodowisko().folderProgramu());
    OtworzBazeBankow();
    for (const QString& k : {QStringLiteral("61 1090 1014 0000 0712 1981 2874"), QStringLiteral("10201026-1"), QStringLiteral("x")})
        EXPECT_EQ(NazwaBanku(k), QStringLiteral("» brak bazy banków")) << k.toStdString();
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

namespace splash {
QStringList teksty;
void pokaz(const QString& t) { teksty << QStringLiteral("pokaz:") + t; }
void ukryj() { teksty << QStringLiteral("ukryj"); }
} // namespace splash

TEST_F(DaneBankow, HakiStartoweBankowIUrzedow)
{
    srodowisko().ustawFolderProgramu(kBin);
    WyczyscHaki();
    splash::teksty.clear();
    UstawObslugeSplash({&splash::pokaz, nullptr, &splash::ukryj});
    ZarejestrujUrzedy();
    ZarejestrujBanki();
    ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
    EXPECT_EQ(PrzebiegStartu(), (QStringList{QStringLiteral("banki"), QStringLiteral("urzędy skarbowe")}));
    EXPECT_EQ(splash::teksty, (QStringList{QStringLiteral("pokaz:Odczytuję bazę banków..."), QStringLiteral("ukryj"),
                                           QStringLiteral("pokaz:Odczytuję bazę urzędów skarbowych..."), QStringLiteral("ukryj")}));
    ASSERT_NE(Urzedy(), nullptr);
    EXPECT_TRUE(ReferenceLists().contains(Urzedy()));
    EXPECT_TRUE(ReferenceLists().contains(Oddzialy()));
    EXPECT_FALSE(UserLists().contains(Banki()));
    UruchomKoniec();
    EXPECT_EQ(Banki(), nullptr);
    EXPECT_EQ(Oddzialy(), nullptr);
    EXPECT_EQ(Urzedy(), nullptr);
    EXPECT_TRUE(DataPaths()[kRodzajBankow].isEmpty());
    EXPECT_TRUE(DataPaths()[kRodzajOddzialow].isEmpty());
    WyczyscHaki();
}

TEST_F(DaneBankow, UrzedyZPrawdziwymiPrefiksami)
{
    ASSERT_TRUE(WczytajUrzedy(kBin + QStringLiteral("/urzedy.dat")));
    tQorList* l = Urzedy();
    ASSERT_EQ(l->Count(), 400);
    auto* pierwszy = dynamic_cast<TUrzadSkarbowy*>(l->Items(0));
    ASSERT_NE(pierwszy, nullptr);
    EXPECT_EQ(pierwszy->Nazwa, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
    EXPECT_EQ(pierwszy->Miasto, QStringLiteral("Bolesławiec"));
    EXPECT_EQ(pierwszy->KodUS(), QStringLiteral("0202"));
    EXPECT_EQ(pierwszy->PrefiksNIP1, QStringLiteral("187"));
    EXPECT_EQ(pierwszy->PrefiksNIP2, QStringLiteral("612"));
    int zPrefiksem = 0;
    for (int i = 0; i < l->Count(); ++i) {
        auto* u = static_cast<TUrzadSkarbowy*>(l->Items(i));
        SCOPED_TRACE(u->Nazwa.toStdString());
        EXPECT_TRUE(u->Nazwa.contains(QStringLiteral("Urząd Skarbowy")));
        EXPECT_FALSE(u->Miasto.isEmpty());
        EXPECT_EQ(u->KodUS().size(), 4);
        if (!u->PrefiksNIP1.isEmpty()) {
            ++zPrefiksem;
            // Three digits of its prefix find this office or an earlier one with the same prefix.
            TUrzadSkarbowy* z = UrzadDlaNIP(u->PrefiksNIP1);
            ASSERT_NE(z, nullptr);
            EXPECT_TRUE(z == u || z->PrefiksNIP1 == u->PrefiksNIP1 || z->PrefiksNIP2 == u->PrefiksNIP1);
        }
    }
    EXPECT_GE(zPrefiksem, 380);
    for (const char* n : {"Pierwszy Urząd Skarbowy we Wrocławiu", "Urząd Skarbowy Kraków-Nowa Huta", "Urząd Skarbowy w Kędzierzynie-Koźlu",
                          "Drugi Mazowiecki Urząd Skarbowy w Warszawie"}) {
        bool jest = false;
        for (int i = 0; i < l->Count(); ++i) jest = jest || static_cast<TUrzadSkarbowy*>(l->Items(i))->Nazwa == QString::fromUtf8(n);
        EXPECT_TRUE(jest) << n;
    }

    // A load-save cycle gives the file back byte for byte (and writes no exceptions).
    tQorStream s;
    l->Store(s);
    EXPECT_EQ(s.Data(), Czytaj(kBin + QStringLiteral("/urzedy.dat")));
    EXPECT_FALSE(QFile::exists(PlikWyjatkowNIP()));
    for (const char* plik : {"/oddzialy.dat", "/banki.dat"}) {
        RejestrujTypyBankow();
        tQorList lista;
        ASSERT_TRUE(lista.LoadFromFile(kBin + QString::fromUtf8(plik), false));
        tQorStream z;
        lista.Store(z);
        EXPECT_EQ(z.Data(), Czytaj(kBin + QString::fromUtf8(plik))) << plik;
        lista.FreeAll();
    }
}

// The fields of one line of a CSV file with quoted fields.
QStringList PolaCsv(const QString& linia)
{
    QStringList w;
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < linia.size(); ++i) {
        const QChar c = linia[i];
        if (wCudzyslowie) {
            if (c == u'"' && i + 1 < linia.size() && linia[i + 1] == u'"') pole += c, ++i;
            else if (c == u'"') wCudzyslowie = false;
            else pole += c;
        } else if (c == u'"') {
            wCudzyslowie = true;
        } else if (c == u',') {
            w << pole;
            pole.clear();
        } else {
            pole += c;
        }
    }
    return w << pole;
}

// A valid NIP beginning with the prefix, and the same with a wrong check digit.
std::pair<QString, QString> NipyZPrefiksem(const QString& prefiks)
{
    for (int n = 0;; ++n) {
        const QString c = prefiks + QStringLiteral("%1").arg(n, 9 - int(prefiks.size()), 10, QLatin1Char('0'));
        int s = 0;
        const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 9; ++i) s += (c[i].unicode() - '0') * wagi[i];
        if (s % 11 == 10) continue;
        return {c + QChar(u'0' + s % 11), c + QChar(u'0' + (s % 11 + 1) % 10)};
    }
}

TEST_F(DaneBankow, KazdyPrefiksMapowaniaZnajdujeSwojUrzad)
{
    ASSERT_TRUE(WczytajUrzedy(kBin + QStringLiteral("/urzedy.dat")));
    EXPECT_EQ(PlikDalszychPrefiksow(), QDir(kBin).filePath(QStringLiteral("urzedy_prefiksy.txt")));
    const QStringList linie = QString::fromUtf8(Czytaj(FolderZrodel() + QStringLiteral("/prefiksy_nip_mapowanie.csv")))
                                  .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(linie.size(), 700);
    const QStringList naglowek = PolaCsv(linie[0].trimmed());
    const qsizetype kPrefiks = naglowek.indexOf(QStringLiteral("prefiks")), kKod = naglowek.indexOf(QStringLiteral("kod_us"));
    ASSERT_GE(kPrefiks, 0);
    ASSERT_GE(kKod, 0);
    int zUrzedem = 0;
    QHash<const TUrzadSkarbowy*, QStringList> prefiksyUrzedow;
    for (const QString& l : linie.mid(1)) {
        const QStringList p = PolaCsv(l.trimmed());
        const QString prefiks = p.value(kPrefiks), kod = p.value(kKod);
        if (kod.isEmpty()) continue;
        ++zUrzedem;
        SCOPED_TRACE((prefiks + u' ' + kod).toStdString());
        const auto [dobry, zly] = NipyZPrefiksem(prefiks);
        ASSERT_TRUE(SprawdzNIP(dobry));
        ASSERT_FALSE(SprawdzNIP(zly));
        // Its three digits, a valid NIP and one with a wrong check digit all find the office.
        for (const QString& nip :
             {prefiks, dobry, zly, dobry.left(3) + u'-' + dobry.mid(3, 3) + u'-' + dobry.mid(6, 2) + u'-' + dobry.mid(8)}) {
            const TUrzadSkarbowy* u = UrzadDlaNIP(nip);
            ASSERT_NE(u, nullptr) << nip.toStdString();
            EXPECT_EQ(u->KodUS(), kod) << nip.toStdString();
            prefiksyUrzedow[u] << prefiks;
        }
        EXPECT_EQ(NazwaUrzeduDlaNIP(zly), QStringLiteral("BŁĘDNY NIP"));
    }
    EXPECT_EQ(zUrzedem, 753);
    // Every prefix is listed for its office, the record's two first.
    for (auto it = prefiksyUrzedow.cbegin(); it != prefiksyUrzedow.cend(); ++it) {
        const QStringList wszystkie = PrefiksyUrzedu(*it.key());
        for (const QString& p : it.value()) EXPECT_TRUE(wszystkie.contains(p)) << p.toStdString();
        EXPECT_EQ(wszystkie.value(0), it.key()->PrefiksNIP1);
    }
    // Former branches go to the office the mapping names; Leszno keeps all four prefixes.
    for (const auto& [prefiks, kod] : {std::pair{"541", "0602"}, std::pair{"997", "1024"}, std::pair{"998", "1024"},
                                       std::pair{"697", "3014"}, std::pair{"711", "3014"}, std::pair{"976", "0405"}})
        EXPECT_EQ(UrzadDlaNIP(QString::fromUtf8(prefiks))->KodUS(), QString::fromUtf8(kod)) << prefiks;

    // The record's prefixes come first: an office given a table prefix in its record wins.
    auto* pierwszy = static_cast<TUrzadSkarbowy*>(Urzedy()->Items(0));
    pierwszy->PrefiksNIP2 = QStringLiteral("697");
    UrzedyZmienione();
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("6970000000")), pierwszy);
}

TEST_F(DaneBankow, TabelaPrefiksowCzytanaPoKodzieINazwie)
{
    // A directory of two offices copied elsewhere with its own table: one line by office code,
    // one whose code is unknown but whose name and town fit, one naming no office.
    RejestrujTypyUrzedow();
    tQorList l;
    auto* a = new TUrzadSkarbowy();
    a->Nazwa = QStringLiteral("Urząd Skarbowy w Lesznie");
    a->Miasto = QStringLiteral("Leszno");
    a->UstawKodUS(QStringLiteral("3014"));
    a->PrefiksNIP1 = QStringLiteral("281");
    auto* b = new TUrzadSkarbowy();
    b->Nazwa = QStringLiteral("Urząd Skarbowy w Łosicach");
    b->Miasto = QStringLiteral("Łosice");
    l.Add(a);
    l.Add(b);
    const QString plik = QDir(srodowisko().folderTymczasowy()).filePath(QStringLiteral("kopia/urzedy.dat"));
    QDir().mkpath(QFileInfo(plik).absolutePath());
    {
        tQorStream s;
        l.Store(s);
        s.SaveToFile(plik);
    }
    l.FreeAll();
    const QString tabela = QFileInfo(plik).absolutePath() + QStringLiteral("/urzedy_prefiksy.txt");
    ASSERT_TRUE(ZapiszDalszePrefiksyUrzedow(
        tabela, {{QStringLiteral("697"), QStringLiteral("3014"), QString(), QString()},
                 {QStringLiteral("541"), QStringLiteral("9999"), QStringLiteral("urząd skarbowy w łosicach"), QStringLiteral("Łosice")},
                 {QStringLiteral("999"), QStringLiteral("9998"), QStringLiteral("Nikt"), QStringLiteral("Nigdzie")}}));
    ASSERT_EQ(CzytajDalszePrefiksyUrzedow(tabela).size(), 3);
    ASSERT_TRUE(WczytajUrzedy(plik));
    EXPECT_EQ(PlikDalszychPrefiksow(), tabela);
    ASSERT_NE(UrzadDlaNIP(QStringLiteral("697")), nullptr);
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("697"))->Miasto, QStringLiteral("Leszno"));
    ASSERT_NE(UrzadDlaNIP(QStringLiteral("5410000000")), nullptr);
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("5410000000"))->Miasto, QStringLiteral("Łosice"));
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("999")), nullptr);
    EXPECT_EQ(PrefiksyUrzedu(*static_cast<TUrzadSkarbowy*>(Urzedy()->Items(0))),
              (QStringList{QStringLiteral("281"), QStringLiteral("697")}));

    // A table changed on disk is read again at the next lookup that needs it.
    ASSERT_TRUE(ZapiszDalszePrefiksyUrzedow(tabela, {{QStringLiteral("555"), QStringLiteral("3014"), QString(), QString()}}));
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("697")), nullptr);
    ASSERT_NE(UrzadDlaNIP(QStringLiteral("555")), nullptr);
    // Without a table beside the file, the program folder's is not there either: nothing more.
    QFile::remove(tabela);
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("555")), nullptr);
}

TEST_F(DaneBankow, EtykietyBankowBezPodwojnejFormyPrawnej)
{
    RejestrujTypyBankow();
    tQorList lista;
    ASSERT_TRUE(lista.LoadFromFile(kBin + QStringLiteral("/oddzialy.dat"), false));
    const QRegularExpression podwojna(
        QStringLiteral(
            R"((S\.A\.|S\.A\.U\.|S\.p\.A\.|SA/NV|\bAG|Aktiengesellschaft|\bAB|\(publ\)|A/S|\bplc)[ ,]*(S\.A\.|\(?Spółka Akcyjna))"),
        QRegularExpression::CaseInsensitiveOption);
    int zlych = 0;
    for (int i = 0; i < lista.Count(); ++i) {
        const QString n = static_cast<TMalyBAnk*>(lista.Items(i))->Nazwa;
        if (podwojna.match(n).hasMatch() && ++zlych <= 10) ADD_FAILURE() << n.toStdString();
    }
    EXPECT_EQ(zlych, 0);
    // The Polish form alone still becomes "S.A.".
    bool pekao = false;
    for (int i = 0; i < lista.Count(); ++i)
        pekao = pekao || static_cast<TMalyBAnk*>(lista.Items(i))->Nazwa.startsWith(QStringLiteral("Bank Pekao S.A., "));
    EXPECT_TRUE(pekao);
    lista.FreeAll();
}

TEST(GeneratorBankow, DwaPrzebiegiDajaIdentycznePliki)
{
    QTemporaryDir a;
    ASSERT_TRUE(a.isValid());
    QProcess p;
    p.start(kBin + QStringLiteral("/okrevia_bankgen"), {FolderZrodel(), a.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* f : {"oddzialy.dat", "banki.dat", "urzedy.dat", "urzedy_prefiksy.txt"}) {
        SCOPED_TRACE(f);
        const QByteArray nowy = Czytaj(a.filePath(QString::fromUtf8(f)));
        ASSERT_FALSE(nowy.isEmpty());
        EXPECT_EQ(nowy, Czytaj(kBin + QLatin1Char('/') + QString::fromUtf8(f)));
    }
}

TEST(NarzedzieQorBanki, BankUrzadUrzedy)
{
    if (!test::JestQor()) GTEST_SKIP() << "qor is not built";
    const QMap<QString, QString> env{{QStringLiteral("QOR_PROGRAM_DIR"), kBin}};
    test::WynikProgramu w = test::UruchomQor({QStringLiteral("bank"), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874")}, env);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, QStringLiteral("kontrolne: 61\nbank: 10901014\nrachunek: 0000 0712 1981 2874\n"
                                        "nazwa: Santander Bank Polska S.A., 1 Oddział w Warszawie, Warszawa\n"));
    w = test::UruchomQor({QStringLiteral("urzad"), QStringLiteral("612-000-00-00")}, env);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, QStringLiteral("0202 | Urząd Skarbowy w Bolesławcu | Bolesławiec | 187 612\n"));
    // A wrong check digit: the office of the prefix, and a second line about the number itself.
    w = test::UruchomQor({QStringLiteral("urzad"), QStringLiteral("612-000-00-01")}, env);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, QStringLiteral("0202 | Urząd Skarbowy w Bolesławcu | Bolesławiec | 187 612\n"
                                        "uwaga: sam NIP 6120000001 jest błędny (zła cyfra kontrolna)\n"));
    w = test::UruchomQor({QStringLiteral("urzad"), QStringLiteral("69700000000")}, env);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, QStringLiteral("3014 | Urząd Skarbowy w Lesznie | Leszno | 281 513 697 711\n"
                                        "uwaga: sam NIP 69700000000 jest błędny (ma 11 cyfr zamiast 10)\n"));
    w = test::UruchomQor({QStringLiteral("urzad"), QStringLiteral("000")}, env);
    EXPECT_EQ(w.kod, 1);
    EXPECT_TRUE(w.wyjscie.isEmpty());
    w = test::UruchomQor({QStringLiteral("urzedy")}, env);
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.wyjscie.count(u'\n'), 400);
    EXPECT_TRUE(w.wyjscie.startsWith(QStringLiteral("0202 | Urząd Skarbowy w Bolesławcu | Bolesławiec | 187 612\n")));
    for (const QStringList& zle : {QStringList{QStringLiteral("bank")}, QStringList{QStringLiteral("urzad")},
                                   QStringList{QStringLiteral("urzedy"), QStringLiteral("x")}}) {
        w = test::UruchomQor(zle, env);
        EXPECT_EQ(w.kod, 2) << zle.join(u' ').toStdString();
        EXPECT_EQ(w.bledy.count(u'\n'), 1);
    }
    // Without the directory the account is still split, and the name says the directory is missing.
    w = test::UruchomQor({QStringLiteral("bank"), QStringLiteral("10201026-1")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_TRUE(w.wyjscie.endsWith(QStringLiteral("nazwa: » brak bazy banków\n"))) << w.wyjscie.toStdString();
    w = test::UruchomQor({QStringLiteral("urzedy")});
    EXPECT_EQ(w.kod, 3);
}

} // namespace
