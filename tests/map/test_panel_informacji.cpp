// The info panel's labels keep their measures per text: whatever texts, widths and fonts come and
// go, they give what a plain label of the same text would.
#include <gtest/gtest.h>

#include <QLabel>

#include "map/panel_informacji.h"
#include "support/aplikacja_testowa.h"

namespace {

TEST(EtykietaPanelu, MiaryJakZwyklejEtykiety)
{
    qor::test::ZapewnijAplikacje();
    qor::mapa::TEtykietaPanelu etykieta;
    QLabel wzor;
    for (QLabel* l : {static_cast<QLabel*>(&etykieta), &wzor}) l->setWordWrap(true);
    const QStringList teksty = {QStringLiteral("powiat białostocki z siedzibą w Białymstoku"), QStringLiteral("Łódź, Łódź"),
                                QString(), QStringLiteral("powiat białostocki z siedzibą w Białymstoku"),
                                QStringLiteral("miasto Jelenia Góra na prawach powiatu")};
    auto porownaj = [&](const char* kiedy) {
        for (const QString& t : teksty) {
            etykieta.setText(t);
            wzor.setText(t);
            SCOPED_TRACE(std::string(kiedy) + ": " + t.toStdString());
            EXPECT_EQ(etykieta.sizeHint(), wzor.sizeHint());
            EXPECT_EQ(etykieta.minimumSizeHint(), wzor.minimumSizeHint());
            for (int w : {60, 120, 175, 400}) EXPECT_EQ(etykieta.heightForWidth(w), wzor.heightForWidth(w)) << w;
        }
    };
    porownaj("pierwszy raz");
    porownaj("z zachowanych miar");
    // Another font: measured afresh.
    QFont f = etykieta.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    etykieta.setFont(f);
    wzor.setFont(f);
    porownaj("po zmianie czcionki");
}

} // namespace
