// The user manual: every page reachable from the index, every local link and anchor resolving,
// the start-up's help file lookup finding it, and "Podręcznik"/F1 of the map window asking the
// opener for the page of what has the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <functional>
#include "map/lista_wyboru.h"
#include <QTextBrowser>
#include <QUrl>

#include <memory>

#include "app/aplikacja.h"
#include "map/karvo.h"
#include "map/podrecznik.h"
#include "online/powloka.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

namespace {

const QString kBin = QStringLiteral(OKREVIA_BIN_DIR);
const QString kPodrecznik = kBin + QStringLiteral("/pomoc");

QString czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray b = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(b);
    return utf8.hasError() ? QStringLiteral("<niepoprawne UTF-8>") : s;
}

QSet<QString> kotwice(const QString& html)
{
    QSet<QString> w;
    static const QRegularExpression id(QStringLiteral(R"re(\bid="([^"]+)")re"));
    for (auto it = id.globalMatch(html); it.hasNext();) w.insert(it.next().captured(1));
    return w;
}

TEST(Podrecznik, KazdaStronaOsiagalnaIKazdyOdnosnikTrafia)
{
    ASSERT_TRUE(QFileInfo(kPodrecznik + QStringLiteral("/index.html")).isFile());
    static const QRegularExpression odnosnik(QStringLiteral(R"re(\b(?:href|src)="([^"]*)")re"));
    QSet<QString> odwiedzone;
    QStringList kolejka{QStringLiteral("index.html")};
    int lokalnych = 0, zKotwica = 0;
    while (!kolejka.isEmpty()) {
        const QString strona = kolejka.takeFirst();
        if (odwiedzone.contains(strona)) continue;
        odwiedzone.insert(strona);
        const QString html = czytaj(QDir(kPodrecznik).filePath(strona));
        ASSERT_FALSE(html.isEmpty()) << qPrintable(strona);
        ASSERT_NE(html, QStringLiteral("<niepoprawne UTF-8>")) << qPrintable(strona);
        if (!strona.endsWith(QLatin1String(".html"))) continue;
        EXPECT_TRUE(html.contains(QLatin1String("<meta charset=\"utf-8\">"))) << qPrintable(strona);
        EXPECT_TRUE(html.contains(QLatin1String("<html lang=\"pl\">"))) << qPrintable(strona);
        const QSet<QString> tutejsze = kotwice(html);
        for (auto it = odnosnik.globalMatch(html); it.hasNext();) {
            const QString cel = it.next().captured(1);
            const QUrl u(cel);
            ASSERT_TRUE(u.isValid()) << qPrintable(strona + QStringLiteral(" → ") + cel);
            // The manual is local: no addresses outside it, nothing that leaves its folder.
            EXPECT_TRUE(u.isRelative() && u.host().isEmpty()) << qPrintable(strona + QStringLiteral(" → ") + cel);
            const QString plik = u.path();
            EXPECT_FALSE(plik.contains(QLatin1Char('/'))) << qPrintable(strona + QStringLiteral(" → ") + cel);
            ++lokalnych;
            const QString docelowy = plik.isEmpty() ? strona : plik;
            ASSERT_TRUE(QFileInfo(QDir(kPodrecznik).filePath(docelowy)).isFile()) << qPrintable(strona + QStringLiteral(" → ") + cel);
            if (u.hasFragment()) {
                ++zKotwica;
                const QSet<QString> tam = plik.isEmpty() ? tutejsze : kotwice(czytaj(QDir(kPodrecznik).filePath(docelowy)));
                EXPECT_TRUE(tam.contains(u.fragment())) << qPrintable(strona + QStringLiteral(" → ") + cel);
            }
            kolejka.append(docelowy);
        }
    }
    EXPECT_GT(lokalnych, 50);
    EXPECT_GT(zKotwica, 10);
    // Every file of the manual is reached from the index.
    for (const QString& f : QDir(kPodrecznik).entryList(QDir::Files)) EXPECT_TRUE(odwiedzone.contains(f)) << qPrintable(f);
    // The page of every window the program names exists.
    for (const char* s : {"mapa.html", "szukanie.html", "listy.html", "index.html"})
        EXPECT_TRUE(odwiedzone.contains(QString::fromLatin1(s)));
}

// With QOR_ZRZUTY=<folder> the manual's first page is drawn into <folder>/podrecznik.png (Qt's own
// HTML view, as a browser would show it, more plainly).
TEST(Podrecznik, ZrzutPierwszejStrony)
{
    const QString folder = qEnvironmentVariable("QOR_ZRZUTY");
    if (folder.isEmpty()) GTEST_SKIP() << "QOR_ZRZUTY not set";
    qor::test::ZapewnijAplikacje();
    QTextBrowser b;
    b.setSearchPaths({kPodrecznik});
    b.resize(820, 500);
    b.setSource(QUrl::fromLocalFile(kPodrecznik + QStringLiteral("/index.html")));
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    EXPECT_TRUE(b.grab().save(folder + QStringLiteral("/podrecznik.png")));
}

class PodrecznikOkna : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        qor::UstawOtwieranie([this](const QUrl& u) {
            otwarte.append(u);
            return true;
        });
    }
    void TearDown() override
    {
        okno.reset();
        qor::UstawOtwieranie({});
        qor::srodowisko().ustawFolderProgramu(QString());
        SrodowiskoTestowe::TearDown();
    }
    QUrl strona(const QString& s) const
    {
        QUrl u = QUrl::fromLocalFile(kPodrecznik + QLatin1Char('/') + s.section(QLatin1Char('#'), 0, 0));
        if (s.contains(QLatin1Char('#'))) u.setFragment(s.section(QLatin1Char('#'), 1));
        return u;
    }
    QList<QUrl> otwarte;
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(PodrecznikOkna, WyszukiwaniePlikuPomocyZnajdujePodrecznik)
{
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    EXPECT_EQ(qor::ZnajdzPlikPomocy(), kPodrecznik + QStringLiteral("/index.html"));
    EXPECT_EQ(qor::mapa::FolderPodrecznika(), kPodrecznik);
    // "Pomoc" in other letter case is found as well; a folder without one gives nothing.
    const QString inny = qor::srodowisko().folderTymczasowy() + QStringLiteral("/prog");
    ASSERT_TRUE(QDir().mkpath(inny + QStringLiteral("/Pomoc")));
    EXPECT_EQ(qor::ZnajdzPodrecznik(inny), QString());
    QFile f(inny + QStringLiteral("/Pomoc/index.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(qor::ZnajdzPodrecznik(inny), f.fileName());
}

TEST_F(PodrecznikOkna, F1IPodrecznikOtwierajaStroneBiezacegoOkna)
{
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    qor::ZnajdzPlikPomocy();
    okno = std::make_unique<TeKarvo>();
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    // First item of the Help menu.
    ASSERT_FALSE(okno->Ui().Pomoc1->actions().isEmpty());
    EXPECT_EQ(okno->Ui().Pomoc1->actions().first(), okno->Ui().aPodrecznik);
    EXPECT_EQ(okno->Ui().aPodrecznik->text(), QStringLiteral("&Podręcznik"));
    EXPECT_EQ(okno->Ui().aPodrecznik->shortcut(), QKeySequence(Qt::Key_F1));

    okno->setFocus();
    okno->Ui().aPodrecznik->trigger();
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte.last(), strona(QStringLiteral("mapa.html")));
    // The focus in the search fields: the page about finding a county, by the key as well.
    okno->activateWindow();
    okno->Ui().eKod->setFocus();
    QTest::keyClick(okno->Ui().eKod, Qt::Key_F1);
    ASSERT_EQ(otwarte.size(), 2);
    EXPECT_EQ(otwarte.last(), strona(QStringLiteral("szukanie.html")));
    EXPECT_TRUE(QFileInfo(otwarte.last().toLocalFile()).isFile());
}

TEST_F(PodrecznikOkna, StronyOkienIBrakPodrecznika)
{
    QWidget pd, lista, wnetrze(&lista);
    pd.setObjectName(QStringLiteral("pd"));
    lista.setObjectName(QStringLiteral("pdMiastaGminy"));
    EXPECT_EQ(qor::mapa::StronaPodrecznika(&pd), QStringLiteral("listy.html#powiaty"));
    EXPECT_EQ(qor::mapa::StronaPodrecznika(&wnetrze), QStringLiteral("listy.html#miasta"));
    EXPECT_EQ(qor::mapa::StronaPodrecznika(nullptr), QStringLiteral("index.html"));
    qor::srodowisko().ustawFolderProgramu(kBin);
    EXPECT_TRUE(qor::mapa::OtworzPodrecznik(QStringLiteral("listy.html#miasta")));
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte.last(), strona(QStringLiteral("listy.html#miasta")));
    // No manual where the program looks (and no stored one): the user is told, nothing opens.
    const QString pusty = qor::srodowisko().folderTymczasowy() + QStringLiteral("/bez-pomocy");
    ASSERT_TRUE(QDir().mkpath(pusty));
    qor::srodowisko().ustawFolderProgramu(pusty);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    EXPECT_EQ(qor::ZnajdzPlikPomocy(), QString());
    qor::OdpowiadaczSkryptowy odp;
    qor::ustawOdpowiadacz(&odp);
    EXPECT_FALSE(qor::mapa::OtworzPodrecznik(QStringLiteral("mapa.html")));
    // The browser failing to start is told as well, with where the manual is.
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::ZnajdzPlikPomocy();
    qor::UstawOtwieranie([](const QUrl&) { return false; });
    EXPECT_FALSE(qor::mapa::OtworzPodrecznik(QStringLiteral("mapa.html")));
    qor::ustawOdpowiadacz(nullptr);
    EXPECT_EQ(otwarte.size(), 1);
    ASSERT_EQ(odp.komunikaty().size(), 2);
    EXPECT_TRUE(odp.komunikaty()[0].contains(QStringLiteral("Nie znaleziono podręcznika"))) << odp.komunikaty()[0].toStdString();
    EXPECT_TRUE(odp.komunikaty()[1].contains(kPodrecznik + QStringLiteral("/mapa.html"))) << odp.komunikaty()[1].toStdString();
}

// F1 in the real pick dialogs opens the lists' page at the right anchor.
TEST_F(PodrecznikOkna, F1WListachWyboru)
{
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    qor::ZnajdzPlikPomocy();
    qor::mapa::ZarejestrujOknoListyWyboru();
    qor::ustawOdpowiadacz(nullptr);
    const struct {
        const char* nazwa;
        const char* strona;
    } przypadki[] = {{"pd", "listy.html#powiaty"}, {"pdMiastaGminy", "listy.html#miasta"}};
    for (const auto& p : przypadki) {
        otwarte.clear();
        bool nacisniety = false;
        std::function<void()> sprobuj;
        sprobuj = [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) {
                QTimer::singleShot(10, sprobuj);
                return;
            }
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
            nacisniety = true;
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        };
        QTimer::singleShot(0, sprobuj);
        const QVariant w = qor::zapytaj(qor::Zapytanie{QString::fromLatin1(qor::mapa::RodzajListaWyboru),
                                                       {{QStringLiteral("nazwa"), QString::fromLatin1(p.nazwa)},
                                                        {QStringLiteral("tytul"), QStringLiteral("Lista")},
                                                        {QStringLiteral("pozycje"), QStringList{QStringLiteral("a")}},
                                                        {QStringLiteral("ok"), QStringLiteral("OK")},
                                                        {QStringLiteral("anuluj"), QStringLiteral("Anuluj")},
                                                        {QStringLiteral("szerokosc"), 300},
                                                        {QStringLiteral("wysokosc"), 200}}});
        EXPECT_TRUE(nacisniety);
        EXPECT_EQ(w.toInt(), -1);
        ASSERT_EQ(otwarte.size(), 1) << p.nazwa;
        EXPECT_EQ(otwarte.last(), strona(QString::fromLatin1(p.strona)));
    }
}

} // namespace

namespace {

// F1 in the windows of the other modules: each opens its own page of the manual, and that page
// and its anchor exist.
TEST_F(PodrecznikOkna, F1WOknachInnychModulow)
{
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    qor::ZnajdzPlikPomocy();
    qor::mapa::WlaczPomocF1();
    const struct {
        const char* okno;
        const char* strona;
    } przypadki[] = {
        {"eAutoAktualizacja", "inne-okna.html#aktualizacja"},
        {"eKontaktTechniczny", "inne-okna.html#kontakt"},
        {"eAbout", "inne-okna.html#o-programie"},
        {"TeOpcjeKopiiZapasowych", "kopie.html#opcje"},
        {"eInstaluj_MainForm", "inne-okna.html#instalator"},
        {"eUsuwator_MainForm", "inne-okna.html#instalator"},
        {"TeQorPrinterDialog", "eksport-druk.html#druk"},
        {"TeUstawieniaDrukowania", "dane-ustawienia.html#ustawienia"},
        {"nieznane", "index.html"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.okno);
        QWidget okno;
        okno.setObjectName(QString::fromLatin1(p.okno));
        auto* pole = new QLineEdit(&okno);
        okno.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
        okno.activateWindow();
        pole->setFocus();
        otwarte.clear();
        QTest::keyClick(pole, Qt::Key_F1);
        ASSERT_EQ(otwarte.size(), 1); // once, not again for every parent
        EXPECT_EQ(otwarte.last(), strona(QString::fromLatin1(p.strona)));
        const QString plik = otwarte.last().toLocalFile();
        ASSERT_TRUE(QFileInfo(plik).isFile());
        if (otwarte.last().hasFragment()) EXPECT_TRUE(kotwice(czytaj(plik)).contains(otwarte.last().fragment()));
    }
}

// Without a browser the user learns where the manual is: xdg-open missing, or ending with an
// error because no program opens web pages.
TEST_F(PodrecznikOkna, BezPrzegladarkiKomunikatZeSciezka)
{
    qor::srodowisko().ustawFolderProgramu(kBin);
    qor::Ustawienia::ZapiszIni(QStringLiteral("Plik Pomocy"), QStringLiteral("Plik"), QString());
    qor::ZnajdzPlikPomocy();
    qor::UstawOtwieranie({}); // the real opener
    const QByteArray sciezkaPrzed = qgetenv("PATH");
    const QString bin = qor::srodowisko().folderTymczasowy() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    qor::OdpowiadaczSkryptowy odp;
    qor::ustawOdpowiadacz(&odp);
    // No xdg-open at all.
    qputenv("PATH", bin.toLocal8Bit());
    EXPECT_FALSE(qor::mapa::OtworzPodrecznik(QStringLiteral("mapa.html")));
    ASSERT_EQ(odp.komunikaty().size(), 1);
    EXPECT_TRUE(odp.komunikaty()[0].contains(kPodrecznik + QStringLiteral("/mapa.html"))) << odp.komunikaty()[0].toStdString();
    // An xdg-open that finds no browser (its status 3).
    QFile skrypt(bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(skrypt.open(QIODevice::WriteOnly));
    skrypt.write("#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(bin) + "/adres'\nexit 3\n");
    skrypt.close();
    skrypt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(qor::mapa::OtworzPodrecznik(QStringLiteral("szukanie.html")));
    qputenv("PATH", sciezkaPrzed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return odp.komunikaty().size() == 2; }, 10000));
    ASSERT_EQ(odp.komunikaty().size(), 2);
    EXPECT_TRUE(odp.komunikaty()[1].contains(kPodrecznik + QStringLiteral("/szukanie.html"))) << odp.komunikaty()[1].toStdString();
    QFile adres(bin + QStringLiteral("/adres"));
    ASSERT_TRUE(adres.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(adres.readAll()).trimmed(), QUrl::fromLocalFile(kPodrecznik + QStringLiteral("/szukanie.html")).toString());
    qor::ustawOdpowiadacz(nullptr);
}

} // namespace
