#include "persistence/zapis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

#include "persistence/komunikaty.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pamiec_rekordow.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/strumien.h"
#include "persistence/zegar.h"
#include "persistence/dziennik.h"
#include "persistence/opis_bledu.h"

namespace qor {
namespace {

struct StanZapisu {
    std::function<void(const QString&)> akcjaMalejKopii; // the small copy before a replacement
};
std::function<void(const QString&)>& akcjaMalejKopii() { return srodowisko().stan<StanZapisu>().akcjaMalejKopii; }

QString opisBledu(int e) { return OpisBleduSystemu(e); }

// A Qt error text (which holds the system's English reason) with the reason in Polish.
QString poPolsku(QString tekst)
{
    for (int e :
         {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, EIO, ENOENT, ENOTDIR, EISDIR, ENAMETOOLONG, EMFILE, ENFILE, EBUSY, ETXTBSY}) {
        const QString systemowy = QString::fromLocal8Bit(std::strerror(e));
        if (tekst.contains(systemowy)) return tekst.replace(systemowy, opisBledu(e));
    }
    return tekst;
}

bool zapiszWszystko(int fd, const char* dane, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, dane, size_t(qMin<qint64>(n, 1 << 30)));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {
            errno = EIO;
            return false;
        }
        dane += w;
        n -= w;
    }
    return true;
}

void synchronizujFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

double dataPliku(const QFileInfo& fi) { return DataNaLiczbe(fi.lastModified()); }

QString folderPliku(const QString& p)
{
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : p.left(i);
}
QString nazwaPliku(const QString& p)
{
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? p : p.mid(i + 1);
}

// The moment this process started, from the kernel's start time of the process (clock ticks
// after boot) and the boot time, less two seconds for the rounding of both: temporary files last
// changed before it cannot belong to a save of this run.
struct timespec poczatekProcesu()
{
    static const struct timespec t = [] {
        struct timespec w {};
        ::clock_gettime(CLOCK_REALTIME, &w);
        QFile stat(QStringLiteral("/proc/self/stat")), system(QStringLiteral("/proc/stat"));
        if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly)) return w;
        const QByteArray s = stat.readAll();
        const qsizetype nawias = s.lastIndexOf(')'); // the program name may hold spaces
        if (nawias < 0) return w;
        const QList<QByteArray> pola = s.mid(nawias + 2).split(' ');
        if (pola.size() < 20) return w;
        const qint64 tykniecia = pola.at(19).toLongLong(); // field 22: start time
        qint64 rozruch = -1;
        for (const QByteArray& linia : system.readAll().split('\n'))
            if (linia.startsWith("btime ")) rozruch = linia.mid(6).trimmed().toLongLong();
        const long naSekunde = ::sysconf(_SC_CLK_TCK);
        if (rozruch <= 0 || naSekunde <= 0) return w;
        w.tv_sec = time_t(rozruch + tykniecia / naSekunde - 2);
        w.tv_nsec = 0;
        return w;
    }();
    return t;
}

bool wczesniej(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes the temporary files that killed saves of `nazwa` left behind (".<name>.zapis-XXXXXX"):
// only those last changed before this process started and not locked by a save still running.
void usunPozostalosciZapisow(const QString& folder, const QString& nazwa)
{
    const QString przedrostek = QLatin1Char('.') + nazwa + QStringLiteral(".zapis-");
    QDir d(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList kandydaci = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& k : kandydaci) {
        if (k.size() != przedrostek.size() + 6 || !k.startsWith(przedrostek)) continue;
        const QByteArray p = QFile::encodeName(d.filePath(k));
        const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && wczesniej(st.st_mtim, poczatekProcesu()) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(p.constData());
        ::close(fd);
    }
}

} // namespace

bool OtworzZwyklyDoOdczytu(QFile& f, const QString& plik, QString* blad)
{
    auto porazka = [&](const QString& tekst) {
        if (blad) *blad = tekst;
        return false;
    };
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one for ever.
    const int fd = ::open(QFile::encodeName(plik).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return porazka(opisBledu(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return porazka(folder ? QStringLiteral("to jest folder, a nie plik")
                              : QStringLiteral("to nie jest zwykły plik (potok, urządzenie albo gniazdo)"));
    }
    const int flagi = ::fcntl(fd, F_GETFL);
    if (flagi >= 0) ::fcntl(fd, F_SETFL, flagi & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return porazka(poPolsku(f.errorString()));
    }
    return true;
}

std::optional<QByteArray> CzytajZwyklyPlik(const QString& plik, QString* blad)
{
    QFile f;
    if (!OtworzZwyklyDoOdczytu(f, plik, blad)) return std::nullopt;
    QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (blad) *blad = poPolsku(f.errorString());
        return std::nullopt;
    }
    return dane;
}

void UstawAkcjeMalejKopii(std::function<void(const QString&)> akcja) { akcjaMalejKopii() = std::move(akcja); }

namespace {
// A device, FIFO or socket in the target's place is never replaced: the rename would swap it for
// a file (a program run by root would replace "/dev/full" or "/dev/null"), and writing into it
// would reach no file at all.
bool celNieJestZwyklymPlikiem(const QString& sciezka)
{
    struct stat st {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}
const char* const kNieZwykly = "to nie jest zwykły plik (urządzenie, potok albo gniazdo)";
} // namespace

bool ZapiszCalyPlik(const QString& sciezka, QByteArrayView dane, QString* blad, Trwalosc trwalosc)
{
    if (celNieJestZwyklymPlikiem(sciezka)) {
        if (blad) *blad = QString::fromUtf8(kNieZwykly);
        return false;
    }
    if (trwalosc == Trwalosc::BezSynchronizacji) {
        // The same replacement without waiting for the disk: a temporary file in the folder,
        // written whole, renamed over the target.
        const QByteArray cel = QFile::encodeName(sciezka);
        QByteArray wzor = cel + ".zapis-XXXXXX";
        const int fd = ::mkostemp(wzor.data(), O_CLOEXEC);
        if (fd < 0) {
            if (blad) *blad = opisBledu(errno);
            return false;
        }
        struct stat st {};
        const mode_t maska = ::umask(0);
        ::umask(maska);
        ::fchmod(fd, ::stat(cel.constData(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~maska));
        const bool zapisano = zapiszWszystko(fd, dane.data(), dane.size());
        const int e = errno;
        if (::close(fd) != 0 || !zapisano || ::rename(wzor.constData(), cel.constData()) != 0) {
            if (blad) *blad = opisBledu(zapisano ? errno : e);
            ::unlink(wzor.constData());
            return false;
        }
        return true;
    }
    QSaveFile f(sciezka);
    // flush() before commit(): a write cut short by a full disk shows only there, and commit()
    // would otherwise put the shortened file in place.
    errno = 0;
    if (f.open(QIODevice::WriteOnly) && f.write(dane.data(), dane.size()) == dane.size() && f.flush() && f.commit()) {
        srodowisko().odnotujZapisTrwaly(sciezka); // commit syncs the file before the rename
        return true;
    }
    const int e = errno;
    if (blad) {
        // Qt says "Unknown error" for a write cut short: the system's reason when there is one.
        *blad = poPolsku(f.errorString());
        if (e != 0 && (blad->isEmpty() || blad->contains(QLatin1String("Unknown error")))) *blad = opisBledu(e);
    }
    return false;
}

bool ZapiszPlikBezpiecznie(const QString& sciezka, QByteArrayView dane, QString* blad)
{
    return ZapiszPlikBezpiecznie(
        sciezka, [dane](const PiszCzesc& pisz) { return pisz(dane); }, blad);
}

bool ZapiszPlikBezpiecznie(const QString& sciezka, const std::function<bool(const PiszCzesc& pisz)>& wypelnij, QString* blad)
{
    auto porazka = [&](const QString& tekst) {
        if (blad) *blad = tekst;
        return false;
    };
    if (sciezka.isEmpty()) return porazka(QStringLiteral("Nie podano nazwy pliku."));
    QFileInfo fi(sciezka);
    // A link is followed: the file it points at is replaced, the link stays.
    QString cel = fi.absoluteFilePath();
    if (fi.isSymLink()) {
        const QString c = fi.symLinkTarget();
        if (!c.isEmpty()) cel = c;
        fi = QFileInfo(cel);
    }
    if (fi.isDir()) return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\": to jest folder.").arg(sciezka));
    if (celNieJestZwyklymPlikiem(cel))
        return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\": %2.").arg(sciezka, QString::fromUtf8(kNieZwykly)));
    const QByteArray celN = QFile::encodeName(cel);
    struct stat st {};
    const bool istnieje = ::stat(celN.constData(), &st) == 0;
    // A file without its owner's write permission is read-only, even for a user who could
    // replace it anyway.
    if (istnieje && (!(st.st_mode & S_IWUSR) || ::access(celN.constData(), W_OK) != 0))
        return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\". Plik jest tylko do odczytu.").arg(sciezka));

    const QString folder = folderPliku(cel);
    const QByteArray folderN = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    QByteArray wzor = QFile::encodeName((folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QLatin1Char('.') + nazwaPliku(cel) +
                                        QStringLiteral(".zapis-XXXXXX"));
    usunPozostalosciZapisow(folder, nazwaPliku(cel));
    const int fd = ::mkostemp(wzor.data(), O_CLOEXEC);
    if (fd < 0) return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\": %2").arg(sciezka, opisBledu(errno)));
    // Locked while it is written: a save of the same file by another process leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto sprzatnij = [&](int e) {
        ::close(fd);
        ::unlink(wzor.constData());
        return porazka(QStringLiteral("Błąd zapisu pliku \"%1\": %2").arg(sciezka, opisBledu(e)));
    };
    // The new file keeps the permissions of the one it replaces; a new file gets the usual ones.
    mode_t tryb;
    if (istnieje) {
        tryb = st.st_mode & 07777;
    } else {
        const mode_t maska = ::umask(0);
        ::umask(maska);
        tryb = 0666 & ~maska;
    }
    if (::fchmod(fd, tryb) != 0) return sprzatnij(errno);
    int bladPisania = 0;
    // A large file is handed to the disk while it is still being written: every 4 MB written is
    // started on its way (sync_file_range), so the final fdatasync waits only for the rest.
    constexpr qint64 kPorcja = 4 << 20;
    qint64 zapisane = 0, wyslane = 0;
    const PiszCzesc pisz = [&](QByteArrayView czesc) {
        if (bladPisania) return false;
        for (qsizetype od = 0; od < czesc.size();) {
            const qsizetype ile = std::min<qsizetype>(czesc.size() - od, kPorcja - (zapisane - wyslane));
            if (!zapiszWszystko(fd, czesc.data() + od, ile)) {
                bladPisania = errno ? errno : EIO;
                return false;
            }
            od += ile;
            zapisane += ile;
            if (zapisane - wyslane >= kPorcja) {
                ::sync_file_range(fd, wyslane, zapisane - wyslane, SYNC_FILE_RANGE_WRITE); // a hint; errors show at fdatasync
                wyslane = zapisane;
            }
        }
        return true;
    };
    bool wypelniony = false;
    try {
        wypelniony = wypelnij(pisz);
    } catch (...) {
        ::close(fd);
        ::unlink(wzor.constData());
        throw;
    }
    if (bladPisania) return sprzatnij(bladPisania);
    if (!wypelniony) return sprzatnij(EIO);
    if (::fdatasync(fd) != 0) return sprzatnij(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(wzor.constData());
        return porazka(QStringLiteral("Błąd zapisu pliku \"%1\": %2").arg(sciezka, opisBledu(e)));
    }
    if (::rename(wzor.constData(), celN.constData()) != 0) {
        const int e = errno;
        ::unlink(wzor.constData());
        return porazka(QStringLiteral("Nie można zastąpić pliku \"%1\": %2").arg(sciezka, opisBledu(e)));
    }
    synchronizujFolder(folderN);
    srodowisko().odnotujZapisTrwaly(cel);
    return true;
}

bool ZapiszPlikPrzezTymczasowy(const QString& sciezka, const std::function<bool(const QString& tymczasowy, QString* blad)>& wypelnij,
                               bool zastap, QString* blad)
{
    auto porazka = [&](const QString& tekst) {
        if (blad) *blad = tekst;
        return false;
    };
    if (sciezka.isEmpty()) return porazka(QStringLiteral("Nie podano nazwy pliku."));
    const QString cel = QFileInfo(sciezka).absoluteFilePath();
    if (QFileInfo(cel).isDir()) return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\": to jest folder.").arg(sciezka));
    if (!zastap && QFileInfo::exists(cel)) return porazka(QStringLiteral("Plik \"%1\" już istnieje.").arg(sciezka));
    const QString folder = folderPliku(cel);
    const QByteArray folderN = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QByteArray celN = QFile::encodeName(cel);
    const mode_t maska = ::umask(0);
    ::umask(maska);
    const mode_t tryb = 0666 & ~maska;

    // A file without a name first (it disappears with the process whatever happens); a named
    // hidden file where the file system cannot make one.
    QByteArray nazwaTymczasowa; // empty for the unnamed file
    int fd = ::open(folderN.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, tryb);
    if (fd < 0) {
        nazwaTymczasowa = QFile::encodeName(folder + QLatin1Char('/') + QLatin1Char('.') + nazwaPliku(cel) +
                                            QStringLiteral(".zapis-XXXXXX"));
        fd = ::mkostemp(nazwaTymczasowa.data(), O_CLOEXEC);
        if (fd < 0) return porazka(QStringLiteral("Nie można utworzyć pliku \"%1\": %2").arg(sciezka, opisBledu(errno)));
        ::fchmod(fd, tryb);
    }
    const QByteArray przezDeskryptor = "/proc/self/fd/" + QByteArray::number(fd);
    auto sprzatnij = [&](const QString& tekst) {
        ::close(fd);
        if (!nazwaTymczasowa.isEmpty()) ::unlink(nazwaTymczasowa.constData());
        return porazka(tekst);
    };
    QString bladWypelniania;
    const QString sciezkaTymczasowa = QFile::decodeName(nazwaTymczasowa.isEmpty() ? przezDeskryptor : nazwaTymczasowa);
    if (!wypelnij(sciezkaTymczasowa, &bladWypelniania))
        return sprzatnij(bladWypelniania.isEmpty() ? QStringLiteral("Błąd zapisu pliku \"%1\".").arg(sciezka) : bladWypelniania);
    if (::fdatasync(fd) != 0) return sprzatnij(QStringLiteral("Błąd zapisu pliku \"%1\": %2").arg(sciezka, opisBledu(errno)));

    int e = 0;
    if (nazwaTymczasowa.isEmpty()) {
        if (!zastap) {
            if (::linkat(AT_FDCWD, przezDeskryptor.constData(), AT_FDCWD, celN.constData(), AT_SYMLINK_FOLLOW) != 0) e = errno;
        } else {
            // A name of its own first, then the rename over the target.
            QByteArray posrednia;
            for (int proba = 0; proba < 100 && posrednia.isEmpty(); ++proba) {
                const QByteArray n = QFile::encodeName(folder + QStringLiteral("/.") + nazwaPliku(cel) + QStringLiteral(".zapis-") +
                                                       QString::number(QRandomGenerator::global()->generate(), 36));
                if (::linkat(AT_FDCWD, przezDeskryptor.constData(), AT_FDCWD, n.constData(), AT_SYMLINK_FOLLOW) == 0) posrednia = n;
                else if (errno != EEXIST) {
                    e = errno;
                    break;
                }
            }
            if (posrednia.isEmpty() && e == 0) e = EEXIST;
            if (!posrednia.isEmpty() && ::rename(posrednia.constData(), celN.constData()) != 0) {
                e = errno;
                ::unlink(posrednia.constData());
            }
        }
    } else if (!zastap) {
        if (::link(nazwaTymczasowa.constData(), celN.constData()) != 0) e = errno;
        ::unlink(nazwaTymczasowa.constData());
        nazwaTymczasowa.clear();
    } else if (::rename(nazwaTymczasowa.constData(), celN.constData()) != 0) {
        e = errno;
    } else {
        nazwaTymczasowa.clear();
    }
    if (e != 0) {
        if (e == EEXIST) return sprzatnij(QStringLiteral("Plik \"%1\" już istnieje.").arg(sciezka));
        return sprzatnij(QStringLiteral("Nie można zastąpić pliku \"%1\": %2").arg(sciezka, opisBledu(e)));
    }
    ::close(fd);
    synchronizujFolder(folderN);
    return true;
}

// --- attributes ---------------------------------------------------------------------------------

unsigned AtrybutyPliku(const QString& sciezka)
{
    const QFileInfo fi(sciezka);
    if (!fi.exists()) return 0;
    unsigned a = 0;
    if (!(fi.permissions() & QFileDevice::WriteOwner)) a |= AtrTylkoDoOdczytu;
    if (fi.fileName().startsWith(QLatin1Char('.'))) a |= AtrUkryty;
    if (fi.isDir()) a |= AtrFolder;
    return a;
}

QString DescribeAttributes(unsigned a)
{
    QString w;
    if (a & AtrUkryty) w += QStringLiteral("Plik ukryty. ");
    if (a & AtrTylkoDoOdczytu) w += QStringLiteral("Plik tylko do odczytu. ");
    if (a & AtrSystemowy) w += QStringLiteral("Plik systemowy. ");
    if (a & AtrArchiwalny) w += QStringLiteral("Plik archiwalny. ");
    if (a & AtrSkompresowany) w += QStringLiteral("Plik skompresowany. ");
    if (a & AtrFolder) w += QStringLiteral("Plik folderu. ");
    return w;
}

bool FixFileAttributes(const QString& sciezka)
{
    const QFileInfo fi(sciezka);
    if (!fi.exists()) return true;
    const unsigned a = AtrybutyPliku(sciezka);
    // Of the blocking attributes only the missing write permission exists here; a hidden name
    // does not stop writing.
    if (!(a & (AtrTylkoDoOdczytu | AtrSystemowy))) return true;
    const QString pytanie = QStringLiteral(
                                "Atrybuty pliku uniemożliwiają zapis do niego. Taka sytuacja powstaje na przykład wtedy, gdy "
                                "kopiowałeś pliki z płyty CD-ROM.\r\nCzy usunąć atrybuty uniemożliwiające zapis i kasowanie?\r\n") +
                            DescribeAttributes(a) + QLatin1Char(' ') + sciezka;
    if (Komunikat(pytanie)) {
        QFile f(sciezka);
        if (f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser)) {
            KomunikatZKluczem(QStringLiteral("Atrybuty pliku zostały pomyślnie zmienione."), QStringLiteral("wyzerowanEAtrybutyPLiku"),
                              true);
            return true;
        }
    }
    Komunikat(QStringLiteral("Niestety, nie udało się zmienić atrybutów pliku. Zapis nie będzie możliwy.\r\n") + sciezka);
    return false;
}

// --- unreadable files and emergency copies ----------------------------------------------------------

bool CopyUnreadableFile(const QString& sciezka)
{
    const QString nazwa = QStringLiteral("_akz_") + Zegar::teraz().toString(QStringLiteral("yyMMdd_hhmmss_")) +
                          QString::number(QRandomGenerator::global()->bounded(79)) + nazwaPliku(sciezka) + QStringLiteral(".akz");
    bool ok = false;
    if (const auto dane = CzytajZwyklyPlik(sciezka)) {
        {
            // The copy goes to the user's data folder (where the program folder of old, the
            // current folder of a program started from its icon, kept it); when that cannot take
            // it, next to the damaged file. Never the current folder: a program or a qor command
            // started from a terminal would leave it wherever the user happened to be.
            for (const QString& folder : {srodowisko().folderDanych(), QFileInfo(sciezka).absolutePath()}) {
                const QString kopia = QDir(folder).absoluteFilePath(nazwa);
                if (!QFileInfo::exists(kopia) && ZapiszPlikBezpiecznie(kopia, *dane)) {
                    ok = true;
                    break;
                }
            }
        }
    }
    if (!ok) Komunikat(QStringLiteral("Nie udało się wykonać awaryjnej kopii zapasowej!\r\n") + sciezka + QStringLiteral("\r\n") + nazwa);
    return ok;
}

bool tQorList::SaveEmergencyCopy(const QString& sciezka)
{
    const QDateTime teraz = Zegar::teraz();
    const QString nazwa = sciezka + QStringLiteral(".akz.%1").arg(teraz.toString(QStringLiteral("yyyyMMdd.hhmmss")));
    if (QFileInfo::exists(nazwa)) throw EFileError(QStringLiteral("File already exists"));
    try {
        // The image is about as large as the file was: its buffer is made once, and a buffer of
        // up to 16 MB is kept for the next save (its pages are in memory already).
        static QByteArray zapas;
        tQorStream s;
        s.PrzejmijBufor(std::move(zapas));
        struct Zwrot {
            tQorStream& s;
            ~Zwrot()
            {
                QByteArray b = s.OddajBufor();
                if (b.capacity() <= (16 << 20)) zapas = std::move(b);
            }
        } zwrot{s};
        s.WideCounts = WideCounts;
        if (FileSize > 0) s.Rezerwuj(qint64(FileSize) + FileSize / 8 + 4096);
        Store(s);
        s.SaveToFile(nazwa);
        KomunikatDwa(QStringLiteral("Zapisałem awaryjną kopię zapasową.\r\nnazwa pliku: ") + nazwa,
                     QStringLiteral("Aby dowiedzieć się, jak odtworzyć dane z takiej kopii, skontaktuj się z działem "
                                    "wsparcia technicznego producenta programu."));
        return true;
    } catch (const std::exception& e) {
        const auto* b = dynamic_cast<const Blad*>(&e);
        KomunikatDwa(QStringLiteral("Nie udało się zapisać awaryjnej kopii zapasowej."),
                     (b ? b->tekst() : QString::fromUtf8(e.what())) + QStringLiteral("\r\nnazwa pliku: ") + nazwa);
        return false;
    }
}

// --- loading ------------------------------------------------------------------------------------------

namespace {
QString tekstWyjatku(const std::exception& e)
{
    if (const auto* b = dynamic_cast<const Blad*>(&e)) return b->tekst();
    return QString::fromUtf8(e.what());
}
} // namespace

bool tQorList::LoadFromFile(const QString& sciezka, bool zostawNiepusta)
{
    if (zostawNiepusta && Count() > 0) return true;
    LastDataError().clear();
    // A file of the data folder that the user has not got yet is read from the program's
    // shipped folder; the list keeps the data folder's path, where its saves go.
    const QString odczyt = srodowisko().sciezkaOdczytu(sciezka);
    const QFileInfo fi(odczyt);
    if (!fi.exists() || fi.isDir()) return false;
    // The records take about the file's size (and a little more for their objects): cut from
    // one block of that size, which takes the file's bytes at its end as well (the records are
    // cut below the bytes still to be read).
    std::optional<ZakresRekordow> rekordy;
    tQorStream s;
    try {
        s.LoadFromFile(odczyt, [&](qint64 rozmiar) {
            rekordy.emplace(rozmiar + rozmiar / 4, rozmiar);
            return rekordy->MiejscePliku();
        });
    } catch (const std::exception& e) {
        rekordy.reset();
        LastDataError() = tekstWyjatku(e);
        // Something that is not a file (a FIFO, a device) stands where the data file should be:
        // said like a file that cannot be read, without the copy (there is nothing to copy).
        if (!fi.isFile()) Komunikat(QStringLiteral("Plik istnieje, ale nie mogę go otworzyć!\r\n") + LastDataError());
        return false;
    }
    try {
        if (!rekordy) rekordy.emplace(s.Size() + s.Size() / 4);
        else rekordy->Czytanie(s.ZCudzejPamieci() ? s.AdresPozycji() : nullptr);
        Load(s);
        rekordy.reset();
    } catch (const std::exception& e) {
        rekordy.reset();
        LastDataError() = tekstWyjatku(e);
        Komunikat(QStringLiteral("Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.\r\n") + LastDataError());
        CopyUnreadableFile(odczyt);
        return false;
    }
    FileName = sciezka;
    // Read from the shipped file: there is no file of the list's own to compare at its save.
    const bool wlasny = odczyt == sciezka;
    FileSize = wlasny ? qint32(qMin<qint64>(fi.size(), std::numeric_limits<qint32>::max())) : 0;
    FileDate = wlasny ? dataPliku(fi) : 0;
    return true;
}

// --- saving -------------------------------------------------------------------------------------------

bool tQorList::SaveToFile(const QString& sciezkaDana, bool malaKopia)
{
    QString sciezka = sciezkaDana;
    const QString folder = folderPliku(QFileInfo(sciezka).absoluteFilePath());
    auto folderIstnieje = [&] { return QFileInfo(folderPliku(QFileInfo(sciezka).absoluteFilePath())).isDir(); };

    // 1-2. A folder that does not exist.
    const QString naglowek = sciezka + QStringLiteral(": taka ścieżka nie istnieje. ") +
                             QStringLiteral("Zapisanie pliku nie będzie możliwe. ");
    if (!QFileInfo::exists(sciezka) && !folderIstnieje()) {
        if (KomunikatDwa(naglowek, QStringLiteral("Czy mam spróbować utworzyć taką ścieżkę?"))) {
            if (QDir().mkdir(folder)) Komunikat(QStringLiteral("Ścieżka została utworzona pomyślnie."));
        }
    }
    if (!QFileInfo::exists(sciezka) && !folderIstnieje()) {
        if (KomunikatDwa(naglowek, QStringLiteral("Czy mam spróbować zapisać plik w bieżącym katalogu programu?"))) {
            sciezka = DataFolder() + nazwaPliku(sciezka); // the program's own (writable) data folder
        }
    }

    // 3. Written by another program since this list read it.
    {
        const QFileInfo fi(sciezka);
        if (fi.exists() && FileDate != 0 && FileSize != 0 && (dataPliku(fi) != FileDate || fi.size() != qint64(FileSize))) {
            const QString pytanie = QStringLiteral("Wykryłem próbę zapisu danych do pliku, do którego w międzyczasie zapisywała inna "
                                                   "aplikacja. Czy zapisać plik mimo wszystko?\r\nJeśli odtwarzałeś właśnie dane z kopii "
                                                   "zapasowej, wybierz NIE.\r\nJeśli odpowiesz OK, dane zapisane przez tę inną aplikację "
                                                   "zostaną bezpowrotnie utracone. Jeśli naciśniesz Anuluj, utracisz dane zapisywane przez "
                                                   "TEN program. Zapiszę tylko awaryjną kopię zapasową pod unikalną nazwą.\r\n\r\nplik: ") +
                                    sciezka;
            if (!KomunikatZKluczem(pytanie, QStringLiteral("próbazapisu"), true)) {
                SaveEmergencyCopy(sciezka);
                return false;
            }
        }
    }

    // 4. The small copy of the old file.
    if (malaKopia && QFileInfo::exists(sciezka) && akcjaMalejKopii()) {
        ZajetyKursor kursor(Kursor::Zapis);
        akcjaMalejKopii()(sciezka);
    }

    bool zapisany = false;
    try {
        // A list whose file has not been read yet holds nothing; it is read first, so that
        // saving it never replaces the file's records with an empty list.
        EnsureLoaded();

        // 5. The new image. A list whose file is larger than 16 MB is written in pieces while its
        // image is made, through a buffer of about a piece that is kept for the next save (no
        // memory the size of the file, whose fresh pages would cost more than the writing); the
        // question of step 6 is then asked when the image is complete in the temporary file,
        // before it replaces anything (declined: the temporary file is removed). A smaller list is
        // made whole in a buffer sized from its file, and a buffer of up to 16 MB is kept for the
        // next save.
        constexpr qint64 kCzesc = 1 << 20;
        const bool wCzesciach = FileSize > (16 << 20);
        static QByteArray zapas;
        tQorStream s;
        s.PrzejmijBufor(std::move(zapas));
        struct Zwrot {
            tQorStream& s;
            ~Zwrot()
            {
                QByteArray b = s.OddajBufor();
                if (b.capacity() <= (16 << 20)) zapas = std::move(b);
            }
        } zwrot{s};
        s.WideCounts = WideCounts;
        qint64 rozmiar = 0;
        if (wCzesciach) {
            s.Rezerwuj(kCzesc + kCzesc / 4);
        } else {
            if (FileSize > 0) s.Rezerwuj(qint64(FileSize) + FileSize / 8 + 4096);
            Store(s);
            rozmiar = s.Size();
        }

        // 6. Much less data than the file holds now.
        const QFileInfo fi(sciezka);
        const qint64 rozmiarPliku = fi.exists() ? fi.size() : -1;
        auto sprawdzRozmiar = [&](qint64 rozmiar) {
            if (rozmiarPliku < 0 || !(double(rozmiar) < 0.5 * double(rozmiarPliku))) return;
            const QString tekst = QStringLiteral("Plik, który chcesz zapisać, zawiera dużo mniej danych, niż już istniejący plik o tej "
                                                 "samej nazwie. Czy mimo wszystko zapisać ten plik?\r\n") +
                                  QStringLiteral("%1: plik ma %2, zapisywane dane %3 bajtów.").arg(sciezka).arg(rozmiarPliku).arg(rozmiar);
            try {
                AppendLine(DataFolder() + QStringLiteral("exce.txt"), tekst);
            } catch (const std::exception& e) {
                // The log line is a courtesy; the question is what matters.
                Ostrzezenie(QStringLiteral("Nie udało się dopisać do exce.txt: ") + QString::fromUtf8(e.what()));
            }
            if (!Komunikat(tekst)) throw Blad(QStringLiteral("Nie zapisuję nowego pliku!"));
        };
        if (!wCzesciach) sprawdzRozmiar(rozmiar);

        // 7. Attributes that block writing.
        FixFileAttributes(sciezka);

        // 8. The whole file, replaced in one step.
        ZajetyKursor kursor(Kursor::Zapis);
        if (wCzesciach) {
            // The image made, each piece written as soon as it is full.
            struct Przerwany {};
            QString blad;
            qint64 zapisanoBajtow = 0;
            const bool zapisano = ZapiszPlikBezpiecznie(
                sciezka,
                [&](const PiszCzesc& pisz) {
                    tQorStream c;
                    c.PrzejmijBufor(s.OddajBufor());
                    struct Oddanie {
                        tQorStream& c;
                        tQorStream& s;
                        ~Oddanie() { s.PrzejmijBufor(c.OddajBufor()); }
                    } oddanie{c, s};
                    c.WideCounts = WideCounts;
                    c.UstawUjscie(
                        [&](QByteArrayView czesc) {
                            if (!pisz(czesc)) throw Przerwany{};
                            zapisanoBajtow += czesc.size();
                        },
                        kCzesc);
                    try {
                        Store(c);
                        c.OddajCzesc(true);
                    } catch (const Przerwany&) {
                        return false;
                    }
                    sprawdzRozmiar(zapisanoBajtow);
                    return true;
                },
                &blad);
            if (!zapisano) throw EFileError(blad);
        } else {
            s.SaveToFile(sciezka);
        }
        zapisany = true;
        const QFileInfo nowy(sciezka);
        FileName = sciezka;
        FileSize = qint32(qMin<qint64>(nowy.size(), std::numeric_limits<qint32>::max()));
        FileDate = dataPliku(nowy);
        return true;
    } catch (const std::exception& e) {
        // 9.
        LastDataError() = tekstWyjatku(e);
        if (zapisany) return true;
        Komunikat(QStringLiteral("Niestety, zapisanie danych nie było możliwe. Być może podałeś nieprawidłową ścieżkę.\r\n") +
                  QStringLiteral("Pomoc znajdziesz w dziale wsparcia technicznego na stronie internetowej producenta.\r\n") +
                  LastDataError());
        return false;
    }
}

} // namespace qor
