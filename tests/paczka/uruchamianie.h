#pragma once
// Runs a program of the package tests as it is, in the environment given (the package's programs
// run as another user, with an environment of their own), and collects what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace qor::test {

struct Wynik {
    int kod = -1; // -1 when it did not start or finish in time, -2 when it crashed
    QString wyjscie, bledy;
};

inline Wynik uruchom(const QString& program, const QStringList& argumenty,
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int limitMs = 180000)
{
    Wynik w;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, argumenty);
    if (!p.waitForStarted(30000)) {
        w.bledy = QStringLiteral("nie uruchomiono: ") + program;
        return w;
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        w.bledy = QStringLiteral("przekroczony czas: ") + program;
        return w;
    }
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    w.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    w.bledy = QString::fromUtf8(p.readAllStandardError());
    return w;
}

inline bool jest(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

} // namespace qor::test
