// The qor tool's settings, registry and program-name commands, run as separate programs: what one
// process writes the next one reads, and the names built into the program file are read from
// another executable than the one running.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/qor_proces.h"

namespace {

using Wynik = qor::test::WynikProgramu;

QString u(const char* s) { return QString::fromUtf8(s); }

class QorUstawienia : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qor::test::JestQor()) GTEST_FAIL() << "the qor program is not built in " OKREVIA_BIN_DIR;
        ASSERT_TRUE(korzen.isValid());
    }
    // Every run of a test shares this test's own root, so the stores outlive each process.
    Wynik qor(const QStringList& a) { return qor::test::UruchomQor(a, {{QStringLiteral("QOR_ROOT"), korzen.path()}}); }
    QString plik(const QString& nazwa) const { return korzen.path() + QStringLiteral("/config/qor/") + nazwa; }

    QTemporaryDir korzen;
};

} // namespace

TEST_F(QorUstawienia, ZapisanyTekstCzytaNastepnyProces)
{
    const QString wartosc = u("Zażółć \"gęślą\" jaźń");
    Wynik w = qor({u("ustawienia"), u("Systemowe"), u("Klucz")});
    EXPECT_EQ(w.kod, 2); // the verb is missing

    w = qor({u("ustawienia"), u("zapisz"), u("Systemowe"), u("Klucz"), wartosc});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.isEmpty());

    w = qor({u("ustawienia"), u("czytaj"), u("Systemowe"), u("Klucz")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.wyjscie, wartosc + u("\n"));

    // The INI file keeps the double quotes as "~"; the registry store keeps the value as it is.
    QFile ini(plik(u("qor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray tresc = ini.readAll();
    EXPECT_TRUE(tresc.contains("[Systemowe]")) << tresc.constData();
    EXPECT_TRUE(tresc.contains("~g")) << tresc.constData();
    EXPECT_FALSE(tresc.contains("\"g")) << tresc.constData();

    w = qor({u("rejestr"), u("czytaj"), u("uzytkownik"), u("Software\\QOR\\Systemowe"), u("Klucz")});
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, wartosc + u("\n"));

    w = qor({u("rejestr"), u("wartosci"), u("uzytkownik"), u("Software\\QOR\\Systemowe")});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.wyjscie, u("Klucz=") + wartosc + u("\n"));

    // A value written in the machine store only is not in the user's.
    w = qor({u("rejestr"), u("czytaj"), u("maszyna"), u("Software\\QOR\\Systemowe"), u("Klucz")});
    EXPECT_EQ(w.kod, 1);
    EXPECT_TRUE(w.wyjscie.isEmpty());
}

TEST_F(QorUstawienia, ZleArgumentyToJednaLiniaIKod2)
{
    const QStringList przypadki[] = {
        {u("ustawienia")},
        {u("ustawienia"), u("czytaj"), u("Sekcja")},
        {u("ustawienia"), u("usun"), u("Sekcja"), u("Klucz")},
        {u("rejestr"), u("czytaj"), u("nieznany"), u("Software\\QOR"), u("X")},
        {u("rejestr"), u("czytaj"), u("uzytkownik"), u("Software\\QOR")},
        {u("rejestr"), u("pisz"), u("uzytkownik"), u("Software\\QOR"), u("X")},
        {u("nazwy")},
        {u("nazwy"), u("/nie/ma/takiego/pliku")},
    };
    for (const QStringList& a : przypadki) {
        const Wynik w = qor(a);
        const std::string opis = a.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(w.kod, 2) << opis;
        EXPECT_TRUE(w.wyjscie.isEmpty()) << opis;
        EXPECT_EQ(w.bledy.count(QLatin1Char('\n')), 1) << opis << ": " << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.startsWith(u("qor: "))) << opis;
    }
}

TEST_F(QorUstawienia, NazwyWbudowaneWInnyPlikProgramu)
{
    const QString orba = QStringLiteral(OKREVIA_BIN_DIR "/orba");
    if (!QFileInfo::exists(orba)) GTEST_FAIL() << "the program is not built in " OKREVIA_BIN_DIR;

    Wynik w = qor({u("nazwy"), orba});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QStringList linie = w.wyjscie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 6) << w.wyjscie.toStdString();
    EXPECT_EQ(linie[1], u("Produkt: Okrevia"));
    EXPECT_EQ(linie[2], u("Firma: QOR"));
    ASSERT_TRUE(linie[3].startsWith(u("Wersja: ")));
    const QString wersja = linie[3].mid(8);
    EXPECT_EQ(wersja.count(QLatin1Char('.')), 3) << wersja.toStdString();
    EXPECT_EQ(linie[0], u("Pelna: Okrevia (QOR) ") + wersja);
    EXPECT_GT(linie[4].size(), int(sizeof("Opis: ")));

    // A program file of someone else carries no names: the name comes from the file name.
    QFile obcy(korzen.path() + u("/cudzy.program"));
    ASSERT_TRUE(obcy.open(QIODevice::WriteOnly));
    obcy.write("\x7f"
               "ELF",
               4);
    obcy.write(QByteArray(4096, '\0'));
    obcy.close();
    w = qor({u("nazwy"), obcy.fileName()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_TRUE(w.wyjscie.startsWith(u("Pelna: cudzy\nProdukt: \n"))) << w.wyjscie.toStdString();
}

// qor has no print engine: "qor bank" lays the account out by the print options stored in
// "-Druki" (written here by another qor process), not by the built-in defaults.
TEST_F(QorUstawienia, BankWedlugZapisanychOpcjiDruku)
{
    const QStringList bank{u("bank"), u("61109010140000071219812874")};
    Wynik w = qor(bank);
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.contains(u("rachunek: 0000 0712 1981 2874\n"))) << w.wyjscie.toStdString();

    w = qor({u("ustawienia"), u("zapisz"), u("-Druki"), u("IBANciurkiem"), u("True")});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    w = qor(bank);
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.contains(u("rachunek: 0000071219812874\n"))) << w.wyjscie.toStdString();
}
