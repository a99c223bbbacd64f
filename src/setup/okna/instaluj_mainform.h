#pragma once
// TeInstaluj_MainForm: the self-installer's six-page wizard over ModelInstalatora.
#include <QDialog>

#include "setup/instalator.h"
#include "ui/qorWizardPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TqorDalejWsteczButton;
class TqorHtmlCheckListBox;
class TqorTabSetFlat;

namespace qor::setup {

class TeInstaluj_MainForm : public QDialog {
    Q_OBJECT
public:
    explicit TeInstaluj_MainForm(QWidget* parent = nullptr);
    ~TeInstaluj_MainForm() override;

    ModelInstalatora model;

    struct Ui {
        ui::KolumnaKreatora kolumna;
        TqorTabSetFlat* tabs = nullptr;
        QStackedWidget* strony = nullptr;
        TqorDalejWsteczButton* bWstecz = nullptr;
        TqorDalejWsteczButton* bDalej = nullptr;
        QPushButton* bAnuluj = nullptr;
        // 0
        QLabel* lbWitaj = nullptr;
        QRadioButton* rbZainstaluj = nullptr;
        QRadioButton* rbOdinstaluj = nullptr;
        // 1
        QCheckBox* cbNowe = nullptr;
        QCheckBox* cbNoweWersje = nullptr;
        QCheckBox* cbZainstalowane = nullptr;
        TqorHtmlCheckListBox* lbProgramy = nullptr;
        // 2
        QLineEdit* deFolder = nullptr;
        QPushButton* bFolder = nullptr;
        QListWidget* lbPliki = nullptr;
        QLabel* lbPodsumowanie = nullptr;
        // 3
        QCheckBox* cbPulpit = nullptr;
        QCheckBox* cbDlaWszystkich = nullptr;
        QCheckBox* cbMenu = nullptr;
        QCheckBox* cbPotwierdzaj = nullptr;
        QCheckBox* cbSzybkieUruchamianie = nullptr;
        // 4
        QLabel* lbProdukt = nullptr;
        QLabel* lbData = nullptr;
        QLabel* lbOpis = nullptr;
        QLabel* lbZPliku = nullptr;
        QLabel* lbDoPliku = nullptr;
        QLabel* lbRozmiar = nullptr;
        QProgressBar* pasek = nullptr;
        // 5
        QPlainTextEdit* mRaport = nullptr;
    } ui;

    int strona() const;
    // What the buttons do (also for tests): one step forward / back.
    void Dalej();
    void Wstecz();
    // Picks a target folder as the folder dialog would.
    void UstawFolder(const QString& folder);

    void reject() override;

private:
    void zbuduj();
    void wejscie(int strona);
    bool wyjscie(int strona);
    void pokazProgramy();
    void pokazPliki();
    void pokazKopiowanie(const StanKopiowania& s);
    void wezOpcje();
    bool wypelnianie_ = false;
    bool zamykanieBezPytania_ = false;
};

// The "/instaluj" window: create, show modally, free.
void PokazInstalator();

} // namespace qor::setup
