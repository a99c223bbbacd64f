#include "persistence/start.h"

#include <algorithm>
#include <vector>

namespace qor {
namespace {
struct Stan {
    std::vector<HakStartowy> haki;
    std::vector<const HakStartowy*> uruchomione;
    QStringList przebieg;
    bool koniecZrobiony = false;
};
Stan& stan()
{
    static Stan s;
    return s;
}
} // namespace

void ZarejestrujHak(HakStartowy hak) { stan().haki.push_back(std::move(hak)); }

WynikStartu UruchomStart()
{
    auto& s = stan();
    std::stable_sort(s.haki.begin(), s.haki.end(), [](const HakStartowy& a, const HakStartowy& b) { return a.krok < b.krok; });
    s.uruchomione.clear();
    s.koniecZrobiony = false;
    for (const auto& h : s.haki) {
        s.uruchomione.push_back(&h);
        s.przebieg.append(h.nazwa);
        if (h.start && h.start() == WynikStartu::ZakonczProgram) {
            UruchomKoniec();
            return WynikStartu::ZakonczProgram;
        }
    }
    return WynikStartu::Dalej;
}

void UruchomKoniec()
{
    auto& s = stan();
    if (s.koniecZrobiony) return;
    s.koniecZrobiony = true;
    for (auto it = s.uruchomione.rbegin(); it != s.uruchomione.rend(); ++it)
        if ((*it)->koniec) (*it)->koniec();
}

QStringList PrzebiegStartu() { return stan().przebieg; }

void WyczyscHaki()
{
    auto& s = stan();
    s.haki.clear();
    s.uruchomione.clear();
    s.przebieg.clear();
    s.koniecZrobiony = false;
}

} // namespace qor
