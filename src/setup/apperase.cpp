#include "setup/apperase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/srodowisko.h"
#include "persistence/zapis.h"

namespace qor::setup {

QString CytatPowloki(const QString& tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

TAppEraser::TAppEraser() = default;

TAppEraser::~TAppEraser()
{
    if (AutoActive) UsunTeraz();
}

QString TozsamoscFolderu(const QString& folder)
{
    // Opened without following a link: a link in the folder's place has no identity here.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return QString();
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    return ok ? QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino)) : QString();
}

QString TAppEraser::TekstSkryptu(const QString& folder, const QStringList& nazwy, bool usunFolder, const QString& nazwaSkryptu,
                                 pid_t proces, const QString& tozsamosc, const QStringList& pusteFoldery)
{
    const QFileInfo fi(folder);
    const QString id = tozsamosc.isEmpty() ? TozsamoscFolderu(folder) : tozsamosc;
    const QString liscie = CytatPowloki(fi.fileName());
    const QString skrypt = CytatPowloki(nazwaSkryptu);
    QStringList l;
    l << QStringLiteral("#!/bin/sh") << QStringLiteral("# Written by the uninstaller: removes the files of a program once it has ended.")
      << QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 0.2; done").arg(proces)
      // The folder must still be the one the eraser was given: a link put in its place, or
      // another folder under its name, and nothing is deleted.
      << QStringLiteral("if [ -L %1 ]; then rm -f -- %2; exit 1; fi").arg(liscie, skrypt)
      // Inside, every name is taken relative to the folder entered (the working folder is a
      // handle on it), checked to be that very folder first.
      << QStringLiteral("( cd -P -- %1 || exit 1").arg(liscie)
      << QStringLiteral("  [ \"$(stat -c %d:%i .)\" = %1 ] || exit 1").arg(CytatPowloki(id));
    for (const QString& n : nazwy) {
        const QString c = CytatPowloki(n);
        l << QStringLiteral("  if [ -f %1 ] || [ -L %1 ]; then rm -f -- %1; fi").arg(c);
    }
    l << QStringLiteral(") || { rm -f -- %1; exit 1; }").arg(skrypt);
    if (usunFolder)
        l << QStringLiteral("if [ ! -L %1 ] && [ \"$(stat -c %d:%i %1 2>/dev/null)\" = %2 ]; then rmdir -- %1 2>/dev/null; fi")
                 .arg(liscie, CytatPowloki(id));
    l << QStringLiteral("rm -f -- ") + skrypt;
    // After the script itself, which lies in the first of them (the shell reads on from its
    // open file); rmdir removes only an empty folder and never follows a link.
    for (const QString& f : pusteFoldery) l << QStringLiteral("rmdir -- %1 2>/dev/null").arg(CytatPowloki(f));
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool TAppEraser::UsunTeraz()
{
    try {
        QString sciezka = Path;
        if (sciezka.isEmpty()) return false;
        // The folder of the running program file (for an installed program its bin/, not the
        // shipped data folder).
        if (sciezka.compare(QLatin1String("*apppath*"), Qt::CaseInsensitive) == 0)
            sciezka = QFileInfo(srodowisko().plikProgramu()).absolutePath();
        const QString folder = QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
        const QFileInfo fiFolderu(folder);
        if (!fiFolderu.isDir() || fiFolderu.isSymLink() || Files.isEmpty()) return false;
        const QString tozsamosc = TozsamoscFolderu(folder);
        if (tozsamosc.isEmpty()) return false;
        QDir rodzic(folder);
        if (!rodzic.cdUp() || rodzic.absolutePath() == folder) return false;

        // Only names whose files exist in the folder get a line.
        QStringList nazwy;
        for (const QString& wpis : Files) {
            QString n = wpis;
            if (n.compare(QLatin1String("*appname*"), Qt::CaseInsensitive) == 0) n = QFileInfo(srodowisko().plikProgramu()).fileName();
            n = QFileInfo(n).fileName();
            if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) continue;
            const QFileInfo f(folder + QLatin1Char('/') + n);
            if ((f.isFile() || f.isSymLink()) && !nazwy.contains(n)) nazwy << n;
        }
        if (nazwy.isEmpty()) return false;

        // A name that is not taken yet in the parent folder.
        static const char znaki[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        QString nazwaSkryptu, plik;
        do {
            nazwaSkryptu.clear();
            for (int i = 0; i < 8; ++i) nazwaSkryptu += QLatin1Char(znaki[QRandomGenerator::global()->bounded(36)]);
            nazwaSkryptu += QStringLiteral(".sh");
            plik = rodzic.absoluteFilePath(nazwaSkryptu);
        } while (QFileInfo::exists(plik) || QFileInfo(plik).isSymLink());

        const pid_t proces = Proces > 0 ? Proces : ::getpid();
        const QByteArray tekst = TekstSkryptu(folder, nazwy, DelPathIfEmpty, nazwaSkryptu, proces, tozsamosc, PusteFoldery).toUtf8();
        if (!ZapiszCalyPlik(plik, tekst)) return false;
        skrypt_ = plik;
        QProcess p;
        p.setProgram(QStringLiteral("/bin/sh"));
        p.setArguments({nazwaSkryptu});
        p.setWorkingDirectory(rodzic.absolutePath());
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        return p.startDetached();
    } catch (...) {
        return false;
    }
}

} // namespace qor::setup
