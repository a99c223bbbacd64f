// Save-all and data sets on real list files: a round trip, sets with too few or missing files, a
// big copy opened as a set, a damaged archive and a full disk while opening, moving data files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <random>
#include <thread>

#include "app/aplikacja.h"
#include "app/cab/qorcab.h"
#include "app/qorbackup.h"
#include "app/uslugi.h"
#include "app/zamiana_plikow.h"
#include "app/zestawy.h"
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/limit_pliku.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString wartosc(const char* klucz, const QString& nazwa)
{
    return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(klucz), nazwa);
}

constexpr int kRodzaje[] = {1, 2, 3, 4, 5, 6};

class Zestawy : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        RejestrujTypyPodstawowe();
        for (auto& p : DataPaths()) p.clear();
        EventReport().clear();
        CurrentDataSet().clear();
        UstawieniaKopii() = TUstawieniaKopii();
        UstawieniaKopii().MaleKopie = false;
        UstawListeUruchomionych([] { return QStringList(); });
        program = QDir(srodowisko().folderDanych()).absolutePath() + QLatin1Char('/'); // the data folder
        // Six user-data lists of generic records, each in its kind's file.
        for (const int k : kRodzaje) {
            auto l = std::make_unique<tQorGenericLIst>();
            for (int i = 0; i < 40 * k; ++i) {
                auto* g = new TqorGenericItem;
                g->S[0] = QStringLiteral("Kontrahent %1 rodzaju %2 – Łódź").arg(i).arg(k);
                g->I[0] = i;
                g->D[0] = 45000 + i;
                l->Add(g);
            }
            const QString plik = program + DomyslnaNazwaPliku(k);
            ASSERT_TRUE(l->SaveToFile(plik, false));
            l->FreeAll();
            QString nazwa = plik;
            l->Open(k, nazwa);
            ASSERT_EQ(l->Count(), 40 * k);
            listy.push_back(std::move(l));
        }
        odpowiadacz.wyczysc();
    }
    void TearDown() override
    {
        listy.clear();
        test::SrodowiskoTestowe::TearDown();
    }
    QString plikRodzaju(int k) const { return program + DomyslnaNazwaPliku(k); }
    QMap<int, QByteArray> stan() const
    {
        QMap<int, QByteArray> m;
        for (const int k : kRodzaje) m[k] = czytaj(plikRodzaju(k));
        return m;
    }
    void zmienDane()
    {
        for (auto& l : listy) {
            auto* g = new TqorGenericItem;
            g->S[0] = QStringLiteral("nowy");
            l->Add(g);
            ASSERT_TRUE(l->Save());
        }
    }
    QString zestaw(const QString& nazwa, const QList<int>& rodzaje, const QStringList& inne = {})
    {
        TCABFile cab;
        cab.CABFile = sciezka(nazwa);
        for (const int k : rodzaje) cab.CABFileContents.Add(plikRodzaju(k));
        for (const QString& p : inne) cab.CABFileContents.Add(p);
        EXPECT_TRUE(cab.Create());
        return cab.CABFile;
    }
    std::vector<std::unique_ptr<tQorGenericLIst>> listy;
    QString program;
};

TEST_F(Zestawy, ZapisIOdczytZestawuOddajeTeSameBajty)
{
    const QString z = sciezka(QStringLiteral("Firma A.qor"));
    EXPECT_FALSE(SetCurrentDataSet(z)); // not there yet
    ASSERT_TRUE(SaveAll());
    EXPECT_EQ(wartosc(KluczZestawu, QStringLiteral("Zestaw danych")), z);
    EXPECT_EQ(TytulZZestawem(QStringLiteral("Okrevia"), z), QStringLiteral("Okrevia    [Firma A.qor]"));
    EXPECT_EQ(TytulZZestawem(QStringLiteral("Okrevia"), sciezka(QStringLiteral("brak.qor"))), QStringLiteral("Okrevia"));
    const auto zapisany = stan();
    if (QFileInfo::exists(QStringLiteral("/usr/bin/cabextract")))
        EXPECT_EQ(test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), z}).kod, 0);

    zmienDane();
    EXPECT_NE(stan(), zapisany);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // show the report
    EXPECT_FALSE(OpenDataSet(z));
    EXPECT_EQ(stan(), zapisany);
    for (size_t i = 0; i < listy.size(); ++i) EXPECT_EQ(listy[i]->Count(), 40 * kRodzaje[i]);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0],
              QStringLiteral("Odczytano zestaw danych ") + z +
                  QStringLiteral("\r\n- baz odczytanych: 6, brakowało 0 baz.\r\nCzy wyświetlić szczegółowy raport?"));
    const auto raport = odpowiadacz.zapytania(QStringLiteral("listaKomunikatow"));
    ASSERT_EQ(raport.size(), 1);
    EXPECT_EQ(raport[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Raport"));
    EXPECT_EQ(raport[0].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Raport odtwarzania"));
    EXPECT_TRUE(EventReport().contains(QStringLiteral("CABBER: Odtwarzamy zestaw danych ") + z));
    EXPECT_EQ(CurrentDataSet(), z);
    // The lists know their files again: the next save asks nothing.
    odpowiadacz.wyczysc();
    EXPECT_TRUE(listy[0]->Save());
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
    // No temporary file is left next to the data.
    for (const QString& n : QDir(program).entryList(QDir::Files | QDir::Hidden)) EXPECT_FALSE(n.startsWith(u'.')) << n.toStdString();
}

TEST_F(Zestawy, BezZestawuZapisujeListyIPustaWartosc)
{
    zmienDane();
    const auto przed = stan();
    ASSERT_TRUE(SaveAll());
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(Rejestr::Czytaj(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczZestawu), QStringLiteral("Zestaw danych")).isValid());
    EXPECT_TRUE(wartosc(KluczZestawu, QStringLiteral("Zestaw danych")).isEmpty());
    EXPECT_TRUE(QDir(sciezka(QString())).entryList({QStringLiteral("*.qor")}, QDir::Files).isEmpty());
}

TEST_F(Zestawy, PiecWpisowToZlyZestawSzescDobryBrakujacyPlikOproznia)
{
    const QString piec = zestaw(QStringLiteral("piec.qor"), {1, 2, 3, 4, 5});
    const auto przed = stan();
    OpenDataSet(piec);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].endsWith(QStringLiteral("\r\nTen zestaw jest pusty lub o złym formacie!")));
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(CurrentDataSet().isEmpty());

    // Six entries, but the file of kind 6 is missing (another file in its place).
    const QString inny = sciezka(QStringLiteral("inne/notatki.txt"));
    QDir().mkpath(QFileInfo(inny).absolutePath());
    ASSERT_TRUE(ZapiszPlikBezpiecznie(inny, "x"));
    const QString szesc = zestaw(QStringLiteral("szesc.qor"), {1, 2, 3, 4, 5}, {inny});
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // no report
    const WynikOtwarciaZestawu w = OtworzZestaw(szesc);
    EXPECT_TRUE(w.otwarty);
    EXPECT_EQ(w.odczytane, 5);
    EXPECT_EQ(w.brakujace, 1);
    EXPECT_EQ(listy[5]->Count(), 0);
    EXPECT_EQ(listy[0]->Count(), 40);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].contains(QStringLiteral("- baz odczytanych: 5, brakowało 1 baz.")));
    EXPECT_TRUE(EventReport().contains(QStringLiteral("CABBER: ") + plikRodzaju(6) + QStringLiteral(" - nie było pliku w zestawie ") +
                                       szesc));

    // A set with another number of files than the lists asks first; "no" stops with a message.
    const QString siedem = zestaw(QStringLiteral("siedem.qor"), {1, 2, 3, 4, 5, 6}, {inny});
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    EXPECT_FALSE(OtworzZestaw(siedem).otwarty);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 2);
    EXPECT_EQ(odpowiadacz.komunikaty()[0], QStringLiteral("Dotychczas używany zestaw baz zawierał 6 plików, ten który próbujesz otworzyć "
                                                          "zawiera plików 7.\r\nCzy chcesz użyć takiego zestawu danych? Bazy, których nie "
                                                          "będzie w zestawie, zostaną utworzone jako puste."));
    EXPECT_EQ(odpowiadacz.komunikaty()[1], QStringLiteral("%Przerwano zmianę zestawu danych."));
}

TEST_F(Zestawy, DuzaKopiaOtwieraSieJakoZestaw)
{
    const auto zapisany = stan();
    ASSERT_TRUE(ZrobDuzaKopie(QString(), QString(), false, false, false));
    zmienDane();
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // use a set with more files (settings file)
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // no report
    const WynikOtwarciaZestawu w = OtworzZestaw(OstatniaDuzaKopia());
    EXPECT_TRUE(w.otwarty);
    EXPECT_EQ(w.odczytane, 6);
    EXPECT_EQ(stan(), zapisany);
}

TEST_F(Zestawy, UszkodzoneArchiwumIPelnyDyskNieRuszajaObecnychPlikow)
{
    const QString z = zestaw(QStringLiteral("dobry.qor"), {1, 2, 3, 4, 5, 6});
    zmienDane();
    const auto obecny = stan();
    // Damaged: bytes in the middle of the data blocks changed.
    QByteArray b = czytaj(z);
    for (qsizetype i = b.size() / 2; i < b.size() / 2 + 64; ++i) b[i] = char(b[i] ^ 0x5A);
    const QString zly = sciezka(QStringLiteral("zly.qor"));
    ASSERT_TRUE(ZapiszPlikBezpiecznie(zly, b));
    odpowiadacz.wyczysc();
    EXPECT_FALSE(OtworzZestaw(zly).otwarty);
    EXPECT_EQ(stan(), obecny);
    for (size_t i = 0; i < listy.size(); ++i) EXPECT_EQ(listy[i]->Count(), 40 * kRodzaje[i] + 1);
    ASSERT_FALSE(odpowiadacz.komunikaty().isEmpty());
    EXPECT_TRUE(odpowiadacz.komunikaty().last().contains(QStringLiteral("Obecne pliki danych zostały bez zmian.")))
        << odpowiadacz.komunikaty().last().toStdString();

    // A full disk: the largest file cannot be written.
    {
        test::LimitRozmiaruPliku limit(4000);
        ASSERT_TRUE(limit.ok());
        odpowiadacz.wyczysc();
        EXPECT_FALSE(OtworzZestaw(z).otwarty);
    }
    EXPECT_EQ(stan(), obecny);
    for (const QString& n : QDir(program).entryList(QDir::Files | QDir::Hidden)) EXPECT_FALSE(n.startsWith(u'.')) << n.toStdString();
}

TEST_F(Zestawy, PrzenoszeniePlikowDanych)
{
    // To the folder where the files are: only the first question.
    MoveDataFiles(program);
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Czy przenieść wszystkie bazy do tego katalogu?\r\n")));

    const QString nowy = sciezka(QStringLiteral("nowe dane"));
    QDir().mkpath(nowy);
    ASSERT_TRUE(ZapiszPlikBezpiecznie(nowy + QStringLiteral("/Towary.dat"), "zajęte")); // kind 6: the name is taken
    const auto przed = stan();
    odpowiadacz.wyczysc();
    MoveDataFiles(nowy);
    for (const int k : {1, 2, 3, 4, 5}) {
        const QString cel = nowy + QLatin1Char('/') + DomyslnaNazwaPliku(k);
        EXPECT_EQ(czytaj(cel), przed[k]) << k;
        EXPECT_FALSE(QFileInfo::exists(plikRodzaju(k))) << k;
        EXPECT_EQ(DataPaths()[k], cel);
        EXPECT_EQ(FindOpenList(k)->FileName, cel);
        EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), NazwaWartosciRodzaju(k)), cel);
        EXPECT_EQ(Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), NazwaWartosciRodzaju(k)), cel);
    }
    // The taken name: nothing overwritten, the source and its registry value stay.
    EXPECT_EQ(czytaj(nowy + QStringLiteral("/Towary.dat")), QByteArray("zajęte"));
    EXPECT_EQ(czytaj(plikRodzaju(6)), przed[6]);
    EXPECT_EQ(DataPaths()[6], plikRodzaju(6));
    EXPECT_TRUE(odpowiadacz.komunikaty().join(u'|').contains(QStringLiteral("Nie udało się przenieść pliku.")));
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("uwaga"));
    bool kluczDziesieciuDni = false;
    for (const auto& z : pytania)
        if (z.pole(QStringLiteral("klucz")).toString().endsWith(QStringLiteral("przenies_") + nowy + QLatin1Char('/')))
            kluczDziesieciuDni = true;
    EXPECT_TRUE(kluczDziesieciuDni);

    try {
        MoveDataFiles(sciezka(QStringLiteral("nie ma")));
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_TRUE(e.tekst().endsWith(QStringLiteral("\r\nTen katalog nie istnieje!")));
    }
}

TEST_F(Zestawy, ZmianaZestawuZachowujeObecneDaneIOtwieraWybrany)
{
    const QString drugi = zestaw(QStringLiteral("drugi.qor"), {1, 2, 3, 4, 5, 6});
    zmienDane();
    const auto obecny = stan();
    const QString nowy = sciezka(QStringLiteral("Mój zestaw danych.qor"));
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));           // change the data set?
    odpowiadacz.dodaj(nowy, QStringLiteral("wybierzPlik"));  // keep the current data here
    odpowiadacz.dodaj(drugi, QStringLiteral("wybierzPlik")); // then open this one
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));           // no report
    EXPECT_TRUE(SwitchDataSet());
    const auto wybory = odpowiadacz.zapytania(QStringLiteral("wybierzPlik"));
    ASSERT_EQ(wybory.size(), 2);
    EXPECT_EQ(wybory[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Zapisz zestaw danych"));
    EXPECT_EQ(wybory[0].pole(QStringLiteral("nazwa")).toString(), QStringLiteral("Mój zestaw danych.qor"));
    EXPECT_EQ(wybory[0].pole(QStringLiteral("filtr")).toString(), QStringLiteral("Zestawy danych qor|*.qor|Kopie zapasowe CAB|*.cab"));
    EXPECT_EQ(wybory[1].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Odczytaj zestaw danych"));
    EXPECT_EQ(CurrentDataSet(), drugi);
    EXPECT_TRUE(EventReport().contains(QStringLiteral("CABBER: Zamykamy zestaw danych ") + nowy));
    // The kept set holds the data from before the switch.
    TCABFile cab;
    cab.CABFile = nowy;
    cab.ReadContents();
    cab.TargetPath = sciezka(QStringLiteral("sprawdzenie"));
    QDir().mkpath(cab.TargetPath);
    for (const int k : kRodzaje) {
        ASSERT_TRUE(cab.Extract(DomyslnaNazwaPliku(k)));
        EXPECT_EQ(czytaj(cab.TargetPath + QLatin1Char('/') + DomyslnaNazwaPliku(k)), obecny[k]) << k;
    }

    // Cancelled save dialog, and other programs of the maker still running.
    CurrentDataSet().clear();
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wybierzPlik"));
    try {
        KeepCurrentData();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("%Zapisz zestaw danych: Nie wybrano lokalizacji."));
    }
    const QString pomocnik = QStringLiteral(OKREVIA_BIN_DIR "/pomocnik_instancji");
    if (QFileInfo::exists(pomocnik)) {
        UstawListeUruchomionych([&] { return QStringList{pomocnik}; });
        odpowiadacz.wyczysc();
        odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // do not go on while it runs
        try {
            KeepCurrentData();
            ADD_FAILURE();
        } catch (const Blad& e) {
            EXPECT_TRUE(e.tekst().contains(QStringLiteral("Nie mogę przełączyć zestawu danych")));
        }
    }
}

// Files under the data files' names but not lists of their kinds, and sets that hold nothing of
// this program: refused with the reason, every file and list as it was, no temporary file left.
TEST_F(Zestawy, NieczytelnyLubObcyZestawNieZmieniaNiczego)
{
    zmienDane();
    const auto obecny = stan();
    const QString obce = sciezka(QStringLiteral("obce"));
    QDir().mkpath(obce);
    auto plikW = [&](const QString& nazwa, const QByteArray& dane) {
        const QString p = obce + QLatin1Char('/') + nazwa;
        EXPECT_TRUE(ZapiszPlikBezpiecznie(p, dane));
        return p;
    };
    struct Przypadek {
        const char* nazwa;
        QList<int> dobre;          // kinds whose real file goes in
        QMap<int, QByteArray> zle; // kinds whose entry holds these bytes
        QStringList inne;          // names of other files (not of any kind)
        const char* wTresci;       // what the message names
    };
    const QByteArray smieci("\0garbage", 8);
    const Przypadek przypadki[] = {
        {"wszystkie sześć to śmieci",
         {},
         {{1, smieci}, {2, smieci}, {3, smieci}, {4, smieci}, {5, smieci}, {6, smieci}},
         {},
         "nie jest czytelną bazą danych"},
        {"jeden plik to śmieci", {1, 2, 3, 4, 5}, {{6, smieci}}, {}, "Towary.dat"},
        {"pusty wpis", {1, 2, 3, 4, 6}, {{5, QByteArray()}}, {}, "Faktury.dat"},
        {"żaden wpis nie jest plikiem danych",
         {},
         {},
         {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"},
         "nie zawiera żadnego pliku danych"},
    };
    int n = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QStringList inne;
        const QString folder = obce + QStringLiteral("/%1").arg(n);
        QDir().mkpath(folder);
        for (auto it = p.zle.begin(); it != p.zle.end(); ++it) {
            inne << folder + QLatin1Char('/') + DomyslnaNazwaPliku(it.key());
            EXPECT_TRUE(ZapiszPlikBezpiecznie(inne.last(), it.value()));
        }
        for (const QString& nazwa : p.inne) inne << plikW(nazwa, "tekst");
        const QString z = zestaw(QStringLiteral("zly%1.qor").arg(n++), p.dobre, inne);
        QString blad;
        const WynikOtwarciaZestawu w = OtworzZestaw(z, false, &blad, true);
        EXPECT_FALSE(w.otwarty);
        EXPECT_TRUE(blad.contains(QString::fromUtf8(p.wTresci))) << blad.toStdString();
        EXPECT_EQ(stan(), obecny);
        for (size_t i = 0; i < listy.size(); ++i) EXPECT_EQ(listy[i]->Count(), 40 * kRodzaje[i] + 1);
        EXPECT_TRUE(CurrentDataSet().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(PlikDziennikaZamiany()));
        for (const QString& f : QDir(program).entryList(QDir::Files | QDir::Hidden)) EXPECT_FALSE(f.startsWith(u'.')) << f.toStdString();
    }
    // The qor tool (in a root of its own, without these lists) refuses the set with an error status.
    if (test::JestQor()) {
        const QString z = sciezka(QStringLiteral("zly0.qor"));
        const test::WynikProgramu r = test::UruchomQor({QStringLiteral("zestaw"), QStringLiteral("otworz"), z,
                                                        QStringLiteral("--inna-liczba-plikow")});
        EXPECT_NE(r.kod, 0) << r.wyjscie.toStdString();
        EXPECT_TRUE(r.bledy.startsWith(QStringLiteral("qor: ") + z)) << r.bledy.toStdString();
        EXPECT_FALSE(r.wyjscie.contains(QStringLiteral("odczytane"))) << r.wyjscie.toStdString();
    }
}

TEST_F(Zestawy, BrakujacyRodzajZapisanyJakoPustaLista)
{
    const QString piec = zestaw(QStringLiteral("bez szostego.qor"), {1, 2, 3, 4, 5}, {[&] {
                                    const QString p = sciezka(QStringLiteral("inne/notatki.txt"));
                                    QDir().mkpath(QFileInfo(p).absolutePath());
                                    EXPECT_TRUE(ZapiszPlikBezpiecznie(p, "x"));
                                    return p;
                                }()});
    const QByteArray przed = czytaj(plikRodzaju(6));
    QString blad;
    const WynikOtwarciaZestawu w = OtworzZestaw(piec, false, &blad, true);
    ASSERT_TRUE(w.otwarty) << blad.toStdString();
    EXPECT_EQ(w.brakujace, 1);
    // The file holds the empty list now, as the list in memory: the next save or set cannot
    // carry the previous set's data along.
    EXPECT_NE(czytaj(plikRodzaju(6)), przed);
    tQorGenericLIst l;
    ASSERT_TRUE(l.LoadFromFile(plikRodzaju(6), false));
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(listy[5]->Count(), 0);
    EXPECT_EQ(listy[5]->FileName, plikRodzaju(6));
    EXPECT_EQ(wartosc(KluczZestawu, QStringLiteral("Zestaw danych")), piec); // current at once
}

// Opens killed at random moments: after the next start every file comes from one set, and no
// temporary file or journal is left.
TEST_F(Zestawy, ZabiteOtwieraniaZostawiajaJedenZestaw)
{
    // Two sets of large lists, so that an open takes a while.
    QMap<int, QByteArray> a, b;
    QString zestawA, zestawB;
    for (const char litera : {'A', 'B'}) {
        for (size_t i = 0; i < listy.size(); ++i) {
            listy[i]->FreeAll();
            for (int j = 0; j < 1500 * kRodzaje[i]; ++j) {
                auto* g = new TqorGenericItem;
                g->S[0] = QStringLiteral("Zestaw %1, rekord %2 – zażółć gęślą jaźń").arg(QLatin1Char(litera)).arg(j);
                g->I[0] = j;
                listy[i]->Add(g);
            }
            ASSERT_TRUE(listy[i]->SaveToFile(plikRodzaju(kRodzaje[i]), false));
        }
        (litera == 'A' ? a : b) = stan();
        (litera == 'A' ? zestawA : zestawB) = zestaw(QStringLiteral("%1.qor").arg(QLatin1Char(litera)), {1, 2, 3, 4, 5, 6});
    }
    // Now set B is on disk. One open uninterrupted gives the time scale.
    auto otworzWDziecku = [&](const QString& z) {
        const pid_t d = ::fork();
        if (d == 0) {
            QString blad;
            const bool ok = OtworzZestaw(z, false, &blad, true).otwarty;
            ::_exit(ok ? 0 : 3);
        }
        return d;
    };
    const auto t0 = std::chrono::steady_clock::now();
    {
        const pid_t d = otworzWDziecku(zestawA);
        ASSERT_GT(d, 0);
        int st = 0;
        ::waitpid(d, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    const auto czas = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(stan(), a);
    std::mt19937 los(20270103);
    int zabite = 0, mieszane = 0;
    for (int proba = 0; proba < 50; ++proba) {
        const bool naA = stan() == a;
        const pid_t d = otworzWDziecku(naA ? zestawB : zestawA);
        ASSERT_GT(d, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, czas * 11 / 10)(los)));
        ::kill(d, SIGKILL);
        int st = 0;
        ::waitpid(d, &st, 0);
        if (WIFSIGNALED(st)) ++zabite;
        // The next start.
        DokonczPrzerwaneZamiany({program});
        const auto teraz = stan();
        if (teraz != a && teraz != b) ++mieszane;
        EXPECT_FALSE(QFileInfo::exists(PlikDziennikaZamiany())) << proba;
        for (const QString& f : QDir(program).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(f.startsWith(u'.')) << proba << " " << f.toStdString();
    }
    EXPECT_EQ(mieszane, 0);
    EXPECT_GT(zabite, 10); // most kills hit an open under way
}

// "Zmień zestaw danych" is offered only by a program that holds user data; without them the
// switch says why instead of packing an archive of nothing.
TEST_F(Zestawy, ZmianaZestawuTylkoGdySaDane)
{
    const QString usluga = QString::fromUtf16(usluga::ZmienZestawDanych);
    for (const bool zDanymi : {true, false}) {
        SCOPED_TRACE(zDanymi ? "z danymi" : "bez danych");
        if (!zDanymi) listy.clear();
        EXPECT_EQ(SaDaneZestawu(), zDanymi);
        WyczyscHaki();
        ZarejestrujZestawyDanych();
        ASSERT_EQ(UruchomStart(), WynikStartu::Dalej);
        EXPECT_EQ(JestUsluga(usluga), zDanymi);
        UruchomKoniec();
        WyczyscHaki();
    }
    try {
        SwitchDataSet();
        ADD_FAILURE();
    } catch (const Blad& e) {
        EXPECT_EQ(e.tekst(), QStringLiteral("%Ten program nie przechowuje danych, które można zapisać w zestawie danych."));
    }
    QString blad;
    EXPECT_FALSE(SpakujZestaw(sciezka(QStringLiteral("nic.qor")), &blad));
    EXPECT_EQ(blad, QStringLiteral("Nie ma żadnych plików danych do zapisania w zestawie."));
    EXPECT_FALSE(QFileInfo::exists(sciezka(QStringLiteral("nic.qor"))));
}

// "qor zestaw zapisz" with an unreadable data file says so and copies nothing anywhere: not into
// its current folder, not next to the data.
TEST_F(Zestawy, QorZestawZNieczytelnymPlikiemNieZostawiaKopii)
{
    if (!test::JestQor()) GTEST_SKIP() << "bez programu qor";
    ASSERT_TRUE(ZapiszPlikBezpiecznie(plikRodzaju(2), QByteArray("\0garbage", 8)));
    QTemporaryDir biezacy;
    const QString poprzedni = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(biezacy.path()));
    const QString z = sciezka(QStringLiteral("zapis.qor"));
    const test::WynikProgramu r = test::UruchomQor({QStringLiteral("zestaw"), QStringLiteral("zapisz"), z},
                                                   {{QStringLiteral("QOR_ROOT"), QDir(sciezka(QString())).absolutePath()}});
    QDir::setCurrent(poprzedni);
    EXPECT_EQ(r.kod, 1) << r.bledy.toStdString();
    EXPECT_TRUE(r.bledy.contains(QStringLiteral("nie mogę odczytać pliku danych"))) << r.bledy.toStdString();
    EXPECT_TRUE(QDir(biezacy.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(biezacy.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    EXPECT_TRUE(QDir(program).entryList({QStringLiteral("_akz_*")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(z));
}

} // namespace
