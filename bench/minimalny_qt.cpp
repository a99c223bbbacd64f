// The yardstick of the program's start-up: a minimal Qt program that shows one window with the
// map picture (the same compiled-in bitmap) and, with QOR_ZAKONCZ_PO_POKAZANIU=1, ends as soon
// as the window is shown, as `orba` does. bench_start_procesu runs both as whole processes.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <cstdio>

#include "map/model/bitmapa.h"

int main(int argc, char** argv)
{
    QElapsedTimer czas;
    czas.start();
    QApplication app(argc, argv);
    QMainWindow okno;
    auto* przewijanie = new QScrollArea(&okno);
    auto* obraz = new QLabel;
    obraz->setPixmap(QPixmap::fromImage(qor::mapa::BitmapaMapy()));
    przewijanie->setWidget(obraz);
    okno.setCentralWidget(przewijanie);
    okno.setWindowTitle(QStringLiteral("Okrevia"));
    okno.resize(604, 472);
    okno.show();
    if (qEnvironmentVariable("QOR_ZAKONCZ_PO_POKAZANIU") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [&] {
            std::fprintf(stderr, "Okno pokazane po %lld ms\n", static_cast<long long>(czas.elapsed()));
            QCoreApplication::quit();
        });
    return app.exec();
}
