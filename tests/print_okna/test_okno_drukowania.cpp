// The printer dialog "Drukowanie", the hub "Ustawienia drukowania" and the option windows, driven
// off-screen: the engine's questions answered by the real windows, clicked by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "persistence/blad.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "print/okna/okna_druku.h"
#include "print/okna/qorPrinterDialog.h"
#include "print/okna/ustawieniadrukowania.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorColorButton.h"

using namespace qor;
using namespace qor::druk;

namespace {

// Runs `co` on the first modal window of type T once it shows (polled, never slept).
template <class T>
void GdyPokazane(std::function<void(T*)> co)
{
    auto* t = new QTimer;
    t->setInterval(5);
    auto n = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, co, n] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                t->stop();
                t->deleteLater();
                co(d);
                return;
            }
        }
        if (++*n > 2000) { // 10 s
            t->stop();
            t->deleteLater();
        }
    });
    t->start();
}

class OknoDrukowaniaTest : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacje();
        test::SrodowiskoTestowe::SetUp();
        srodowisko().ustawPlikProgramu(sciezka(QStringLiteral("orba")));
        qor::Ustawienia::ZapomnijOdczytane();
        UstawDomyslneOpcjeDruku();
        WczytajOpcjeDruku();
        WczytajOpcjeFaktur();
        UstawDrukarkiSystemu([] { return QStringList(); });
        UstawOfertePdf(true);
        WybierzDrukarke(kDrukarkaPdf);
        Drukarka().setPageOrientation(QPageLayout::Portrait);
        UstawPlikPdf(sciezka(QStringLiteral("wynik.pdf")));
        ZarejestrujOknaDruku();
        // The windows answer the engine's questions; the scripted responder answers the rest.
        ustawOdpowiadacz(&okna);
        okna.zapasowy = &odpowiadacz;
    }
    void TearDown() override
    {
        ustawOdpowiadacz(nullptr);
        UstawPlikPdf(QString());
        UstawOfertePdf(true);
        TeUstawieniaDrukowania::Otworz() = [](int i) {
            switch (i) {
            case 0: return PokazOpcjePrzelewow();
            case 1: return PokazOpcjeFaktur();
            case 2: return PokazOpcjeDruku();
            default: return PokazOpcjeNumeracji();
            }
        };
        srodowisko().ustawPlikProgramu(QString());
        test::SrodowiskoTestowe::TearDown();
    }
    // The printer dialog's kind goes to the real window, everything else to the script.
    struct Mieszany : Odpowiadacz {
        Odpowiadacz* zapasowy = nullptr;
        QVariant odpowiedz(const Zapytanie& z) override
        {
            if (z.rodzaj == QString::fromLatin1(RodzajOknaDrukowania)) {
                TeQorPrinterDialog d(z.pole(QStringLiteral("uproszczone")).toBool());
                d.UstawTytul(z.pole(QStringLiteral("tytul")).toString());
                return d.exec();
            }
            return zapasowy->odpowiedz(z);
        }
    } okna;
};

TEST_F(OknoDrukowaniaTest, BezDrukarkiWydrukujWylaczonePodgladDziala)
{
    UstawOfertePdf(false);
    TeQorPrinterDialog d;
    d.UstawTytul(QStringLiteral("Faktura 12"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Drukowanie"));
    EXPECT_EQ(d.ui().lbNazwaWydruku->text(), QStringLiteral("Faktura 12"));
    EXPECT_FALSE(d.ui().bWydrukuj->isEnabled());
    EXPECT_TRUE(d.ui().bPodglad->isEnabled());
    EXPECT_EQ(d.ui().cbDrukarka->count(), 0);
    d.show();
    d.ui().bPodglad->click();
    EXPECT_EQ(d.result(), 5);
}

TEST_F(OknoDrukowaniaTest, A4IKolorWLiniiInformacyjnej)
{
    TeQorPrinterDialog d;
    EXPECT_EQ(d.ui().cbDrukarka->currentText(), kDrukarkaPdf);
    EXPECT_EQ(d.ui().lbCanPrintInColor->text(), QStringLiteral("może drukować w kolorze,  papier 210x297 mm"));
    EXPECT_TRUE(d.ui().rbPionowo->isChecked());
    EXPECT_EQ(d.ui().ceKopie->text(), QStringLiteral("1 egz."));
    d.ui().rbPoziomo->click();
    EXPECT_EQ(d.ui().lbCanPrintInColor->text(), QStringLiteral("może drukować w kolorze,  papier 297x210 mm"));
    d.ui().rbPionowo->click();
    EXPECT_EQ(Drukarka().pageLayout().orientation(), QPageLayout::Portrait);
    d.ui().ceKopie->setValue(3);
    EXPECT_EQ(Drukarka().copyCount(), 3);
    Drukarka().setCopyCount(1);
}

TEST_F(OknoDrukowaniaTest, AnulowanieToPrzerwaneDrukowaniePodgladToPodglad)
{
    GdyPokazane<TeQorPrinterDialog>([](TeQorPrinterDialog* d) { d->ui().bAnuluj->click(); });
    try {
        RozpocznijWydruk(QStringLiteral("t"), false, false, true);
        FAIL() << "no job after cancelling";
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), QStringLiteral("Przerwano drukowanie."));
    }
    EXPECT_FALSE(TrwaZadanieDruku());

    // Portrait chosen after landscape prints portrait.
    Drukarka().setPageOrientation(QPageLayout::Landscape);
    GdyPokazane<TeQorPrinterDialog>([](TeQorPrinterDialog* d) {
        d->ui().rbPionowo->click();
        d->ui().bWydrukuj->click();
    });
    EXPECT_TRUE(DrukujTekst(QStringLiteral("t"), QStringLiteral("pionowo")));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {sciezka(QStringLiteral("wynik.pdf"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("595 x 842")));
}

TEST_F(OknoDrukowaniaTest, PotwierdzoneUstawieniaITakZamykajaOknoJakoAnulowane)
{
    TeUstawieniaDrukowania::Otworz() = [](int) { return true; };
    GdyPokazane<TeQorPrinterDialog>([](TeQorPrinterDialog* d) {
        GdyPokazane<TeUstawieniaDrukowania>([](TeUstawieniaDrukowania* h) {
            h->bFaktury->click();
            h->bZapiszWszystko->click();
        });
        d->ui().qorColorButton1->click();
    });
    odpowiadacz.dodaj(1, QStringLiteral("uwaga"));
    try {
        RozpocznijWydruk(QStringLiteral("t"), false, false, true);
        FAIL() << "the dialog closes as cancelled";
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), QStringLiteral("Przerwano drukowanie."));
    }
    const QStringList k = odpowiadacz.komunikaty();
    ASSERT_EQ(k.size(), 1);
    EXPECT_TRUE(k[0].contains(QStringLiteral("Nowe opcje będą aktywne przy następnym drukowaniu."))) << k[0].toStdString();
    // "Zapisz wszystkie opcje" saved both sections.
    EXPECT_FALSE(qor::Ustawienia::CzytajIni(kSekcjaDruki, QStringLiteral("Zapisano")).isEmpty());
    EXPECT_FALSE(qor::Ustawienia::CzytajIni(kSekcjaFaktury, QStringLiteral("Zapisano")).isEmpty());
}

TEST_F(OknoDrukowaniaTest, StawkaTrzydziesciProcentPrzezywaRestart)
{
    {
        TeOpcjeDruku o;
        auto* stawka = o.findChild<QDoubleSpinBox*>(QStringLiteral("eStawkaOdsetek"));
        ASSERT_TRUE(stawka);
        EXPECT_DOUBLE_EQ(stawka->value(), 24.0);
        stawka->setValue(30.0);
        o.findChild<QSpinBox*>(QStringLiteral("eGornyMargines"))->setValue(40);
        o.show();
        o.bUstaw->click();
        EXPECT_EQ(o.result(), 1);
    }
    EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaDruki, QStringLiteral("StawkaOdsetek")), 3000);
    qor::Ustawienia::ZapomnijOdczytane();
    UstawDomyslneOpcjeDruku();
    WczytajOpcjeDruku();
    EXPECT_EQ(OpcjeDruku().stawkaOdsetek, KwotaZGroszy(3000));
    EXPECT_EQ(OpcjeDruku().gornyMargines, 40);

    // Cancel changes nothing.
    TeOpcjeDruku o;
    o.findChild<QSpinBox*>(QStringLiteral("eGornyMargines"))->setValue(10);
    o.show();
    o.bAnuluj->click();
    EXPECT_EQ(o.result(), 2);
    EXPECT_EQ(OpcjeDruku().gornyMargines, 40);
}

TEST_F(OknoDrukowaniaTest, NumerNaWydrukuLiczonyNaBiezaco)
{
    Zegar::ustaw(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    OpcjeFaktur().numer(QStringLiteral("Fa"))->ostatniNumer = 11;
    TeOpcjeNumeracji o;
    auto* numer = o.findChild<QLabel*>(QStringLiteral("lbNumerFa"));
    ASSERT_TRUE(numer);
    EXPECT_EQ(numer->text(), QStringLiteral("FV/12/2024"));
    o.findChild<QSpinBox*>(QStringLiteral("eOstatniFa"))->setValue(41);
    EXPECT_EQ(numer->text(), QStringLiteral("FV/42/2024"));
    o.findChild<QLineEdit*>(QStringLiteral("ePrzedFa"))->setText(QStringLiteral("\"F-\""));
    EXPECT_EQ(numer->text(), QStringLiteral("F-42/2024"));
    EXPECT_EQ(OpcjeFaktur().numer(QStringLiteral("Fa"))->ostatniNumer, 11); // memory changes only on "Ustaw opcje!"
    o.show();
    o.bUstaw->click();
    EXPECT_EQ(OpcjeFaktur().numer(QStringLiteral("Fa"))->ostatniNumer, 41);
    EXPECT_EQ(qor::Ustawienia::CzytajTekst(kSekcjaFaktury, QStringLiteral("NumerFaPrzed")), QStringLiteral("\"F-\""));
}

TEST_F(OknoDrukowaniaTest, PrzesunieciaWMilimetrachZapisaneWDziesiatych)
{
    TeOpcjePrzelewow o;
    auto* x = o.findChild<QDoubleSpinBox*>(QStringLiteral("PrzesuniecieZUS.PD.x"));
    ASSERT_TRUE(x);
    x->setValue(-12.5);
    o.show();
    o.bUstaw->click();
    EXPECT_EQ(OpcjeDruku().przesuniecia[QStringLiteral("PrzesuniecieZUS.PD")].x, -125);
    EXPECT_EQ(qor::Ustawienia::CzytajLiczbe(kSekcjaDruki, QStringLiteral("PrzesuniecieZUS.PD.x")), -125);
}

} // namespace

namespace {

TEST_F(OknoDrukowaniaTest, ArkuszTestowyZOpcjiPrzelewow)
{
    int ile = 0;
    const auto przedtem = ArkuszTestowy();
    ArkuszTestowy() = [&] { ++ile; };
    {
        TeOpcjePrzelewow o;
        EXPECT_TRUE(o.bArkuszTestowy->isEnabled());
        EXPECT_EQ(o.bArkuszTestowy->Caption(), QStringLiteral("Wydrukuj arkusz testowy drukarki"));
        o.show();
        o.bArkuszTestowy->click();
    }
    ArkuszTestowy() = przedtem;
    EXPECT_EQ(ile, 1);
}

} // namespace
