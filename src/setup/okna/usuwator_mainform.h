#pragma once
// TeUsuwator_MainForm: the uninstaller's seven-page wizard over ModelUsuwatora.
#include <QDialog>

#include "ui/qorWizardPage.h"
#include "setup/usuwator.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TqorDalejWsteczButton;
class TqorHtmlCheckListBox;
class TqorTabSetFlat;

namespace qor::setup {

class TeUsuwator_MainForm : public QDialog {
    Q_OBJECT
public:
    explicit TeUsuwator_MainForm(QWidget* parent = nullptr);

    ModelUsuwatora model;

    struct Ui {
        ui::KolumnaKreatora kolumna;
        TqorTabSetFlat* tabs = nullptr;
        QStackedWidget* strony = nullptr;
        TqorDalejWsteczButton* bWstecz = nullptr;
        TqorDalejWsteczButton* bDalej = nullptr;
        QRadioButton* rbWybor[3] = {};
        // pages 1..5 and the summary (6)
        TqorHtmlCheckListBox* lista[7] = {};
        QLabel* lbPodsumowanie[7] = {};
        QPushButton* bWszystkie[6] = {};
        QPushButton* bDrugi[6] = {};
        QCheckBox* cbUsunUsuwatora = nullptr;
        QWidget* wUsunUsuwatora = nullptr;
    } ui;

    int strona() const;
    void Dalej();
    void Wstecz();

private:
    void zbuduj();
    void wejscie(int strona);
    void pokaz(int strona);
    bool wypelnianie_ = false;
};

// The "/usuwator" window: create, show modally, free.
void PokazUsuwator();

} // namespace qor::setup
