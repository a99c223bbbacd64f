#include "online/okna/kontrolki_online.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "ui/qorClickableLabel.h"

namespace qor::online {

TqorClickableLabel* TekstHtml(QWidget* rodzic, const QString& znaczniki, const QString& nazwa)
{
    auto* l = new TqorClickableLabel(rodzic);
    if (!nazwa.isEmpty()) l->setObjectName(nazwa);
    l->setHtmlAware(true);
    l->setWordWrap(true);
    l->setAutoSize(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setCaption(znaczniki);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return l;
}

WyborHtml::WyborHtml(Rodzaj rodzaj, const QString& nazwa, const QString& znaczniki, QWidget* rodzic) : QWidget(rodzic)
{
    if (rodzaj == Radio) przycisk_ = new QRadioButton(this);
    else przycisk_ = new QCheckBox(this);
    przycisk_->setObjectName(nazwa);
    napis_ = TekstHtml(this, znaczniki);
    napis_->setCursor(Qt::PointingHandCursor);
    napis_->OnClick = [this](QObject*) {
        if (!przycisk_->isEnabled()) return;
        przycisk_->setFocus();
        przycisk_->click();
    };
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(przycisk_, 0, Qt::AlignTop);
    l->addWidget(napis_, 1);
}

bool WyborHtml::Checked() const { return przycisk_->isChecked(); }
void WyborHtml::setChecked(bool on) { przycisk_->setChecked(on); }

} // namespace qor::online
