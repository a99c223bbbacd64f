// The dropped-down list of the lookup combo box shows its items whole.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "ui/qorLuEd.h"
#include "support/aplikacja_testowa.h"

namespace {

class LuComboLista : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

TEST_F(LuComboLista, RozwinietaListaJestSzerokaJakNajdluzszaPozycja)
{
    const QString dluga = QStringLiteral("kamiennogórski, Kamienna Góra, powiat ziemski");
    const QString bardzoDluga = QString(QStringLiteral("Żółć ")).repeated(400);
    const struct {
        QStringList pozycje;
        bool doEkranu; // the longest item is wider than the screen
    } przypadki[] = {
        {{QStringLiteral("- dolnośląskie -"), dluga, QStringLiteral("Łódź")}, false},
        {{QStringLiteral("a"), bardzoDluga}, true},
        {{QStringLiteral("a"), QStringLiteral("b")}, false}, // short items: as wide as the box
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.pozycje.last().left(40).toStdString());
        TqorLuCombo lu;
        lu.setFixedWidth(163);
        for (const QString& t : p.pozycje) lu.Dodaj(t);
        lu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lu));
        lu.showPopup();
        QWidget* lista = lu.view()->window();
        ASSERT_TRUE(lista->isVisible());
        const int ekran = lu.screen()->availableGeometry().width();
        int najdluzsza = 0;
        for (const QString& t : p.pozycje) najdluzsza = qMax(najdluzsza, lu.view()->fontMetrics().horizontalAdvance(t));
        if (p.doEkranu) {
            EXPECT_LE(lista->width(), ekran);
            EXPECT_GE(lista->width(), ekran / 2);
        } else {
            EXPECT_GE(lu.view()->viewport()->width(), qMin(najdluzsza, ekran));
            EXPECT_GE(lista->width(), lu.width());
        }
        lu.hidePopup();
    }
}

} // namespace
