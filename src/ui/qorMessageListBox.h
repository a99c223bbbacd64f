#pragma once
// The message list: a markup heading above a list of lines, with OK and Cancel.
//
// Request of kind "listaKomunikatow" (persistence/okna.h), built by PokazListeKomunikatow:
//   "tytul"     QString      window caption ("Komunikat" when empty)
//   "naglowek"  QString      heading markup
//   "linie"     QStringList  the lines, one list item each
//   "ikona"     QString      "informacja": the information picture (else the stop picture)
// Answer: true (or 1) when closed with OK; anything else (false, 2, no answer) means not confirmed.
#include <QDialog>
#include <QStringList>

#include "persistence/okna.h"

class QLabel;
class QPushButton;
class TqorHTMListbox;

namespace qor::ui {

bool PokazListeKomunikatow(const QString& tytul, const QString& naglowek, const QStringList& linie, const QString& ikona = QString());

// The real window for "listaKomunikatow" requests.
QVariant OknoListyKomunikatow(const Zapytanie& z);

} // namespace qor::ui

class TeQorMessageListBox : public QDialog {
    Q_OBJECT
public:
    explicit TeQorMessageListBox(QWidget* parent = nullptr);
    void Przygotuj(const QString& tytul, const QString& naglowek, const QStringList& linie);

    QLabel* ikona;
    QWidget* lbTYtul; // the heading, drawn as markup
    QString Naglowek() const { return naglowek_; }
    TqorHTMListbox* lb;
    QPushButton* bkOK;
    QPushButton* bAnuluj;

private:
    QString naglowek_;
};
