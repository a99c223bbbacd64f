#pragma once
// The one-line input box and the registration of the framework's standard dialogs.
//
// Request of kind "wprowadzTekst" (persistence/okna.h), built by WprowadzTekst:
//   "tytul"     QString  window caption
//   "zacheta"   QString  the prompt as the caller gave it (a leading "#" asks for a password)
//   "domyslny"  QString  the default text, shown in the edit box
//   "haslo"     bool     the prompt began with "#": typed characters are shown as "*"
// Answer: QString (the edited text) when confirmed; no answer (invalid QVariant) when cancelled,
// in which case WprowadzTekst returns the default text.
#include <QDialog>
#include <QFont>
#include <QString>
#include <optional>

#include "persistence/okna.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TqorHTMLComboBox;

namespace qor::ui {

// Asks for one line of text: the edited text when confirmed, nothing when cancelled.
std::optional<QString> ZapytajOTekst(const QString& tytul, const QString& zacheta, const QString& domyslny);
// The edited text when confirmed, else `domyslny`.
QString WprowadzTekst(const QString& tytul, const QString& zacheta, const QString& domyslny);

// Registers the real Qt windows of the standard dialogs with the dialog seam:
// "wprowadzTekst" (TeQorInputBox), "wybierzZListy" (TqorSelectForm), "listaKomunikatow"
// (TeQorMessageListBox). The program entry calls it once, after the QApplication exists.
void ZarejestrujStandardoweOkna();

// The font of the framework's dialogs: Tahoma 8 pt (or the nearest installed face).
QFont CzcionkaOkien();

// The real window for "wprowadzTekst" requests.
QVariant OknoWprowadzania(const Zapytanie& z);

} // namespace qor::ui

class TeQorInputBox : public QDialog {
    Q_OBJECT
public:
    explicit TeQorInputBox(QWidget* parent = nullptr);

    QLabel *lbPrompt1, *lbPrompt2, *lbPrompt3, *lbPromptCB, *lbPromptKwota, *lbPromptData;
    QLineEdit *eInput1, *eInput2, *eInput3;
    TqorHTMLComboBox* cb;
    QDoubleSpinBox* ceKwota;
    QDateEdit* deData;
    QCheckBox* cbBool;
    QPushButton *bOK, *bCancel;

    // Shows the caption, the first prompt and edit box with `domyslny`; hides everything else.
    // A prompt beginning with "#" loses it and the edit box hides the typed characters.
    void Przygotuj(const QString& tytul, const QString& zacheta, const QString& domyslny);

    // OK: with the combo box visible, items present and none selected the user is told to pick
    // one and the window stays open; otherwise the window is accepted.
    void bOKClick();
};
