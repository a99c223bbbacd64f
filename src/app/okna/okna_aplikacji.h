#pragma once
// The windows' part of the application framework: the Qt application object, tQorApplication
// (standard colours), and the registration of the framework's start hooks with the splash window,
// the cursors and the warning dialog.
#include <QApplication>
#include <QObject>

#include "app/aplikacja.h"

namespace qor {

// The Qt application object of the program: errors escaping the handling of a user action
// are shown in the warning dialog instead of ending the program.
class TQorAplikacjaQt : public QApplication {
public:
    TQorAplikacjaQt(int& argc, char** argv);
    bool notify(QObject* odbiorca, QEvent* zdarzenie) override;
};

// tQorApplication: created by the application step. Whenever a window of the program becomes
// active and the screen has 15 or fewer bits per pixel, or the command line holds
// "/kolorystandardowe", the window gets the standard system colours.
class tQorApplication : public QObject {
    Q_OBJECT
public:
    explicit tQorApplication(QObject* parent = nullptr);
    ~tQorApplication() override;
    static tQorApplication* instancja();
    // Whether windows get the standard colours (decided once when the object is created).
    bool koloryStandardowe() const { return standardowe_; }
    static void nadajKoloryStandardowe(QWidget* okno);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool standardowe_ = false;
};

// Registers the framework's own start hooks: persistent types (1), cursor table (2), splash (3),
// application (6, with the cursors 3 "HAND" and 4 "ITEM" and tQorApplication as the step's
// object); registers the warning dialog and connects the persistence layer's splash texts,
// progress and cursors to the splash window and the cursor table.
void ZarejestrujHakiSzkieletu();

} // namespace qor
