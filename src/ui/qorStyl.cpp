#include "ui/qorStyl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace qor::ui {

namespace {

// The pictures of Qt's common style, read as PNG without asking the plugins.
QIcon ikonaZPlikow(std::initializer_list<const char*> pliki)
{
    QIcon ikona;
    for (const char* plik : pliki) {
        QImageReader czytnik(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(plik), QByteArrayLiteral("png"));
        czytnik.setAutoDetectImageFormat(false);
        const QImage obraz = czytnik.read();
        if (obraz.isNull()) return {}; // not this Qt's pictures: the base style's own way
        ikona.addPixmap(QPixmap::fromImage(obraz));
    }
    return ikona;
}

} // namespace

TStylProgramu::TStylProgramu(QStyle* bazowy) : QProxyStyle(bazowy) {}

QIcon TStylProgramu::standardIcon(StandardPixmap ikona, const QStyleOption* opcja, const QWidget* kontrolka) const
{
    QIcon wynik;
    if (ikona == SP_ToolBarHorizontalExtensionButton) {
        const bool odPrawej = opcja ? opcja->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        wynik = odPrawej ? ikonaZPlikow({"toolbar-ext-h-rtl-8.png", "toolbar-ext-h-rtl-16.png", "toolbar-ext-h-rtl-32.png"})
                         : ikonaZPlikow({"toolbar-ext-h-8.png", "toolbar-ext-h-16.png", "toolbar-ext-h-32.png"});
    } else if (ikona == SP_ToolBarVerticalExtensionButton) {
        wynik = ikonaZPlikow({"toolbar-ext-v-5.png", "toolbar-ext-v-10.png", "toolbar-ext-v-20.png"});
    }
    return wynik.isNull() ? QProxyStyle::standardIcon(ikona, opcja, kontrolka) : wynik;
}

void UzyjStyluProgramu()
{
    QStyle* obecny = QApplication::style();
    if (!obecny || qobject_cast<TStylProgramu*>(obecny)) return;
    const QString nazwa = obecny->name().toLower();
    if (nazwa != QLatin1String("fusion") && nazwa != QLatin1String("windows")) return;
    QApplication::setStyle(new TStylProgramu(obecny));
}

} // namespace qor::ui
