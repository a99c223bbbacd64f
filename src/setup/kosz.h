#pragma once
// The desktop's Trash (the freedesktop trash in the user's data folder: "files" holds the
// files, "info" one ".trashinfo" file per file with its old path and the time it was deleted).
#include <QString>

namespace qor::setup {

enum class WynikKosza { WKoszu, BrakKosza, Blad };

// Moves a regular file to the Trash. BrakKosza: the file lies on a file system the Trash
// cannot take it from (nothing was done). Blad: the move failed (`blad` says why).
WynikKosza DoKosza(const QString& plik, QString* blad = nullptr);

} // namespace qor::setup
