#pragma once
// TeKarvo: the main window with the map of Poland.
#include <QMainWindow>

class TeKarvo : public QMainWindow {
    Q_OBJECT
public:
    explicit TeKarvo(QWidget* parent = nullptr);
};
