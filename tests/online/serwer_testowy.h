#pragma once
// The loopback HTTP server of the update tests (serwer_http.py), started on a free port of
// 127.0.0.1 for one test and stopped with it.
#include <QDir>
#include <QProcess>
#include <QString>

namespace qor::test {

class SerwerTestowy {
public:
    // Over TLS with a certificate and its key (PEM files) when given.
    explicit SerwerTestowy(const QString& folder, const QString& certyfikat = QString(), const QString& klucz = QString())
        : https_(!certyfikat.isEmpty())
    {
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumenty{QStringLiteral(OKREVIA_SOURCE_DIR "/tests/online/serwer_http.py"), folder};
        if (https_) argumenty << certyfikat << klucz;
        proces_.start(QStringLiteral("python3"), argumenty);
        if (!proces_.waitForStarted(30000)) return;
        while (!proces_.canReadLine() && proces_.waitForReadyRead(30000)) {
        }
        port_ = proces_.readLine().trimmed().toInt();
    }
    ~SerwerTestowy()
    {
        proces_.kill();
        proces_.waitForFinished(10000);
    }
    bool dziala() const { return port_ > 0; }
    int port() const { return port_; }
    QString adres() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(https_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
    }

private:
    bool https_ = false;
    QProcess proces_;
    int port_ = 0;
};

} // namespace qor::test
