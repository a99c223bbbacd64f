// The maker's side and the check of the update list from the command line: qor klucze,
// qor sumy, qor podpisz-liste and qor aktualizacje against the loopback server.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "serwer_testowy.h"
#include "support/qor_proces.h"

namespace {

using qor::test::UruchomProgram;
using qor::test::UruchomQor;

void zapisz(const QString& plik, const QByteArray& dane)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

TEST(QorAktualizacje, KeysSignatureDigestsAndTheCheckedList)
{
    QTemporaryDir k;
    const QMap<QString, QString> env{{QStringLiteral("QOR_ROOT"), k.filePath(QStringLiteral("root"))}};
    const QString srv = k.filePath(QStringLiteral("srv"));
    QDir().mkpath(srv + QStringLiteral("/pliki"));
    const QString tajny = k.filePath(QStringLiteral("klucz"));

    const auto klucze = UruchomQor({QStringLiteral("klucze"), tajny}, env);
    ASSERT_EQ(klucze.kod, 0) << klucze.bledy.toStdString();
    const QString publiczny = klucze.wyjscie.trimmed();
    EXPECT_EQ(publiczny.size(), 64);
    EXPECT_EQ(QFile::permissions(tajny) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_EQ(UruchomQor({QStringLiteral("klucze"), tajny}, env).kod, 2); // never overwrites a key

    zapisz(srv + QStringLiteral("/pliki/a.dat"), "dane");
    const auto sumy = UruchomQor({QStringLiteral("sumy"), srv + QStringLiteral("/pliki/a.dat")}, env);
    ASSERT_EQ(sumy.kod, 0);
    EXPECT_EQ(sumy.wyjscie, QStringLiteral("a.dat=") +
                                QString::fromLatin1(QCryptographicHash::hash("dane", QCryptographicHash::Sha256).toHex()) +
                                QStringLiteral(";4\n"));
    zapisz(srv + QStringLiteral("/a.qor"),
           "[Informacja]\r\nInformacja=Test\r\n[Okrevia]\r\na.dat=nowe;Dane;pliki/a.dat\r\n[-sumy]\r\n" + sumy.wyjscie.toUtf8());
    const auto podpis = UruchomQor({QStringLiteral("podpisz-liste"), srv + QStringLiteral("/a.qor"), tajny}, env);
    ASSERT_EQ(podpis.kod, 0) << podpis.bledy.toStdString();
    EXPECT_TRUE(QFile::exists(srv + QStringLiteral("/a.qor.sig")));

    ASSERT_EQ(UruchomQor({QStringLiteral("ustawienia"), QStringLiteral("zapisz"), QStringLiteral("Serwis QOR"),
                          QStringLiteral("Klucz publiczny"), publiczny},
                         env)
                  .kod,
              0);
    qor::test::SerwerTestowy serwer(srv);
    ASSERT_TRUE(serwer.dziala());
    const auto lista = UruchomQor({QStringLiteral("aktualizacje"), QStringLiteral("--serwer"), serwer.adres()}, env);
    ASSERT_EQ(lista.kod, 0) << lista.bledy.toStdString();
    EXPECT_TRUE(lista.wyjscie.startsWith(QStringLiteral("a.dat\tNOWE!\t"))) << lista.wyjscie.toStdString();
    EXPECT_TRUE(lista.wyjscie.endsWith(QStringLiteral("\tnowe\tDane\n")));

    // A name that would leave the data folder is listed as refused.
    zapisz(srv + QStringLiteral("/a.qor"),
           "[Informacja]\r\nInformacja=Test\r\n[Okrevia]\r\n../../x=zly;Dane;pliki/a.dat\r\na.dat=nowe;Dane;pliki/a.dat\r\n[-sumy]\r\n" +
               sumy.wyjscie.toUtf8());
    ASSERT_EQ(UruchomQor({QStringLiteral("podpisz-liste"), srv + QStringLiteral("/a.qor"), tajny}, env).kod, 0);
    const auto zOdrzuconym = UruchomQor({QStringLiteral("aktualizacje"), QStringLiteral("--serwer"), serwer.adres()}, env);
    ASSERT_EQ(zOdrzuconym.kod, 0) << zOdrzuconym.bledy.toStdString();
    EXPECT_TRUE(zOdrzuconym.wyjscie.startsWith(QStringLiteral("../../x\tODRZUCONY\t-\tzly\tDane\na.dat\tNOWE!\t")))
        << zOdrzuconym.wyjscie.toStdString();

    // A list changed after signing.
    QFile f(srv + QStringLiteral("/a.qor"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("b.dat=x;y;pliki/b.dat\r\n");
    f.close();
    const auto zla = UruchomQor({QStringLiteral("aktualizacje"), QStringLiteral("--serwer"), serwer.adres()}, env);
    EXPECT_EQ(zla.kod, 1);
    EXPECT_EQ(zla.bledy.trimmed(), QStringLiteral("qor: Lista aktualizacji nie ma prawidłowego podpisu producenta!"));
    EXPECT_TRUE(zla.wyjscie.isEmpty());

    // Without any network (a network namespace of its own, only a loopback that is down): the
    // message says so instead of naming the host.
    if (UruchomProgram(QStringLiteral("unshare"), {QStringLiteral("-n"), QStringLiteral("true")}).kod == 0) {
        const auto bezSieci = UruchomProgram(QStringLiteral("unshare"),
                                             {QStringLiteral("-n"), QStringLiteral(OKREVIA_BIN_DIR "/qor"), QStringLiteral("aktualizacje"),
                                              QStringLiteral("--serwer"), QStringLiteral("https://aktualizacje.qor.example/")},
                                             env);
        EXPECT_EQ(bezSieci.kod, 1);
        EXPECT_EQ(bezSieci.bledy.trimmed().toStdString(),
                  "qor: Nie udało się pobrać danych! Brak połączenia z siecią: sprawdź, czy komputer jest podłączony do Internetu.");
    }

    // A server that never answers and one that trickles: within the limits, with the reason.
    for (const char* klucz : {"Limit połączenia", "Limit przestoju"})
        ASSERT_EQ(UruchomQor({QStringLiteral("ustawienia"), QStringLiteral("zapisz"), QStringLiteral("Serwis QOR"),
                              QString::fromUtf8(klucz), QStringLiteral("1")},
                             env)
                      .kod,
                  0);
    QDir().mkpath(srv + QStringLiteral("/kapie"));
    QFile::copy(srv + QStringLiteral("/a.qor"), srv + QStringLiteral("/kapie/a.qor"));
    for (const char* podfolder : {"cichy/", "kapie/"}) {
        SCOPED_TRACE(podfolder);
        QElapsedTimer czas;
        czas.start();
        const auto cichy = UruchomQor({QStringLiteral("aktualizacje"), QStringLiteral("--serwer"),
                                       serwer.adres() + QString::fromLatin1(podfolder)},
                                      env);
        EXPECT_LT(czas.elapsed(), 15000);
        EXPECT_EQ(cichy.kod, 1);
        EXPECT_EQ(cichy.bledy.trimmed().toStdString(),
                  "qor: Nie udało się pobrać danych! Serwer 127.0.0.1 nie odpowiada: w wyznaczonym czasie nie nadeszły żadne dane.");
    }
}

} // namespace
