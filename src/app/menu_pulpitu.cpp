#include "app/menu_pulpitu.h"

namespace qor::app {

QString XmlMenuScalonego(const QStringList& podmenu, const QString& kategoria, const QString& katalog)
{
    QString xml = QStringLiteral("<Menu>\n  <Name>Applications</Name>\n");
    QString wciecie = QStringLiteral("  ");
    for (int i = 0; i < podmenu.size(); ++i) {
        xml += wciecie + QStringLiteral("<Menu>\n");
        wciecie += QStringLiteral("  ");
        xml += wciecie + QStringLiteral("<Name>") + podmenu[i].toHtmlEscaped() + QStringLiteral("</Name>\n");
        if (i == 0 && !katalog.isEmpty())
            xml += wciecie + QStringLiteral("<Directory>") + katalog.toHtmlEscaped() + QStringLiteral("</Directory>\n");
    }
    xml += wciecie + QStringLiteral("<Include><Category>") + kategoria.toHtmlEscaped() + QStringLiteral("</Category></Include>\n");
    for (int i = 0; i < podmenu.size(); ++i) {
        wciecie.chop(2);
        xml += wciecie + QStringLiteral("</Menu>\n");
    }
    return xml + QStringLiteral("</Menu>\n");
}

} // namespace qor::app
