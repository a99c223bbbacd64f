#include "persistence/rejestr_typow.h"

#include <QList>
#include <mutex>
#include <vector>

namespace qor {
namespace {
// Created by the first registration, alive until the process ends.
std::vector<tQorRecObject>& rejestr()
{
    static auto* r = new std::vector<tQorRecObject>;
    return *r;
}
struct RejestracjaModulu {
    QString modul;
    std::function<void()> funkcja;
    bool wykonana = false;
};
std::vector<RejestracjaModulu>& rejestracje()
{
    static std::vector<RejestracjaModulu> r;
    return r;
}
} // namespace

QString Komunikat201(const QString& klasa) { return QStringLiteral("201: Identyfikator \"%1\" jest już w użyciu.").arg(klasa); }
QString Komunikat202(int id) { return QStringLiteral("202: Próba obsługi niezarejestrowanego typu numer %1.").arg(id); }
QString Komunikat203(const QString& klasa) { return QStringLiteral("203: Nie można odczytać ze strumienia typu %1.").arg(klasa); }

void RegisterType(quint16 id, const QString& klasa, std::type_index typ, FabrykaTypu fabryka)
{
    if (FindTypeById(id)) throw EqorException(Komunikat201(klasa));
    rejestr().push_back(tQorRecObject{id, klasa, typ, std::move(fabryka)});
}

const tQorRecObject* FindTypeById(quint16 id)
{
    for (const auto& t : rejestr())
        if (t.id == id) return &t;
    return nullptr;
}

const tQorRecObject* FindTypeByClassName(const QString& klasa)
{
    for (const auto& t : rejestr())
        if (t.klasa == klasa) return &t;
    return nullptr;
}

const tQorRecObject* FindTypeByType(std::type_index typ)
{
    // The class met last (a list's records are mostly of one class): checked first.
    static thread_local std::size_t ostatni = std::size_t(-1);
    const auto& r = rejestr();
    if (ostatni < r.size() && r[ostatni].typ == typ) {
        // The first registration of the class is the one found; a later entry of the same class
        // never becomes the cached one, so the cache gives the same answer as the walk.
        return &r[ostatni];
    }
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].typ == typ) {
            ostatni = i;
            return &r[i];
        }
    return nullptr;
}

int LiczbaTypow() { return int(rejestr().size()); }

void DodajRejestracjeTypow(const QString& modul, std::function<void()> rejestracja)
{
    for (const auto& r : rejestracje())
        if (r.modul == modul) return;
    rejestracje().push_back({modul, std::move(rejestracja), false});
}

void RejestrujWszystkieTypy()
{
    RejestrujTypyPodstawowe();
    for (auto& r : rejestracje()) {
        if (r.wykonana) continue;
        r.wykonana = true;
        if (r.funkcja) r.funkcja();
    }
}

} // namespace qor
