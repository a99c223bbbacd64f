// The framework panel: self-sizing, placing of aligned children, folding, scroll ranges, shading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/qorPanel.h"
#include "support/aplikacja_testowa.h"

namespace {

class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

QWidget* dziecko(QWidget* rodzic, int w, int h, TqorPanel::TAlign a)
{
    auto* d = new QWidget(rodzic);
    d->resize(w, h);
    d->setProperty("Align", int(a));
    return d;
}

TEST_F(Panel, Cieniowanie)
{
    struct P {
        QColor wej, jasniej, ciemniej;
    };
    const P przypadki[] = {
        {QColor(100, 200, 250), QColor(105, 210, 255), QColor(95, 190, 238)},
        {QColor(255, 255, 255), QColor(255, 255, 255), QColor(243, 243, 243)},
        {QColor(0, 10, 21), QColor(0, 11, 22), QColor(0, 10, 20)},
    };
    for (const P& p : przypadki) {
        EXPECT_EQ(qor::Jasniejszy(p.wej), p.jasniej) << p.wej.name().toStdString();
        EXPECT_EQ(qor::Ciemniejszy(p.wej), p.ciemniej) << p.wej.name().toStdString();
    }
    // Colour numbers keep red in the lowest byte.
    EXPECT_EQ(qor::KolorZLiczby(7568430), QColor(0x2E, 0x7C, 0x73));
    EXPECT_EQ(qor::LiczbaZKoloru(QColor(0xE1, 0xEA, 0xF2)), 15919841u);
}

TEST_F(Panel, Domyslne)
{
    QWidget okno;
    okno.setStyleSheet(QString());
    QPalette pal = okno.palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF2, 0xE3));
    okno.setPalette(pal);
    TqorPanel p(&okno);
    EXPECT_EQ(p.Caption(), QStringLiteral(" "));
    EXPECT_EQ(p.BevelInner(), TqorPanel::bvNone);
    EXPECT_EQ(p.BevelOuter(), TqorPanel::bvNone);
    EXPECT_TRUE(p.ParentColor());
    EXPECT_EQ(p.Color(), QColor(0xF0, 0xF2, 0xE3));
    EXPECT_EQ(p.property("Align").toInt(), int(TqorPanel::alNone));
}

TEST_F(Panel, WysokoscZaDziecmiIUkladanie)
{
    QWidget okno;
    okno.resize(300, 400);
    auto* p = new TqorPanel(&okno);
    p->resize(200, 50);
    p->setBorderWidth(4);
    auto* a = dziecko(p, 10, 20, TqorPanel::alTop);
    auto* b = dziecko(p, 10, 30, TqorPanel::alTop);
    auto* c = dziecko(p, 10, 15, TqorPanel::alBottom);
    p->setAlign(TqorPanel::alTop);
    okno.show();
    QApplication::processEvents();
    // BorderWidth + 2 + the children's heights.
    EXPECT_EQ(p->height(), 4 + 2 + 20 + 30 + 15);
    EXPECT_EQ(a->geometry(), QRect(4, 4, 192, 20));
    EXPECT_EQ(b->geometry(), QRect(4, 24, 192, 30));
    EXPECT_EQ(c->geometry().bottom(), p->height() - 1 - 4);
    // A child growing makes the panel grow.
    b->resize(10, 50);
    EXPECT_EQ(p->height(), 4 + 2 + 20 + 50 + 15);
    EXPECT_EQ(p->sizeHint().height(), p->height());
    // Children that take their height from the panel do not count.
    dziecko(p, 7, 5, TqorPanel::alLeft);
    QApplication::processEvents();
    EXPECT_EQ(p->height(), 4 + 2 + 20 + 50 + 15);
    p->Realign();
    EXPECT_EQ(p->height(), 4 + 2 + 20 + 50 + 15);
    // A hidden child takes no room.
    a->hide();
    EXPECT_EQ(p->height(), 4 + 2 + 50 + 15);
    EXPECT_EQ(b->y(), 4);
}

TEST_F(Panel, ZawijanaEtykietaBierzeWysokosc)
{
    // A word-wrapped label aligned to the top takes the height its text needs at the panel's width.
    QWidget okno;
    auto* p = new TqorPanel(&okno);
    p->resize(120, 50);
    p->setAlign(TqorPanel::alTop);
    auto* l = new QLabel(QStringLiteral("Powiat z siedzibą w mieście, które jest miastem na prawach powiatu"), p);
    l->setWordWrap(true);
    l->setProperty("Align", int(TqorPanel::alTop));
    l->resize(120, 5);
    okno.show();
    QApplication::processEvents();
    EXPECT_EQ(l->height(), l->heightForWidth(120));
    EXPECT_GT(l->height(), 2 * l->fontMetrics().height());
    EXPECT_EQ(p->height(), 2 + l->height());
}

TEST_F(Panel, LewyPrawyIKlient)
{
    TqorPanel p;
    p.resize(200, 100);
    auto* l = dziecko(&p, 30, 5, TqorPanel::alLeft);
    auto* r = dziecko(&p, 40, 5, TqorPanel::alRight);
    auto* k = dziecko(&p, 5, 5, TqorPanel::alClient);
    p.Realign();
    EXPECT_EQ(l->geometry(), QRect(0, 0, 30, 100));
    EXPECT_EQ(r->geometry(), QRect(160, 0, 40, 100));
    EXPECT_EQ(k->geometry(), QRect(30, 0, 130, 100));
}

TEST_F(Panel, ZwijanieIRozwijanie)
{
    QWidget okno;
    QPalette pal = okno.palette();
    pal.setColor(QPalette::Window, QColor(200, 200, 200));
    okno.setPalette(pal);
    auto* p = new TqorPanel(&okno);
    p->resize(100, 80);
    p->setColor(QColor(100, 100, 100));
    p->PrzelaczZwiniecie();
    EXPECT_EQ(p->height(), 1);
    EXPECT_EQ(p->Tag(), 80);
    EXPECT_EQ(p->Color(), QColor(200, 200, 200));
    p->PrzelaczZwiniecie();
    EXPECT_EQ(p->height(), 80);
    EXPECT_EQ(p->Color(), QColor(210, 210, 210));
    EXPECT_EQ(p->maximumHeight(), QWIDGETSIZE_MAX);

    // A disabled panel does not fold; it keeps its height instead of taking an empty kept one.
    TqorPanel w(&okno);
    w.resize(100, 40);
    w.setEnabled(false);
    w.PrzelaczZwiniecie();
    EXPECT_EQ(w.height(), 40);
    // Too low to fold.
    TqorPanel n(&okno);
    n.resize(100, 5);
    n.PrzelaczZwiniecie();
    EXPECT_EQ(n.height(), 5);
}

TEST_F(Panel, ZwinietyWUkladzieQt)
{
    QWidget okno;
    auto* uklad = new QVBoxLayout(&okno);
    auto* p = new TqorPanel;
    p->setMinimumHeight(60);
    uklad->addWidget(p);
    uklad->addStretch();
    okno.resize(200, 300);
    okno.show();
    QApplication::processEvents();
    ASSERT_GE(p->height(), 60);
    p->PrzelaczZwiniecie();
    QApplication::processEvents();
    EXPECT_EQ(p->height(), 1);
    p->PrzelaczZwiniecie();
    QApplication::processEvents();
    EXPECT_GE(p->height(), 60);
}

TEST_F(Panel, ZakresyPrzewijania)
{
    QScrollArea obszar;
    obszar.resize(300, 200);
    obszar.setWidgetResizable(true);
    auto* tresc = new TqorPanel;
    obszar.setWidget(tresc);
    obszar.show();
    QApplication::processEvents();
    dziecko(tresc, 50, 100, TqorPanel::alTop);
    dziecko(tresc, 50, 150, TqorPanel::alBottom);
    dziecko(tresc, 70, 10, TqorPanel::alLeft);
    dziecko(tresc, 10, 10, TqorPanel::alClient);
    ASSERT_EQ(qor::ObszarPrzewijany(tresc), &obszar);
    qor::UstawZakresyPrzewijania(tresc);
    const QSize okno = obszar.viewport()->size();
    EXPECT_EQ(tresc->minimumHeight(), 250 + okno.height() / 5);
    EXPECT_EQ(tresc->minimumWidth(), 70 + okno.width() / 5);
    // A panel among the content's controls sets the ranges after every resize of its own.
    auto* p = new TqorPanel(tresc);
    p->setProperty("Align", int(TqorPanel::alTop));
    p->show();
    dziecko(p, 50, 398, TqorPanel::alTop)->show(); // the panel: 2 + 398
    QApplication::processEvents();
    ASSERT_EQ(p->height(), 400);
    EXPECT_EQ(tresc->minimumHeight(), 250 + 400 + okno.height() / 5);
}

} // namespace
