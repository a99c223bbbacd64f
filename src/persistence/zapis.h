#pragma once
// Safe writing of data files.
//
// Every data file is written through a temporary file in the same folder: the whole image is
// written, flushed to disk, and the temporary file then replaces the target in one rename.
// A crash or a full disk at any moment leaves either the old file or the complete new one.
//
// The list operations LoadFromFile, SaveToFile and SaveEmergencyCopy (persistence/listy.h)
// follow the protocol of reading with recovery and saving with questions:
//   - a file that cannot be read is copied aside ("_akz_yymmdd_hhmmss_N<name>.akz" in the
//     user's data folder, else next to the file) before anything else happens to it;
//   - before a save: missing folder (create it? save in the program folder?), a file changed by
//     another program since it was read (save anyway, or keep it and write an emergency copy
//     "<path>.akz.yyyymmdd.hhnnss"), the small copy of the old file, a new image shorter than
//     half of the old file (logged to "exce.txt", asked), attributes that block writing.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>

namespace qor {

// Writes `dane` as the whole file `sciezka` (see above). On failure the old file is untouched,
// the temporary file removed, `blad` gets a Polish message and the result is false. A target
// without write permission is not replaced.
bool ZapiszPlikBezpiecznie(const QString& sciezka, QByteArrayView dane, QString* blad = nullptr);
// The same with the content made in pieces while it is written: `wypelnij` hands every piece, in
// order, to the function it gets, which writes it and returns false once a write failed (then
// `wypelnij` stops and returns false). The target is replaced only when `wypelnij` returns true
// and every piece was written; an error `wypelnij` raises removes the temporary file and goes on
// to the caller.
using PiszCzesc = std::function<bool(QByteArrayView czesc)>;
bool ZapiszPlikBezpiecznie(const QString& sciezka, const std::function<bool(const PiszCzesc& pisz)>& wypelnij, QString* blad = nullptr);

// Replaces the whole file `sciezka` with `dane` through a temporary file renamed into place, as
// small files of the program are written (settings, registry stores, markers, text lists): no
// permission checks; the file is synced to disk before the rename. A write cut short (a full
// disk) fails and leaves the old file; `blad` then gets the system's error text.
// Neither writer replaces a device, a FIFO or a socket standing at `sciezka` (they fail).
// `BezSynchronizacji`: the same whole-or-nothing replacement without waiting for the disk, for
// files that need not survive a power failure (the single-instance marker in the runtime folder).
enum class Trwalosc { NaDysku, BezSynchronizacji };
bool ZapiszCalyPlik(const QString& sciezka, QByteArrayView dane, QString* blad = nullptr, Trwalosc trwalosc = Trwalosc::NaDysku);

// Opens `plik` for reading only when it is a regular file (a link to one included). A FIFO, a
// device or a folder in its place would block the program or mean nothing: the result is then
// false, as for a file that cannot be opened, and `blad` gets a Polish reason. The check and the
// open are one step (no window for another process to swap the file between them).
bool OtworzZwyklyDoOdczytu(QFile& f, const QString& plik, QString* blad = nullptr);
// The whole content of a regular file; std::nullopt (and `blad`) when it cannot be read.
std::optional<QByteArray> CzytajZwyklyPlik(const QString& plik, QString* blad = nullptr);

// Writes a file too big to be built in memory (archives): `wypelnij` gets the path of a new, empty
// temporary file in the target's folder and fills it through that path (it may open it again);
// the file is then flushed to disk and put in place under `sciezka` in one step. Until then the
// target is untouched and nothing stands under its name. When `wypelnij` returns false (its own
// text in *blad), or flushing or renaming fails, the temporary file is removed. Where the file
// system allows it the temporary file has no name at all, so even a process killed halfway leaves
// nothing behind. `zastap` false: an existing target is never replaced (the call fails), so two
// writers racing for one name cannot overwrite each other.
bool ZapiszPlikPrzezTymczasowy(const QString& sciezka, const std::function<bool(const QString& tymczasowy, QString* blad)>& wypelnij,
                               bool zastap, QString* blad = nullptr);

// The small-copy action run on the old file before a save that asks for it (set by the backup
// module; none by default).
void UstawAkcjeMalejKopii(std::function<void(const QString& sciezka)> akcja);

bool CopyUnreadableFile(const QString& sciezka);

// Attribute bits (the values of the original platform) and their Linux meaning:
// read-only = no write permission for the owner, hidden = a name starting with ".",
// directory; system, archive and compressed do not exist here.
enum AtrybutPliku : unsigned {
    AtrTylkoDoOdczytu = 0x01,
    AtrUkryty = 0x02,
    AtrSystemowy = 0x04,
    AtrFolder = 0x10,
    AtrArchiwalny = 0x20,
    AtrSkompresowany = 0x800,
};
unsigned AtrybutyPliku(const QString& sciezka); // 0 when the file does not exist
QString DescribeAttributes(unsigned atrybuty);
// Offers to make a write-protected file writable; false when it stays unwritable.
bool FixFileAttributes(const QString& sciezka);

} // namespace qor
