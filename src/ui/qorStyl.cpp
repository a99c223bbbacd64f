#include "ui/qorStyl.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace qor::ui {

namespace {

const QString kObrazy = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// The pictures of Qt's common style, read as PNG without asking the plugins, at the first use of
// the icon (the extension button is hidden unless its bar is too short for its items).
class TIkonaZPlikow : public QIconEngine {
public:
    explicit TIkonaZPlikow(QStringList pliki) : pliki_(std::move(pliki)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override { ikona().paint(p, r, Qt::AlignCenter, m, s); }
    QPixmap pixmap(const QSize& r, QIcon::Mode m, QIcon::State s) override { return ikona().pixmap(r, 1.0, m, s); }
    QPixmap scaledPixmap(const QSize& r, QIcon::Mode m, QIcon::State s, qreal skala) override
    {
        return ikona().pixmap(skala > 0 ? r / skala : r, skala, m, s);
    }
    QSize actualSize(const QSize& r, QIcon::Mode m, QIcon::State s) override { return ikona().actualSize(r, m, s); }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return ikona().availableSizes(m, s); }
    bool isNull() override { return pliki_.isEmpty(); } // the files are there (ikonaZPlikow)
    QString key() const override { return QStringLiteral("TIkonaZPlikow"); }
    QIconEngine* clone() const override { return new TIkonaZPlikow(*this); }

private:
    QIcon& ikona()
    {
        if (!wczytana_) {
            wczytana_ = true;
            for (const QString& plik : pliki_) {
                QImageReader czytnik(kObrazy + plik, QByteArrayLiteral("png"));
                czytnik.setAutoDetectImageFormat(false);
                const QImage obraz = czytnik.read();
                if (!obraz.isNull()) ikona_.addPixmap(QPixmap::fromImage(obraz));
            }
        }
        return ikona_;
    }
    QStringList pliki_;
    QIcon ikona_;
    bool wczytana_ = false;
};

// The icon of those pictures; a null icon when this Qt has not got them.
QIcon ikonaZPlikow(std::initializer_list<const char*> nazwy)
{
    QStringList pliki;
    for (const char* n : nazwy) {
        pliki << QLatin1String(n);
        if (!QFile::exists(kObrazy + pliki.last())) return {};
    }
    return QIcon(new TIkonaZPlikow(pliki));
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
    if (!obecny || dynamic_cast<TStylProgramu*>(obecny)) return;
    const QString nazwa = obecny->name().toLower();
    if (nazwa != QLatin1String("fusion") && nazwa != QLatin1String("windows")) return;
    QApplication::setStyle(new TStylProgramu(obecny));
}

} // namespace qor::ui
