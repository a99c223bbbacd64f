#pragma once
// TeOpcjeKopiiZapasowych ("Opcje kopii zapasowych"): the backup settings of all the maker's
// programs on the pages "Duże kopie" and "Małe kopie", and the big copies available for a restore
// on "Odtwarzanie danych". A shell over ModelOpcjiKopii (app/model_opcji_kopii.h): the settings
// are read when the window shows and taken over when it closes (it has no cancel); the links of
// the restore list are the model's. The restore itself is app/odtwarzanie.h.
#include <QDialog>

#include "app/model_opcji_kopii.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TqorClickableLabel;
class TqorHTMListbox;

namespace qor {

class TeOpcjeKopiiZapasowych : public QDialog {
    Q_OBJECT
public:
    explicit TeOpcjeKopiiZapasowych(QWidget* parent = nullptr);

    // Fills the controls from the settings (on show).
    void Wczytaj();
    // Takes every control's value into the settings and writes them (on close).
    void Przejmij();
    void WypelnijListeKopii();
    void done(int r) override;

    QLabel* lbNaglowek;
    QTabWidget* pc;
    QWidget *tsDuze, *tsMale, *tsOdtwarzanie;
    QLineEdit* deLokalizacja;
    QPushButton* bWybierzFolder;
    TqorClickableLabel* qorClickableLabel1;
    QMenu* pmSciezki;
    QCheckBox* cbDuzeKopie;
    QSpinBox* ceDuzeKopieCoDni;
    QRadioButton *cbUsuwajDuzeKopieAutomaytcznie, *cbUsuwajDuzeKopieZapytaj, *cbUsuwajDuzeKopieNieUsuwaj;
    QSpinBox* ceUsuwajDuzeKopieStarszeNiz;
    QPushButton* bAnuluj; // "Pokaż zawartość folderu..."
    QCheckBox* cbMaleKopie;
    QRadioButton *cbUsuwajMaleKopieAutomatycznie, *cbUsuwajMaleKopieNieUsuwaj;
    QSpinBox* ceUsuwajMaleKopieStarszeNiz;
    QLabel* lbDostepneKopie;
    TqorHTMListbox* lbKopieZapasowe;
    QCheckBox* cbBackup;
    QPushButton* bZamknij;
    ModelOpcjiKopii& Model() { return model_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zbudujMenu();
    void pokazModel(); // the model's values into the controls
    void zbierz();     // the controls' values into the model
    ModelOpcjiKopii model_;
    bool wczytane_ = false;
};

// Shows the window; true when it closed with OK.
bool OtworzOpcjeKopii();
// Registers the windows: the start-up switch "/kopiezapasowe" (the options window, then the
// program ends), the restore window of OdtworzZKopii and the windows of the data sets
// (ZarejestrujOknaZestawow).
void ZarejestrujOknaKopiiZapasowych();

} // namespace qor
