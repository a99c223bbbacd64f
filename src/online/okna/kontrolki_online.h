#pragma once
// Small building blocks of the online windows: a markup text that wraps, and a radio or check
// button whose caption is markup (the button has no text of its own; a click on the caption
// clicks the button).
#include <QAbstractButton>
#include <QWidget>

class TqorClickableLabel;

namespace qor::online {

TqorClickableLabel* TekstHtml(QWidget* rodzic, const QString& znaczniki, const QString& nazwa = QString());

class WyborHtml : public QWidget {
    Q_OBJECT
public:
    enum Rodzaj { Radio, Pole };
    // `nazwa` names the button itself (the name its stored state is kept under).
    WyborHtml(Rodzaj rodzaj, const QString& nazwa, const QString& znaczniki, QWidget* rodzic);
    QAbstractButton* przycisk() const { return przycisk_; }
    TqorClickableLabel* napis() const { return napis_; }
    bool Checked() const;
    void setChecked(bool on);

private:
    QAbstractButton* przycisk_;
    TqorClickableLabel* napis_;
};

} // namespace qor::online
