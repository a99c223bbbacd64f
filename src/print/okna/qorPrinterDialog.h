#pragma once
// The printer dialog "Drukowanie" (TeQorPrinterDialog): the job's name, the printer, copies,
// orientation, the colour and paper line, the printer's own options and the print settings hub;
// "&Wydrukuj" (result 1), "&Podgląd..." (result 5), "&Anuluj" (result 2).
//
// The engine asks for it through the question kind "drukowanie" (print/wydruk.h);
// ZarejestrujOknaDruku (print/okna/okna_druku.h) registers it there.
#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TqorColorButton;

namespace qor::druk {

class TeQorPrinterDialog : public QDialog {
    Q_OBJECT
public:
    struct Ui {
        QLabel* lbNazwaWydruku = nullptr;
        QComboBox* cbDrukarka = nullptr;
        QLabel* lbCanPrintInColor = nullptr;
        QSpinBox* ceKopie = nullptr;
        QRadioButton* rbPionowo = nullptr;
        QRadioButton* rbPoziomo = nullptr;
        TqorColorButton* bopcje = nullptr;
        TqorColorButton* qorColorButton1 = nullptr;
        TqorColorButton* bWydrukuj = nullptr;
        TqorColorButton* bPodglad = nullptr;
        TqorColorButton* bAnuluj = nullptr;
    };

    explicit TeQorPrinterDialog(bool uproszczone = false, QWidget* parent = nullptr);
    void UstawTytul(const QString& tytul);
    const Ui& ui() const { return ui_; }
    // Refreshes from the current printer; `zListy`: the change came from the printer list.
    void OdswiezDrukarke(bool zListy = false);
    // "Ustawienia drukowania... >": the hub, then the question whether to close the dialog.
    void UstawieniaClick();

    enum Wynik { Wydrukuj = 1, Podglad = 5, Anuluj = 2 };

private:
    void opcjeClick();
    Ui ui_;
    bool uproszczone_;
};

} // namespace qor::druk
