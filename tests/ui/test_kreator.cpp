// A wizard of three pages driven by the forward and back buttons; the tab strips and the page
// stack in step; the step list following the strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorWizardTree.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace {

using D = TqorDalejWsteczButton;

class Kreator : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }

    // A dialog with three pages, a flat strip, a step list, an info label and two buttons.
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        okno = std::make_unique<QDialog>();
        notes = new QStackedWidget(okno.get());
        for (const char* n : {"Start|Witamy w kreatorze", "Dane<Podaj swoje dane", "Koniec|Gotowe"}) {
            auto* s = new QWidget;
            s->setWindowTitle(QString::fromUtf8(n));
            notes->addWidget(s);
        }
        info = new QLabel(okno.get());
        pasek = new TqorTabSetFlat(okno.get());
        pasek->setInfoLabel(info);
        pasek->setNotebook(notes);
        drzewo = new TQorWizardTree(okno.get());
        drzewo->setTabSetFlat(pasek);
        wstecz = new D(okno.get());
        wstecz->setRodzaj(D::dwWstecz);
        dalej = new D(okno.get());
        dalej->setRodzaj(D::dwDalej);
        wstecz->Loaded();
        dalej->Loaded();
    }
    void TearDown() override
    {
        okno.reset();
        SrodowiskoTestowe::TearDown();
    }

    void stan(int strona, const char* napisDalej, const char* napisWstecz)
    {
        EXPECT_EQ(pasek->TabIndex(), strona);
        EXPECT_EQ(notes->currentIndex(), strona);
        EXPECT_EQ(drzewo->ItemIndex(), strona);
        EXPECT_EQ(dalej->Caption(), QString::fromUtf8(napisDalej));
        EXPECT_EQ(wstecz->Caption(), QString::fromUtf8(napisWstecz));
    }

    std::unique_ptr<QDialog> okno;
    QStackedWidget* notes = nullptr;
    QLabel* info = nullptr;
    TqorTabSetFlat* pasek = nullptr;
    TQorWizardTree* drzewo = nullptr;
    D* wstecz = nullptr;
    D* dalej = nullptr;
};

TEST_F(Kreator, DalejIWsteczPrzezTrzyStrony)
{
    EXPECT_EQ(pasek->Items(), (QStringList{"Start", "Dane", "Koniec"}));
    EXPECT_EQ(drzewo->Items(), (QStringList{"Witamy w kreatorze", "Podaj swoje dane", "Gotowe"}));
    stan(0, "&Start >", "Anuluj");
    EXPECT_EQ(info->text(), QStringLiteral("Witamy w kreatorze"));

    QList<int> poDalej;
    dalej->OnAfterDalej = [&](QObject* s, int i, D::TqorDAlejWstecz r, bool& allow) {
        EXPECT_EQ(s, dalej);
        EXPECT_EQ(r, D::dwDalej);
        EXPECT_TRUE(allow);
        poDalej << i;
    };
    dalej->click();
    stan(1, "&Dalej >", "<< &Wstecz!");
    EXPECT_EQ(info->text(), QStringLiteral("Podaj swoje dane"));
    dalej->click();
    stan(2, "&Zakończ", "<< &Wstecz!");
    EXPECT_EQ(poDalej, (QList<int>{1, 2}));
    // Forward on the last page without a fast end changes nothing.
    dalej->click();
    stan(2, "&Zakończ", "<< &Wstecz!");
    wstecz->click();
    stan(1, "&Dalej >", "<< &Wstecz!");
    wstecz->click();
    stan(0, "&Start >", "Anuluj");
    // Back on the first page without a fast end stays.
    wstecz->click();
    stan(0, "&Start >", "Anuluj");
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(Kreator, CalaWsteczWracaNaPoczatek)
{
    wstecz->setCalaWstecz(true);
    dalej->click();
    dalej->click();
    stan(2, "&Zakończ", "<< &Wróć!");
    wstecz->click();
    stan(0, "&Start >", "Anuluj");
}

TEST_F(Kreator, OdmowaZatrzymujeStroneAleOnAfterDalejBiegnie)
{
    dalej->click();
    int poKroku = -1;
    bool pozwolenie = true;
    dalej->OnDalej = [&](QObject*, int i, D::TqorDAlejWstecz, bool& allow) {
        EXPECT_EQ(i, 1);
        allow = false;
    };
    dalej->OnAfterDalej = [&](QObject*, int i, D::TqorDAlejWstecz, bool& allow) {
        poKroku = i;
        pozwolenie = allow;
    };
    dalej->click();
    stan(1, "&Dalej >", "<< &Wstecz!");
    EXPECT_EQ(poKroku, 1);
    EXPECT_FALSE(pozwolenie);
}

TEST_F(Kreator, OnGetNextTabZmieniaLubZabrania)
{
    struct P {
        int nastepna;
        bool pozwol;
        int oczekiwana;
    };
    for (const P& p : {P{2, true, 2}, P{1, false, 0}, P{7, true, 0}}) {
        pasek->setTabIndex(0);
        dalej->OnGetNextTab = [&](QObject*, int i, int& next, bool& allow, D::TqorDAlejWstecz) {
            EXPECT_EQ(i, 0);
            EXPECT_EQ(next, 1);
            next = p.nastepna;
            allow = p.pozwol;
        };
        dalej->click();
        EXPECT_EQ(pasek->TabIndex(), p.oczekiwana) << p.nastepna << " " << p.pozwol;
        EXPECT_EQ(notes->currentIndex(), p.oczekiwana);
    }
}

TEST_F(Kreator, WyjatekZatrzymujeStroneIDochodziDoUzytkownika)
{
    struct P {
        const char* nazwa;
        std::function<void()> rzuc;
        QString naglowek;
    };
    const P przypadki[] = {
        {"ZglosBlad", [] { qor::ZglosBlad(QStringLiteral("Brak numeru NIP.")); }, QStringLiteral("%Brak numeru NIP.")},
        {"std", [] { throw std::runtime_error("zły plik"); }, QStringLiteral("%zły plik")},
    };
    for (const P& p : przypadki) {
        odpowiadacz.wyczysc();
        pasek->setTabIndex(1);
        bool poKroku = false;
        dalej->OnDalej = [&](QObject*, int, D::TqorDAlejWstecz, bool&) { p.rzuc(); };
        dalej->OnAfterDalej = [&](QObject*, int, D::TqorDAlejWstecz, bool&) { poKroku = true; };
        dalej->click();
        EXPECT_EQ(pasek->TabIndex(), 1) << p.nazwa;
        EXPECT_FALSE(poKroku) << p.nazwa;
        ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1) << p.nazwa;
        EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).first().pole(QStringLiteral("naglowek")).toString(), p.naglowek)
            << p.nazwa;
    }
    // An error in OnClick stops the step as well.
    odpowiadacz.wyczysc();
    dalej->OnDalej = nullptr;
    dalej->OnClick = [](QObject*) { qor::ZglosBlad(QStringLiteral("Nie teraz.")); };
    dalej->click();
    EXPECT_EQ(pasek->TabIndex(), 1);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
}

TEST_F(Kreator, SzybkiKoniec)
{
    // Forward on the last page: OnAfterFastEnd, then the dialog ends with the button's result.
    dalej->setAllowFastEnd(true);
    pasek->setTabIndex(2);
    int wywolan = 0;
    dalej->OnAfterFastEnd = [&](QObject* s) {
        EXPECT_EQ(s, dalej);
        ++wywolan;
        dalej->setModalResult(1);
    };
    okno->show();
    dalej->click();
    EXPECT_EQ(wywolan, 1);
    EXPECT_EQ(okno->result(), 1);
    EXPECT_FALSE(okno->isVisible());

    // Back on the first page with a fast end closes the window.
    okno->show();
    pasek->setTabIndex(0);
    wstecz->setAllowFastEnd(true);
    wstecz->click();
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(Kreator, HandlerNiszczacyOknoKonczyKrok)
{
    // A fast end that destroys its window: the button must not touch itself afterwards.
    auto* w = new QDialog;
    auto* t = new TqorTabSetFlat(w);
    t->setTabIndex(2);
    auto* b = new D(w);
    b->setAllowFastEnd(true);
    b->setModalResult(1);
    b->OnAfterFastEnd = [&](QObject*) { delete w; };
    QPointer<D> wsk(b);
    b->click();
    EXPECT_TRUE(wsk.isNull());
    // The same from OnDalej.
    auto* w2 = new QDialog;
    auto* b2 = new D(w2);
    new TqorTabSetFlat(w2);
    b2->OnDalej = [&](QObject*, int, D::TqorDAlejWstecz, bool&) { delete w2; };
    QPointer<D> wsk2(b2);
    b2->click();
    EXPECT_TRUE(wsk2.isNull());
}

TEST_F(Kreator, NapisyPrzyciskow)
{
    // Kind × position (first, middle, last) × CalaWstecz; a single tab counts as the first.
    struct P {
        D::TqorDAlejWstecz rodzaj;
        bool cala;
        int liczba, indeks;
        const char* napis;
    };
    const P przypadki[] = {
        {D::dwDalej, false, 3, 0, "&Start >"},     {D::dwDalej, false, 3, 1, "&Dalej >"},  {D::dwDalej, false, 3, 2, "&Zakończ"},
        {D::dwDalej, false, 1, 0, "&Start >"},     {D::dwWstecz, false, 3, 0, "Anuluj"},   {D::dwWstecz, false, 3, 1, "<< &Wstecz!"},
        {D::dwWstecz, false, 3, 2, "<< &Wstecz!"}, {D::dwWstecz, true, 3, 2, "<< &Wróć!"}, {D::dwWstecz, true, 3, 1, "<< &Wróć!"},
    };
    for (const P& p : przypadki) {
        QWidget w;
        auto* t = new TqorTabSetFlat(&w);
        QStringList items;
        for (int i = 0; i < p.liczba; ++i) items << QString::number(i);
        t->setItems(items);
        t->setTabIndex(p.indeks);
        auto* b = new D(&w);
        b->setRodzaj(p.rodzaj);
        b->setCalaWstecz(p.cala);
        EXPECT_EQ(b->Pasek(), t);
        EXPECT_EQ(b->NapisDlaPozycji(), QString::fromUtf8(p.napis)) << p.rodzaj << " " << p.liczba << " " << p.indeks;
    }
}

TEST_F(Kreator, WyborPaska)
{
    // TabSetFlat, else the last flat strip of the window, else TabSet, else the last tab set.
    QWidget w;
    auto* ts1 = new TqorTabSet(&w);
    auto* ts2 = new TqorTabSet(&w);
    auto* b = new D(&w);
    EXPECT_EQ(b->Pasek(), ts2);
    b->setTabSet(ts1);
    EXPECT_EQ(b->Pasek(), ts1);
    auto* f1 = new TqorTabSetFlat(&w);
    auto* f2 = new TqorTabSetFlat(&w);
    EXPECT_EQ(b->Pasek(), f2);
    b->setTabSetFlat(f1);
    EXPECT_EQ(b->Pasek(), f1);
    // A wizard button drives a classic tab set the same way.
    QWidget w2;
    auto* t = new TqorTabSet(&w2);
    t->setItems({"a", "b", "c"});
    auto* d2 = new D(&w2);
    d2->click();
    EXPECT_EQ(t->TabIndex(), 1);
    EXPECT_EQ(d2->Caption(), QStringLiteral("&Dalej >"));
}

TEST_F(Kreator, PasekIndeksIZawijanie)
{
    QWidget w;
    TqorTabSetFlat t(&w);
    EXPECT_EQ(t.Items(), (QStringList{"pierwsza", "druga", "trzecia"}));
    int klikniec = 0;
    t.OnClick = [&](QObject*) { ++klikniec; };
    t.setTabIndex(2);
    t.NextTab();
    EXPECT_EQ(t.TabIndex(), 0);
    t.PreviousTab();
    EXPECT_EQ(t.TabIndex(), 2);
    struct P {
        int wej, wyj;
    };
    for (const P& p : {P{7, 0}, P{3, 0}, P{-2, 0}, P{-1, -1}, P{1, 1}}) {
        t.setTabIndex(2);
        t.setTabIndex(p.wej);
        EXPECT_EQ(t.TabIndex(), p.wyj) << p.wej;
    }
    EXPECT_GT(klikniec, 5);

    TqorTabSet k(&w);
    k.setItems({"a", "b", "c"});
    k.setTabIndex(2);
    k.NextTab();
    EXPECT_EQ(k.TabIndex(), 0);
    k.PreviousTab();
    EXPECT_EQ(k.TabIndex(), 2);
    k.setTabIndex(7);
    EXPECT_EQ(k.TabIndex(), 0);
}

TEST_F(Kreator, PasekINotesWJednymKroku)
{
    // Clicking a tab with the mouse moves the page stack, the second stack and the info label.
    auto* notes2 = new QStackedWidget(okno.get());
    notes2->addWidget(new QWidget);
    notes2->addWidget(new QWidget); // one page fewer than the first notebook
    pasek->setNotebook2(notes2);
    pasek->resize(300, 27);
    okno->show();
    for (int i : {1, 2, 0}) {
        const QRect r = pasek->TabRect(i);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(pasek, Qt::LeftButton, {}, r.center());
        EXPECT_EQ(pasek->TabIndex(), i);
        EXPECT_EQ(notes->currentIndex(), i);
        EXPECT_EQ(drzewo->ItemIndex(), i);
        EXPECT_EQ(info->text(), qor::DlugaCzesc(qor::NazwaStrony(notes->widget(i))));
    }
    // The missing page in the second notebook is not an error: it stays where it was.
    QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->TabRect(2).center());
    EXPECT_EQ(notes2->currentIndex(), 0);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    // A disabled strip ignores the mouse.
    pasek->setEnabled(false);
    QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->TabRect(0).center());
    EXPECT_EQ(pasek->TabIndex(), 2);
}

TEST_F(Kreator, NotesPrzebudowujeZakladki)
{
    QWidget w;
    auto* t = new TqorTabSetFlat(&w);
    t->setTabIndex(1);
    QStackedWidget n(&w);
    for (const char* s : {"A|a", "B|b", "C|c", "D|d"}) {
        auto* p = new QWidget;
        p->setWindowTitle(QString::fromUtf8(s));
        n.addWidget(p);
    }
    t->setNotebook(&n); // 1 < 4 − 1: kept
    EXPECT_EQ(t->Items(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(t->TabIndex(), 1);
    EXPECT_EQ(n.currentIndex(), 1);
    t->setTabIndex(3);
    t->setNotebook(&n); // 3 is not below 4 − 1
    EXPECT_EQ(t->TabIndex(), 0);
}

TEST_F(Kreator, DrzewoKrokow)
{
    TQorWizardTree d;
    EXPECT_EQ(d.Items(), (QStringList{"Start", "First Page", "Second Page", "Finish"}));
    struct P {
        int wej, wyj;
    };
    for (const P& p : {P{2, 2}, P{4, 2}, P{-2, 2}, P{-1, -1}, P{3, 3}}) {
        d.setItemIndex(p.wej);
        EXPECT_EQ(d.ItemIndex(), p.wyj) << p.wej;
    }
    // Linked to a strip without a notebook; to one with fewer than three pages.
    TqorTabSetFlat bez;
    d.setTabSetFlat(&bez);
    EXPECT_EQ(d.Items(), (QStringList{"Start", "...", "Koniec"}));
    QStackedWidget n;
    auto* s = new QWidget;
    s->setWindowTitle(QStringLiteral("Jedna|Jedyna strona"));
    n.addWidget(s);
    TqorTabSetFlat z;
    z.setNotebook(&n);
    d.setTabSetFlat(&z);
    EXPECT_EQ(d.Items(), (QStringList{"Jedyna strona", "(2)", "(3)"}));
    // Items are drawn one below the other, 4 pixels apart, inside a 4-pixel margin.
    d.resize(200, 200);
    d.setItemIndex(0);
    EXPECT_EQ(d.ItemRect(0).topLeft(), QPoint(4, 4));
    EXPECT_EQ(d.ItemRect(1).top(), d.ItemRect(0).bottom() + 1 + 4);
}

} // namespace
