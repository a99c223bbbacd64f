// The backup options without a window (ModelOpcjiKopii): the settings shown and taken over, the
// folder menu, the controls' enabled rules and the links of the restore list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include "app/aplikacja.h"
#include "app/cab/qorcab.h"
#include "app/model_opcji_kopii.h"
#include "app/odtwarzanie.h"
#include "app/qorbackup.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

QString wartosc(const QString& nazwa) { return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczKopii), nazwa); }

class OpcjeKopii : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        UstawieniaKopii() = TUstawieniaKopii();
        UstawListeUruchomionych([] { return QStringList(); });
        UstawKoniecPoOdtworzeniu([this] { ++zakonczenia; });
        dokumenty = QDir(srodowisko().folderDokumentow()).absolutePath() + QLatin1Char('/');
        QDir().mkpath(dokumenty);
        const QString plik = sciezka(QStringLiteral("dane/Kontrahenci.dat"));
        QDir().mkpath(QFileInfo(plik).absolutePath());
        ASSERT_TRUE(ZapiszPlikBezpiecznie(plik, "kontrahenci"));
        TCABFile cab;
        cab.CABFile = dokumenty + QStringLiteral("qorKopiaZapasowa_20240130_101500.qor");
        cab.CABFileContents.Add(plik);
        ASSERT_TRUE(cab.Create());
        archiwum = cab.CABFile;
    }
    QString dokumenty, archiwum;
    int zakonczenia = 0;
};

TEST_F(OpcjeKopii, WczytajPokazujeUstawieniaUsuwania)
{
    struct Przypadek {
        const char* automatycznie;
        const char* zapytaj;
        ModelOpcjiKopii::Usuwanie usuwanie;
        bool starszeNizWlaczone;
    };
    const Przypadek przypadki[] = {
        {"TAK", "NIE", ModelOpcjiKopii::Usuwanie::Automatycznie, true},
        {"NIE", "TAK", ModelOpcjiKopii::Usuwanie::Zapytaj, true},
        {"NIE", "NIE", ModelOpcjiKopii::Usuwanie::NieUsuwaj, false},
        {"TAK", "TAK", ModelOpcjiKopii::Usuwanie::Automatycznie, true}, // "automatycznie" wins
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.automatycznie) + "/" + p.zapytaj);
        const QString k = QString::fromUtf8(KluczKopii);
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QStringLiteral("Kasuj duże kopie automatycznie"),
                        QString::fromUtf8(p.automatycznie));
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QStringLiteral("Kasuj duże kopie zapytaj"), QString::fromUtf8(p.zapytaj));
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QStringLiteral("Duże kopie co dni"), QStringLiteral("7"));
        ModelOpcjiKopii m;
        m.Wczytaj();
        EXPECT_EQ(m.UsuwanieDuzych, p.usuwanie);
        EXPECT_EQ(m.DuzeStarszeNizWlaczone(), p.starszeNizWlaczone);
        EXPECT_EQ(m.DuzeKopieCoDni, 7);
        EXPECT_EQ(m.Lokalizacja, FolderKopii());
        EXPECT_TRUE(m.KopiaPrzedOdtworzeniem);
    }
}

TEST_F(OpcjeKopii, PrzejmijZapisujeWartosci)
{
    ModelOpcjiKopii m;
    m.Wczytaj();
    m.Lokalizacja = sciezka(QStringLiteral("kopie"));
    m.DuzeKopieCoDni = 10;
    m.UsuwanieDuzych = ModelOpcjiKopii::Usuwanie::NieUsuwaj;
    m.DuzeStarszeNiz = 0; // at least one day
    m.MaleAutomatycznie = true;
    m.Przejmij();
    EXPECT_EQ(wartosc(QStringLiteral("Duże kopie co dni")), QStringLiteral("10"));
    EXPECT_EQ(wartosc(QStringLiteral("Kasuj duże kopie automatycznie")), QStringLiteral("NIE"));
    EXPECT_EQ(wartosc(QStringLiteral("Kasuj duże kopie zapytaj")), QStringLiteral("NIE"));
    EXPECT_EQ(wartosc(QStringLiteral("Kasuj duże kopie po dniach")), QStringLiteral("1"));
    EXPECT_EQ(wartosc(QStringLiteral("Kasuj małe kopie automatycznie")), QStringLiteral("TAK"));
    EXPECT_EQ(wartosc(QStringLiteral("Ścieżka kopii zapasowych")), sciezka(QStringLiteral("kopie")) + QLatin1Char('/'));
    // The rules of the controls follow the values.
    m.DuzeKopie = false;
    EXPECT_FALSE(m.DuzeOpcjeWlaczone());
    EXPECT_FALSE(m.DuzeStarszeNizWlaczone());
    m.MaleKopie = true;
    EXPECT_TRUE(m.MaleStarszeNizWlaczone());
    m.MaleAutomatycznie = false;
    EXPECT_FALSE(m.MaleStarszeNizWlaczone());
}

TEST_F(OpcjeKopii, MenuFolderow)
{
    const QStringList p = ModelOpcjiKopii::PozycjeMenu();
    ASSERT_EQ(p.size(), 5);
    EXPECT_TRUE(p[1].isEmpty()); // the separator
    EXPECT_EQ(p[ModelOpcjiKopii::DomyslnaPozycjaMenu], FolderKopii());
    for (const QString& f : p)
        if (!f.isEmpty()) EXPECT_TRUE(f.endsWith(QLatin1Char('/'))) << f.toStdString();
}

// The links of the restore list: "Sprawdź", "Usuń" (asked; the list changes only after a "Tak"),
// and "Odtwórz z tej kopii", which takes the values over first.
TEST_F(OpcjeKopii, LinkiListyKopii)
{
    ModelOpcjiKopii m;
    m.Wczytaj();
    const QStringList linie = m.LinieListy();
    ASSERT_EQ(linie.size(), 1);
    EXPECT_TRUE(linie[0].contains(QStringLiteral("href=\"sprawdz|") + archiwum + QStringLiteral("\">Sprawdź</a>")));
    QSignalSpy zmiany(&m, &ModelOpcjiKopii::listaZmieniona);

    m.KliknijLink(QString::fromLatin1(LinkSprawdzKopie) + archiwum);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Kopia zapasowa jest poprawna.\r\nLiczba plików: 1")))
        << odpowiadacz.komunikaty()[0].toStdString();

    QString pokazane;
    UstawOknoOdtwarzania([&](const QString& a) {
        pokazane = a;
        return true;
    });
    m.KopiaPrzedOdtworzeniem = false;
    m.DuzeKopieCoDni = 3;
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // try the restore?
    odpowiadacz.dodaj(2, QStringLiteral("uwaga")); // no copy first
    odpowiadacz.dodaj(1, QStringLiteral("uwaga")); // "zamknę teraz program"
    m.KliknijLink(archiwum);
    EXPECT_EQ(pokazane, archiwum);
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_EQ(wartosc(QStringLiteral("Duże kopie co dni")), QStringLiteral("3"));
    EXPECT_EQ(SzukajKopii().size(), 1); // no safety copy was asked for

    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(2, QStringLiteral("uwaga"));
    m.KliknijLink(QString::fromLatin1(LinkUsunKopie) + archiwum);
    EXPECT_TRUE(QFileInfo::exists(archiwum));
    EXPECT_EQ(zmiany.count(), 0);
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    m.KliknijLink(QString::fromLatin1(LinkUsunKopie) + archiwum);
    EXPECT_FALSE(QFileInfo::exists(archiwum));
    EXPECT_EQ(zmiany.count(), 1);
    EXPECT_TRUE(m.LinieListy().isEmpty());
}

} // namespace
