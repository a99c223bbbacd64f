// The technical contact: the version date check, the contact data grid, the composed message and
// the wizard's page checks and sending, through the scripted responder and the real xdg-email.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>

#include "app/nazwa_aplikacji.h"
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

#include "online/okna/KontaktTechniczny.h"
#include "online/konfiguracja.h"
#include "online/podpis.h"
#include "persistence/srodowisko.h"
#include "serwer_testowy.h"
#include "ui/qorWizardPage.h"
#include "online/okna/qorUserData.h"
#include "persistence/blad.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "print/wydruk.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"
#include "xdg_testowe.h"

namespace {

using qor::test::SrodowiskoTestowe;

std::string s(const QString& t) { return t.toStdString(); }

TEST(DataWersji, YearCodesMonthsAndDays)
{
    const struct {
        const char* wersja;
        QDate data;
    } przypadki[] = {
        {"202.10.31.131", QDate(2002, 10, 31)},
        {"99.1.5.1", QDate(1999, 1, 5)},
        {"226.12.24.100", QDate(2026, 12, 24)},
        {"200.2.29.1", QDate(2000, 2, 29)},
        {"299.12.31", QDate(2099, 12, 31)},
        {"226.2.30.1", QDate()}, // an impossible date
        {"226.13.1.1", QDate()},
        {"226.0.1.1", QDate()},
        {"98.1.1.1", QDate()}, // unknown year codes
        {"300.1.1.1", QDate()},
        {"1.0.0.0", QDate()},
        {"226.x.1", QDate()},
        {"", QDate()},
    };
    for (const auto& p : przypadki) EXPECT_EQ(qor::DataWersji(QString::fromUtf8(p.wersja)), p.data) << p.wersja;
}

TEST(WersjaAktualna, FortyFourDaysOpenFortyFiveDoNot)
{
    const QDate dzis(2026, 12, 24);
    const auto wersja = [](const QDate& d) { return QStringLiteral("%1.%2.%3.100").arg(d.year() - 1800).arg(d.month()).arg(d.day()); };
    EXPECT_TRUE(qor::WersjaAktualna(wersja(dzis.addDays(-44)), dzis));
    EXPECT_FALSE(qor::WersjaAktualna(wersja(dzis.addDays(-45)), dzis));
    EXPECT_TRUE(qor::WersjaAktualna(wersja(dzis), dzis));
    // Without a date only before 31 December 2002.
    EXPECT_TRUE(qor::WersjaAktualna(QStringLiteral("1.0.0.0"), QDate(2002, 12, 30)));
    EXPECT_FALSE(qor::WersjaAktualna(QStringLiteral("1.0.0.0"), QDate(2002, 12, 31)));
    EXPECT_FALSE(qor::WersjaAktualna(QStringLiteral("98.1.1.1"), dzis));
}

class Kontakt : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::Zegar::ustaw(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
        qor::TNazwaAplikacji n;
        n.Produkt = QStringLiteral("Okrevia");
        n.Firma = QStringLiteral("QOR");
        n.Wersja = QStringLiteral("226.12.1.100");
        n.Uwagi = QStringLiteral("01.12.2026");
        qor::TNazwaAplikacji::ustawDlaProgramu(n);
    }
    void TearDown() override
    {
        qor::TNazwaAplikacji::ustawDlaProgramu({});
        SrodowiskoTestowe::TearDown();
    }
    static void wypelnijDane(TqorUserInfo& g)
    {
        const char* w[] = {"Jan", "Kowalski", "", "ul. Długa 5", "00-950", "Łódź", "jan@firma.pl"};
        for (int i = 0; i < 7; ++i) g.UstawTekst(i, QString::fromUtf8(w[i]));
    }
};

// The update server on 127.0.0.1 with a signed list whose one file was changed on `data`.
struct SerwerZLista {
    SerwerZLista(const QString& folder, const QDateTime& data) : folder_(folder)
    {
        QDir().mkpath(folder + QStringLiteral("/pliki"));
        zapisz(folder + QStringLiteral("/pliki/orba"), "nowy program");
        QFile f(folder + QStringLiteral("/pliki/orba"));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(data, QFileDevice::FileModificationTime);
        f.close();
        const auto klucze = qor::podpis::NowaPara();
        const QByteArray lista = "[Informacja]\r\nInformacja=Nowa wersja\r\n[Okrevia]\r\norba=n;Program;pliki/orba\r\n[-sumy]\r\norba=" +
                                 qor::podpis::Sha256Hex("nowy program") + "\r\n";
        zapisz(folder + QStringLiteral("/a.qor"), lista);
        zapisz(folder + QStringLiteral("/a.qor.sig"), qor::podpis::NaTekstHex(qor::podpis::Podpisz(lista, klucze.tajny)));
        qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Klucz publiczny"),
                                   QString::fromLatin1(klucze.publiczny.toHex()));
        http = std::make_unique<qor::test::SerwerTestowy>(folder);
    }
    static void zapisz(const QString& plik, const QByteArray& dane)
    {
        QFile f(plik);
        f.open(QIODevice::WriteOnly);
        f.write(dane);
    }
    QString folder_;
    std::unique_ptr<qor::test::SerwerTestowy> http;
};

TEST_F(Kontakt, AnOldProgramIsRefusedOnlyWhenTheUpdateListOffersANewerVersion)
{
    qor::TNazwaAplikacji n = qor::TNazwaAplikacji::programu();
    n.Wersja = QStringLiteral("226.11.9.100"); // 45 days before today
    qor::TNazwaAplikacji::ustawDlaProgramu(n);
    qor::srodowisko().ustawFolderProgramu(sciezka(QStringLiteral("Program")));
    QDir().mkpath(sciezka(QStringLiteral("Program")));
    QTcpServer zamkniety;
    ASSERT_TRUE(zamkniety.listen(QHostAddress::LocalHost));
    const QString bezSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(zamkniety.serverPort());
    zamkniety.close();
    const struct {
        const char* opis;
        QDateTime dataPliku; // invalid: no server at all
        bool odmowa;
    } przypadki[] = {
        {"a newer file on the list", QDateTime(QDate(2026, 12, 20), QTime(8, 0), Qt::UTC), true},
        {"only the release day's file", QDateTime(QDate(2026, 11, 9), QTime(23, 0), Qt::UTC), false},
        {"the list cannot be fetched", QDateTime(), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        std::unique_ptr<SerwerZLista> serwer;
        if (p.dataPliku.isValid()) {
            serwer = std::make_unique<SerwerZLista>(sciezka(QStringLiteral("serwer-%1").arg(int(p.odmowa))), p.dataPliku);
            ASSERT_TRUE(serwer->http->dziala());
            qor::serwis::UstawAdresSerweraNaChwile(serwer->http->adres());
        } else {
            qor::serwis::UstawAdresSerweraNaChwile(bezSerwera);
        }
        odpowiadacz.wyczysc();
        try {
            qor::SprawdzWersjeDlaKontaktu(QStringLiteral("Okrevia"));
            EXPECT_FALSE(p.odmowa) << "no refusal";
        } catch (const qor::Blad& b) {
            EXPECT_TRUE(p.odmowa) << s(b.tekst());
            EXPECT_TRUE(b.tekst().startsWith(
                QStringLiteral("%Zanim skorzystasz z funkcji kontaktu technicznego, pobierz koniecznie nową wersję programu.\r\n")));
            EXPECT_TRUE(b.tekst().contains(QStringLiteral(" pod hasłem CO NOWEGO.\r\nData programu: poniedziałek, 9 listopada 2026")))
                << s(b.tekst());
        }
        EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << s(odpowiadacz.komunikaty().join(u'|')); // the check itself says nothing
    }
    qor::serwis::UstawAdresSerweraNaChwile(QString());
    EXPECT_EQ(qor::TekstZaStaraWersja(QStringLiteral("98.1.1.1")).section(QStringLiteral("\r\n"), 2), QStringLiteral("Data programu: -"));
}

TEST_F(Kontakt, CompleteDataNeedNoCompany)
{
    const struct {
        const char *imie, *nazwisko, *adres, *miasto;
        bool kompletne;
    } przypadki[] = {
        {"Jo", "Nowak", "ul. Ab 1", "Łódź", true}, {"J", "Nowak", "ul. Ab 1", "Łódź", false}, // one-letter first name
        {"Jo", "No", "ul. Ab 1", "Łódź", false},   {"Jo", "Nowak", "ul. 1", "Łódź", false},
        {"Jo", "Nowak", "ul. Ab 1", "Iłż", false}, // three-letter town
        {"Jo", "Nowak", "ul. Ab 1", "Ełk1", true},
    };
    TqorUserInfo g;
    for (const auto& p : przypadki) {
        odpowiadacz.wyczysc();
        g.UstawTekst(0, QString::fromUtf8(p.imie));
        g.UstawTekst(1, QString::fromUtf8(p.nazwisko));
        g.UstawTekst(3, QString::fromUtf8(p.adres));
        g.UstawTekst(5, QString::fromUtf8(p.miasto));
        EXPECT_EQ(g.DaneKompletne(), p.kompletne) << p.imie << " " << p.miasto;
        EXPECT_EQ(odpowiadacz.komunikaty().size(), p.kompletne ? 0 : 1);
        if (!p.kompletne)
            EXPECT_EQ(odpowiadacz.komunikaty().value(0),
                      QStringLiteral("Musisz podać wszystkie dane poprawnie!\r\nWymagane są: imię, nazwisko, adres i miasto!"));
    }
}

TEST_F(Kontakt, UserDataGoToTheRegistryAfterEveryEditAndComeBack)
{
    {
        TqorUserData d;
        EXPECT_EQ(d.rowCount(), 15);
        EXPECT_EQ(d.Etykieta(13), QStringLiteral("Regon"));
        EXPECT_EQ(d.Wartosc(20), QString());
        d.item(6, 1)->setText(QStringLiteral("jan@firma.pl")); // a finished edit
        EXPECT_EQ(qor::Rejestr::CzytajWartosc(qor::KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\Dane użytkownika"),
                                              QStringLiteral("E-mail")),
                  QStringLiteral("jan@firma.pl"));
        d.UstawTekst(0, QStringLiteral("Zofia")); // saved when the control goes
    }
    TqorUserData d;
    EXPECT_EQ(d.Wartosc(6), QStringLiteral("jan@firma.pl"));
    EXPECT_EQ(d.Wartosc(0), QStringLiteral("Zofia"));
    QStringList linie;
    d.DopiszWiersze(QStringLiteral("%s=%s"), linie);
    ASSERT_EQ(linie.size(), 14);
    EXPECT_EQ(linie[0], QStringLiteral("Imię=Zofia"));
    EXPECT_EQ(linie[11], QStringLiteral("Numer konta="));
}

TEST_F(Kontakt, TheComposedMessage)
{
    qor::SkladnikiKontaktu k;
    k.temat = qor::TematKontaktu(2);
    k.tresc = QStringLiteral("Proszę o opcję [mTresc]!");
    k.nadawca = {{QStringLiteral("Imię"), QStringLiteral("Jan")}, {QStringLiteral("Miasto"), QStringLiteral("Łódź")}};
    k.techniczne = {{QStringLiteral("program"), QStringLiteral("Okrevia, Qor")}, {QStringLiteral("drukarka"), QString()}};
    k.kontrolki = {{QStringLiteral("mTresc"), QStringLiteral("Proszę o opcję [mTresc]!")},
                   {QStringLiteral("lbNaglowek"), QStringLiteral("x")}};
    const QString w = qor::SkomponujWiadomosc(k);
    const QString wzor = QStringLiteral(
        "<br><center><titlefont>Studio QOR: Złota Rybka<textfont><br>wygenerowano dnia: <b>24 grudnia 2026</b><br><left><hr>\r\n"
        "-\r\n"
        "<left><textFont><b>Treść wiadomości:</b><br>Proszę o opcję Proszę o opcję [mTresc]!!<hr>\r\n"
        "-\r\n"
        "<hr><textfont>wysyłający:<br>Imię:   <b>Jan</b>\r\n"
        "Miasto:   <b>Łódź</b>\r\n"
        "\r\n"
        "-\r\n"
        "<opisfont></i><hr>informacje techniczne:<br>program:   <b>Okrevia, Qor</b>\r\n"
        "drukarka:   <b></b>\r\n");
    EXPECT_EQ(s(w), s(wzor));
    EXPECT_EQ(qor::TematKontaktu(0), QStringLiteral("Kontakt techniczny"));
    EXPECT_EQ(qor::TematKontaktu(1), QStringLiteral("Kontakt ogólny"));
}

// The wizard itself, off screen.
class OknoKontaktu : public Kontakt {
protected:
    void SetUp() override
    {
        Kontakt::SetUp();
        okno = std::make_unique<TeKontaktTechniczny>(QStringLiteral("Okrevia"));
        okno->show();
    }
    void TearDown() override
    {
        okno.reset();
        Kontakt::TearDown();
    }
    int strona() const { return okno->nb->currentIndex(); }
    void dalej() { okno->dwDalej->click(); }
    std::unique_ptr<TeKontaktTechniczny> okno;
};

TEST_F(OknoKontaktu, PageChecksKeepThePageWithTheirMessages)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kontakt techniczny"));
    EXPECT_EQ(okno->lbNaglowek->text(), QStringLiteral("   Podstawowe informacje"));
    EXPECT_EQ(okno->uiTechniczne->rowCount(), 10);
    EXPECT_EQ(okno->uiTechniczne->Etykieta(0), QStringLiteral("program"));
    EXPECT_EQ(okno->uiTechniczne->Tekst(0), QStringLiteral("Okrevia, Qor")); // name capitalisation
    EXPECT_EQ(okno->uiTechniczne->Tekst(1), QStringLiteral("226.12.1.100"));

    dalej();
    EXPECT_EQ(strona(), 0);
    EXPECT_EQ(odpowiadacz.komunikaty().value(0),
              QStringLiteral("%Wybierz rodzaj wiadomości!\r\nJeśli nie wiesz, na co się zdecydować, wybierz „zamówienia i marketing”."));
    okno->rbZamowienia->napis()->Click(); // a click on the caption chooses the button
    EXPECT_TRUE(okno->rbZamowienia->Checked());
    dalej();
    ASSERT_EQ(strona(), 1);
    EXPECT_EQ(okno->lbNaglowek->text(), QStringLiteral("   Informacje | Informacje o Tobie i kontakt"));

    odpowiadacz.wyczysc();
    okno->udDane->UstawTekst(6, QStringLiteral("jan@firma."));
    dalej();
    EXPECT_EQ(strona(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("%Musisz podać poprawny adres e-mail!")});

    odpowiadacz.wyczysc();
    okno->udDane->UstawTekst(6, QStringLiteral("jan@firma.pl"));
    okno->udDane->UstawTekst(0, QStringLiteral("J"));
    dalej();
    EXPECT_EQ(strona(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty(),
              (QStringList{QStringLiteral("Musisz podać wszystkie dane poprawnie!\r\nWymagane są: imię, nazwisko, adres i miasto!"),
                           QStringLiteral("%Musisz podać wszystkie wymagane dane!")}));
    wypelnijDane(*okno->udDane);
    dalej();
    ASSERT_EQ(strona(), 2);
    dalej();
    ASSERT_EQ(strona(), 3);

    odpowiadacz.wyczysc();
    okno->mTresc->setPlainText(QStringLiteral("abcd"));
    dalej();
    EXPECT_EQ(strona(), 3);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("%Nie wpisałeś żadnego tekstu!")});
    okno->mTresc->setPlainText(QStringLiteral("abcde")); // five characters pass
    dalej();
    EXPECT_EQ(strona(), 4);
    dalej();
    EXPECT_EQ(strona(), 5);
    EXPECT_EQ(okno->dwDalej->text(), QStringLiteral("&Zakończ"));
}

TEST_F(OknoKontaktu, MailGoesToTheMailProgramWithItsSubjectAndTheWindowClosesWithOk)
{
    qor::test::XdgTestowe xdg(true);
    okno->rbZlotaRybka->setChecked(true);
    wypelnijDane(*okno->udDane);
    okno->mTresc->setPlainText(QStringLiteral("Chciałbym mapę gmin.\n\nDziękuję"));
    okno->uiTechniczne->UstawTekst(7, QString()); // the user struck the row out
    okno->ts->setTabIndex(5);
    dalej(); // "&Zakończ"
    EXPECT_EQ(okno->result(), int(QDialog::Accepted));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_TRUE(
        odpowiadacz.komunikaty().first().startsWith(QStringLiteral("Wiadomość została przekazana do Twojego programu pocztowego.")));
    const auto c = xdg.czesci();
    EXPECT_EQ(s(c.value(QStringLiteral("subject"))), "Okrevia - Złota Rybka");
    EXPECT_EQ(s(c.value(QStringLiteral("to"))), "pomoc@qor.example");
    const QString body = c.value(QStringLiteral("body"));
    // The hand-over takes UTF-8: the Polish letters arrive as written.
    EXPECT_TRUE(body.contains(QStringLiteral("Studio QOR: Złota Rybka"))) << s(body);
    EXPECT_TRUE(body.contains(QStringLiteral("Chciałbym mapę gmin.\r\n \r\nDziękuję"))) << s(body);
    EXPECT_TRUE(body.contains(QStringLiteral("Miasto: Łódź"))) << s(body);
    EXPECT_TRUE(body.contains(QStringLiteral("internet: \r\n"))) << s(body);
    EXPECT_FALSE(body.contains(u'<'));
    // The window's choices are kept for the next time.
    EXPECT_EQ(qor::Rejestr::CzytajWartosc(qor::KorzenRejestru::Uzytkownik, TeKontaktTechniczny::KluczUstawien(),
                                          QStringLiteral("rbZlotaRybka")),
              QStringLiteral("True"));
    TeKontaktTechniczny drugie(QStringLiteral("Okrevia"));
    EXPECT_TRUE(drugie.rbZlotaRybka->Checked());
    EXPECT_EQ(drugie.udDane->Wartosc(5), QStringLiteral("Łódź"));
}

TEST_F(OknoKontaktu, AFailedHandOverStaysOnTheLastPage)
{
    qor::test::XdgTestowe xdg(false);
    okno->rbTechniczne->setChecked(true);
    okno->ts->setTabIndex(5);
    dalej();
    EXPECT_EQ(strona(), 5);
    EXPECT_TRUE(okno->isVisible());
    // One message, in Polish, saying how to set a mail program.
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1) << s(odpowiadacz.komunikaty().join(u'|'));
    EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QStringLiteral("Nie udało się wysłać!\r\nNie ustawiono programu pocztowego.")));
}

TEST_F(OknoKontaktu, PrintedFormCarriesTheFaxHeaderAndClosesWithOk)
{
    const QString pdf = sciezka(QStringLiteral("kontakt.pdf"));
    qor::UstawOfertePdf(true);
    qor::UstawDrukarkiSystemu([] { return QStringList(); });
    qor::WybierzDrukarke(qor::kDrukarkaPdf);
    qor::UstawPlikPdf(pdf);
    qor::Wydruk().odRazu = true;
    okno->rbTechniczne->setChecked(true);
    okno->rbDrukuj->setChecked(true);
    wypelnijDane(*okno->udDane);
    okno->mTresc->setPlainText(QStringLiteral("Mapa nie pokazuje powiatu."));
    okno->ts->setTabIndex(5);
    dalej();
    qor::Wydruk().odRazu = false;
    qor::UstawPlikPdf(QString());
    EXPECT_EQ(okno->result(), int(QDialog::Accepted));
    EXPECT_TRUE(odpowiadacz.komunikaty().value(0).startsWith(QStringLiteral("Wyślij wydruk do QOR faksem lub pocztą.")));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains(QStringLiteral("WYSŁAĆ FAKSEM!"))) << s(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Mapa nie pokazuje powiatu."))) << s(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Studio QOR: Kontakt techniczny"))) << s(tekst);
}

TEST_F(Kontakt, TheFlowChecksItsPagesWithoutAWindow)
{
    qor::TKontaktTechniczny k(QStringLiteral("Okrevia"));
    const QStringList dobre{QStringLiteral("Jan"),  QStringLiteral("Kowalski"),    QString(), QStringLiteral("ul. Długa 5"), QString(),
                            QStringLiteral("Łódź"), QStringLiteral("jan@firma.pl")};
    const struct {
        int strona;
        int temat;
        QStringList dane;
        const char* tresc;
        const char* blad; // nullptr: the page may be left
    } przypadki[] = {
        {0, -1, {}, "", "%Wybierz rodzaj wiadomości!\r\nJeśli nie wiesz, na co się zdecydować, wybierz „zamówienia i marketing”."},
        {0, 1, {}, "", nullptr},
        {1, 0, dobre, "", nullptr},
        {1, 0, QStringList(dobre).replaceInStrings(QStringLiteral("jan@firma.pl"), QStringLiteral("jan@firma")), "",
         "%Musisz podać poprawny adres e-mail!"},
        {1, 0, QStringList(dobre).replaceInStrings(QStringLiteral("Łódź"), QStringLiteral("Iłż")), "",
         "%Musisz podać wszystkie wymagane dane!"},
        {3, 0, {}, "abcd", "%Nie wpisałeś żadnego tekstu!"},
        {3, 0, {}, "abcde", nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.strona << " " << p.tresc << " " << s(p.dane.join(u',')));
        k.temat = p.temat;
        k.dane = p.dane;
        k.tresc = QString::fromUtf8(p.tresc);
        try {
            k.SprawdzStrone(p.strona);
            EXPECT_EQ(p.blad, nullptr);
        } catch (const qor::Blad& b) {
            ASSERT_NE(p.blad, nullptr) << s(b.tekst());
            EXPECT_EQ(s(b.tekst()), p.blad);
        }
    }
    // No way of sending chosen.
    k.wysylka = qor::TKontaktTechniczny::BrakWysylki;
    EXPECT_THROW(k.Wyslij(QStringLiteral("x")), qor::Blad);
}

TEST_F(OknoKontaktu, TextsRequiredFieldsErrorsAndButtonsAgree)
{
    // The required rows are marked; their stored names stay the plain labels.
    for (int w : qor::WymaganeDane()) {
        SCOPED_TRACE(w);
        EXPECT_EQ(okno->udDane->item(w, 0)->text(), okno->udDane->Etykieta(w) + QStringLiteral(" *"));
        EXPECT_TRUE(okno->udDane->item(w, 0)->font().bold());
    }
    EXPECT_EQ(okno->udDane->Etykieta(0), QStringLiteral("Imię"));
    EXPECT_EQ(okno->udDane->item(2, 0)->text(), QStringLiteral("Firma")); // a company is never required
    // The second page names every required field, and the marks.
    QString tekstStrony;
    for (auto* l : okno->nb->widget(1)->findChildren<TqorClickableLabel*>()) tekstStrony += l->Caption();
    for (const char* pole : {"imię", "nazwisko", "adres", "miasto", "adres e-mail", "gwiazdką *"})
        EXPECT_TRUE(tekstStrony.contains(QString::fromUtf8(pole))) << pole << " " << s(tekstStrony);
    // The option the first page's error recommends exists.
    EXPECT_TRUE(okno->rbZamowienia->napis()->Caption().startsWith(QStringLiteral("<b>zamówienia i marketing</b>")));
    // "Anuluj": the back button on the first page, its own button from the second on.
    EXPECT_FALSE(okno->bAnuluj->isVisible());
    okno->rbTechniczne->setChecked(true);
    dalej();
    ASSERT_EQ(strona(), 1);
    EXPECT_NE(okno->dwWstecz->text(), QStringLiteral("Anuluj"));
    EXPECT_TRUE(okno->bAnuluj->isVisible());
    EXPECT_EQ(okno->bAnuluj->text(), QStringLiteral("Anuluj"));
    // The technical grid's row names are not cut.
    for (int w = 0; w < okno->uiTechniczne->rowCount(); ++w) {
        const QTableWidgetItem* i = okno->uiTechniczne->item(w, 0);
        EXPECT_LE(QFontMetrics(i->font()).horizontalAdvance(i->text()), okno->uiTechniczne->columnWidth(0) - 4) << s(i->text());
    }
    EXPECT_GE(okno->uiTechniczne->columnWidth(0), 64);
    okno->bAnuluj->click();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), int(QDialog::Rejected));
}

TEST_F(OknoKontaktu, CancelOnTheFirstPageClosesTheWindow)
{
    EXPECT_EQ(okno->dwWstecz->text(), QStringLiteral("Anuluj"));
    okno->dwWstecz->click();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), int(QDialog::Rejected));
}

} // namespace
