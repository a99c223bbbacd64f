#include "online/modul_sieci.h"

#include <QLibrary>

#include "persistence/moduly.h"

namespace qor {

const ModulSieci& modulSieci()
{
    static const ModulSieci m = [] {
        ModulSieci w;
        w.blad = OtworzModul(siec::kPlikModulu, OKREVIA_SIEC_Z_PROGRAMU, [&w](QLibrary& b) {
            w.utworz = reinterpret_cast<siec::UtworzZaplecze>(b.resolve(siec::kFunkcjaUtworz));
            w.interfejsy = reinterpret_cast<siec::NazwyInterfejsow>(b.resolve(siec::kFunkcjaInterfejsy));
            const auto kryptografia = reinterpret_cast<siec::DajKryptografie>(b.resolve(siec::kFunkcjaKryptografia));
            if (w.utworz && w.interfejsy && kryptografia) {
                w.kryptografia = kryptografia();
                return true;
            }
            w.utworz = nullptr;
            w.interfejsy = nullptr;
            return false;
        });
        return w;
    }();
    return m;
}

} // namespace qor
