// What the print engine tells the layers below it about account numbers: its two layout options
// and whether a job is printing on the printer after its dialog.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "persistence/okna.h"
#include "persistence/opcje_kont.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "print/opcje.h"
#include "print/wydruk.h"
#include "support/aplikacja_gui_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class OpcjeKontDruku : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::ZapewnijAplikacjeGui();
        test::SrodowiskoTestowe::SetUp();
        WyczyscHaki();
        ZarejestrujOpcjeDruku();
        UstawDomyslneOpcjeDruku();
        UstawOfertePdf(true);
        UstawDrukarkiSystemu([] { return QStringList(); });
        WybierzDrukarke(kDrukarkaPdf);
        UstawPlikPdf(sciezka(QStringLiteral("wydruk.pdf")));
        UstawOknoPodgladu([] {});
    }
    void TearDown() override
    {
        Wydruk().odRazu = false;
        UstawOknoPodgladu({});
        UstawPlikPdf(QString());
        UstawZrodloOpcjiNumerowKont({});
        UstawStanWydruku({});
        WyczyscHaki();
        test::SrodowiskoTestowe::TearDown();
    }
};

TEST_F(OpcjeKontDruku, OpcjeSilnikaWidocznePonizej)
{
    EXPECT_FALSE(BiezaceOpcjeNumerowKont().IBANciurkiem);
    EXPECT_TRUE(BiezaceOpcjeNumerowKont().IBANdzielonyCo4);
    OpcjeDruku().IBANciurkiem = true;
    OpcjeDruku().IBANdzielonyCo4 = false;
    EXPECT_TRUE(BiezaceOpcjeNumerowKont().IBANciurkiem);
    EXPECT_FALSE(BiezaceOpcjeNumerowKont().IBANdzielonyCo4);
}

TEST_F(OpcjeKontDruku, TylkoWydrukPoOknieDrukowania)
{
    EXPECT_FALSE(TrwaWydrukNaDrukarce());
    // Printed after the printer dialog: yes, while the job is open.
    odpowiadacz.dodaj(1, QString::fromLatin1(RodzajOknaDrukowania));
    ASSERT_TRUE(RozpocznijWydruk(QStringLiteral("przelew"), false, false, false));
    EXPECT_TRUE(TrwaWydrukNaDrukarce());
    ZakonczWydruk();
    EXPECT_FALSE(TrwaWydrukNaDrukarce());
    // A preview: no.
    odpowiadacz.dodaj(5, QString::fromLatin1(RodzajOknaDrukowania));
    ASSERT_TRUE(RozpocznijWydruk(QStringLiteral("przelew"), false, false, false));
    EXPECT_FALSE(TrwaWydrukNaDrukarce());
    ZakonczWydruk();
    // Printed at once without the dialog: no.
    Wydruk().odRazu = true;
    ASSERT_TRUE(RozpocznijWydruk(QStringLiteral("przelew"), false, false, false));
    EXPECT_FALSE(TrwaWydrukNaDrukarce());
    ZakonczWydruk();
}

} // namespace
