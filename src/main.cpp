// orba: the county map of Poland.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Okrevia"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Okrevia"));
    w.resize(1100, 900);
    w.show();
    return app.exec();
}
