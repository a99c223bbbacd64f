// The framework's own stored classes and their type ids.
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/rejestr_typow.h"

namespace qor {

void RejestrujTypyPodstawowe()
{
    static bool zrobione = false;
    if (zrobione) return;
    zrobione = true;
    RegisterType<tQorList>(50, QStringLiteral("tQorList"));  // used when writing
    RegisterType<tQorList>(100, QStringLiteral("tQorList")); // accepted when reading
    RegisterType<tQorObject>(101, QStringLiteral("tQorObject"));
    RegisterType<tQorSortedList>(700, QStringLiteral("tQorSortedList"));
    RegisterType<TqorGenericItem>(711, QStringLiteral("TqorGenericItem"));
    RegisterType<tQorGenericLIst>(712, QStringLiteral("tQorGenericLIst"));
    RegisterType<tQorMegaItem>(713, QStringLiteral("tQorMegaItem"));
    RegisterType<tQorBigItem>(714, QStringLiteral("tQorBigItem"));
    RegisterType<tQorItem>(4021, QStringLiteral("tQorItem"));
}

} // namespace qor
