// Rules of the main window on a small drawn map with a hand-made county tree: which county the
// hit test picks when several points share an area, counties without a point, areas without a
// county, labels moved by the scale, the menus and the kept options.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include <QFileInfo>
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

// 80 × 20: a black frame and walls at x = 20, 40, 60 make areas A, B, C, D (left to right);
// A, B and D yellow, C lime; white outside the frame.
QImage mapka()
{
    QImage o(82, 22, QImage::Format_Indexed8);
    o.setColorTable(PaletaMapy());
    o.fill(kBialy);
    for (int y = 1; y <= 20; ++y)
        for (int x = 1; x <= 80; ++x) {
            const bool sciana = y == 1 || y == 20 || x == 1 || x == 80 || x == 20 || x == 40 || x == 60;
            o.setPixel(x, y, sciana ? kCzarny : (x > 40 && x < 60 ? kLimonka : kZolty));
        }
    return o;
}

const QPoint A(10, 10), B(30, 10), C(50, 10), D(70, 10);

TPowiat* powiat(TWojewodztwo* w, const QString& nazwa, quint8 rodzaj, QPoint punkt)
{
    auto* p = new TPowiat;
    p->Nazwa = nazwa;
    p->Miasto = nazwa.toUpper();
    p->Rodzaj = rodzaj;
    p->Punkt = punkt;
    return w->DodajPowiat(p);
}

TWojewodztwo* wojewodztwo(const QString& nazwa)
{
    auto* w = new TWojewodztwo;
    w->Nazwa = nazwa;
    Wojewodztwa->Add(w);
    return w;
}

class KarvoReguly : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }

    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        RejestrujTypyPowiatow();
        NowaListaWojewodztw();
        // Area A holds the points of a1 and a2 (first voivodeship) and b1 (second); B holds b2;
        // C holds c1 and c2 (third); D holds none. n0 is not placed yet.
        TWojewodztwo* w1 = wojewodztwo("pierwsze");
        a1 = powiat(w1, "a1", 1, A);
        a2 = powiat(w1, "a2", 1, A + QPoint(3, 3));
        n0 = powiat(w1, "n0", 1, QPoint(0, 0));
        TWojewodztwo* w2 = wojewodztwo("drugie");
        b1 = powiat(w2, "b1", 1, A + QPoint(-3, 2));
        b2 = powiat(w2, "b2", 1, B);
        TWojewodztwo* w3 = wojewodztwo("trzecie");
        c1 = powiat(w3, "c1", 0, C);
        c2 = powiat(w3, "c2", 0, C + QPoint(2, 2));
        okno = std::make_unique<TeKarvo>();
        okno->ObrazMapy()->UstawBitmape(mapka());
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }
    void TearDown() override
    {
        okno.reset();
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }

    void kliknij(QPoint p) { QTest::mouseClick(okno->ObrazMapy(), Qt::LeftButton, Qt::NoModifier, p); }

    std::unique_ptr<TeKarvo> okno;
    TPowiat *a1, *a2, *n0, *b1, *b2, *c1, *c2;
};

TEST_F(KarvoReguly, KilkaPunktowWJednymObszarze)
{
    // The later voivodeship wins (b1 over a1); within one voivodeship the earlier county (c1).
    const struct {
        QPoint klik;
        TPowiat* oczekiwany;
    } przypadki[] = {{A, b1}, {A + QPoint(5, 5), b1}, {B, b2}, {C, c1}, {C + QPoint(2, 2), c1}};
    for (const auto& p : przypadki) {
        kliknij(p.klik);
        EXPECT_EQ(okno->Biezacy(), p.oczekiwany) << p.klik.x() << "," << p.klik.y();
        EXPECT_TRUE(p.oczekiwany->Zaznaczony);
    }
    // (With several points in one area the repaint leaves it in the colour of the last county
    // in tree order, so only an area of one county is sure to show its mark.)
    kliknij(B);
    EXPECT_EQ(okno->Obraz().pixelIndex(B), kCzerwony);
    EXPECT_EQ(okno->Obraz().pixelIndex(C), kLimonka);
}

TEST_F(KarvoReguly, ObszarBezPowiatuIPowiatBezPunktu)
{
    kliknij(B);
    ASSERT_EQ(okno->Biezacy(), b2);
    // D holds no county's point: nothing selected and D keeps its colour.
    kliknij(D);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_EQ(okno->Obraz().pixelIndex(D), kZolty);
    EXPECT_TRUE(okno->Obraz() == NaObrazMapy(mapka()));
    // The county without a point is never painted: the outside stays white through every
    // repaint, and a click outside selects nothing.
    n0->Zaznaczony = true;
    okno->Odmaluj();
    EXPECT_EQ(okno->Obraz().pixelIndex(0, 0), kBialy);
    n0->Zaznaczony = false;
    kliknij(QPoint(0, 0));
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_TRUE(okno->Obraz() == NaObrazMapy(mapka()));
}

TEST_F(KarvoReguly, ZaznaczLiczyIMaluje)
{
    const struct {
        TWojewodztwo* w;
        TPowiat* p;
        int liczba;
    } przypadki[] = {{WojewodztwoNr(0), nullptr, 3},
                     {WojewodztwoNr(2), nullptr, 2},
                     {WojewodztwoNr(2), b2, 1},
                     {WojewodztwoNr(1), nullptr, 2},
                     {nullptr, nullptr, 0}};
    for (const auto& z : przypadki) {
        EXPECT_EQ(okno->Zaznacz(z.w, z.p), z.liczba);
        EXPECT_EQ(okno->Ui().lbInfo1->text(), QString("%1 zazn.").arg(z.liczba));
        for (TPowiat* p : {a1, a2, n0, b1, b2, c1, c2})
            EXPECT_EQ(p->Zaznaczony, z.p ? p == z.p : p->Wojewodztwo == z.w) << p->Nazwa.toStdString();
        okno->Odmaluj();
        // B and C each hold the points of counties marked alike: they show the mark.
        EXPECT_EQ(okno->Obraz().pixelIndex(C) == kCzerwony, c1->Zaznaczony);
        EXPECT_EQ(okno->Obraz().pixelIndex(B) == kCzerwony, b2->Zaznaczony);
        EXPECT_EQ(okno->Obraz().pixelIndex(D), kZolty);
    }
    EXPECT_EQ(okno->Obraz().pixelIndex(C), kLimonka);
}

TEST_F(KarvoReguly, EtykietyPrzesuwaneZeSkala)
{
    auto etykieta = [&](const QString& nazwa, TPowiat* p, QPoint gdzie) {
        auto* l = new QLabel(nazwa, okno->Powierzchnia());
        l->setObjectName(nazwa);
        if (p) l->setProperty("powiat", QVariant::fromValue(reinterpret_cast<quintptr>(p)));
        l->move(gdzie);
        return l;
    };
    QLabel* e1 = etykieta("lab_0_0", a1, QPoint(101, 50));
    QLabel* e2 = etykieta("LAB_2_1", c2, QPoint(7, 9));
    QLabel* inna = etykieta("opis", a1, QPoint(40, 40));        // not a county label by name
    QLabel* bez = etykieta("lab_9_9", nullptr, QPoint(40, 40)); // no county attached
    okno->UstawSkale(20);
    EXPECT_EQ(e1->pos(), QPoint(51, 25)); // 50.5 rounds up
    EXPECT_EQ(e2->pos(), QPoint(4, 5));   // 3.5 and 4.5 round up
    EXPECT_EQ(inna->pos(), QPoint(40, 40));
    EXPECT_EQ(bez->pos(), QPoint(40, 40));
    okno->UstawSkale(10);
    EXPECT_EQ(e1->pos(), QPoint(102, 50));
    EXPECT_EQ(e2->pos(), QPoint(8, 10));
    // The same scale again changes nothing.
    okno->UstawSkale(10);
    EXPECT_EQ(e1->pos(), QPoint(102, 50));
}

TEST_F(KarvoReguly, MenuGlowneIPodreczne)
{
    QStringList menu;
    for (QAction* a : okno->menuBar()->actions()) {
        menu << a->text();
        for (QAction* b : a->menu()->actions()) {
            if (b->isSeparator()) {
                menu << "-";
                continue;
            }
            if (!b->isVisible()) continue;
            menu << "  " + b->text() + (b->shortcut().isEmpty() ? QString() : " " + b->shortcut().toString());
        }
    }
    const QStringList oczekiwane{"&Plik",
                                 "  &Odśwież dane Ctrl+R",
                                 "  Zac&howaj wszystkie dane Ctrl+S",
                                 "  &Zapisz do pliku...",
                                 "  &Drukuj mapę... Ctrl+Shift+P",
                                 "-",
                                 "  &Wyjście Ctrl+Q",
                                 "&Widok",
                                 "  &Kopiuj do Schowka Ctrl+C",
                                 "-",
                                 "  &Skala",
                                 "-",
                                 "  &Pokaż na mapie nazwy powiatów Ctrl+P",
                                 "  &Ukryj nazwy powiatów Ctrl+U",
                                 "  Pokazuj nazwy powiatów &automatycznie na starcie",
                                 "  &Nazwa miasta zamiast nazwy powiatu",
                                 "-",
                                 "  &Legenda",
                                 "&Szukaj",
                                 "  &Lista powiatów Ctrl+L",
                                 "  Znajdź &miejscowość... F3",
                                 "  Rozpoznaj &kod... Alt+F3",
                                 "  Przejdź &do pola Miasto Ctrl+F",
                                 "-",
                                 "  &Pokaż listę wszystkich miast i gmin... F5",
                                 "  &Zaznacz ten powiat",
                                 "Pomo&c",
                                 "  &Podręcznik F1",
                                 "-",
                                 "  &Aktualizacja... Ctrl+A",
                                 "  &Kontakt techniczny...",
                                 "-",
                                 "  &O programie..."};
    EXPECT_EQ(menu, oczekiwane);
    QStringList skale;
    for (QAction* a : okno->Ui().Skala1->actions()) skale << a->text() + " " + a->shortcut().toString() + " " + a->data().toString();
    // The six scales, then fitting and zooming by steps.
    EXPECT_EQ(skale, (QStringList{"&2:1 Ctrl+0 5", "1:&1 Ctrl+1 10", "1:&2 Ctrl+2 20", "1:&3 Ctrl+3 30", "1:&4 Ctrl+4 40", "1:&5 Ctrl+5 50",
                                  "  ", "&Dopasuj do okna Ctrl+9 ", "&Powiększ Ctrl++ ", "Po&mniejsz Ctrl+- "}));
    EXPECT_TRUE(okno->Ui().Nazwamiastazamiastnazwypowiatu1->isChecked());
    EXPECT_FALSE(okno->Ui().Pokazujautomatycznienastarcie1->isChecked());
    EXPECT_FALSE(okno->Ui().aUstawSrodek->isEnabled());

    QStringList podreczne;
    for (QAction* a : okno->Ui().pm->actions())
        if (a->isSeparator()) podreczne << "-";
        else if (a->isVisible()) podreczne << a->text();
    EXPECT_EQ(podreczne, (QStringList{"&Odśwież dane\tCtrl+R", "Zac&howaj wszystkie dane\tCtrl+S", "-", "&Zaznacz ten powiat",
                                      "&Pokaż listę wszystkich miast i gmin...\tF5"}));
    // "Awaryjne odświeżenie" puts every county into the placing list.
    okno->Ui().pmAwaryjneOdswiezenie->setEnabled(true);
    okno->Ui().pmAwaryjneOdswiezenie->trigger();
    EXPECT_EQ(okno->Ui().pd->Count(), 7);
    okno->Ui().aOdswiezDane->trigger();
    EXPECT_EQ(okno->Ui().pd->Count(), 1); // n0 only
    EXPECT_EQ(okno->Ui().pd->Obiekt(0).powiat, n0);
}

TEST_F(KarvoReguly, BudowaDrzewaOdrzucaStareOdwolania)
{
    kliknij(B);
    ASSERT_EQ(okno->Biezacy(), b2);
    okno->Ui().bWczytajPowiaty->setEnabled(true);

    // Without the source file: the message, the old tree and its lists stay.
    QTest::mouseClick(okno->Ui().bWczytajPowiaty, Qt::LeftButton);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(LiczbaWojewodztw(), 3);
    EXPECT_EQ(okno->Ui().lu->count(), 3 + 7);
    EXPECT_EQ(okno->Biezacy(), nullptr);

    // With it: a new tree of counties without points, every one in the placing list.
    const QString zrodlo = qor::srodowisko().sciezkaWindows("c:\\pomoc\\powiaty.win");
    QDir().mkpath(QFileInfo(zrodlo).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/powiaty.win"), zrodlo));
    QTest::mouseClick(okno->Ui().bWczytajPowiaty, Qt::LeftButton);
    EXPECT_EQ(LiczbaWojewodztw(), 16);
    EXPECT_EQ(okno->Ui().lu->count(), 16 + 380);
    EXPECT_EQ(okno->Ui().pd->Count(), 380);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_TRUE(okno->Ui().lbInfo3->text().isEmpty());
}

TEST_F(KarvoReguly, OpcjeOknaZachowane)
{
    okno->UstawSkale(40);
    okno->Ui().Pokazujautomatycznienastarcie1->setChecked(true);
    okno->Ui().Nazwamiastazamiastnazwypowiatu1->setChecked(false);
    okno->setGeometry(QRect(120, 90, 700, 500));
    okno->show();
    okno->close();
    okno.reset();
    const QString klucz = "Software\\QOR\\Orba\\Opcje";
    EXPECT_EQ(qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, klucz, "rceSkala.Value").toInt(), 40);
    EXPECT_EQ(qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, klucz, "pdMiastaGminy.Width").toInt(), 440);
    TeKarvo drugie;
    EXPECT_EQ(drugie.SkalaBiezaca(), 40);
    EXPECT_EQ(drugie.Ui().rceSkala->value(), 40);
    EXPECT_TRUE(drugie.Ui().Pokazujautomatycznienastarcie1->isChecked());
    EXPECT_FALSE(drugie.Ui().Nazwamiastazamiastnazwypowiatu1->isChecked());
    EXPECT_EQ(drugie.size(), QSize(700, 500));
    // The inside of the window comes back where it was (not its frame, which would creep).
    EXPECT_EQ(drugie.geometry(), QRect(120, 90, 700, 500));
    // A damaged value falls back to the default scale range.
    qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, klucz, "rceSkala.Value", 999);
    TeKarvo trzecie;
    EXPECT_EQ(trzecie.SkalaBiezaca(), 50);
}

} // namespace

// Ctrl+Q ends the program as closing the window does.
TEST_F(KarvoReguly, CtrlQZamykaOkno)
{
    okno->activateWindow();
    ASSERT_TRUE(okno->isVisible());
    QTest::keyClick(okno.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(okno->isVisible());
}

// The pick dialogs are resizable and the window remembers the size they were left at.
TEST_F(KarvoReguly, RozmiarListWyboruZapamietany)
{
    odpowiadacz.dodaj(-1, QStringLiteral("listaWyboru"));
    odpowiadacz.dodaj(-1, QStringLiteral("listaWyboru"));
    OstatnieRozmiary()[QStringLiteral("pdMiastaGminy")] = QSize(640, 480); // as the dialog leaves it
    OstatnieRozmiary()[QStringLiteral("pd")] = QSize(520, 300);
    okno->Ui().pdMiastaGminy->Execute();
    okno->Ui().pd->Execute();
    okno.reset(); // the options are stored
    okno = std::make_unique<TeKarvo>();
    EXPECT_EQ(QSize(okno->Ui().pdMiastaGminy->Szerokosc, okno->Ui().pdMiastaGminy->Wysokosc), QSize(640, 480));
    EXPECT_EQ(QSize(okno->Ui().pd->Szerokosc, okno->Ui().pd->Wysokosc), QSize(520, 300));
    odpowiadacz.dodaj(-1, QStringLiteral("listaWyboru"));
    okno->Ui().pdMiastaGminy->Execute();
    const auto pytania = odpowiadacz.zapytania(QStringLiteral("listaWyboru"));
    ASSERT_FALSE(pytania.isEmpty());
    EXPECT_EQ(pytania.last().pole("szerokosc").toInt(), 640);
    EXPECT_EQ(pytania.last().pole("wysokosc").toInt(), 480);
}
