#include "online/informacje_techniczne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include "app/nazwa_aplikacji.h"
#include "online/klient_http.h"
#include "persistence/tekst.h"

namespace qor {
namespace {

QString alboKreska(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("-") : t; }

// The output of a short command, or empty (missing program, error, more than three seconds).
QString wyjscie(const QString& program, const QStringList& argumenty)
{
    const QString sciezka = QStandardPaths::findExecutable(program);
    if (sciezka.isEmpty()) return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(sciezka, argumenty);
    if (!p.waitForStarted(3000)) return {};
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QByteArray plik(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(1 << 20);
}

} // namespace

QString OpisSystemu()
{
    QString nazwa;
    for (const QString& s : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
        for (const QByteArray& linia : plik(s).split('\n')) {
            if (!linia.startsWith("PRETTY_NAME=")) continue;
            nazwa = QString::fromUtf8(linia.mid(12)).trimmed();
            if (nazwa.size() >= 2 && (nazwa.startsWith(u'"') || nazwa.startsWith(u'\''))) nazwa = nazwa.mid(1, nazwa.size() - 2);
        }
        if (!nazwa.isEmpty()) break;
    }
    const QString jadro = QSysInfo::kernelVersion();
    return alboKreska(nazwa) + QStringLiteral(", jądro ") + alboKreska(jadro);
}

QString DomyslnaPrzegladarka()
{
    QString w = wyjscie(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (w.endsWith(QLatin1String(".desktop"))) w.chop(8);
    return alboKreska(w);
}

QString PakietyBiurowe()
{
    // Like the names of several installed products, run together without a separator.
    QString w;
    const QStringList foldery{QStringLiteral("/usr/lib/libreoffice"), QStringLiteral("/opt/libreoffice"),
                              QStringLiteral("/usr/lib64/libreoffice")};
    QStringList widziane;
    for (const QString& f : foldery) {
        const QString rc = f + QStringLiteral("/program/versionrc");
        if (!QFileInfo::exists(rc)) continue;
        const QString kanon = QFileInfo(rc).canonicalFilePath();
        if (widziane.contains(kanon)) continue;
        widziane << kanon;
        QSettings s(rc, QSettings::IniFormat);
        QString wersja = s.value(QStringLiteral("Version/ProductVersion")).toString();
        if (wersja.isEmpty()) {
            const QString maj = s.value(QStringLiteral("Version/ProductMajor")).toString();
            const QString min = s.value(QStringLiteral("Version/ProductMinor")).toString();
            if (!maj.isEmpty()) wersja = maj + (min.isEmpty() ? QString() : QStringLiteral(".") + min);
        }
        w += QStringLiteral("LibreOffice") + (wersja.isEmpty() ? QString() : QStringLiteral(" ") + wersja);
    }
    return alboKreska(w);
}

QString PamiecZMeminfo(const QByteArray& meminfo)
{
    qint64 ram = -1, dostepna = -1, wolna = -1, swap = -1;
    for (const QByteArray& linia : meminfo.split('\n')) {
        const QList<QByteArray> cz = linia.simplified().split(' ');
        if (cz.size() < 2) continue;
        bool ok = false;
        const qint64 kb = cz[1].toLongLong(&ok);
        if (!ok) continue;
        if (cz[0] == "MemTotal:") ram = kb * 1024;
        else if (cz[0] == "MemAvailable:") dostepna = kb * 1024;
        else if (cz[0] == "MemFree:") wolna = kb * 1024;
        else if (cz[0] == "SwapTotal:") swap = kb * 1024;
    }
    if (ram <= 0) return QStringLiteral("-");
    if (dostepna < 0) dostepna = qMax<qint64>(wolna, 0);
    if (swap < 0) swap = 0;
    const int obciazenie = int((ram - qMin(dostepna, ram)) * 100 / ram);
    return SafeFormat(u"%s, wirtualnie %s (na dysku %s), wykorzystane %d%%", RozmiarSlownie(ram, false), RozmiarSlownie(ram + swap, false),
                      RozmiarSlownie(swap, false), obciazenie);
}

QString PamiecIDysk() { return PamiecZMeminfo(plik(QStringLiteral("/proc/meminfo"))); }

QString PolaczeniaSieciowe()
{
    QString w;
    const QString nm = wyjscie(QStringLiteral("nmcli"), {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME"),
                                                         QStringLiteral("connection"), QStringLiteral("show")});
    if (!nm.isEmpty()) {
        for (const QString& n : nm.split(u'\n', Qt::SkipEmptyParts)) w += n.trimmed() + QStringLiteral(", ");
        return alboKreska(w);
    }
    for (const QString& n : InterfejsySieci()) w += n + QStringLiteral(", ");
    return alboKreska(w);
}

QString Drukarki()
{
    QString w;
    const QString lista = wyjscie(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    for (const QString& n : lista.split(u'\n', Qt::SkipEmptyParts)) w += n.trimmed() + QStringLiteral(", ");
    return alboKreska(w);
}

QString SterownikiSieci()
{
    QStringList w;
    const QDir net(QStringLiteral("/sys/class/net"));
    for (const QString& i : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QString cel = QFileInfo(net.filePath(i) + QStringLiteral("/device/driver")).symLinkTarget();
        if (cel.isEmpty()) continue;
        w << i + QStringLiteral(": ") + QFileInfo(cel).fileName();
    }
    return alboKreska(w.join(QStringLiteral("; ")));
}

QList<WierszTechniczny> InformacjeTechniczne()
{
    const TNazwaAplikacji& n = TNazwaAplikacji::programu();
    return {
        {QStringLiteral("program"), AdresWielkieLitery(n.Produkt + QStringLiteral(", ") + n.Firma)},
        {QStringLiteral("wersja"), AdresWielkieLitery(n.Wersja)},
        {QStringLiteral("data"), AdresWielkieLitery(n.Uwagi)},
        {QStringLiteral("system"), OpisSystemu()},
        {QStringLiteral("przeglądarka"), DomyslnaPrzegladarka()},
        {QStringLiteral("pakiet biurowy"), PakietyBiurowe()},
        {QStringLiteral("RAM i dysk"), PamiecIDysk()},
        {QStringLiteral("internet"), PolaczeniaSieciowe()},
        {QStringLiteral("drukarka"), Drukarki()},
        {QStringLiteral("sieć"), SterownikiSieci()},
    };
}

} // namespace qor
