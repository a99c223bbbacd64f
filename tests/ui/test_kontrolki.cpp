// The framework's controls: defaults of their published properties, the colour buttons' kinds and
// faces, the clickable label's menu, fold-out panels and captions, the info label, the separator.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "persistence/komunikaty.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorWizardTree.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorInfoLabel.h"
#include "ui/qorSeparator.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorColorButton.h"

namespace {

class Kontrolki : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

// The published property `nazwa` of a new control of each class, read through the meta-object.
TEST_F(Kontrolki, DomyslneWlasnosci)
{
    TqorTabSetFlat pasek;
    TQorWizardTree drzewo;
    TqorCustomColorButton przycisk;
    TqorColorButton kolorowy;
    TqorDalejWsteczButton kreator;
    TqorClickableLabel etykieta;
    TQorInfoLabel info;
    TqorSeparator separator;
    TqorPanel panel;
    struct P {
        QObject* o;
        const char* nazwa;
        QVariant wartosc;
    };
    const QColor c7568430 = QColor(0x2E, 0x7C, 0x73);
    const P przypadki[] = {
        {&pasek, "QorStyle", int(TqorTabSetFlat::Gorny)},
        {&pasek, "Margin", 5},
        {&pasek, "TextMargin", 5},
        {&pasek, "StartMargin", 5},
        {&pasek, "EndMargin", 0},
        {&pasek, "FrameStyle", false},
        {&pasek, "Hover", true},
        {&pasek, "DownLine", true},
        {&pasek, "DownLineColor", c7568430},
        {&pasek, "TabIndex", 0},
        {&pasek, "Items", QStringList{"pierwsza", "druga", "trzecia"}},
        {&pasek, "Align", int(TqorPanel::alTop)},
        {&drzewo, "Items", QStringList{"Start", "First Page", "Second Page", "Finish"}},
        {&przycisk, "SingleLine", true},
        {&przycisk, "BoldWhenDefault", true},
        {&przycisk, "HtmlAware", false},
        {&przycisk, "HtmlCenterText", false},
        {&przycisk, "InnerBorder", 2},
        {&przycisk, "Cancel", false},
        {&przycisk, "Default", false},
        {&kolorowy, "Kind", int(TqorColorButton::bkCustom)},
        {&kolorowy, "ModalResult", 0},
        {&kreator, "Rodzaj", int(TqorDalejWsteczButton::dwDalej)},
        {&kreator, "CalaWstecz", false},
        {&kreator, "AllowFastEnd", false},
        {&etykieta, "AutoSize", true},
        {&etykieta, "InnerBorder", 0},
        {&etykieta, "HoverUnderline", true},
        {&etykieta, "ShowAccelChar", true},
        {&etykieta, "Border", false},
        {&etykieta, "Hover", false},
        {&etykieta, "DotLeft", false},
        {&etykieta, "WordWrap", false},
        {&info, "Caption", QStringLiteral("?")},
        {&info, "Border", true},
        {&info, "Hover", true},
        {&info, "HoverUnderline", true},
        {&info, "HoverFontColor", QColor(Qt::black)},
        {&info, "Color", QColor(0xE1, 0xEA, 0xF2)},
        {&separator, "Color", c7568430},
        {&separator, "Align", int(TqorPanel::alLeft)},
        {&panel, "Caption", QStringLiteral(" ")},
        {&panel, "BevelInner", int(TqorPanel::bvNone)},
        {&panel, "BevelOuter", int(TqorPanel::bvNone)},
        {&panel, "ParentColor", true},
    };
    for (const P& p : przypadki) {
        const QVariant v = p.o->property(p.nazwa);
        ASSERT_TRUE(v.isValid()) << p.o->metaObject()->className() << "." << p.nazwa;
        if (p.wartosc.typeId() == QMetaType::Int && v.typeId() != QMetaType::Int)
            EXPECT_EQ(v.toInt(), p.wartosc.toInt()) << p.o->metaObject()->className() << "." << p.nazwa;
        else EXPECT_EQ(v, p.wartosc) << p.o->metaObject()->className() << "." << p.nazwa;
    }
    EXPECT_EQ(pasek.height(), 27);
    EXPECT_TRUE(pasek.font().bold());
    EXPECT_EQ(info.size(), QSize(17, 15));
    EXPECT_EQ(separator.geometry(), QRect(555, 555, 1, 1));
}

TEST_F(Kontrolki, RodzajePrzyciskow)
{
    using K = TqorColorButton;
    struct P {
        K::TqorBitBtnKind rodzaj;
        const char* napis;
        int wynik;
        bool domyslny, anulujacy;
    };
    const P przypadki[] = {
        {K::bkOK, "OK", 1, true, false},
        {K::bkCancel, "Anuluj", 2, false, true},
        {K::bkHelp, "Pomo&c", 0, false, false},
        {K::bkYes, "&Tak", 6, true, false},
        {K::bkNo, "&Nie", 7, false, true},
        {K::bkClose, "&Zamknij", 0, false, false},
        {K::bkAbort, "&Przerwij", 3, false, false},
        {K::bkRetry, "Powtó&rz", 4, false, false},
        {K::bkIgnore, "&Ignoruj", 5, false, false},
        {K::bkAll, "&Wszystkie", 8, false, false},
    };
    for (const P& p : przypadki) {
        K b;
        b.setCaption(QStringLiteral("własny"));
        b.setKind(p.rodzaj);
        EXPECT_EQ(b.Caption(), QString::fromUtf8(p.napis)) << p.rodzaj;
        EXPECT_EQ(b.ModalResult(), p.wynik) << p.rodzaj;
        EXPECT_EQ(b.Default(), p.domyslny) << p.rodzaj;
        EXPECT_EQ(b.Cancel(), p.anulujacy) << p.rodzaj;
        EXPECT_EQ(b.Kind(), p.rodzaj);
        // Once the marks no longer match, the kind reads custom.
        b.setModalResult(p.wynik + 10);
        EXPECT_EQ(b.Kind(), K::bkCustom) << p.rodzaj;
    }
    K c;
    c.setCaption(QStringLiteral("Mój"));
    c.setKind(K::bkCustom);
    EXPECT_EQ(c.Caption(), QStringLiteral("Mój"));
    K d;
    d.setKind(K::bkOK);
    d.setDefault(false);
    EXPECT_EQ(d.Kind(), K::bkCustom);
}

TEST_F(Kontrolki, KlikniecieRodzajow)
{
    using K = TqorColorButton;
    // OK ends its dialog with 1 and runs OnClick.
    {
        QDialog dlg;
        auto* ok = new K(&dlg);
        ok->setKind(K::bkOK);
        int klik = 0;
        ok->OnClick = [&](QObject*) { ++klik; };
        dlg.show();
        ok->click();
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(klik, 1);
    }
    // Close closes the window without OnClick; with no window around it is a plain click.
    {
        QDialog dlg;
        auto* z = new K(&dlg);
        z->setKind(K::bkClose);
        int klik = 0;
        z->OnClick = [&](QObject*) { ++klik; };
        dlg.show();
        z->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(klik, 0);
        K sam;
        sam.setKind(K::bkClose);
        sam.OnClick = [&](QObject*) { ++klik; };
        sam.click();
        EXPECT_EQ(klik, 1);
    }
    // Help shows the first help context up the parents; with none it is a plain click.
    {
        QWidget okno;
        okno.setProperty("HelpContext", 13300);
        QWidget srodek(&okno);
        auto* h = new K(&srodek);
        h->setKind(K::bkHelp);
        int klik = 0;
        h->OnClick = [&](QObject*) { ++klik; };
        h->click();
        ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("pomoc")).size(), 1);
        EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("pomoc")).first().pole(QStringLiteral("kontekst")).toInt(), 13300);
        EXPECT_EQ(klik, 0);
        okno.setProperty("HelpContext", 0);
        h->click();
        EXPECT_EQ(klik, 1);
        EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("pomoc")).size(), 1);
    }
}

TEST_F(Kontrolki, PodwojneKlikniecieToDrugieKlikniecie)
{
    QWidget okno;
    auto* b = new TqorCustomColorButton(&okno);
    b->setGeometry(0, 0, 80, 25);
    int klik = 0;
    b->OnClick = [&](QObject*) { ++klik; };
    okno.show();
    // What the system sends for a double click: press, release, double click, release.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(klik, 2);
}

TEST_F(Kontrolki, OstreKrawedzieW200Procentach)
{
    // At 100 % and 200 % the one-pixel lines cover whole device pixels: no blur, no gaps.
    QWidget okno;
    auto* b = new TqorCustomColorButton(&okno);
    b->setGeometry(0, 0, 80, 25);
    b->setColor(QColor(100, 150, 200));
    auto* t = new TqorTabSetFlat(&okno);
    t->setGeometry(0, 30, 300, 27);
    okno.resize(300, 60);
    okno.show();
    const QRgb czarny = QColor(Qt::black).rgb();
    for (const int skala : {1, 2}) {
        QImage o(b->size() * skala, QImage::Format_ARGB32);
        o.setDevicePixelRatio(skala);
        o.fill(Qt::red);
        b->render(&o);
        const int y = o.height() / 2;
        for (int i = 0; i < skala; ++i) {
            EXPECT_EQ(o.pixel(i, y), czarny) << skala << " " << i;
            EXPECT_EQ(o.pixel(o.width() - 1 - i, y), czarny) << skala << " " << i;
            EXPECT_EQ(o.pixel(o.width() / 2, i), czarny) << skala << " " << i;
        }
        EXPECT_EQ(o.pixel(skala, y), b->KolorPowierzchni().rgb()) << skala;
        EXPECT_EQ(o.pixel(o.width() - 1 - skala, y), b->KolorPowierzchni().rgb()) << skala;

        QImage p(t->size() * skala, QImage::Format_ARGB32);
        p.setDevicePixelRatio(skala);
        p.fill(Qt::red);
        t->render(&p);
        for (int i = 1; i <= skala; ++i) EXPECT_EQ(p.pixel(p.width() - 3, p.height() - i), t->DownLineColor().rgb()) << skala;
        EXPECT_EQ(p.pixel(p.width() - 3, p.height() - 1 - skala), t->Color().rgb()) << skala;
    }
}

TEST_F(Kontrolki, EscapeKlikaPrzyciskAnuluj)
{
    QDialog dlg;
    auto* ok = new TqorColorButton(&dlg);
    ok->setKind(TqorColorButton::bkOK);
    auto* anuluj = new TqorColorButton(&dlg);
    anuluj->setKind(TqorColorButton::bkCancel);
    anuluj->move(0, 30);
    int klik = 0;
    anuluj->OnClick = [&](QObject*) { ++klik; };
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    for (int i = 0; i < 100 && klik == 0; ++i) QTest::qWait(10); // the press is animated
    EXPECT_EQ(klik, 1);
    EXPECT_EQ(dlg.result(), 2);
    // No longer a cancel button: Escape leaves it alone.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    anuluj->setCancel(false);
    anuluj->setModalResult(0);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::qWait(300);
    EXPECT_EQ(klik, 1);
}

TEST_F(Kontrolki, KolorPowierzchniPrzycisku)
{
    // White darkens under the mouse and twice when pressed; other colours lighten / darken.
    struct P {
        QColor kolor;
        bool nad, wcisniety;
        QColor oczekiwany;
    };
    const QColor b(Qt::white), c(100, 150, 200);
    const P przypadki[] = {
        {b, false, false, b}, {b, true, false, qor::Ciemniejszy(b)}, {b, true, true, qor::Ciemniejszy(qor::Ciemniejszy(b))},
        {c, false, false, c}, {c, true, false, qor::Jasniejszy(c)},  {c, true, true, qor::Ciemniejszy(c)},
    };
    for (const P& p : przypadki) {
        QWidget okno;
        auto* k = new TqorCustomColorButton(&okno);
        k->setColor(p.kolor);
        k->setGeometry(10, 10, 80, 25);
        okno.resize(200, 100);
        okno.show();
        if (p.nad) QTest::mouseMove(k, QPoint(20, 10));
        if (p.wcisniety) k->setDown(true);
        EXPECT_EQ(k->KolorPowierzchni(), p.oczekiwany) << p.kolor.name().toStdString() << p.nad << p.wcisniety;
        // The painted face shows it.
        const QImage obraz = k->grab().toImage();
        EXPECT_EQ(obraz.pixelColor(3, obraz.height() / 2).rgb(), p.oczekiwany.rgb());
        EXPECT_EQ(obraz.pixelColor(0, 0).rgb(), QColor(Qt::black).rgb());
    }
    // Backslash-n becomes a space on one line, else a line break.
    EXPECT_EQ(qor::NapisPrzycisku(QStringLiteral("Dalej\\ndo końca"), true), QStringLiteral("Dalej do końca"));
    EXPECT_EQ(qor::NapisPrzycisku(QStringLiteral("Dalej\\ndo końca"), false), QStringLiteral("Dalej\ndo końca"));
}

TEST_F(Kontrolki, EtykietaOtwieraMenu)
{
    QWidget okno;
    okno.resize(300, 200);
    auto* e = new TqorClickableLabel(&okno);
    e->setCaption(QStringLiteral("Lokalizacja..."));
    e->setGeometry(10, 10, 120, 17);
    QMenu menu;
    QAction* zwykla = menu.addAction(QStringLiteral("&Folder programu"));
    zwykla->setStatusTip(QStringLiteral("Folder programu|Kopie obok programu"));
    int wlasnych = 0;
    QAction* wlasna = menu.addAction(QStringLiteral("Własna"));
    wlasna->setStatusTip(QStringLiteral("Własna|z własną obsługą")); // would show if the label took it
    QObject::connect(wlasna, &QAction::triggered, [&] { ++wlasnych; });
    QMenu* pod = menu.addMenu(QStringLiteral("Więcej"));
    QAction* pomoc = pod->addAction(QStringLiteral("Pomoc"));
    pomoc->setProperty("Tag", 2600);
    e->setDropDownMenu(&menu);
    int klik = 0;
    e->OnClick = [&](QObject*) { ++klik; };
    okno.show();

    QTest::mousePress(e, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), e->mapToGlobal(QPoint(2, e->height() + 2)));
    EXPECT_TRUE(e->Pressed());
    menu.hide();
    EXPECT_FALSE(e->Pressed());
    QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(klik, 0); // with a menu the release is no click

    // An entry without a handler: its hint as a message; one with a handler keeps only its own;
    // a sub-entry with a tag opens help as a pop-up.
    zwykla->trigger();
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
    const qor::Zapytanie z = odpowiadacz.zapytania(QStringLiteral("uwaga")).first();
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Folder programu"));
    EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Kopie obok programu"));
    wlasna->trigger();
    EXPECT_EQ(wlasnych, 1);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
    pomoc->trigger();
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("pomoc")).size(), 1);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("pomoc")).first().pole(QStringLiteral("kontekst")).toInt(), 2600);
    EXPECT_TRUE(odpowiadacz.zapytania(QStringLiteral("pomoc")).first().pole(QStringLiteral("okienko")).toBool());
    // Opening again does not hand an entry to the label twice.
    e->OtworzMenu();
    menu.hide();
    zwykla->trigger();
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 2);
}

TEST_F(Kontrolki, EtykietaWypelniaPoleEdycji)
{
    struct P {
        const char* wskazowka;
        const char* napis;
        const char* oczekiwany;
    };
    for (const P& p : {P{"/home/kopie", "&Dokumenty", "/home/kopie"}, P{"", "&Pulpit && reszta", "Pulpit & reszta"}}) {
        QWidget okno;
        auto* pole = new QLineEdit(&okno);
        auto* lista = new QComboBox(&okno);
        lista->setEditable(true);
        for (QWidget* cel : {static_cast<QWidget*>(pole), static_cast<QWidget*>(lista)}) {
            auto* e = new TqorClickableLabel(&okno);
            e->setActAsComboToEdit(true);
            e->setFocusControl(cel);
            QMenu menu;
            QAction* a = menu.addAction(QString::fromUtf8(p.napis));
            a->setStatusTip(QString::fromUtf8(p.wskazowka));
            e->setDropDownMenu(&menu);
            e->OtworzMenu();
            menu.hide();
            a->trigger();
        }
        EXPECT_EQ(pole->text(), QString::fromUtf8(p.oczekiwany));
        EXPECT_EQ(lista->currentText(), QString::fromUtf8(p.oczekiwany));
    }
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(Kontrolki, EtykietaKlikaIAkcelerator)
{
    QWidget okno;
    auto* e = new TqorClickableLabel(&okno);
    e->setCaption(QStringLiteral("&Więcej"));
    e->setGeometry(0, 0, 100, 17);
    int klik = 0;
    e->OnClick = [&](QObject*) { ++klik; };
    okno.show();
    QApplication::setActiveWindow(&okno);
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(klik, 1);
    // Released outside: no click.
    QTest::mousePress(e, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(klik, 1);
    QTest::keyClick(&okno, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(klik, 2);
    // An error raised by the handler reaches the user.
    e->OnClick = [](QObject*) { qor::ZglosBlad(QStringLiteral("Nie można otworzyć.")); };
    e->Click();
    ASSERT_EQ(odpowiadacz.komunikaty().size(), 1);
}

TEST_F(Kontrolki, PanelRozwijanyEtykieta)
{
    QWidget okno;
    okno.resize(200, 300);
    auto* e = new TqorClickableLabel(&okno);
    e->setCaption(QStringLiteral("Opcje"));
    auto* panel = new TqorPanel(&okno);
    panel->setGeometry(0, 20, 200, 120);
    e->setFocusControl(panel);
    okno.show(); // the window being shown folds the panel
    QApplication::processEvents();
    EXPECT_EQ(panel->height(), 1);
    e->Click();
    EXPECT_EQ(panel->height(), 120);
    e->Click();
    EXPECT_EQ(panel->height(), 1);
}

TEST_F(Kontrolki, EtykietaNazwaIWartosc)
{
    QWidget okno;
    auto* e = new TqorClickableLabel(&okno);
    e->setAutoSize(false);
    e->setGeometry(0, 0, 200, 17);
    e->setCaption(QStringLiteral("Kwota|123,45 zł"));
    TqorClickableLabel::Uklad u = e->UkladTekstu();
    EXPECT_EQ(u.nazwa.left(), 0);
    EXPECT_EQ(u.wartosc.right(), 199);
    EXPECT_EQ(u.wartoscNapis, QStringLiteral("123,45 zł"));
    EXPECT_LT(u.nazwa.right(), u.wartosc.left());
    // Endings of the value and the room for the menu's triangle; reservations of the text box.
    struct P {
        bool drop, podwojna, pojedyncza, menu, kropka, ramka;
        const char* koniec;
        int lewa, prawa;
    };
    const P przypadki[] = {
        {true, true, false, false, false, false, "123,45 zł…  »", 0, 183},
        {true, false, true, false, false, false, "123,45 zł…  ›", 0, 183},
        {false, false, false, true, false, false, "123,45 zł      ", 0, 199},
        {false, false, false, false, true, false, "123,45 zł", 16, 199},
        {false, false, false, false, false, true, "123,45 zł", 5, 194},
    };
    QMenu menu;
    for (const P& p : przypadki) {
        e->setDropArrowRight(p.drop);
        e->setArrowRightDouble(p.podwojna);
        e->setArrowRight(p.pojedyncza);
        e->setDropDownMenu(p.menu ? &menu : nullptr);
        e->setDotLeft(p.kropka);
        e->setBorder(p.ramka);
        u = e->UkladTekstu();
        EXPECT_EQ(u.wartoscNapis, QString::fromUtf8(p.koniec));
        EXPECT_EQ(u.tekst.left(), p.lewa) << p.koniec;
        EXPECT_EQ(u.tekst.right(), p.prawa) << p.koniec;
        EXPECT_EQ(u.wartosc.right(), p.prawa) << p.koniec;
    }
}

TEST_F(Kontrolki, EtykietaAutoSizeWPanelu)
{
    QWidget okno;
    auto* panel = new TqorPanel(&okno);
    panel->resize(150, 10);
    panel->setAlign(TqorPanel::alTop);
    auto* e = new TqorClickableLabel(panel);
    e->setWordWrap(true);
    e->setAlign(TqorPanel::alTop);
    e->setCaption(QStringLiteral("krótki"));
    okno.show();
    QApplication::processEvents();
    const int jedna = e->height();
    EXPECT_EQ(panel->height(), 2 + jedna);
    e->setCaption(QStringLiteral("bardzo długi opis, który na pewno nie zmieści się w jednej linii etykiety"));
    QApplication::processEvents();
    EXPECT_GT(e->height(), jedna);
    EXPECT_EQ(panel->height(), 2 + e->height());
    e->setBorder(true);
    EXPECT_EQ(e->height(), e->WysokoscTekstu());

    // In a Qt layout the wrapped label asks for the height its text needs.
    QWidget w2;
    auto* uklad = new QVBoxLayout(&w2);
    auto* e2 = new TqorClickableLabel;
    e2->setWordWrap(true);
    e2->setCaption(e->Caption());
    uklad->addWidget(e2);
    uklad->addStretch();
    w2.resize(150, 300);
    w2.show();
    QApplication::processEvents();
    EXPECT_TRUE(e2->hasHeightForWidth());
    EXPECT_GT(e2->height(), 2 * e2->fontMetrics().height());
    EXPECT_EQ(e2->height(), e2->heightForWidth(e2->width()));
}

TEST_F(Kontrolki, EtykietaInformacyjna)
{
    TQorInfoLabel info;
    info.setInfoText({QStringLiteral("Numer NIP"), QStringLiteral("dziesięć cyfr")});
    info.Click();
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
    EXPECT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).first().pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("*Numer NIP"));

    odpowiadacz.wyczysc();
    TQorInfoLabel pusty;
    TQorInfoLabel::UstawAdresWitryny(QStringLiteral("https://example.org/"));
    pusty.Click();
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 1);
    const qor::Zapytanie z = odpowiadacz.zapytania(QStringLiteral("uwaga")).first();
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("Pomoc nie jest dostępna."));
    EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Ściągnij aktualizację z https://example.org/"));

    odpowiadacz.wyczysc();
    int klik = 0;
    pusty.OnClick = [&](QObject*) { ++klik; };
    pusty.Click();
    EXPECT_EQ(klik, 1);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
}

TEST_F(Kontrolki, SeparatorIPaskiRysuja)
{
    TqorSeparator s;
    s.resize(10, 3);
    s.setColor(QColor(10, 20, 30));
    const QImage o = s.grab().toImage();
    EXPECT_EQ(o.pixelColor(5, 1).rgb(), QColor(10, 20, 30).rgb());

    // The flat strip: tab boxes from StartMargin + 1, the selected one in SelectedColor, the line
    // along the bottom in DownLineColor.
    TqorTabSetFlat t;
    t.resize(400, 27);
    t.setSelectedColor(QColor(200, 0, 0));
    t.setTabIndex(1);
    EXPECT_EQ(t.TabRect(0).left(), 6);
    EXPECT_EQ(t.TabRect(1).left(), t.TabRect(0).right() + 1);
    EXPECT_EQ(t.VisibleTabs(), 3);
    // The running total counts the widths alone: two tabs need more than their widths together.
    const int dwie = t.TabRect(0).width() + t.TabRect(1).width();
    t.resize(dwie, 27);
    EXPECT_EQ(t.VisibleTabs(), 1);
    t.resize(dwie + 1, 27);
    EXPECT_EQ(t.VisibleTabs(), 2);
    t.resize(400, 27);
    const QImage p = t.grab().toImage();
    const QRect r1 = t.TabRect(1);
    EXPECT_EQ(p.pixelColor(r1.left() + 2, 5 + 3).rgb(), QColor(200, 0, 0).rgb());
    EXPECT_EQ(p.pixelColor(200, 26).rgb(), t.DownLineColor().rgb());
    EXPECT_EQ(p.pixelColor(t.TabRect(0).left() + 2, 5 + 3).rgb(), t.Color().rgb());
}

} // namespace
