#pragma once
// What the installer and uninstaller tests share: a source folder (a CD-ROM, or the folder of a
// downloaded update) made of the small test programs and some data files, and running
// desktop-file-validate on a desktop entry.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "persistence/srodowisko.h"

namespace qor::test {

inline QString ProgramTestowy(const QString& folder, const QString& nazwa)
{
    return QStringLiteral(OKREVIA_BIN_DIR "/programy_testowe/") + folder + QLatin1Char('/') + nazwa;
}

inline bool Kopiuj(const QString& z, const QString& do_)
{
    QDir().mkpath(QFileInfo(do_).absolutePath());
    QFile::remove(do_);
    return QFile::copy(z, do_);
}

inline bool ZapiszTekst(const QString& plik, const QByteArray& tresc)
{
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QFile f(plik);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tresc) == tresc.size();
}

inline QByteArray Tresc(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source folder: programs alfa (new version), beta, gamma, usuwator, obcy (another maker),
// bezuwag (no release date); data files; a font; a file no mask takes.
inline QString UtworzZrodlo(const QString& folder)
{
    for (const QString& p : {QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("usuwator"),
                             QStringLiteral("obcy"), QStringLiteral("bezuwag")})
        Kopiuj(ProgramTestowy(QStringLiteral("nowe"), p), folder + QLatin1Char('/') + p);
    ZapiszTekst(folder + QStringLiteral("/Kontrahenci.dat"), QByteArray("dane kontrahentow"));
    ZapiszTekst(folder + QStringLiteral("/Opis.TXT"), QByteArray("opis"));
    ZapiszTekst(folder + QStringLiteral("/pomoc.html"), QByteArray("<html></html>"));
    ZapiszTekst(folder + QStringLiteral("/zostaje.bin"), QByteArray("nie kopiuj"));
    ZapiszTekst(folder + QStringLiteral("/tahoma.ttf"), QByteArray("czcionka"));
    return folder + QLatin1Char('/');
}

// desktop-file-validate's verdict: empty when the entry is valid, else what it printed.
inline QString BledyWpisu(const QString& plik)
{
    QProcess p;
    p.start(QStringLiteral("desktop-file-validate"), {plik});
    if (!p.waitForFinished(60000)) return QStringLiteral("desktop-file-validate nie zakończył pracy");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace qor::test
