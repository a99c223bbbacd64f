#pragma once
// File searches of the setup tools, and what counts as a program of the maker on Linux.
//
// The searches walk folders depth first, never follow a symbolic link (neither to a folder nor
// to a file) and never enter the Trash. Names are matched with wildcard masks ("*.dat",
// "kopia*.dat", "*.htm?") without regard to letter case.
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::setup {

bool PasujeDoMaski(const QString& nazwaPliku, const QString& maska);

struct Szukanie {
    QStringList maski;
    bool podfoldery = true;
    bool pierwszy = false; // stop at the first match
    QStringList pominiete; // folders (with everything below them) left out
    // Called for every folder entered (its number counted from 0).
    std::function<void(const QString& folder, int numer)> wFolderze;
};
// Regular files matching the masks, in walk order, each path once.
QStringList SzukajPlikow(const QStringList& foldery, const Szukanie& s);

// The folders that stand for the old whole-drive searches: the user's home folder and the
// installation folders (the default one, /opt/qor, ~/.local/opt/qor), each existing one once
// and none that lies inside another.
QStringList FolderySzukania(const QStringList& dodatkowe = {});

// A program of the maker (the Linux form of "*.exe"): a regular executable file that carries
// the program-names section, or a file whose name ends with ".exe".
bool JestProgramem(const QString& sciezka);
// Whether a file name is that of the given program ("usuwator" matches "usuwator" and
// "usuwator.exe", without regard to case).
bool NazwaProgramuKonczySie(const QString& sciezka, const QString& nazwa);

// The status text and the animated cursor of a search (frames 111 to 120) for the n-th folder:
// "Szukam <maska>...|w <folder>" for the first two folders.
void PokazSzukanie(const QString& maska, const QString& folder, int numer);

// A path with a trailing "/".
QString ZUkosnikiem(const QString& folder);

} // namespace qor::setup
