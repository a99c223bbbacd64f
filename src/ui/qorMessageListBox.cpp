#include "ui/qorMessageListBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "print/rysujhtml.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorInputBox.h"

namespace {

// A label that draws its text as markup and takes the height the markup needs.
class EtykietaHtml : public QWidget {
public:
    explicit EtykietaHtml(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }
    void ustawTekst(const QString& t)
    {
        tekst_ = t;
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        return std::max(fontMetrics().height(), qor::MierzHtml(tekst_, std::max(1, w), font(), const_cast<EtykietaHtml*>(this)).wysokosc);
    }
    QSize sizeHint() const override
    {
        const auto m = qor::MierzHtml(tekst_, 360, font(), const_cast<EtykietaHtml*>(this));
        return QSize(std::max(m.szerokosc, 100), std::max(m.wysokosc, fontMetrics().height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        qor::RysujHtml(p, tekst_, rect());
    }

private:
    QString tekst_;
};

} // namespace

namespace qor::ui {

bool PokazListeKomunikatow(const QString& tytul, const QString& naglowek, const QStringList& linie, const QString& ikona)
{
    Zapytanie z{QStringLiteral("listaKomunikatow"),
                {{QStringLiteral("tytul"), tytul}, {QStringLiteral("naglowek"), naglowek}, {QStringLiteral("linie"), linie}}};
    if (!ikona.isEmpty()) z.pola.insert(QStringLiteral("ikona"), ikona);
    const QVariant v = zapytaj(z);
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toInt() == 1;
}

QVariant OknoListyKomunikatow(const Zapytanie& z)
{
    TeQorMessageListBox okno;
    okno.Przygotuj(z.pole(QStringLiteral("tytul")).toString(), z.pole(QStringLiteral("naglowek")).toString(),
                   z.pole(QStringLiteral("linie")).toStringList());
    if (z.pole(QStringLiteral("ikona")).toString() == QLatin1String("informacja"))
        okno.ikona->setPixmap(okno.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    return okno.exec() == QDialog::Accepted;
}

} // namespace qor::ui

TeQorMessageListBox::TeQorMessageListBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Komunikat"));
    setFont(qor::ui::CzcionkaOkien());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE3)); // 14938864
    setPalette(pal);

    auto* uklad = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    ikona = new QLabel(this);
    const QIcon stop = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    ikona->setPixmap(stop.pixmap(32, 32));
    ikona->setAlignment(Qt::AlignTop);
    auto* etykieta = new EtykietaHtml(this);
    lbTYtul = etykieta;
    gora->addWidget(ikona);
    gora->addWidget(lbTYtul, 1);
    uklad->addLayout(gora);

    lb = new TqorHTMListbox(this);
    lb->setObjectName(QStringLiteral("lb"));
    uklad->addWidget(lb, 1);

    auto* dol = new QHBoxLayout;
    bkOK = new QPushButton(QStringLiteral("OK"), this);
    bkOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    dol->addStretch(1);
    dol->addWidget(bkOK);
    dol->addWidget(bAnuluj);
    uklad->addLayout(dol);

    connect(bkOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 360);
}

void TeQorMessageListBox::Przygotuj(const QString& tytul, const QString& naglowek, const QStringList& linie)
{
    setWindowTitle(tytul.isEmpty() ? QStringLiteral("Komunikat") : tytul);
    naglowek_ = naglowek;
    static_cast<EtykietaHtml*>(lbTYtul)->ustawTekst(naglowek);
    lb->clear();
    for (const QString& l : linie) lb->Dodaj(l);
}
