// qor kopia and qor cab: a big copy made by a script, and cabinet archives listed, extracted and
// created from the command line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "persistence/generyczne.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "support/qor_proces.h"

namespace {

void zapisz(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

QByteArray czytaj(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QorKopia : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qor::test::JestQor()) GTEST_SKIP() << "brak qor";
        ASSERT_TRUE(korzen.isValid());
        env = {{QStringLiteral("QOR_ROOT"), korzen.path()}, {QStringLiteral("QOR_TERAZ"), QStringLiteral("2024-01-31T23:59:59")}};
    }
    qor::test::WynikProgramu qor(const QStringList& a) { return qor::test::UruchomQor(a, env); }
    QString p(const QString& n) const { return korzen.filePath(n); }
    QTemporaryDir korzen;
    QMap<QString, QString> env;
};

TEST_F(QorKopia, DuzaKopiaBezPytanDrukujeSciezke)
{
    zapisz(p(QStringLiteral("share/okrevia/Kontrahenci.dat")), QByteArray(3000, 'k')); // the user's data folder
    zapisz(p(QStringLiteral("program/Kody.dat")), "kody");                             // a reference kind, shipped with the program
    for (const bool ref : {false, true}) {
        SCOPED_TRACE(ref);
        const auto w = qor(ref ? QStringList{QStringLiteral("kopia"), QStringLiteral("duza"), QStringLiteral("--z-referencyjnymi")}
                               : QStringList{QStringLiteral("kopia"), QStringLiteral("duza")});
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        const QString archiwum = w.wyjscie.trimmed();
        EXPECT_TRUE(archiwum.startsWith(p(QStringLiteral("Dokumenty/qorKopiaZapasowa_20240131_235959")))) << archiwum.toStdString();
        EXPECT_TRUE(QFileInfo(archiwum).isFile());
        const auto l = qor({QStringLiteral("cab"), QStringLiteral("lista"), archiwum});
        ASSERT_EQ(l.kod, 0) << l.bledy.toStdString();
        EXPECT_TRUE(l.wyjscie.contains(QStringLiteral("Kontrahenci.dat\t3000\t")));
        EXPECT_EQ(l.wyjscie.contains(QStringLiteral("Kody.dat\t4\t")), ref);
    }
    // Big copies switched off: a Polish line and status 1.
    zapisz(p(QStringLiteral("config/qor/rejestr-uzytkownika.ini")), "[Software\\QOR\\Kopie zapasowe]\n\"Wykonuj duże kopie\"=\"NIE\"\n");
    const auto w = qor({QStringLiteral("kopia"), QStringLiteral("duza")});
    EXPECT_EQ(w.kod, 1);
    EXPECT_TRUE(w.bledy.startsWith(QStringLiteral("qor: nie udało się wykonać kopii zapasowej"))) << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.isEmpty());
    EXPECT_EQ(qor({QStringLiteral("kopia"), QStringLiteral("mala")}).kod, 2);
}

TEST_F(QorKopia, CabUtworzListaRozpakuj)
{
    zapisz(p(QStringLiteral("we/Stałe trasy.dat")), "trasy");
    zapisz(p(QStringLiteral("we/b.dat")), QByteArray(70000, 'b'));
    const QString cab = p(QStringLiteral("a.cab"));
    const auto u = qor({QStringLiteral("cab"), QStringLiteral("utworz"), cab, p(QStringLiteral("we/Stałe trasy.dat")),
                        p(QStringLiteral("we/b.dat"))});
    ASSERT_EQ(u.kod, 0) << u.bledy.toStdString();
    EXPECT_EQ(u.wyjscie.trimmed(), cab);
    if (!QStandardPaths::findExecutable(QStringLiteral("cabextract")).isEmpty())
        EXPECT_EQ(qor::test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), cab}).kod, 0);
    const auto l = qor({QStringLiteral("cab"), QStringLiteral("lista"), cab});
    ASSERT_EQ(l.kod, 0);
    const QStringList linie = l.wyjscie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 2);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("Stałe trasy.dat\t5\t")));
    EXPECT_TRUE(linie[1].startsWith(QStringLiteral("b.dat\t70000\t")));
    QDir().mkpath(p(QStringLiteral("wy")));
    const auto r = qor({QStringLiteral("cab"), QStringLiteral("rozpakuj"), cab, QStringLiteral("STAŁE TRASY.DAT"),
                        p(QStringLiteral("wy"))});
    ASSERT_EQ(r.kod, 0) << r.bledy.toStdString();
    EXPECT_EQ(r.wyjscie.trimmed(), p(QStringLiteral("wy/Stałe trasy.dat")));
    EXPECT_EQ(czytaj(p(QStringLiteral("wy/Stałe trasy.dat"))), QByteArray("trasy"));

    struct {
        QStringList a;
        int kod;
        const char* bledy;
    } zle[] = {
        {{QStringLiteral("rozpakuj"), cab, QStringLiteral("brak.dat"), p(QStringLiteral("wy"))},
         1,
         "qor: Nie znalazłem pliku w archiwum! brak.dat"},
        {{QStringLiteral("lista"), p(QStringLiteral("we/b.dat"))}, 1, "qor: To nie jest archiwum CAB"},
        {{QStringLiteral("utworz"), p(QStringLiteral("c.cab")), p(QStringLiteral("we/brak.dat"))}, 1, "qor: Nie mogę otworzyć pliku"},
        {{QStringLiteral("lista")}, 2, "qor: użycie"},
    };
    for (const auto& z : zle) {
        QStringList a{QStringLiteral("cab")};
        a += z.a;
        const auto w = qor(a);
        EXPECT_EQ(w.kod, z.kod) << z.bledy;
        EXPECT_TRUE(w.bledy.startsWith(QString::fromUtf8(z.bledy))) << w.bledy.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(p(QStringLiteral("c.cab"))));
}

TEST_F(QorKopia, ZestawZapiszIOtworzBezPytan)
{
    qor::RejestrujTypyPodstawowe();
    QMap<int, QByteArray> przed;
    for (const int k : {1, 2, 3, 4, 5, 6}) {
        qor::tQorGenericLIst l;
        for (int i = 0; i < 10 + k; ++i) {
            auto* g = new qor::TqorGenericItem;
            g->S[0] = QStringLiteral("pozycja %1 – ąę").arg(i);
            l.Add(g);
        }
        const QString plik = p(QStringLiteral("share/okrevia/") + qor::DomyslnaNazwaPliku(k));
        QDir().mkpath(p(QStringLiteral("share/okrevia")));
        ASSERT_TRUE(l.SaveToFile(plik, false));
        przed[k] = czytaj(plik);
    }
    const QString z = p(QStringLiteral("firma.qor"));
    const auto w = qor({QStringLiteral("zestaw"), QStringLiteral("zapisz"), z});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie, z + QStringLiteral("\nzapisane: 6\n")) << w.wyjscie.toStdString();
    for (const int k : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(czytaj(p(QStringLiteral("share/okrevia/") + qor::DomyslnaNazwaPliku(k))), przed[k]) << k;
    zapisz(p(QStringLiteral("share/okrevia/Faktury.dat")), QByteArray(6, '\0'));
    const auto o = qor({QStringLiteral("zestaw"), QStringLiteral("otworz"), z});
    ASSERT_EQ(o.kod, 0) << o.bledy.toStdString();
    EXPECT_EQ(o.wyjscie, QStringLiteral("odczytane: 6\nbrakujące: 0\n"));
    EXPECT_EQ(czytaj(p(QStringLiteral("share/okrevia/Faktury.dat"))), przed[5]);

    // Too few files: refused; a missing file: status 1.
    const auto c = qor({QStringLiteral("cab"), QStringLiteral("utworz"), p(QStringLiteral("piec.qor")),
                        p(QStringLiteral("share/okrevia/Faktury.dat"))});
    ASSERT_EQ(c.kod, 0);
    const auto zly = qor({QStringLiteral("zestaw"), QStringLiteral("otworz"), p(QStringLiteral("piec.qor"))});
    EXPECT_EQ(zly.kod, 1);
    EXPECT_TRUE(zly.bledy.contains(QStringLiteral("Ten zestaw jest pusty lub o złym formacie!"))) << zly.bledy.toStdString();
    EXPECT_EQ(qor({QStringLiteral("zestaw"), QStringLiteral("otworz"), p(QStringLiteral("brak.qor"))}).kod, 1);
    EXPECT_EQ(qor({QStringLiteral("zestaw"), QStringLiteral("usun"), z}).kod, 2);
}

} // namespace

// With nothing to hold the copy is refused with one Polish line giving the reason, not two.
TEST_F(QorKopia, KopiaBezDanychJednaLiniaZPowodem)
{
    const auto w = qor({QStringLiteral("kopia"), QStringLiteral("duza")});
    EXPECT_EQ(w.kod, 1);
    const QStringList linie = w.bledy.trimmed().split(u'\n');
    ASSERT_EQ(linie.size(), 1) << w.bledy.toStdString();
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("qor: nie udało się wykonać kopii zapasowej: "))) << w.bledy.toStdString();
    EXPECT_TRUE(linie[0].contains(QStringLiteral("nie znalazłem żadnego pliku danych"))) << w.bledy.toStdString();
}
