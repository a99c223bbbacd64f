#include "persistence/srodowisko.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <unistd.h>

namespace qor {

Srodowisko& Srodowisko::instancja()
{
    static Srodowisko s;
    return s;
}

Srodowisko::Srodowisko()
{
    korzen_ = qEnvironmentVariable("QOR_ROOT");
    if (!korzen_.isEmpty()) QDir().mkpath(korzen_);
}

void Srodowisko::ustawKorzen(const QString& korzen)
{
    korzen_ = korzen;
    if (!korzen_.isEmpty()) QDir().mkpath(korzen_);
}

namespace {
// Creates a folder once per run; path getters are called on hot paths (settings reads).
// Made once per run: the paths are asked for at every settings access, and every writer of a
// file in them makes its folder again itself when it is gone.
void utworzRaz(const QString& p)
{
    static QSet<QString> utworzone;
    if (utworzone.contains(p)) return;
    QDir().mkpath(p);
    utworzone.insert(p);
}
} // namespace

QString Srodowisko::wPodkatalogu(const QString& nazwa) const
{
    const QString p = korzen_ + QLatin1Char('/') + nazwa;
    utworzRaz(p);
    return p;
}

QString Srodowisko::plikProgramu() const
{
    if (!plikProgramu_.isEmpty()) return plikProgramu_;
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void Srodowisko::ustawPlikProgramu(const QString& plik) { plikProgramu_ = plik; }

QString Srodowisko::folderProgramu() const
{
    if (!folderProgramu_.isEmpty()) return folderProgramu_;
    const QString env = qEnvironmentVariable("QOR_PROGRAM_DIR");
    if (!env.isEmpty()) return env;
    const QString zainstalowany = folderDanychInstalacji();
    if (!zainstalowany.isEmpty()) return zainstalowany;
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("program"));
    return QFileInfo(plikProgramu()).absolutePath();
}

QString Srodowisko::folderDanychInstalacji() const
{
    const QString program = plikProgramu();
    if (program != programDanych_) {
        programDanych_ = program;
        folderDanych_.clear();
        const QDir bin = QFileInfo(program).absoluteDir();
        if (bin.dirName() == QLatin1String("bin")) {
            const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/okrevia")));
            if (QFileInfo(share).isDir()) folderDanych_ = share;
        }
    }
    return folderDanych_;
}

void Srodowisko::ustawFolderProgramu(const QString& folder) { folderProgramu_ = folder; }

QString Srodowisko::folderDokumentow() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("Dokumenty"));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Srodowisko::folderPulpitu() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("Pulpit"));
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString Srodowisko::folderKonfiguracji() const
{
    QString p;
    if (!korzen_.isEmpty()) p = korzen_ + QStringLiteral("/config/qor");
    else p = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qor");
    utworzRaz(p);
    return p;
}

QString Srodowisko::plikUstawien() const { return folderKonfiguracji() + QStringLiteral("/qor.ini"); }
QString Srodowisko::plikRejestruUzytkownika() const { return folderKonfiguracji() + QStringLiteral("/rejestr-uzytkownika.ini"); }
QString Srodowisko::plikRejestruMaszyny() const { return folderKonfiguracji() + QStringLiteral("/rejestr-maszyny.ini"); }

QString Srodowisko::folderUruchomieniowy() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("run"));
    QString p = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (p.isEmpty()) p = QDir::tempPath();
    return p;
}

QString Srodowisko::folderTymczasowy() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("tmp"));
    return QDir::tempPath();
}

QString Srodowisko::folderDomowy() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("dom"));
    return QDir::homePath();
}

QString Srodowisko::folderInstalacji() const
{
    if (!korzen_.isEmpty()) return korzen_ + QStringLiteral("/opt/qor");
    if (::geteuid() == 0) return QStringLiteral("/opt/qor");
    return QDir::homePath() + QStringLiteral("/.local/opt/qor");
}

namespace {
QString folderDanychXdg()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
} // namespace

QString Srodowisko::folderMenu() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("applications"));
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString Srodowisko::folderKosza() const
{
    if (!korzen_.isEmpty()) return korzen_ + QStringLiteral("/Trash");
    return folderDanychXdg() + QStringLiteral("/Trash");
}

QString Srodowisko::folderUkladuMenu() const
{
    if (!korzen_.isEmpty()) return korzen_ + QStringLiteral("/config/menus");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/menus");
}

QString Srodowisko::folderKatalogowMenu() const
{
    if (!korzen_.isEmpty()) return korzen_ + QStringLiteral("/desktop-directories");
    return folderDanychXdg() + QStringLiteral("/desktop-directories");
}

QString Srodowisko::sciezkaWindows(const QString& sciezka) const
{
    if (sciezka.size() >= 2 && sciezka.at(1) == QLatin1Char(':') && sciezka.at(0).isLetter()) {
        QString reszta = sciezka.mid(2);
        reszta.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!reszta.startsWith(QLatin1Char('/'))) reszta.prepend(QLatin1Char('/'));
        QString baza;
        if (!korzen_.isEmpty()) baza = korzen_ + QStringLiteral("/c");
        else baza = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).isEmpty()
                        ? QDir::homePath() + QStringLiteral("/.local/share/qor/c")
                        : QDir::homePath() + QStringLiteral("/.local/share/qor/c");
        if (sciezka.at(0).toLower() != QLatin1Char('c'))
            baza += QLatin1Char('-') + sciezka.at(0).toLower();
        return baza + reszta;
    }
    return sciezka;
}

void Srodowisko::odnotujZapisTrwaly(const QString& plik)
{
    ++zapisyTrwale_[QDir::cleanPath(plik)];
    dopiszDoDziennika(QDir::cleanPath(plik));
}

int Srodowisko::liczbaZapisowTrwalych(const QString& plik) const
{
    if (!plik.isEmpty()) return zapisyTrwale_.value(QDir::cleanPath(plik));
    int n = 0;
    for (int v : zapisyTrwale_) n += v;
    return n;
}

void Srodowisko::wyzerujLicznikZapisow() { zapisyTrwale_.clear(); }

void Srodowisko::odnotujEtap(const QString& etap) { dopiszDoDziennika(QStringLiteral("# ") + etap); }

void Srodowisko::dopiszDoDziennika(const QString& linia)
{
    const QByteArray plik = qgetenv("QOR_DZIENNIK_ZAPISOW");
    if (plik.isEmpty()) return;
    const int fd = ::open(plik.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const QByteArray b = linia.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t w = ::write(fd, b.constData(), size_t(b.size()));
    ::close(fd);
}

} // namespace qor
