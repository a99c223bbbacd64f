// The merged menu file of the family's submenus: nesting, the directory file of the first submenu,
// the category of the innermost, and names that markup would misread.
#include <gtest/gtest.h>

#include "app/menu_pulpitu.h"

using qor::app::XmlMenuScalonego;

TEST(MenuPulpitu, PodmenuZagniezdzoneZKatalogiemIKategoria)
{
    const QString jedno = XmlMenuScalonego({QStringLiteral("Programy QOR")}, QStringLiteral("X-Programy-QOR"),
                                           QStringLiteral("programy-qor.directory"));
    EXPECT_EQ(jedno, QStringLiteral("<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Programy QOR</Name>\n"
                                    "    <Directory>programy-qor.directory</Directory>\n"
                                    "    <Include><Category>X-Programy-QOR</Category></Include>\n  </Menu>\n</Menu>\n"));
    const QString dwa = XmlMenuScalonego({QStringLiteral("A & <B>"), QStringLiteral("Zachowane")}, QStringLiteral("X-Z"));
    EXPECT_TRUE(dwa.contains(QStringLiteral("<Name>A &amp; &lt;B&gt;</Name>"))) << dwa.toStdString();
    EXPECT_FALSE(dwa.contains(QStringLiteral("<Directory>")));
    EXPECT_EQ(dwa.count(QStringLiteral("<Menu>")), 3);
    EXPECT_EQ(dwa.count(QStringLiteral("</Menu>")), 3);
    EXPECT_LT(dwa.indexOf(QStringLiteral("Zachowane")), dwa.indexOf(QStringLiteral("<Include>")));
    EXPECT_FALSE(dwa.contains(QStringLiteral("DOCTYPE")));
}
