#pragma once
// The cabinet folders the program's own reader does not decompress (LZX and Quantum; the program
// never writes them): libgcab, with GLib's GIO under it, in the module libokrevia_lzx.so, built
// from this folder alone and opened at the first such folder, so that the program does not load
// libgcab and GIO at every start. The reader (app/cab/qorcab.cpp) finds the module beside the
// running program or in the installed library folder.
#include <QByteArray>
#include <QList>
#include <QString>

namespace qor::lzx {

// One entry wanted from a folder: its stored name and size in, its bytes out.
struct Wpis {
    int folder = 0;   // the folder's number in the cabinet
    QByteArray nazwa; // as stored
    quint64 rozmiar = 0;
    QByteArray dane; // filled when the entry was found and decompressed whole
    bool jest = false;
};

// Decompresses the wanted entries of the cabinet `plik`. In each folder an entry of the cabinet
// goes to the first wanted entry of that folder with its name and size not yet served. Returns
// the reason when the cabinet cannot be read or decompressed (then no entry is filled).
using Rozpakuj = QString (*)(const QString& plik, QList<Wpis>* wpisy);
inline constexpr const char* kFunkcjaRozpakuj = "okrevia_lzx_rozpakuj";
inline constexpr const char* kPlikModulu = "libokrevia_lzx.so";

} // namespace qor::lzx
