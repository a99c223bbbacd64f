// Every command of the qor tool as a separate program: listed by --help with its syntax, and
// called with missing or malformed arguments it prints nothing on standard output, one Polish
// line starting with "qor: " on standard error and ends with status 2, never with a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qor_proces.h"

namespace {

using Wynik = qor::test::WynikProgramu;

QString u(const char* s) { return QString::fromUtf8(s); }

class QorPolecenia : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qor::test::JestQor()) GTEST_FAIL() << "the qor program is not built in " OKREVIA_BIN_DIR;
        ASSERT_TRUE(korzen.isValid());
        // A runtime folder of the user's own, as a desktop session has one.
        ASSERT_TRUE(QDir(korzen.path()).mkpath(u("run")));
        QFile::setPermissions(korzen.filePath(u("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Wynik qor(const QStringList& a)
    {
        return qor::test::UruchomQor(a, {{u("QOR_ROOT"), korzen.path()},
                                         {u("XDG_RUNTIME_DIR"), korzen.filePath(u("run"))},
                                         {u("QOR_TERAZ"), u("2024-06-15T10:30:00")}});
    }
    QTemporaryDir korzen;
};

} // namespace

TEST_F(QorPolecenia, PomocWymieniaKazdePolecenie)
{
    const Wynik w = qor({u("--help")});
    ASSERT_EQ(w.kod, 0);
    const char* polecenia[] = {"slownie",    "kwota",       "data",   "wzgledna",   "czas", "wielkie", "numer", // text functions
                               "pokaz",      "eksport",                                                         // list files
                               "sprawdz",    "nrb",         "ean",    "html",                                   // validation, markup
                               "kontrolki",                                                                     // wizard controls
                               "powiat",     "miejscowosc", "miasta", "mapa-punkt",                             // county data
                               "ustawienia", "rejestr",     "nazwy"};                                           // settings, names
    for (const char* p : polecenia) {
        const qsizetype i = w.wyjscie.indexOf(u("\n  ") + u(p) + QLatin1Char(' '));
        ASSERT_GE(i, 0) << p;
        // The syntax line is followed by an indented description.
        const qsizetype koniec = w.wyjscie.indexOf(QLatin1Char('\n'), i + 1);
        ASSERT_GT(koniec, 0) << p;
        EXPECT_TRUE(w.wyjscie.mid(koniec + 1).startsWith(u("      "))) << p;
        EXPECT_GT(w.wyjscie.mid(koniec + 1).section(QLatin1Char('\n'), 0, 0).trimmed().size(), 5) << p;
    }
    // Without a command the same list is printed, but as a failure.
    const Wynik bez = qor({});
    EXPECT_EQ(bez.kod, 2);
    EXPECT_EQ(bez.wyjscie, w.wyjscie);
}

TEST_F(QorPolecenia, ZleArgumentyKazdegoPolecenia)
{
    const QString plik = korzen.filePath(u("lista.dat"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\0\0\0\0\0", 6)); // an empty narrow list
    }
    const QStringList przypadki[] = {
        {u("slownie")},
        {u("slownie"), u("dwa")},
        {u("slownie"), u("1.5")},
        {u("kwota")},
        {u("kwota"), u("12,3,4")},
        {u("kwota"), u("zł")},
        {u("data")},
        {u("data"), u("d")},
        {u("data"), u("d"), u("2024-02-30")},
        {u("data"), u("d"), u("jutro")},
        {u("wzgledna")},
        {u("wzgledna"), u("2024-13-01")},
        {u("czas")},
        {u("czas"), u("minuta")},
        {u("wielkie")},
        {u("numer")},
        {u("numer"), u("FV"), u("1"), u("")},
        {u("numer"), u("FV"), u("1"), u(""), u("wczoraj")},
        {u("pokaz")},
        {u("pokaz"), plik, u("--typ")},
        {u("pokaz"), plik, u("--typ"), u("nieznany rodzaj")},
        {u("eksport")},
        {u("eksport"), plik, u("--separator")},
        {u("sprawdz")},
        {u("sprawdz"), u("nip")},
        {u("sprawdz"), u("iban"), u("123")},
        {u("nrb")},
        {u("ean")},
        {u("html")},
        {u("html"), u("<b>x</b>")},
        {u("html"), u("x"), u("--width"), u("zero")},
        {u("html"), u("x"), u("--width"), u("-5")},
        {u("kontrolki")},
        {u("powiat")},
        {u("miejscowosc")},
        {u("miasta")},
        {u("mapa-punkt"), u("400"), u("300")},
        {u("ustawienia")},
        {u("rejestr")},
        {u("nazwy")},
        {u("nieznane-polecenie")},
    };
    for (const QStringList& a : przypadki) {
        const Wynik w = qor(a);
        const std::string opis = a.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(w.kod, 2) << opis << ": " << w.bledy.toStdString();
        EXPECT_TRUE(w.wyjscie.isEmpty()) << opis << ": " << w.wyjscie.toStdString();
        EXPECT_TRUE(w.bledy.startsWith(u("qor: "))) << opis << ": " << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.endsWith(QLatin1Char('\n'))) << opis;
        EXPECT_EQ(w.bledy.count(QLatin1Char('\n')), 1) << opis << ": " << w.bledy.toStdString();
    }
}
