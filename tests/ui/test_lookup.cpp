// Lookup combo, HTML combo box and HTML check list: search, objects, links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "persistence/blad.h"
#include "persistence/generyczne.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlComboBox.h"
#include "ui/qorHtmlCheckListBox.h"
#include "ui/qorLuEd.h"

using namespace qor;
using namespace qor::ui;

namespace {

class Wyszukiwanie : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
    void wypelnij(TqorLuCombo& c)
    {
        c.Dodaj(QStringLiteral("bolesławiecki"), QStringLiteral("0201"));
        c.Dodaj(QStringLiteral("Jelenia Góra"), QStringLiteral("0261"));
        c.Dodaj(QStringLiteral("zgorzelecki"), QStringLiteral("0225"));
        c.Dodaj(QStringLiteral("dolnośląskie"));
    }
};

TEST_F(Wyszukiwanie, LuComboSzukaIZmieniaWybor)
{
    TqorLuCombo c;
    wypelnij(c);
    c.setCurrentIndex(0);
    QList<QObject*> zmiany;
    QObject::connect(&c, &TqorLuCombo::Zmiana, [&](QObject* n) { zmiany.append(n); });

    odpowiadacz.dodaj(QStringLiteral("GÓRA"), QStringLiteral("wprowadzTekst"));
    EXPECT_TRUE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(c.WybranyObiekt().toString(), QStringLiteral("0261"));
    ASSERT_EQ(zmiany.size(), 1);
    EXPECT_EQ(zmiany[0], nullptr);
    const auto pyt = odpowiadacz.zapytania(QStringLiteral("wprowadzTekst"));
    EXPECT_EQ(pyt[0].pole(QStringLiteral("tytul")).toString(), QStringLiteral("Wyszukaj"));
    EXPECT_EQ(pyt[0].pole(QStringLiteral("zacheta")).toString(), QStringLiteral("Podaj szukany ciąg znaków"));

    // No match: the framework's error, the selection stays.
    odpowiadacz.dodaj(QStringLiteral("mazowieckie"), QStringLiteral("wprowadzTekst"));
    try {
        c.Szukaj();
        FAIL() << "no error";
    } catch (const Blad& b) {
        EXPECT_EQ(b.tekst(), QStringLiteral("%Nic nie znalazłem!"));
    }
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(OstatnieWyszukiwanieLuCombo(), QStringLiteral("mazowieckie"));

    // Cancelling the box gives back the last text, which is searched for again.
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    EXPECT_THROW(c.Szukaj(), Blad);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("wprowadzTekst")).last().pole(QStringLiteral("domyslny")).toString(),
              QStringLiteral("mazowieckie"));

    // An empty answer: false, nothing changes.
    odpowiadacz.dodaj(QString(), QStringLiteral("wprowadzTekst"));
    EXPECT_FALSE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(zmiany.size(), 1);
}

TEST_F(Wyszukiwanie, LuComboBezPoprzedniegoTekstuIAnulowaniaZwracaFalse)
{
    TqorLuCombo c;
    wypelnij(c);
    odpowiadacz.dodaj(QVariant(), QStringLiteral("wprowadzTekst"));
    EXPECT_FALSE(c.Szukaj());
}

TEST_F(Wyszukiwanie, LuComboSzukaWTekscieObiektu)
{
    TqorLuCombo c;
    wypelnij(c);
    UstawTekstObiektu([](const QVariant& o) { return QStringLiteral("powiat|%1|dolnośląskie").arg(o.toString()); });
    odpowiadacz.dodaj(QStringLiteral("0225"), QStringLiteral("wprowadzTekst"));
    EXPECT_TRUE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 2);
}

// Generic records attached as the program attaches them are found by their export text with
// nothing registered, in both combo boxes.
TEST_F(Wyszukiwanie, ObieListySzukajaWTekscieEksportuDolaczonychRekordow)
{
    TqorGenericItem a, b;
    a.S[0] = QStringLiteral("Kowalski");
    a.S[1] = QStringLiteral("Bolesławiec");
    b.S[0] = QStringLiteral("Nowak");
    b.S[1] = QStringLiteral("Zgorzelec");
    b.I[2] = 4711;
    EXPECT_TRUE(TekstEksportuRekordu(QVariant::fromValue(&b)).contains(QStringLiteral("Zgorzelec|")));
    EXPECT_TRUE(TekstEksportuRekordu(QVariant(QStringLiteral("Zgorzelec"))).isEmpty());

    TqorLuCombo c;
    c.Dodaj(QStringLiteral("pierwszy"), QVariant::fromValue(&a));
    c.Dodaj(QStringLiteral("drugi"), QVariant::fromValue(static_cast<tQorTrwaly*>(&b)));
    odpowiadacz.dodaj(QStringLiteral("zgorzelec"), QStringLiteral("wprowadzTekst"));
    EXPECT_TRUE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 1);
    odpowiadacz.dodaj(QStringLiteral("4711"), QStringLiteral("wprowadzTekst"));
    c.setCurrentIndex(0);
    EXPECT_TRUE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 1);

    TqorHTMLComboBox h;
    h.Dodaj(QStringLiteral("<b>pierwszy</b>"), QVariant::fromValue(&b));
    h.Dodaj(QStringLiteral("<b>drugi</b>"), QVariant::fromValue(&a));
    odpowiadacz.dodaj(QStringLiteral("BOLESŁAWIEC"), QStringLiteral("wprowadzTekst"));
    EXPECT_TRUE(h.Szukaj());
    EXPECT_EQ(h.currentIndex(), 1);
}

TEST_F(Wyszukiwanie, WybierzObiektIWybranyObiekt)
{
    TqorLuCombo c;
    wypelnij(c);
    int zmiany = 0;
    QObject::connect(&c, &TqorLuCombo::Zmiana, [&](QObject* n) {
        EXPECT_EQ(n, nullptr);
        ++zmiany;
    });
    c.WybierzObiekt(QStringLiteral("0225"));
    EXPECT_EQ(c.currentIndex(), 2);
    EXPECT_EQ(c.WybranyObiekt().toString(), QStringLiteral("0225"));
    c.WybierzObiekt(QStringLiteral("9999")); // nobody carries it: no selection
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_FALSE(c.WybranyObiekt().isValid());
    c.setCurrentIndex(1);
    c.WybierzObiekt(QVariant()); // no object: the selection stays, the handler still runs
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(zmiany, 3);
    // Objects may be pointers.
    TqorLuCombo p;
    int a = 0, b = 0;
    p.Dodaj(QStringLiteral("a"), QVariant::fromValue(static_cast<void*>(&a)));
    p.Dodaj(QStringLiteral("b"), QVariant::fromValue(static_cast<void*>(&b)));
    p.WybierzObiekt(QVariant::fromValue(static_cast<void*>(&b)));
    EXPECT_EQ(p.currentIndex(), 1);
    EXPECT_EQ(p.WybranyObiekt().value<void*>(), &b);
    EXPECT_EQ(c.PierwszyZaczynajacySie(QStringLiteral("JEL")), 1);
    EXPECT_EQ(c.PierwszyZaczynajacySie(QStringLiteral("x")), -1);
}

TEST_F(Wyszukiwanie, HtmlComboMaWlasnyOstatniTekstISzukaWidocznegoTekstu)
{
    TqorHTMLComboBox c;
    c.Dodaj(QStringLiteral("<b>Wrocław</b>"), 1);
    c.Dodaj(QStringLiteral("<i>Legnica</i>"), 2);
    c.setCurrentIndex(0);
    UstawOstatnieWyszukiwanieLuCombo(QStringLiteral("inny"));
    odpowiadacz.dodaj(QStringLiteral("legn"), QStringLiteral("wprowadzTekst"));
    EXPECT_TRUE(c.Szukaj());
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(c.WybranyObiekt().toInt(), 2);
    EXPECT_EQ(OstatnieWyszukiwanieHtmlCombo(), QStringLiteral("legn"));
    EXPECT_EQ(OstatnieWyszukiwanieLuCombo(), QStringLiteral("inny"));
    odpowiadacz.dodaj(QStringLiteral("<b>"), QStringLiteral("wprowadzTekst"));
    EXPECT_THROW(c.Szukaj(), Blad);
    EXPECT_EQ(c.currentIndex(), 1);
}

TEST_F(Wyszukiwanie, HtmlComboWysokosciIWlasciwosci)
{
    TqorHTMLComboBox c;
    c.resize(200, 24);
    EXPECT_EQ(c.DropHeight(), 200);
    EXPECT_EQ(c.URLColor(), QColor(0, 0, 255));
    EXPECT_FALSE(c.SelectionInvisible());
    c.Dodaj(QStringLiteral("jedna linia"));
    c.Dodaj(QStringLiteral("pierwsza<br>druga<br>trzecia"));
    EXPECT_EQ(c.WysokoscPozycji(-1), c.EditHeight());
    EXPECT_EQ(c.WysokoscPozycji(5), c.EditHeight());
    const int jedna = c.WysokoscPozycji(0);
    EXPECT_EQ(c.WysokoscPozycji(1) - 4, 3 * (jedna - 4));
}

TEST_F(Wyszukiwanie, HtmlComboKlikniecieLinku)
{
    QList<QUrl> otwarte;
    UstawOtwieraczOdnosnikow([&](const QUrl& u) {
        otwarte.append(u);
        return true;
    });
    TqorHTMLComboBox c;
    c.resize(300, 26);
    c.Dodaj(QStringLiteral("<a href=\"https://example.pl/pomoc\">pomoc</a> tekst"));
    c.Dodaj(QStringLiteral("<a href=\"szczegoly\">szczegóły</a> tekst"));
    c.show();
    QStringList zgloszone;
    QObject::connect(&c, &TqorHTMLComboBox::OnAnchorClick,
                     [&](TqorHTMLComboBox*, int i, const QString& cel) { zgloszone.append(QString::number(i) + cel); });
    c.setCurrentIndex(0);
    const QPoint naLinku(8, c.height() / 2);
    EXPECT_FALSE(c.LinkPod(naLinku).isNull());
    QTest::mouseClick(&c, Qt::LeftButton, {}, naLinku);
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0].toString(), QStringLiteral("https://example.pl/pomoc"));
    c.setCurrentIndex(1);
    QTest::mouseClick(&c, Qt::LeftButton, {}, naLinku);
    EXPECT_EQ(zgloszone, QStringList{QStringLiteral("1szczegoly")});
    EXPECT_TRUE(c.LinkPod(QPoint(c.width() - 40, c.height() / 2)).isNull());

    // Moving over a link announces it and shows the hand; elsewhere the default cursor.
    QStringList wejscia;
    QObject::connect(&c, &TqorHTMLComboBox::OnAnchorEnter,
                     [&](TqorHTMLComboBox*, int i, const QString& cel) { wejscia.append(QString::number(i) + cel); });
    QTest::mouseMove(&c, naLinku);
    EXPECT_EQ(wejscia, QStringList{QStringLiteral("1szczegoly")});
    EXPECT_EQ(c.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&c, QPoint(c.width() - 40, c.height() / 2));
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(wejscia.size(), 1);
}

TEST_F(Wyszukiwanie, ListaZPolamiWyboruLiczyIOtwieraLinki)
{
    QList<QUrl> otwarte;
    UstawOtwieraczOdnosnikow([&](const QUrl& u) {
        otwarte.append(u);
        return true;
    });
    TqorHtmlCheckListBox l;
    l.resize(320, 200);
    l.Dodaj(QStringLiteral("Napisz do nas: <a href=\"mailto:pomoc@example.pl\">pomoc@example.pl</a>"));
    l.Dodaj(QStringLiteral("Druga pozycja"), true);
    l.Dodaj(QStringLiteral("Trzecia<br>w dwóch liniach"));
    l.show();
    QApplication::processEvents();
    EXPECT_EQ(l.LiczbaZaznaczonych(), 1);
    const int h0 = l.visualItemRect(l.item(0)).height(), h2 = l.visualItemRect(l.item(2)).height();
    EXPECT_EQ(h2 - 8, 2 * (h0 - 8)); // markup height + 8

    // Clicking the link opens the mail program; the item's check state does not change.
    const QRect r0 = l.visualItemRect(l.item(0));
    QPoint naLinku;
    // Find a point on the link by scanning the item's row.
    for (int x = r0.left(); x < r0.right() && naLinku.isNull(); ++x) {
        QMouseEvent ruch(QEvent::MouseMove, QPointF(x, r0.center().y()), l.viewport()->mapToGlobal(QPointF(x, r0.center().y())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l.viewport(), &ruch);
        if (l.viewport()->cursor().shape() == Qt::PointingHandCursor) naLinku = QPoint(x + 2, r0.center().y());
    }
    ASSERT_FALSE(naLinku.isNull());
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, naLinku);
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(l.LiczbaZaznaczonych(), 1);

    // Elsewhere in the item a click selects it; on the check box it toggles it.
    const QRect r2 = l.visualItemRect(l.item(2));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(r2.right() - 10, r2.center().y()));
    EXPECT_EQ(l.currentRow(), 2);
    QStyleOptionViewItem opt;
    opt.initFrom(&l);
    opt.rect = r2;
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect pole = l.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &l);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, pole.center());
    EXPECT_TRUE(l.Checked(2));
    EXPECT_EQ(l.LiczbaZaznaczonych(), 2);
}

} // namespace
