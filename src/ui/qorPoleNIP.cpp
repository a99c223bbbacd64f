#include "ui/qorPoleNIP.h"

#include <QPalette>

namespace qor::ui {

void TloEdycji::ustawTlo(TloPola tlo)
{
    if (!pole_) return;
    QPalette p = pole_->palette();
    p.setColor(QPalette::Base, tlo == TloPola::Zolte ? QColor(Qt::yellow) : QColor(Qt::white));
    pole_->setPalette(p);
}

QString SprawdzNIPwPolu(QLineEdit* pole)
{
    if (!pole) return qor::SprawdzNIPwPolu(QString());
    TloEdycji t(pole);
    return qor::SprawdzNIPwPolu(pole->text(), &t);
}

} // namespace qor::ui
