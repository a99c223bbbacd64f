#pragma once
// The pieces every wizard window is built from (the installer, the uninstaller, the update and the
// technical contact, the About window's pages): a markup text, a radio button or check box whose
// caption is markup, a page of the notebook, the Back and Next buttons, the step area (the strip of
// steps above the notebook), and the installer's left column or the uninstaller's header strip.
#include <QMargins>
#include <QString>
#include <QWidget>

#include "ui/qorColorButton.h"

class QAbstractButton;
class QLabel;
class QMenu;
class QStackedWidget;
class QVBoxLayout;
class TQorWizardTree;
class TqorClickableLabel;
class TqorTabSetFlat;

namespace qor::ui {

// A wrapped markup text, named `nazwa` when given.
TqorClickableLabel* TekstHtml(QWidget* rodzic, const QString& znaczniki, const QString& nazwa = QString());
// A plain label of wrapped rich text (its text is set and read as a QLabel's).
QLabel* Etykieta(const QString& tekst, QWidget* rodzic);

// A radio button or check box with a markup caption beside it; a click on the caption clicks the
// button (when it is enabled).
class WyborHtml : public QWidget {
    Q_OBJECT
public:
    enum Rodzaj { Radio, Pole };
    // `nazwa` names the button itself (the name its stored state is kept under).
    WyborHtml(Rodzaj rodzaj, const QString& nazwa, const QString& znaczniki, QWidget* rodzic);
    // Around a button made by the caller (it becomes this widget's child), the caption at the
    // style's spacing from it (the setup wizards' layout; the other form keeps 4 pixels).
    WyborHtml(QAbstractButton* przycisk, const QString& znaczniki, QWidget* rodzic);
    QAbstractButton* przycisk() const { return przycisk_; }
    TqorClickableLabel* napis() const { return napis_; }
    bool Checked() const;
    void setChecked(bool on);

private:
    void zbuduj(const QString& znaczniki, int odstep);
    QAbstractButton* przycisk_;
    TqorClickableLabel* napis_ = nullptr;
};

// A page of the notebook named "caption|description" with its vertical layout; margins and
// spacing left negative keep the style's.
struct WygladStrony {
    QMargins marginesy{-1, -1, -1, -1};
    int odstep = -1;
};
QWidget* NowaStrona(QStackedWidget* notes, const QString& nazwa, const WygladStrony& wyglad = {});
QVBoxLayout* UkladStrony(QWidget* strona);

// A Back or Next button walking the steps of the strip, at least 100 pixels wide.
TqorDalejWsteczButton* PrzyciskKroku(QWidget* rodzic, TqorDalejWsteczButton::TqorDAlejWstecz rodzaj, TqorTabSetFlat* pasek,
                                     bool szybkiKoniec);
// The Back and Next buttons of a setup wizard (fast end allowed, 28 pixels high).
struct PrzyciskiKreatora {
    TqorDalejWsteczButton* wstecz = nullptr;
    TqorDalejWsteczButton* dalej = nullptr;
};
PrzyciskiKreatora UtworzPrzyciski(QWidget* rodzic, TqorTabSetFlat* pasek);

// The right-hand part of a wizard: the tab strip of the steps (disabled: the steps are walked with
// the buttons) in a font scaled so every step's tab fits, above the notebook of the pages.
struct ObszarKrokow {
    QWidget* panel = nullptr;
    QVBoxLayout* uklad = nullptr;
    TqorTabSetFlat* pasek = nullptr;
    QStackedWidget* strony = nullptr;
};
struct WygladPaska {
    double skalaCzcionki = 1.0;
    int marginesTekstu = 3;
    int margines = 2;
    int marginesPoczatku = -1; // -1: the strip's own
};
ObszarKrokow UtworzObszarKrokow(QWidget* rodzic, const WygladPaska& wyglad);

// The left column of a setup wizard: the title, the clickable name label with its menu, the step
// list, the logo and today's date.
struct KolumnaKreatora {
    QWidget* panel = nullptr;
    QLabel* lbTytul = nullptr;
    TqorClickableLabel* lbNazwa = nullptr;
    QMenu* menu = nullptr;
    TQorWizardTree* drzewo = nullptr;
    QLabel* logo = nullptr;
    QLabel* lbData = nullptr;
};
KolumnaKreatora UtworzKolumne(QWidget* rodzic, const QString& tytul, const QString& nazwa);
// The same pieces as a header strip above the pages (no step list).
KolumnaKreatora UtworzNaglowek(QWidget* rodzic, const QString& tytul, const QString& nazwa);

} // namespace qor::ui
