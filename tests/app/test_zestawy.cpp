// Save-all and data sets on real list files: a round trip, sets with too few or missing files, a
// big copy opened as a set, a damaged archive and a full disk while opening, moving data files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "app/aplikacja.h"
#include "app/cab/qorcab.h"
#include "app/qorbackup.h"
#include "app/zestawy.h"
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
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
        UstawListeUruchomionych({});
        CurrentDataSet().clear();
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
    EXPECT_EQ(odpowiadacz.komunikaty()[0], QStringLiteral("Odczytano zestaw danych ") + z
                                               + QStringLiteral("\r\n- baz odczytanych: 6, brakowało 0 baz.\r\nCzy wyświetlić szczegółowy raport?"));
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
    EXPECT_TRUE(EventReport().contains(QStringLiteral("CABBER: ") + plikRodzaju(6) + QStringLiteral(" - nie było pliku w zestawie ") + szesc));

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
        if (z.pole(QStringLiteral("klucz")).toString().endsWith(QStringLiteral("przenies_") + nowy + QLatin1Char('/'))) kluczDziesieciuDni = true;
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
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));                  // change the data set?
    odpowiadacz.dodaj(nowy, QStringLiteral("wybierzPlik"));         // keep the current data here
    odpowiadacz.dodaj(drugi, QStringLiteral("wybierzPlik"));        // then open this one
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));                  // no report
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

} // namespace
