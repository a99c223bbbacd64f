// County labels: names, texts, positions at every scale, font and hint, a repeated show, removal
// of only the county labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "map/etykiety.h"
#include "map/model/powiaty.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

class Etykiety : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        NowaListaWojewodztw();
        auto* maz = new TWojewodztwo;
        maz->Nazwa = QStringLiteral("mazowieckie");
        Wojewodztwa->Add(maz);
        warszawa = Dodaj(maz, 0, "Warszawa", "Warszawa", "", QPoint(560, 380));
        piaseczno = Dodaj(maz, 1, "piaseczyński", "Piaseczno", "Piasecznie", QPoint(101, 33));
        auto* lodzkie = new TWojewodztwo;
        lodzkie->Nazwa = QStringLiteral("łódzkie");
        Wojewodztwa->Add(lodzkie);
        nowy = Dodaj(lodzkie, 1, "nowy", "Nowe", "Nowem", QPoint(0, 0)); // not placed yet
    }
    void TearDown() override
    {
        NowaListaWojewodztw();
        SrodowiskoTestowe::TearDown();
    }
    static TPowiat* Dodaj(TWojewodztwo* w, quint8 rodzaj, const char* nazwa, const char* miasto, const char* siedziba, QPoint punkt)
    {
        auto* p = new TPowiat;
        p->Rodzaj = rodzaj;
        p->Nazwa = QString::fromUtf8(nazwa);
        p->Miasto = QString::fromUtf8(miasto);
        p->Siedziba = QString::fromUtf8(siedziba);
        p->Punkt = punkt;
        return w->DodajPowiat(p);
    }
    TPowiat *warszawa = nullptr, *piaseczno = nullptr, *nowy = nullptr;
};

TEST_F(Etykiety, PolozenieWKazdejSkali)
{
    struct {
        QPoint punkt;
        int skala;
        QPoint polozenie;
    } przypadki[] = {
        {{100, 100}, 10, {100, 100}}, {{100, 100}, 20, {50, 50}},    {{101, 33}, 20, {51, 17}},    // 50.5 and 16.5 go up
        {{5, 15}, 20, {3, 8}},                                                                     // 2.5 and 7.5
        {{101, 33}, 5, {202, 66}},    {{916, 864}, 30, {305, 288}},  {{916, 864}, 50, {183, 173}}, // 172.8
        {{0, 0}, 40, {0, 0}},         {{100, 100}, 0, {1000, 1000}}, // a scale that is not positive counts as 1
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PolozenieEtykiety(p.punkt, p.skala), p.polozenie) << p.punkt.x() << "," << p.punkt.y() << " @" << p.skala;
}

TEST_F(Etykiety, UtworzoneEtykietyPowiatow)
{
    QWidget powierzchnia;
    UstawieniaEtykiet u;
    u.skala = 20;
    u.nazwaMiasta = true;
    u.czcionka = QFont(QStringLiteral("Tahoma"), 8);
    EXPECT_EQ(UtworzEtykiety(&powierzchnia, u), 3);
    const QList<QLabel*> e = EtykietyPowiatow(&powierzchnia);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0]->objectName(), QStringLiteral("lab_0_0"));
    EXPECT_EQ(e[1]->objectName(), QStringLiteral("lab_0_1"));
    EXPECT_EQ(e[2]->objectName(), QStringLiteral("lab_1_0"));
    // City names for the city county and the land county alike.
    EXPECT_EQ(e[0]->text(), QStringLiteral("Warszawa"));
    EXPECT_EQ(e[1]->text(), QStringLiteral("Piaseczno"));
    EXPECT_EQ(e[1]->pos(), QPoint(51, 17));
    EXPECT_EQ(e[2]->pos(), QPoint(0, 0)); // a county at (0, 0) is labelled in the corner
    EXPECT_EQ(PowiatEtykiety(e[1]), piaseczno);
    EXPECT_EQ(e[1]->font().pointSize(), 7);
    EXPECT_EQ(e[1]->font().family(), u.czcionka.family());
    EXPECT_EQ(e[1]->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(e[1]->autoFillBackground());
    EXPECT_EQ(e[1]->toolTip(), OpisPowiatu(piaseczno));
    EXPECT_EQ(e[1]->toolTip(), QStringLiteral("powiat piaseczyński\r\nz siedzibą władz w Piasecznie\r\nwojewództwo: mazowieckie"));

    // A repeated show makes no second set.
    EXPECT_EQ(UtworzEtykiety(&powierzchnia, u), 0);
    EXPECT_EQ(EtykietyPowiatow(&powierzchnia).size(), 3);
}

TEST_F(Etykiety, NazwyPowiatowGdyOpcjaWylaczona)
{
    QWidget powierzchnia;
    UstawieniaEtykiet u;
    u.nazwaMiasta = false;
    UtworzEtykiety(&powierzchnia, u);
    const QList<QLabel*> e = EtykietyPowiatow(&powierzchnia);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[1]->text(), QStringLiteral("piaseczyński"));
    EXPECT_EQ(e[1]->pos(), QPoint(101, 33));
    EXPECT_EQ(TekstEtykiety(*warszawa, false), QStringLiteral("Warszawa"));
    EXPECT_EQ(TekstEtykiety(*nowy, true), QStringLiteral("Nowe"));
}

TEST_F(Etykiety, UsuwaneSaTylkoEtykietyPowiatow)
{
    QWidget powierzchnia;
    auto* obca = new QLabel(QStringLiteral("lab_9_9"), &powierzchnia); // no county attached
    obca->setObjectName(QStringLiteral("lab_9_9"));
    auto* bezNazwy = new QLabel(QStringLiteral("x"), &powierzchnia); // a county but not a label name
    bezNazwy->setObjectName(QStringLiteral("opis"));
    bezNazwy->setProperty("powiat", QVariant::fromValue(reinterpret_cast<quintptr>(warszawa)));
    auto* wielkie = new QLabel(QStringLiteral("y"), &powierzchnia); // names compare in any case
    wielkie->setObjectName(QStringLiteral("LAB_7_7"));
    wielkie->setProperty("powiat", QVariant::fromValue(reinterpret_cast<quintptr>(warszawa)));
    auto* inny = new QWidget(&powierzchnia); // not a label at all
    inny->setObjectName(QStringLiteral("lab_8_8"));
    inny->setProperty("powiat", QVariant::fromValue(reinterpret_cast<quintptr>(warszawa)));

    UtworzEtykiety(&powierzchnia, UstawieniaEtykiet{});
    EXPECT_EQ(EtykietyPowiatow(&powierzchnia).size(), 4);
    EXPECT_EQ(UsunEtykiety(&powierzchnia), 4);
    EXPECT_TRUE(EtykietyPowiatow(&powierzchnia).isEmpty());
    EXPECT_EQ(powierzchnia.findChild<QLabel*>(QStringLiteral("lab_9_9")), obca);
    EXPECT_EQ(powierzchnia.findChild<QLabel*>(QStringLiteral("opis")), bezNazwy);
    EXPECT_EQ(powierzchnia.findChild<QWidget*>(QStringLiteral("lab_8_8")), inny);
    // After removal a new show builds the whole set again.
    EXPECT_EQ(UtworzEtykiety(&powierzchnia, UstawieniaEtykiet{}), 3);
}

} // namespace
