#include "ui/qorSeparator.h"

#include <QPainter>

TqorSeparator::TqorSeparator(QWidget* parent) : QWidget(parent), color_(qor::KolorZLiczby(7568430))
{
    setGeometry(555, 555, 1, 1);
    ustawPolityke();
}

void TqorSeparator::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void TqorSeparator::setAlign(TqorPanel::TAlign a)
{
    align_ = a;
    ustawPolityke();
    updateGeometry();
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
}

void TqorSeparator::ustawPolityke()
{
    switch (align_) {
    case TqorPanel::alTop:
    case TqorPanel::alBottom: setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); break;
    case TqorPanel::alLeft:
    case TqorPanel::alRight: setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding); break;
    case TqorPanel::alClient: setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); break;
    default: setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); break;
    }
}

QSize TqorSeparator::sizeHint() const { return size().expandedTo(QSize(1, 1)); }

void TqorSeparator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
}
