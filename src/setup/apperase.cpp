#include "setup/apperase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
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

QString TAppEraser::TekstSkryptu(const QString& folder, const QStringList& nazwy, bool usunFolder,
                                 const QString& nazwaSkryptu, pid_t proces)
{
    const QFileInfo fi(folder);
    QStringList l;
    l << QStringLiteral("#!/bin/sh")
      << QStringLiteral("# Written by the uninstaller: removes the files of a program once it has ended.")
      << QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 0.2; done").arg(proces)
      << QStringLiteral("cd ") + CytatPowloki(fi.fileName()) + QStringLiteral(" || exit 1");
    for (const QString& n : nazwy) {
        const QString c = CytatPowloki(n);
        l << QStringLiteral("if [ -f %1 ] || [ -L %1 ]; then rm -f -- %1; fi").arg(c);
    }
    l << QStringLiteral("cd ..");
    if (usunFolder) l << QStringLiteral("rmdir -- ") + CytatPowloki(fi.fileName()) + QStringLiteral(" 2>/dev/null");
    l << QStringLiteral("rm -f -- ") + CytatPowloki(nazwaSkryptu);
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool TAppEraser::UsunTeraz()
{
    try {
        QString sciezka = Path;
        if (sciezka.isEmpty()) return false;
        if (sciezka.compare(QLatin1String("*apppath*"), Qt::CaseInsensitive) == 0) sciezka = srodowisko().folderProgramu();
        const QString folder = QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
        const QFileInfo fiFolderu(folder);
        if (!fiFolderu.isDir() || fiFolderu.isSymLink() || Files.isEmpty()) return false;
        QDir rodzic(folder);
        if (!rodzic.cdUp() || rodzic.absolutePath() == folder) return false;

        // Only names whose files exist in the folder get a line.
        QStringList nazwy;
        for (const QString& wpis : Files) {
            QString n = wpis;
            if (n.compare(QLatin1String("*appname*"), Qt::CaseInsensitive) == 0)
                n = QFileInfo(srodowisko().plikProgramu()).fileName();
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
            for (int i = 0; i < 8; ++i)
                nazwaSkryptu += QLatin1Char(znaki[QRandomGenerator::global()->bounded(36)]);
            nazwaSkryptu += QStringLiteral(".sh");
            plik = rodzic.absoluteFilePath(nazwaSkryptu);
        } while (QFileInfo::exists(plik) || QFileInfo(plik).isSymLink());

        const pid_t proces = Proces > 0 ? Proces : ::getpid();
        const QByteArray tekst = TekstSkryptu(folder, nazwy, DelPathIfEmpty, nazwaSkryptu, proces).toUtf8();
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
