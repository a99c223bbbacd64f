// Account numbers split into their parts and laid out for printing; the question during a real
// print job; the checksum of accounts typed with separators.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "business/banki.h"
#include "business/walidacja.h"
#include "persistence/blad.h"
#include "persistence/opcje_kont.h"
#include "persistence/ustawienia.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

class Konta : public test::SrodowiskoTestowe {
protected:
    static void Opcje(bool ciurkiem, bool co4)
    {
        UstawZrodloOpcjiNumerowKont([=] { return OpcjeNumerowKont{ciurkiem, co4}; });
    }
};

// The same real account (Santander, 1090 1014) in the forms users type.
const QString kKonto = QStringLiteral("61 1090 1014 0000 0712 1981 2874");

TEST_F(Konta, RozkladWPostaciachWpisywanychPrzezUzytkownikow)
{
    // Preconditions of the table: which digit windows hold valid sort codes.
    ASSERT_TRUE(SprawdzNumerBanku(QStringLiteral("10901014")));
    ASSERT_FALSE(SprawdzNumerBanku(QStringLiteral("61109010")));
    ASSERT_FALSE(SprawdzNumerBanku(QStringLiteral("62109010")));
    ASSERT_FALSE(SprawdzNumerBanku(QStringLiteral("90101400")));
    struct Przypadek {
        const char* konto;
        const char* kontrolne;
        const char* bank;
        const char* rachunek;
    } const przypadki[] = {
        {"61 1090 1014 0000 0712 1981 2874", "61", "10901014", "0000 0712 1981 2874"},
        {"61109010140000071219812874", "61", "10901014", "0000 0712 1981 2874"},
        {"PL61 1090 1014 0000 0712 1981 2874", "61", "10901014", "0000 0712 1981 2874"},
        {"PL 61 1090 1014 0000 0712 1981 2874", "61", "10901014", "0000 0712 1981 2874"},
        {"pl61109010140000071219812874", "61", "10901014", "0000 0712 1981 2874"},
        // the old form: sort code, "-", account; the account keeps its own hyphens
        {"10901014-0000-0712-1981-2874", "", "10901014", "0000-0712-1981-2874"},
        {"10901014-00000712", "", "10901014", "00000712"},
        {"10901014 0000 0712", "", "10901014", "00000712"},
        // shortened old forms never read past the text's end
        {"10901014-1-", "", "10901014", "1-"},
        {"10901014--", "", "10901014", "-"},
        {"10901014-", "", "10901014", ""},
        {"10901014", "", "10901014", ""},
        // a sort code where the national form has it, but the check digits are wrong
        {"62 1090 1014 0000 0712 1981 2874", "?", "?", "?"},
        {"PL62 1090 1014 0000 0712 1981 2874", "?", "?", "?"},
        // nothing that looks like an account
        {"", "", "", ""},
        {"abc", "", "", ""},
        {"1234", "", "", ""},
        {"1234567890", "", "", ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.konto);
        const TBankSkladnikiNumeruKonta r = RozlozKonto(QString::fromUtf8(p.konto));
        EXPECT_EQ(r.Kontrolne, QString::fromUtf8(p.kontrolne));
        EXPECT_EQ(r.Bank, QString::fromUtf8(p.bank));
        EXPECT_EQ(r.Rachunek, QString::fromUtf8(p.rachunek));
    }
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty()); // no print job: nothing is asked
}

TEST_F(Konta, OpcjeUkladuNumerow)
{
    Opcje(true, true); // IBANciurkiem: the account part without spaces
    EXPECT_EQ(RozlozKonto(kKonto).Rachunek, QStringLiteral("0000071219812874"));
    EXPECT_EQ(RozlozKonto(QStringLiteral("10901014-0000-0712")).Rachunek, QStringLiteral("0000-0712")); // old form as typed

    Opcje(false, true);
    const TBankSkladnikiNumeruKonta p = RozlozKonto(kKonto);
    EXPECT_EQ(FormatujKonto(p.Kontrolne, p.Bank, p.Rachunek), QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(FormatujKonto(QStringLiteral("61"), QStringLiteral("1090-1014"), QStringLiteral("0000071219812874")),
              QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(FormatujKonto(QString(), QStringLiteral("10901014"), QStringLiteral("123")), QStringLiteral(" 1090 1014 123"));
    Opcje(false, false);
    EXPECT_EQ(FormatujKonto(p.Kontrolne, p.Bank, p.Rachunek), QStringLiteral("61109010140000 0712 1981 2874"));
    EXPECT_EQ(FormatujKonto(QString(), QStringLiteral("10901014"), QStringLiteral("-0000-0712")), QStringLiteral("10901014-0000-0712"));
    // The defaults the print engine's options start with: spaced, in groups of four.
    UstawZrodloOpcjiNumerowKont({});
    EXPECT_FALSE(BiezaceOpcjeNumerowKont().IBANciurkiem);
    EXPECT_TRUE(BiezaceOpcjeNumerowKont().IBANdzielonyCo4);
}

// Without the print engine (the qor tool) the layout follows the options stored in "-Druki",
// and a registered source (the print engine) goes before them.
TEST_F(Konta, BezSilnikaDrukuOpcjeZapisaneWUstawieniach)
{
    struct Przypadek {
        const char* ciurkiem; // stored "IBANciurkiem", nullptr: not stored
        const char* co4;      // stored "IBANdzielonyCo4"
        const char* rachunek; // the account part of RozlozKonto
        const char* calosc;   // FormatujKonto of the parts
    };
    const Przypadek przypadki[] = {
        {nullptr, nullptr, "0000 0712 1981 2874", "61 1090 1014 0000 0712 1981 2874"},
        {"False", "False", "0000 0712 1981 2874", "61109010140000 0712 1981 2874"},
        {"True", "True", "0000071219812874", "61 1090 1014 0000 0712 1981 2874"},
        {"True", "False", "0000071219812874", "61109010140000071219812874"},
    };
    const QString sekcja = QStringLiteral("-Druki");
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(std::string(c.ciurkiem ? c.ciurkiem : "-") + " " + (c.co4 ? c.co4 : "-"));
        if (c.ciurkiem) ASSERT_TRUE(Ustawienia::ZapiszTekst(sekcja, QStringLiteral("IBANciurkiem"), QString::fromLatin1(c.ciurkiem)));
        if (c.co4) ASSERT_TRUE(Ustawienia::ZapiszTekst(sekcja, QStringLiteral("IBANdzielonyCo4"), QString::fromLatin1(c.co4)));
        const TBankSkladnikiNumeruKonta p = RozlozKonto(kKonto);
        EXPECT_EQ(p.Rachunek, QString::fromUtf8(c.rachunek));
        EXPECT_EQ(FormatujKonto(p.Kontrolne, p.Bank, p.Rachunek), QString::fromUtf8(c.calosc));
    }
    // The registered source wins over the stored "ciurkiem, not in fours".
    Opcje(false, true);
    EXPECT_EQ(RozlozKonto(kKonto).Rachunek, QStringLiteral("0000 0712 1981 2874"));
    EXPECT_TRUE(BiezaceOpcjeNumerowKont().IBANdzielonyCo4);
    UstawZrodloOpcjiNumerowKont({});
    EXPECT_FALSE(BiezaceOpcjeNumerowKont().IBANdzielonyCo4);
}

TEST_F(Konta, PytanieTylkoPodczasWydrukuNaDrukarce)
{
    const QString zly = QStringLiteral("12-345 nie konto");
    EXPECT_EQ(RozlozKonto(zly), TBankSkladnikiNumeruKonta{});
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());

    UstawStanWydruku([] { return true; });
    // "Nie": the text is taken as it is, the first "-"-field as the bank.
    odpowiadacz.dodaj(2);
    const TBankSkladnikiNumeruKonta p = RozlozKonto(zly);
    EXPECT_EQ(p.Bank, QStringLiteral("12"));
    EXPECT_EQ(p.Rachunek, QStringLiteral("-345 nie konto"));
    ASSERT_EQ(odpowiadacz.zapytania().size(), 1);
    const Zapytanie& z = odpowiadacz.zapytania().first();
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("Podany numer konta nie jest prawidłowy, nie może zostać użyty. Przerwać?"));
    EXPECT_EQ(
        z.pole(QStringLiteral("szczegoly")).toString(),
        zly + QStringLiteral("\r\nMożesz kontynuować na własną odpowiedzialność, ale takie zlecenie płatnicze i tak zostanie odrzucone."));

    // "Tak": the print job ends with "Przerwano.".
    odpowiadacz.dodaj(1);
    try {
        RozlozKonto(QStringLiteral("abc"));
        ADD_FAILURE() << "bez wyjątku";
    } catch (const Blad& b) {
        EXPECT_TRUE(b.tekst().endsWith(QStringLiteral("Przerwano."))) << b.tekst().toStdString();
    }

    // A usable account, a "?" account and an empty text ask nothing even while printing.
    odpowiadacz.wyczysc();
    RozlozKonto(kKonto);
    RozlozKonto(QStringLiteral("62 1090 1014 0000 0712 1981 2874"));
    RozlozKonto(QString());
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(Konta, TekstDowolnejDlugosciDajeCzesci)
{
    // Every prefix of accounts in several forms and of hyphen-heavy texts: parts, never a crash,
    // and the parts come from the text.
    UstawStanWydruku([] { return true; });
    odpowiadacz.ustawDomyslna(QStringLiteral("uwaga"), 2);
    const QStringList teksty = {QStringLiteral("10901014-0000-0712-1981-2874"), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"),
                                QStringLiteral("--------------"), QStringLiteral("1-2-3-4-5-6-7-8-9"), QStringLiteral("10901014----")};
    for (const QString& t : teksty)
        for (qsizetype n = 0; n <= t.size(); ++n) {
            const QString k = t.left(n);
            const TBankSkladnikiNumeruKonta p = RozlozKonto(k);
            EXPECT_LE(p.Bank.size() + p.Rachunek.size(), qMax<qsizetype>(k.size(), 3) + 3) << k.toStdString();
        }
}

// 24 random digits (sort code and account) and the check digits that make them a valid number.
struct Losowe {
    QString cyfry24;
    int kontrolne;
};
Losowe Losuj(QRandomGenerator& g)
{
    Losowe l;
    for (int i = 0; i < 24; ++i) l.cyfry24 += QChar(u'0' + int(g.bounded(10)));
    l.kontrolne = 98 - Modulo97(l.cyfry24 + QStringLiteral("252100"));
    return l;
}
QString ZeSpacjami(const QString& cc, const QString& reszta)
{
    QString t = cc;
    for (int i = 0; i < reszta.size(); i += 4) t += QLatin1Char(' ') + reszta.mid(i, 4);
    return t;
}

TEST(SprawdzKonto, NumerZeSpacjamiNiePrzechodziPrzypadkiem)
{
    // Accepted before although its check digits are wrong (the rotation took "74 4" as four digits).
    EXPECT_FALSE(SprawdzKonto(QStringLiteral("74 4376 1266 2850 4275 4619 7087")));
    QRandomGenerator g(20261224);
    int zle = 0;
    for (int i = 0; i < 1000; ++i) {
        const Losowe l = Losuj(g);
        int cc;
        do cc = int(g.bounded(100));
        while ((cc - l.kontrolne) % 97 == 0);
        const QString k = QStringLiteral("%1").arg(cc, 2, 10, QLatin1Char('0'));
        for (const QString& t : {k + l.cyfry24, ZeSpacjami(k, l.cyfry24), QStringLiteral("PL") + ZeSpacjami(k, l.cyfry24),
                                 k.left(1) + QLatin1Char(' ') + k.mid(1) + l.cyfry24})
            if (SprawdzKonto(t)) ++zle, ADD_FAILURE() << t.toStdString();
    }
    EXPECT_EQ(zle, 0);
}

TEST(SprawdzKonto, PoprawneNumeryWKazdejPisowni)
{
    QRandomGenerator g(7);
    for (int i = 0; i < 300; ++i) {
        const Losowe l = Losuj(g);
        const QString k = QStringLiteral("%1").arg(l.kontrolne, 2, 10, QLatin1Char('0'));
        QString zMyslnikami = ZeSpacjami(k, l.cyfry24);
        zMyslnikami.replace(QLatin1Char(' '), QLatin1Char('-'));
        for (const QString& t : {k + l.cyfry24, ZeSpacjami(k, l.cyfry24), QStringLiteral("PL") + k + l.cyfry24,
                                 QStringLiteral("PL") + ZeSpacjami(k, l.cyfry24), QStringLiteral("PL ") + ZeSpacjami(k, l.cyfry24),
                                 QStringLiteral("pl") + ZeSpacjami(k, l.cyfry24), QStringLiteral("pl") + k + l.cyfry24, zMyslnikami,
                                 QStringLiteral("  ") + k + QStringLiteral("  ") + l.cyfry24 + QStringLiteral(" ")})
            EXPECT_TRUE(SprawdzKonto(t)) << t.toStdString();
    }
    // A foreign number with its country letters, and a NumerNRB result.
    EXPECT_TRUE(SprawdzKonto(QStringLiteral("DE89 3704 0044 0532 0130 00")));
    EXPECT_FALSE(SprawdzKonto(QStringLiteral("DE88 3704 0044 0532 0130 00")));
    EXPECT_TRUE(SprawdzKonto(NumerNRB(QStringLiteral("10201026-1"), true)));
}

} // namespace
