#pragma once
// A throw-away desktop environment for the mail hand-over: XDG folders under a temporary folder,
// a display name (xdg-open only asks the desktop's handlers when there is one) and no fallback
// browser. With a handler, "mailto:" opens a small script that writes what it received to a file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

namespace qor::test {

class XdgTestowe {
public:
    explicit XdgTestowe(bool zObsluga)
    {
        const QString k = katalog_.path();
        QDir().mkpath(k + QStringLiteral("/data/applications"));
        QDir().mkpath(k + QStringLiteral("/config"));
        zapamietaj("XDG_DATA_HOME", k + QStringLiteral("/data"));
        zapamietaj("XDG_DATA_DIRS", k + QStringLiteral("/data"));
        zapamietaj("XDG_CONFIG_HOME", k + QStringLiteral("/config"));
        zapamietaj("XDG_CONFIG_DIRS", k + QStringLiteral("/config"));
        zapamietaj("XDG_CURRENT_DESKTOP", QString());
        zapamietaj("DESKTOP_SESSION", QString());
        zapamietaj("KDE_FULL_SESSION", QString());
        zapamietaj("GNOME_DESKTOP_SESSION_ID", QString());
        zapamietaj("DISPLAY", QStringLiteral(":99"));
        zapamietaj("BROWSER", k + QStringLiteral("/brak-przegladarki"));
        if (!zObsluga) return;
        const QString skrypt = k + QStringLiteral("/poczta.sh");
        zapisz(skrypt, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/otrzymane.txt\"\n");
        QFile::setPermissions(skrypt, QFile::permissions(skrypt) | QFileDevice::ExeOwner);
        zapisz(k + QStringLiteral("/data/applications/poczta-testowa.desktop"),
               "[Desktop Entry]\nType=Application\nName=Poczta testowa\nExec=" + skrypt.toUtf8() +
                   " %u\nMimeType=x-scheme-handler/mailto;\n");
        zapisz(k + QStringLiteral("/config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=poczta-testowa.desktop\n");
    }
    ~XdgTestowe()
    {
        for (auto it = stare_.cbegin(); it != stare_.cend(); ++it) {
            if (it.value().isNull()) qunsetenv(it.key().constData());
            else qputenv(it.key().constData(), it.value());
        }
    }

    // The "mailto:" address the handler received (empty when it never ran).
    QString otrzymane() const
    {
        QFile f(katalog_.path() + QStringLiteral("/otrzymane.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Its parts: "to", "subject", "body".
    QMap<QString, QString> czesci() const
    {
        const QUrl u(otrzymane());
        QMap<QString, QString> w;
        w.insert(QStringLiteral("to"), u.path());
        const QUrlQuery q(u);
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded)) w.insert(k, v);
        return w;
    }

private:
    void zapamietaj(const char* nazwa, const QString& wartosc)
    {
        stare_.insert(nazwa, qEnvironmentVariableIsSet(nazwa) ? qgetenv(nazwa) : QByteArray());
        if (wartosc.isNull()) qunsetenv(nazwa);
        else qputenv(nazwa, wartosc.toUtf8());
    }
    static void zapisz(const QString& plik, const QByteArray& dane)
    {
        QFile f(plik);
        if (f.open(QIODevice::WriteOnly)) f.write(dane);
    }
    QTemporaryDir katalog_;
    QMap<QByteArray, QByteArray> stare_;
};

} // namespace qor::test
