#include "support/qor_proces.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace qor::test {

WynikProgramu UruchomProgram(const QString& program, const QStringList& argumenty, const QMap<QString, QString>& srodowisko, int limitMs)
{
    static QTemporaryDir korzen;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_ROOT"), korzen.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = srodowisko.cbegin(); it != srodowisko.cend(); ++it) env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(program, argumenty);
    WynikProgramu w;
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        return w;
    }
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    w.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    w.bledy = QString::fromUtf8(p.readAllStandardError());
    return w;
}

WynikProgramu UruchomQor(const QStringList& argumenty, const QMap<QString, QString>& srodowisko)
{
    return UruchomProgram(QStringLiteral(OKREVIA_BIN_DIR "/qor"), argumenty, srodowisko);
}

bool JestQor() { return QFileInfo::exists(QStringLiteral(OKREVIA_BIN_DIR "/qor")); }

} // namespace qor::test
