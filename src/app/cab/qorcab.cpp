#include "app/cab/qorcab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <zlib.h>

#include "app/cab/lzx/rozpakuj_lzx.h"
#include "persistence/kodowanie.h"
#include "persistence/moduly.h"
#include "persistence/opis_bledu.h"
#include "persistence/porownanie.h"
#include "persistence/zapis.h"

namespace qor {
namespace {

constexpr qsizetype kBlok = 32768;         // uncompressed bytes of a data block
constexpr qsizetype kSegment = 16 * kBlok; // the unit of parallel compression
constexpr quint16 kTypBrak = 0, kTypMszip = 1, kTypQuantum = 2, kTypLzx = 3;

quint16 get16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 get32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

void put16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v & 0xFF);
    b[i + 1] = char(v >> 8);
}
void put32(QByteArray& b, qsizetype i, quint32 v)
{
    put16(b, i, quint16(v & 0xFFFF));
    put16(b, i + 2, quint16(v >> 16));
}

// The data-block checksum of the cabinet format: 32-bit little-endian words XORed, the 1-3 bytes
// left over taken big-end first.
quint32 sumaKontrolna(const uchar* p, qsizetype n, quint32 ziarno)
{
    quint32 s = ziarno;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) s ^= get32(p + i);
    quint32 reszta = 0;
    for (; i < n; ++i) reszta = (reszta << 8) | p[i];
    return s ^ reszta;
}

int liczbaWatkow(int zadana, qsizetype zadan)
{
    int n = zadana > 0 ? zadana : qBound(1, QThread::idealThreadCount(), 16);
    return int(qMax<qsizetype>(1, qMin<qsizetype>(n, zadan)));
}

QString tekstArchiwum(const QString& plik) { return QDir::toNativeSeparators(QFileInfo(plik).absoluteFilePath()); }

// --- reading raw bytes ------------------------------------------------------------------------------

// The archive file, read at given offsets (several threads at once).
class PlikArchiwum {
public:
    ~PlikArchiwum()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool otworz(const QString& sciezka, QString* blad)
    {
        fd_ = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            *blad = OpisBleduSystemu(errno);
            return false;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            *blad = QStringLiteral("to nie jest zwykły plik");
            return false;
        }
        rozmiar_ = st.st_size;
        return true;
    }
    qint64 rozmiar() const { return rozmiar_; }
    // Exactly n bytes at `od`; false when the file ends before or reading fails (errno kept).
    bool czytaj(qint64 od, void* dokad, qint64 n) const
    {
        if (od < 0 || n < 0 || od + n > rozmiar_) {
            errno = 0;
            return false;
        }
        auto* p = static_cast<char*>(dokad);
        while (n > 0) {
            const ssize_t r = ::pread(fd_, p, size_t(n), od);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                if (r == 0) errno = 0;
                return false;
            }
            p += r;
            od += r;
            n -= r;
        }
        return true;
    }

private:
    int fd_ = -1;
    qint64 rozmiar_ = 0;
};

// --- a file being extracted -----------------------------------------------------------------------

// The extracted bytes go to a temporary file beside the target; only a complete file, flushed to
// disk, takes the target's name (in one rename). Until then the target is untouched, and a
// failed or killed extraction leaves nothing behind (the file has no name until the end where
// the file system allows it; otherwise a hidden name removed on failure).
class PlikWyjsciowy {
public:
    ~PlikWyjsciowy() { porzuc(); }

    // Why `cel` cannot be written, or empty.
    static QString przeszkoda(const QString& cel)
    {
        const QFileInfo fi(cel);
        if (fi.isDir()) return QStringLiteral("Nie mogę zapisać pliku \"%1\": w tym miejscu jest folder.").arg(cel);
        if (fi.exists() && !fi.isWritable()) return QStringLiteral("Nie mogę zastąpić pliku \"%1\": plik jest tylko do odczytu.").arg(cel);
        return QString();
    }
    // `tryb`: the permissions of a new file (0666 less the process's umask, read once by the
    // caller: umask cannot be read without being set, which threads must not do side by side).
    bool otworz(const QString& cel, mode_t tryb)
    {
        cel_ = QFileInfo(cel).absoluteFilePath();
        const QFileInfo fi(cel_);
        const QString p = przeszkoda(cel_);
        if (!p.isEmpty()) return porazka(p);
        const QString folder = fi.absolutePath();
        tryb_ = tryb;
        fd_ = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, tryb_);
        if (fd_ < 0) {
            nazwa_ = QFile::encodeName(folder + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".rozpak-XXXXXX"));
            fd_ = ::mkostemp(nazwa_.data(), O_CLOEXEC);
            if (fd_ < 0) {
                nazwa_.clear();
                return porazka(QStringLiteral("Nie mogę utworzyć pliku w folderze \"%1\": %2.").arg(folder, OpisBleduSystemu(errno)));
            }
            ::fchmod(fd_, tryb_);
        }
        return true;
    }
    bool pisz(const char* p, qint64 n)
    {
        if (fd_ < 0) return false;
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, size_t(n));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                return porazka(QStringLiteral("Nie mogę zapisać pliku \"%1\": %2.").arg(cel_, OpisBleduSystemu(w < 0 ? errno : EIO)));
            p += w;
            n -= w;
            zapisano_ += w;
        }
        // Every 4 MB written is started on its way to the disk, so that the fdatasync at the end
        // waits only for the last piece.
        if (zapisano_ - wyslano_ >= kPorcja) {
            ::sync_file_range(fd_, wyslano_, zapisano_ - wyslano_, SYNC_FILE_RANGE_WRITE); // a hint; errors show at fdatasync
            wyslano_ = zapisano_;
        }
        return true;
    }
    qint64 zapisano() const { return zapisano_; }
    // The file flushed, dated and put under the target's name.
    // `ms`: the file's time (milliseconds since the epoch), or none when negative.
    bool zakoncz(qint64 ms)
    {
        if (fd_ < 0) return false;
        if (ms >= 0) {
            struct timespec t[2];
            t[0].tv_sec = 0;
            t[0].tv_nsec = UTIME_OMIT;
            t[1].tv_sec = time_t(ms / 1000);
            t[1].tv_nsec = long((ms % 1000) * 1000000);
            ::futimens(fd_, t);
        }
        if (::fdatasync(fd_) != 0) return porazka(QStringLiteral("Nie mogę zapisać pliku \"%1\": %2.").arg(cel_, OpisBleduSystemu(errno)));
        const QByteArray celN = QFile::encodeName(cel_);
        int e = 0;
        if (nazwa_.isEmpty()) {
            // A name of its own first, then the rename over the target.
            const QByteArray przez = "/proc/self/fd/" + QByteArray::number(fd_);
            QByteArray posrednia;
            for (int proba = 0; proba < 100 && posrednia.isEmpty() && e == 0; ++proba) {
                const QByteArray n = QFile::encodeName(QFileInfo(cel_).absolutePath() + QStringLiteral("/.") + QFileInfo(cel_).fileName() +
                                                       QStringLiteral(".rozpak-") +
                                                       QString::number(QRandomGenerator::global()->generate(), 36));
                if (::linkat(AT_FDCWD, przez.constData(), AT_FDCWD, n.constData(), AT_SYMLINK_FOLLOW) == 0) posrednia = n;
                else if (errno != EEXIST) e = errno;
            }
            if (posrednia.isEmpty() && e == 0) e = EEXIST;
            if (!posrednia.isEmpty() && ::rename(posrednia.constData(), celN.constData()) != 0) {
                e = errno;
                ::unlink(posrednia.constData());
            }
        } else if (::rename(nazwa_.constData(), celN.constData()) != 0) {
            e = errno;
        } else {
            nazwa_.clear();
        }
        if (e != 0) return porazka(QStringLiteral("Nie mogę zastąpić pliku \"%1\": %2.").arg(cel_, OpisBleduSystemu(e)));
        ::close(fd_);
        fd_ = -1;
        return true;
    }
    void porzuc()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!nazwa_.isEmpty()) ::unlink(nazwa_.constData());
        nazwa_.clear();
    }
    const QString& blad() const { return blad_; }

private:
    bool porazka(const QString& t)
    {
        if (blad_.isEmpty()) blad_ = t;
        porzuc();
        return false;
    }
    QString cel_, blad_;
    QByteArray nazwa_; // the hidden temporary name, when the file system cannot make a nameless file
    static constexpr qint64 kPorcja = 4 << 20;
    int fd_ = -1;
    mode_t tryb_ = 0644;
    qint64 zapisano_ = 0, wyslano_ = 0;
};

// The attribute bits of an entry (the cabinet format's): archive, name in UTF-8.
constexpr quint16 kAtrybutArchiwum = 0x20;
constexpr quint16 kAtrybutNazwaUtf8 = 0x80;

// The module of LZX and Quantum folders (app/cab/lzx/rozpakuj_lzx.h), opened once: beside the
// running program (the build, tests), then where the installation puts it relative to the
// program's folder. nullptr, with the reason in `blad`, when it cannot be opened.
lzx::Rozpakuj ModulLzx(QString* blad)
{
    struct Modul {
        lzx::Rozpakuj rozpakuj = nullptr;
        QString blad;
    };
    static const Modul m = [] {
        Modul w;
        w.blad = OtworzModul(lzx::kPlikModulu, OKREVIA_LZX_Z_PROGRAMU, [&w](QLibrary& b) {
            w.rozpakuj = reinterpret_cast<lzx::Rozpakuj>(b.resolve(lzx::kFunkcjaRozpakuj));
            return w.rozpakuj != nullptr;
        });
        return w;
    }();
    if (blad) *blad = m.blad;
    return m.rozpakuj;
}

} // namespace

// --- contents -----------------------------------------------------------------------------------

int TCABFileContents::IndexOf(const QString& nazwa) const
{
    // The name exactly as given first: of "A.TXT" and "a.txt" both in one archive, "A.TXT" is
    // the one asked for; without an exact match the first one equal regardless of case.
    for (int i = 0; i < pozycje_.size(); ++i)
        if (pozycje_[i].Name == nazwa) return i;
    for (int i = 0; i < pozycje_.size(); ++i)
        if (RowneBezWielkosci(pozycje_[i].Name, nazwa)) return i;
    return -1;
}

const TCABFileEntry* TCABFileContents::Find(const QString& nazwa) const
{
    const int i = IndexOf(nazwa);
    return i < 0 ? nullptr : &pozycje_[i];
}

// --- errors -------------------------------------------------------------------------------------

QString ECABFileError::TekstKodu(int kod)
{
    switch (kod) {
    case 0: return QStringLiteral("No error");
    case 1: return QStringLiteral("Failure opening file to be stored in cabinet");
    case 2: return QStringLiteral("Failure reading file to be stored in cabinet");
    case 3: return QStringLiteral("Insufficient memory in FCI");
    case 4: return QStringLiteral("Could not create a temporary file");
    case 5: return QStringLiteral("Unknown compression type");
    case 6: return QStringLiteral("Could not create cabinet file");
    case 7: return QStringLiteral("Client requested abort");
    case 8: return QStringLiteral("Failure compressing data");
    default: return QStringLiteral("Unknown error");
    }
}

ECABFileError::ECABFileError(int kod) : Blad(TekstKodu(kod)), kod_(kod) {}
ECABFileError::ECABFileError(int kod, const QString& tekst) : Blad(tekst), kod_(kod) {}

// --- the component --------------------------------------------------------------------------------

struct FolderCab {
    quint32 poczatek = 0; // offset of the first data block
    quint16 blokow = 0;
    quint16 typ = 0; // the low 4 bits: 0 stored, 1 MSZIP, 2 Quantum, 3 LZX
};

struct PlikCab {
    quint32 rozmiar = 0, przesuniecie = 0; // in the folder's uncompressed stream
    quint16 folder = 0;                    // 0xFFFD..0xFFFF: continued from or into another cabinet
    QByteArray nazwa;                      // as stored
};

struct TCABFile::Wnetrze {
    QString plik; // the archive these were read from
    bool wczytane = false;
    quint8 rezerwaFolderu = 0, rezerwaDanych = 0;
    QList<FolderCab> foldery;
    QList<PlikCab> pliki; // parallel to CABFileContents
};

TCABFile::TCABFile() : w_(std::make_unique<Wnetrze>()) {}
TCABFile::~TCABFile() = default;

bool TCABFile::BezpiecznaNazwa(const QString& n)
{
    if (n.isEmpty() || n == u"." || n == u"..") return false;
    if (n.toUtf8().size() > 255) return false;
    if (n.size() >= 2 && n[1] == u':' && n[0].isLetter()) return false;
    for (const QChar c : n) {
        if (c.unicode() < 32 || c.unicode() == 127 || c == u'/' || c == u'\\') return false;
    }
    return true;
}

// --- creating -------------------------------------------------------------------------------------

namespace {

struct PlikWejsciowy {
    QString sciezka, nazwa;
    qint64 rozmiar;
    QDateTime data;
};

// The file record of the cabinet format.
QByteArray rekordPliku(const PlikWejsciowy& p, quint32 przesuniecie, quint16 folder)
{
    const QByteArray nazwa = p.nazwa.toUtf8();
    QByteArray r(16, '\0');
    put32(r, 0, quint32(p.rozmiar));
    put32(r, 4, przesuniecie);
    put16(r, 8, folder);
    const QDateTime l = p.data.toLocalTime();
    const QDate d = l.date();
    const QTime t = l.time();
    const int rok = qBound(1980, d.year(), 2107);
    put16(r, 10, quint16(((rok - 1980) << 9) | (d.month() << 5) | d.day()));
    put16(r, 12, quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)));
    quint16 atrybuty = kAtrybutArchiwum;
    for (const QChar c : p.nazwa)
        if (c.unicode() > 127) atrybuty |= kAtrybutNazwaUtf8;
    put16(r, 14, atrybuty);
    return r + nazwa + '\0';
}

// A piece of a folder's stream (at most kSegment bytes, whole 32 kB blocks but the folder's
// last), compressed into its data blocks, headers and checksums included. MSZIP blocks are each
// a whole deflate stream behind "CK" that may refer back to the previous 32 kB (the history the
// format keeps between the blocks of a folder). Within a segment one compressor runs on; the
// first block of a segment gets the 32 kB before it as the compressor's dictionary, so that a
// segment can be compressed on its own thread and the bytes do not depend on how many threads
// there are.
struct Segment {
    QByteArray slownik; // the folder's 32 kB before the segment (empty at the folder's start)
    QByteArray wejscie;
    QByteArray wyjscie;
    int folder = 0;
    quint16 blokow = 0;
    bool blad = false;
    bool gotowy = false;
};

class Kompresor {
public:
    explicit Kompresor(bool mszip) : mszip_(mszip)
    {
        if (mszip_ && deflateInit2(&z_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            mszip_ = false;
            zepsuty_ = true;
        }
    }
    ~Kompresor()
    {
        if (mszip_) deflateEnd(&z_);
    }
    Kompresor(const Kompresor&) = delete;
    Kompresor& operator=(const Kompresor&) = delete;

    void kompresuj(Segment& s)
    {
        s.wyjscie.clear();
        s.blokow = 0;
        if (zepsuty_) {
            s.blad = true;
            return;
        }
        const qsizetype n = s.wejscie.size();
        s.wyjscie.reserve(mszip_ ? n / 2 + 1024 : n + (n / kBlok + 1) * 8);
        if (mszip_) {
            if (deflateReset(&z_) != Z_OK) {
                s.blad = true;
                return;
            }
            if (!s.slownik.isEmpty() &&
                deflateSetDictionary(&z_, reinterpret_cast<const Bytef*>(s.slownik.constData()), uInt(s.slownik.size())) != Z_OK) {
                s.blad = true;
                return;
            }
        }
        for (qsizetype od = 0; od < n; od += kBlok) {
            const qsizetype ile = qMin(kBlok, n - od);
            const qsizetype naglowek = s.wyjscie.size();
            s.wyjscie.resize(naglowek + 8);
            if (mszip_) {
                const qsizetype poczatek = s.wyjscie.size();
                s.wyjscie.resize(poczatek + 2 + qsizetype(deflateBound(&z_, uLong(ile))) + 32);
                s.wyjscie[poczatek] = 'C';
                s.wyjscie[poczatek + 1] = 'K';
                // Each block flushed to a byte boundary (Z_SYNC_FLUSH) and closed with an empty
                // final block, so that it is a complete stream for the reader, while the
                // compressor keeps its window and refers back into the previous block.
                z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.wejscie.constData() + od));
                z_.avail_in = uInt(ile);
                z_.next_out = reinterpret_cast<Bytef*>(s.wyjscie.data() + poczatek + 2);
                z_.avail_out = uInt(s.wyjscie.size() - poczatek - 4);
                if (deflate(&z_, Z_SYNC_FLUSH) != Z_OK || z_.avail_in != 0) {
                    s.blad = true;
                    return;
                }
                qsizetype k = s.wyjscie.size() - 2 - qsizetype(z_.avail_out);
                s.wyjscie[k++] = '\x03'; // BFINAL, fixed codes, end of block
                s.wyjscie[k++] = '\x00';
                s.wyjscie.resize(k);
            } else {
                s.wyjscie.append(s.wejscie.constData() + od, ile);
            }
            const qsizetype dane = s.wyjscie.size() - naglowek - 8;
            if (dane > 65535) {
                s.blad = true;
                return;
            }
            put16(s.wyjscie, naglowek + 4, quint16(dane));
            put16(s.wyjscie, naglowek + 6, quint16(ile));
            const auto* p = reinterpret_cast<const uchar*>(s.wyjscie.constData());
            put32(s.wyjscie, naglowek, sumaKontrolna(p + naglowek + 4, 4, sumaKontrolna(p + naglowek + 8, dane, 0)));
            ++s.blokow;
        }
    }

private:
    bool mszip_;
    bool zepsuty_ = false;
    z_stream z_{};
};

// Threads compressing segments; the caller takes the results in the order it handed them in.
class PulaKompresji {
public:
    PulaKompresji(int watkow, bool mszip)
    {
        for (int i = 0; i < watkow; ++i) watki_.emplace_back([this, mszip] { pracuj(mszip); });
    }
    ~PulaKompresji()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            koniec_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : watki_) t.join();
    }
    void dodaj(std::shared_ptr<Segment> s)
    {
        {
            std::lock_guard<std::mutex> l(m_);
            kolejka_.push_back(std::move(s));
        }
        cv_.notify_one();
    }
    // Until `s` is compressed. With `pomocnik`, the caller compresses segments still waiting for
    // a thread in the meantime (at the end, when nothing is left to read, it would only wait).
    void czekaj(Segment& s, Kompresor* pomocnik = nullptr)
    {
        std::unique_lock<std::mutex> l(m_);
        while (!s.gotowy) {
            if (!pomocnik || kolejka_.empty()) {
                gotowe_.wait(l, [&] { return s.gotowy || (pomocnik && !kolejka_.empty()); });
                continue;
            }
            std::shared_ptr<Segment> inny = std::move(kolejka_.front());
            kolejka_.pop_front();
            l.unlock();
            skompresuj(*pomocnik, *inny);
            l.lock();
        }
    }

private:
    void pracuj(bool mszip)
    {
        Kompresor k(mszip);
        for (;;) {
            std::shared_ptr<Segment> s;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [&] { return koniec_ || !kolejka_.empty(); });
                if (kolejka_.empty()) return;
                s = std::move(kolejka_.front());
                kolejka_.pop_front();
            }
            skompresuj(k, *s);
        }
    }
    void skompresuj(Kompresor& k, Segment& s)
    {
        k.kompresuj(s);
        {
            std::lock_guard<std::mutex> l(m_);
            s.gotowy = true;
        }
        gotowe_.notify_all();
    }

    std::mutex m_;
    std::condition_variable cv_, gotowe_;
    std::deque<std::shared_ptr<Segment>> kolejka_;
    std::vector<std::thread> watki_;
    bool koniec_ = false;
};

// Writing to the archive's temporary file, with the reason in Polish when it fails.
class PisarzArchiwum {
public:
    PisarzArchiwum(const QString& tymczasowy, const QString& archiwum) : archiwum_(archiwum)
    {
        fd_ = ::open(QFile::encodeName(tymczasowy).constData(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw ECABFileError(
                4, QStringLiteral("Nie mogę utworzyć pliku tymczasowego archiwum \"%1\": %2.").arg(archiwum_, OpisBleduSystemu(errno)));
    }
    ~PisarzArchiwum()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    void pisz(const char* p, qint64 n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, size_t(n));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) niepowodzenie(w < 0 ? errno : EIO);
            p += w;
            n -= w;
            polozenie_ += w;
        }
        // Every 4 MB written is started on its way to the disk while the rest is compressed, so
        // the final fdatasync waits only for the last piece.
        if (polozenie_ - wyslane_ >= kPorcja) {
            ::sync_file_range(fd_, wyslane_, polozenie_ - wyslane_, SYNC_FILE_RANGE_WRITE); // a hint; errors show at fdatasync
            wyslane_ = polozenie_;
        }
    }
    void pisz(const QByteArray& b) { pisz(b.constData(), b.size()); }
    void piszOd(qint64 od, const QByteArray& b)
    {
        if (::lseek(fd_, od, SEEK_SET) != od) niepowodzenie(errno);
        polozenie_ = wyslane_ = od; // the file's end was handed over already
        pisz(b);
    }
    [[noreturn]] void niepowodzenie(int e)
    {
        throw ECABFileError(6, QStringLiteral("Nie udało się utworzyć archiwum \"%1\": %2.").arg(archiwum_, OpisBleduSystemu(e)));
    }

private:
    static constexpr qint64 kPorcja = 4 << 20;
    QString archiwum_;
    int fd_ = -1;
    qint64 polozenie_ = 0, wyslane_ = 0;
};

} // namespace

bool TCABFile::Create()
{
    if (CompressionType != typNone && CompressionType != typMSZIP)
        throw ECABFileError(5, QStringLiteral("Nieznany rodzaj kompresji archiwum (zapisuję tylko MSZIP albo bez kompresji)."));
    if (CABFile.isEmpty()) throw ECABFileError(6, QStringLiteral("Nie podano nazwy archiwum."));
    w_ = std::make_unique<Wnetrze>(); // what was read before no longer describes the file
    const QString archiwum = tekstArchiwum(CABFile);

    // Every file is checked before anything is written; files go into one folder until it holds
    // the threshold, and the next file begins a new folder.
    QList<QList<PlikWejsciowy>> foldery;
    QSet<QString> nazwy;
    qint64 suma = 0, wFolderze = 0;
    qint64 rekordyPlikow = 0;
    for (const TCABFileEntry& e : CABFileContents) {
        const QFileInfo fi(e.Name);
        if (!fi.isFile() || !fi.isReadable())
            throw ECABFileError(1, QStringLiteral("Nie mogę otworzyć pliku \"%1\", który ma się znaleźć w archiwum: %2.")
                                       .arg(e.Name, !fi.exists()   ? OpisBleduSystemu(ENOENT)
                                                    : !fi.isFile() ? QStringLiteral("to nie jest zwykły plik")
                                                                   : OpisBleduSystemu(EACCES)));
        const QString nazwa = fi.fileName();
        if (!BezpiecznaNazwa(nazwa))
            throw ECABFileError(1, QStringLiteral("Nazwa pliku \"%1\" nie może być nazwą wpisu archiwum.").arg(e.Name));
        const QString klucz = MaleLitery(nazwa);
        if (nazwy.contains(klucz))
            throw ECABFileError(1, QStringLiteral("Dwa pliki o tej samej nazwie nie mogą być w jednym archiwum: ") + nazwa);
        nazwy.insert(klucz);
        if (fi.size() > kLimitArchiwum)
            throw ECABFileError(6, QStringLiteral("Nie udało się utworzyć archiwum \"%1\": plik jest za duży: %2").arg(archiwum, e.Name));
        if (foldery.isEmpty() || wFolderze >= kProgFolderu) {
            foldery.append(QList<PlikWejsciowy>());
            wFolderze = 0;
        }
        foldery.last().append(PlikWejsciowy{fi.absoluteFilePath(), nazwa, fi.size(), fi.lastModified()});
        wFolderze += fi.size();
        suma += fi.size();
        rekordyPlikow += 16 + nazwa.toUtf8().size() + 1;
    }
    if (CABFileContents.Count() > 65535)
        throw ECABFileError(6, QStringLiteral("Nie udało się utworzyć archiwum \"%1\": za dużo plików.").arg(archiwum));
    const QString zaDuze = QStringLiteral("Nie udało się utworzyć archiwum \"%1\": archiwum byłoby za duże.").arg(archiwum);
    if (CompressionType == typNone && suma > kLimitArchiwum) throw ECABFileError(6, zaDuze);
    const qint64 poczatekPlikow = 36 + 8 * qint64(foldery.size());
    const qint64 poczatekDanych = poczatekPlikow + rekordyPlikow;
    const bool mszip = CompressionType == typMSZIP;

    ECABFileError bladWewnatrz(0);
    bool zgloszony = false;
    QString bladZapisu;
    const bool ok = ZapiszPlikPrzezTymczasowy(
        CABFile,
        [&](const QString& tymczasowy, QString*) {
            try {
                PisarzArchiwum f(tymczasowy, archiwum);
                QByteArray naglowek(int(poczatekDanych), '\0');
                f.pisz(naglowek); // filled in at the end
                qint64 polozenie = poczatekDanych;
                qsizetype rekord = poczatekPlikow;
                qint64 wczesniej = 0;
                QList<quint32> poczatkiFolderow(foldery.size(), 0);
                QList<quint32> blokiFolderow(foldery.size(), 0);

                // Segments are read here in order, compressed by the threads and written in the
                // order they were read; at most a few per thread wait in memory.
                const int watkow = liczbaWatkow(Watki, qMax<qint64>(1, suma / kSegment + foldery.size()));
                std::unique_ptr<PulaKompresji> pula;
                std::unique_ptr<Kompresor> wlasny;
                if (watkow > 1) pula = std::make_unique<PulaKompresji>(watkow, mszip);
                else wlasny = std::make_unique<Kompresor>(mszip);
                std::deque<std::shared_ptr<Segment>> wDrodze;
                const size_t najwyzej = size_t(2 * watkow + 1);
                int ostatniFolder = -1;
                auto zapiszSegment = [&](Segment& s) {
                    if (s.blad) throw ECABFileError(8, QStringLiteral("Nie udało się skompresować danych archiwum \"%1\".").arg(archiwum));
                    if (s.folder != ostatniFolder) {
                        poczatkiFolderow[s.folder] = quint32(polozenie);
                        ostatniFolder = s.folder;
                    }
                    blokiFolderow[s.folder] += s.blokow;
                    if (blokiFolderow[s.folder] > 65535)
                        throw ECABFileError(
                            6, QStringLiteral("Nie udało się utworzyć archiwum \"%1\": za dużo danych w jednym folderze.").arg(archiwum));
                    polozenie += s.wyjscie.size();
                    if (polozenie > kLimitArchiwum) throw ECABFileError(6, zaDuze);
                    f.pisz(s.wyjscie);
                };
                auto wyslij = [&](std::shared_ptr<Segment> s) {
                    if (!pula) {
                        wlasny->kompresuj(*s);
                        zapiszSegment(*s);
                        return;
                    }
                    pula->dodaj(s);
                    wDrodze.push_back(std::move(s));
                    while (wDrodze.size() >= najwyzej) {
                        pula->czekaj(*wDrodze.front());
                        zapiszSegment(*wDrodze.front());
                        wDrodze.pop_front();
                    }
                };

                for (int i = 0; i < foldery.size(); ++i) {
                    quint32 wFolderze = 0;
                    QByteArray slownik;
                    auto s = std::make_shared<Segment>();
                    s->folder = i;
                    s->wejscie.reserve(kSegment);
                    auto oddaj = [&]() {
                        const QByteArray wejscie = s->wejscie;
                        slownik = wejscie.size() >= kBlok ? wejscie.right(kBlok) : (slownik + wejscie).right(kBlok);
                        wyslij(std::move(s));
                        s = std::make_shared<Segment>();
                        s->folder = i;
                        s->slownik = slownik;
                        s->wejscie.reserve(kSegment);
                    };
                    for (const PlikWejsciowy& p : foldery[i]) {
                        const QByteArray r = rekordPliku(p, wFolderze, quint16(i));
                        naglowek.replace(rekord, r.size(), r);
                        rekord += r.size();
                        const int we = ::open(QFile::encodeName(p.sciezka).constData(), O_RDONLY | O_CLOEXEC);
                        if (we < 0)
                            throw ECABFileError(1, QStringLiteral("Nie mogę otworzyć pliku \"%1\", który ma się znaleźć w archiwum: %2.")
                                                       .arg(p.sciezka, OpisBleduSystemu(errno)));
                        struct Zamknij {
                            int fd;
                            ~Zamknij() { ::close(fd); }
                        } zamknij{we};
                        // Exactly the size the record gives: a file that grows meanwhile is cut
                        // there, one that shrinks is an error.
                        qint64 zostalo = p.rozmiar;
                        while (zostalo > 0) {
                            const qsizetype bylo = s->wejscie.size();
                            const qint64 ile = qMin<qint64>(zostalo, kSegment - bylo);
                            s->wejscie.resize(bylo + qsizetype(ile));
                            const ssize_t n = ::read(we, s->wejscie.data() + bylo, size_t(ile));
                            if (n < 0 && errno == EINTR) {
                                s->wejscie.resize(bylo);
                                continue;
                            }
                            if (n <= 0)
                                throw ECABFileError(2,
                                                    QStringLiteral("Nie mogę przeczytać pliku \"%1\", który ma się znaleźć w archiwum: %2.")
                                                        .arg(p.sciezka, n == 0
                                                                            ? QStringLiteral("plik skrócił się w czasie tworzenia archiwum")
                                                                            : OpisBleduSystemu(errno)));
                            s->wejscie.resize(bylo + qsizetype(n));
                            zostalo -= n;
                            wczesniej += n;
                            if (s->wejscie.size() == kSegment) {
                                oddaj();
                                if (OnCompressProgress) OnCompressProgress(wczesniej, suma);
                            }
                        }
                        wFolderze += quint32(p.rozmiar);
                    }
                    if (!s->wejscie.isEmpty()) wyslij(std::move(s));
                }
                // Everything is read: this thread helps with what is still waiting to be compressed.
                if (pula && !wlasny) wlasny = std::make_unique<Kompresor>(mszip);
                while (!wDrodze.empty()) {
                    pula->czekaj(*wDrodze.front(), wlasny.get());
                    zapiszSegment(*wDrodze.front());
                    wDrodze.pop_front();
                }
                pula.reset();
                for (int i = 0; i < foldery.size(); ++i) {
                    // A folder of empty files only: no blocks, its start where the data end.
                    const qsizetype f8 = 36 + 8 * i;
                    put32(naglowek, f8, blokiFolderow[i] ? poczatkiFolderow[i] : quint32(polozenie));
                    put16(naglowek, f8 + 4, quint16(blokiFolderow[i]));
                    put16(naglowek, f8 + 6, mszip ? kTypMszip : kTypBrak);
                }
                if (rekord != poczatekDanych)
                    throw ECABFileError(8, QStringLiteral("Nie udało się utworzyć archiwum \"%1\": błąd spisu zawartości.").arg(archiwum));
                std::memcpy(naglowek.data(), "MSCF", 4);
                put32(naglowek, 8, quint32(polozenie));
                put32(naglowek, 16, quint32(poczatekPlikow));
                naglowek[24] = 3; // version 1.3
                naglowek[25] = 1;
                put16(naglowek, 26, quint16(foldery.size()));
                put16(naglowek, 28, quint16(CABFileContents.Count()));
                put16(naglowek, 30, 0);
                put16(naglowek, 32, kIdZestawu);
                put16(naglowek, 34, 0);
                f.piszOd(0, naglowek);
                if (OnCompressProgress) OnCompressProgress(suma, suma);
                return true;
            } catch (const ECABFileError& e) {
                bladWewnatrz = e;
                zgloszony = true;
                return false;
            }
        },
        true, &bladZapisu);
    if (zgloszony) throw bladWewnatrz;
    if (!ok) throw ECABFileError(6, QStringLiteral("Nie udało się utworzyć archiwum \"%1\":\r\n%2").arg(archiwum, bladZapisu));
    return true;
}

// --- reading the contents ---------------------------------------------------------------------------

namespace {

QString nazwaWpisu(const QByteArray& b, quint16 atrybuty)
{
    if (atrybuty & kAtrybutNazwaUtf8) return QString::fromUtf8(b);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8(b);
    if (!utf8.hasError()) return t;
    return cp1250::dekoduj(b);
}

// Cabinet date-times are the wall-clock fields without a zone, read as local time.
QDateTime zDatyCab(quint16 data, quint16 czas)
{
    const QDate d((data >> 9) + 1980, (data >> 5) & 0x0F, data & 0x1F);
    const QTime t(czas >> 11, (czas >> 5) & 0x3F, (czas & 0x1F) * 2);
    if (!d.isValid() || !t.isValid()) return {};
    const QDateTime w(d, t);
    return w.isValid() ? w : QDateTime();
}

} // namespace

void TCABFile::ReadContents()
{
    CABFileContents.Clear();
    w_ = std::make_unique<Wnetrze>();
    const QFileInfo fi(CABFile);
    if (!fi.isFile()) throw ECABFileError(-1, QStringLiteral("Nie ma pliku archiwum:\r\n") + CABFile);
    PlikArchiwum a;
    QString blad;
    if (!a.otworz(fi.absoluteFilePath(), &blad))
        throw ECABFileError(-1, QStringLiteral("Nie mogę otworzyć archiwum:\r\n") + CABFile + QStringLiteral("\r\n") + blad);
    auto zle = [&](const QString& powod) {
        return ECABFileError(-1, QStringLiteral("To nie jest archiwum CAB albo archiwum jest uszkodzone:\r\n") + CABFile +
                                     QStringLiteral("\r\n") + powod);
    };
    auto czytaj = [&](qint64 od, void* dokad, qint64 n) {
        if (!a.czytaj(od, dokad, n)) {
            if (errno)
                throw ECABFileError(-1, QStringLiteral("Nie mogę czytać archiwum:\r\n") + CABFile + QStringLiteral("\r\n") +
                                            OpisBleduSystemu(errno));
            throw zle(QStringLiteral("plik kończy się przed końcem spisu zawartości"));
        }
    };
    uchar h[36];
    czytaj(0, h, 36);
    if (std::memcmp(h, "MSCF", 4) != 0) throw zle(QStringLiteral("brak podpisu „MSCF”"));
    if (h[25] != 1) throw zle(QStringLiteral("nieznana wersja formatu %1.%2").arg(h[25]).arg(h[24]));
    const quint32 coffFiles = get32(h + 16);
    const quint16 folderow = get16(h + 26), plikow = get16(h + 28), flagi = get16(h + 30);
    qint64 pos = 36;
    quint16 rezerwaNaglowka = 0;
    if (flagi & 0x0004) {
        uchar r[4];
        czytaj(pos, r, 4);
        rezerwaNaglowka = get16(r);
        w_->rezerwaFolderu = r[2];
        w_->rezerwaDanych = r[3];
        pos += 4 + rezerwaNaglowka;
    }
    auto pominNapis = [&]() {
        char c = 1;
        for (int i = 0; i < 256 && c; ++i, ++pos) czytaj(pos, &c, 1);
        if (c) throw zle(QStringLiteral("za długa nazwa sąsiedniego archiwum"));
    };
    if (flagi & 0x0001) {
        pominNapis();
        pominNapis();
    }
    if (flagi & 0x0002) {
        pominNapis();
        pominNapis();
    }
    if (folderow == 0 && plikow > 0) throw zle(QStringLiteral("brak folderów"));
    const qint64 dlugoscFolderu = 8 + w_->rezerwaFolderu;
    if (pos + folderow * dlugoscFolderu > a.rozmiar()) throw zle(QStringLiteral("plik kończy się przed końcem spisu folderów"));
    QByteArray tf(qsizetype(folderow * dlugoscFolderu), '\0');
    czytaj(pos, tf.data(), tf.size());
    for (int i = 0; i < folderow; ++i) {
        const auto* p = reinterpret_cast<const uchar*>(tf.constData()) + i * dlugoscFolderu;
        FolderCab f{get32(p), get16(p + 4), get16(p + 6)};
        if (f.blokow > 0 && f.poczatek >= a.rozmiar()) throw zle(QStringLiteral("dane folderu %1 poza plikiem").arg(i + 1));
        w_->foldery.append(f);
    }
    // The file records: read in pieces (names up to 256 bytes).
    pos = coffFiles;
    QByteArray bufor;
    qint64 poczatekBufora = pos;
    auto bajty = [&](qint64 od, qint64 n) -> const uchar* {
        if (od < poczatekBufora || od + n > poczatekBufora + bufor.size()) {
            poczatekBufora = od;
            const qint64 ile = qMin<qint64>(qMax<qint64>(n, 65536), a.rozmiar() - od);
            if (ile < n) throw zle(QStringLiteral("plik kończy się przed końcem spisu zawartości"));
            bufor.resize(qsizetype(ile));
            czytaj(od, bufor.data(), ile);
        }
        return reinterpret_cast<const uchar*>(bufor.constData()) + (od - poczatekBufora);
    };
    for (int i = 0; i < plikow; ++i) {
        const uchar* r = bajty(pos, 16);
        PlikCab p;
        p.rozmiar = get32(r);
        p.przesuniecie = get32(r + 4);
        p.folder = get16(r + 8);
        const quint16 data = get16(r + 10), czas = get16(r + 12), atrybuty = get16(r + 14);
        if (p.folder < 0xFFFD && p.folder >= folderow) throw zle(QStringLiteral("wpis %1 należy do folderu, którego nie ma").arg(i + 1));
        pos += 16;
        const qint64 dostepne = qMin<qint64>(257, a.rozmiar() - pos);
        const uchar* n = bajty(pos, qMax<qint64>(0, dostepne));
        const void* zero = std::memchr(n, 0, size_t(qMax<qint64>(0, dostepne)));
        if (!zero) throw zle(QStringLiteral("nazwa wpisu %1 bez końca").arg(i + 1));
        const qsizetype dl = static_cast<const uchar*>(zero) - n;
        p.nazwa = QByteArray(reinterpret_cast<const char*>(n), dl);
        pos += dl + 1;
        TCABFileEntry e;
        e.Name = nazwaWpisu(p.nazwa, atrybuty);
        e.Size = p.rozmiar;
        e.DateTime = zDatyCab(data, czas);
        CABFileContents.Add(e);
        w_->pliki.append(p);
    }
    w_->plik = CABFile;
    w_->wczytane = true;
}

// --- extracting -------------------------------------------------------------------------------------

bool TCABFile::Extract(const QString& nazwa)
{
    QString cel = TargetPath;
    if (!cel.isEmpty() && !cel.endsWith(QLatin1Char('/'))) cel += QLatin1Char('/');
    // The file takes the entry's own name.
    if (!w_->wczytane || w_->plik != CABFile) {
        try {
            ReadContents();
        } catch (const Blad& e) {
            blad_ = e.tekst();
            return false;
        }
    }
    const TCABFileEntry* e = CABFileContents.Find(nazwa);
    return ExtractMany({{nazwa, cel + (e ? e->Name : nazwa)}}) == 1;
}

bool TCABFile::ExtractTo(const QString& nazwa, const QString& plikDocelowy) { return ExtractMany({{nazwa, plikDocelowy}}) == 1; }

namespace {

// One entry on its way out: its place in the folder's stream and its file.
// Its file is opened when the folder's stream reaches it and put in place as soon as its last byte
// is written, so that only a few files are open at a time whatever their number.
struct Cel {
    int indeks = 0;    // in the archive's entries
    int kolejnosc = 0; // in the caller's list
    QString sciezka;
    quint32 od = 0, rozmiar = 0;
    qint64 czas = -1; // the file time, ms since the epoch
    std::unique_ptr<PlikWyjsciowy> plik;
    QString blad;
    bool gotowy = false;
};

// The stream of one stored or MSZIP folder, block by block, checked and handed to the entries
// that lie in it. The memory it needs is a few blocks, whatever the size of the entries.
// Returns the reason when the folder's data are damaged (the entries not yet complete fail).
// The bytes [od, od + n) of the folder's stream at `polozenie` to an entry: its file opened at its
// first byte and put in place after its last.
void dajCelowi(Cel* c, const char* dane, quint64 polozenie, quint64 konBloku, mode_t tryb)
{
    if (c->gotowy || !c->blad.isEmpty()) return;
    const quint64 od = qMax<quint64>(polozenie, c->od), doK = qMin<quint64>(konBloku, quint64(c->od) + c->rozmiar);
    if (od >= doK && c->rozmiar != 0) return;
    if (!c->plik) {
        c->plik = std::make_unique<PlikWyjsciowy>();
        if (!c->plik->otworz(c->sciezka, tryb)) {
            c->blad = c->plik->blad();
            c->plik.reset();
            return;
        }
    }
    if (od < doK && !c->plik->pisz(dane + (od - polozenie), qint64(doK - od))) {
        c->blad = c->plik->blad();
        c->plik.reset();
        return;
    }
    if (c->plik->zapisano() == c->rozmiar) {
        if (c->plik->zakoncz(c->czas)) c->gotowy = true;
        else c->blad = c->plik->blad();
        c->plik.reset();
    }
}

QString rozpakujFolder(const PlikArchiwum& a, const FolderCab& f, quint8 rezerwa, QList<Cel*> cele, mode_t tryb)
{
    // In the order of the stream: each block looks only at the entries from the first unfinished
    // one up to those beginning after the block.
    std::stable_sort(cele.begin(), cele.end(), [](const Cel* x, const Cel* y) { return x->od < y->od; });
    quint64 koniec = 0;
    for (Cel* c : cele) {
        koniec = qMax<quint64>(koniec, quint64(c->od) + c->rozmiar);
        if (c->rozmiar == 0) dajCelowi(c, nullptr, 0, 0, tryb);
    }
    qsizetype pierwszy = 0;
    const quint16 typ = f.typ & 0x0F;
    z_stream z{};
    bool zInit = false;
    if (typ == kTypMszip) {
        if (inflateInit2(&z, -15) != Z_OK) return QStringLiteral("brak pamięci");
        zInit = true;
    }
    struct Sprzatanie {
        z_stream* z;
        bool* init;
        ~Sprzatanie()
        {
            if (*init) inflateEnd(z);
        }
    } sprzatanie{&z, &zInit};

    QByteArray wejscie(65536 + 256, '\0'), wyjscie(kBlok, '\0'), historia(kBlok, '\0');
    qsizetype wHistorii = 0;
    quint64 polozenie = 0; // in the folder's uncompressed stream
    qint64 pos = f.poczatek;
    const qsizetype dlugoscNaglowka = 8 + rezerwa;
    for (int b = 0; b < f.blokow && polozenie < koniec; ++b) {
        uchar h[8 + 255];
        if (!a.czytaj(pos, h, dlugoscNaglowka)) return QStringLiteral("dane kończą się przed końcem pliku");
        const quint32 suma = get32(h);
        const quint16 skompresowanych = get16(h + 4), rozpakowanych = get16(h + 6);
        if (rozpakowanych > kBlok || rozpakowanych == 0) return QStringLiteral("blok danych %1 ma złą długość").arg(b + 1);
        if (!a.czytaj(pos + dlugoscNaglowka, wejscie.data(), skompresowanych)) return QStringLiteral("dane kończą się przed końcem pliku");
        pos += dlugoscNaglowka + skompresowanych;
        const auto* we = reinterpret_cast<const uchar*>(wejscie.constData());
        // A checksum of 0 means none was computed (the format allows it).
        if (suma != 0 && sumaKontrolna(h + 4, dlugoscNaglowka - 4, sumaKontrolna(we, skompresowanych, 0)) != suma)
            return QStringLiteral("błędna suma kontrolna bloku danych %1").arg(b + 1);
        const char* dane = nullptr;
        if (typ == kTypBrak) {
            if (skompresowanych != rozpakowanych) return QStringLiteral("blok danych %1 ma złą długość").arg(b + 1);
            dane = wejscie.constData();
        } else {
            if (skompresowanych < 2 || we[0] != 'C' || we[1] != 'K')
                return QStringLiteral("blok danych %1 nie jest blokiem MSZIP").arg(b + 1);
            if (inflateReset(&z) != Z_OK) return QStringLiteral("błąd dekompresji");
            if (wHistorii > 0 &&
                inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(historia.constData() + kBlok - wHistorii), uInt(wHistorii)) != Z_OK)
                return QStringLiteral("błąd dekompresji");
            z.next_in = const_cast<Bytef*>(we + 2);
            z.avail_in = uInt(skompresowanych - 2);
            z.next_out = reinterpret_cast<Bytef*>(wyjscie.data());
            z.avail_out = uInt(rozpakowanych);
            const int r = inflate(&z, Z_FINISH);
            // Each block a whole deflate stream: its end damaged is a damaged block, even when
            // the bytes before it came out.
            if (r != Z_STREAM_END || z.avail_out != 0) return QStringLiteral("blok danych %1 jest uszkodzony").arg(b + 1);
            dane = wyjscie.constData();
            // The last 32 kB, the history of the next block.
            if (rozpakowanych >= kBlok) {
                std::memcpy(historia.data(), dane, kBlok);
            } else {
                std::memmove(historia.data(), historia.constData() + rozpakowanych, kBlok - rozpakowanych);
                std::memcpy(historia.data() + kBlok - rozpakowanych, dane, rozpakowanych);
            }
            wHistorii = qMin<qsizetype>(kBlok, wHistorii + rozpakowanych);
        }
        const quint64 konBloku = polozenie + rozpakowanych;
        while (pierwszy < cele.size() && (cele[pierwszy]->gotowy || !cele[pierwszy]->blad.isEmpty())) ++pierwszy;
        for (qsizetype i = pierwszy; i < cele.size() && cele[i]->od < konBloku; ++i) dajCelowi(cele[i], dane, polozenie, konBloku, tryb);
        polozenie = konBloku;
    }
    if (polozenie < koniec) return QStringLiteral("dane folderu kończą się przed końcem pliku");
    return QString();
}

QString rozmiarTekstem(quint64 b)
{
    if (b >= 10ull * 1024 * 1024) return QStringLiteral("%1 MB").arg(b / (1024 * 1024));
    if (b >= 10ull * 1024) return QStringLiteral("%1 kB").arg(b / 1024);
    return QStringLiteral("%1 B").arg(b);
}

} // namespace

int TCABFile::ExtractMany(const QList<QPair<QString, QString>>& wpisyICele)
{
    blad_.clear();
    if (wpisyICele.isEmpty()) return 0;
    if (!w_->wczytane || w_->plik != CABFile) {
        try {
            ReadContents();
        } catch (const Blad& e) {
            blad_ = e.tekst();
            return 0;
        }
    }
    QStringList bledy(wpisyICele.size());
    std::vector<std::unique_ptr<Cel>> cele;
    for (int k = 0; k < wpisyICele.size(); ++k) {
        const auto& [nazwa, sciezka] = wpisyICele[k];
        const int i = CABFileContents.IndexOf(nazwa);
        if (i < 0) {
            bledy[k] = QStringLiteral("Nie znalazłem pliku w archiwum!\r\n") + nazwa;
            continue;
        }
        const QString& wNazwa = CABFileContents[i].Name;
        if (!BezpiecznaNazwa(wNazwa)) {
            bledy[k] = QStringLiteral("Nazwa pliku w archiwum nie jest zwykłą nazwą pliku, więc go nie rozpakuję:\r\n") + wNazwa;
            continue;
        }
        if (sciezka.isEmpty()) {
            bledy[k] = QStringLiteral("Nie podano, dokąd rozpakować plik ") + wNazwa;
            continue;
        }
        const PlikCab& p = w_->pliki[i];
        if (p.folder >= 0xFFFD) {
            bledy[k] = QStringLiteral("Plik %1 jest rozdzielony między kilka archiwów, więc go nie rozpakuję.").arg(wNazwa);
            continue;
        }
        auto c = std::make_unique<Cel>();
        c->indeks = i;
        c->kolejnosc = k;
        c->sciezka = QFileInfo(sciezka).absoluteFilePath();
        c->od = p.przesuniecie;
        c->rozmiar = p.rozmiar;
        // Converted here: local time is looked up under the time zone, not on the threads.
        c->czas = CABFileContents[i].DateTime.isValid() ? CABFileContents[i].DateTime.toMSecsSinceEpoch() : -1;
        cele.push_back(std::move(c));
    }

    // The free space first: every file goes whole to a temporary file beside its target.
    QHash<QString, quint64> potrzeba;
    for (const auto& c : cele) potrzeba[QFileInfo(c->sciezka).absolutePath()] += c->rozmiar;
    for (auto it = potrzeba.cbegin(); it != potrzeba.cend(); ++it) {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(it.key()).constData(), &s) != 0) continue; // the open will say why
        const quint64 wolne = quint64(s.f_bavail) * quint64(s.f_frsize);
        if (wolne >= it.value()) continue;
        for (auto& c : cele)
            if (QFileInfo(c->sciezka).absolutePath() == it.key() && c->blad.isEmpty())
                c->blad = QStringLiteral("Za mało miejsca na dysku, by rozpakować plik %1 do folderu \"%2\": potrzeba %3, wolne jest %4.")
                              .arg(CABFileContents[c->indeks].Name, it.key(), rozmiarTekstem(it.value()), rozmiarTekstem(wolne));
    }

    PlikArchiwum a;
    QString bladOtwarcia;
    if (!a.otworz(QFileInfo(CABFile).absoluteFilePath(), &bladOtwarcia)) {
        for (auto& c : cele)
            if (c->blad.isEmpty())
                c->blad = QStringLiteral("Nie mogę otworzyć archiwum:\r\n") + CABFile + QStringLiteral("\r\n") + bladOtwarcia;
    }
    const mode_t maska = ::umask(0);
    ::umask(maska);
    const mode_t tryb = 0666 & ~maska;
    // The entries by folder; each folder is read once, the folders side by side.
    QMap<int, QList<Cel*>> wFolderach;
    for (auto& c : cele) {
        if (c->blad.isEmpty()) c->blad = PlikWyjsciowy::przeszkoda(c->sciezka);
        if (c->blad.isEmpty()) wFolderach[w_->pliki[c->indeks].folder].append(c.get());
    }
    const QList<int> foldery = wFolderach.keys();
    // Read by the threads only through these (no container of the caller touched from a thread).
    std::vector<QList<Cel*>> celeFolderow;
    for (const int nr : foldery) celeFolderow.push_back(wFolderach.value(nr));
    std::vector<QString> bladFolderu(size_t(foldery.size()));
    QList<int> innaKompresja; // LZX and Quantum: libgcab's
    std::atomic<int> nastepny{0};
    auto pracuj = [&]() {
        for (int j = nastepny++; j < foldery.size(); j = nastepny++) {
            const FolderCab& f = w_->foldery.at(foldery.at(j));
            const quint16 typ = f.typ & 0x0F;
            if (typ != kTypBrak && typ != kTypMszip) continue;
            bladFolderu[size_t(j)] = rozpakujFolder(a, f, w_->rezerwaDanych, celeFolderow[size_t(j)], tryb);
        }
    };
    const int watkow = liczbaWatkow(Watki, foldery.size());
    if (watkow <= 1) {
        pracuj();
    } else {
        std::vector<std::thread> t;
        for (int i = 0; i < watkow; ++i) t.emplace_back(pracuj);
        for (std::thread& x : t) x.join();
    }
    for (int j = 0; j < foldery.size(); ++j) {
        const quint16 typ = w_->foldery[foldery[j]].typ & 0x0F;
        if (typ != kTypBrak && typ != kTypMszip) innaKompresja.append(j);
    }
    if (!innaKompresja.isEmpty()) {
        // Folders this reader does not decompress itself (this program never writes them):
        // libgcab in its module, into memory.
        QList<lzx::Wpis> wpisy;
        QList<Cel*> celeWpisow;
        for (const int j : innaKompresja)
            for (Cel* c : wFolderach[foldery[j]]) {
                wpisy.append({foldery[j], w_->pliki[c->indeks].nazwa, c->rozmiar, {}, false});
                celeWpisow.append(c);
            }
        QString powod;
        if (const lzx::Rozpakuj rozpakuj = ModulLzx(&powod)) powod = rozpakuj(CABFile, &wpisy);
        for (int i = 0; powod.isEmpty() && i < wpisy.size(); ++i) {
            Cel* c = celeWpisow[i];
            const lzx::Wpis& w = wpisy[i];
            if (w.jest) dajCelowi(c, w.dane.constData(), c->od, c->od + quint64(w.dane.size()), tryb);
        }
        for (const int j : innaKompresja) {
            for (Cel* c : wFolderach[foldery[j]])
                if (!c->gotowy && c->blad.isEmpty())
                    bladFolderu[size_t(j)] = powod.isEmpty() ? QStringLiteral("nie udało się rozpakować danych") : powod;
        }
    }
    // What a damaged folder left unfinished fails, its temporary file removed.
    for (int j = 0; j < foldery.size(); ++j) {
        for (Cel* c : wFolderach[foldery[j]]) {
            if (c->gotowy || !c->blad.isEmpty()) continue;
            c->plik.reset();
            c->blad = QStringLiteral("Dane pliku %1 w archiwum są uszkodzone albo niepełne:\r\n%2\r\n%3")
                          .arg(CABFileContents[c->indeks].Name, CABFile,
                               bladFolderu[size_t(j)].isEmpty() ? QStringLiteral("dane kończą się przed końcem pliku")
                                                                : bladFolderu[size_t(j)]);
        }
    }
    int ile = 0;
    for (auto& c : cele) {
        if (c->gotowy) ++ile;
        else if (bledy[c->kolejnosc].isEmpty()) bledy[c->kolejnosc] = c->blad;
    }
    for (const QString& b : bledy)
        if (!b.isEmpty()) {
            blad_ = b;
            break;
        }
    return ile;
}

} // namespace qor
