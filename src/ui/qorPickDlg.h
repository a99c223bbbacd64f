#pragma once
// The pick dialog: a list of markup items with a search button, for choosing one item (or several).
//
// Request of kind "wybierzZListy" (persistence/okna.h), built by TqorHtmlPickDialog::Execute and
// WybierzZListy:
//   "tytulOkna"  QString      window caption ("Wybierz!" when none was given)
//   "tytul"      QString      title line above the list (empty: no title line)
//   "pokazTytul" bool         whether the title line is shown
//   "pozycje"    QStringList  the items' markup, each cut to its first 1200 characters
//   "indeks"     int          the initially selected item (-1: none)
//   "wielokrotny" bool        several items may be selected
//   "sortuj"     bool         the list is shown sorted (answers still use the given order)
//   "okTekst", "anulujTekst"  QString  button captions
//   "kolorZaznaczenia", "kolorCzcionkiZaznaczenia"  QString "#rrggbb"
//   "obrazy"     QList<QPixmap> the image list for "<img src="idx:N">" (only when there is one)
// Answer: int index of the chosen item in "pozycje" when confirmed, -1 (or no answer) when
// cancelled; with "wielokrotny" a QVariantList of the chosen indexes is accepted as well.
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

#include "persistence/okna.h"

class QLabel;
class QPushButton;
class TqorHTMListbox;

namespace qor::ui {

// Items longer than this are shown cut to their first characters.
inline constexpr int kMaksDlugoscPozycji = 1200;

// The chosen index when confirmed, else `poczatkowy`. An empty list raises
// "Niestety, nie ma z czego wybierać. Lista jest pusta!\r\n" + caption.
int WybierzZListy(const QStringList& pozycje, const QString& tytulOkna = QString(), const QString& tytul = QString(), int poczatkowy = 0,
                  const QVariantList& obiekty = QVariantList());

// The search text of the pick dialogs, kept until the program ends.
QString OstatnieWyszukiwanieWyboru();
void UstawOstatnieWyszukiwanieWyboru(const QString& t);

// The real window for "wybierzZListy" requests.
QVariant OknoWyboru(const Zapytanie& z);

} // namespace qor::ui

// The pick dialog component: set the properties, Execute, read the results.
class TqorHtmlPickDialog {
public:
    QStringList PickItems;    // markup of the items
    QVariantList PickObjects; // the object of each item (may be shorter or empty)
    QString Caption;
    QString Title;
    bool MultiSel = false;
    bool Sort = false;
    bool ShowTitle = true;
    QString CancelCaption = QStringLiteral("Anuluj");
    QString OkCaption = QStringLiteral("OK");
    QColor SelColor = QColor(0, 0, 0);
    QColor SelFontColor = QColor(255, 255, 255);
    QList<QPixmap> ImageList;

    // Before Execute: the initially selected item. After a confirmed run: the chosen one.
    int ItemIndex = -1;
    QString SelectedText;
    QVariant SelectedData;
    QList<int> SelectedIndexes;   // with MultiSel
    QStringList SelectedTexts;    // with MultiSel
    QVariantList SelectedObjects; // with MultiSel

    // Shows the dialog; true when confirmed (the results above are then filled in).
    bool Execute();
};

// The window of the pick dialog.
class TqorSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TqorSelectForm(const qor::Zapytanie& z, QWidget* parent = nullptr);

    QLabel* title;
    QPushButton* szukaj; // "wyszukaj..."
    TqorHTMListbox* xSelectList;
    QPushButton* cancelbtn;
    QPushButton* okbtn;

    // The answer for the request (see the header comment), -1 when not confirmed.
    QVariant Wynik() const;
    // Index of the item in the request's order (the list may be sorted), -1 for none.
    int IndeksWybrany() const;
    // The "wyszukaj..." button.
    void Wyszukaj();

private:
    void odswiezOk();
};
