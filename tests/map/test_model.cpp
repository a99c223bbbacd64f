// The county tree: stored form, loading, saving with its copy, county text and colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/model/kopia_lz.h"
#include "map/model/powiaty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "support/srodowisko_testowe.h"

namespace {

// Builds stream images by hand, independently of the classes under test.
struct Bajty {
    QByteArray b;
    Bajty& i16(qint16 v)
    {
        b.append(reinterpret_cast<const char*>(&v), 2);
        return *this;
    }
    Bajty& u16(quint16 v)
    {
        b.append(reinterpret_cast<const char*>(&v), 2);
        return *this;
    }
    Bajty& i32(qint32 v)
    {
        b.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bajty& tekst(const QString& t)
    {
        const QByteArray k = qor::cp1250::koduj(t);
        i16(qint16(k.size()));
        b.append(k);
        return *this;
    }
    Bajty& surowy(const QByteArray& k)
    {
        i16(qint16(k.size()));
        b.append(k);
        return *this;
    }
    Bajty& blok(int n, char wypelnienie)
    {
        b.append(QByteArray(n, wypelnienie));
        return *this;
    }
    Bajty& lista(qint16 n) { return i16(n).i16(n).i16(0); }
};

const QString kCrLf = QStringLiteral("\r\n");

class Model : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        QDir().mkpath(sciezka(QStringLiteral("program")));
        qor::srodowisko().ustawFolderProgramu(sciezka(QStringLiteral("program")));
        RejestrujTypyPowiatow();
        poprzedniFolder_ = QDir::currentPath(); // copies of unreadable files go to the current folder
        QDir::setCurrent(sciezka(QStringLiteral("program")));
    }
    void TearDown() override
    {
        QDir::setCurrent(poprzedniFolder_);
        qor::mapa::UstawKopiowanieLZ({});
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    QString poprzedniFolder_;
    static QByteArray Czytaj(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Zapisz(const QString& plik, const QByteArray& b)
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    // Two voivodeships, three counties; every reserved text and block carries data, one county
    // is not placed yet (0, 0).
    static QByteArray Wzorzec()
    {
        Bajty b;
        b.lista(2);
        b.u16(232).tekst(QStringLiteral("dolnośląskie")).surowy("rez-w1").surowy(QByteArray("\x01\x02\xff", 3)).blok(256, '\x5a');
        b.lista(2);
        b.u16(231)
            .tekst(QStringLiteral("bolesławiecki"))
            .tekst(QStringLiteral("Bolesławiec"))
            .tekst(QStringLiteral("Bolesławiec\r\nNowogrodziec\r\n"))
            .tekst(QStringLiteral("Gromadka\r\n"))
            .surowy("R1")
            .tekst(QStringLiteral("59-700 59-701"))
            .i32(118)
            .i32(514);
        b.b.append('\x01');
        b.tekst(QStringLiteral("Bolesławcu")).surowy("R2\x7f").blok(13, '\x11');
        b.u16(231)
            .tekst(QStringLiteral("Jelenia Góra"))
            .tekst(QStringLiteral("Jelenia Góra"))
            .tekst(QString())
            .tekst(QString())
            .tekst(QString())
            .tekst(QStringLiteral("58-500"))
            .i32(0)
            .i32(0);
        b.b.append('\x00');
        b.tekst(QString()).tekst(QString()).blok(13, '\x00');
        b.u16(232).tekst(QStringLiteral("łódzkie")).tekst(QString()).tekst(QString()).blok(256, '\x00');
        b.lista(1);
        b.u16(231)
            .tekst(QStringLiteral("łaski"))
            .tekst(QStringLiteral("Łask"))
            .tekst(QString())
            .tekst(QString())
            .tekst(QString())
            .tekst(QString())
            .i32(-5)
            .i32(70000);
        b.b.append('\x01');
        b.tekst(QStringLiteral("Łasku")).tekst(QString()).blok(13, '\xee');
        return b.b;
    }
};

TEST_F(Model, WczytujeWzorzecPolePoPoluIZapisujeGoBajtWBajt)
{
    const QByteArray wzor = Wzorzec();
    Zapisz(PlikWojewodztw(), wzor);
    WczytajWojewodztwa();
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(LiczbaWojewodztw(), 2);
    TWojewodztwo* w = WojewodztwoNr(0);
    EXPECT_EQ(w->Nazwa, QStringLiteral("dolnośląskie"));
    EXPECT_EQ(w->Rezerwa1, QByteArray("rez-w1"));
    EXPECT_EQ(w->Rezerwa2, QByteArray("\x01\x02\xff", 3));
    EXPECT_EQ(w->RezerwaBlok[255], '\x5a');
    ASSERT_EQ(w->LiczbaPowiatow(), 2);
    const TPowiat* p = w->Powiat(0);
    EXPECT_EQ(p->Nazwa, QStringLiteral("bolesławiecki"));
    EXPECT_EQ(p->Miasto, QStringLiteral("Bolesławiec"));
    EXPECT_EQ(p->Miasta, QStringLiteral("Bolesławiec\r\nNowogrodziec\r\n"));
    EXPECT_EQ(p->Gminy, QStringLiteral("Gromadka\r\n"));
    EXPECT_EQ(p->Rezerwa1, QByteArray("R1"));
    EXPECT_EQ(p->KodyPocztowe, QStringLiteral("59-700 59-701"));
    EXPECT_EQ(p->Punkt, QPoint(118, 514));
    EXPECT_EQ(p->Rodzaj, 1);
    EXPECT_EQ(p->Siedziba, QStringLiteral("Bolesławcu"));
    EXPECT_EQ(p->Rezerwa2, QByteArray("R2\x7f"));
    EXPECT_EQ(p->RezerwaBlok[12], '\x11');
    EXPECT_EQ(p->Wojewodztwo, w);
    EXPECT_FALSE(p->Zaznaczony);
    EXPECT_EQ(w->Powiat(1)->Punkt, QPoint(0, 0)); // not placed yet, loads normally
    EXPECT_EQ(w->Powiat(1)->Rodzaj, 0);
    EXPECT_EQ(WojewodztwoNr(1)->Powiat(0)->Punkt, QPoint(-5, 70000));
    EXPECT_EQ(WojewodztwoNr(1)->Powiat(0)->Wojewodztwo, WojewodztwoNr(1));

    ASSERT_TRUE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(PlikWojewodztw()), wzor);
    EXPECT_EQ(Czytaj(PlikKopiiWojewodztw()), wzor);
    EXPECT_TRUE(PlikKopiiWojewodztw().endsWith(QStringLiteral("/Kopia woj1999.dat")));
}

TEST_F(Model, NowyPowiatZapisujeSieWKolejnosciPolPlikuZZerowymiRezerwami)
{
    NowaListaWojewodztw();
    auto* w = new TWojewodztwo();
    w->Nazwa = QStringLiteral("opolskie");
    Wojewodztwa->Add(w);
    auto* p = w->DodajPowiat(new TPowiat());
    p->Rodzaj = 0;
    p->Nazwa = QStringLiteral("Opole");
    p->Miasto = QStringLiteral("Opole");
    p->Miasta = QStringLiteral("Opole\r\n");
    p->KodyPocztowe = QStringLiteral("45-001");
    p->Siedziba = QStringLiteral("Opolu");
    p->Punkt = QPoint(300, 400);
    qor::tQorStream s;
    Wojewodztwa->Store(s);

    Bajty b;
    b.lista(1).u16(232).tekst(QStringLiteral("opolskie")).tekst(QString()).tekst(QString()).blok(256, 0).lista(1);
    b.u16(231)
        .tekst(QStringLiteral("Opole"))
        .tekst(QStringLiteral("Opole"))
        .tekst(QStringLiteral("Opole\r\n"))
        .tekst(QString())
        .tekst(QString())
        .tekst(QStringLiteral("45-001"))
        .i32(300)
        .i32(400);
    b.b.append('\x00');
    b.tekst(QStringLiteral("Opolu")).tekst(QString()).blok(13, 0);
    EXPECT_EQ(s.Data().toHex(' '), b.b.toHex(' '));
}

TEST_F(Model, DrugiZapisZastepujeKopiePlikiemSprzedTegoZapisu)
{
    Zapisz(PlikWojewodztw(), Wzorzec());
    WczytajWojewodztwa();
    ASSERT_TRUE(ZachowajWojewodztwa());
    const QByteArray poPierwszym = Czytaj(PlikWojewodztw());

    WojewodztwoNr(0)->Powiat(1)->Punkt = QPoint(200, 300);
    ASSERT_TRUE(ZachowajWojewodztwa());
    const QByteArray poDrugim = Czytaj(PlikWojewodztw());
    EXPECT_NE(poDrugim, poPierwszym);
    EXPECT_EQ(Czytaj(PlikKopiiWojewodztw()), poPierwszym);

    WojewodztwoNr(0)->Powiat(1)->KodyPocztowe = QStringLiteral("58-500 58-506");
    ASSERT_TRUE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(PlikKopiiWojewodztw()), poDrugim);
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Model, PustaListaNicNieZapisuje)
{
    Zapisz(PlikWojewodztw(), "stare");
    delete Wojewodztwa;
    Wojewodztwa = nullptr;
    EXPECT_FALSE(ZachowajWojewodztwa());
    NowaListaWojewodztw();
    EXPECT_FALSE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(PlikWojewodztw()), QByteArray("stare"));
    EXPECT_FALSE(QFile::exists(PlikKopiiWojewodztw()));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(Model, NieudanaKopiaNieZapisujePlikuIZglaszaBladLZ)
{
    const QByteArray wzor = Wzorzec();
    Zapisz(PlikWojewodztw(), wzor);
    WczytajWojewodztwa();
    WojewodztwoNr(0)->Powiat(0)->Punkt = QPoint(1, 1);
    qor::mapa::UstawKopiowanieLZ([](const QString&, const QString&) { return qint64(-2); });
    EXPECT_FALSE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(PlikWojewodztw()), wzor);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0],
              QStringLiteral("Nie udało się zachować bazy!") + kCrLf + PlikWojewodztw() + kCrLf + QStringLiteral("Błąd biblioteki LZ -2"));
}

TEST_F(Model, KopiaKtorejNieDaSieUsunacNieZatrzymujeZapisu)
{
    Zapisz(PlikWojewodztw(), Wzorzec());
    WczytajWojewodztwa();
    ASSERT_TRUE(QDir().mkpath(PlikKopiiWojewodztw() + QStringLiteral("/zajete"))); // a folder in the copy's place
    WojewodztwoNr(1)->Nazwa = QStringLiteral("łódzkie2");
    EXPECT_TRUE(ZachowajWojewodztwa());
    EXPECT_TRUE(Czytaj(PlikWojewodztw()).contains("dzkie2"));
    EXPECT_TRUE(QFileInfo(PlikKopiiWojewodztw()).isDir());
}

TEST_F(Model, KopiaPustegoPlikuJestDobraKopia)
{
    Zapisz(PlikWojewodztw(), QByteArray());
    NowaListaWojewodztw();
    auto* w = new TWojewodztwo();
    w->Nazwa = QStringLiteral("lubuskie");
    Wojewodztwa->Add(w);
    EXPECT_TRUE(ZachowajWojewodztwa());
    EXPECT_EQ(Czytaj(PlikKopiiWojewodztw()), QByteArray());
    EXPECT_FALSE(Czytaj(PlikWojewodztw()).isEmpty());
}

TEST_F(Model, BrakujacyLubPustyPlikDajePustaMapeIKomunikat)
{
    const QString komunikat = QStringLiteral("Nie udało się odczytać informacji o nowych województwach!");
    struct Przypadek {
        const char* opis;
        bool istnieje;
        QByteArray zawartosc;
    };
    const Przypadek przypadki[] = {
        {"brak pliku", false, {}},
        {"pusta lista", true, Bajty().lista(0).b},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        odpowiadacz.wyczysc();
        QFile::remove(PlikWojewodztw());
        if (p.istnieje) Zapisz(PlikWojewodztw(), p.zawartosc);
        WczytajWojewodztwa();
        ASSERT_NE(Wojewodztwa, nullptr);
        EXPECT_EQ(LiczbaWojewodztw(), 0);
        ASSERT_FALSE(odpowiadacz.komunikaty().isEmpty());
        EXPECT_EQ(odpowiadacz.komunikaty().last(), komunikat);
    }
}

TEST_F(Model, UszkodzonyPlikZostawiaToCoSieWczytaloIZglaszaKomunikat)
{
    QByteArray b = Wzorzec();
    b.chop(40); // the last county is cut off
    Zapisz(PlikWojewodztw(), b);
    WczytajWojewodztwa();
    ASSERT_NE(Wojewodztwa, nullptr);
    EXPECT_TRUE(odpowiadacz.komunikaty().contains(QStringLiteral("Nie udało się odczytać informacji o nowych województwach!")));
    EXPECT_TRUE(QFile::exists(PlikWojewodztw()));
}

TEST_F(Model, OpisPowiatu)
{
    TWojewodztwo w;
    w.Nazwa = QStringLiteral("dolnośląskie");
    TPowiat ziemski;
    ziemski.Rodzaj = 1;
    ziemski.Nazwa = QStringLiteral("bolesławiecki");
    ziemski.Miasto = QStringLiteral("Bolesławiec");
    ziemski.Siedziba = QStringLiteral("Bolesławcu");
    TPowiat grodzki;
    grodzki.Rodzaj = 0;
    grodzki.Nazwa = QStringLiteral("Jelenia G.");
    grodzki.Miasto = QStringLiteral("Jelenia Góra");
    struct Przypadek {
        const TPowiat* p;
        TWojewodztwo* w;
        QString opis;
    };
    const Przypadek przypadki[] = {
        {&ziemski, &w, QStringLiteral("powiat bolesławiecki\r\nz siedzibą władz w Bolesławcu\r\nwojewództwo: dolnośląskie")},
        {&ziemski, nullptr, QStringLiteral("powiat bolesławiecki\r\nz siedzibą władz w Bolesławcu")},
        {&grodzki, &w, QStringLiteral("Jelenia Góra\r\nmiasto na prawach powiatu\r\nwojewództwo: dolnośląskie")},
        {&grodzki, nullptr, QStringLiteral("Jelenia Góra\r\nmiasto na prawach powiatu")},
        {nullptr, nullptr, QStringLiteral("-")},
    };
    for (const Przypadek& c : przypadki) {
        if (c.p) const_cast<TPowiat*>(c.p)->Wojewodztwo = c.w;
        EXPECT_EQ(OpisPowiatu(c.p), c.opis);
    }
}

TEST_F(Model, PrzyimekSiedziby)
{
    const std::pair<const char*, const char*> przypadki[] = {
        {"Wrocławiu", "we"}, {"Włocławku", "we"}, {"Wschowie", "we"}, {"Wrześni", "we"}, {"Fromborku", "we"}, {"Warszawie", "w"},
        {"Wadowicach", "w"}, {"Bolesławcu", "w"}, {"Łodzi", "w"},     {"W", "w"},        {"", "w"},
    };
    for (const auto& [miejscownik, przyimek] : przypadki)
        EXPECT_EQ(PrzyimekSiedziby(QString::fromUtf8(miejscownik)), QString::fromUtf8(przyimek)) << miejscownik;
}

TEST_F(Model, KolorPowiatuWedlugLegendy)
{
    TPowiat p;
    struct Przypadek {
        quint8 rodzaj;
        bool zaznaczony;
        QRgb kolor;
    };
    const Przypadek przypadki[] = {
        {0, false, qRgb(0, 255, 0)}, {1, false, qRgb(255, 255, 0)}, {0, true, qRgb(255, 0, 0)},
        {1, true, qRgb(255, 0, 0)},  {2, false, qRgb(0, 0, 0)},     {200, false, qRgb(255, 255, 0)},
    };
    for (const Przypadek& c : przypadki) {
        p.Rodzaj = c.rodzaj;
        p.Zaznaczony = c.zaznaczony;
        EXPECT_EQ(KolorPowiatu(&p), c.kolor) << int(c.rodzaj) << " " << c.zaznaczony;
    }
    EXPECT_EQ(KolorPowiatu(nullptr), qRgb(0, 0, 0));
    EXPECT_EQ(Legenda()[0].nazwa, QStringLiteral("powiat grodzki"));
    EXPECT_EQ(Legenda()[1].nazwa, QStringLiteral("powiat ziemski"));
    EXPECT_EQ(Legenda()[2].nazwa, QStringLiteral("granica powiatu"));
}

TEST_F(Model, KopiaLZKopiujePlikBezZmianIZglaszaBledyLiczbaUjemna)
{
    const QString zrodlo = sciezka(QStringLiteral("program/a.dat"));
    const QByteArray dane = QByteArray("\x00\x01LZ?\xff", 6).repeated(30000);
    Zapisz(zrodlo, dane);
    struct Przypadek {
        const char* opis;
        QString z, cel;
        qint64 wynik;
    };
    const Przypadek przypadki[] = {
        {"zwykły plik", zrodlo, sciezka(QStringLiteral("program/Kopia a.dat")), qint64(dane.size())},
        {"brak źródła", sciezka(QStringLiteral("program/brak.dat")), sciezka(QStringLiteral("program/b.dat")), -1},
        {"brak folderu celu", zrodlo, sciezka(QStringLiteral("nie/ma/c.dat")), -2},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        EXPECT_EQ(qor::mapa::KopiujLZ(c.z, c.cel), c.wynik);
        if (c.wynik > 0) EXPECT_EQ(Czytaj(c.cel), dane);
        else EXPECT_FALSE(QFile::exists(c.cel));
    }
}

TEST_F(Model, HakDanychMapyWczytujeDrzewoWKroku7)
{
    Zapisz(PlikWojewodztw(), Wzorzec());
    qor::WyczyscHaki();
    qor::mapa::ZarejestrujDaneMapy();
    delete Wojewodztwa;
    Wojewodztwa = nullptr;
    EXPECT_EQ(qor::UruchomStart(), qor::WynikStartu::Dalej);
    EXPECT_EQ(qor::PrzebiegStartu(), QStringList({QStringLiteral("dane mapy")}));
    EXPECT_EQ(LiczbaWojewodztw(), 2);
    qor::UruchomKoniec();
    qor::WyczyscHaki();
}

} // namespace
