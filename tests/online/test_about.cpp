// The About window: its texts, the labels that open the program folder and the settings file, the
// logo, the tools of the "Opcje" page; the running-programs list.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "app/odtwarzanie.h"
#include "app/uslugi.h"
#include "online/okna/About.h"
#include "online/powloka.h"
#include "online/okna/uslugi_online.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/zegar.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorTabSetFlat.h"

namespace {

using qor::test::SrodowiskoTestowe;

std::string s(const QString& t) { return t.toStdString(); }

class About : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
        qor::UstawOtwieranie([this](const QUrl& u) {
            otwarte << u;
            return true;
        });
        folder = sciezka(QStringLiteral("Programy/Okrevia"));
        QDir().mkpath(folder);
        qor::srodowisko().ustawFolderProgramu(folder);
    }
    QList<QUrl> otwarte;
    QString folder;
};

TEST_F(About, PagesAndTheirTexts)
{
    TeAbout okno;
    okno.show();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Programy QOR -- O programie"));
    EXPECT_EQ(okno.ts->Items(), (QStringList{QStringLiteral(" O programie "), QStringLiteral(" Informacje "), QStringLiteral(" Opcje "),
                                             QStringLiteral(" Źródła danych ")}));
    EXPECT_EQ(okno.lbTytul->text(), QStringLiteral("Wersja programu, prawa autorskie"));
    const qor::TNazwaAplikacji& n = qor::TNazwaAplikacji::programu();
    EXPECT_EQ(okno.lbProdukt->text(), n.Produkt);
    EXPECT_EQ(okno.lbWersja->text(), QStringLiteral("wersja ") + n.Wersja);

    // The program folder as it is (capital letters kept), with its path as the hint.
    EXPECT_EQ(s(okno.lbFolder->Caption()), s(QStringLiteral("Program zainstalowany w:<br><b>") + folder + QStringLiteral("/")));
    EXPECT_EQ(okno.lbFolder->toolTip(), folder + QStringLiteral("/"));
    EXPECT_EQ(okno.lbUstawienia->Caption(), QStringLiteral("Ustawienia w pliku:<br><b>") + qor::srodowisko().plikUstawien());
    EXPECT_EQ(s(okno.lbData->Caption()), "Dzisiejsza data:<br><b>czwartek, 24 grudnia 2026");
    EXPECT_TRUE(okno.lbSrodowisko->Caption().startsWith(QStringLiteral("środowisko pracy:<br><b>")));
    EXPECT_GT(okno.lbSrodowisko->Caption().size(), 26);

    okno.lbFolder->Click();
    okno.lbUstawienia->Click();
    QTest::mouseDClick(okno.imLogo, Qt::LeftButton);
    ASSERT_EQ(otwarte.size(), 3);
    EXPECT_EQ(otwarte[0], QUrl::fromLocalFile(folder + QStringLiteral("/")));
    EXPECT_EQ(otwarte[1], QUrl::fromLocalFile(qor::srodowisko().plikUstawien()));
    EXPECT_EQ(otwarte[2], QUrl(QStringLiteral("https://www.qor.example")));

    // The attribution of the map data.
    EXPECT_TRUE(okno.tZrodla->toPlainText().contains(QStringLiteral("CC BY 4.0")));
    EXPECT_TRUE(okno.tZrodla->toPlainText().contains(QStringLiteral("TERC")));
}

TEST_F(About, PathsAreShownAsTheyAreNamedNotAsMarkup)
{
    const QString dziwny = sciezka(QStringLiteral("pr<u>og</u> & \"x\" <b>"));
    ASSERT_TRUE(QDir().mkpath(dziwny));
    qor::srodowisko().ustawFolderProgramu(dziwny);
    TeAbout okno;
    okno.show();
    // The name's tags are text: the plain form of the markup (which drops every tag) keeps them,
    // and the markup itself holds no tag of the name.
    const QString tekst = qor::ZnacznikiNaTekst(okno.lbFolder->Caption());
    EXPECT_TRUE(tekst.contains(QStringLiteral("/pr<u>og</u> "))) << s(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral(" <b>/"))) << s(tekst);
    EXPECT_FALSE(okno.lbFolder->Caption().contains(QStringLiteral("<u>")));
    EXPECT_TRUE(okno.lbFolder->Caption().contains(QStringLiteral(" &amp; &quot;x&quot; ")));
    EXPECT_EQ(okno.lbFolder->toolTip(), QStringLiteral("<qt>") + (dziwny + u'/').toHtmlEscaped() + QStringLiteral("</qt>"));
    okno.lbFolder->Click();
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0], QUrl::fromLocalFile(dziwny + u'/'));
}

TEST_F(About, RestoreListNamesTheSettingsFilesAndUnknownFilesOnce)
{
    const struct {
        const char* nazwa;
        const char* etykieta;
    } przypadki[] = {
        {"nic.dat", "<b>nic.dat</b>  (nieznany plik!) "},
        {"qor.ini", "<b>qor.ini</b>  (plik ustawień) "},
        {"rejestr-uzytkownika.ini", "<b>rejestr-uzytkownika.ini</b>  (ustawienia programów) "},
    };
    for (const auto& p : przypadki) {
        qor::TCABFileEntry e;
        e.Name = QString::fromUtf8(p.nazwa);
        e.DateTime = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        const QString linia = qor::LiniaPozycji(e, QString());
        EXPECT_TRUE(linia.contains(QString::fromUtf8(p.etykieta))) << s(linia);
        EXPECT_FALSE(linia.contains(QStringLiteral("((")));
    }
}

TEST_F(About, ToolsOfTheOptionsPage)
{
    TeAbout okno;
    okno.show();
    qor::UstawListeUruchomionych([] { return QStringList{QStringLiteral("/usr/bin/a"), QStringLiteral("/opt/b")}; });
    okno.lAplikacje->Click();
    const auto listy = odpowiadacz.zapytania(QStringLiteral("listaKomunikatow"));
    ASSERT_EQ(listy.size(), 1);
    EXPECT_EQ(listy[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Lista aplikacji"));
    EXPECT_EQ(listy[0].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Aplikacje aktualnie uruchomione w systemie:"));
    EXPECT_EQ(listy[0].pole(QStringLiteral("linie")).toStringList(), (QStringList{QStringLiteral("/usr/bin/a"), QStringLiteral("/opt/b")}));

    // Without the modules that provide them, the tools say so.
    okno.lZestawDanych->Click();
    okno.lOdinstaluj->Click();
    EXPECT_EQ(odpowiadacz.komunikaty(), (QStringList{QStringLiteral("!Zmiana zestawu danych nie jest dostępna w tej wersji programu."),
                                                     QStringLiteral("!Deinstalator programu nie jest dostępny w tej wersji programu.")}));
    int usuwator = 0, zestaw = 0;
    qor::UstawOknoUsuwatora([&] { ++usuwator; });
    qor::ZarejestrujUsluge(QString::fromUtf16(qor::usluga::ZmienZestawDanych), [&](const QString&) { ++zestaw; });
    okno.lZestawDanych->Click();
    okno.lOdinstaluj->Click();
    EXPECT_EQ(usuwator, 1);
    EXPECT_EQ(zestaw, 1);
    EXPECT_TRUE(okno.isVisible()); // the About window stays open behind them
}

TEST_F(About, TheAboutSwitchOpensTheWindowAndEndsTheProgram)
{
    qor::ZarejestrujUslugiOnline();
    qor::UstawLiniePolecen(QStringLiteral("/ABOUT"));
    bool pokazane = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TeAbout*>(w); a && a->isVisible()) {
                pokazane = true;
                a->reject();
            }
    });
    EXPECT_EQ(qor::KrokAplikacji(), qor::WynikStartu::ZakonczProgram);
    qor::KoniecAplikacji();
    qor::UstawLiniePolecen(QString());
    EXPECT_TRUE(pokazane);
    EXPECT_EQ(qor::JakZakonczylSieKrok(), qor::KoniecKrokuAplikacji::Przelacznik);
    EXPECT_TRUE(qor::JestUsluga(QString::fromUtf16(qor::usluga::KontaktTechniczny)));
}

TEST(ListaUruchomionych, RulesOfTheList)
{
    const QString ja = QStringLiteral("/opt/qor/orba");
    const struct {
        QStringList sciezki;
        QStringList lista;
    } przypadki[] = {
        // the program itself is left out only as the first program file found
        {{ja, QStringLiteral("/usr/bin/a")}, {QStringLiteral("/usr/bin/a")}},
        {{QStringLiteral("/usr/bin/a"), ja}, {QStringLiteral("/usr/bin/a"), ja}},
        {{QStringLiteral("/OPT/QOR/ORBA"), QStringLiteral("/usr/bin/a")}, {QStringLiteral("/usr/bin/a")}},
        // a path that an entry already begins with, without regard to case
        {{QStringLiteral("/usr/bin/python3.11"), QStringLiteral("/usr/bin/python3"), QStringLiteral("/USR/BIN/PYTHON3.11")},
         {QStringLiteral("/usr/bin/python3.11")}},
        {{QStringLiteral("/usr/bin/a"), QStringLiteral("/usr/bin/a")}, {QStringLiteral("/usr/bin/a")}},
        {{}, {}},
    };
    for (const auto& p : przypadki) EXPECT_EQ(qor::FiltrujUruchomione(p.sciezki, ja), p.lista) << s(p.sciezki.join(u' '));
}

TEST(ListaUruchomionych, TwoRunningCopiesOfOneProgramGiveOneLine)
{
    qor::test::ZapewnijAplikacje();
    qor::UstawListeUruchomionych({});
    const QString program = QStringLiteral(OKREVIA_BIN_DIR "/online_pomocnik_czekania");
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->start(program, {});
        ASSERT_TRUE(p->waitForStarted(30000));
        ASSERT_TRUE(p->waitForReadyRead(30000)); // it is running its own code now
    }
    QStringList lista;
    EXPECT_TRUE(qor::ListaUruchomionych(lista));
    EXPECT_EQ(lista.count(program), 1) << s(lista.join(u'\n'));
    for (QProcess* p : {&a, &b}) {
        p->closeWriteChannel();
        p->waitForFinished(30000);
    }
}

} // namespace
