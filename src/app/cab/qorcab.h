#pragma once
// TCABFile: cabinet archives (the published Microsoft Cabinet format), as the big backups, the
// data sets and the restore window use them. The table of contents and the stored and MSZIP
// folders are read here (zlib); LZX and Quantum folders, which this program never writes, are
// decompressed by libgcab. Writing lays the cabinet out here, because libgcab writes one folder
// only and compresses every 32 kB block without the history of the one before (about 10 % bigger
// than gzip); each MSZIP block here is a deflate stream (zlib) that may refer back to the
// previous 32 kB, as the format allows and every reader expects:
//   - one cabinet, at most 2147483647 bytes; the set id 12345; a new folder is begun once a folder
//     holds 900000 bytes of files (every folder compressed on its own);
//   - a folder's stream is compressed in segments of 16 blocks on several threads (`Watki`), the
//     first block of each segment primed with the 32 kB before it, and written in order (the
//     thread that reads and writes compresses too once everything is read): the archive's bytes
//     are the same for the same files whatever the number of threads;
//   - entries are stored under their file name alone (no folder); a name with letters beyond ASCII
//     is stored in UTF-8 with the format's UTF-8 name flag; a name read without that flag that is
//     not UTF-8 is read as Windows-1250;
//   - the archive is written to a temporary file and put in place only when complete: a failed or
//     killed creation leaves nothing under the archive's name;
//   - an entry is extracted only under a plain file name (no "/", "\", "..", drive letter or
//     control character), after a check of the free space, block by block (a few blocks in
//     memory, whatever the entry's size) into a temporary file beside the target, checked against
//     the data blocks' checksums (a checksum of 0 is none, as the format allows) and its stored
//     size, and only then put over the target in one rename; the folders of several entries are
//     read side by side.
// Failures while writing or extracting name the file and the reason in Polish.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "persistence/blad.h"

namespace qor {

enum TCompressionType { typNone, typMSZIP, typLZX };
// The LZX window (2^15 .. 2^21 bytes); only stored for callers, writing LZX is not offered.
enum TLZXMemory { lzxLowest = 15, lzxHighest = 21 };

struct TCABFileEntry {
    // Creating: the full path of a file to add. After reading: the entry name.
    QString Name;
    qint64 Size = 0;    // bytes (after reading)
    QDateTime DateTime; // the entry's date-time, local (after reading); invalid when none stored
};

// The entries of an archive, in archive order. A lookup takes the entry of exactly the name given,
// or else the first whose name equals it without regard to case.
class TCABFileContents {
public:
    int Count() const { return int(pozycje_.size()); }
    const TCABFileEntry& operator[](int i) const { return pozycje_[i]; }
    TCABFileEntry& operator[](int i) { return pozycje_[i]; }
    void Add(const QString& nazwa) { pozycje_.append(TCABFileEntry{nazwa, 0, {}}); }
    void Add(const TCABFileEntry& e) { pozycje_.append(e); }
    void Clear() { pozycje_.clear(); }
    int IndexOf(const QString& nazwa) const; // -1 when missing
    const TCABFileEntry* Find(const QString& nazwa) const;
    QList<TCABFileEntry>::const_iterator begin() const { return pozycje_.cbegin(); }
    QList<TCABFileEntry>::const_iterator end() const { return pozycje_.cend(); }

private:
    QList<TCABFileEntry> pozycje_;
};

// An error of the cabinet services: the code and its text (0 "No error", 1 "Failure opening file
// to be stored in cabinet", ... 8 "Failure compressing data", others "Unknown error"), or a
// Polish text of the component's own checks (reading, names).
class ECABFileError : public Blad {
public:
    explicit ECABFileError(int kod);
    ECABFileError(int kod, const QString& tekst);
    int Kod() const { return kod_; }
    static QString TekstKodu(int kod);

private:
    int kod_;
};

class TCABFile {
public:
    TCABFile();
    ~TCABFile();
    TCABFile(const TCABFile&) = delete;
    TCABFile& operator=(const TCABFile&) = delete;

    QString CABFile;                  // path of the archive to create or read
    TCABFileContents CABFileContents; // what to pack, or what was read
    TCompressionType CompressionType = typMSZIP;
    TLZXMemory LZXMemory = lzxHighest;
    QString TargetPath; // folder that Extract writes into
    // Threads that compress (Create) or read folders (ExtractMany); 0: as many as the machine has
    // cores, at most 16. The archive's bytes do not depend on it.
    int Watki = 0;
    // Called while creating with the bytes compressed so far and the total.
    std::function<void(qint64 zrobione, qint64 wszystkie)> OnCompressProgress;

    // Writes CABFile with every entry of CABFileContents (each Name a path; stored under its
    // file name). A missing file, a name given twice (letter case ignored), a file or archive
    // beyond the size limit or an error while writing raises ECABFileError; true otherwise.
    bool Create();
    // Fills CABFileContents from CABFile; raises ECABFileError (Polish text) when the file is
    // missing, is not a cabinet or is damaged.
    void ReadContents();
    // Extracts one entry (the exact name first, then without regard to case) into TargetPath, replacing a file of
    // its name there. False, with the reason in OstatniBlad(), when the entry is missing, its name
    // is not a plain file name, its data are damaged or the file cannot be written. Reads the
    // contents first when that has not been done.
    bool Extract(const QString& nazwa);
    // The same, extracting into the given file (full path) instead of TargetPath + the name.
    bool ExtractTo(const QString& nazwa, const QString& plikDocelowy);
    // Several entries in one pass over the archive, each to its own file: pairs of entry name
    // and full target path. The number extracted; the first failure in OstatniBlad(). Each entry
    // replaces its target as soon as it came out whole; a damaged block fails the entries not
    // complete before it (so the caller that needs all or nothing extracts to temporary names).
    int ExtractMany(const QList<QPair<QString, QString>>& wpisyICele);
    QString OstatniBlad() const { return blad_; }

    // Whether an entry name can be used as a file name in a folder.
    static bool BezpiecznaNazwa(const QString& nazwa);
    static constexpr qint64 kLimitArchiwum = 2147483647;
    static constexpr qint64 kProgFolderu = 900000;
    static constexpr quint16 kIdZestawu = 12345;

private:
    struct Wnetrze;
    std::unique_ptr<Wnetrze> w_;
    QString blad_;
};

} // namespace qor
