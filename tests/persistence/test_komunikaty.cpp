// The message functions and what the warning dialog makes of a message: markers, markup,
// the count-down and the lost-messages log, silencing.
#include <gtest/gtest.h>

#include <QFile>

#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

class KomunikatyTest : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        test::SrodowiskoTestowe::SetUp();
        Ustawienia::ZapomnijOdczytane();
    }
    Zapytanie ostatnie() const { return odpowiadacz.zapytania().last(); }
};

TEST_F(KomunikatyTest, MarkerTable)
{
    struct Przypadek {
        const char* tytul;
        const char* naglowek;
        const char* szczegoly;
        QStringList obrazy;
        const char* ok;
        bool anuluj;
        const char* wiadomosc;
    };
    const QList<Przypadek> przypadki = {
        {"Okrevia", "Zwykły tekst", "", {}, "&OK", false, "Zwykły tekst"},
        {"Okrevia", "*Informacja", "", {"info"}, "&OK", false, "Informacja"},
        {"Okrevia", "!Uwaga!", "szczegóły", {"wykrzyknik"}, "&OK", true, "<b>Uwaga!</b><br>   szczegóły"},
        {"Okrevia", "%Błąd", "", {"stop"}, "&OK", false, "Błąd"},
        {"Okrevia", "Zapisać zmiany?", "", {"pytanie"}, "&Tak", true, "Zapisać zmiany?"},
        {"Okrevia", "%", "", {"stop"}, "&OK", false, "%"},
        {"Okrevia", "!*%Wszystko?", "", {"wykrzyknik", "pytanie"}, "&Tak", true, "Wszystko?"},
        {"Okrevia", "!!", "", {"wykrzyknik"}, "&OK", false, "!"},
        {"%Tytuł!", "Tekst", "", {"stop", "wykrzyknik"}, "&OK", false, "Tekst"},
        {"Okrevia", "a 50% rabatu", "", {}, "&OK", false, "a 50% rabatu"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.naglowek);
        const UkladUwagi u = UkladUwagi::utworz(QString::fromUtf8(p.tytul), QString::fromUtf8(p.naglowek), QString::fromUtf8(p.szczegoly),
                                                QString(), QString(), false, 122);
        QStringList oczekiwane = p.obrazy;
        EXPECT_EQ(u.obrazy(), oczekiwane);
        EXPECT_EQ(u.przyciskOK(), QString::fromUtf8(p.ok));
        EXPECT_EQ(u.anulujWidoczny, p.anuluj);
        EXPECT_EQ(u.wiadomosc, QString::fromUtf8(p.wiadomosc));
        EXPECT_EQ(u.limitTykniec, 610);
    }
    const UkladUwagi pyt = UkladUwagi::utworz(QStringLiteral("T"), QStringLiteral("Na pewno?"), QString(), QString(), QString(), false, -1);
    EXPECT_EQ(pyt.przyciskAnuluj(), QStringLiteral("&Nie"));
    EXPECT_EQ(pyt.limitTykniec, -1);
}

TEST_F(KomunikatyTest, FooterNamesTheButtonsShown)
{
    const struct {
        const char* naglowek;
        const char* szczegoly;
        const char* stopka;
    } przypadki[] = {
        {"Zwykły tekst", "", "Naciśnij OK, aby zakończyć."},
        {"*Informacja", "", "Naciśnij OK, aby zakończyć."},
        {"!Uwaga!", "szczegóły", "Naciśnij OK lub Anuluj, aby zakończyć."},
        {"Zapisać zmiany?", "", "Naciśnij Tak lub Nie, aby zakończyć."},
        {"Zapisać zmiany?", "Plik jest zmieniony.", "Naciśnij Tak lub Nie, aby zakończyć."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.naglowek);
        const UkladUwagi u = UkladUwagi::utworz(QStringLiteral("Okrevia"), QString::fromUtf8(p.naglowek), QString::fromUtf8(p.szczegoly),
                                                QString(), QString(), false, 122);
        EXPECT_EQ(u.tekstStopki(), QString::fromUtf8(p.stopka));
    }
}

TEST_F(KomunikatyTest, MarkupOfLineBreaksAndControlCharacters)
{
    EXPECT_EQ(NaZnaczniki(QStringLiteral("a\r\nb\tc\nd\re")), QStringLiteral("a<br>b c d e"));
    const UkladUwagi u = UkladUwagi::utworz(QStringLiteral("T"), QStringLiteral("Nagłówek"), QStringLiteral("linia 1\r\nlinia 2"),
                                            QString(), QString(), false, 122);
    EXPECT_EQ(u.wiadomosc, QStringLiteral("<b>Nagłówek</b><br>   linia 1<br>linia 2"));
}

TEST_F(KomunikatyTest, MessageFormsSplitAndFillTheRequest)
{
    EXPECT_TRUE(Komunikat(QStringLiteral("  Jedna linia  ")));
    Zapytanie z = ostatnie();
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Jedna linia"));
    EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(), QString());
    EXPECT_FALSE(z.pole(QStringLiteral("anulujWidoczny")).toBool());
    EXPECT_EQ(z.pole(QStringLiteral("tytul")).toString(), QStringLiteral("Okrevia"));
    EXPECT_EQ(z.pole(QStringLiteral("limitSekund")).toInt(), 122);
    EXPECT_EQ(z.pole(QStringLiteral("klucz")).toString(), QStringLiteral("-"));

    odpowiadacz.dodaj(2);
    EXPECT_FALSE(Komunikat(QStringLiteral("Usunąć powiat? \r\n  Nie da się tego cofnąć.  ")));
    z = ostatnie();
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Usunąć powiat?"));
    EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Nie da się tego cofnąć."));
    EXPECT_EQ(z.pole(QStringLiteral("przyciskOK")).toString(), QStringLiteral("&Tak"));
    EXPECT_EQ(z.pole(QStringLiteral("przyciskAnuluj")).toString(), QStringLiteral("&Nie"));

    EXPECT_TRUE(KomunikatZInfo(QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("więcej")));
    EXPECT_EQ(ostatnie().pole(QStringLiteral("informacja")).toString(), QStringLiteral("więcej"));
    EXPECT_EQ(odpowiadacz.zapytania().size(), 3);
}

TEST_F(KomunikatyTest, SilencingByKey)
{
    // Not offered: the key is "-" and nothing is looked up.
    Ustawienia::ZapiszBool(QStringLiteral("DontShowAgain"), QStringLiteral("Powitanie"), true);
    EXPECT_TRUE(KomunikatZKluczem(QStringLiteral("Witaj"), QStringLiteral("Powitanie"), false));
    EXPECT_EQ(odpowiadacz.zapytania().size(), 1);
    EXPECT_EQ(KluczKomunikatu(), QStringLiteral("-"));

    // Offered and already silenced: OK at once, even for a question.
    odpowiadacz.dodaj(2);
    EXPECT_TRUE(KomunikatZKluczem(QStringLiteral("Czy na pewno?"), QStringLiteral("Powitanie"), true));
    EXPECT_EQ(odpowiadacz.zapytania().size(), 1);
    EXPECT_EQ(KluczKomunikatu(), QStringLiteral("Powitanie"));

    // Offered, not silenced (a value "False" set earlier): the dialog is asked and offers the box.
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\DontShowAgain"), QStringLiteral("Inny"),
                    QStringLiteral("False"));
    EXPECT_FALSE(KomunikatZKluczem(QStringLiteral("Czy na pewno?"), QStringLiteral("Inny"), true));
    ASSERT_EQ(odpowiadacz.zapytania().size(), 2);
    EXPECT_EQ(ostatnie().pole(QStringLiteral("klucz")).toString(), QStringLiteral("Inny"));
    EXPECT_TRUE(ostatnie().pole(QStringLiteral("oferujWyciszenie")).toBool());

    // A zero time-out shows nothing.
    EXPECT_EQ(OknoUwagi(QStringLiteral("T"), QStringLiteral("?"), QString(), QString(), QString(), false, 0), 1);
    EXPECT_EQ(odpowiadacz.zapytania().size(), 2);
}

TEST_F(KomunikatyTest, CountDownTicks)
{
    OdliczanieUwagi o(UkladUwagi::utworz(QStringLiteral("T"), QStringLiteral("x"), {}, {}, {}, false, 122).limitTykniec);
    int pierwszyCzas = -1, pierwszyPasek = -1, zamkniete = -1;
    QString tekstNaPoczatku, tekstPrzedKoncem;
    for (int t = 0; t < 700 && zamkniete < 0; ++t) {
        const auto s = o.tyknij();
        if (t == 0) tekstNaPoczatku = s.tekstCzasu;
        if (t == 609) tekstPrzedKoncem = s.tekstCzasu;
        if (s.czasWidoczny && pierwszyCzas < 0) pierwszyCzas = t;
        if (s.paskWidoczny && pierwszyPasek < 0) pierwszyPasek = t;
        if (s.zamknij) zamkniete = t;
    }
    // One tick per 200 ms: the text after about 37 s, the bar after about 43 s, closed after 122 s.
    EXPECT_EQ(pierwszyCzas, 187);
    EXPECT_EQ(pierwszyPasek, 217);
    EXPECT_EQ(zamkniete, 611);
    EXPECT_EQ(tekstNaPoczatku, QStringLiteral("okienko zniknie za 123 sek.\r\n(możesz zamknąć je sam)"));
    EXPECT_EQ(tekstPrzedKoncem, QStringLiteral("okienko zniknie za 1 sek.\r\n(możesz zamknąć je sam)"));

    OdliczanieUwagi bez(-1);
    EXPECT_FALSE(bez.tyknij().zamknij);
    EXPECT_FALSE(bez.aktywne());
}

TEST_F(KomunikatyTest, UnansweredMessageGoesToTheLostMessagesLog)
{
    Zegar::ustaw(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1)));
    odpowiadacz.dodaj(QStringLiteral("czas"));
    EXPECT_TRUE(KomunikatDwa(QStringLiteral("!Brak pliku"), QStringLiteral("Plik woj1999.dat\r\nzostanie utworzony.")));
    EXPECT_TRUE(KomunikatUtracony());
    QFile f(PlikStraconychKomunikatow());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(cp1250::dekoduj(f.readAll()),
              QStringLiteral("07-03-2026 09:05:01 - Okrevia: <b>Brak pliku</b><br>   Plik woj1999.dat<br>zostanie utworzony.\r\n"));
    EXPECT_TRUE(PlikStraconychKomunikatow().endsWith(QStringLiteral("/!Stracone komunikaty.log")));
    // The next dialog resets the flag.
    Komunikat(QStringLiteral("Dalej"));
    EXPECT_FALSE(KomunikatUtracony());
}

TEST_F(KomunikatyTest, ErrorsForTheUserGetTheStopMarker)
{
    struct Przypadek {
        const char* tekst;
        const char* wynik;
    };
    const Przypadek przypadki[] = {{"Brak pliku", "%Brak pliku"}, {"%Już jest", "%Już jest"}, {"x", "x"}, {"", ""}};
    for (const auto& p : przypadki) {
        try {
            ZglosBlad(QString::fromUtf8(p.tekst));
            ADD_FAILURE() << "no exception";
        } catch (const Blad& b) {
            EXPECT_EQ(b.tekst(), QString::fromUtf8(p.wynik));
        }
    }
    EXPECT_EQ(BezZnacznikow(QStringLiteral("%Brak pliku")), QStringLiteral("Brak pliku"));
}
