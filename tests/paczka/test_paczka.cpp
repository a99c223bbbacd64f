// Okrevia as an installed desktop program: the desktop entry, the AppStream metainfo, the manual
// page of qor, and the Debian package (its files, its dependencies, and that the unpacked copy
// of orba starts with all its data and that copy of qor answers).
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "uruchamianie.h"

namespace {

const QString kZrodlo = QStringLiteral(OKREVIA_SOURCE_DIR);
const QString kBudowa = QStringLiteral(OKREVIA_BUILD_DIR);

using qor::test::jest;
using qor::test::uruchom;
using qor::test::Wynik;

QString tresc(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The commands "qor --help" lists: the first word of every line indented by two spaces.
QStringList poleceniaQor(const QString& qor)
{
    const Wynik w = uruchom(qor, {QStringLiteral("--help")});
    QStringList p;
    static const QRegularExpression linia(QStringLiteral("^  (\\S+)"));
    for (const QString& l : w.wyjscie.split(QLatin1Char('\n'))) {
        const auto m = linia.match(l);
        if (m.hasMatch() && !p.contains(m.captured(1))) p << m.captured(1);
    }
    return p;
}

TEST(Instalowany, DesktopEntryIsValidAndNamesTheProgram)
{
    if (!jest(QStringLiteral("desktop-file-validate"))) GTEST_SKIP() << "brak desktop-file-validate (desktop-file-utils)";
    const QString plik = kZrodlo + QStringLiteral("/data/pl.qor.orba.desktop");
    const Wynik w = uruchom(QStringLiteral("desktop-file-validate"), {plik});
    EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString() << w.bledy.toStdString();
    EXPECT_FALSE(w.wyjscie.contains(QLatin1String("error"))) << w.wyjscie.toStdString();
    const QString t = tresc(plik);
    for (const char* linia : {"Categories=Education;Geography;Office;", "Exec=orba", "Icon=pl.qor.orba", "StartupWMClass=Okrevia",
                              "X-DBUS-ServiceName=pl.qor.orba", "Name=Okrevia"})
        EXPECT_TRUE(t.split(QLatin1Char('\n')).contains(QString::fromUtf8(linia))) << linia;
    // Polish name and comment.
    EXPECT_TRUE(t.contains(QStringLiteral("GenericName=Mapa administracyjna Polski")));
    EXPECT_TRUE(t.contains(QStringLiteral("Comment=Powiaty i województwa Polski")));
}

TEST(Instalowany, MetainfoIsValid)
{
    if (!jest(QStringLiteral("appstreamcli"))) GTEST_SKIP() << "brak appstreamcli (appstream)";
    const QString plik = kZrodlo + QStringLiteral("/data/pl.qor.orba.metainfo.xml");
    const Wynik w = uruchom(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), plik});
    EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString() << w.bledy.toStdString();
    const QString t = tresc(plik);
    EXPECT_TRUE(t.contains(QStringLiteral("<summary xml:lang=\"pl\">")));
    EXPECT_TRUE(t.contains(QStringLiteral("<launchable type=\"desktop-id\">pl.qor.orba.desktop</launchable>")));
}

TEST(Instalowany, ManualPageRendersWithoutWarningsAndDocumentsEveryCommand)
{
    const QString strona = kZrodlo + QStringLiteral("/data/qor.1");
    // As man renders it on a terminal: UTF-8 input (preconv, -k) on the UTF-8 device.
    if (jest(QStringLiteral("groff"))) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const Wynik w = uruchom(QStringLiteral("groff"),
                                {QStringLiteral("-k"), QStringLiteral("-ww"), QStringLiteral("-z"), QStringLiteral("-Tutf8"),
                                 QStringLiteral("-man"), strona},
                                env);
        EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
        EXPECT_EQ(w.bledy, QString());
    }
    if (jest(QStringLiteral("man"))) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
        const Wynik w = uruchom(QStringLiteral("man"), {QStringLiteral("-l"), strona}, env);
        EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
        EXPECT_EQ(w.bledy, QString());
        EXPECT_TRUE(w.wyjscie.contains(QStringLiteral("QOR_TERAZ")));
    }
    // Every command has its entry: ".B name" or ".BR name ..." after a ".TP".
    const QStringList linie = tresc(strona).split(QLatin1Char('\n'));
    QStringList opisane;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        if (linie[i - 1].trimmed() != QLatin1String(".TP")) continue;
        static const QRegularExpression wpis(QStringLiteral("^\\.BR? (\\S+)"));
        const auto m = wpis.match(linie[i]);
        if (m.hasMatch()) opisane << m.captured(1).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    }
    const QStringList polecenia = poleceniaQor(QStringLiteral(OKREVIA_BIN_DIR "/qor"));
    ASSERT_GT(polecenia.size(), 10);
    for (const QString& p : polecenia)
        EXPECT_TRUE(opisane.contains(p)) << "qor " << p.toStdString() << " has no entry in data/qor.1 (add one under POLECENIA)";
    // The exit statuses and the clock variable.
    const QString t = linie.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral(".SH KOD WYJŚCIA")));
    EXPECT_TRUE(t.contains(QStringLiteral(".B QOR_TERAZ")));
}

TEST(Instalowany, PackageInstallsTheProgramThatFindsItsData)
{
    for (const char* p : {"cpack", "dpkg-deb", "dpkg", "dpkg-shlibdeps"})
        if (!jest(QString::fromUtf8(p))) GTEST_SKIP() << "brak " << p << " (dpkg-dev)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString wynik = tmp.filePath(QStringLiteral("paczka"));
    const Wynik c = uruchom(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                      kBudowa + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), wynik});
    ASSERT_EQ(c.kod, 0) << c.wyjscie.toStdString() << c.bledy.toStdString();
    const QStringList deby = QDir(wynik).entryList({QStringLiteral("okrevia_*_amd64.deb")}, QDir::Files);
    ASSERT_EQ(deby.size(), 1) << c.wyjscie.toStdString();
    const QString deb = wynik + QLatin1Char('/') + deby.first();

    // The files.
    const Wynik lista = uruchom(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    ASSERT_EQ(lista.kod, 0);
    QStringList pliki;
    for (const QString& l : lista.wyjscie.split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.endsWith(QLatin1Char('/'))) pliki << l.section(QLatin1Char(' '), -1).mid(1);
    QStringList oczekiwane{QStringLiteral("/usr/bin/orba"),
                           QStringLiteral("/usr/bin/qor"),
                           QStringLiteral("/usr/share/applications/pl.qor.orba.desktop"),
                           QStringLiteral("/usr/share/metainfo/pl.qor.orba.metainfo.xml"),
                           QStringLiteral("/usr/share/icons/hicolor/scalable/apps/pl.qor.orba.svg"),
                           QStringLiteral("/usr/share/man/man1/qor.1.gz"),
                           QStringLiteral("/usr/share/doc/okrevia/copyright")};
    for (const char* r : {"16", "22", "24", "32", "48", "64", "128", "256"})
        oczekiwane << QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/pl.qor.orba.png").arg(QString::fromUtf8(r));
    for (const char* d : {"woj1999.dat", "punkty.dat", "powiaty.win", "Kody.dat", "Miasta.dat", "banki.dat", "oddzialy.dat", "urzedy.dat",
                          "zrodla_danych.txt"})
        oczekiwane << QStringLiteral("/usr/share/okrevia/") + QString::fromUtf8(d);
    for (const QString& o : oczekiwane) EXPECT_TRUE(pliki.contains(o)) << o.toStdString();
    // The modules opened at first use, in the library folder the programs look in.
    for (const char* m : {"libokrevia_lzx.so", "libokrevia_siec.so", "libokrevia_svg.so"})
        EXPECT_TRUE(std::any_of(pliki.begin(), pliki.end(), [&](const QString& p) {
            return p.startsWith(QLatin1String("/usr/lib")) && p.endsWith(QStringLiteral("/okrevia/") + QString::fromUtf8(m));
        })) << m;
    // Nothing but the programs in bin/.
    for (const QString& p : pliki)
        if (p.startsWith(QLatin1String("/usr/bin/")))
            EXPECT_TRUE(p == QLatin1String("/usr/bin/orba") || p == QLatin1String("/usr/bin/qor")) << p.toStdString();

    // Its control data: dependencies from dpkg-shlibdeps, the description in both languages.
    const Wynik pola = uruchom(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends"),
                                                            QStringLiteral("Description"), QStringLiteral("Version")});
    EXPECT_TRUE(pola.wyjscie.contains(QStringLiteral("libqt6widgets6"))) << pola.wyjscie.toStdString();
    // The libraries opened at first use, which dpkg-shlibdeps cannot see.
    for (const char* b : {"libgcab-1.0", "libsodium", "libssl", "libqt6svg6"})
        EXPECT_TRUE(pola.wyjscie.contains(QString::fromUtf8(b))) << b << ": " << pola.wyjscie.toStdString();
    EXPECT_TRUE(pola.wyjscie.contains(QStringLiteral("mapa administracyjna Polski")));
    EXPECT_TRUE(pola.wyjscie.contains(QStringLiteral("administrative map of Poland")));

    // The unpacked copy: orba starts to its window with all its data, qor answers.
    const QString korzen = tmp.filePath(QStringLiteral("rozpakowana"));
    ASSERT_EQ(uruchom(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, korzen}).kod, 0);
    const QString orba = korzen + QStringLiteral("/usr/bin/orba");
    const QString qor = korzen + QStringLiteral("/usr/bin/qor");
    const QString dom = tmp.filePath(QStringLiteral("dom"));
    const QString log = tmp.filePath(QStringLiteral("odpowiedzi.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_ROOT"), dom);
    env.remove(QStringLiteral("QOR_PROGRAM_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
    env.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + tmp.filePath(QStringLiteral("brak-szyny")));
    const Wynik o = uruchom(orba, {}, env);
    ASSERT_EQ(o.kod, 0) << o.bledy.toStdString();
    EXPECT_TRUE(o.bledy.contains(QStringLiteral("Okno główne pokazane"))) << o.bledy.toStdString();
    // No message about a missing or unreadable file (other programs of the maker may run now).
    for (const QString& l : tresc(log).split(QLatin1Char('\n'))) {
        if (l.isEmpty()) continue;
        const QString n = QJsonDocument::fromJson(l.toUtf8()).object().value(QStringLiteral("naglowek")).toString();
        EXPECT_TRUE(n.startsWith(QStringLiteral("Działa już inny program QOR"))) << n.toStdString();
    }
    const Wynik q = uruchom(qor, {QStringLiteral("powiat"), QStringLiteral("00-950")}, env);
    EXPECT_EQ(q.kod, 0) << q.bledy.toStdString();
    EXPECT_TRUE(q.wyjscie.startsWith(QStringLiteral("Warszawa"))) << q.wyjscie.toStdString();

    // Both programs tell the version the package carries.
    const QString wersja = pola.wyjscie.section(QStringLiteral("Version: "), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    ASSERT_FALSE(wersja.isEmpty()) << pola.wyjscie.toStdString();
    EXPECT_EQ(uruchom(orba, {QStringLiteral("--version")}, env).wyjscie.trimmed(), QStringLiteral("Okrevia ") + wersja);
    EXPECT_EQ(uruchom(qor, {QStringLiteral("--version")}, env).wyjscie.trimmed(), QStringLiteral("qor (Okrevia) ") + wersja);
}

} // namespace
