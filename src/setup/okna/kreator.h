#pragma once
// Pieces shared by the installer's and the uninstaller's windows: the left column with the
// title, the clickable name label, the step list, the logo and today's date; a radio button or
// a check box whose caption is markup.
#include <QString>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class TQorWizardTree;
class TqorClickableLabel;
class TqorDalejWsteczButton;
class TqorTabSetFlat;

namespace qor::setup {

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

// A button with a markup caption beside it (a click on the caption toggles the button).
QWidget* ZOpisem(QAbstractButton* przycisk, const QString& opis, QWidget* rodzic);
// A page of the notebook named "caption|description".
QWidget* NowaStrona(QStackedWidget* notes, const QString& nazwa);
// A label of markup, wrapped.
QLabel* Etykieta(const QString& tekst, QWidget* rodzic);

// The Back and Next buttons that walk the steps of the given strip (fast end allowed).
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

} // namespace qor::setup
