#pragma once
// Registry stores on Linux: one human-readable text file per registry root.
//
// File format (UTF-8, one entry per line, like an exported registry file):
//   ; comment
//   [Software\QOR\ścieżki]
//   "orba"="/opt/okrevia/orba"          text value
//   "Licznik"=dword:0000002a            32-bit integer (hex)
//   "Folder"=expand:"%HOME%/Dokumenty"  expandable text
//   "Dane"=hex:01,02,ff                 raw bytes
// Texts escape \\, \", \r, \n, \t and other control characters as \xHH.
// Key and value names compare without regard to letter case (as in the registry) and keep
// the case they were first written with.
//
// Every change is written at once and atomically (a crash leaves the old or the new file,
// never half of one). When the file cannot be written, the values stay in memory for the rest of
// the run (and each later change tries to write the file again). A file changed by another process is read again on the next access.
// A file that is not text, or lines that cannot be read, do not stop the program: what can be
// read is used, the user is told once what could not be read, and a copy of the damaged file
// is kept next to it ("<file>.uszkodzony-<date>") before it is next overwritten.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace qor {

enum class TypWartosciRejestru { Tekst, Liczba, TekstRozszerzalny, Bajty };

struct WartoscRejestru {
    QString nazwa; // as first written
    TypWartosciRejestru typ = TypWartosciRejestru::Tekst;
    QString tekst;              // Tekst, TekstRozszerzalny
    qint32 liczba = 0;          // Liczba
    QByteArray bajty;           // Bajty
    QVariant naWariant() const; // QString, int or QByteArray
};

// One registry store file. All operations re-read the file when it changed on disk.
class MagazynRejestru {
public:
    // The store of a file path (one object per path for the whole run).
    static MagazynRejestru& dlaPliku(const QString& plik);
    // Forgets every cached store (the next access reads the files again); for tests.
    static void zapomnijWszystkie();

    QString plik() const { return plik_; }

    bool istniejeKlucz(const QString& klucz);
    // With `kluczJest`: also whether the key exists (no value without it).
    std::optional<WartoscRejestru> czytaj(const QString& klucz, const QString& nazwa, bool* kluczJest = nullptr);
    QStringList nazwyWartosci(const QString& klucz);
    QStringList podklucze(const QString& klucz);

    // Changes return false and fill *blad (Polish text) when the file could not be written.
    bool zapisz(const QString& klucz, const WartoscRejestru& w, QString* blad = nullptr);
    bool usunWartosc(const QString& klucz, const QString& nazwa, QString* blad = nullptr);
    bool usunKlucz(const QString& klucz, QString* blad = nullptr); // with its subkeys
    bool utworzKlucz(const QString& klucz, QString* blad = nullptr);

    // Shows a failed write of this store ("Nie udała się wymiana danych z Rejestrem Windows! " and
    // `blad`, keyed "RegSaveErr" + today's day number so that it can be silenced for the day) once
    // per run and day: a program that keeps changing settings on an unwritable store says so once
    // and goes on with the values in memory.
    void ostrzezOBledzieZapisu(const QString& blad);
    // Whether a write failed and the values in memory are newer than the file.
    bool niezapisany() const { return niezapisany_; }
    // Tries again to write a store whose last write failed (true when nothing is left unwritten).
    bool ponowZapis(QString* blad = nullptr);
    // The same for every store of the run; the failures' texts go to `bledy`.
    static bool ponowWszystkie(QStringList* bledy = nullptr);

    // Key path as stored: backslashes, no leading/trailing or doubled separators.
    static QString normalizujKlucz(const QString& klucz);

    // Text form of a whole store and back (what the file holds). `nieczytelne` gets the
    // numbers (1-based) of the lines that could not be read.
    struct Dane;
    static QByteArray zapiszTekst(const Dane& d);
    static Dane czytajTekst(const QByteArray& bajty, QList<int>* nieczytelne, bool* binarny);

    struct Dane {
        struct Klucz {
            QString nazwa;
            QList<WartoscRejestru> wartosci;
        };
        QList<Klucz> klucze; // in file order
        Klucz* znajdz(const QString& klucz);
        const Klucz* znajdz(const QString& klucz) const;
    };

private:
    explicit MagazynRejestru(const QString& plik) : plik_(plik) {}
    void odswiez();
    bool istniejeWDanych(const QString& kluczZnormalizowany) const;
    bool zapiszPlik(QString* blad);

    QString plik_;
    Dane dane_;
    QByteArray stempel_; // identity of the file version read last (inode, size, time)
    bool wczytany_ = false;
    QByteArray zgloszonyStempel_;
    QString kopiaUszkodzonego_; // copy to keep before the damaged file is overwritten
    bool kopiaZrobiona_ = true;
    bool brudny_ = false; // changed while writes are put off (ZapisGrupowy)
    // The changes made while writes are put off, replayed onto the file as it is when the group
    // ends, so that what another process wrote meanwhile is kept. Each returns whether it changed
    // anything.
    std::vector<std::function<bool(Dane&)>> oczekujace_;
    bool zmien(std::function<bool(Dane&)> zmiana, QString* blad);
    bool zapiszOdlozone(QString* blad);
    bool niezapisany_ = false;         // a write failed: the values in memory are newer than the file
    quint64 sprawdzonyWPokoleniu_ = 0; // ZapisGrupowy::pokolenie() at the last look at the stamp
    QString ostrzezonyKlucz_;          // the key of the failed-write warning shown in this run
    friend class ZapisGrupowy;
};

// Puts off the writing of settings files while at least one object lives: a window that stores
// many values at once, and the program's start-up and shutdown, write each file once, when the
// last group ends (a failure is shown then, as for a single write). Reads inside the group see
// the changes. At the end each file is read again under its lock when another process changed it
// meanwhile, and the group's changes are made on what it holds then. A change that leaves a value
// as it was writes nothing, in a group or not.
// Inside a group a store looks at its file's stamp (another process's change) once per turn of
// the event loop, not at every read: the start-up's hundreds of reads cost one look per file.
class ZapisGrupowy {
public:
    ZapisGrupowy();
    ~ZapisGrupowy();
    ZapisGrupowy(const ZapisGrupowy&) = delete;
    ZapisGrupowy& operator=(const ZapisGrupowy&) = delete;
    static bool trwa();
    // Changes when the outermost group begins and whenever the event loop of the group's thread
    // wakes up (a dialog's loop included): a store whose stamp was checked in the same
    // generation inside a group need not check it again.
    static quint64 pokolenie();
    // Writers that keep their own files (the INI file) register what to run when the group ends.
    static void poZakonczeniu(void (*zapisz)());
    // Writes now what the open groups have collected, as if they had all ended (the groups go on):
    // for a program that ends at once (std::_Exit) inside a group.
    static void zapiszZebrane();
};

// Keeps other processes of the user from changing a settings file between this process's
// reading and writing it ("<plik>.lock" next to it). Does nothing inside a ZapisGrupowy, and
// gives up after two seconds rather than stall the program (the write then goes on unlocked).
class BlokadaPlikuUstawien {
public:
    explicit BlokadaPlikuUstawien(const QString& plik);
    ~BlokadaPlikuUstawien();
    BlokadaPlikuUstawien(const BlokadaPlikuUstawien&) = delete;
    BlokadaPlikuUstawien& operator=(const BlokadaPlikuUstawien&) = delete;

private:
    void* blokada_ = nullptr;
};

// Identity of a file's current version (empty when the file does not exist).
QByteArray StempelPliku(const QString& plik);
// Copies a damaged settings or registry file aside ("<plik>.uszkodzony-yyyyMMdd-hhmmss");
// returns the copy's path (empty on failure).
QString ZachowajUszkodzony(const QString& plik);

} // namespace qor
