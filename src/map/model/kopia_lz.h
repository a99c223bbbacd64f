#pragma once
// The copy made of a data file before it is overwritten. It copies the file unchanged, like
// the LZ expanding copy of the original platform does with a file that is not compressed,
// and reports the same way: the number of bytes written, or a negative error code
//   -1 the source cannot be opened, -2 the destination cannot be created,
//   -3 reading failed, -4 writing failed.
#include <QString>
#include <functional>

namespace qor::mapa {

qint64 KopiujLZ(const QString& zrodlo, const QString& cel);

// Replaces the copy (tests); an empty function restores the real one.
void UstawKopiowanieLZ(std::function<qint64(const QString& zrodlo, const QString& cel)> f);

} // namespace qor::mapa
