// Pictures of the online windows for the documentation: written only when QOR_ZRZUTY names a
// folder (otherwise skipped).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "online/okna/About.h"
#include "online/okna/KontaktTechniczny.h"
#include "online/okna/autoakt.h"
#include "online/lista_aktualizacji.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorWizardPage.h"
#include "online/okna/qorUserData.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorTabSetFlat.h"

namespace {

class Zrzuty : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        folder = qEnvironmentVariable("QOR_ZRZUTY");
        if (folder.isEmpty()) GTEST_SKIP() << "QOR_ZRZUTY not set";
        SrodowiskoTestowe::SetUp();
        QDir().mkpath(folder);
    }
    void zapisz(QWidget& w, const char* nazwa)
    {
        QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(QDir(folder).filePath(QString::fromUtf8(nazwa))));
    }
    QString folder;
};

TEST_F(Zrzuty, ContactWizardAndAboutWindow)
{
    TeKontaktTechniczny k(QStringLiteral("Okrevia"));
    k.show();
    k.rbTechniczne->setChecked(true);
    zapisz(k, "kontakt_strona1.png");
    k.ts->setTabIndex(1);
    const char* w[] = {"Anna", "Nowak", "", "ul. Piotrkowska 100", "90-001", "Łódź", "anna.nowak@example.pl"};
    for (int i = 0; i < 7; ++i) k.udDane->UstawTekst(i, QString::fromUtf8(w[i]));
    zapisz(k, "kontakt_strona2.png");
    k.reject();

    TeAbout a;
    a.show();
    zapisz(a, "o_programie.png");
    a.ts->setTabIndex(1);
    zapisz(a, "o_programie_informacje.png");
    a.ts->setTabIndex(2);
    zapisz(a, "o_programie_opcje.png");
    a.ts->setTabIndex(3);
    zapisz(a, "o_programie_zrodla.png");

    TeAutoAktualizacja u(QStringLiteral("Okrevia"));
    u.show();
    zapisz(u, "aktualizacja_strona1.png");
    u.ts->setTabIndex(2);
    const double dzien = qor::DataNaLiczbe(QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
    u.clPliki->Dodaj(
        qor::EtykietaPliku({QStringLiteral("woj1999.dat"), QStringLiteral("dane 2026"), QStringLiteral("Powiaty i województwa")}, dzien, 0),
        true);
    u.clPliki->Dodaj(
        qor::EtykietaPliku({QStringLiteral("Instaluj.exe"), QStringLiteral("instalator"), QStringLiteral("Nowa wersja programu")}, 0, 0),
        true);
    zapisz(u, "aktualizacja_pliki.png");
    u.ts->setTabIndex(3);
    zapisz(u, "aktualizacja_opcje.png");
}

} // namespace
