// A program that removes itself: with the arguments FOLDER NAME... it starts the application
// eraser on those files of FOLDER (removing the folder when empty), prints "START" and the
// script's path (or "BRAK" when the eraser did not start), waits for a line on standard input
// and ends; the script then removes the files.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "setup/apperase.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    qor::setup::TAppEraser gumka;
    gumka.Path = a.value(1);
    gumka.Files = a.mid(2);
    gumka.DelPathIfEmpty = true;
    const bool ok = gumka.UsunTeraz();
    std::printf("%s %s\n", ok ? "START" : "BRAK", gumka.Skrypt().toLocal8Bit().constData());
    std::fflush(stdout);
    std::string linia;
    std::getline(std::cin, linia);
    return 0;
}
