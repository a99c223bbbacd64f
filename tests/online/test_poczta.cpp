// The mail hand-over through the real xdg-email, and the address checks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "online/poczta.h"
#include "persistence/ustawienia.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "xdg_testowe.h"

namespace {

using qor::test::SrodowiskoTestowe;

class Poczta : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

TEST(OpisBleduMapi, EveryCodeOfTheTableAndTheRest)
{
    const struct {
        int kod;
        const char* tekst;
    } przypadki[] = {
        {0, "0: MAPISendMail successfully sent the message."},
        {1, "1: The user canceled the process; no message was sent."},
        {2, "2: One or more unspecified errors occurred; no message was sent."},
        {3, "3: There was no default logon, and the user failed to log on successfully when the logon dialog box was displayed. No message "
            "was sent."},
        {5, "5: There was insufficient memory to proceed. No message was sent."},
        {9, "9: There were too many file attachments; no message was sent."},
        {10, "10: There were too many recipients; no message was sent."},
        {11, "11: The specified attachment was not found; no message was sent."},
        {12, "12: The specified attachment could not be open; no message was sent."},
        {14, "14: A recipient did not appear in the address list; no message was sent."},
        {15, "15: The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
        {18, "18: The text in the message was too large to sent; the message was not sent."},
        {21,
         "21: A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was not set. No message was sent."},
        {4, "4: nieznany błąd MAPI"},
        {-7, "-7: nieznany błąd MAPI"},
        {22, "22: nieznany błąd MAPI"},
    };
    for (const auto& p : przypadki) EXPECT_EQ(qor::OpisBleduMapi(p.kod), QString::fromUtf8(p.tekst)) << p.kod;
}

TEST_F(Poczta, EmailAddressChecks)
{
    qor::Ustawienia::ZapiszIni(QStringLiteral("Serwis QOR"), QStringLiteral("Odrzucana domena"), QStringLiteral("zla-poczta.pl"));
    const struct {
        const char* adres;
        bool dobry;
    } przypadki[] = {
        {"jan@firma.pl", true},
        {"  jan@firma.pl  ", true}, // spaces around are removed
        {"Jan.Kowalski@Firma.PL", true},
        {"a@b.", false},                  // ends with "."
        {"jan@firmapl", false},           // no "."
        {"jan.firma.pl", false},          // no "@"
        {"jan kowalski@firma.pl", false}, // a space inside
        {"jan,k@firma.pl", false},        // a comma
        {"a@.", false},                   // three characters are never enough
        {"a@b.c", true},
        {"ktos@ZLA-POCZTA.pl", false}, // the rejected domain, any case
        {"", false},
    };
    for (const auto& p : przypadki) EXPECT_EQ(qor::PoprawnyEmail(QString::fromUtf8(p.adres)), p.dobry) << p.adres;
}

TEST(PoprawnyWWW, LengthSpacesAndCommas)
{
    const struct {
        const char* adres;
        bool dobry;
    } przypadki[] = {
        {"a.pl", true},        {"a.p", false},        {"  a.p  ", false},   {"  a.pl ", true},
        {"www.qor pl", false}, {"www,qor.pl", false}, {"WWW.QOR.PL", true}, {"", false},
    };
    for (const auto& p : przypadki) EXPECT_EQ(qor::PoprawnyWWW(QString::fromUtf8(p.adres)), p.dobry) << p.adres;
}

TEST(TekstNotatki, BlankLinesBecomeOneSpaceAndEveryLineEndsWithCrLf)
{
    EXPECT_EQ(qor::TekstNotatki(QStringLiteral("a\r\n\r\nb"), QString()), QStringLiteral("a\r\n \r\nb\r\n \r\n"));
    EXPECT_EQ(qor::TekstNotatki(QStringLiteral("a\nb"), QStringLiteral("c")), QStringLiteral("a\r\nb\r\nc\r\n"));
}

TEST(NazwaOdbiorcy, PlainLettersWithoutPunctuation)
{
    EXPECT_EQ(qor::NazwaOdbiorcy(QStringLiteral("Łukasz Żółć (biuro), \"QOR\"!")), QStringLiteral("Lukasz Zolc biuro QOR"));
    EXPECT_EQ(qor::NazwaOdbiorcy(QStringLiteral("Studio QOR")), QStringLiteral("Studio QOR"));
}

TEST_F(Poczta, SubjectBodyAndRecipientReachTheMailProgramAsWritten)
{
    // The hand-over is UTF-8: with or without the transliteration flag the Polish letters arrive.
    for (bool transliteruj : {true, false}) {
        SCOPED_TRACE(transliteruj);
        qor::test::XdgTestowe xdg(true);
        const bool wynik = qor::WyslijPoczta(QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ\r\n\r\nkoniec & ? = %"),
                                             QStringLiteral("Imię: Łucja"), QStringLiteral("Okrevia - Złota Rybka"), transliteruj,
                                             QStringLiteral("pomoc@qor.example"), QStringLiteral("Studio QOR"));
        ASSERT_TRUE(wynik) << odpowiadacz.komunikaty().join(u'|').toStdString();
        EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
        const auto c = xdg.czesci();
        EXPECT_EQ(c.value(QStringLiteral("to")).toStdString(), "pomoc@qor.example");
        EXPECT_EQ(c.value(QStringLiteral("subject")).toStdString(), "Okrevia - Złota Rybka");
        // xdg-email drops the line break at the very end.
        EXPECT_EQ(c.value(QStringLiteral("body")).toStdString(), "Zażółć gęślą jaźń ZAŻÓŁĆ\r\n \r\nkoniec & ? = %\r\nImię: Łucja");
    }
}

TEST_F(Poczta, WithoutAMailProgramOnePolishMessageSaysHowToSetOne)
{
    qor::test::XdgTestowe xdg(false);
    EXPECT_FALSE(qor::WyslijPoczta(QStringLiteral("treść"), QString(), QStringLiteral("temat"), false, QStringLiteral("pomoc@qor.example"),
                                   QStringLiteral("Studio QOR")));
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
    const QString k = odpowiadacz.komunikaty().first();
    EXPECT_TRUE(k.startsWith(QStringLiteral("Nie udało się wysłać!\r\nNie ustawiono programu pocztowego. Ustaw go w ustawieniach pulpitu")))
        << k.toStdString();
    EXPECT_TRUE(k.contains(QStringLiteral("xdg-mime default NAZWA.desktop x-scheme-handler/mailto")));
    EXPECT_FALSE(k.contains(QStringLiteral("Mapi"))) << k.toStdString();
    EXPECT_TRUE(xdg.otrzymane().isEmpty());
}

// A recording xdg-email on the PATH: writes each argument on its own line (NUL-separated), then
// ends with the given status (0 handed over, 3 "no method available", 1 another failure).
class FalszywyXdgEmail {
public:
    explicit FalszywyXdgEmail(int kod, bool jest = true) : staraSciezka_(qgetenv("PATH"))
    {
        if (jest) {
            const QString skrypt = katalog_.filePath(QStringLiteral("xdg-email"));
            QFile f(skrypt);
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$(dirname \"$0\")/argumenty\"\nexit " +
                    QByteArray::number(kod) + "\n");
            f.close();
            QFile::setPermissions(skrypt, QFile::permissions(skrypt) | QFileDevice::ExeOwner);
        }
        // With the script, sh's printf and dirname stay reachable; without it, no xdg-email is.
        if (jest) qputenv("PATH", katalog_.path().toUtf8() + ":/usr/bin:/bin");
        else qputenv("PATH", katalog_.path().toUtf8());
    }
    ~FalszywyXdgEmail() { qputenv("PATH", staraSciezka_); }
    QStringList argumenty() const
    {
        QFile f(katalog_.filePath(QStringLiteral("argumenty")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList w;
        for (const QByteArray& a : f.readAll().split('\0')) w << QString::fromUtf8(a);
        if (!w.isEmpty() && w.last().isEmpty()) w.removeLast();
        return w;
    }

private:
    QTemporaryDir katalog_;
    QByteArray staraSciezka_;
};

TEST_F(Poczta, TheRecordingXdgEmailGetsUtf8AndFailuresGiveOneMessage)
{
    const struct {
        int kod;
        bool jest;
        bool wynik;
        const char* komunikat; // the beginning of the one message, or none
    } przypadki[] = {
        {0, true, true, nullptr},
        {3, true, false, "Nie udało się wysłać!\r\nNie ustawiono programu pocztowego."},
        {1, true, false, "Nie udało się wysłać!\r\nProgram pocztowy nie przyjął wiadomości."},
        {0, false, false, "Nie udało się wysłać!\r\nNie znaleziono programu xdg-email"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.kod << " " << p.jest);
        odpowiadacz.wyczysc();
        FalszywyXdgEmail xdg(p.kod, p.jest);
        EXPECT_EQ(qor::WyslijPoczta(QStringLiteral("Treść: zażółć gęślą jaźń"), QString(), QStringLiteral("Okrevia - Złota Rybka"), true,
                                    QStringLiteral("pomoc@qor.example"), QStringLiteral("Studio QOR")),
                  p.wynik);
        if (p.jest)
            EXPECT_EQ(xdg.argumenty(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                                    QStringLiteral("Okrevia - Złota Rybka"), QStringLiteral("--body"),
                                                    QStringLiteral("Treść: zażółć gęślą jaźń\n \n"), QStringLiteral("pomoc@qor.example")}));
        if (!p.komunikat) {
            EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
            continue;
        }
        ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
        EXPECT_TRUE(odpowiadacz.komunikaty()[0].startsWith(QString::fromUtf8(p.komunikat))) << odpowiadacz.komunikaty()[0].toStdString();
    }
}

TEST_F(Poczta, ARecipientThatLooksLikeAnOptionIsNeverHandedOver)
{
    qor::test::XdgTestowe xdg(true);
    EXPECT_FALSE(qor::WyslijPoczta(QStringLiteral("x"), QString(), QStringLiteral("t"), false, QStringLiteral("--utf8@x.pl"), QString()));
    EXPECT_FALSE(qor::WyslijPoczta(QStringLiteral("x"), QString(), QStringLiteral("t"), false, QStringLiteral("a@x.pl b@y.pl"), QString()));
    EXPECT_TRUE(xdg.otrzymane().isEmpty());
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 2);
    EXPECT_EQ(odpowiadacz.komunikaty().first(), QStringLiteral("Nie udało się wysłać!\r\nNieprawidłowy adres odbiorcy: --utf8@x.pl"));
}

} // namespace
