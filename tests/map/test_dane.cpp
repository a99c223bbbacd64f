// The shipped map data, as the build generated it: the bitmap, "woj1999.dat", "Miasta.dat",
// "Kody.dat", and the generators' determinism.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "map/model/bitmapa.h"
#include "map/model/budowniczy.h"
#include "map/model/czesci.h"
#include "map/model/powiaty.h"
#include "map/model/wypelnianie.h"
#include "persistence/srodowisko.h"
#include "postal/kody.h"
#include "support/srodowisko_testowe.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);
enum : uchar { kCzarny = 0, kSzary = 8, kCzerwony = 9, kLimonka = 10, kZolty = 11, kBialy = 15 };

QByteArray Czytaj(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source-data folder the build used (OKREVIA_SOURCE_DATA in the build's cache).
QString FolderZrodel()
{
    const QStringList linie = QString::fromUtf8(Czytaj(kBin + QStringLiteral("/../CMakeCache.txt"))).split(u'\n');
    for (const QString& l : linie)
        if (l.startsWith(QStringLiteral("OKREVIA_SOURCE_DATA:"))) return l.section(u'=', 1).trimmed();
    return QStringLiteral(OKREVIA_SOURCE_DIR "/../shared/data");
}

// TERYT order of the counties from the source table (teryt, voivodeship, name, kind).
struct Wiersz {
    QString teryt, woj, nazwa;
    int rodzaj;
};
std::vector<Wiersz> PowiatyZrodlowe()
{
    std::vector<Wiersz> w;
    const QStringList linie = QString::fromUtf8(Czytaj(FolderZrodel() + QStringLiteral("/powiaty.csv"))).split(u'\n');
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QStringList p = linie[i].split(u',');
        if (p.size() < 7) continue;
        w.push_back({p[0], p[2], p[3], p[6].toInt()});
    }
    return w;
}

class Dane : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(QFile::exists(kBin + QStringLiteral("/woj1999.dat"))) << "najpierw zbuduj cel okrevia_dane_mapy";
        qor::srodowisko().ustawFolderProgramu(kBin);
        qor::mapa::WczytajPunktyCzesci(qor::mapa::PlikCzesci());
        WczytajWojewodztwa();
        ASSERT_TRUE(odpowiadacz.komunikaty().isEmpty());
        bitmapa = qor::mapa::BitmapaMapy();
    }
    void TearDown() override
    {
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    std::vector<TPowiat*> Wszystkie() const
    {
        std::vector<TPowiat*> w;
        for (int i = 0; i < LiczbaWojewodztw(); ++i)
            for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) w.push_back(WojewodztwoNr(i)->Powiat(j));
        return w;
    }
    uchar Piksel(QPoint p) const { return bitmapa.valid(p) ? bitmapa.pixelIndex(p) : 255; }
    QImage bitmapa;
};

TEST_F(Dane, BitmapaMaWymiaryPaleteIKoloryMapy)
{
    ASSERT_FALSE(bitmapa.isNull());
    EXPECT_EQ(bitmapa.size(), QSize(916, 864));
    EXPECT_EQ(bitmapa.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bitmapa.colorTable(), qor::mapa::KoloryBitmapy());
    ASSERT_EQ(qor::mapa::KoloryBitmapy().size(), 16);
    EXPECT_EQ(qor::mapa::KoloryBitmapy()[1], qRgb(0xBF, 0, 0));
    EXPECT_EQ(qor::mapa::KoloryBitmapy()[7], qRgb(0xC0, 0xC0, 0xC0));
    std::map<int, int> liczby;
    std::vector<QPoint> szare;
    for (int y = 0; y < bitmapa.height(); ++y)
        for (int x = 0; x < bitmapa.width(); ++x) {
            const int c = bitmapa.pixelIndex(x, y);
            ++liczby[c];
            if (c == kSzary) szare.push_back(QPoint(x, y));
        }
    for (const auto& [kolor, n] : liczby)
        EXPECT_TRUE(kolor == kCzarny || kolor == kSzary || kolor == kLimonka || kolor == kZolty || kolor == kBialy) << kolor;
    ASSERT_EQ(szare.size(), 2u);
    for (QPoint p : szare) EXPECT_TRUE(p.x() > 900 && p.y() > 850) << p.x() << "," << p.y();
    // The frame's edges are white: the country lies inside with a margin.
    for (int x = 0; x < 916; ++x) EXPECT_EQ(bitmapa.pixelIndex(x, 0), kBialy);
    // The file itself is a 4-bit uncompressed bottom-up BMP.
    const QByteArray bmp = Czytaj(QStringLiteral(OKREVIA_BIN_DIR "/../generated/mapa/mapa.bmp"));
    ASSERT_GE(bmp.size(), 54);
    auto u16 = [&](int o) { return int(uchar(bmp[o])) | int(uchar(bmp[o + 1])) << 8; };
    auto i32 = [&](int o) { return qint32(u16(o) | u16(o + 2) << 16); };
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(i32(18), 916);
    EXPECT_EQ(i32(22), 864); // positive: bottom-up
    EXPECT_EQ(u16(28), 4);
    EXPECT_EQ(i32(30), 0);
}

TEST_F(Dane, SasiednieKoloryRozdzielaTylkoCzarny)
{
    // Two 4-neighbouring pixels of different non-black colours would let a fill leak or show a
    // county touching another kind or the outside without a border.
    for (int y = 0; y + 1 < bitmapa.height(); ++y)
        for (int x = 0; x + 1 < bitmapa.width(); ++x) {
            const int a = bitmapa.pixelIndex(x, y);
            if (a == kCzarny || a == kSzary) continue;
            for (QPoint q : {QPoint(x + 1, y), QPoint(x, y + 1)}) {
                const int b = bitmapa.pixelIndex(q);
                if (b != kCzarny && b != kSzary) ASSERT_EQ(a, b) << x << "," << y;
            }
        }
}

TEST_F(Dane, WojewodztwaIPowiatyWKolejnosciTeryt)
{
    const std::vector<Wiersz> zrodlo = PowiatyZrodlowe();
    ASSERT_EQ(zrodlo.size(), 380u);
    EXPECT_EQ(LiczbaWojewodztw(), 16);
    const std::vector<TPowiat*> powiaty = Wszystkie();
    ASSERT_EQ(powiaty.size(), 380u);
    int miasta = 0;
    for (size_t i = 0; i < powiaty.size(); ++i) {
        SCOPED_TRACE(zrodlo[i].teryt.toStdString());
        EXPECT_EQ(powiaty[i]->Wojewodztwo->Nazwa, zrodlo[i].woj);
        EXPECT_EQ(powiaty[i]->Nazwa, zrodlo[i].nazwa);
        EXPECT_EQ(powiaty[i]->Rodzaj, zrodlo[i].rodzaj);
        if (powiaty[i]->Rodzaj == 0) {
            ++miasta;
            EXPECT_EQ(powiaty[i]->Miasto, powiaty[i]->Nazwa);
        }
        EXPECT_FALSE(powiaty[i]->Miasta.isEmpty() && powiaty[i]->Gminy.isEmpty()); // powiat suwalski has no town
        EXPECT_FALSE(powiaty[i]->Siedziba.isEmpty());
    }
    EXPECT_EQ(miasta, 66);
}

TEST_F(Dane, PunktyLezaWeWlasnychObszarachAWypelnienieNieWycieka)
{
    const std::vector<TPowiat*> powiaty = Wszystkie();
    for (TPowiat* p : powiaty) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        const uchar wlasny = p->Rodzaj == 0 ? kLimonka : kZolty;
        ASSERT_EQ(Piksel(p->Punkt), wlasny);
        QImage obraz = bitmapa.copy();
        const QRect r = qor::mapa::WypelnijObszar(obraz, p->Punkt.x(), p->Punkt.y(), kCzerwony, kCzarny);
        int pole = 0;
        bool bialy = false;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (obraz.pixelIndex(x, y) == kCzerwony) {
                    ++pole;
                    if (bitmapa.pixelIndex(x, y) == kBialy) bialy = true;
                }
        EXPECT_FALSE(bialy);
        EXPECT_GE(pole, 12);
        for (TPowiat* q : powiaty)
            if (q != p) ASSERT_NE(obraz.pixelIndex(q->Punkt), kCzerwony) << "sięga do " << q->Nazwa.toStdString();
    }
}

TEST_F(Dane, KazdyObszarMapyMaPunktPowiatuLubJegoCzesci)
{
    // An area no county point lies in cannot be selected by a click. The border lines must not
    // cut a county into pieces (the strip of karkonoski along the state border, the tip of the
    // Hel spit, bielski around Bielsko-Biała, łódzki wschodni around Łódź); the counties really
    // made of separate pieces have a point in every further part (czesci.dat).
    QImage obraz = bitmapa.copy();
    for (TPowiat* p : Wszystkie())
        for (const QPoint& q : qor::mapa::PunktyPowiatu(p)) qor::mapa::WypelnijObszar(obraz, q.x(), q.y(), kCzerwony, kCzarny);
    int bezPunktu = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const int k = obraz.pixelIndex(x, y);
            if (k != kZolty && k != kLimonka) continue;
            constexpr uchar kFuksja = 13; // the areas without a point; each area is counted once
            qor::mapa::WypelnijObszar(obraz, x, y, kFuksja, kCzarny);
            ++bezPunktu;
            ADD_FAILURE() << "obszar bez punktu przy " << x << "," << y;
        }
    EXPECT_EQ(bezPunktu, 0);
}

TEST_F(Dane, PowiatyZKilkuCzesciMajaPunktWKazdejCzesci)
{
    // The counties of several pieces: włocławski (3), rybnicki (3), krakowski, będziński (the
    // exclave Sławków), zduńskowolski (2 each). Each further point lies in an area of its own in
    // the county's colour (no piece of land is drawn black), away from the county's main area.
    const std::map<QString, int> oczekiwane = {{QStringLiteral("włocławski"), 2},
                                               {QStringLiteral("rybnicki"), 2},
                                               {QStringLiteral("krakowski"), 1},
                                               {QStringLiteral("będziński"), 1},
                                               {QStringLiteral("zduńskowolski"), 1}};
    int razem = 0;
    for (TPowiat* p : Wszystkie()) {
        const QList<QPoint> czesci = qor::mapa::PunktyCzesci(p);
        const auto it = oczekiwane.find(p->Nazwa);
        EXPECT_EQ(czesci.size(), it == oczekiwane.end() ? 0 : it->second) << p->Nazwa.toStdString();
        razem += int(czesci.size());
        QImage obraz = bitmapa.copy();
        qor::mapa::WypelnijObszar(obraz, p->Punkt.x(), p->Punkt.y(), kCzerwony, kCzarny);
        const int kolor = p->Rodzaj == 0 ? kLimonka : kZolty;
        for (const QPoint& q : czesci) {
            EXPECT_EQ(obraz.pixelIndex(q), kolor) << p->Nazwa.toStdString() << " " << q.x() << "," << q.y();
            qor::mapa::WypelnijObszar(obraz, q.x(), q.y(), kCzerwony, kCzarny);
        }
    }
    EXPECT_EQ(razem, 7);
}

TEST_F(Dane, KazdyPowiatMaPoprawneKodyPocztowe)
{
    const QRegularExpression kod(QStringLiteral("^\\d\\d-\\d\\d\\d$"));
    for (TPowiat* p : Wszystkie()) {
        const QStringList kody = p->KodyPocztowe.split(u' ', Qt::SkipEmptyParts);
        EXPECT_FALSE(kody.isEmpty()) << p->Nazwa.toStdString();
        for (const QString& k : kody) EXPECT_TRUE(kod.match(k).hasMatch()) << p->Nazwa.toStdString() << " " << k.toStdString();
    }
}

TEST_F(Dane, OpisPowiatuBoleslawieckiego)
{
    const TPowiat* p = WojewodztwoNr(0)->Powiat(0);
    EXPECT_EQ(OpisPowiatu(p), QStringLiteral("powiat bolesławiecki\r\nz siedzibą władz w Bolesławcu\r\nwojewództwo: dolnośląskie"));
    EXPECT_EQ(p->Miasto, QStringLiteral("Bolesławiec"));
}

TEST_F(Dane, SiedzibyPoWeMajaPrzyimekWe)
{
    // The six seats that take "we" in Polish; every other land county keeps "w".
    const QStringList we = {QStringLiteral("Wrocławiu"), QStringLiteral("Włocławku"),   QStringLiteral("Włodawie"),
                            QStringLiteral("Wschowie"),  QStringLiteral("Włoszczowie"), QStringLiteral("Wrześni")};
    int ile = 0;
    for (TPowiat* p : Wszystkie()) {
        if (p->Rodzaj == 0) continue;
        const bool maWe = we.contains(p->Siedziba);
        ile += maWe;
        EXPECT_TRUE(OpisPowiatu(p).contains((maWe ? QStringLiteral("władz we ") : QStringLiteral("władz w ")) + p->Siedziba))
            << OpisPowiatu(p).toStdString();
    }
    EXPECT_EQ(ile, 6);
}

TEST_F(Dane, WczytanieIZapisSaIdentyczne)
{
    const QString plik = sciezka(QStringLiteral("program/woj1999.dat"));
    QDir().mkpath(sciezka(QStringLiteral("program")));
    ASSERT_TRUE(QFile::copy(kBin + QStringLiteral("/woj1999.dat"), plik));
    qor::srodowisko().ustawFolderProgramu(sciezka(QStringLiteral("program")));
    WczytajWojewodztwa();
    ASSERT_EQ(LiczbaWojewodztw(), 16);
    ASSERT_TRUE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(plik), Czytaj(kBin + QStringLiteral("/woj1999.dat")));
    EXPECT_EQ(Czytaj(PlikKopiiWojewodztw()), Czytaj(kBin + QStringLiteral("/woj1999.dat")));
}

TEST_F(Dane, WygenerowanyPowiatyWinBudujeCalyPodzialBezNieznanych)
{
    const qor::mapa::WynikBudowy w = qor::mapa::ZbudujPowiaty(kBin + QStringLiteral("/powiaty.win"));
    EXPECT_EQ(w.wojewodztwa, 16);
    EXPECT_EQ(w.powiaty, 380);
    EXPECT_EQ(w.nieznane, 0);
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().value(0).toStdString();
    int miasta = 0, gminy = 0;
    for (TPowiat* p : Wszystkie()) {
        miasta += p->Miasta.count(QStringLiteral("\r\n"));
        gminy += p->Gminy.count(QStringLiteral("\r\n"));
    }
    EXPECT_EQ(miasta, 1026);
    EXPECT_EQ(gminy, 2177);
}

TEST_F(Dane, BazaMiastRosnacoIKodyDlaKazdegoKodu)
{
    ASSERT_TRUE(qor::poczta::WczytajMiasta(kBin + QStringLiteral("/Miasta.dat")));
    qor::tQorList* l = qor::poczta::ListaMiast();
    ASSERT_GT(l->Count(), 20000);
    QString poprzedni;
    for (int i = 0; i < l->Count(); ++i) {
        auto* m = dynamic_cast<TMiasto*>(l->Items(i));
        ASSERT_NE(m, nullptr);
        ASSERT_LE(poprzedni, m->Kod);
        poprzedni = m->Kod;
    }
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("59-700")), QStringLiteral("Bolesławiec"));
    EXPECT_EQ(MiastaDlaKodu(QStringLiteral("00-001")), QStringLiteral("Warszawa"));
    qor::poczta::ZamknijBazeKodow();

    qor::poczta::RejestrujTypyKodow();
    qor::tQorGenericLIst kody;
    ASSERT_TRUE(kody.LoadFromFile(kBin + QStringLiteral("/Kody.dat"), false));
    EXPECT_EQ(kody.Count(), 22553);
    auto* k = dynamic_cast<TKodItem*>(kody.Items(0));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->S[0], QStringLiteral("00-001"));
    EXPECT_EQ(k->S[1], QStringLiteral("Warszawa"));
    EXPECT_EQ(k->S[2], QStringLiteral("1465"));
}

TEST(NarzedzieQor, WyszukiwaniePowiatowIMiast)
{
    struct Przypadek {
        QStringList argumenty;
        int kod;
        QString wyjscie;
    };
    const Przypadek przypadki[] = {
        {{QStringLiteral("powiat"), QStringLiteral("59-700")},
         0,
         QStringLiteral("powiat bolesławiecki | z siedzibą władz w Bolesławcu | województwo: dolnośląskie\n")},
        {{QStringLiteral("powiat"), QStringLiteral("99-999")}, 1, QString()},
        {{QStringLiteral("miejscowosc"), QStringLiteral("JELENIA GÓRA")},
         0,
         // the city first, then the land county whose seat it is (found by its Miasto)
         QStringLiteral("Jelenia Góra | miasto na prawach powiatu | województwo: dolnośląskie\n"
                        "powiat karkonoski | z siedzibą władz w Jeleniej Górze | województwo: dolnośląskie\n")},
        // typed without the Polish letters, as the window takes it
        {{QStringLiteral("miejscowosc"), QStringLiteral("jelenia gora")},
         0,
         QStringLiteral("Jelenia Góra | miasto na prawach powiatu | województwo: dolnośląskie\n"
                        "powiat karkonoski | z siedzibą władz w Jeleniej Górze | województwo: dolnośląskie\n")},
        // a village only the postal towns database knows, found by its code
        {{QStringLiteral("miejscowosc"), QStringLiteral("Małaszewicze")},
         0,
         QStringLiteral("powiat bialski | z siedzibą władz w Białej Podlaskiej | województwo: lubelskie\n")},
        {{QStringLiteral("miejscowosc"), QStringLiteral("Nibylandia")}, 1, QString()},
        {{QStringLiteral("miasta"), QStringLiteral("59-700")}, 0, QStringLiteral("Bolesławiec\n")},
        {{QStringLiteral("miasta"), QStringLiteral("59700")}, 1, QString()},
        {{QStringLiteral("powiat")}, 2, QString()},
        {{QStringLiteral("miasta"), QStringLiteral("a"), QStringLiteral("b")}, 2, QString()},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.argumenty.join(u' ').toStdString());
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("QOR_ROOT"));
        e.remove(QStringLiteral("QOR_PROGRAM_DIR"));
        p.setProcessEnvironment(e);
        p.start(kBin + QStringLiteral("/qor"), c.argumenty);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.kod) << p.readAllStandardError().toStdString();
        if (c.kod == 2) EXPECT_FALSE(p.readAllStandardError().isEmpty());
        else EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), c.wyjscie);
    }
}

// Names typed without Polish letters and in any case: the city of that name comes first.
TEST(NarzedzieQor, MiejscowoscBezPolskichLiterNajpierwMiasto)
{
    const struct {
        const char* nazwa;
        const char* pierwszy;
    } przypadki[] = {
        {"lodz", "Łódź | miasto na prawach powiatu | województwo: łódzkie"},
        {"bialystok", "Białystok | miasto na prawach powiatu | województwo: podlaskie"},
        {"BIAŁYSTOK", "Białystok | miasto na prawach powiatu | województwo: podlaskie"},
        {"zielona gora", "Zielona Góra | miasto na prawach powiatu | województwo: lubuskie"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("QOR_ROOT"));
        e.remove(QStringLiteral("QOR_PROGRAM_DIR"));
        p.setProcessEnvironment(e);
        p.start(kBin + QStringLiteral("/qor"), {QStringLiteral("miejscowosc"), QString::fromUtf8(c.nazwa)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).section(u'\n', 0, 0), QString::fromUtf8(c.pierwszy));
    }
}

TEST(Generator, DwaPrzebiegiDajaIdentycznePliki)
{
    const QString zrodla = FolderZrodel();
    QTemporaryDir a;
    ASSERT_TRUE(a.isValid());
    const QStringList pliki = {QStringLiteral("punkty.dat"), QStringLiteral("powiaty.win"), QStringLiteral("woj1999.dat"),
                               QStringLiteral("Miasta.dat"), QStringLiteral("Kody.dat")};
    auto uruchom = [&](const QString& program, const QStringList& argumenty) {
        QProcess p;
        p.start(kBin + QLatin1Char('/') + program, argumenty);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    uruchom(QStringLiteral("okrevia_mapgen"), {zrodla, a.filePath(QStringLiteral("mapa.bmp")), a.path()});
    uruchom(QStringLiteral("okrevia_dane"), {zrodla, a.path()});
    EXPECT_EQ(Czytaj(a.filePath(QStringLiteral("mapa.bmp"))), Czytaj(QStringLiteral(OKREVIA_BIN_DIR "/../generated/mapa/mapa.bmp")));
    for (const QString& f : pliki) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray nowy = Czytaj(a.filePath(f));
        ASSERT_FALSE(nowy.isEmpty());
        EXPECT_EQ(nowy, Czytaj(kBin + QLatin1Char('/') + f));
    }
}

} // namespace
