// The list of all towns and communes: its lines and attached objects, what confirming a line
// selects, and "miastagminy.dat" written on every run in Windows-1250 with CR LF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <QDir>
#include <QFile>

#include "map/miastagminy.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "persistence/okna.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

const QString CRLF = QStringLiteral("\r\n");

struct OknoTestowe : OknoListyMiast {
    TListaWyboru lista{QStringLiteral("pdMiastaGminy"), QStringLiteral("Lista miast i gmin"), QStringLiteral("OK"),
                       QStringLiteral("Zamknij"), false};
    QList<ObiektMapy> wybrane;
    TListaWyboru& ListaMiastIGmin() override { return lista; }
    void WybierzWLu(const ObiektMapy& o) override { wybrane.append(o); }
};

class ListaMiastIGmin : public qor::test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        QDir().mkpath(qor::srodowisko().folderProgramu());
        NowaListaWojewodztw();
        lodzkie = new TWojewodztwo;
        lodzkie->Nazwa = QStringLiteral("łódzkie");
        Wojewodztwa->Add(lodzkie);
        lodz = Dodaj(lodzkie, 0, "Łódź", "Łódź", "Łódź\r\n", "");
        zgierz = Dodaj(lodzkie, 1, "zgierski", "Zgierz", "Zgierz\r\nOzorków\r\nStryków\r\n", "Parzęczew\r\nStryków\r\n");
        opolskie = new TWojewodztwo;
        opolskie->Nazwa = QStringLiteral("opolskie");
        Wojewodztwa->Add(opolskie);
        pusty = Dodaj(opolskie, 1, "pusty", "Pustków", "", "");
    }
    void TearDown() override
    {
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    static TPowiat* Dodaj(TWojewodztwo* w, quint8 rodzaj, const char* nazwa, const char* miasto, const char* miasta, const char* gminy)
    {
        auto* p = new TPowiat;
        p->Rodzaj = rodzaj;
        p->Nazwa = QString::fromUtf8(nazwa);
        p->Miasto = QString::fromUtf8(miasto);
        p->Miasta = QString::fromUtf8(miasta);
        p->Gminy = QString::fromUtf8(gminy);
        return w->DodajPowiat(p);
    }
    QByteArray Plik() const
    {
        QFile f(QDir(qor::srodowisko().folderDanych()).filePath(QStringLiteral("miastagminy.dat")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak pliku)");
    }

    TWojewodztwo *lodzkie = nullptr, *opolskie = nullptr;
    TPowiat *lodz = nullptr, *zgierz = nullptr, *pusty = nullptr;
};

TEST_F(ListaMiastIGmin, LinieIIchObiekty)
{
    const QList<LiniaListy> linie = LinieMiastIGmin();
    const QList<LiniaListy> oczekiwane = {
        {"- województwo łódzkie -", {lodzkie, nullptr}},
        {"--- powiat Łódź -", {nullptr, lodz}},
        {"- Łódź (siedziba starosty) -", {nullptr, lodz}},
        {"miasta: Łódź", {}},
        {"--- powiat zgierski -", {nullptr, zgierz}},
        {"- Zgierz (siedziba starosty) -", {nullptr, zgierz}},
        {"miasta: Zgierz, Ozorków, Stryków", {}}, // labelled, no separator at the end
        {"gminy: Parzęczew, Stryków", {}},
        {"- województwo opolskie -", {opolskie, nullptr}},
        {"--- powiat pusty -", {nullptr, pusty}}, // empty towns and communes: two lines only
        {"- Pustków (siedziba starosty) -", {nullptr, pusty}},
    };
    ASSERT_EQ(linie.size(), oczekiwane.size());
    for (qsizetype i = 0; i < linie.size(); ++i) {
        EXPECT_EQ(linie[i].tekst, oczekiwane[i].tekst) << i;
        EXPECT_TRUE(linie[i].obiekt == oczekiwane[i].obiekt) << i;
    }
}

TEST_F(ListaMiastIGmin, PotwierdzonaLiniaWybieraJejObiekt)
{
    struct {
        int indeks;
        ObiektMapy obiekt;
    } przypadki[] = {
        {0, {}}, // filled below: the voivodeship line
        {4, {}}, // the county line
        {5, {}}, // the seat line selects the county too
        {6, {}}, // the towns line selects nothing
    };
    przypadki[0].obiekt = {lodzkie, nullptr};
    przypadki[1].obiekt = {nullptr, zgierz};
    przypadki[2].obiekt = {nullptr, zgierz};
    for (const auto& p : przypadki) {
        OknoTestowe okno;
        odpowiadacz.dodaj(p.indeks, QStringLiteral("listaWyboru"));
        PokazListeMiastIGmin(okno);
        ASSERT_EQ(okno.wybrane.size(), 1) << p.indeks;
        EXPECT_TRUE(okno.wybrane[0] == p.obiekt) << p.indeks;
    }
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_FALSE(pytania.isEmpty());
    EXPECT_EQ(pytania[0].pole("tytul").toString(), QStringLiteral("Lista miast i gmin"));
    EXPECT_EQ(pytania[0].pole("anuluj").toString(), QStringLiteral("Zamknij"));
    EXPECT_EQ(pytania[0].pole("pozycje").toStringList().size(), 11);
    EXPECT_TRUE(pytania[0].pole("filtr").toBool()); // the towns list has its filter field
}

TEST_F(ListaMiastIGmin, PlikZapisanyTakzePoZamknij)
{
    OknoTestowe okno;
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru")); // "Zamknij"
    PokazListeMiastIGmin(okno);
    EXPECT_TRUE(okno.wybrane.isEmpty());
    // Windows-1250: Ł A3, ó F3, ź 9F, ę EA; every line ended by CR LF.
    const QByteArray oczekiwane = "- wojew\xf3"
                                  "dztwo \xb3\xf3"
                                  "dzkie -\r\n"
                                  "--- powiat \xa3\xf3"
                                  "d\x9f -\r\n"
                                  "- \xa3\xf3"
                                  "d\x9f (siedziba starosty) -\r\n"
                                  "miasta: \xa3\xf3"
                                  "d\x9f\r\n"
                                  "--- powiat zgierski -\r\n"
                                  "- Zgierz (siedziba starosty) -\r\n"
                                  "miasta: Zgierz, Ozork\xf3w, Stryk\xf3w\r\n"
                                  "gminy: Parz\xea"
                                  "czew, Stryk\xf3w\r\n"
                                  "- wojew\xf3"
                                  "dztwo opolskie -\r\n"
                                  "--- powiat pusty -\r\n"
                                  "- Pustk\xf3w (siedziba starosty) -\r\n";
    EXPECT_EQ(Plik(), oczekiwane);
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());

    // The next run replaces the file with the tree as it is then.
    zgierz->Gminy.clear();
    odpowiadacz.dodaj(QVariant(), QStringLiteral("listaWyboru"));
    PokazListeMiastIGmin(okno);
    EXPECT_FALSE(Plik().contains("Parz"));
    EXPECT_EQ(Plik().count("\r\n"), 10);
}

TEST_F(ListaMiastIGmin, NieudanyZapisJestZglaszany)
{
    // A data folder that cannot be made (a file stands in its way).
    QFile zawada(sciezka(QStringLiteral("zawada")));
    ASSERT_TRUE(zawada.open(QIODevice::WriteOnly));
    qor::srodowisko().ustawFolderDanych(sciezka(QStringLiteral("zawada/dane")));
    OknoTestowe okno;
    odpowiadacz.dodaj(2, QStringLiteral("listaWyboru"));
    PokazListeMiastIGmin(okno);
    EXPECT_EQ(okno.wybrane.size(), 1); // the choice is still carried out
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].contains(QStringLiteral("Nie udało się zapisać listy miast i gmin")))
        << odpowiadacz.komunikaty()[0].toStdString();
}

TEST_F(ListaMiastIGmin, PustaListaWojewodztw)
{
    NowaListaWojewodztw();
    OknoTestowe okno;
    PokazListeMiastIGmin(okno);
    EXPECT_EQ(Plik(), QByteArray());
}

} // namespace

namespace {

// The real dialog's filter field: typing hides the lines without the text (marks and case
// ignored); the line confirmed is still told by its index in the whole list.
TEST(OknoListyMiast, FiltrZawezaListe)
{
    qor::test::ZapewnijAplikacje();
    qor::ustawOdpowiadacz(nullptr);
    ZarejestrujOknoListyWyboru();
    const QStringList pozycje{"- województwo łódzkie -", "--- powiat zgierski -", "miasta: Zgierz, Ozorków", "gminy: Parzęczew",
                              "--- powiat Łódź -"};
    QStringList widoczne;
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d);
        auto* filtr = d->findChild<QLineEdit*>(QStringLiteral("eFiltr"));
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("lbPozycje"));
        ASSERT_TRUE(filtr && lista);
        EXPECT_FALSE(filtr->accessibleName().isEmpty());
        QTest::keyClicks(filtr, QStringLiteral("PARZECZ"));
        for (int i = 0; i < lista->count(); ++i)
            if (!lista->isRowHidden(i)) widoczne << lista->item(i)->text();
        lista->setCurrentRow(3);
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    const QVariant w = qor::zapytaj(qor::Zapytanie{QString::fromLatin1(RodzajListaWyboru),
                                                   {{QStringLiteral("nazwa"), QStringLiteral("pdMiastaGminy")},
                                                    {QStringLiteral("tytul"), QStringLiteral("Lista miast i gmin")},
                                                    {QStringLiteral("pozycje"), pozycje},
                                                    {QStringLiteral("ok"), QStringLiteral("OK")},
                                                    {QStringLiteral("anuluj"), QStringLiteral("Zamknij")},
                                                    {QStringLiteral("szerokosc"), 300},
                                                    {QStringLiteral("wysokosc"), 200},
                                                    {QStringLiteral("filtr"), true}}});
    EXPECT_EQ(widoczne, QStringList{"gminy: Parzęczew"});
    EXPECT_EQ(w.toInt(), 3);
}

} // namespace
