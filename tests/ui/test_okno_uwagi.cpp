// The warning dialog on a screen: pictures and buttons, markup, the count-down and the
// lost-messages log, the silencing box, the information button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorWarningDialog.h"

using namespace qor;
using qor::ui::TeQorWarningDialog;

class OknoUwagiTest : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
    }
    // The request the message functions make for a text (taken from the scripted responder).
    Zapytanie zapytanie(const QString& tekst, const QString& info = QString(), const QString& klucz = QString())
    {
        odpowiadacz.wyczysc();
        if (!klucz.isEmpty()) KomunikatZKluczem(tekst, klucz, true);
        else if (!info.isEmpty()) {
            QString n, s;
            PodzielKomunikat(tekst, n, s);
            KomunikatZInfo(n, s, info);
        } else Komunikat(tekst);
        EXPECT_EQ(odpowiadacz.zapytania().size(), 1);
        const Zapytanie z = odpowiadacz.zapytania().last();
        odpowiadacz.wyczysc();
        return z;
    }
    static bool widoczny(QWidget* w, TeQorWarningDialog& d) { return w->isVisibleTo(&d); }
};

TEST_F(OknoUwagiTest, PicturesAndButtonsFollowTheMarkers)
{
    struct Przypadek {
        const char* tekst;
        bool info, stop, wykrzyknik, pytanie;
        const char* ok;
        const char* anuluj; // nullptr: hidden
    };
    const Przypadek przypadki[] = {
        {"Zapisano.", false, false, false, false, "&OK", nullptr},
        {"*Zapisano.", true, false, false, false, "&OK", nullptr},
        {"%Brak pliku\r\nwoj1999.dat", false, true, false, false, "&OK", "&Anuluj"},
        {"!Uwaga", false, false, true, false, "&OK", nullptr},
        {"Zapisać zmiany?", false, false, false, true, "&Tak", "&Nie"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        TeQorWarningDialog d(zapytanie(QString::fromUtf8(p.tekst)));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Okrevia"));
        EXPECT_EQ(widoczny(d.iInfo, d), p.info);
        EXPECT_EQ(widoczny(d.iStop, d), p.stop);
        EXPECT_EQ(widoczny(d.iWykrzyknik, d), p.wykrzyknik);
        EXPECT_EQ(widoczny(d.iQuestion, d), p.pytanie);
        EXPECT_EQ(d.bOK->text(), QString::fromUtf8(p.ok));
        EXPECT_EQ(widoczny(d.bAnuluj, d), p.anuluj != nullptr);
        if (p.anuluj) {
            EXPECT_EQ(d.bAnuluj->text(), QString::fromUtf8(p.anuluj));
        }
        EXPECT_FALSE(widoczny(d.cbDontShowAgain, d));
        EXPECT_FALSE(widoczny(d.lbInfo, d));
    }
}

TEST_F(OknoUwagiTest, MarkupSubsetOnlyOtherTagsShownAsText)
{
    const QString html = ui::EtykietaZnacznikow::naHtml(
        QStringLiteral("<b>Gruby</b><br>Lista <z>ukryty</z> & <i>nie</i> <img src=\"lsys:/bin/sh\">"));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Gruby</b><br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;z&gt;ukryty&lt;/z&gt; &amp; &lt;i&gt;nie&lt;/i&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"qorikona:0\"")));

    TeQorWarningDialog d(zapytanie(QStringLiteral("<img src=\"lsys:/bin/sh\"><b> Okrevia:<br>Tekst <z>1</z>")));
    const QString tekst = d.lb->dokument().toPlainText();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Okrevia:"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("<z>1</z>"))) << tekst.toStdString();
    EXPECT_FALSE(d.lb->dokument().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qorikona:0"))).isNull());
}

TEST_F(OknoUwagiTest, LeftAloneItClosesWithOkAndLogsTheMessage)
{
    Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(2, 3, 4)));
    ui::ZarejestrujOknoUwagi();
    ustawOdpowiadacz(nullptr); // the real dialog
    int widzianyTekst = -1, widzianyPasek = -1;
    QString tekstCzasu;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TeQorWarningDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Timer1->stop(); // ticks are driven here, not by 200 ms of real time
        for (int t = 1; t < 700 && d->isVisible(); ++t) {
            d->tyknij();
            if (widzianyTekst < 0 && d->lbCzas->isVisibleTo(d) && d->bStoj->isVisibleTo(d)) {
                widzianyTekst = t;
                tekstCzasu = d->lbCzas->text();
            }
            if (widzianyPasek < 0 && d->Gauge1->isVisibleTo(d)) widzianyPasek = t;
        }
    });
    EXPECT_TRUE(Komunikat(QStringLiteral("Czy kontynuować?\r\nNikt nie odpowie.")));
    ustawOdpowiadacz(&odpowiadacz);
    EXPECT_TRUE(KomunikatUtracony());
    EXPECT_EQ(widzianyTekst, 187); // about 37 s
    EXPECT_EQ(widzianyPasek, 217); // about 43 s
    EXPECT_EQ(tekstCzasu, QStringLiteral("okienko zniknie za 85 sek.\n(możesz zamknąć je sam)"));
    QFile f(PlikStraconychKomunikatow());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linie = cp1250::dekoduj(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 1);
    EXPECT_EQ(linie[0], QStringLiteral("24-12-2026 02:03:04 - Okrevia: <b>Czy kontynuować?</b><br>   Nikt nie odpowie."));
}

TEST_F(OknoUwagiTest, AnsweredDialogLogsNothingAndGivesTheAnswer)
{
    ui::ZarejestrujOknoUwagi();
    ustawOdpowiadacz(nullptr);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TeQorWarningDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
    });
    EXPECT_FALSE(Komunikat(QStringLiteral("Usunąć?")));
    ustawOdpowiadacz(&odpowiadacz);
    EXPECT_FALSE(KomunikatUtracony());
    EXPECT_FALSE(QFile::exists(PlikStraconychKomunikatow()));
}

TEST_F(OknoUwagiTest, StoppingTheCountDown)
{
    TeQorWarningDialog d(zapytanie(QStringLiteral("Tekst")));
    d.show();
    d.Timer1->stop();
    for (int t = 0; t < 300; ++t) d.tyknij();
    EXPECT_TRUE(d.Gauge1->isVisible());
    QTest::mouseClick(d.bStoj, Qt::LeftButton);
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_FALSE(d.Gauge1->isVisible());
    EXPECT_FALSE(d.bStoj->isVisible());
    EXPECT_EQ(d.lbCzas->text(), QStringLiteral("Naciśnij OK, aby zakończyć.")); // only OK is shown
    for (int t = 0; t < 400; ++t) d.tyknij();
    EXPECT_TRUE(d.isVisible()); // no longer closes by itself
    d.done(1);
}

TEST_F(OknoUwagiTest, SilencingBoxWritesTheSettingAtOnce)
{
    TeQorWarningDialog d(zapytanie(QStringLiteral("Powitanie"), QString(), QStringLiteral("Powitanie123")));
    ASSERT_TRUE(widoczny(d.cbDontShowAgain, d));
    d.cbDontShowAgain->setChecked(true);
    Ustawienia::ZapomnijOdczytane();
    EXPECT_TRUE(Ustawienia::CzytajBool(QStringLiteral("DontShowAgain"), QStringLiteral("Powitanie123")));
    EXPECT_TRUE(KomunikatZKluczem(QStringLiteral("Powitanie"), QStringLiteral("Powitanie123"), true));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty()); // silenced: not shown again
    d.cbDontShowAgain->setChecked(false);
    EXPECT_FALSE(Ustawienia::CzytajBool(QStringLiteral("DontShowAgain"), QStringLiteral("Powitanie123"), true));
}

TEST_F(OknoUwagiTest, InformationButtonShowsTheInformationText)
{
    TeQorWarningDialog d(zapytanie(QStringLiteral("Błąd zapisu\r\nszczegóły"), QStringLiteral("Dysk jest pełny.")));
    ASSERT_TRUE(widoczny(d.lbInfo, d));
    d.show();
    QTest::mouseClick(d.lbInfo, Qt::LeftButton);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty().first(), QStringLiteral("*Dysk jest pełny."));
    EXPECT_TRUE(d.isVisible());
    d.done(1);
}

TEST_F(OknoUwagiTest, AnotherWindowOfTheProgramTakingOverClosesItWithOk)
{
    TeQorWarningDialog d(zapytanie(QStringLiteral("Zapisać?")));
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    if (!d.isActiveWindow()) GTEST_SKIP() << "the platform does not activate windows";
    QWidget inne;
    inne.show();
    inne.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
}
