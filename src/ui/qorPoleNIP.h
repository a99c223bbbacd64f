#pragma once
// A line edit as the NIP field of SprawdzNIPwPolu (business/urzedy.h): the handler makes its
// background white for an empty text or a valid NIP and yellow otherwise.
#include <QLineEdit>
#include <QPointer>

#include "business/urzedy.h"

namespace qor::ui {

class TloEdycji : public PoleZTlem {
public:
    explicit TloEdycji(QLineEdit* pole) : pole_(pole) {}
    void ustawTlo(TloPola tlo) override;

private:
    QPointer<QLineEdit> pole_;
};

// SprawdzNIPwPolu on the edit's own text, with the edit's background.
QString SprawdzNIPwPolu(QLineEdit* pole);

} // namespace qor::ui
