// The yardstick of the program's start-up: the least a Qt program can do to show the map, with
// no library of the project. Qt Widgets only, one QLabel with the map picture (the same bitmap,
// compiled in as a resource). With QOR_ZAKONCZ_PO_POKAZANIU=1 it ends as soon as the window is
// shown, as `orba` does. bench_start_procesu runs both as whole processes.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel obraz;
    obraz.setPixmap(QPixmap(QStringLiteral(":/mapa/mapa.bmp")));
    obraz.setWindowTitle(QStringLiteral("Okrevia"));
    obraz.show();
    if (qEnvironmentVariable("QOR_ZAKONCZ_PO_POKAZANIU") == QLatin1String("1")) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
