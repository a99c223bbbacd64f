#include "persistence/srodowisko.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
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

// Creates a folder once per run; path getters are called on hot paths (settings reads).
// Made once per run: the paths are asked for at every settings access, and every writer of a
// file in them makes its folder again itself when it is gone.
void Srodowisko::utworzRaz(const QString& p) const
{
    if (utworzone_.contains(p)) return;
    QDir().mkpath(p);
    utworzone_.insert(p);
}

Srodowisko::~Srodowisko()
{
    wyczyscStan();
    while (!trwale_.empty()) trwale_.pop_back();
}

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
        folderDanychInst_.clear();
        const QDir bin = QFileInfo(program).absoluteDir();
        if (bin.dirName() == QLatin1String("bin")) {
            const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/okrevia")));
            if (QFileInfo(share).isDir()) folderDanychInst_ = share;
        }
    }
    return folderDanychInst_;
}

void Srodowisko::ustawFolderProgramu(const QString& folder) { folderProgramu_ = folder; }

QString Srodowisko::folderDokumentow() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("Dokumenty"));
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (p.isEmpty()) p = QDir::homePath() + QStringLiteral("/Documents");
    utworzRaz(p);
    return p;
}

// --- shipped and written files ----------------------------------------------------------------

QString Srodowisko::folderDanych() const
{
    if (!folderDanych_.isEmpty()) {
        utworzRaz(folderDanych_);
        return folderDanych_;
    }
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("share/okrevia"));
    const QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/okrevia");
    utworzRaz(p);
    return p;
}

void Srodowisko::ustawFolderDanych(const QString& folder) { folderDanych_ = folder; }

QString Srodowisko::plikDoZapisu(const QString& nazwa) const { return folderDanych() + QLatin1Char('/') + nazwa; }

namespace {
qint64 czasPliku(const QFileInfo& fi) { return fi.lastModified().toMSecsSinceEpoch(); }
} // namespace

QString Srodowisko::plikPochodzenia() const { return folderDanych() + QStringLiteral("/.pliki-aktualizacji"); }

// One line per file the update placed: name, size and time (ms) of the shipped file of that
// name at that moment (-1 and 0 when there was none), separated by tabs.
QHash<QString, Srodowisko::Pochodzenie> Srodowisko::czytajPochodzenie() const
{
    QHash<QString, Pochodzenie> wynik;
    QFile f(plikPochodzenia());
    if (!f.open(QIODevice::ReadOnly)) return wynik;
    const QList<QByteArray> linie = f.readAll().split('\n');
    for (const QByteArray& l : linie) {
        const QList<QByteArray> pola = l.split('\t');
        if (pola.size() != 3) continue;
        wynik.insert(QString::fromUtf8(pola[0]), {pola[1].toLongLong(), pola[2].toLongLong()});
    }
    return wynik;
}

void Srodowisko::zapiszPochodzenie(const QHash<QString, Pochodzenie>& p)
{
    QByteArray b;
    QStringList nazwy = p.keys();
    nazwy.sort();
    for (const QString& n : nazwy) b += n.toUtf8() + '\t' + QByteArray::number(p[n].rozmiar) + '\t' + QByteArray::number(p[n].czas) + '\n';
    const QString plik = plikPochodzenia();
    if (b.isEmpty()) {
        QFile::remove(plik);
        return;
    }
    QSaveFile f(plik);
    if (f.open(QIODevice::WriteOnly) && f.write(b) == b.size()) f.commit();
}

QString Srodowisko::plikDoOdczytu(const QString& nazwa) const
{
    const QFileInfo uzytkownika(plikDoZapisu(nazwa));
    const QFileInfo wydania(QDir(folderProgramu()).filePath(nazwa));
    if (!uzytkownika.exists()) return wydania.exists() ? wydania.filePath() : uzytkownika.filePath();
    if (!wydania.exists() || uzytkownika.absoluteFilePath() == wydania.absoluteFilePath()) return uzytkownika.filePath();
    const auto p = czytajPochodzenie();
    const auto it = p.constFind(nazwa);
    if (it == p.cend()) return uzytkownika.filePath(); // the user's own file
    if (it->rozmiar == wydania.size() && it->czas == czasPliku(wydania)) return uzytkownika.filePath();
    // The package was upgraded since the update placed its file: the newer of the two.
    return czasPliku(wydania) > czasPliku(uzytkownika) ? wydania.filePath() : uzytkownika.filePath();
}

QString Srodowisko::sciezkaOdczytu(const QString& sciezka) const
{
    if (sciezka.isEmpty()) return sciezka;
    const QFileInfo fi(sciezka);
    if (QDir::cleanPath(fi.absolutePath()) != QDir::cleanPath(folderDanych())) return sciezka;
    return plikDoOdczytu(fi.fileName());
}

namespace {
QString rozwiazana(const QString& sciezka)
{
    // The longest part of the path that exists, with its links resolved, then the rest.
    QString p = QDir::cleanPath(QFileInfo(sciezka).absoluteFilePath());
    QString reszta;
    while (!p.isEmpty() && p != QLatin1String("/")) {
        const QString k = QFileInfo(p).canonicalFilePath();
        if (!k.isEmpty()) return QDir::cleanPath(k + reszta);
        const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
        reszta.prepend(p.mid(i));
        p = p.left(qMax<qsizetype>(i, 1));
    }
    return QDir::cleanPath(p + reszta);
}
} // namespace

bool Srodowisko::wFolderzeWydania(const QString& sciezka) const
{
    const QString wydanie = rozwiazana(folderProgramu());
    const QString p = rozwiazana(sciezka);
    if (QDir::cleanPath(wydanie) == QDir::cleanPath(rozwiazana(folderDanych()))) return false;
    return p == wydanie || p.startsWith(wydanie + QLatin1Char('/'));
}

void Srodowisko::odnotujPlikAktualizacji(const QString& sciezka)
{
    const QFileInfo fi(sciezka);
    if (QDir::cleanPath(fi.absolutePath()) != QDir::cleanPath(folderDanych())) return;
    const QFileInfo wydania(QDir(folderProgramu()).filePath(fi.fileName()));
    auto p = czytajPochodzenie();
    p.insert(fi.fileName(), wydania.exists() ? Pochodzenie{wydania.size(), czasPliku(wydania)} : Pochodzenie{});
    zapiszPochodzenie(p);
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
    const QString p = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/okrevia/tmp");
    utworzRaz(p);
    return p;
}

QString Srodowisko::folderDomowy() const
{
    if (!korzen_.isEmpty()) return wPodkatalogu(QStringLiteral("dom"));
    return QDir::homePath();
}

QString Srodowisko::folderInstalacji() const
{
    if (!korzen_.isEmpty()) return korzen_ + QStringLiteral("/opt/qor");
    return QDir::homePath() + QStringLiteral("/.local/opt/qor");
}


namespace {
QString folderDanychXdg() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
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
        else
            baza = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).isEmpty()
                       ? QDir::homePath() + QStringLiteral("/.local/share/qor/c")
                       : QDir::homePath() + QStringLiteral("/.local/share/qor/c");
        if (sciezka.at(0).toLower() != QLatin1Char('c')) baza += QLatin1Char('-') + sciezka.at(0).toLower();
        return baza + reszta;
    }
    return sciezka;
}

void Srodowisko::odnotujZapisTrwaly(const QString& plik)
{
    ++zapisyTrwale_[QDir::cleanPath(plik)];
    dopiszDoDziennika(QDir::cleanPath(plik));
    if (wFolderzeWydania(plik)) {
        // Never meant to happen: what the program ships is read-only.
        ++zapisyDoWydania_;
        dopiszDoDziennika(QStringLiteral("! zapis w folderze programu: ") + QDir::cleanPath(plik));
    }
    // A file the user saved is the user's from now on, whatever the update placed before.
    const QFileInfo fi(plik);
    if (QDir::cleanPath(fi.absolutePath()) == QDir::cleanPath(folderDanych()) && fi.fileName() != QLatin1String(".pliki-aktualizacji")) {
        auto p = czytajPochodzenie();
        if (p.remove(fi.fileName())) zapiszPochodzenie(p);
    }
}

int Srodowisko::liczbaZapisowTrwalych(const QString& plik) const
{
    if (!plik.isEmpty()) return zapisyTrwale_.value(QDir::cleanPath(plik));
    int n = 0;
    for (int v : zapisyTrwale_) n += v;
    return n;
}

void Srodowisko::wyzerujLicznikZapisow() { zapisyTrwale_.clear(); }

void Srodowisko::wyczyscStan()
{
    std::vector<StanModulu> stare;
    {
        std::lock_guard<std::recursive_mutex> blokada(blokadaStanow_);
        stare.swap(stany_);
    }
    while (!stare.empty()) stare.pop_back(); // the last made goes first, as statics would
}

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
