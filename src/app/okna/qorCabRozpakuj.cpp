#include "app/okna/qorCabRozpakuj.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/aplikacja.h"
#include "ui/qorHtmlCheckListBox.h"

namespace qor {

TeQorCabRozpakuj::TeQorCabRozpakuj(const QString& archiwum, QWidget* parent)
    : QDialog(parent),
      odtwarzanie_(std::make_unique<TOdtwarzanieKopii>(archiwum))
{
    setObjectName(QStringLiteral("TeQorCabRozpakuj"));
    setWindowTitle(QStringLiteral("Opcje kopii zapasowych"));
    resize(620, 440);
    auto* uklad = new QVBoxLayout(this);
    lbPytanie = new QLabel(QStringLiteral("Które pliki z tej kopii chcesz odtworzyć?"), this);
    lbNazwaKopii = new QLabel(this);
    lbNazwaKopii->setObjectName(QStringLiteral("lbNazwaKopii"));
    lbNazwaKopii->setTextFormat(Qt::RichText);
    lbNazwaKopii->setWordWrap(true);
    lbPliki = new TqorHtmlCheckListBox(this);
    lbPliki->setObjectName(QStringLiteral("lbPliki"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bOdtworz = new QPushButton(QStringLiteral("Odtwórz zaznaczone pliki"), this);
    bOdtworz->setObjectName(QStringLiteral("bOdtworz"));
    uklad->addWidget(lbPytanie);
    uklad->addWidget(lbNazwaKopii);
    uklad->addWidget(lbPliki, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bOdtworz);
    przyciski->addWidget(bZamknij);
    uklad->addLayout(przyciski);
    connect(bZamknij, &QPushButton::clicked, this, [this] { done(odtwarzanie_->Odtworzono() ? Accepted : Rejected); });
    connect(bOdtworz, &QPushButton::clicked, this, [this] { bOdtworzClick(); });
    connect(lbPliki, &TqorHtmlCheckListBox::OnAnchorClick, this,
            [this](TqorHtmlCheckListBox*, int, const QString& cel) { lbPlikiAnchorClick(cel); });
}

TeQorCabRozpakuj::~TeQorCabRozpakuj() = default;

void TeQorCabRozpakuj::Wypelnij()
{
    lbNazwaKopii->setText(QStringLiteral("<b>%1</b>").arg(odtwarzanie_->Archiwum().toHtmlEscaped()));
    lbPliki->clear();
    odtwarzanie_->Wczytaj();
    for (const PozycjaOdtwarzania& p : odtwarzanie_->Pozycje()) lbPliki->Dodaj(p.linia);
}

void TeQorCabRozpakuj::bOdtworzClick()
{
    QList<int> zaznaczone;
    for (int i = 0; i < lbPliki->count(); ++i)
        if (lbPliki->Checked(i)) zaznaczone << i;
    odtwarzanie_->OdtworzZaznaczone(zaznaczone);
}

void TeQorCabRozpakuj::lbPlikiAnchorClick(const QString& cel) { odtwarzanie_->OdtworzZLinku(cel); }

bool PokazOknoOdtwarzania(const QString& archiwum)
{
    TeQorCabRozpakuj okno(archiwum, QApplication::activeWindow());
    okno.Wypelnij();
    okno.exec();
    return okno.Odtwarzanie().Odtworzono();
}

} // namespace qor
