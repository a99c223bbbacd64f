// The standard dialogs through the dialog seam: input box, pick dialog with its search, message list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "persistence/blad.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlComboBox.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorInputBox.h"
#include "ui/qorMessageListBox.h"
#include "ui/qorPickDlg.h"

using namespace qor;
using namespace qor::ui;

namespace {

class Dialogi : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        UstawOstatnieWyszukiwanieWyboru(QString());
    }
    const QStringList miasta = {QStringLiteral("<b>Bolesławiec</b><z>0201</z>"), QStringLiteral("Nowogrodziec<z>0202</z>"),
                                QStringLiteral("Gromadka<z>0203</z>"), QStringLiteral("Osiecznica<z>0204</z>")};
};

TEST_F(Dialogi, WprowadzTekstZwracaTekstAlboDomyslnyPoAnulowaniu)
{
    odpowiadacz.dodaj(QStringLiteral("Kraków"), QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(WprowadzTekst(QStringLiteral("Powiat"), QStringLiteral("Miasto:"), QStringLiteral("Wrocław")), QStringLiteral("Kraków"));
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst")); // cancel / close box
    EXPECT_EQ(WprowadzTekst(QStringLiteral("Powiat"), QStringLiteral("Miasto:"), QStringLiteral("Wrocław")), QStringLiteral("Wrocław"));
    odpowiadacz.dodaj(QString(), QStringLiteral("wprowadzTekst")); // confirmed with an empty text
    EXPECT_EQ(WprowadzTekst(QStringLiteral("Powiat"), QStringLiteral("#Hasło:"), QStringLiteral("x")), QString());

    const auto z = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Powiat"));
    EXPECT_EQ(z[0].pole(QStringLiteral("zacheta")).toString(), QStringLiteral("Miasto:"));
    EXPECT_EQ(z[0].pole(QStringLiteral("domyslny")).toString(), QStringLiteral("Wrocław"));
    EXPECT_FALSE(z[0].pole(QStringLiteral("haslo")).toBool());
    EXPECT_TRUE(z[2].pole(QStringLiteral("haslo")).toBool());
}

TEST_F(Dialogi, OknoWprowadzaniaPytaOHasloGwiazdkamiIAnulujeDoDomyslnego)
{
    TeQorInputBox okno;
    okno.Przygotuj(QStringLiteral("Logowanie"), QStringLiteral("#Podaj hasło:"), QStringLiteral("abc"));
    EXPECT_EQ(okno.lbPrompt1->text(), QStringLiteral("Podaj hasło:"));
    EXPECT_EQ(okno.eInput1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(okno.eInput1->text(), QStringLiteral("abc"));
    okno.eInput1->ensurePolished();
    EXPECT_EQ(okno.eInput1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, okno.eInput1), int('*'));
    EXPECT_TRUE(okno.eInput2->isHidden());
    EXPECT_TRUE(okno.cb->isHidden());
    okno.Przygotuj(QStringLiteral("T"), QStringLiteral("Zwykły:"), QString());
    EXPECT_EQ(okno.eInput1->echoMode(), QLineEdit::Normal);

    // The real window: Cancel gives the default back, OK the edited text.
    zarejestrujOkno(QStringLiteral("wprowadzTekst"), &OknoWprowadzania);
    ustawOdpowiadacz(nullptr);
    auto zamknij = [](bool ok, const QString& tekst) {
        QTimer::singleShot(0, [=] {
            auto* o = qobject_cast<TeQorInputBox*>(QApplication::activeModalWidget());
            ASSERT_NE(o, nullptr);
            if (!tekst.isNull()) o->eInput1->setText(tekst);
            (ok ? o->bOK : o->bCancel)->click();
        });
    };
    zamknij(false, QStringLiteral("zmienione"));
    EXPECT_EQ(WprowadzTekst(QStringLiteral("T"), QStringLiteral("P:"), QStringLiteral("domyślny")), QStringLiteral("domyślny"));
    zamknij(true, QStringLiteral("zmienione"));
    EXPECT_EQ(WprowadzTekst(QStringLiteral("T"), QStringLiteral("P:"), QStringLiteral("domyślny")), QStringLiteral("zmienione"));
    ustawOdpowiadacz(&odpowiadacz);
}

TEST_F(Dialogi, OknoWprowadzaniaZListaBezWyboruNieZamykaSie)
{
    TeQorInputBox okno;
    okno.Przygotuj(QStringLiteral("T"), QStringLiteral("P:"), QString());
    okno.lbPromptCB->setText(QStringLiteral("Bank:"));
    okno.cb->Dodaj(QStringLiteral("PKO"));
    okno.cb->setCurrentIndex(-1);
    okno.cb->show();
    okno.bOKClick();
    EXPECT_EQ(okno.result(), 0);
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    EXPECT_EQ(odpowiadacz.komunikaty()[0], QStringLiteral("Wybierz jakiś elementy z listy!\r\nBank:"));
    okno.cb->setCurrentIndex(0);
    okno.bOKClick();
    EXPECT_EQ(okno.result(), int(QDialog::Accepted));
}

TEST_F(Dialogi, WybierzZListyZwracaWybranyAlboPoczatkowy)
{
    struct Przypadek {
        QVariant odpowiedz;
        int poczatkowy;
        int oczekiwany;
    };
    const Przypadek przypadki[] = {
        {0, 2, 0},          // OK on item 0
        {-1, 2, 2},         // cancel
        {QVariant(), 3, 3}, // no answer
        {7, 1, 1},          // an index outside the list counts as cancel
        {QVariantList{2, 3}, 0, 2},
    };
    for (const auto& p : przypadki) {
        odpowiadacz.dodaj(p.odpowiedz, QStringLiteral("wybierzZListy"));
        EXPECT_EQ(WybierzZListy(miasta, QStringLiteral("Miasta"), QString(), p.poczatkowy), p.oczekiwany)
            << p.odpowiedz.toString().toStdString();
    }
    const auto z = odpowiadacz.zapytania(QStringLiteral("wybierzZListy"));
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[0].pole(QStringLiteral("pozycje")).toStringList(), miasta);
    EXPECT_EQ(z[0].pole(QStringLiteral("tytulOkna")).toString(), QStringLiteral("Miasta"));
    EXPECT_FALSE(z[0].pole(QStringLiteral("pokazTytul")).toBool());
    EXPECT_EQ(z[0].pole(QStringLiteral("indeks")).toInt(), 2);
    EXPECT_EQ(z[0].pole(QStringLiteral("okTekst")).toString(), QStringLiteral("&OK"));
    EXPECT_EQ(z[0].pole(QStringLiteral("anulujTekst")).toString(), QStringLiteral("Anuluj"));

    odpowiadacz.dodaj(1, QStringLiteral("wybierzZListy"));
    WybierzZListy(miasta, QString(), QStringLiteral("Wybierz miasto"), 0);
    const Zapytanie ost = odpowiadacz.zapytania(QStringLiteral("wybierzZListy")).last();
    EXPECT_EQ(ost.pole(QStringLiteral("tytulOkna")).toString(), QStringLiteral("Wybierz!"));
    EXPECT_TRUE(ost.pole(QStringLiteral("pokazTytul")).toBool());
}

TEST_F(Dialogi, PustaListaWyboruToBladZNazwaOkna)
{
    try {
        WybierzZListy({}, QStringLiteral("Zbiory danych"));
        FAIL() << "no error";
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), QStringLiteral("%Niestety, nie ma z czego wybierać. Lista jest pusta!\r\nZbiory danych"));
    }
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("wybierzZListy")).isEmpty());
}

TEST_F(Dialogi, DlugaPozycjaJestObcinanaDo1200Znakow)
{
    const QString dluga(1500, QLatin1Char('x'));
    odpowiadacz.dodaj(0, QStringLiteral("wybierzZListy"));
    TqorHtmlPickDialog d;
    d.PickItems = {dluga, QStringLiteral("krótka")};
    d.PickObjects = {QStringLiteral("A"), QStringLiteral("B")};
    d.ItemIndex = 1;
    ASSERT_TRUE(d.Execute());
    const QStringList pokazane = odpowiadacz.zapytania().last().pole(QStringLiteral("pozycje")).toStringList();
    EXPECT_EQ(pokazane[0].size(), 1200);
    EXPECT_EQ(d.ItemIndex, 0);
    EXPECT_EQ(d.SelectedText, dluga); // the chosen item's own text, not the cut one
    EXPECT_EQ(d.SelectedData.toString(), QStringLiteral("A"));

    Zapytanie z = odpowiadacz.zapytania().last();
    TqorSelectForm f(z);
    EXPECT_EQ(f.xSelectList->Tekst(0).size(), 1200);
}

Zapytanie zapytanieWyboru(const QStringList& pozycje, int indeks, bool sortuj = false)
{
    return Zapytanie{QStringLiteral("wybierzZListy"),
                     {{QStringLiteral("tytulOkna"), QStringLiteral("Miasta")},
                      {QStringLiteral("tytul"), QString()},
                      {QStringLiteral("pokazTytul"), false},
                      {QStringLiteral("pozycje"), pozycje},
                      {QStringLiteral("indeks"), indeks},
                      {QStringLiteral("sortuj"), sortuj},
                      {QStringLiteral("okTekst"), QStringLiteral("&OK")},
                      {QStringLiteral("anulujTekst"), QStringLiteral("Anuluj")},
                      {QStringLiteral("kolorZaznaczenia"), QStringLiteral("#000000")},
                      {QStringLiteral("kolorCzcionkiZaznaczenia"), QStringLiteral("#ffffff")}}};
}

TEST_F(Dialogi, WyszukiwanieWOknieWyboru)
{
    TqorSelectForm f(zapytanieWyboru(miasta, 1));
    EXPECT_EQ(f.IndeksWybrany(), 1);
    EXPECT_TRUE(f.okbtn->isEnabled());
    EXPECT_TRUE(f.title->isHidden());
    EXPECT_EQ(f.szukaj->text(), QStringLiteral("wyszukaj..."));
    EXPECT_EQ(f.cancelbtn->text(), QStringLiteral("Anuluj"));

    odpowiadacz.dodaj(QStringLiteral("GROMAD"), QStringLiteral("wprowadzTekst"));
    f.Wyszukaj();
    EXPECT_EQ(f.IndeksWybrany(), 2);
    // The search asks with the window's caption and offers the last text again.
    auto pyt = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(pyt[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Wyszukaj"));
    EXPECT_EQ(pyt[0].pole(QStringLiteral("zacheta")).toString(), QStringLiteral("Miasta"));

    // Markup is not searched as text: "b" of "<b>" matches nothing here.
    odpowiadacz.dodaj(QStringLiteral("<b>"), QStringLiteral("wprowadzTekst"));
    f.Wyszukaj();
    EXPECT_EQ(f.IndeksWybrany(), 2);
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QStringLiteral("Nic nie znalazłem!")});

    odpowiadacz.dodaj(QStringLiteral("Wąchock"), QStringLiteral("wprowadzTekst"));
    f.Wyszukaj();
    EXPECT_EQ(f.IndeksWybrany(), 2);
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 2);

    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst")); // cancelled: the last text is searched again
    f.Wyszukaj();
    pyt = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(pyt.last().pole(QStringLiteral("domyslny")).toString(), QStringLiteral("Wąchock"));
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 3);

    odpowiadacz.dodaj(QStringLiteral("0204"), QStringLiteral("wprowadzTekst")); // the hidden key counts
    f.Wyszukaj();
    EXPECT_EQ(f.IndeksWybrany(), 3);

    odpowiadacz.dodaj(QString(), QStringLiteral("wprowadzTekst"));
    f.Wyszukaj();
    EXPECT_EQ(f.IndeksWybrany(), 0);
    EXPECT_EQ(f.Wynik().toInt(), 0);
}

TEST_F(Dialogi, PosortowaneOknoOdpowiadaIndeksemZPodanejKolejnosci)
{
    const QStringList l = {QStringLiteral("Zgorzelec"), QStringLiteral("Bogatynia"), QStringLiteral("Pieńsk")};
    TqorSelectForm f(zapytanieWyboru(l, 2, true));
    EXPECT_EQ(f.xSelectList->Tekst(0), QStringLiteral("Bogatynia"));
    EXPECT_EQ(f.IndeksWybrany(), 2);
    f.xSelectList->setItemIndex(0);
    EXPECT_EQ(f.Wynik().toInt(), 1);
}

TEST_F(Dialogi, PrawdziweOknoWyboru)
{
    zarejestrujOkno(QStringLiteral("wybierzZListy"), &OknoWyboru);
    ustawOdpowiadacz(nullptr);
    auto zamknij = [](bool ok, int wiersz) {
        QTimer::singleShot(0, [=] {
            auto* o = qobject_cast<TqorSelectForm*>(QApplication::activeModalWidget());
            ASSERT_NE(o, nullptr);
            if (wiersz >= 0) o->xSelectList->setItemIndex(wiersz);
            (ok ? o->okbtn : o->cancelbtn)->click();
        });
    };
    zamknij(false, 0);
    EXPECT_EQ(WybierzZListy(miasta, QStringLiteral("Miasta"), QString(), 2), 2);
    zamknij(true, 0);
    EXPECT_EQ(WybierzZListy(miasta, QStringLiteral("Miasta"), QString(), 2), 0);
    ustawOdpowiadacz(&odpowiadacz);
}

TEST_F(Dialogi, ListaKomunikatow)
{
    const QStringList linie = {QStringLiteral("Plik \"Kody.dat\" jest uszkodzony"), QStringLiteral("Plik \"Miasta.dat\" nie istnieje")};
    odpowiadacz.dodaj(true, QStringLiteral("listaKomunikatow"));
    EXPECT_TRUE(PokazListeKomunikatow(QStringLiteral("Odtwarzanie"), QStringLiteral("<b>Uwaga!</b>"), linie));
    odpowiadacz.dodaj(false, QStringLiteral("listaKomunikatow"));
    EXPECT_FALSE(PokazListeKomunikatow(QStringLiteral("Odtwarzanie"), QStringLiteral("<b>Uwaga!</b>"), linie));
    EXPECT_FALSE(PokazListeKomunikatow(QString(), QString(), linie)); // nobody answers
    const auto z = odpowiadacz.zapytania(QStringLiteral("listaKomunikatow"));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].pole(QStringLiteral("linie")).toStringList(), linie);
    EXPECT_EQ(z[0].pole(QStringLiteral("naglowek")).toString(), QStringLiteral("<b>Uwaga!</b>"));

    TeQorMessageListBox okno;
    okno.Przygotuj(QString(), QStringLiteral("<b>Uwaga!</b>"), linie);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Komunikat"));
    EXPECT_EQ(okno.lb->Teksty(), linie);
    zarejestrujOkno(QStringLiteral("listaKomunikatow"), &OknoListyKomunikatow);
    ustawOdpowiadacz(nullptr);
    for (bool ok : {true, false}) {
        QTimer::singleShot(0, [=] {
            auto* o = qobject_cast<TeQorMessageListBox*>(QApplication::activeModalWidget());
            ASSERT_NE(o, nullptr);
            (ok ? o->bkOK : o->bAnuluj)->click();
        });
        EXPECT_EQ(PokazListeKomunikatow(QStringLiteral("T"), QStringLiteral("N"), linie), ok);
    }
    ustawOdpowiadacz(&odpowiadacz);
}

} // namespace
