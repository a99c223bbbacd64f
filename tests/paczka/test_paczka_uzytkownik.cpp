// The Debian package as a new user meets it: the package unpacked into a tree owned by root and
// read-only, and an unprivileged user (nobody) with a fresh home runs it. Everything the programs
// write goes to that user's folders; afterwards nothing under the installed tree has changed.
// Then the self-installer copies the programs into another fresh home and the uninstaller's
// "wywal wszystko" removes everything the installer wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

#include "online/serwer_testowy.h"

#include "uruchamianie.h"

namespace {

const QString kBudowa = QStringLiteral(OKREVIA_BUILD_DIR);
constexpr int kNobody = 65534;

using qor::test::jest;
using qor::test::uruchom;
using qor::test::Wynik;

// Every entry under a folder with its kind, size, mode and time: what "unchanged" means.
QStringList obraz(const QString& folder)
{
    QStringList w;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo fi(it.next());
        w << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(QDir(folder).relativeFilePath(fi.filePath()))
                 .arg(fi.isSymLink() ? 'l'
                      : fi.isDir()   ? 'd'
                                     : 'f')
                 .arg(fi.isDir() ? 0 : fi.size())
                 .arg(int(fi.permissions()), 0, 16)
                 .arg(fi.lastModified().toMSecsSinceEpoch());
    }
    w.sort();
    return w;
}

bool zmienWlasciciela(const QString& folder, int uid)
{
    return uruchom(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(uid), folder}).kod == 0;
}

class PaczkaUzytkownika : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "trzeba roota, żeby uruchomić program jako nobody";
        for (const char* p : {"cpack", "dpkg-deb", "dpkg", "dpkg-shlibdeps", "setpriv", "cabextract", "dbus-run-session"})
            if (!jest(QString::fromUtf8(p))) GTEST_SKIP() << "brak " << p;
        ASSERT_TRUE(tmp.isValid());
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString wynik = tmp.filePath(QStringLiteral("paczka"));
        const Wynik c = uruchom(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                          kBudowa + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), wynik});
        ASSERT_EQ(c.kod, 0) << c.wyjscie.toStdString() << c.bledy.toStdString();
        const QStringList deby = QDir(wynik).entryList({QStringLiteral("okrevia_*_amd64.deb")}, QDir::Files);
        ASSERT_EQ(deby.size(), 1);
        drzewo = tmp.filePath(QStringLiteral("zainstalowana"));
        ASSERT_EQ(uruchom(QStringLiteral("dpkg"), {QStringLiteral("-x"), wynik + u'/' + deby.first(), drzewo}).kod, 0);
        // Owned by root, read-only for everybody.
        ASSERT_EQ(uruchom(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w,a+rX"), drzewo}).kod, 0);
        orba = drzewo + QStringLiteral("/usr/bin/orba");
        qor = drzewo + QStringLiteral("/usr/bin/qor");
        // The helper, where nobody may run it.
        pomocnik = tmp.filePath(QStringLiteral("pomocnik_instalatora"));
        ASSERT_TRUE(QFile::copy(kBudowa + QStringLiteral("/bin/pomocnik_instalatora"), pomocnik));
        QFile::setPermissions(pomocnik, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // Its network module beside it, where a program looks for it first.
        ASSERT_TRUE(QFile::copy(kBudowa + QStringLiteral("/bin/libokrevia_siec.so"), tmp.filePath(QStringLiteral("libokrevia_siec.so"))));
        QFile::setPermissions(tmp.filePath(QStringLiteral("libokrevia_siec.so")), QFile::ReadOwner | QFile::ReadOther | QFile::ExeOther);
        przed = obraz(drzewo);
        ASSERT_GT(przed.size(), 20);
    }

    // A fresh home of nobody's and the environment of a session in it.
    QProcessEnvironment domUzytkownika(const QString& nazwa)
    {
        const QString dom = tmp.filePath(nazwa);
        QDir().mkpath(dom + QStringLiteral("/run"));
        QFile::setPermissions(dom + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(zmienWlasciciela(dom, kNobody));
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), dom);
        env.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dom + QStringLiteral("/run"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QOR_ODPOWIEDZI"), QStringLiteral("tak"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dom + QStringLiteral("/brak-szyny"));
        // The sanitizer build's options (and its suppressions) hold for the user's runs too.
        const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const char* z : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (system.contains(QString::fromLatin1(z))) env.insert(QString::fromLatin1(z), system.value(QString::fromLatin1(z)));
        return env;
    }
    // A command run as nobody.
    Wynik jakoNobody(const QString& program, const QStringList& argumenty, const QProcessEnvironment& env)
    {
        return uruchom(QStringLiteral("setpriv"),
                       QStringList{QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
                           argumenty,
                       env);
    }

    QTemporaryDir tmp;
    QString drzewo, orba, qor, pomocnik;
    QStringList przed;
};

TEST_F(PaczkaUzytkownika, EverythingWrittenGoesToTheUsersFoldersAndTheTreeStaysAsInstalled)
{
    const QProcessEnvironment env = domUzytkownika(QStringLiteral("dom"));
    const QString dom = env.value(QStringLiteral("HOME"));
    const QString dane = dom + QStringLiteral("/.local/share/okrevia");

    // First start and close: the data lists the program keeps are made in the data folder.
    QProcessEnvironment start = env;
    start.insert(QStringLiteral("QOR_ZAKONCZ_PO_POKAZANIU"), QStringLiteral("1"));
    const QString log = dom + QStringLiteral("/odpowiedzi.log");
    start.insert(QStringLiteral("QOR_ODPOWIEDZI_LOG"), log);
    const Wynik s = jakoNobody(orba, {}, start);
    ASSERT_EQ(s.kod, 0) << s.bledy.toStdString();
    EXPECT_TRUE(s.bledy.contains(QStringLiteral("Okno główne pokazane"))) << s.bledy.toStdString();
    EXPECT_TRUE(QFileInfo(dane).isDir());
    // A correct installation asks nothing at the start (a message about other running programs
    // of the maker aside).
    {
        QFile f(log);
        const QStringList linie = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                              : QStringList();
        for (const QString& l : linie) EXPECT_TRUE(l.contains(QStringLiteral("Działa już inny program QOR"))) << l.toStdString();
        QFile::remove(log);
    }

    // A save (the command interface's ZAPISZ, as Ctrl+S): into the data folder, with its copy.
    const QString skrypt = QStringLiteral(
        "\"$1\" & for i in $(seq 1 300); do \"$2\" dde --request SZUKAJ >/dev/null 2>&1; [ $? -ne 3 ] && break; sleep 0.1; done; "
        "\"$2\" dde ZAPISZ || exit 11; \"$2\" dde ZAMKNIJ || exit 12; wait");
    const Wynik z = jakoNobody(QStringLiteral("dbus-run-session"),
                               {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), skrypt, QStringLiteral("sh"), orba, qor},
                               env);
    EXPECT_EQ(z.kod, 0) << z.wyjscie.toStdString() << z.bledy.toStdString();
    EXPECT_TRUE(QFileInfo(dane + QStringLiteral("/woj1999.dat")).isFile());
    EXPECT_TRUE(QFileInfo(dane + QStringLiteral("/Kopia woj1999.dat")).isFile());

    // The data lists of the user's (as the maker's other programs keep them in the data folder).
    for (const char* n : {"Dziennik Wertyka.dat", "Kontrahenci.dat", "Użytkownicy.dat", "Raport kasowy.dat", "Faktury.dat", "Towary.dat"}) {
        QFile lista(dane + u'/' + QString::fromUtf8(n));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        lista.write(QByteArray(6, '\0'));
    }
    ASSERT_TRUE(zmienWlasciciela(dane, kNobody));

    // A big copy with the reference kinds: a valid cabinet with files, in the documents folder.
    const Wynik k = jakoNobody(qor, {QStringLiteral("kopia"), QStringLiteral("duza"), QStringLiteral("--z-referencyjnymi")}, env);
    ASSERT_EQ(k.kod, 0) << k.bledy.toStdString();
    const QString archiwum = k.wyjscie.trimmed();
    EXPECT_TRUE(archiwum.startsWith(dom + QStringLiteral("/Documents/"))) << archiwum.toStdString();
    const Wynik t = uruchom(QStringLiteral("cabextract"), {QStringLiteral("-t"), archiwum});
    EXPECT_EQ(t.kod, 0) << t.wyjscie.toStdString() << t.bledy.toStdString();
    const Wynik l = uruchom(QStringLiteral("cabextract"), {QStringLiteral("-l"), archiwum});
    for (const char* n : {"Kody.dat", "Miasta.dat", "banki.dat", "urzedy.dat", "Kontrahenci.dat"})
        EXPECT_TRUE(l.wyjscie.contains(QString::fromUtf8(n))) << n << "\n" << l.wyjscie.toStdString();

    // A data set packed and opened.
    const QString zestaw = dom + QStringLiteral("/firma.qor");
    const Wynik zz = jakoNobody(qor, {QStringLiteral("zestaw"), QStringLiteral("zapisz"), zestaw}, env);
    EXPECT_EQ(zz.kod, 0) << zz.bledy.toStdString();
    const Wynik zo = jakoNobody(qor, {QStringLiteral("zestaw"), QStringLiteral("otworz"), zestaw}, env);
    EXPECT_EQ(zo.kod, 0) << zo.bledy.toStdString();
    EXPECT_TRUE(zo.wyjscie.startsWith(QStringLiteral("odczytane: 6"))) << zo.wyjscie.toStdString();

    // A restore of the lists from the big copy: a list changed since comes back as it was.
    {
        QFile f(dane + QStringLiteral("/Faktury.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("0100010000006500")); // one item more
    }
    // ("Odtwórz z tej kopii" of the backup options: a big copy first, then the restore.)
    const QStringList kopiePrzed = QDir(dom + QStringLiteral("/Documents")).entryList(QDir::Files);
    const Wynik r = jakoNobody(pomocnik, {QStringLiteral("odtworz"), archiwum}, env);
    EXPECT_EQ(r.kod, 0) << r.bledy.toStdString();
    EXPECT_EQ(r.wyjscie, QStringLiteral("odtworzone\n"));
    EXPECT_EQ(QDir(dom + QStringLiteral("/Documents")).entryList(QDir::Files).size(), kopiePrzed.size() + 1) << "the safety copy";
    QFile faktury(dane + QStringLiteral("/Faktury.dat"));
    ASSERT_TRUE(faktury.open(QIODevice::ReadOnly));
    EXPECT_EQ(faktury.readAll(), QByteArray(6, '\0'));

    // The update against a list signed with the maker's key on a loopback server: its file lands
    // in the user's data folder and is read from there instead of the shipped one.
    const QString srv = tmp.filePath(QStringLiteral("serwer"));
    QDir().mkpath(srv + QStringLiteral("/pliki"));
    QProcessEnvironment producent = QProcessEnvironment::systemEnvironment();
    producent.insert(QStringLiteral("QOR_ROOT"), tmp.filePath(QStringLiteral("producent")));
    const QString tajny = tmp.filePath(QStringLiteral("klucz"));
    const Wynik kl = uruchom(qor, {QStringLiteral("klucze"), tajny}, producent);
    ASSERT_EQ(kl.kod, 0) << kl.bledy.toStdString();
    {
        QFile f(srv + QStringLiteral("/pliki/zrodla_danych.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nowe zrodla danych\n");
    }
    const Wynik su = uruchom(qor, {QStringLiteral("sumy"), srv + QStringLiteral("/pliki/zrodla_danych.txt")}, producent);
    ASSERT_EQ(su.kod, 0);
    {
        QFile f(srv + QStringLiteral("/a.qor"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[Informacja]\r\nInformacja=Test\r\n[Okrevia]\r\nzrodla_danych.txt=nowe;Zrodla danych;pliki/zrodla_danych.txt\r\n[-sumy]\r\n" +
            su.wyjscie.toUtf8());
    }
    ASSERT_EQ(uruchom(qor, {QStringLiteral("podpisz-liste"), srv + QStringLiteral("/a.qor"), tajny}, producent).kod, 0);
    ASSERT_EQ(jakoNobody(qor,
                         {QStringLiteral("ustawienia"), QStringLiteral("zapisz"), QStringLiteral("Serwis QOR"),
                          QStringLiteral("Klucz publiczny"), kl.wyjscie.trimmed()},
                         env)
                  .kod,
              0);
    qor::test::SerwerTestowy serwer(srv);
    ASSERT_TRUE(serwer.dziala());
    const Wynik a = jakoNobody(pomocnik, {QStringLiteral("aktualizuj"), QStringLiteral("Okrevia"), serwer.adres()}, env);
    EXPECT_EQ(a.kod, 0) << a.bledy.toStdString();
    EXPECT_EQ(a.wyjscie, QStringLiteral("pobrane: 1\n") + dane + QStringLiteral("/zrodla_danych.txt\n")) << a.bledy.toStdString();
    for (const char* n : {"a.qor", "aa.rap", "zrodla_danych.txt"}) EXPECT_TRUE(QFileInfo(dane + u'/' + QString::fromUtf8(n)).isFile()) << n;

    // Nothing written under the installed tree, and the user's files all lie in the user's home.
    EXPECT_EQ(obraz(drzewo), przed);
    for (QDirIterator it(dom, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString p = QDir(dom).relativeFilePath(it.next());
        EXPECT_TRUE(p.startsWith(QLatin1String(".local/share/okrevia/")) || p.startsWith(QLatin1String(".config/qor/")) ||
                    p.startsWith(QLatin1String("Documents/")) || p.startsWith(QLatin1String(".cache/")) || p == QLatin1String("firma.qor"))
            << p.toStdString();
    }
}

TEST_F(PaczkaUzytkownika, TheSelfInstallerAndTheUninstallerLeaveNothingBehind)
{
    const QProcessEnvironment env = domUzytkownika(QStringLiteral("dom-instalacji"));
    const QString dom = env.value(QStringLiteral("HOME"));
    const QString cel = dom + QStringLiteral("/.local/opt/qor");

    const Wynik i = jakoNobody(pomocnik, {QStringLiteral("instaluj"), drzewo + QStringLiteral("/usr")}, env);
    ASSERT_EQ(i.kod, 0) << i.bledy.toStdString();
    const QStringList zapisane = i.wyjscie.split(u'\n', Qt::SkipEmptyParts);
    // The programs with their module, data and manual, laid out as the package has them.
    for (const char* p : {"bin/orba", "bin/qor", "share/okrevia/woj1999.dat", "share/okrevia/powiaty.win", "share/okrevia/pomoc/index.html",
                          "share/okrevia/zrodla_danych.txt"})
        EXPECT_TRUE(QFileInfo(cel + u'/' + QString::fromUtf8(p)).isFile()) << p;
    bool modul = false;
    for (const QString& p : zapisane) modul |= p.endsWith(QLatin1String("/okrevia/libokrevia_siec.so"));
    EXPECT_TRUE(modul) << i.wyjscie.toStdString();
    // One menu entry and one desktop entry, for the program with windows only.
    const QString menu = dom + QStringLiteral("/.local/share/applications/programy-qor");
    EXPECT_EQ(QDir(menu).entryList(QDir::Files), QStringList{QStringLiteral("Okrevia.desktop")});
    EXPECT_EQ(QDir(dom + QStringLiteral("/Desktop")).entryList(QDir::Files), QStringList{QStringLiteral("Okrevia.desktop")});
    // The installed copy finds its data.
    const Wynik q = jakoNobody(cel + QStringLiteral("/bin/qor"), {QStringLiteral("powiat"), QStringLiteral("00-950")}, env);
    EXPECT_EQ(q.kod, 0) << q.bledy.toStdString();
    EXPECT_TRUE(q.wyjscie.startsWith(QStringLiteral("Warszawa"))) << q.wyjscie.toStdString();

    // "wywal wszystko", run as the installed map program; the eraser removes it once it ended.
    const Wynik u = jakoNobody(pomocnik, {QStringLiteral("usun"), cel + QStringLiteral("/bin/orba")}, env);
    ASSERT_EQ(u.kod, 0) << u.bledy.toStdString();
    // The eraser's script removes the program folder first and the folders left empty after it:
    // wait for the whole of its work, not only for the first step.
    const auto zostalo = [&] {
        if (QFileInfo::exists(cel)) return true;
        for (const QString& p : zapisane) {
            const QString s = p.endsWith(u'/') ? p.chopped(1) : p;
            if (QFileInfo::exists(s) || QFileInfo(s).isSymLink()) return true;
        }
        return false;
    };
    for (int n = 0; n < 300 && zostalo(); ++n) QThread::msleep(100);
    for (const QString& p : zapisane) {
        const QString s = p.endsWith(u'/') ? p.chopped(1) : p;
        EXPECT_FALSE(QFileInfo::exists(s) || QFileInfo(s).isSymLink()) << s.toStdString() << "\n" << obraz(cel).join(u'\n').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(cel + QStringLiteral("/bin")));
    EXPECT_FALSE(QFileInfo::exists(dom + QStringLiteral("/.config/qor/zainstalowane.txt")));
    // No registry record names the removed installation.
    for (const char* magazyn : {"rejestr-maszyny.ini", "rejestr-uzytkownika.ini"}) {
        QFile f(dom + QStringLiteral("/.config/qor/") + QString::fromLatin1(magazyn));
        const QString tekst = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        EXPECT_FALSE(tekst.contains(cel)) << magazyn << "\n" << tekst.toStdString();
    }
    EXPECT_EQ(obraz(drzewo), przed);
}

} // namespace
