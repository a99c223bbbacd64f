#pragma once
// A private D-Bus session bus for a test: its own dbus-daemon, stopped with the object.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

namespace qor::test {

class SzynaPrywatna {
public:
    bool uruchom()
    {
        demon_.setProgram(QStringLiteral("dbus-daemon"));
        demon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        demon_.start();
        if (!demon_.waitForStarted(5000)) return false;
        QElapsedTimer t;
        t.start();
        while (!demon_.canReadLine() && t.elapsed() < 5000) demon_.waitForReadyRead(100);
        adres_ = QString::fromUtf8(demon_.readLine()).trimmed();
        return !adres_.isEmpty();
    }
    ~SzynaPrywatna()
    {
        if (demon_.state() == QProcess::NotRunning) return;
        demon_.terminate();
        if (!demon_.waitForFinished(3000)) demon_.kill();
        demon_.waitForFinished(1000);
    }
    QString adres() const { return adres_; }

private:
    QProcess demon_;
    QString adres_;
};

} // namespace qor::test
