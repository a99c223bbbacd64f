#include "map/karvo.h"

TeKarvo::TeKarvo(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Okrevia"));
    resize(1100, 900);
}
