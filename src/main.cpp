// orba: the county map of Poland.
#include <QApplication>

#include "map/karvo.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Okrevia"));
    TeKarvo w;
    w.show();
    return app.exec();
}
