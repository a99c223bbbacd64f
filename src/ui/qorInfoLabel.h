#pragma once
// TQorInfoLabel: the small "?" next to a field that explains it. It starts as a 17 × 15 centred
// "?" with a border, hover on and colour 15919841; a click shows `InfoText` as an information
// message, or, when there is no text and no `OnClick`, says that help is not available and where
// to get the update.
#include <QStringList>

#include "ui/qorClickableLabel.h"

class TQorInfoLabel : public TqorClickableLabel {
    Q_OBJECT
    Q_PROPERTY(QStringList InfoText READ InfoText WRITE setInfoText)
public:
    explicit TQorInfoLabel(QWidget* parent = nullptr);

    QStringList InfoText() const { return infoText_; }
    void setInfoText(const QStringList& t) { infoText_ = t; }

    void Click() override;

    // The maker's web site named by the "help not available" message.
    static QString AdresWitryny();
    static void UstawAdresWitryny(const QString& adres);

private:
    QStringList infoText_;
};
