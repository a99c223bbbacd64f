// Checksums of Polish identifiers and account numbers, on real published numbers.
#include <gtest/gtest.h>

#include <QStringList>

#include "business/walidacja.h"

using namespace qor;

namespace {

struct Przypadek {
    const char* opis;
    bool (*funkcja)(const QString&);
    const char* tekst;
    bool wynik;
};

const Przypadek kPrzypadki[] = {
    // NIP: the statistical office's number, bare, with hyphens and with spaces.
    {"NIP", SprawdzNIP, "5261040828", true},
    {"NIP z myślnikami", SprawdzNIP, "526-10-40-828", true},
    {"NIP ze spacjami i prefiksem", SprawdzNIP, "NIP: 526 104 08 28", true},
    {"NIP zła cyfra", SprawdzNIP, "5261040829", false},
    {"NIP za krótki", SprawdzNIP, "526104082", false},
    {"NIP z dalszymi cyframi", SprawdzNIP, "52610408281234", false},
    {"NIP 11 cyfr", SprawdzNIP, "52610408280", false},
    {"NIP z PL", SprawdzNIP, "PL5261040828", true},
    // Weighted sum 10 mod 11 (1*6+2*5+...+9*7 = 230): no check digit exists, no digit passes.
    {"NIP suma 10 mod 11, cyfra 0", SprawdzNIP, "1234567890", false},
    {"NIP suma 10 mod 11, cyfra 1", SprawdzNIP, "1234567891", false},
    {"NIP pusty", SprawdzNIP, "", false},
    // PESEL
    {"PESEL", SprawdzPESEL, "44051401359", true},
    {"PESEL ur. po 2000", SprawdzPESEL, "02270803624", true},
    {"PESEL ze spacjami", SprawdzPESEL, "440514 01359", true},
    {"PESEL zła cyfra", SprawdzPESEL, "44051401358", false},
    {"PESEL za krótki", SprawdzPESEL, "4405140135", false},
    {"PESEL 12 cyfr", SprawdzPESEL, "440514013590", false},
    // Correct check digits over impossible dates: 31 April 1944, 29 February 2001, month 13.
    {"PESEL 31 kwietnia", SprawdzPESEL, "44043100002", false},
    {"PESEL 29 lutego 2001", SprawdzPESEL, "01222900006", false},
    {"PESEL 29 lutego 2000", SprawdzPESEL, "00222900009", true},
    {"PESEL miesiąc 13", SprawdzPESEL, "44130100007", false},
    {"PESEL 1800-ne", SprawdzPESEL, "99923100007", true},
    // REGON: nine digits, or fourteen with both check digits right.
    {"REGON", SprawdzREGON, "123456785", true},
    {"REGON z myślnikami", SprawdzREGON, "192-598-184", true},
    {"REGON 14 cyfr", SprawdzREGON, "12345678512347", true},
    {"REGON 14 cyfr zły początek", SprawdzREGON, "12345678612347", false},
    {"REGON za krótki", SprawdzREGON, "12345678", false},
    {"REGON 14 cyfr zła ostatnia", SprawdzREGON, "12345678512348", false},
    {"REGON 14 cyfr z myślnikami", SprawdzREGON, "123-456-785-12347", true},
    {"REGON 10 cyfr", SprawdzREGON, "1234567850", false},
    // Bank sort codes: PKO BP 1020 1026, mBank 1140 2004.
    {"bank PKO", SprawdzNumerBanku, "10201026", true},
    {"bank mBank ze spacją", SprawdzNumerBanku, "1140 2004", true},
    {"bank zła cyfra", SprawdzNumerBanku, "10201027", false},
    {"bank za krótki", SprawdzNumerBanku, "1020102", false},
    // EAN-13
    {"EAN", SprawdzEAN13, "5901234123457", true},
    {"EAN z myślnikami", SprawdzEAN13, "400-638-133393-1", true},
    {"EAN zła cyfra", SprawdzEAN13, "5901234123458", false},
    {"EAN 12 cyfr", SprawdzEAN13, "590123412345", false},
    // Accounts: the same account in every accepted spelling.
    {"konto IBAN", SprawdzKonto, "PL61 1090 1014 0000 0712 1981 2874", true},
    {"konto IBAN bez spacji", SprawdzKonto, "PL61109010140000071219812874", true},
    {"konto krajowe", SprawdzKonto, "61 1090 1014 0000 0712 1981 2874", true},
    {"konto krajowe bez spacji", SprawdzKonto, "61109010140000071219812874", true},
    {"konto krajowe z myślnikami", SprawdzKonto, "61-1090-1014-0000-0712-1981-2874", true},
    {"konto małe pl", SprawdzKonto, "pl61 1090 1014 0000 0712 1981 2874", true},
    {"konto w postaci NumerNRB", SprawdzKonto, "PL 61 1090 1014 0000 0712 1981 2874", true},
    {"konto zła cyfra", SprawdzKonto, "PL61 1090 1014 0000 0712 1981 2875", false},
    {"konto przestawione cyfry", SprawdzKonto, "61 1090 1014 0000 0712 1981 2847", false},
    {"konto puste", SprawdzKonto, "", false},
    {"konto PL o cyfrę za długie", SprawdzKonto, "PL61 1090 1014 0000 0712 1981 2874 0", false},
};

TEST(Walidacja, NumeryZRzeczywistosci)
{
    for (const auto& p : kPrzypadki) EXPECT_EQ(p.funkcja(QString::fromUtf8(p.tekst)), p.wynik) << p.opis << ": " << p.tekst;
}

TEST(Walidacja, CyfraKontrolnaEANIOpisNIP)
{
    EXPECT_EQ(CyfraKontrolnaEAN13(QStringLiteral("590123412345")), 7);
    EXPECT_EQ(CyfraKontrolnaEAN13(QStringLiteral("5901234123457")), 7); // the 13th digit is ignored
    EXPECT_EQ(CyfraKontrolnaEAN13(QStringLiteral("400638133393")), 1);
    EXPECT_EQ(CyfraKontrolnaEAN13(QStringLiteral("59012341234")), 0);
    EXPECT_EQ(OpisNIP(QStringLiteral("526-10-40-828")), QStringLiteral("NIP OK"));
    EXPECT_EQ(OpisNIP(QStringLiteral("526-10-40-827")), QStringLiteral("Błędny NIP!"));
}

TEST(Walidacja, CyfryIBANIModulo97)
{
    EXPECT_EQ(CyfryIBAN(QStringLiteral("PL61 1090")), QStringLiteral("1090252161"));
    EXPECT_EQ(CyfryIBAN(QStringLiteral("AB12xyz-9")), QStringLiteral("9101112"));
    EXPECT_EQ(Modulo97(QString()), 0);
    EXPECT_EQ(Modulo97(QStringLiteral("96")), 96);
    EXPECT_EQ(Modulo97(QStringLiteral("97")), 0);
    EXPECT_EQ(Modulo97(QStringLiteral("12345678")), 12345678 % 97);
    // Long numbers, checked against exact arithmetic in pieces.
    EXPECT_EQ(Modulo97(QStringLiteral("109010140000071219812874252161")), 1);
    EXPECT_EQ(Modulo97(QStringLiteral("999999999999999999")), int(999999999999999999ULL % 97));
    EXPECT_EQ(Modulo97(QStringLiteral("0000000000000000000001")), 1);
}

TEST(Walidacja, NumerNRB)
{
    struct {
        const char* we;
        bool litery;
        const char* wy;
    } const p[] = {
        {"10901014-0000071219812874", false, "61 10901014 0000071219812874"},
        {"10901014-0000071219812874", true, "PL 61 1090 1014 0000 0712 1981 2874"},
        // A short account is padded with zeros to 16 digits before the check digits are computed.
        {"10901014-71219812874", true, "PL 61 1090 1014 0000 0712 1981 2874"},
        {"10201026-1", false, "NRB"},
    };
    for (const auto& c : p) {
        const QString w = NumerNRB(QString::fromUtf8(c.we), c.litery);
        if (QString::fromUtf8(c.wy) == QLatin1String("NRB")) {
            // Any result must be an account that passes the check, in the national form.
            EXPECT_TRUE(SprawdzKonto(w)) << w.toStdString();
            EXPECT_EQ(w.size(), 28) << w.toStdString();
            EXPECT_TRUE(w.contains(QLatin1String(" 10201026 0000000000000001"))) << w.toStdString();
        } else {
            EXPECT_EQ(w, QString::fromUtf8(c.wy)) << c.we;
        }
    }
    const QString pelny = NumerNRB(QStringLiteral("11402004-123"), true);
    EXPECT_TRUE(SprawdzKonto(pelny)) << pelny.toStdString();
    const QStringList grupy = pelny.split(QLatin1Char(' '));
    ASSERT_EQ(grupy.size(), 8) << pelny.toStdString();
    EXPECT_EQ(grupy[0], QStringLiteral("PL"));
    EXPECT_EQ(grupy[1].size(), 2);
    for (int i = 2; i < 8; ++i) EXPECT_EQ(grupy[i].size(), 4) << pelny.toStdString();
}

} // namespace
