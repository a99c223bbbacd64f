#include "app/zamiana_plikow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/dziennik.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"

namespace qor {
namespace {

const QString kPrzygotowanie = QStringLiteral("przygotowanie");
const QString kZatwierdzony = QStringLiteral("zatwierdzony");
// The registry value of the current data set (app/zestawy.h).
const char* const kKluczZestawu = "Software\\QOR\\- Ścieżki";

QString plikBlokady() { return QDir(srodowisko().folderKonfiguracji()).filePath(QStringLiteral("zamiana-plikow.blokada")); }

QString opis(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The lock of replacements; -1 when another process holds it (or it cannot be made).
int wezBlokade(QString* blad)
{
    QDir().mkpath(srodowisko().folderKonfiguracji());
    const int fd = ::open(QFile::encodeName(plikBlokady()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (blad) *blad = QStringLiteral("Nie mogę utworzyć pliku blokady %1: %2").arg(plikBlokady(), opis(errno));
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        if (blad) *blad = QStringLiteral("Inny program właśnie zmienia zestaw danych. Spróbuj ponownie za chwilę.");
        return -1;
    }
    return fd;
}

void zwolnijBlokade(int& fd)
{
    if (fd < 0) return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

void synchronizujFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes a file unless a running process holds it locked (a save in progress) or it changed at
// or after `przed`. True when it is gone.
bool usunNieuzywany(const QString& plik, qint64 przedMs)
{
    const QByteArray p = QFile::encodeName(plik);
    const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool usuniety = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000 < przedMs &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        usuniety = ::unlink(p.constData()) == 0;
    ::close(fd);
    return usuniety;
}

// The names in a folder that begin with a dot and are not folders, in the order the folder gives
// them: every file a replacement leaves behind is hidden, so the rest of the folder (the shipped
// folder holds many files) is neither looked at nor sorted.
QStringList ukryteNazwy(const QString& folder)
{
    QStringList w;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) return w;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.' || e->d_type == DT_DIR) continue;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        w.append(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    return w;
}

// A temporary file of the journal and whatever was made from its name (an extraction's own
// temporary file next to it).
int usunTymczasowy(const QString& tymczasowy)
{
    int ile = 0;
    const QFileInfo fi(tymczasowy);
    if (::unlink(QFile::encodeName(tymczasowy).constData()) == 0) ++ile;
    QDir d(fi.absolutePath());
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n != fi.fileName() && n.contains(fi.fileName()) && ::unlink(QFile::encodeName(d.filePath(n)).constData()) == 0) ++ile;
    return ile;
}

struct Dziennik {
    QString stan, zestaw;
    QList<QPair<QString, QString>> pary; // temporary file, target
};

bool czytajDziennik(Dziennik& d)
{
    const auto dane = CzytajZwyklyPlik(PlikDziennikaZamiany());
    if (!dane) return false;
    const QJsonObject o = QJsonDocument::fromJson(*dane).object();
    d.stan = o.value(QStringLiteral("stan")).toString();
    d.zestaw = o.value(QStringLiteral("zestaw")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("pliki")).toArray()) {
        const QJsonObject p = v.toObject();
        const QString t = p.value(QStringLiteral("tymczasowy")).toString(), c = p.value(QStringLiteral("cel")).toString();
        // Only a pair of one folder, the temporary name made from the target's: a journal
        // changed by hand never renames anything elsewhere.
        const QFileInfo ft(t), fc(c);
        if (t.isEmpty() || c.isEmpty() || ft.absolutePath() != fc.absolutePath() ||
            !ft.fileName().startsWith(QLatin1Char('.') + fc.fileName() + QStringLiteral(".zestaw-")))
            continue;
        d.pary.append({t, c});
    }
    return true;
}

// Under the lock: finishes a committed replacement, rolls back any other.
void napraw(WynikNaprawyZamiany& w)
{
    Dziennik d;
    if (!QFileInfo::exists(PlikDziennikaZamiany())) return;
    if (!czytajDziennik(d)) return;
    if (d.stan == kZatwierdzony) {
        QSet<QString> foldery;
        bool wszystkie = true;
        for (const auto& [t, c] : d.pary) {
            if (!QFileInfo::exists(t)) continue; // renamed before the kill
            if (::rename(QFile::encodeName(t).constData(), QFile::encodeName(c).constData()) != 0) {
                wszystkie = false;
                LogEvent(QStringLiteral("CABBER: nie udało się dokończyć zamiany pliku ") + c + QStringLiteral(": ") + opis(errno));
                continue;
            }
            foldery.insert(QFileInfo(c).absolutePath());
        }
        for (const QString& f : foldery) synchronizujFolder(f);
        if (!wszystkie) return; // the journal stays for the next start
        if (!d.zestaw.isEmpty())
            Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(kKluczZestawu), QStringLiteral("Zestaw danych"), d.zestaw);
        w.dokonczona = true;
        w.zestaw = d.zestaw;
        LogEvent(QStringLiteral("CABBER: dokończono przerwane otwieranie zestawu danych ") + d.zestaw);
    } else {
        for (const auto& pt : d.pary) w.usunieteTymczasowe += usunTymczasowy(pt.first);
        w.wycofana = true;
        LogEvent(QStringLiteral("CABBER: wycofano przerwane otwieranie zestawu danych ") + d.zestaw);
    }
    QFile::remove(PlikDziennikaZamiany());
    synchronizujFolder(QFileInfo(PlikDziennikaZamiany()).absolutePath());
}

QString lokalna(const QString& p)
{
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) return srodowisko().sciezkaWindows(p);
    return QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QStringList folderyDanych()
{
    QStringList w;
    auto dodaj = [&](const QString& f) {
        if (f.isEmpty()) return;
        const QString c = QDir::cleanPath(QFileInfo(f).absoluteFilePath());
        if (!w.contains(c) && QFileInfo(c).isDir()) w.append(c);
    };
    dodaj(srodowisko().folderProgramu());
    dodaj(DataFolder());
    for (int k = 0; k < LiczbaRodzajow; ++k) {
        if (!DataPaths().value(k).isEmpty()) dodaj(QFileInfo(DataPaths().value(k)).absolutePath());
        for (const KorzenRejestru r : {KorzenRejestru::Maszyna, KorzenRejestru::Uzytkownik}) {
            const QString p = Rejestr::CzytajWartosc(r, QString::fromUtf8(KluczSciezek), NazwaWartosciRodzaju(k));
            if (!p.isEmpty()) dodaj(QFileInfo(lokalna(p)).absolutePath());
        }
    }
    return w;
}

} // namespace

QString PlikDziennikaZamiany() { return QDir(srodowisko().folderKonfiguracji()).filePath(QStringLiteral("zamiana-plikow.dziennik")); }

ZamianaPlikow::ZamianaPlikow() = default;

ZamianaPlikow::~ZamianaPlikow()
{
    if (!zatwierdzony_) porzuc();
    zwolnijBlokade(blokada_);
}

QString ZamianaPlikow::dodaj(const QString& cel)
{
    const QFileInfo fi(cel);
    const QString t = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".zestaw-") +
                      QString::number(QRandomGenerator::global()->generate64() | (quint64(1) << 62), 36);
    pary_.append({t, fi.absoluteFilePath()});
    return t;
}

bool ZamianaPlikow::zapiszDziennik(const QString& stan, QString* blad)
{
    QJsonArray pliki;
    for (const Para& p : pary_) pliki.append(QJsonObject{{QStringLiteral("tymczasowy"), p.tymczasowy}, {QStringLiteral("cel"), p.cel}});
    const QJsonObject o{{QStringLiteral("stan"), stan},
                        {QStringLiteral("zestaw"), zestaw_},
                        {QStringLiteral("proces"), qint64(::getpid())},
                        {QStringLiteral("czas"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                        {QStringLiteral("pliki"), pliki}};
    QString b;
    if (!ZapiszCalyPlik(PlikDziennikaZamiany(), QJsonDocument(o).toJson(), &b)) {
        if (blad) *blad = QStringLiteral("Nie mogę zapisać dziennika zmiany plików %1: %2").arg(PlikDziennikaZamiany(), b);
        return false;
    }
    return true;
}

bool ZamianaPlikow::przygotuj(const QString& zestaw, QString* blad)
{
    zestaw_ = zestaw;
    if (blokada_ < 0) {
        blokada_ = wezBlokade(blad);
        if (blokada_ < 0) return false;
        // What a killed replacement left is finished or rolled back before a new one begins.
        WynikNaprawyZamiany w;
        napraw(w);
        if (QFileInfo::exists(PlikDziennikaZamiany())) {
            if (blad)
                *blad = QStringLiteral("Nie udało się dokończyć poprzedniej zmiany zestawu danych (dziennik %1).")
                            .arg(PlikDziennikaZamiany());
            zwolnijBlokade(blokada_);
            return false;
        }
    }
    if (!zapiszDziennik(kPrzygotowanie, blad)) return false;
    przygotowany_ = true;
    return true;
}

bool ZamianaPlikow::utrwal(QString* blad)
{
    for (const Para& p : pary_) {
        const int fd = ::open(QFile::encodeName(p.tymczasowy).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int e = errno;
            if (fd >= 0) ::close(fd);
            if (blad) *blad = QStringLiteral("Błąd zapisu pliku \"%1\": %2").arg(p.cel, opis(e));
            return false;
        }
        ::close(fd);
    }
    return true;
}

bool ZamianaPlikow::zatwierdz(QString* blad)
{
    if (!przygotowany_) {
        if (blad) *blad = QStringLiteral("Zmiana plików nie została przygotowana.");
        return false;
    }
    QSet<QString> foldery;
    for (const Para& p : pary_) foldery.insert(QFileInfo(p.cel).absolutePath());
    for (const QString& f : foldery) synchronizujFolder(f); // the temporary files' names on disk
    if (!zapiszDziennik(kZatwierdzony, blad)) return false;
    zatwierdzony_ = true; // from here on the new files win, at the next start too
    for (const Para& p : pary_) {
        if (::rename(QFile::encodeName(p.tymczasowy).constData(), QFile::encodeName(p.cel).constData()) != 0) {
            if (blad)
                *blad = QStringLiteral(
                            "Nie udało się zastąpić pliku %1: %2. Zmiana zostanie dokończona przy następnym uruchomieniu programu.")
                            .arg(p.cel, opis(errno));
            return false;
        }
    }
    for (const QString& f : foldery) synchronizujFolder(f);
    QFile::remove(PlikDziennikaZamiany());
    synchronizujFolder(QFileInfo(PlikDziennikaZamiany()).absolutePath());
    return true;
}

void ZamianaPlikow::porzuc()
{
    for (const Para& p : pary_) usunTymczasowy(p.tymczasowy);
    if (przygotowany_) QFile::remove(PlikDziennikaZamiany());
    przygotowany_ = false;
}

WynikNaprawyZamiany DokonczPrzerwaneZamiany(const QStringList& folderyDane)
{
    WynikNaprawyZamiany w;
    const qint64 teraz = QDateTime::currentMSecsSinceEpoch();
    int blokada = -1;
    // Another process replacing files right now holds the lock: its journal and temporary files
    // are left alone.
    if (QFileInfo::exists(PlikDziennikaZamiany()) || QFileInfo::exists(plikBlokady())) blokada = wezBlokade(nullptr);
    if (blokada >= 0) napraw(w);
    static const QRegularExpression zapis(QStringLiteral("^\\..+\\.zapis-[A-Za-z0-9]+$"));
    for (const QString& f : folderyDane.isEmpty() ? folderyDanych() : folderyDane) {
        const QDir d(f);
        for (const QString& n : ukryteNazwy(f)) {
            // A replacement's file without a journal (and what was made from its name) only while
            // no replacement runs.
            if ((zapis.match(n).hasMatch() || (blokada >= 0 && n.contains(QStringLiteral(".zestaw-")))) &&
                usunNieuzywany(d.filePath(n), teraz))
                ++w.usunieteTymczasowe;
        }
    }
    zwolnijBlokade(blokada);
    return w;
}

} // namespace qor
