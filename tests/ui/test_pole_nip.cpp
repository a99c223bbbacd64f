// The NIP edit field: its background follows the check of the text typed into it.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"
#include "ui/qorPoleNIP.h"

namespace {

class PoleNIP : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

TEST_F(PoleNIP, TloBialeDlaPoprawnegoIPustegoZolteDlaBlednego)
{
    QLineEdit e;
    const auto tlo = [&] { return e.palette().color(QPalette::Base); };
    e.setText(QStringLiteral("526-10-40-829"));
    EXPECT_EQ(qor::ui::SprawdzNIPwPolu(&e), QStringLiteral("BŁĘDNY NIP"));
    EXPECT_EQ(tlo(), QColor(Qt::yellow));
    e.setText(QStringLiteral("526-10-40-828")); // valid; no directory opened, so no office
    EXPECT_EQ(qor::ui::SprawdzNIPwPolu(&e), QString());
    EXPECT_EQ(tlo(), QColor(Qt::white));
    e.setText(QStringLiteral("12"));
    qor::ui::SprawdzNIPwPolu(&e);
    EXPECT_EQ(tlo(), QColor(Qt::yellow));
    e.clear();
    EXPECT_EQ(qor::ui::SprawdzNIPwPolu(&e), QString());
    EXPECT_EQ(tlo(), QColor(Qt::white));
    EXPECT_EQ(qor::ui::SprawdzNIPwPolu(nullptr), QString());
}

} // namespace
