// The main window on the real map and county data: clicks, Ctrl-moves, the combo box, lists,
// editing commands, scale and export, driven with mouse and key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <array>
#include <memory>

#include "map/eksport.h"
#include "map/dostepnosc.h"
#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/bitmapa.h"
#include "map/model/powiaty.h"
#include "map/model/wypelnianie.h"
#include "persistence/srodowisko.h"
#include "okno_z_danymi.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorHtmlListBox.h"

using namespace qor::mapa;

namespace {

using Histogram = std::array<int, 16>;

Histogram histogram(const QImage& o)
{
    Histogram h{};
    for (int y = 0; y < o.height(); ++y) {
        const uchar* r = o.constScanLine(y);
        for (int x = 0; x < o.width(); ++x) ++h[r[x] & 15];
    }
    return h;
}

QList<TPowiat*> wszystkiePowiaty()
{
    QList<TPowiat*> l;
    for (int i = 0; i < LiczbaWojewodztw(); ++i)
        for (int j = 0; j < WojewodztwoNr(i)->LiczbaPowiatow(); ++j) l << WojewodztwoNr(i)->Powiat(j);
    return l;
}

// A real move of the mouse over the map with the given modifiers.
void ruch(QWidget* w, QPoint p, Qt::KeyboardModifiers m)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, m);
    QApplication::sendEvent(w, &e);
}

class Karvo : public qor::test::OknoZDanymiPowiatow {
protected:
    static void SetUpTestSuite()
    {
        OknoZDanymiPowiatow::SetUpTestSuite();
        czysta() = BitmapaMapy();
    }
    static QImage& czysta()
    {
        static QImage o;
        return o;
    }

    void SetUp() override
    {
        OknoZDanymiPowiatow::SetUp();
        if (HasFatalFailure()) return;
        qor::srodowisko().ustawFolderProgramu(katalog.path());
        okno = std::make_unique<TeKarvo>();
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        mapa = okno->ObrazMapy();
    }
    void TearDown() override
    {
        okno.reset();
        for (TPowiat* p : wszystkiePowiaty()) p->Zaznaczony = false;
        SrodowiskoTestowe::TearDown();
    }

    // The picture expected when exactly `czerwone` are red.
    static QImage oczekiwany(const QList<TPowiat*>& czerwone)
    {
        QImage o = czysta();
        for (TPowiat* p : czerwone) WypelnijObszar(o, p->Punkt.x(), p->Punkt.y(), kCzerwony, kCzarny);
        return o;
    }

    // The picture shows the marks: histogram and pixels equal the unmarked map with every marked
    // county filled red.
    void sprawdzZgodnoscZZaznaczeniem()
    {
        QList<TPowiat*> zaznaczone;
        for (TPowiat* p : wszystkiePowiaty())
            if (p->Zaznaczony) zaznaczone << p;
        const QImage o = oczekiwany(zaznaczone);
        EXPECT_EQ(histogram(okno->Obraz()), histogram(o));
        EXPECT_TRUE(okno->Obraz() == o);
    }

    void kliknij(QPoint kontrolka) { QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, kontrolka); }

    std::unique_ptr<TeKarvo> okno;
    TObrazMapy* mapa = nullptr;
};

TEST_F(Karvo, KlikniecieWPunktKazdegoPowiatuWybieraTenPowiat)
{
    const QList<TPowiat*> powiaty = wszystkiePowiaty();
    ASSERT_EQ(powiaty.size(), 380);
    for (TPowiat* p : powiaty) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        kliknij(p->Punkt);
        ASSERT_EQ(okno->Biezacy(), p);
        // The combo box follows the county and its change handler marks it, so the first label
        // ends with the count; the memo keeps the county's line.
        EXPECT_EQ(okno->Ui().lbInfo1->text(), "1 zazn.");
        const QString info2 = p->Rodzaj == 0 ? "miasto " + p->Miasto + " na prawach powiatu"
                                             : "powiat " + p->Nazwa + " z siedzibą " + PrzyimekSiedziby(p->Siedziba) + " " + p->Siedziba;
        EXPECT_EQ(okno->Ui().lbInfo2->text(), info2);
        EXPECT_EQ(okno->Ui().lbInfo3->text(), p->Wojewodztwo->Nazwa);
        EXPECT_EQ(okno->Ui().mInfo->toPlainText(), p->Nazwa + ", " + p->Miasto + ", województwo: " + p->Wojewodztwo->Nazwa + " • " + info2);
        EXPECT_EQ(okno->ObiektPozycji(okno->Ui().lu->currentIndex()).powiat, p);
        EXPECT_TRUE(p->Zaznaczony);
        EXPECT_EQ(okno->Obraz().pixelIndex(p->Punkt), kCzerwony);
    }
    sprawdzZgodnoscZZaznaczeniem();
    // A second click on the current county keeps it current and marked with its texts.
    TPowiat* ostatni = powiaty.last();
    kliknij(ostatni->Punkt);
    EXPECT_EQ(okno->Biezacy(), ostatni);
    EXPECT_TRUE(ostatni->Zaznaczony);
    EXPECT_EQ(okno->Ui().lbInfo1->text(), "1 zazn.");
    sprawdzZgodnoscZZaznaczeniem();
}

// The memo on the screen, as the counties come and go (its picture kept for a text and copied
// the next time), shows what a plain memo of the same text, font, colours and size draws.
TEST_F(Karvo, PoleInformacjiNaEkranieJakZwykle)
{
    QTest::qWaitForWindowExposed(okno.get());
    const QList<TPowiat*> powiaty = wszystkiePowiaty();
    QPlainTextEdit* m = okno->Ui().mInfo;
    // Two city counties (the same lists, so the memo of the same size) and a land county.
    QList<TPowiat*> miasta;
    for (TPowiat* p : powiaty)
        if (p->Rodzaj == 0 && miasta.size() < 2) miasta << p;
    ASSERT_EQ(miasta.size(), 2);
    for (TPowiat* p : {miasta[0], miasta[1], powiaty.at(200), miasta[0], miasta[1], powiaty.at(200)}) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        kliknij(p->Punkt);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QImage ekran = okno->screen()->grabWindow(okno->winId()).toImage();
        const QRect gdzie(m->viewport()->mapTo(okno.get(), QPoint(0, 0)), m->viewport()->size());
        QPlainTextEdit wzor;
        wzor.setReadOnly(true);
        wzor.setFrameShape(QFrame::NoFrame);
        wzor.setFont(m->font());
        wzor.setPalette(m->palette());
        wzor.setPlainText(m->toPlainText());
        wzor.resize(m->size());
        const QImage a = ekran.copy(gdzie).convertToFormat(QImage::Format_RGB32);
        const QImage b = wzor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(a == b);
    }
}

// The map on the screen after clicks far apart (a click repaints the county left and the one
// filled, two areas apart) shows the picture exactly: nothing between or around them is left
// over or missed.
TEST_F(Karvo, MapaNaEkraniePoKliknieciachDalekoOdSiebie)
{
    okno->resize(1100, 900); // the whole map in view: no click scrolls it
    QTest::qWaitForWindowExposed(okno.get());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QList<TPowiat*> powiaty = wszystkiePowiaty();
    TPowiat* zachod = powiaty.first();
    TPowiat* wschod = powiaty.first();
    for (TPowiat* p : powiaty) {
        if (p->Punkt.isNull()) continue;
        if (zachod->Punkt.isNull() || p->Punkt.x() < zachod->Punkt.x()) zachod = p;
        if (wschod->Punkt.isNull() || p->Punkt.x() > wschod->Punkt.x()) wschod = p;
    }
    QWidget* widok = okno->Ui().scr->viewport();
    for (TPowiat* p : {zachod, wschod, zachod, powiaty.at(200), wschod}) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        kliknij(p->Punkt);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        ASSERT_EQ(okno->Biezacy(), p);
        const QImage ekran = okno->screen()->grabWindow(okno->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage wzor = okno->Obraz().convertToFormat(QImage::Format_RGB32);
        // The part of the map in view, less the focus frame along the view's edges.
        const QRect naWidoku = QRect(mapa->mapTo(widok, QPoint(0, 0)), mapa->size()) & widok->rect().adjusted(3, 3, -3, -3);
        ASSERT_FALSE(naWidoku.isEmpty());
        const QPoint wOknie = widok->mapTo(okno.get(), naWidoku.topLeft());
        const QPoint naMapie = mapa->mapFrom(widok, naWidoku.topLeft());
        int rozne = 0;
        for (int y = 0; y < naWidoku.height(); ++y)
            for (int x = 0; x < naWidoku.width(); ++x)
                rozne += ekran.pixel(wOknie.x() + x, wOknie.y() + y) != wzor.pixel(naMapie.x() + x, naMapie.y() + y);
        EXPECT_EQ(rozne, 0);
    }
}

TEST_F(Karvo, KlikniecieNaGranicyINaBialym)
{
    TPowiat* p = wszystkiePowiaty().at(100);
    kliknij(p->Punkt);
    ASSERT_EQ(okno->Biezacy(), p);

    // White outside the country: nothing filled, the county stays current but unmarked.
    kliknij(QPoint(1, 1));
    EXPECT_EQ(okno->Biezacy(), p);
    EXPECT_EQ(okno->Ui().lbInfo1->text(), "0 zazn.");
    EXPECT_FALSE(p->Zaznaczony);
    EXPECT_TRUE(okno->Obraz() == czysta());

    // A black border pixel next to the county: nothing selected, texts cleared.
    kliknij(p->Punkt);
    QPoint g = p->Punkt;
    while (okno->Obraz().pixelIndex(g) != kCzarny) g.rx()++;
    kliknij(g);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    EXPECT_EQ(okno->Ui().lbInfo1->text(), "");
    EXPECT_EQ(okno->Ui().lbInfo2->text(), "");
    EXPECT_EQ(okno->Ui().lbInfo3->text(), "");
    EXPECT_EQ(okno->Ui().mInfo->toPlainText(), ""); // no separators without a county
    EXPECT_EQ(okno->Ui().mInfo->toolTip(), "");
    sprawdzZgodnoscZZaznaczeniem();
    EXPECT_TRUE(okno->Obraz() == czysta());
}

TEST_F(Karvo, RuchZCtrlPrzezTrzyPowiaty)
{
    const QList<TPowiat*> powiaty = wszystkiePowiaty();
    const QList<TPowiat*> trzy{powiaty.at(0), powiaty.at(1), powiaty.at(200)};
    for (TPowiat* p : trzy) {
        SCOPED_TRACE(p->Nazwa.toStdString());
        ruch(mapa, p->Punkt, Qt::ControlModifier);
        EXPECT_EQ(okno->Biezacy(), p);
        EXPECT_TRUE(okno->Obraz() == oczekiwany({p}));
        sprawdzZgodnoscZZaznaczeniem();
        // Moving on inside the same county keeps it current with its texts.
        ruch(mapa, p->Punkt, Qt::ControlModifier);
        EXPECT_EQ(okno->Biezacy(), p);
        EXPECT_TRUE(p->Zaznaczony);
        EXPECT_EQ(okno->Ui().lbInfo1->text(), "1 zazn.");
        sprawdzZgodnoscZZaznaczeniem();
    }
    // Without Ctrl (or with another key or a button) a move only records the position.
    const struct {
        Qt::KeyboardModifiers m;
    } inne[] = {{Qt::NoModifier}, {Qt::ControlModifier | Qt::ShiftModifier}, {Qt::AltModifier}};
    for (const auto& i : inne) {
        ruch(mapa, powiaty.at(300)->Punkt, i.m);
        EXPECT_EQ(okno->Biezacy(), trzy.last());
        EXPECT_EQ(QPoint(okno->Stan().OstatniX, okno->Stan().OstatniY), powiaty.at(300)->Punkt);
    }
    // "Zaznacz ten powiat" selects at the recorded position.
    okno->Ui().aZaznaczTenPowiat->trigger();
    EXPECT_EQ(okno->Biezacy(), powiaty.at(300));
    sprawdzZgodnoscZZaznaczeniem();
}

TEST_F(Karvo, SkalaIWspolrzedne)
{
    const struct {
        int skala;
        QPoint kontrolka, bitmapa;
        QSize rozmiar;
    } przypadki[] = {
        {10, {100, 100}, {100, 100}, {916, 864}}, {20, {100, 100}, {200, 200}, {458, 432}},
        {5, {100, 101}, {50, 51}, {1832, 1728}}, // 50.5 rounds up
        {50, {10, 10}, {50, 50}, {183, 173}},    // 172.8 rounded
        {30, {5, 7}, {15, 21}, {305, 288}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.skala);
        okno->UstawSkale(p.skala);
        EXPECT_EQ(okno->SkalaBiezaca(), p.skala);
        EXPECT_EQ(mapa->size(), p.rozmiar);
        ruch(mapa, p.kontrolka, Qt::NoModifier);
        EXPECT_EQ(QPoint(okno->Stan().OstatniX, okno->Stan().OstatniY), p.bitmapa);
    }
    // A click at 1:2 on the shown point of a county selects it.
    okno->UstawSkale(20);
    TPowiat* p = wszystkiePowiaty().at(42);
    kliknij(BitmapaNaKontrolke(p->Punkt, 20));
    EXPECT_EQ(okno->Biezacy(), p);
    // The menu items carry the scales; Ctrl+1 returns to 1:1.
    QTest::keyClick(okno.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(okno->SkalaBiezaca(), 10);
    EXPECT_EQ(mapa->size(), QSize(916, 864));
}

TEST_F(Karvo, SkalaZachowanaMiedzyUruchomieniami)
{
    okno->UstawSkale(30);
    okno->close();
    okno.reset();
    TeKarvo drugie;
    EXPECT_EQ(drugie.SkalaBiezaca(), 30);
    EXPECT_EQ(drugie.ObrazMapy()->size(), QSize(305, 288));
}

TEST_F(Karvo, WojewodztwoWKombiZaznaczaWszystkieJegoPowiaty)
{
    TPowiat* wczesniej = WojewodztwoNr(0)->Powiat(0);
    kliknij(wczesniej->Punkt);
    const QString info2 = okno->Ui().lbInfo2->text(), info3 = okno->Ui().lbInfo3->text();

    TWojewodztwo* w = WojewodztwoNr(6);
    const int i = okno->PozycjaObiektu(ObiektMapy{w, nullptr});
    ASSERT_GE(i, 0);
    okno->Ui().lu->setCurrentIndex(i);
    Q_EMIT okno->Ui().lu->activated(i);
    EXPECT_EQ(okno->Ui().lbInfo1->text(), QString("%1 zazn.").arg(w->LiczbaPowiatow()));
    EXPECT_EQ(okno->Ui().lbInfo2->text(), info2);
    EXPECT_EQ(okno->Ui().lbInfo3->text(), info3);
    EXPECT_EQ(okno->Biezacy(), nullptr);
    for (TPowiat* p : wszystkiePowiaty()) EXPECT_EQ(p->Zaznaczony, p->Wojewodztwo == w);
    sprawdzZgodnoscZZaznaczeniem();
    EXPECT_GT(okno->Ui().lbMiasta->Count(), w->LiczbaPowiatow() - 1);

    // Ctrl+Enter on a voivodeship changes nothing, asks nothing and never reaches the combo box.
    okno->Ui().lu->setFocus();
    QSignalSpy wybor(okno->Ui().lu, &QComboBox::activated);
    QTest::keyClick(okno->Ui().lu->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(okno->Ui().lu, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_EQ(okno->Ui().lu->currentIndex(), i);
    EXPECT_EQ(wybor.count(), 0);
    for (TPowiat* p : wszystkiePowiaty()) EXPECT_EQ(p->Zaznaczony, p->Wojewodztwo == w);
}

TEST_F(Karvo, ListyMiastIGminPowiatu)
{
    TPowiat* grodzki = nullptr;
    TPowiat* ziemski = nullptr;
    for (TPowiat* p : wszystkiePowiaty()) {
        if (p->Rodzaj == 0 && !grodzki) grodzki = p;
        if (p->Rodzaj == 1 && !ziemski && p->Miasta.count("\r\n") >= 2 && p->Gminy.count("\r\n") >= 3) ziemski = p;
    }
    ASSERT_TRUE(grodzki && ziemski);

    kliknij(grodzki->Punkt);
    EXPECT_EQ(okno->Ui().lbMiasta->Teksty(), QStringList{grodzki->Miasto});
    EXPECT_EQ(okno->Ui().lbGminy->Count(), 0);

    okno->Ui().lu->setCurrentIndex(okno->PozycjaObiektu(ObiektMapy{nullptr, ziemski}));
    Q_EMIT okno->Ui().lu->activated(okno->Ui().lu->currentIndex());
    EXPECT_EQ(okno->Biezacy(), ziemski);
    QStringList miasta = ziemski->Miasta.split("\r\n", Qt::SkipEmptyParts);
    QStringList gminy = ziemski->Gminy.split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(okno->Ui().lbMiasta->Count(), miasta.size());
    EXPECT_EQ(okno->Ui().lbGminy->Count(), gminy.size());
    QStringList t = okno->Ui().lbGminy->Teksty();
    for (int k = 1; k < t.size(); ++k) EXPECT_LE(t[k - 1].localeAwareCompare(t[k]), 0) << t[k - 1].toStdString();
    // The lists grow to show every item.
    EXPECT_GE(okno->Ui().lbGminy->height(), okno->Ui().lbGminy->SumaWysokosci());
    sprawdzZgodnoscZZaznaczeniem();
}

TEST_F(Karvo, PolecenieEdycji)
{
    TPowiat* p = nullptr;
    for (TPowiat* q : wszystkiePowiaty())
        if (q->Rodzaj == 1) {
            p = q;
            break;
        }
    kliknij(p->Punkt);
    const QString miasto = p->Miasto, kody = p->KodyPocztowe;

    // Ctrl+Enter on a county: the town name.
    okno->Ui().lu->setFocus();
    odpowiadacz.dodaj(QStringLiteral("Nowe Miasto"), "wprowadzTekst");
    QTest::keyClick(okno->Ui().lu->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(odpowiadacz.zapytania("wprowadzTekst").size(), 1);
    const qor::Zapytanie z = odpowiadacz.zapytania("wprowadzTekst").first();
    EXPECT_EQ(z.pole("tytul").toString(), p->Miasta);
    EXPECT_EQ(z.pole("zacheta").toString(), okno->Ui().lbInfo2->text());
    EXPECT_EQ(z.pole("domyslny").toString(), miasto);
    EXPECT_EQ(p->Miasto, QStringLiteral("Nowe Miasto"));
    p->Miasto = miasto;

    // Double click on the towns list: the town name, with the county's name as the caption.
    odpowiadacz.wyczysc();
    odpowiadacz.dodaj(QStringLiteral("Inne"), "wprowadzTekst");
    QTest::mouseDClick(okno->Ui().lbMiasta->viewport(), Qt::LeftButton);
    ASSERT_EQ(odpowiadacz.zapytania("wprowadzTekst").size(), 1);
    EXPECT_EQ(odpowiadacz.zapytania("wprowadzTekst").first().pole("tytul").toString(), p->Nazwa);
    EXPECT_EQ(odpowiadacz.zapytania("wprowadzTekst").first().pole("zacheta").toString(), "Miasto:");
    EXPECT_EQ(odpowiadacz.zapytania("wprowadzTekst").first().pole("domyslny").toString(), miasto);
    EXPECT_EQ(p->Miasto, QStringLiteral("Inne"));
    p->Miasto = miasto;

    // Double click on the memo: the postal codes, saved at once even when cancelled.
    odpowiadacz.wyczysc();
    // Saved into the user's data folder, not into the program's folder.
    const QString plik = QDir(qor::srodowisko().folderDanych()).filePath("woj1999.dat");
    QFile::remove(plik);
    QTest::mouseDClick(okno->Ui().mInfo->viewport(), Qt::LeftButton);
    ASSERT_EQ(odpowiadacz.zapytania("wprowadzTekst").size(), 1);
    EXPECT_EQ(odpowiadacz.zapytania("wprowadzTekst").first().pole("tytul").toString(), "powiat " + p->Nazwa);
    EXPECT_EQ(odpowiadacz.zapytania("wprowadzTekst").first().pole("zacheta").toString(), "Kody pocztowe:");
    EXPECT_EQ(p->KodyPocztowe, kody);
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_FALSE(QFile::exists(QDir(katalog.path()).filePath("woj1999.dat")));
}

TEST_F(Karvo, WyborWKombiPrzewijaMapeDoPowiatu)
{
    // The window at its design size shows only a corner of the map; a county chosen in the
    // combo box far from it is scrolled into view with its point.
    okno->resize(604, 472);
    QApplication::processEvents();
    TPowiat* daleki = nullptr;
    for (TPowiat* p : wszystkiePowiaty())
        if (!daleki || p->Punkt.x() + p->Punkt.y() > daleki->Punkt.x() + daleki->Punkt.y()) daleki = p;
    const QRect widoczne(-okno->Powierzchnia()->pos(), okno->Ui().scr->viewport()->size());
    ASSERT_FALSE(widoczne.contains(daleki->Punkt));
    const int i = okno->PozycjaObiektu(ObiektMapy{nullptr, daleki});
    okno->Ui().lu->setCurrentIndex(i);
    Q_EMIT okno->Ui().lu->activated(i);
    QApplication::processEvents();
    const QRect teraz(-okno->Powierzchnia()->pos(), okno->Ui().scr->viewport()->size());
    EXPECT_TRUE(teraz.contains(daleki->Punkt)) << teraz.x() << "," << teraz.y();
    EXPECT_EQ(okno->Biezacy(), daleki);
}

// Every control of the window has a name for assistive technology; those the user works with
// have their own, not a component name.
TEST_F(Karvo, KazdaKontrolkaMaNazweDostepnosci)
{
    QStringList bez;
    for (QWidget* w : okno->findChildren<QWidget*>())
        if (qor::mapa::JestKontrolka(w) && w->accessibleName().trimmed().isEmpty())
            bez << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    EXPECT_TRUE(bez.isEmpty()) << bez.join(QStringLiteral(", ")).toStdString();
    const struct {
        QWidget* kontrolka;
        const char* nazwa;
    } glowne[] = {{okno->Ui().eKod, "Kod pocztowy"},       {okno->Ui().eSzukaj, "Miejscowość"},   {okno->Ui().lu, "Powiat lub województwo"},
                  {okno->Ui().lbMiasta, "Miasta powiatu"}, {okno->Ui().lbGminy, "Gminy powiatu"}, {okno->ObrazMapy(), "Mapa powiatów"}};
    for (const auto& g : glowne) EXPECT_EQ(g.kontrolka->accessibleName(), QString::fromUtf8(g.nazwa));
}

TEST_F(Karvo, OdswiezWypelniaKombi)
{
    // After the first show: every voivodeship and county, no selection.
    okno->Odswiez(false);
    EXPECT_EQ(okno->Ui().lu->count(), 16 + 380);
    EXPECT_EQ(okno->Ui().lu->currentIndex(), -1);
    EXPECT_EQ(okno->Ui().lu->itemText(0), "- " + WojewodztwoNr(0)->Nazwa + " -");
    TPowiat* p = WojewodztwoNr(0)->Powiat(0);
    EXPECT_EQ(okno->Ui().lu->itemText(1), p->Nazwa + ", " + p->Miasto + ", " + Legenda()[p->Rodzaj].nazwa);
    // The placing list holds only counties without a point, or all of them on request.
    int bezPunktu = 0;
    for (TPowiat* q : wszystkiePowiaty()) bezPunktu += q->Punkt.isNull();
    EXPECT_EQ(okno->Ui().pd->Count(), bezPunktu);
    okno->Odswiez(true);
    EXPECT_EQ(okno->Ui().pd->Count(), 380);
}

TEST_F(Karvo, EksportPokazujeCzerwonyPowiat)
{
    TPowiat* p = wszystkiePowiaty().at(250);
    kliknij(p->Punkt);
    okno->Ui().aKopiujDoSchowka->trigger();
    const QImage s = NaObrazMapy(QApplication::clipboard()->image());
    EXPECT_TRUE(s == okno->Obraz());
    EXPECT_EQ(s.pixelIndex(p->Punkt), kCzerwony);

    const QString plik = QDir(katalog.path()).filePath("mapa.bmp");
    odpowiadacz.dodaj(plik, RodzajZapiszPlik);
    okno->Ui().aZapiszDoPliku->trigger();
    QProcess py;
    py.setProcessChannelMode(QProcess::MergedChannels);
    py.start("python3",
             {OKREVIA_TEST_DATA "/sprawdz_bmp.py", plik, "916", "864", QString("%1,%2=9").arg(p->Punkt.x()).arg(p->Punkt.y()), "0,0=15"});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAll().toStdString();
    EXPECT_EQ(odpowiadacz.komunikaty(), (QStringList{TekstPrzypomnienia(), TekstPrzypomnienia()}));
}

} // namespace
