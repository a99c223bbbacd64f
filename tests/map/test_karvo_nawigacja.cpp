// Moving about the map in the real window, offscreen: dragging with the left or the middle
// button moves the map and selects nothing (a click still selects), the arrows and Page Up/Down
// scroll the focused map, Alt + arrow walks to the neighbouring county and tells assistive
// technology, a map smaller than the view lies centred, "Dopasuj do okna" fills the area and
// follows the window's size, the view comes back at the next start, and labels change no
// scroll bar.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <cmath>
#include <memory>

#include "map/etykiety.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/kontury.h"
#include "map/model/nawigacja.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "okno_z_danymi.h"
#include "prawdziwe_dane.h"
#include "ui/qorLuEd.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

using namespace qor::mapa;

namespace {

TPowiat* powiat(const QString& nazwa)
{
    TPowiat* z = nullptr;
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        if (!z && p.Nazwa == nazwa) z = &p;
    });
    return z;
}

class NawigacjaWOknie : public qor::test::OknoZDanymiPowiatow {
protected:
    void SetUp() override
    {
        OknoZDanymiPowiatow::SetUp();
        if (HasFatalFailure()) return;
        otworz();
        okno->resize(800, 600);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        okno.reset();
        SrodowiskoTestowe::TearDown();
    }
    void otworz()
    {
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        QApplication::processEvents();
    }
    QScrollBar* poziomy() const { return okno->Ui().scr->horizontalScrollBar(); }
    QScrollBar* pionowy() const { return okno->Ui().scr->verticalScrollBar(); }
    QPoint przewiniecie() const { return {poziomy()->value(), pionowy()->value()}; }
    QWidget* mapa() const { return okno->ObrazMapy(); }
    // A mouse event on the map at a point of the viewport.
    void mysz(QEvent::Type t, QPoint wWidoku, Qt::MouseButton przycisk, Qt::MouseButtons wcisniete,
              Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QPoint globalnie = okno->Ui().scr->viewport()->mapToGlobal(wWidoku);
        const QPoint k = mapa()->mapFromGlobal(globalnie);
        QMouseEvent e(t, QPointF(k), QPointF(globalnie), przycisk, wcisniete, m);
        QApplication::sendEvent(mapa(), &e);
    }
    // Press, moves by `kroki` pieces of `o`, release.
    void przeciagnij(QPoint od, QPoint o, Qt::MouseButton przycisk, int kroki = 6)
    {
        mysz(QEvent::MouseButtonPress, od, przycisk, przycisk);
        for (int i = 1; i <= kroki; ++i) mysz(QEvent::MouseMove, od + o * i / kroki, Qt::NoButton, przycisk);
        mysz(QEvent::MouseButtonRelease, od + o, przycisk, Qt::NoButton);
        QApplication::processEvents();
    }
    void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(mapa(), k, m);
        QApplication::processEvents();
    }
    int zaznaczone() const
    {
        int n = 0;
        KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) { n += p.Zaznaczony ? 1 : 0; });
        return n;
    }
    std::unique_ptr<TeKarvo> okno;
};

TEST_F(NawigacjaWOknie, PrzeciaganieLewymIPrawymPrzesuwaMapeINicNieWybiera)
{
    okno->UstawSkale(5); // 1832 × 1728
    QApplication::processEvents();
    okno->PrzewinTak(QPointF(458, 432), okno->Ui().scr->viewport()->rect().center());
    const struct {
        Qt::MouseButton przycisk;
        QPoint o;
    } przypadki[] = {{Qt::LeftButton, QPoint(60, 40)}, {Qt::LeftButton, QPoint(-90, 0)}, {Qt::MiddleButton, QPoint(0, -70)}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.o.x());
        const QPoint przed = przewiniecie();
        przeciagnij(QPoint(200, 200), p.o, p.przycisk);
        // The map follows the mouse: the offset goes the other way.
        EXPECT_EQ(przewiniecie(), przed - p.o);
        EXPECT_EQ(okno->Biezacy(), nullptr);
        EXPECT_EQ(zaznaczone(), 0);
    }
    // A click, even one that trembles by a pixel or two, still selects.
    TPowiat* krakow = powiat(QStringLiteral("Kraków"));
    ASSERT_NE(krakow, nullptr);
    okno->PrzewinTak(QPointF(krakow->Punkt), QPoint(300, 250));
    const QPoint przed = przewiniecie();
    przeciagnij(QPoint(300, 250), QPoint(2, 1), Qt::LeftButton, 2);
    EXPECT_EQ(okno->Biezacy(), krakow);
    EXPECT_EQ(przewiniecie(), przed);
}

TEST_F(NawigacjaWOknie, KlawiszeStrzalekIStronPrzewijajaMapeZFokusem)
{
    okno->UstawSkale(5);
    QApplication::processEvents();
    okno->PrzewinTak(QPointF(458, 432), okno->Ui().scr->viewport()->rect().center());
    const QPoint start = przewiniecie();
    const int krok = TObrazMapy::kKrokKlawisza;
    const struct {
        Qt::Key k;
        QPoint o;
    } przypadki[] = {{Qt::Key_Right, {krok, 0}}, {Qt::Key_Down, {0, krok}}, {Qt::Key_Left, {-krok, 0}}, {Qt::Key_Up, {0, -krok}}};
    for (const auto& p : przypadki) {
        const QPoint przed = przewiniecie();
        klawisz(p.k);
        EXPECT_EQ(przewiniecie(), przed + p.o) << p.k;
    }
    EXPECT_EQ(przewiniecie(), start);
    klawisz(Qt::Key_PageDown);
    EXPECT_EQ(przewiniecie().y(), start.y() + okno->Ui().scr->viewport()->height() - 40);
    klawisz(Qt::Key_PageUp);
    EXPECT_EQ(przewiniecie(), start);
}

TEST_F(NawigacjaWOknie, MapaPokazujeFokusIAltStrzalkaIdzieDoSasiada)
{
    QApplication::setActiveWindow(okno.get());
    mapa()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(mapa()->hasFocus());
    EXPECT_TRUE(okno->Ui().ramkaFokusu->isVisible());
    EXPECT_EQ(okno->Ui().ramkaFokusu->geometry(), okno->Ui().scr->viewport()->geometry());

    TPowiat* warszawa = powiat(QStringLiteral("Warszawa"));
    ASSERT_NE(warszawa, nullptr);
    // The borders, found independently of the window.
    TObszaryMapy obszary;
    obszary.Zbuduj(okno->Obraz());
    const SasiedztwoPowiatow sasiedzi = ZnajdzSasiadow(obszary, okno->Obraz().size());
    ASSERT_TRUE(sasiedzi.value(powiat(QStringLiteral("Kraków"))).contains(powiat(QStringLiteral("krakowski"))));
    ASSERT_FALSE(sasiedzi.value(powiat(QStringLiteral("Kraków"))).contains(warszawa));
    // What assistive technology is told: the map's name changes with the county.
    static QStringList zgloszone;
    zgloszone.clear();
    QAccessible::setActive(true);
    const QAccessible::UpdateHandler poprzedniUchwyt = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::NameChanged && e->object() && e->object()->objectName() == QLatin1String("Image1"))
            if (QAccessibleInterface* a = e->accessibleInterface()) zgloszone << a->text(QAccessible::Name);
    });
    okno->UstawPowiat(warszawa);
    // Eastwards three times: every step a bordering county further east, named to assistive
    // technology.
    TPowiat* poprzedni = warszawa;
    for (int i = 0; i < 3; ++i) {
        klawisz(Qt::Key_Right, Qt::AltModifier);
        TPowiat* teraz = okno->Biezacy();
        ASSERT_NE(teraz, nullptr);
        ASSERT_NE(teraz, poprzedni);
        EXPECT_TRUE(sasiedzi.value(poprzedni).contains(teraz)) << teraz->Nazwa.toStdString();
        EXPECT_GT(teraz->Punkt.x(), poprzedni->Punkt.x());
        EXPECT_LT(std::abs(teraz->Punkt.y() - poprzedni->Punkt.y()), 2 * (teraz->Punkt.x() - poprzedni->Punkt.x()));
        EXPECT_TRUE(teraz->Zaznaczony);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(mapa());
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->text(QAccessible::Name).contains(TeKarvo::OpisWPasku(teraz))) << a->text(QAccessible::Name).toStdString();
        poprzedni = teraz;
    }
    QAccessible::installUpdateHandler(poprzedniUchwyt);
    if (QAccessible::isActive()) {
        ASSERT_GE(zgloszone.size(), 3);
        EXPECT_TRUE(zgloszone.last().contains(TeKarvo::OpisWPasku(poprzedni))) << zgloszone.last().toStdString();
    }
    // And back west: the walk ends nearer Warsaw again.
    for (int i = 0; i < 3; ++i) klawisz(Qt::Key_Left, Qt::AltModifier);
    EXPECT_LT(std::abs(okno->Biezacy()->Punkt.x() - warszawa->Punkt.x()), std::abs(poprzedni->Punkt.x() - warszawa->Punkt.x()));

    mapa()->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(okno->Ui().ramkaFokusu->isVisible());
}

TEST_F(NawigacjaWOknie, PomniejszonaMapaLezyPosrodku)
{
    for (int skala : {20, 30, 50}) {
        okno->UstawSkale(skala);
        QApplication::processEvents();
        const QSize v = okno->Ui().scr->viewport()->size();
        const QSize m = okno->ObrazMapy()->size();
        ASSERT_LT(m.width(), v.width());
        const QPoint p = okno->Powierzchnia()->pos();
        EXPECT_LE(std::abs(p.x() - (v.width() - p.x() - m.width())), 1) << skala;
        EXPECT_LE(std::abs(p.y() - (v.height() - p.y() - m.height())), 1) << skala;
        EXPECT_EQ(p, okno->Nawigacja().PolozenieMapy()); // the navigation counts with the same
        EXPECT_EQ(okno->Powierzchnia()->size(), m);
    }
}

TEST_F(NawigacjaWOknie, DopasowanieWypelniaIPodazaZaRozmiaremOkna)
{
    auto wypelnia = [&] {
        const QSize m = okno->ObrazMapy()->size();
        const QSize a = okno->Ui().scr->size();
        EXPECT_LE(m.width(), a.width());
        EXPECT_LE(m.height(), a.height());
        EXPECT_TRUE(m.width() >= a.width() - 1 || m.height() >= a.height() - 1) << m.width() << "x" << m.height();
        EXPECT_EQ(poziomy()->maximum(), 0);
        EXPECT_EQ(pionowy()->maximum(), 0);
    };
    okno->UstawSkale(5);
    QApplication::processEvents();
    okno->Ui().aDopasujDoOkna->trigger();
    QApplication::processEvents();
    wypelnia();
    EXPECT_EQ(okno->SkalaBiezaca(), int(std::trunc(okno->Skala())));
    EXPECT_EQ(okno->Ui().lbSkala->text(), TNawigacjaMapy::NazwaSkali(okno->Skala()));
    const double przy800 = okno->Skala();
    for (const QSize r : {QSize(1100, 800), QSize(700, 900)}) {
        okno->resize(r);
        QApplication::processEvents();
        wypelnia();
    }
    EXPECT_NE(okno->Skala(), przy800);
    // A scale chosen from the menu ends the fitting.
    okno->UstawSkale(10);
    okno->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(okno->Skala(), 10);
}

TEST_F(NawigacjaWOknie, OstatniWidokWracaPrzyNastepnymStarcie)
{
    TPowiat* krakow = powiat(QStringLiteral("Kraków"));
    ASSERT_NE(krakow, nullptr);
    okno->UstawSkale(5);
    QApplication::processEvents();
    okno->PrzewinTak(QPointF(krakow->Punkt), okno->Ui().scr->viewport()->rect().center());
    okno->close();
    otworz();
    EXPECT_EQ(okno->Skala(), 5);
    const QPointF srodek = okno->Nawigacja().SrodekWidoku();
    EXPECT_NEAR(srodek.x(), krakow->Punkt.x(), 3);
    EXPECT_NEAR(srodek.y(), krakow->Punkt.y(), 3);
    // Opened and closed again without moving, the view stays exactly there: the stored middle does
    // not creep by a rounded pixel at every run.
    // (A view of odd width and height has a middle on half a pixel.)
    okno->resize(okno->width() | 1, okno->height() | 1);
    QApplication::processEvents();
    okno->close();
    otworz();
    const QPointF stoi = okno->Nawigacja().SrodekWidoku();
    for (int i = 0; i < 3; ++i) {
        okno->close();
        otworz();
        EXPECT_EQ(okno->Nawigacja().SrodekWidoku(), stoi) << "run " << i;
    }
    // So does a window closed before its first paint (a start ended at once): the stored middle is
    // saved again as it was, at scales whose middles lie on half and on quarter pixels, of even
    // and of odd width and height.
    auto zapisanySrodek = [] {
        const QString klucz = QStringLiteral("Software\\QOR\\Orba\\Opcje");
        return QPoint(qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, klucz, QStringLiteral("Widok.SrodekX"), -1).toInt(),
                      qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, klucz, QStringLiteral("Widok.SrodekY"), -1).toInt());
    };
    for (const int wariant : {0, 1, 2, 3}) {
        okno->UstawSkale(wariant < 2 ? 10 : 5);
        okno->resize((okno->width() & ~1) | (wariant & 1), (okno->height() & ~1) | (wariant & 1));
        QApplication::processEvents();
        okno->close();
        const QPoint zapisany = zapisanySrodek();
        for (int i = 0; i < 3; ++i) {
            okno = std::make_unique<TeKarvo>();
            okno->show();
            QCoreApplication::sendPostedEvents(); // the layout settles, nothing is painted yet
            okno->close();
            EXPECT_EQ(zapisanySrodek(), zapisany) << "variant " << wariant << ", closed before its first paint, run " << i;
        }
        otworz();
    }

    okno->DopasujDoOkna();
    okno->close();
    otworz();
    EXPECT_TRUE(okno->Nawigacja().Dopasowana());
    const QSize m = okno->ObrazMapy()->size();
    const QSize a = okno->Ui().scr->size();
    EXPECT_TRUE(m.width() >= a.width() - 1 || m.height() >= a.height() - 1);
}

// A window closed before it was painted, or never shown (a quick close, the end at log-out, a
// start that only shows another window), has not settled the stored view: the stored middle and
// fitting stay exactly as they were and the store is not written again.
TEST_F(NawigacjaWOknie, OknoZamknietePrzedPierwszymMalowaniemZostawiaZapisanyWidok)
{
    const QString klucz = QStringLiteral("Software\\QOR\\Orba\\Opcje");
    auto zapisane = [&](const char* nazwa) {
        return qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, klucz, QString::fromLatin1(nazwa));
    };
    const QString rejestr = qor::srodowisko().plikRejestruUzytkownika();
    for (const bool dopasowany : {false, true}) {
        // The stored view: a middle on half a pixel (odd view sizes), or fitted to the window.
        okno->UstawSkale(5);
        okno->resize(801, 601);
        QApplication::processEvents();
        okno->PrzewinTak(QPointF(400, 300), okno->Ui().scr->viewport()->rect().center());
        if (dopasowany) okno->DopasujDoOkna();
        QApplication::processEvents();
        okno->close();
        okno.reset();
        const int x = zapisane("Widok.SrodekX").toInt(), y = zapisane("Widok.SrodekY").toInt();
        ASSERT_EQ(zapisane("Widok.Dopasowany").toBool(), dopasowany);
        for (const bool pokazane : {true, false}) {
            SCOPED_TRACE(testing::Message() << (dopasowany ? "dopasowany" : "srodek") << (pokazane ? ", pokazane" : ", niepokazane"));
            qor::srodowisko().wyzerujLicznikZapisow();
            for (int i = 0; i < 3; ++i) {
                okno = std::make_unique<TeKarvo>();
                if (pokazane) okno->show(); // and closed before any event is processed: no paint
                okno->close();
                okno.reset();
            }
            EXPECT_EQ(zapisane("Widok.SrodekX").toInt(), x);
            EXPECT_EQ(zapisane("Widok.SrodekY").toInt(), y);
            EXPECT_EQ(zapisane("Widok.Dopasowany").toBool(), dopasowany);
            EXPECT_EQ(qor::srodowisko().liczbaZapisowTrwalych(rejestr), 0);
        }
        otworz(); // painted: the view comes back as stored
        EXPECT_EQ(okno->Nawigacja().Dopasowana(), dopasowany);
        if (!dopasowany) {
            EXPECT_NEAR(okno->Nawigacja().SrodekWidoku().x(), x, 1);
            EXPECT_NEAR(okno->Nawigacja().SrodekWidoku().y(), y, 1);
        }
    }
}

TEST_F(NawigacjaWOknie, EtykietyNieZmieniajaPaskowACzerwonyPowiatMaSwojaNaWierzchu)
{
    okno->UstawSkale(10);
    QApplication::processEvents();
    const QPoint zakres(poziomy()->maximum(), pionowy()->maximum());
    okno->Ui().aPokazEtykiety->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QPoint(poziomy()->maximum(), pionowy()->maximum()), zakres);
    const QRect mapaR(QPoint(0, 0), okno->ObrazMapy()->size());
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia()))
        if (!l->isHidden()) EXPECT_TRUE(mapaR.contains(l->geometry())) << l->text().toStdString();
    // The current county's label shows, over all the others, even where it was hidden.
    okno->UstawSkale(20);
    QApplication::processEvents();
    QLabel* ukryta = nullptr;
    for (QLabel* l : EtykietyPowiatow(okno->Powierzchnia()))
        if (l->isHidden()) ukryta = l;
    ASSERT_NE(ukryta, nullptr);
    okno->UstawPowiat(PowiatEtykiety(ukryta));
    EXPECT_FALSE(ukryta->isHidden());
    const QList<QLabel*> wszystkie = EtykietyPowiatow(okno->Powierzchnia());
    EXPECT_EQ(wszystkie.last(), ukryta); // children in stacking order: raised last
    okno->Ui().aUkryjEtykiety->trigger();
    okno->UstawSkale(10);
    QApplication::processEvents();
    EXPECT_EQ(QPoint(poziomy()->maximum(), pionowy()->maximum()), zakres);
}

TEST_F(NawigacjaWOknie, KlawiszePolaTekstuWygrywajaZeSkrotamiMenu)
{
    QApplication::setActiveWindow(okno.get());
    TqorLuEdit* pole = okno->Ui().eSzukaj;
    // Ctrl+F from the map: the place field with its text selected.
    pole->setText(QStringLiteral("Kraków"));
    mapa()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(mapa()->hasFocus());
    QTest::keyClick(mapa(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(pole->hasFocus());
    EXPECT_EQ(pole->selectedText(), QStringLiteral("Kraków"));
    // In the field Ctrl+A selects and Ctrl+C copies its text; no menu command runs.
    pole->deselect();
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pole->selectedText(), QStringLiteral("Kraków"));
    QApplication::clipboard()->clear();
    QTest::keyClick(pole, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Kraków"));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty()) << odpowiadacz.komunikaty().join(u'|').toStdString();
    // Outside a text field the menu's Ctrl+A is there as before.
    mapa()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mapa(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(odpowiadacz.komunikaty().size(), 1);
}

TEST_F(NawigacjaWOknie, KazdaPozycjaMenuMaLitere)
{
    // One accelerator letter in every item; within a menu bar's menu no letter twice.
    auto litera = [](const QString& t) -> QChar {
        const qsizetype i = QString(t).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
        return i >= 0 && i + 1 < t.size() ? t.at(i + 1).toLower() : QChar();
    };
    QList<QMenu*> menu{okno->Ui().pm};
    for (QAction* a : okno->menuBar()->actions()) {
        EXPECT_FALSE(litera(a->text()).isNull()) << a->text().toStdString();
        if (a->menu()) menu << a->menu();
    }
    for (int i = 0; i < menu.size(); ++i) {
        QSet<QChar> uzyte;
        for (QAction* a : menu[i]->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            if (a->menu()) menu << a->menu();
            const QChar l = litera(a->text());
            EXPECT_FALSE(l.isNull()) << a->text().toStdString();
            // The scale menu has six scales for five digits: "2:1" and "1:2" share theirs.
            if (menu[i] != okno->Ui().Skala1) EXPECT_FALSE(uzyte.contains(l)) << a->text().toStdString();
            uzyte.insert(l);
        }
    }
}

} // namespace

// The scroll bars follow every move of the view: after a drag to the far corner at any scale
// their values are the view's offset and their arrows move the view back.
TEST_F(NawigacjaWOknie, PaskiPrzewijaniaIdaZaPrzesunieciem)
{
    for (const double skala : {8.0, 10.0, 3.0}) {
        SCOPED_TRACE(skala);
        okno->UstawSkale(skala);
        QApplication::processEvents();
        okno->Nawigacja().Przesun(QPoint(-100000, -100000)); // as far right and down as it goes
        QApplication::processEvents();
        const QPoint p = okno->Nawigacja().Przesuniecie();
        EXPECT_GT(p.x(), 0);
        EXPECT_EQ(poziomy()->value(), p.x());
        EXPECT_EQ(pionowy()->value(), p.y());
        EXPECT_EQ(poziomy()->maximum(), p.x());
        EXPECT_EQ(pionowy()->maximum(), p.y());
        poziomy()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QApplication::processEvents();
        EXPECT_LT(okno->Nawigacja().Przesuniecie().x(), p.x());
    }
}

namespace {

// What the window shows on the screen (its backing store) against a fresh paint of the whole
// window: after Ctrl + wheel zooms and drags nothing stale may stay, the scroll bars least of all.
TEST_F(NawigacjaWOknie, PoPowiekszeniuIPrzeciagnieciuEkranJakSwiezoNamalowany)
{
    // Above 1:1 the map is drawn as vector shapes, as the program does with its outlines file.
    okno.reset();
    const QDir program(qor::srodowisko().folderProgramu());
    QFile::copy(QStringLiteral(OKREVIA_BIN_DIR "/kontury.dat"), program.filePath(QStringLiteral("kontury.dat")));
    ASSERT_FALSE(KonturyProgramu().pusty());
    otworz();
    okno->resize(800, 600);
    okno->UstawSkale(10);
    QApplication::processEvents();
    auto ekran = [&] {
        return okno->screen()->grabWindow(okno->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), okno->size()));
    };
    auto swiezy = [&] { return okno->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto uspokoj = [&] {
        QElapsedTimer czas;
        czas.start();
        while (okno->ObrazMapy()->KafleWDrodze() && czas.elapsed() < 5000) QTest::qWait(2);
        QTest::qWait(30);
    };
    auto kolko = [&](QPoint wWidoku, int kat) {
        const QPoint g = okno->Ui().scr->viewport()->mapToGlobal(wWidoku);
        QWheelEvent e(QPointF(mapa()->mapFromGlobal(g)), QPointF(g), QPoint(), QPoint(0, kat), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(mapa(), &e);
    };
    const struct {
        const char* krok;
        std::function<void()> zrob;
    } kroki[] = {
        {"powiększenie", [&] { kolko(QPoint(400, 300), 120); }},
        {"przeciągnięcie", [&] { przeciagnij(QPoint(300, 300), QPoint(-120, -90), Qt::LeftButton); }},
        {"drugie powiększenie", [&] { kolko(QPoint(200, 150), 120); }},
        {"przeciągnięcie w drugą stronę", [&] { przeciagnij(QPoint(300, 300), QPoint(150, 100), Qt::LeftButton); }},
        {"pomniejszenie", [&] { kolko(QPoint(500, 400), -120); }},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.krok);
        k.zrob();
        uspokoj();
        EXPECT_TRUE(okno->ObrazMapy()->Wektorowo());
        const QImage e = ekran(), s = swiezy();
        EXPECT_TRUE(e == s);
        if (e != s && !qEnvironmentVariableIsEmpty("QOR_ZRZUTY")) {
            e.save(qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/ekran_") + QString::fromUtf8(k.krok) + QStringLiteral(".png"));
            s.save(qEnvironmentVariable("QOR_ZRZUTY") + QStringLiteral("/swiezy_") + QString::fromUtf8(k.krok) + QStringLiteral(".png"));
        }
    }
}

} // namespace
