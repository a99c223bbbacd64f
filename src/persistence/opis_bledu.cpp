#include "persistence/opis_bledu.h"

#include <cerrno>
#include <cstring>

namespace qor {

QString OpisBleduSystemu(int e)
{
    switch (e) {
    case 0: return QStringLiteral("nieznana przyczyna");
    case ENOSPC: return QStringLiteral("brak miejsca na dysku");
    case EDQUOT: return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EFBIG: return QStringLiteral("plik przekracza dozwolony rozmiar");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień");
    case EROFS: return QStringLiteral("dysk jest tylko do odczytu");
    case ENOENT: return QStringLiteral("nie ma takiego pliku ani folderu");
    case ENOTDIR: return QStringLiteral("część ścieżki nie jest folderem");
    case EISDIR: return QStringLiteral("to jest folder");
    case EEXIST: return QStringLiteral("plik już istnieje");
    case EIO: return QStringLiteral("błąd wejścia-wyjścia dysku");
    case ENAMETOOLONG: return QStringLiteral("nazwa jest za długa");
    case EMFILE:
    case ENFILE: return QStringLiteral("za dużo otwartych plików");
    case ENOMEM: return QStringLiteral("brak pamięci");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("plik jest zajęty");
    case ELOOP: return QStringLiteral("za dużo dowiązań symbolicznych w ścieżce");
    case EXDEV: return QStringLiteral("plik jest na innym dysku");
    case EINVAL: return QStringLiteral("nieprawidłowy argument");
    default: return QStringLiteral("błąd systemu %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)));
    }
}

} // namespace qor
