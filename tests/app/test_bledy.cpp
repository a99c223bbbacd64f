// Errors of user actions reach the user through the warning dialog; standard colours for
// windows that become active.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <stdexcept>

#include "app/aplikacja.h"
#include "app/okna/okna_aplikacji.h"
#include "persistence/komunikaty.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

class BledyTest : public test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char* argv[] = {(char*)"t", nullptr};
        static TQorAplikacjaQt app(argc, argv);
    }
};

TEST_F(BledyTest, AnErrorOfAUserActionIsShownAndTheProgramGoesOn)
{
    QPushButton b(QStringLiteral("Zapisz"));
    int ktory = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] {
        ++ktory;
        if (ktory == 1) ZglosBlad(QStringLiteral("Nie mogę zapisać pliku woj1999.dat"));
        if (ktory == 2) throw std::runtime_error("bad index");
    });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(ktory, 3);
    ASSERT_EQ(odpowiadacz.zapytania(QStringLiteral("uwaga")).size(), 2);
    const Zapytanie z1 = odpowiadacz.zapytania(QStringLiteral("uwaga"))[0];
    EXPECT_EQ(z1.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("%Nie mogę zapisać pliku woj1999.dat"));
    EXPECT_EQ(z1.pole(QStringLiteral("obrazy")).toStringList(), QStringList{QStringLiteral("stop")});
    const Zapytanie z2 = odpowiadacz.zapytania(QStringLiteral("uwaga"))[1];
    EXPECT_EQ(z2.pole(QStringLiteral("naglowek")).toString(), QStringLiteral("%Wystąpił nieoczekiwany błąd programu."));
    EXPECT_EQ(z2.pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("bad index"));
}

TEST_F(BledyTest, StandardColoursOnlyWithTheSwitchOrAPoorScreen)
{
    for (const bool przelacznik : {false, true}) {
        SCOPED_TRACE(przelacznik);
        UstawLiniePolecen(przelacznik ? QStringLiteral("/KoloryStandardowe") : QString());
        tQorApplication a;
        QWidget okno;
        QPalette p = okno.palette();
        p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        okno.setPalette(p);
        auto* etykieta = new QLabel(QStringLiteral("x"), &okno);
        etykieta->setPalette(p);
        okno.show();
        QEvent aktywacja(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&okno, &aktywacja);
        // The offscreen screen has 32 bits per pixel: only the switch changes the colours.
        EXPECT_EQ(a.koloryStandardowe(), przelacznik);
        const QColor tlo = okno.style()->standardPalette().color(QPalette::Window);
        EXPECT_EQ(okno.palette().color(QPalette::Window) == tlo, przelacznik);
        EXPECT_EQ(etykieta->palette().color(QPalette::Window) == tlo, przelacznik);
    }
    UstawLiniePolecen(QString());
}
