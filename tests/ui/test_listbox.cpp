// The HTML list box: heights that fit every item, invisible selection, links in items.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

#include "ui/qorHtmlListBox.h"
#include "support/aplikacja_testowa.h"

namespace {

class ListaHtml : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void TearDown() override { qor::ui::UstawOtwieraczOdnosnikow(nullptr); }
};

// A window of 220 × 600 px holding a list aligned to the top above a stretch.
struct OknoZLista {
    QWidget okno;
    TqorHTMListbox lista;
    OknoZLista()
    {
        okno.resize(220, 600);
        auto* l = new QVBoxLayout(&okno);
        l->addWidget(&lista);
        l->addStretch(1);
        lista.setAlign(TqorHTMListbox::alTop);
    }
};

TEST_F(ListaHtml, WyrownanaDoGoryRosnieOJednaPozycjeIPokazujeWszystkie)
{
    OknoZLista o;
    QWidget& okno = o.okno;
    TqorHTMListbox& lista = o.lista;
    okno.show();
    QApplication::processEvents();
    const int pusta = lista.height();
    EXPECT_EQ(pusta, 2 * lista.frameWidth());
    for (const char* m : {"Bolesławiec", "Nowogrodziec", "<b>Gromadka</b>", "Osiecznica"}) {
        const int przed = lista.height();
        lista.Dodaj(QString::fromUtf8(m));
        QApplication::processEvents();
        const int jedna = lista.WysokoscPozycji(lista.Count() - 1);
        EXPECT_GT(jedna, 0);
        EXPECT_EQ(lista.height(), przed + jedna) << m;
    }
    EXPECT_EQ(lista.height(), 2 * lista.frameWidth() + lista.SumaWysokosci());
    EXPECT_FALSE(lista.verticalScrollBar()->isVisible());
    // A long item wraps and takes more than one line.
    const int przed = lista.height();
    lista.Dodaj(QStringLiteral("Gmina wiejska o bardzo długiej nazwie, która nie mieści się w jednej linii listy"));
    QApplication::processEvents();
    EXPECT_GT(lista.height() - przed, lista.WysokoscPozycji(0) + 4);
    // Removing an item and changing an item's text refit the height at once.
    const int bezPierwszej = lista.height() - lista.WysokoscPozycji(0);
    delete lista.takeItem(0);
    EXPECT_EQ(lista.height(), bezPierwszej);
    const int przedZmiana = lista.height();
    lista.item(0)->setText(QStringLiteral("Nowa nazwa<br>w dwóch liniach"));
    EXPECT_GT(lista.height(), przedZmiana);
    EXPECT_EQ(lista.height(), 2 * lista.frameWidth() + lista.SumaWysokosci());
    // A narrower list wraps more and grows.
    const int szeroka = lista.height();
    okno.resize(90, 600);
    QApplication::processEvents();
    EXPECT_GT(lista.height(), szeroka);
    lista.clear();
    QApplication::processEvents();
    EXPECT_EQ(lista.height(), pusta);
}

// Held, a list aligned to the top keeps its height while it is emptied, filled and narrowed;
// released, it fits all its items once, as if it had followed every change.
TEST_F(ListaHtml, WstrzymaneDopasowanieDopasowujePoZwolnieniu)
{
    OknoZLista o;
    QWidget& okno = o.okno;
    TqorHTMListbox& lista = o.lista;
    lista.Dodaj(QStringLiteral("Bolesławiec"));
    okno.show();
    QApplication::processEvents();
    const int przed = lista.height();
    lista.WstrzymajDopasowanie(true);
    lista.clear();
    for (const char* m : {"Nowogrodziec", "<b>Gromadka</b>", "Osiecznica", "Gmina wiejska o bardzo długiej nazwie, która się zawija"})
        lista.Dodaj(QString::fromUtf8(m));
    okno.resize(120, 600);
    QApplication::processEvents();
    EXPECT_EQ(lista.height(), przed);
    lista.WstrzymajDopasowanie(false);
    QApplication::processEvents();
    EXPECT_EQ(lista.height(), 2 * lista.frameWidth() + lista.SumaWysokosci());
    int suma = 0;
    for (int i = 0; i < lista.Count(); ++i) suma += lista.WysokoscPozycji(i);
    EXPECT_EQ(lista.SumaWysokosci(), suma);
    EXPECT_FALSE(lista.verticalScrollBar()->isVisible());
    // Released, it follows every change again.
    const int teraz = lista.height();
    lista.Dodaj(QStringLiteral("Warta Bolesławiecka"));
    EXPECT_EQ(lista.height(), teraz + lista.WysokoscPozycji(lista.Count() - 1));
}

TEST_F(ListaHtml, BezWyrownaniaWysokoscNieZalezyOdPozycji)
{
    TqorHTMListbox lista;
    lista.resize(200, 80);
    for (int i = 0; i < 30; ++i) lista.Dodaj(QStringLiteral("pozycja %1").arg(i));
    QApplication::processEvents();
    EXPECT_EQ(lista.height(), 80);
}

QImage obrazListy(TqorHTMListbox& lista)
{
    lista.viewport()->repaint();
    return lista.viewport()->grab().toImage();
}

bool maKolor(const QImage& img, QColor kolor, int wiersz)
{
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, wiersz) == kolor) return true;
    return false;
}

TEST_F(ListaHtml, NiewidoczneZaznaczenieZmieniaIndeksAleNieKolory)
{
    TqorHTMListbox lista;
    lista.resize(200, 120);
    lista.setSelectionColor(QColor(255, 0, 0));
    lista.setSelectionFontColor(QColor(255, 255, 255));
    lista.setColor(QColor(255, 255, 255));
    lista.Dodaj(QStringLiteral("Lwówek Śląski"));
    lista.Dodaj(QStringLiteral("Gryfów Śląski"));
    lista.show();
    QApplication::processEvents();
    const QRect r1 = lista.visualItemRect(lista.item(1));

    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, r1.center());
    EXPECT_EQ(lista.ItemIndex(), 1);
    EXPECT_TRUE(maKolor(obrazListy(lista), QColor(255, 0, 0), r1.top() + 1));

    lista.setSelectionInvisible(true);
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(0)).center());
    EXPECT_EQ(lista.ItemIndex(), 0);
    const QImage img = obrazListy(lista);
    for (int y = 0; y < img.height(); ++y) EXPECT_FALSE(maKolor(img, QColor(255, 0, 0), y)) << y;
}

TEST_F(ListaHtml, KlikniecieLinkuOtwieraAdresyIZglaszaInne)
{
    QList<QUrl> otwarte;
    qor::ui::UstawOtwieraczOdnosnikow([&](const QUrl& u) {
        otwarte.append(u);
        return true;
    });
    TqorHTMListbox lista;
    lista.resize(300, 120);
    lista.Dodaj(QStringLiteral("<a href=\"mailto:biuro@example.pl\">napisz</a> tekst dalej"));
    lista.Dodaj(QStringLiteral("<a href=\"powiat:0201\">bolesławiecki</a> tekst dalej"));
    lista.Dodaj(QStringLiteral("<a href=\"file:///etc/passwd\">plik</a> tekst dalej"));
    lista.show();
    QApplication::processEvents();
    QStringList zgloszone;
    QObject::connect(&lista, &TqorHTMListbox::OnAnchorClick,
                     [&](TqorHTMListbox*, int i, const QString& c) { zgloszone.append(QString::number(i) + QLatin1Char(' ') + c); });
    auto naLinku = [&](int i) {
        const QRect r = lista.visualItemRect(lista.item(i));
        return QPoint(r.left() + 6, r.center().y());
    };
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, naLinku(0));
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, naLinku(1));
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, naLinku(2));
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0].toString(), QStringLiteral("mailto:biuro@example.pl"));
    EXPECT_EQ(zgloszone, QStringList{QStringLiteral("1 powiat:0201")});
    EXPECT_TRUE(lista.selectedItems().isEmpty()); // clicks on links are consumed
    // Clicking the plain text of an item selects it as usual.
    const QRect r = lista.visualItemRect(lista.item(1));
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
    EXPECT_EQ(lista.ItemIndex(), 1);
}

TEST_F(ListaHtml, PosortowanaTrzymaPorzadek)
{
    TqorHTMListbox lista;
    lista.setSorted(true);
    for (const char* m : {"Zgorzelec", "bogatynia", "Pieńsk", "Bolesławiec"}) lista.Dodaj(QString::fromUtf8(m));
    EXPECT_EQ(lista.Teksty(), (QStringList{QStringLiteral("bogatynia"), QStringLiteral("Bolesławiec"), QStringLiteral("Pieńsk"),
                                           QStringLiteral("Zgorzelec")}));
    // The Polish alphabet (ł after l, ś after s) and the visible text, not the tags, decide.
    TqorHTMListbox m;
    m.setSorted(true);
    for (const char* t : {"<b>Łomża</b>", "Lubań", "Świdnica", "<i>Szklarska Poręba</i>", "Zgorzelec<z>0225</z>"})
        m.Dodaj(QString::fromUtf8(t));
    EXPECT_EQ(m.Teksty(), (QStringList{QStringLiteral("Lubań"), QStringLiteral("<b>Łomża</b>"), QStringLiteral("<i>Szklarska Poręba</i>"),
                                       QStringLiteral("Świdnica"), QStringLiteral("Zgorzelec<z>0225</z>")}));
}

} // namespace

namespace {

// The kept measures and layouts of the items follow what they depend on: the same text drawn
// again in another font, width or colour is measured and drawn afresh, never from an old layout.
TEST(ListaHtmlPamiec, UkladyZachowaneTylkoDlaTychSamychWarunkow)
{
    qor::test::ZapewnijAplikacje();
    TqorHTMListbox lista;
    lista.resize(300, 200);
    lista.setColor(QColor(255, 255, 255));
    lista.setFontColor(QColor(0, 0, 0));
    const QString dlugi = QStringLiteral("Konstancin-Jeziorna Góra Kalwaria Piaseczno Tarczyn Lesznowola Prażmów");
    lista.Dodaj(dlugi);
    lista.show();
    QApplication::processEvents();
    const int szeroka = lista.WysokoscPozycji(0);
    EXPECT_EQ(lista.WysokoscPozycji(0), szeroka); // measured again from the kept measure

    lista.resize(80, 200); // narrower: the text wraps to more lines
    QApplication::processEvents();
    const int waska = lista.WysokoscPozycji(0);
    EXPECT_GT(waska, szeroka);

    QFont f = lista.font();
    f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() * 2 : 24);
    lista.setFont(f);
    QApplication::processEvents();
    EXPECT_GT(lista.WysokoscPozycji(0), waska);

    // Another colour for the same text: drawn in it.
    lista.resize(300, 200);
    lista.setFontColor(QColor(0, 0, 255));
    lista.viewport()->update();
    QApplication::processEvents();
    const QImage obraz = lista.viewport()->grab().toImage();
    bool niebieski = false;
    for (int y = 0; y < obraz.height() && !niebieski; ++y)
        for (int x = 0; x < obraz.width() && !niebieski; ++x) {
            const QColor c = obraz.pixelColor(x, y);
            niebieski = c.blue() > 150 && c.red() < 100 && c.green() < 100;
        }
    EXPECT_TRUE(niebieski);
}

// A list that keeps its items' pictures shows what a new list in the same state shows, after each
// change an item's picture depends on: scrolled to other items at other tops, another selected
// item, another width, another background.
TEST(ListaHtmlPamiec, ZachowaneObrazyPozycjiJakRysowaneOdNowa)
{
    qor::test::ZapewnijAplikacje();
    auto przygotuj = [](TqorHTMListbox& l) {
        l.resize(160, 90);
        l.setFocusPolicy(Qt::NoFocus); // no focus frame on the list shown last
        l.setColor(QColor(255, 255, 240));
        l.setFontColor(QColor(0, 0, 0));
        l.setSelectionColor(QColor(0, 0, 160));
        l.setSelectionFontColor(QColor(255, 255, 255));
        for (int i = 0; i < 12; ++i) l.Dodaj(QStringLiteral("Pozycja %1 <b>Łódź</b> i <u>Żółkiewka</u> nad Wieprzem").arg(i));
    };
    struct {
        const char* opis;
        std::function<void(TqorHTMListbox&)> zmiana;
    } const kroki[] = {
        {"first drawing", [](TqorHTMListbox&) {}},
        {"scrolled down", [](TqorHTMListbox& l) { l.scrollToItem(l.item(8)); }},
        {"back at the top", [](TqorHTMListbox& l) { l.scrollToItem(l.item(0)); }},
        {"second item selected", [](TqorHTMListbox& l) { l.setCurrentRow(1); }},
        {"narrower", [](TqorHTMListbox& l) { l.resize(110, 90); }},
        {"another background", [](TqorHTMListbox& l) { l.setColor(QColor(220, 255, 220)); }},
    };
    TqorHTMListbox lista;
    przygotuj(lista);
    lista.show();
    std::vector<std::function<void(TqorHTMListbox&)>> dotad;
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.opis);
        k.zmiana(lista);
        dotad.push_back(k.zmiana);
        QApplication::processEvents();
        TqorHTMListbox nowa;
        przygotuj(nowa);
        nowa.show();
        for (const auto& z : dotad) z(nowa);
        QApplication::processEvents();
        const QImage a = lista.viewport()->grab().toImage(), b = nowa.viewport()->grab().toImage();
        EXPECT_TRUE(a == b);
        EXPECT_EQ(lista.verticalScrollBar()->value(), nowa.verticalScrollBar()->value());
    }
}

} // namespace

namespace {

// Rows drawn again from their kept layouts stay where they are (a repaint once drew every row at
// the list's top, one over another).
TEST(ListaHtmlPamiec, PonowneRysowanieKladzieWierszeNaIchMiejscach)
{
    qor::test::ZapewnijAplikacje();
    TqorHTMListbox lista;
    lista.resize(200, 120);
    lista.setColor(QColor(255, 255, 255));
    lista.setFontColor(QColor(0, 0, 0));
    for (const char* t : {"Końskie", "Stąporków", "<b>Radoszyce</b>"}) lista.Dodaj(QString::fromUtf8(t));
    lista.show();
    QApplication::processEvents();
    const QImage pierwszy = lista.viewport()->grab().toImage();
    for (int i = 0; i < 2; ++i) {
        lista.viewport()->update();
        QApplication::processEvents();
        EXPECT_TRUE(lista.viewport()->grab().toImage() == pierwszy) << "rysowanie " << i + 2;
    }
    // Three rows of text, one below another (a row's accents and dots lie within 2 px of it).
    int pasy = 0, puste = 3;
    for (int y = 0; y < pierwszy.height(); ++y) {
        bool ciemny = false;
        for (int x = 2; x < pierwszy.width() - 2 && !ciemny; ++x) ciemny = qGray(pierwszy.pixel(x, y)) < 100;
        if (ciemny && puste >= 3) ++pasy;
        puste = ciemny ? 0 : puste + 1;
    }
    EXPECT_EQ(pasy, 3);
}

} // namespace
