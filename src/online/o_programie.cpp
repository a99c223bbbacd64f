#include "online/o_programie.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTextDocument>

#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/zegar.h"

// The resources of a static library are registered by hand.
static void zasobyOnline() { Q_INIT_RESOURCE(online); }

namespace qor {

// A path goes into the markup as text: a folder named "pr<u>og</u>" is shown as it is named.
QString TekstFolderuProgramu(const QString& folder) { return QStringLiteral("Program zainstalowany w:<br><b>") + folder.toHtmlEscaped(); }
QString TekstPlikuUstawien(const QString& plik) { return QStringLiteral("Ustawienia w pliku:<br><b>") + plik.toHtmlEscaped(); }
QString PodpowiedzSciezki(const QString& sciezka)
{
    // A hint that looks like rich text would be read as such: then it is escaped rich text.
    return Qt::mightBeRichText(sciezka) ? QStringLiteral("<qt>") + sciezka.toHtmlEscaped() + QStringLiteral("</qt>") : sciezka;
}
QString TekstDzisiejszejDaty() { return QStringLiteral("Dzisiejsza data:<br><b>") + DataDluga(double(DzienNaLiczbe(Zegar::dzis()))); }

QString TekstSrodowiska()
{
    QString system = QSysInfo::prettyProductName();
    const QString jadro = QSysInfo::kernelType() + QStringLiteral(" ") + QSysInfo::kernelVersion();
    if (!system.contains(QSysInfo::kernelVersion())) system += QStringLiteral(", ") + jadro;
    return QStringLiteral("środowisko pracy:<br><b>") + system;
}

QString ZrodlaDanych()
{
    zasobyOnline();
    for (const QString& p :
         {srodowisko().plikDoOdczytu(QStringLiteral("zrodla_danych.txt")), QStringLiteral(":/online/zrodla_danych.txt")}) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.read(1 << 20));
    }
    return QString();
}

QString ZlozAkapity(const QString& tekst)
{
    QStringList akapity;
    QString biezacy;
    const auto zamknij = [&] {
        if (!biezacy.isEmpty()) akapity << biezacy;
        biezacy.clear();
    };
    for (const QString& surowa : tekst.split(u'\n')) {
        const QString linia = surowa.trimmed();
        if (linia.isEmpty()) {
            zamknij();
            continue;
        }
        if (linia.startsWith(u'=')) continue; // the underline of the title
        if (biezacy.isEmpty()) biezacy = linia;
        else if (linia.startsWith(QLatin1String("- "))) biezacy += QStringLiteral("\n") + linia;
        else if (biezacy.endsWith(u'-') && !biezacy.endsWith(QLatin1String(" -"))) biezacy += linia;
        else biezacy += u' ' + linia;
    }
    zamknij();
    return akapity.join(QStringLiteral("\n\n"));
}

} // namespace qor
