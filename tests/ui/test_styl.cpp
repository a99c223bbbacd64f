// The program's style: the extension arrows of menu bars and tool bars read without the image
// format plugins (and only when first drawn), the same pictures as the base style's, and
// installed once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

#include "support/aplikacja_testowa.h"
#include "ui/qorStyl.h"

using qor::ui::TStylProgramu;

namespace {

bool WtyczkiObrazowZaladowane()
{
    QFile mapy(QStringLiteral("/proc/self/maps"));
    return mapy.open(QIODevice::ReadOnly) && mapy.readAll().contains("/imageformats/");
}

QImage Obraz(const QIcon& i, QSize s, QIcon::Mode m) { return i.pixmap(s, 1.0, m).toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

// First in this program: nothing else of it has read a picture yet.
TEST(StylProgramu, PierwszyPasekMenuBezWtyczekObrazow)
{
    qor::test::ZapewnijAplikacje();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_FALSE(WtyczkiObrazowZaladowane());
    qor::ui::UzyjStyluProgramu();
    QStyle* styl = QApplication::style();
    ASSERT_NE(dynamic_cast<TStylProgramu*>(styl), nullptr);
    qor::ui::UzyjStyluProgramu(); // once: not wrapped again
    EXPECT_EQ(QApplication::style(), styl);
    EXPECT_EQ(dynamic_cast<TStylProgramu*>(static_cast<TStylProgramu*>(styl)->baseStyle()), nullptr);
    {
        QMenuBar pasek;
        pasek.addMenu(QStringLiteral("&Plik"));
    }
    EXPECT_FALSE(WtyczkiObrazowZaladowane());
}

TEST(StylProgramu, StrzalkiJakWStyluBazowym)
{
    qor::test::ZapewnijAplikacje();
    const std::unique_ptr<QStyle> bazowy(QStyleFactory::create(QStringLiteral("fusion")));
    TStylProgramu nasz(QStyleFactory::create(QStringLiteral("fusion")));
    struct Przypadek {
        QStyle::StandardPixmap ikona;
        Qt::LayoutDirection kierunek;
    };
    for (const Przypadek& p : {Przypadek{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                               Przypadek{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                               Przypadek{QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}}) {
        SCOPED_TRACE(testing::Message() << p.ikona << " " << p.kierunek);
        QStyleOption opcja;
        opcja.direction = p.kierunek;
        const QIcon oczekiwana = bazowy->standardIcon(p.ikona, &opcja);
        const QIcon ikona = nasz.standardIcon(p.ikona, &opcja);
        ASSERT_FALSE(oczekiwana.isNull());
        ASSERT_EQ(ikona.availableSizes(), oczekiwana.availableSizes());
        for (const QSize s : oczekiwana.availableSizes())
            for (const QIcon::Mode m : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                EXPECT_EQ(Obraz(ikona, s, m), Obraz(oczekiwana, s, m)) << s.width() << "x" << s.height() << " " << m;
        // On a screen of twice the density: the larger picture, at the same ratio.
        const QPixmap podwojna = ikona.pixmap(QSize(16, 16), 2.0), oczekiwanaPodwojna = oczekiwana.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(podwojna.devicePixelRatio(), oczekiwanaPodwojna.devicePixelRatio());
        EXPECT_EQ(podwojna.toImage().convertToFormat(QImage::Format_ARGB32), oczekiwanaPodwojna.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // The right-to-left arrow is another picture than the left-to-right one.
    QStyleOption odPrawej;
    odPrawej.direction = Qt::RightToLeft;
    EXPECT_NE(Obraz(nasz.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &odPrawej), QSize(16, 10), QIcon::Normal),
              Obraz(nasz.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), QSize(16, 10), QIcon::Normal));
    // Every other picture is the base style's.
    EXPECT_EQ(Obraz(nasz.standardIcon(QStyle::SP_DialogOkButton), QSize(16, 16), QIcon::Normal),
              Obraz(bazowy->standardIcon(QStyle::SP_DialogOkButton), QSize(16, 16), QIcon::Normal));
}
