// Object lists: the list record in both forms, list operations, opening data lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/cichy_start.h"
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray obraz(tQorList& l, bool szeroki = false)
{
    tQorStream s;
    s.WideCounts = szeroki;
    l.Store(s);
    return s.Data();
}

template <class L = tQorList>
std::unique_ptr<L> wczytaj(const QByteArray& b, bool szeroki = false)
{
    auto l = std::make_unique<L>();
    tQorStream s(b);
    s.WideCounts = szeroki;
    l->Load(s);
    return l;
}

QStringList splash;
void zapamietajSplash(const QString& t) { splash << t; }

class Listy : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { RejestrujTypyPodstawowe(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        splash.clear();
        ObslugaSplash o;
        o.pokaz = zapamietajSplash;
        UstawObslugeSplash(o);
    }
    void zapiszPlik(const QString& p, const QByteArray& b)
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

TqorGenericItem* generyczny(const QString& s0, qint32 i0 = 0)
{
    auto* g = new TqorGenericItem;
    g->S[0] = s0;
    g->I[0] = i0;
    return g;
}

} // namespace

TEST_F(Listy, NarrowRecordsWrittenByHand)
{
    tQorList pusta;
    EXPECT_EQ(obraz(pusta).toHex(), QByteArray("000000000000"));
    tQorSortedList posortowana;
    posortowana.Duplicates = 1;
    EXPECT_EQ(obraz(posortowana).toHex(), QByteArray("00000000000001"));

    tQorList dwa;
    dwa.Add(new tQorObject);
    dwa.Add(new tQorObject);
    EXPECT_EQ(obraz(dwa).toHex(), hex("0200 0200 0000 6500 6500").toHex());

    auto l = wczytaj(hex("0200 0200 0000 6500 0000"));
    ASSERT_EQ(l->Count(), 2);
    EXPECT_NE(dynamic_cast<tQorObject*>(l->Items(0)), nullptr);
    EXPECT_EQ(l->Items(1), nullptr) << "an absent object is appended as none";
}

TEST_F(Listy, WideRecordsCarryTheCapacity)
{
    tQorList l;
    l.WideCounts = true;
    for (int i = 0; i < 5; ++i) l.Add(new tQorObject);
    // The capacity grew 0 -> 4 -> 8.
    EXPECT_EQ(obraz(l).toHex(), hex("05000000 08000000 00000000 6500 6500 6500 6500 6500").toHex());
    // The stream's flag makes every list in it wide, nested ones included.
    tQorList zewn;
    auto* wewn = new tQorList;
    wewn->Add(new tQorObject);
    zewn.Add(wewn);
    EXPECT_EQ(obraz(zewn, true).toHex(), hex("01000000 04000000 00000000 3200 01000000 04000000 00000000 6500").toHex());
    auto w = wczytaj(hex("01000000 63000000 07000000 6500"), true);
    EXPECT_EQ(w->Count(), 1) << "the second and third fields are ignored";
}

TEST_F(Listy, HeaderEdgeCases)
{
    auto ujemna = wczytaj(hex("FFFF 0000 0000 6500 6500"));
    EXPECT_EQ(ujemna->Count(), 0);

    // A count larger than the bytes can hold: the records that are there are read (nothing is
    // reserved from the claimed count), then the load fails as damaged.
    tQorList l;
    tQorStream s(hex("FF7F FF7F 0000 6500 6500"));
    EXPECT_THROW(l.Load(s), EReadError);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_LT(l.Capacity(), 100);
    tQorList w;
    w.WideCounts = true;
    tQorStream sw(hex("FFFFFF7F 00000000 00000000 6500"));
    EXPECT_THROW(w.Load(sw), EReadError);
    EXPECT_EQ(w.Count(), 1);
    EXPECT_LT(w.Capacity(), 100);

    // Cut inside the records: what was read before stays.
    tQorList c;
    tQorStream sc(hex("0300 0300 0000 6500 6500 C702 0300 61"));
    EXPECT_THROW(c.Load(sc), EReadError);
    EXPECT_EQ(c.Count(), 2);

    // Header shorter than six bytes.
    tQorStream sk(hex("0100 01"));
    tQorList k;
    EXPECT_THROW(k.Load(sk), EReadError);

    // The Duplicates byte may be missing at the end of the file.
    auto bez = wczytaj<tQorSortedList>(hex("0100 0100 0000 6500"));
    EXPECT_EQ(bez->Count(), 1);
    EXPECT_EQ(bez->Duplicates, 0);
}

TEST_F(Listy, ReservedHeaderFieldsWriteBackAsTheyWereRead)
{
    struct Przypadek {
        const char* opis;
        QByteArray obraz;
        bool szeroki;
    };
    const Przypadek przypadki[] = {
        {"narrow, second and third fields set", hex("0100 0500 0700 6500"), false},
        {"wide, a foreign capacity", hex("01000000 63000000 07000000 6500"), true},
    };
    for (const auto& p : przypadki) {
        auto l = wczytaj(p.obraz, p.szeroki);
        EXPECT_EQ(obraz(*l, p.szeroki).toHex(), p.obraz.toHex()) << p.opis;
        // Once the count changes the header is the list's own again.
        l->Add(new tQorObject);
        const QByteArray po = obraz(*l, p.szeroki);
        EXPECT_EQ(po.left(p.szeroki ? 12 : 6).toHex(), (p.szeroki ? hex("02000000 04000000 00000000") : hex("0200 0200 0000")).toHex())
            << p.opis;
    }
}

TEST_F(Listy, ItemsThatAreNeverWrittenAreNotCounted)
{
    tQorList l;
    l.Add(new tQorObject);
    auto* ukryty = new TqorGenericItem;
    ukryty->NoStore = true;
    l.Add(ukryty);
    l.Add(new tQorObject);
    const QByteArray b = obraz(l);
    EXPECT_EQ(b.toHex(), hex("0200 0200 0000 6500 6500").toHex());
    EXPECT_EQ(wczytaj(b)->Count(), 2);
}

TEST_F(Listy, NarrowListAbove32767ItemsCannotBeStored)
{
    tQorList l;
    for (int i = 0; i < 32768; ++i) l.Add(nullptr);
    tQorStream s;
    EXPECT_THROW(l.Store(s), ERangeError);
    l.WideCounts = true;
    tQorStream w;
    EXPECT_NO_THROW(l.Store(w));
    EXPECT_EQ(w.Size(), 12 + 2 * 32768);
}

TEST_F(Listy, LoadingAppendsAfterTheItemsAlreadyThere)
{
    tQorList l;
    l.Add(generyczny(QStringLiteral("pierwszy")));
    tQorStream s(hex("0100 0100 0000 6500"));
    l.Load(s);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_NE(dynamic_cast<TqorGenericItem*>(l.Items(0)), nullptr);
    EXPECT_EQ(typeid(*l.Items(1)), typeid(tQorObject));
}

TEST_F(Listy, NestedListsRoundTripByteForByte)
{
    // outer tQorList: a generic list (712) with one generic item and its Duplicates byte 05,
    // a sorted list (700) holding a plain list (50), and an absent object.
    // The generic item: S[0] = "abc", ten empty texts, 231 zero bytes of blocks.
    const QByteArray gen = hex("0300") + "abc" + QByteArray(20, '\0') + QByteArray(231, '\0');
    const QByteArray b = hex("0300 0300 0000") + hex("C802 0100 0100 0000 C702") + gen + hex("05") +
                         hex("BC02 0100 0100 0000 3200 0000 0000 0000 00") + hex("0000");
    auto l = wczytaj(b);
    ASSERT_EQ(l->Count(), 3);
    auto* g = dynamic_cast<tQorGenericLIst*>(l->Items(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Duplicates, 5);
    EXPECT_EQ(g->AtAs<TqorGenericItem>(0)->S[0], QStringLiteral("abc"));
    EXPECT_NE(dynamic_cast<tQorSortedList*>(l->Items(1)), nullptr);
    EXPECT_EQ(obraz(*l).toHex(), b.toHex());
}

TEST_F(Listy, IndexingAndIteration)
{
    tQorList l;
    for (int i = 0; i < 3; ++i) l.Add(generyczny(QString::number(i), i));
    EXPECT_EQ(l.ObjectAt(-1), nullptr);
    EXPECT_EQ(l.ObjectAt(3), nullptr);
    EXPECT_EQ(l.ObjectAt(2), l.Items(2));

    auto numer = [](tQorTrwaly* t) { return static_cast<TqorGenericItem*>(t)->I[0]; };
    QList<int> naprzod, wstecz, zadne;
    l.ForEach([&](tQorTrwaly* t) { naprzod << numer(t); }, 0);
    l.ForEach([&](tQorTrwaly* t) { wstecz << numer(t); }, 1);
    l.ForEach([&](tQorTrwaly* t) { zadne << numer(t); }, 2);
    EXPECT_EQ(naprzod, QList<int>({0, 1, 2}));
    EXPECT_EQ(wstecz, QList<int>({2, 1, 0}));
    EXPECT_TRUE(zadne.isEmpty());
    auto wiekszy = [&](tQorTrwaly* t) { return numer(t) >= 1; };
    EXPECT_EQ(l.FirstThat(wiekszy, 0), l.Items(1));
    EXPECT_EQ(l.FirstThat(wiekszy, 1), l.Items(2));
    EXPECT_EQ(l.FirstThat(wiekszy, 2), nullptr);
    int kontekst = 2;
    EXPECT_EQ(l.FirstThat(
                  0, [](void* k, tQorTrwaly* t) { return static_cast<TqorGenericItem*>(t)->I[0] == *static_cast<int*>(k); }, &kontekst),
              l.Items(2));

    // AtPut replaces the reference without freeing the old item.
    tQorTrwaly* stary = l.Items(0);
    l.AtPut(0, generyczny(QStringLiteral("nowy")));
    delete stary;

    l.Add(generyczny(QStringLiteral("1"), 1));
    EXPECT_TRUE(l.HasDuplicate(l.Items(1)));
    EXPECT_FALSE(l.HasDuplicate(l.Items(2)));
    tQorObject zwykly;
    EXPECT_FALSE(l.HasDuplicate(&zwykly));

    l.Add(nullptr);
    l.FreeAll();
    EXPECT_EQ(l.Count(), 0);
}

TEST_F(Listy, ReferenceKindIsReadOnFirstAccess)
{
    const QString plik = srodowisko().folderDanych() + QStringLiteral("/Kody.dat");
    zapiszPlik(plik, hex("0200 0200 0000 6500 6500 00"));
    tQorGenericLIst l;
    QString nazwa = QStringLiteral("Kody.dat");
    l.Open(9, nazwa);
    EXPECT_EQ(QFileInfo(nazwa).canonicalFilePath(), QFileInfo(plik).canonicalFilePath());
    EXPECT_TRUE(l.NotLoaded);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(splash.isEmpty());
    EXPECT_EQ(l.FirstThat([](tQorTrwaly*) { return true; }), nullptr) << "iteration does not read the file";
    EXPECT_TRUE(ReferenceLists().contains(&l));
    EXPECT_FALSE(UserLists().contains(&l));
    EXPECT_EQ(l.CountLoaded(), 2);
    EXPECT_FALSE(l.NotLoaded);
    ASSERT_EQ(splash.size(), 1);
    EXPECT_EQ(splash.first(), QStringLiteral("Odczytuję dane... ") + nazwa);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());

    l.Unload();
    EXPECT_TRUE(l.NotLoaded);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_NE(l.At(1), nullptr);
    EXPECT_EQ(l.Count(), 2);

    // A second Open does nothing.
    QString inna = QStringLiteral("inny.dat");
    l.Open(9, inna);
    EXPECT_EQ(inna, QStringLiteral("inny.dat"));
}

TEST_F(Listy, MissingUserFileIsCreatedAfterTheQuestion)
{
    Zegar::ustaw(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    struct Przypadek {
        bool cichy;
        int odpowiedz;
        int pytania;
        bool plik;
    };
    const Przypadek przypadki[] = {{false, 1, 1, true}, {false, 2, 1, false}, {true, 1, 0, false}};
    for (const auto& p : przypadki) {
        const QString plik = srodowisko().folderDanych() + QStringLiteral("/Faktury.dat");
        QFile::remove(plik);
        Rejestr::Usun(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Faktury"));
        Rejestr::Usun(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), QStringLiteral("tts_Faktury"));
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("uwaga"));
        UstawCichyStart(p.cichy);
        {
            tQorList l;
            QString nazwa;
            l.Open(5, nazwa);
            EXPECT_TRUE(UserLists().contains(&l));
            EXPECT_EQ(l.Kind, 5);
            const auto pytania = odpowiadacz.zapytania(QStringLiteral("uwaga"));
            ASSERT_EQ(pytania.size(), p.pytania);
            if (p.pytania) {
                EXPECT_EQ(pytania[0].pole(QStringLiteral("klucz")).toString(),
                          QStringLiteral("plikInit%1").arg(DzienNaLiczbe(QDate(2024, 1, 31))));
                EXPECT_EQ(pytania[0].pole(QStringLiteral("naglowek")).toString(),
                          nazwa + QStringLiteral(": Nie powiodła się inicjalizacja bazy danych. Zapewne pliku nie ma jeszcze na dysku."));
                EXPECT_EQ(pytania[0].pole(QStringLiteral("szczegoly")).toString(),
                          QStringLiteral("Plik danych zostanie teraz utworzony. Następnym razem zostanie odczytany automatycznie."));
            }
            EXPECT_EQ(QFileInfo::exists(plik), p.plik);
            if (p.plik) {
                QFile f(plik);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll().toHex(), QByteArray("000000000000"));
            }
        }
        EXPECT_TRUE(UserLists().isEmpty()) << "a destroyed list leaves its registry";
    }
}

TEST_F(Listy, UserKindIsLoadedAtOnce)
{
    const QString plik = srodowisko().folderDanych() + QStringLiteral("/Towary.dat");
    zapiszPlik(plik, hex("0100 0100 0000 6500"));
    tQorList l;
    QString nazwa = plik;
    l.Open(6, nazwa);
    EXPECT_FALSE(l.NotLoaded);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.FileName, nazwa);
    EXPECT_EQ(l.FileSize, 8);
    EXPECT_NE(l.FileDate, 0.0);
    EXPECT_TRUE(l.Save());
    tQorList bez;
    EXPECT_FALSE(bez.Save());
}

TEST_F(Listy, MissingReferenceFileAsksNothingAndCreatesNothing)
{
    tQorGenericLIst l;
    QString nazwa;
    l.Open(41, nazwa);
    EXPECT_EQ(nazwa, srodowisko().folderDanych() + QStringLiteral("/Miasta.dat"));
    EXPECT_FALSE(QFileInfo::exists(nazwa));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_TRUE(ReferenceLists().contains(&l));
    EXPECT_FALSE(l.NotLoaded);
    EXPECT_EQ(l.CountLoaded(), 0);
}
