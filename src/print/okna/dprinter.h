#pragma once
// The print preview window "Podgląd wydruku" (TeDPrinter): the engine's page pictures one at a
// time, paging, zoom, saving the page, printing every page. The logic is ModelPodgladu
// (print/podglad.h); the window only shows it.
#include <QDialog>
#include <QMenu>
#include <QWidget>

#include "print/podglad.h"

#include "ui/qorColorButton.h"

class QComboBox;
class QScrollArea;
class TqorClickableLabel;

namespace qor::druk {

// The paint box: the current page stretched over the whole client area.
class TPoleStrony : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    ModelPodgladu* model = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The page-turn buttons: a colour button with an arrow at its outer side (left for the previous
// page, right for the next) and the page label beside it.
class TPrzyciskStrony : public TqorColorButton {
    Q_OBJECT
public:
    TPrzyciskStrony(bool wPrawo, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool wPrawo_;
};

class TeDPrinter : public QDialog {
    Q_OBJECT
public:
    struct Ui {
        TqorColorButton* bDrukuj = nullptr;
        TPrzyciskStrony* bPoprzedniaStrona = nullptr;
        TqorColorButton* bTaStrona = nullptr;
        TPrzyciskStrony* bNastepnaStrona = nullptr;
        QComboBox* cbZOOM = nullptr;
        TqorColorButton* bZamknij = nullptr;
        TqorClickableLabel* pasek = nullptr;
        QScrollArea* sb = nullptr;
        TPoleStrony* pb = nullptr;
        QMenu* pmOpcje = nullptr;
    };

    explicit TeDPrinter(QWidget* parent = nullptr);
    const Ui& ui() const { return ui_; }
    ModelPodgladu& model() { return model_; }
    void OdswiezNapisy();
    void ZastosujPowiekszenie();
    // Print from the preview (the system print dialog through the seam, ModelPodgladu::drukuj).
    void Drukuj();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void przewin(int dx, int dy);
    void zachowaj(int rodzaj); // 0 SVG, 1 BMP, 2 PDF
    Ui ui_;
    ModelPodgladu model_;
};

// Registers the window with the engine (UstawOknoPodgladu).
void ZarejestrujPodglad();

} // namespace qor::druk
