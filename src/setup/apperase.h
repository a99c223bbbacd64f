#pragma once
// TAppEraser: removes the files of a running program once the program has ended (a running
// program cannot remove itself cleanly: its folder stays busy and its files in use).
//
// UsunTeraz writes a small shell script into the parent of the program's folder, named with
// eight random characters from "0123456789abcdefghijklmnopqrstuvwxyz" and ".sh", and starts it
// detached from the program. The script waits until the program's process has ended, deletes
// the listed files from the folder (each only while it is a plain file or a link, never a
// folder), removes the folder when `DelPathIfEmpty` is set and the folder is empty, and
// finally deletes itself. Every name is quoted for the shell, so folders with spaces or quotes
// are handled as they are. The folder's identity (device and inode, taken with O_NOFOLLOW when
// the eraser starts) is checked when the script acts: a folder that has become a link, or
// another folder put under its name, makes it delete nothing. The files are deleted by names
// relative to the folder entered (its handle), so a path changed meanwhile cannot redirect them.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace qor::setup {

class TAppEraser {
public:
    TAppEraser();
    ~TAppEraser(); // runs UsunTeraz when AutoActive is set

    bool AutoActive = false;
    // File names (only the name part counts) in `Path`; "*appname*" (any case) is the running
    // program's file name.
    QStringList Files{QStringLiteral("*AppName*")};
    // The folder of the files; "*apppath*" (any case) is the running program's folder.
    QString Path = QStringLiteral("*AppPath*");
    bool DelPathIfEmpty = false;
    // Further folders (full paths) removed after the folder, each only when empty, in this order.
    QStringList PusteFoldery;
    // The process the script waits for (by default the running program).
    pid_t Proces = 0;

    // Writes and starts the script; true when it was started. Never throws: no folder, no
    // listed file present, a write or start failure give false and leave no script behind
    // (except after a failed start).
    bool UsunTeraz();
    // The path of the last script written (empty before).
    QString Skrypt() const { return skrypt_; }

    // The script's text for a folder and the names found there (what UsunTeraz writes);
    // `tozsamosc` is the folder's "device:inode" (TozsamoscFolderu when empty).
    static QString TekstSkryptu(const QString& folder, const QStringList& nazwy, bool usunFolder, const QString& nazwaSkryptu, pid_t proces,
                                const QString& tozsamosc = QString(), const QStringList& pusteFoldery = {});

private:
    QString skrypt_;
};

// "device:inode" of a folder opened without following a link (empty for a link or no folder).
QString TozsamoscFolderu(const QString& folder);

// A text quoted for the POSIX shell ('...' with every ' written as '\'').
QString CytatPowloki(const QString& tekst);

} // namespace qor::setup
