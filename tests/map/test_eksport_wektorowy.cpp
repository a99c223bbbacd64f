// The map as vector shapes in an SVG file and on the clipboard, rendered back with rsvg-convert:
// the colours the bitmap holds (marks and the red county), the labels when shown, the attribution
// line from the shipped sources file; and the legend panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "map/eksport.h"
#include "map/eksport_wektorowy.h"
#include "map/karvo.h"
#include "map/legenda.h"
#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/czesci.h"
#include "map/model/powiaty.h"
#include "map/model/zrodla.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

// The line of the shipped sources file, read here on its own.
QString LiniaAtrybucji()
{
    QFile f(QStringLiteral(OKREVIA_SOURCE_DIR "/data/zrodla_danych.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("Atrybucja: "))) return l.mid(11).trimmed();
    return {};
}

class EksportWektorowy : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_TRUE(qor::test::WczytajPrawdziweDane()) << "najpierw zbuduj cel okrevia_dane_mapy";
        const QDir program(qor::srodowisko().folderProgramu());
        for (const char* plik : {"kontury.dat", "czesci.dat", "zrodla_danych.txt"})
            QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/") + QLatin1String(plik), program.filePath(QLatin1String(plik)));
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }
    void TearDown() override
    {
        okno.reset();
        KazdyPowiat([](int, TWojewodztwo&, int, TPowiat& p) { p.Zaznaczony = false; });
        SrodowiskoTestowe::TearDown();
    }
    // The SVG rendered back at 1:1 by an independent renderer.
    QImage Wyrenderuj(const QByteArray& svg, int powiekszenie = 1)
    {
        const QString we = sciezka(QStringLiteral("mapa.svg")), wy = sciezka(QStringLiteral("mapa.png"));
        QFile f(we);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(svg);
        f.close();
        QProcess p;
        p.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-z"), QString::number(powiekszenie), QStringLiteral("-o"), wy, we});
        EXPECT_TRUE(p.waitForFinished(60000)) << "rsvg-convert";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        if (!qEnvironmentVariableIsEmpty("QOR_ZRZUTY") && svg.contains("Bolesławiec")) {
            QFile::copy(we, qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/mapa.svg"));
            QFile::copy(wy, qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/mapa_svg.png"));
        }
        return QImage(wy).convertToFormat(QImage::Format_RGB32);
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(EksportWektorowy, SvgPokazujeKoloryBitmapyZaznaczeniaIEtykiety)
{
    TPowiat* rybnicki = nullptr;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        if (p.Nazwa == QStringLiteral("rybnicki")) rybnicki = &p;
    });
    ASSERT_NE(rybnicki, nullptr);
    okno->Stan().Zaznacz(WojewodztwoNr(2), nullptr); // kujawsko-pomorskie marked ...
    okno->Odmaluj();
    okno->Stan().KliknijPunkt(PunktyCzesci(rybnicki).back().x(), PunktyCzesci(rybnicki).back().y()); // ... then rybnicki red
    ASSERT_EQ(okno->Biezacy(), rybnicki);
    // Without labels: the colours; with them (shown on the map): their texts are in the document.
    EXPECT_FALSE(SvgMapy(okno->DoWydruku()).contains("Bolesławiec"));
    okno->PokazEtykietyClick();
    const QByteArray zEtykietami = SvgMapy(okno->DoWydruku());
    EXPECT_TRUE(zEtykietami.contains("Bolesławiec")) << "the labels";
    EXPECT_TRUE(zEtykietami.contains("pow. krakowski"));
    Wyrenderuj(zEtykietami);
    okno->UkryjEtykietyClick();
    const QByteArray svg = SvgMapy(okno->DoWydruku());
    ASSERT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(LiniaAtrybucji().toHtmlEscaped().left(40).toUtf8())) << "the attribution line";

    // At 3:1, as the vector view shows it (the smallest pieces are a few pixels at 1:1).
    const QImage o = Wyrenderuj(svg, 3);
    ASSERT_GE(o.width(), 3 * 916);
    ASSERT_GE(o.height(), 3 * 864);
    int zle = 0, razem = 0;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        for (const QPoint& q : PunktyPowiatu(&p)) {
            ++razem;
            const QRgb oczekiwany = PaletaMapy()[okno->Stan().Piksel(q.x(), q.y())];
            // Somewhere inside the point's pixel (nine pixels of the render).
            bool jest = false;
            for (int dy = 0; dy < 3 && !jest; ++dy)
                for (int dx = 0; dx < 3 && !jest; ++dx)
                    jest = (o.pixel(3 * q.x() + dx, 3 * q.y() + dy) & 0xFFFFFF) == (oczekiwany & 0xFFFFFF);
            if (!jest && ++zle <= 5) ADD_FAILURE() << p.Nazwa.toStdString() << " " << q.x() << "," << q.y();
        }
    });
    EXPECT_EQ(zle, 0) << zle << " z " << razem;
}

TEST_F(EksportWektorowy, ZapiszDoPlikuOferujeSvgIPdfIPokazujeAtrybucje)
{
    const QString plik = sciezka(QStringLiteral("eksport.svg"));
    odpowiadacz.dodaj(plik, RodzajZapiszPlik);
    okno->Ui().aZapiszDoPliku->trigger();
    const auto z = odpowiadacz.zapytania(RodzajZapiszPlik);
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z.first().pole("filtr").toString().contains(QStringLiteral("rysunek SVG (*.svg)")));
    EXPECT_TRUE(z.first().pole("filtr").toString().contains(QStringLiteral("dokument PDF (*.pdf)")));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QImage o = Wyrenderuj(f.readAll());
    EXPECT_FALSE(o.isNull());
    // The reminder is the attribution of the shipped sources file.
    ASSERT_FALSE(LiniaAtrybucji().isEmpty());
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{LiniaAtrybucji()});
    EXPECT_EQ(TekstPrzypomnienia(), LiniaAtrybucji());
}

TEST_F(EksportWektorowy, AtrybucjaBezPlikuZrodelToTenSamWiersz)
{
    QFile::remove(PlikZrodelDanych());
    EXPECT_EQ(AtrybucjaDanych(), LiniaAtrybucji());
}

TEST_F(EksportWektorowy, SchowekOferujeTezSvg)
{
    okno->Ui().aKopiujDoSchowka->trigger();
    const QMimeData* d = QApplication::clipboard()->mimeData();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hasImage());
    ASSERT_TRUE(d->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(d->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{LiniaAtrybucji()});
}

TEST_F(EksportWektorowy, LegendaPokazujeKoloryIGranice)
{
    EXPECT_FALSE(okno->Ui().pLegenda->isVisible());
    okno->Ui().aLegenda->trigger();
    EXPECT_TRUE(okno->Ui().pLegenda->isVisible());
    // Whole, in the lower left corner of the map area.
    const QRect widok = okno->Ui().scr->viewport()->geometry();
    EXPECT_EQ(okno->Ui().pLegenda->size(), okno->Ui().pLegenda->sizeHint());
    EXPECT_TRUE(widok.contains(okno->Ui().pLegenda->geometry()));
    EXPECT_LT(okno->Ui().pLegenda->geometry().left(), widok.center().x());
    EXPECT_GT(okno->Ui().pLegenda->geometry().top(), widok.center().y());
    const auto w = TLegendaMapy::Wiersze();
    ASSERT_EQ(w.size(), 5);
    EXPECT_EQ(w[0].tekst, QStringLiteral("powiat ziemski"));
    EXPECT_EQ(w[0].kolor, QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(w[1].tekst, QStringLiteral("powiat grodzki"));
    EXPECT_EQ(w[1].kolor, QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(w[2].kolor, QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(w[3].grubosc, 1);
    EXPECT_EQ(w[4].grubosc, 2);
    // Drawn: the panel's picture holds the three area colours.
    const QImage o = okno->Ui().pLegenda->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("QOR_ZRZUTY")) o.save(qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/legenda.png"));
    bool kolory[3] = {false, false, false};
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x)
            for (int i = 0; i < 3; ++i) kolory[i] = kolory[i] || (o.pixel(x, y) & 0xFFFFFF) == (w[i].kolor.rgb() & 0xFFFFFF);
    EXPECT_TRUE(kolory[0] && kolory[1] && kolory[2]);
    okno->Ui().aLegenda->trigger();
    EXPECT_FALSE(okno->Ui().pLegenda->isVisible());
}

} // namespace

namespace {

TPowiat* powiatONazwie(const QString& nazwa)
{
    TPowiat* z = nullptr;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        if (!z && p.Nazwa == nazwa) z = &p;
    });
    return z;
}

// Pixels of the labels' dark green (008000, its antialiased edges included), which no county
// colour comes near.
int pikseleEtykiet(const QImage& o)
{
    int n = 0;
    const QImage r = o.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QColor c = QColor::fromRgb(r.pixel(x, y));
            if (c.green() >= 90 && c.green() <= 170 && c.red() < 70 && c.blue() < 70) ++n;
        }
    return n;
}

int pikseleKoloru(const QImage& o, QRgb kolor)
{
    int n = 0;
    const QImage r = o.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) n += (r.pixel(x, y) & 0xFFFFFF) == (kolor & 0xFFFFFF);
    return n;
}

} // namespace

TEST_F(EksportWektorowy, PngToWidokJakNaEkranieABmpToBitmapa)
{
    okno->UstawSkale(20);
    TPowiat* krakow = powiatONazwie(QStringLiteral("Kraków"));
    ASSERT_NE(krakow, nullptr);
    okno->UstawPowiat(krakow);
    const QString bez = sciezka(QStringLiteral("bez.png")), z = sciezka(QStringLiteral("z.png")), bmp = sciezka(QStringLiteral("m.bmp"));
    odpowiadacz.dodaj(bez, RodzajZapiszPlik);
    okno->Ui().aZapiszDoPliku->trigger();
    okno->Ui().aPokazEtykiety->trigger();
    for (const QString& plik : {z, bmp}) {
        odpowiadacz.dodaj(plik, RodzajZapiszPlik);
        okno->Ui().aZapiszDoPliku->trigger();
    }
    const QImage obrazBez(bez), obrazZ(z), obrazBmp(bmp);
    // The view at 1:2, the red county in it; the labels only when shown.
    EXPECT_EQ(obrazZ.size(), okno->ObrazMapy()->size());
    EXPECT_EQ(obrazZ.size(), QSize(458, 432));
    EXPECT_GT(pikseleKoloru(obrazZ, qRgb(255, 0, 0)), 20);
    EXPECT_EQ(pikseleEtykiet(obrazBez), 0);
    EXPECT_GT(pikseleEtykiet(obrazZ), 500);
    // The BMP stays the 16-colour bitmap at 1:1, without labels.
    EXPECT_EQ(obrazBmp.size(), QSize(916, 864));
    EXPECT_LE(obrazBmp.colorCount(), 16);
    EXPECT_EQ(pikseleEtykiet(obrazBmp), 0);
}

TEST_F(EksportWektorowy, EtykietyWektorowoCaleWObrebieMapy)
{
    okno->Ui().aPokazEtykiety->trigger();
    const WydrukMapy w = okno->DoWydruku();
    QStringList wschod;
    for (const EtykietaMapy& e : w.etykiety)
        if (e.polozenie.x() > w.mapa.width() - 60) wschod << e.tekst;
    ASSERT_FALSE(wschod.isEmpty());
    // Drawn on a canvas larger than the map: nothing may reach beyond the picture.
    const QRgb tlo = qRgb(255, 0, 255);
    QImage o(w.mapa.width() + 200, w.mapa.height() + 60, QImage::Format_RGB32);
    o.fill(tlo);
    {
        QPainter p(&o);
        RysujMapeWektorowo(p, w, QRectF(0, 0, w.mapa.width(), w.mapa.height()), 0.5);
    }
    int poza = 0;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x)
            if ((x >= w.mapa.width() || y >= w.mapa.height()) && o.pixel(x, y) != tlo) ++poza;
    EXPECT_EQ(poza, 0);
    // And the SVG holds every label shown at the east edge.
    const QByteArray svg = SvgMapy(w);
    for (const QString& t : wschod) EXPECT_TRUE(svg.contains(t.toUtf8())) << t.toStdString();
}

TEST_F(EksportWektorowy, OknoZapisuProponujeMapeWOstatnimFolderzeZRozszerzeniemTypu)
{
    const QString dokumenty = qor::srodowisko().folderDokumentow();
    okno->Ui().aZapiszDoPliku->trigger(); // cancelled
    auto z = odpowiadacz.zapytania(RodzajZapiszPlik);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.last().pole("katalog").toString(), dokumenty);
    EXPECT_EQ(z.last().pole("plik").toString(), QDir(dokumenty).filePath(QStringLiteral("mapa.bmp")));
    EXPECT_TRUE(QFileInfo(dokumenty).isDir());
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());

    // "rysunek SVG (*.svg)" chosen, the name typed without an extension, a mapa.bmp beside it.
    QDir().mkpath(sciezka(QStringLiteral("inny")));
    const QString folder = sciezka(QStringLiteral("inny"));
    QFile bmp(QDir(folder).filePath(QStringLiteral("mapa.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::WriteOnly));
    bmp.write("stara");
    bmp.close();
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(QVariantMap{{QStringLiteral("plik"), QDir(folder).filePath(QStringLiteral("mapa"))},
                                  {QStringLiteral("filtr"), QStringLiteral("rysunek SVG (*.svg)")}},
                      RodzajZapiszPlik);
    okno->Ui().aZapiszDoPliku->trigger();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("mapa.svg"))));
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(QStringLiteral("mapa.bmp"))).size(), 5); // no question, untouched
    EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{LiniaAtrybucji()});

    // The next save starts in that folder.
    odpowiadacz.wyczysc();
    okno->Ui().aZapiszDoPliku->trigger();
    z = odpowiadacz.zapytania(RodzajZapiszPlik);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(QDir(z.last().pole("katalog").toString()), QDir(folder));
    EXPECT_EQ(QFileInfo(z.last().pole("plik").toString()).fileName(), QStringLiteral("mapa.bmp"));

    const struct {
        const char* filtr;
        const char* rozszerzenie;
    } filtry[] = {{"obrazki (*.bmp *.png)", "bmp"}, {"rysunek SVG (*.svg)", "svg"}, {"dokument PDF (*.pdf)", "pdf"}, {"wszystko", ""}};
    for (const auto& f : filtry) EXPECT_EQ(RozszerzenieFiltra(QString::fromUtf8(f.filtr)), QString::fromUtf8(f.rozszerzenie));
}

// The real save dialog (Qt's own, offscreen), driven as a user drives it: the proposed name is in
// the name box, and after choosing another type the name typed without an extension, or the
// proposed one kept, gets that type's extension. The overwrite question is the caller's alone.
TEST_F(EksportWektorowy, PrawdziweOknoZapisuNadajeRozszerzenieWybranegoTypu)
{
    const QString folder = sciezka(QStringLiteral("prawdziwe"));
    QDir().mkpath(folder);
    QFile bmp(QDir(folder).filePath(QStringLiteral("mapa.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::WriteOnly));
    bmp.write("stara");
    bmp.close();
    qor::ustawOdpowiadacz(nullptr); // the program's own windows
    // In the program the print module registers its save window ("zapiszPlik", a plain path as
    // the answer) before the map window is made.
    qor::zarejestrujOkno(QStringLiteral("zapiszPlik"), [](const qor::Zapytanie&) { return QVariant(QStringLiteral("/wydruk.pdf")); });
    ZarejestrujOknoZapisu();
    const struct {
        const char* nazwa; // typed into the name box; nullptr keeps the proposed one
        int typ;           // 0 pictures, 1 SVG, 2 PDF
        const char* wynik;
    } przypadki[] = {{"mapa", 1, "mapa.svg"},     {nullptr, 1, "mapa.svg"}, {nullptr, 2, "mapa.pdf"}, {"mapa", 0, "mapa.bmp"},
                     {"mapa.png", 0, "mapa.png"}, {"inna", 2, "inna.pdf"},  {nullptr, 0, "mapa.bmp"}};
    for (const auto& p : przypadki) {
        QString wPolu, blad;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) {
                blad = QStringLiteral("brak okna");
                return;
            }
            auto* nazwa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* typ = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            if (!nazwa || !typ) {
                blad = QStringLiteral("brak pól");
                d->reject();
                return;
            }
            wPolu = nazwa->text();
            typ->setCurrentIndex(p.typ);
            emit typ->activated(p.typ); // as a click on the list does
            if (p.nazwa) {
                nazwa->setText(QString::fromUtf8(p.nazwa));
            }
            QMetaObject::invokeMethod(d, "accept");
            if (d->isVisible()) { // Qt's own question would stop here
                blad = QStringLiteral("okno zostało otwarte");
                d->reject();
            }
        });
        const QVariant odp = qor::zapytaj({QString::fromLatin1(RodzajZapiszPlik),
                                           {{QStringLiteral("tytul"), QStringLiteral("Zachowaj mapę")},
                                            {QStringLiteral("filtr"),
                                             QStringLiteral("obrazki (*.bmp *.png);;rysunek SVG (*.svg);;dokument PDF (*.pdf)")},
                                            {QStringLiteral("rozszerzenie"), QStringLiteral("bmp")},
                                            {QStringLiteral("katalog"), folder},
                                            {QStringLiteral("plik"), QDir(folder).filePath(QStringLiteral("mapa.bmp"))}}});
        const char* opis = p.nazwa ? p.nazwa : "(proponowana)";
        EXPECT_TRUE(blad.isEmpty()) << opis << ": " << blad.toStdString();
        EXPECT_EQ(wPolu, QStringLiteral("mapa.bmp")) << opis;
        const QVariantMap m = odp.toMap();
        QString plik = m.value(QStringLiteral("plik")).toString();
        const QString r = RozszerzenieFiltra(m.value(QStringLiteral("filtr")).toString());
        if (QFileInfo(plik).suffix().isEmpty() && !r.isEmpty()) plik += QLatin1Char('.') + r; // as ZapiszDoPliku does
        EXPECT_EQ(QFileInfo(plik).fileName(), QString::fromUtf8(p.wynik)) << opis << " typ " << p.typ;
    }
    qor::ustawOdpowiadacz(&odpowiadacz);
}
