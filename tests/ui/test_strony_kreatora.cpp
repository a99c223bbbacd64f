// The pieces wizard windows are built from: a button with a markup caption (made here or handed in),
// the pages of the notebook and the Back and Next buttons walking a step strip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorWizardPage.h"

namespace {

using qor::ui::WyborHtml;

class StronyKreatora : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

TEST_F(StronyKreatora, KlikniecieNapisuKlikaWlaczonyPrzycisk)
{
    struct Przypadek {
        bool podany; // the button handed in (else made by the control)
        bool radio;
        bool wlaczony;
    };
    const Przypadek przypadki[] = {
        {false, false, true}, {false, true, true}, {false, false, false}, {true, false, true}, {true, true, true}, {true, true, false},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.podany << c.radio << c.wlaczony);
        QWidget okno;
        WyborHtml* w = nullptr;
        if (c.podany) {
            QAbstractButton* b = c.radio ? static_cast<QAbstractButton*>(new QRadioButton) : new QCheckBox;
            w = new WyborHtml(b, QStringLiteral("<b>opcja</b> z opisem"), &okno);
            EXPECT_EQ(w->przycisk(), b);
        } else {
            w = new WyborHtml(c.radio ? WyborHtml::Radio : WyborHtml::Pole, QStringLiteral("rbOpcja"), QStringLiteral("<b>opcja</b>"),
                              &okno);
            EXPECT_EQ(w->przycisk()->objectName(), QStringLiteral("rbOpcja"));
        }
        EXPECT_EQ(w->przycisk()->parentWidget(), w);
        EXPECT_EQ(qobject_cast<QRadioButton*>(w->przycisk()) != nullptr, c.radio);
        w->przycisk()->setEnabled(c.wlaczony);
        w->napis()->Click();
        EXPECT_EQ(w->Checked(), c.wlaczony);
        // A check box's caption clicked again clears it.
        if (!c.radio) {
            w->napis()->Click();
            EXPECT_FALSE(w->Checked());
        }
    }
}

TEST_F(StronyKreatora, StronyIPrzyciskiKrokow)
{
    QWidget okno;
    auto* notes = new QStackedWidget(&okno);
    QWidget* s0 = qor::ui::NowaStrona(notes, QStringLiteral("Start|Witamy"), {QMargins(12, 8, 12, 8), 6});
    QWidget* s1 = qor::ui::NowaStrona(notes, QStringLiteral("Dane|Twoje dane"));
    QWidget* s2 = qor::ui::NowaStrona(notes, QStringLiteral("Koniec|Gotowe"));
    ASSERT_EQ(notes->count(), 3);
    EXPECT_EQ(notes->widget(1), s1);
    EXPECT_EQ(s0->windowTitle(), QStringLiteral("Start|Witamy"));
    ASSERT_NE(qor::ui::UkladStrony(s0), nullptr);
    EXPECT_EQ(qor::ui::UkladStrony(s0)->contentsMargins(), QMargins(12, 8, 12, 8));
    EXPECT_EQ(qor::ui::UkladStrony(s0)->spacing(), 6);
    // Left negative, the style's own margins stay.
    auto* probka = new QWidget(notes);
    EXPECT_EQ(qor::ui::UkladStrony(s2)->contentsMargins(), (new QVBoxLayout(probka))->contentsMargins());

    auto* pasek = new TqorTabSetFlat(&okno);
    pasek->setNotebook(notes);
    pasek->setTabIndex(0);
    const qor::ui::PrzyciskiKreatora p = qor::ui::UtworzPrzyciski(&okno, pasek);
    EXPECT_GE(p.dalej->minimumWidth(), 100);
    EXPECT_GE(p.wstecz->minimumHeight(), 28);
    p.wstecz->Loaded();
    p.dalej->Loaded();
    p.dalej->click();
    EXPECT_EQ(notes->currentIndex(), 1);
    p.dalej->click();
    EXPECT_EQ(notes->currentIndex(), 2);
    p.wstecz->click();
    EXPECT_EQ(notes->currentIndex(), 1);
}

} // namespace
