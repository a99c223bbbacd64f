#include "persistence/start.h"

#include "persistence/ustawienia.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"

namespace qor {
namespace {
struct Stan {
    std::vector<HakStartowy> haki;
    std::vector<HakStartowy> uruchomione; // copies, so hooks may register more hooks meanwhile
    QStringList przebieg;
    bool koniecZrobiony = false;
};
Stan& stan()
{
    static Stan s;
    return s;
}

// A hook that fails is reported (stop picture) and start-up or shutdown goes on.
template <typename F>
bool bezpiecznie(const QString& nazwa, F&& f)
{
    try {
        f();
        return true;
    } catch (const Blad& b) {
        Komunikat(b.tekst());
    } catch (const std::exception& e) {
        Komunikat(QStringLiteral("%Błąd podczas kroku „%1”: %2").arg(nazwa, QString::fromLocal8Bit(e.what())));
    }
    return false;
}
} // namespace

void ZarejestrujHak(HakStartowy hak) { stan().haki.push_back(std::move(hak)); }

void ZarejestrujHakBazy(int krok, const QString& nazwa, const QString& tekstSplash, std::function<void()> otworz,
                        std::function<void()> zamknij)
{
    HakStartowy hak;
    hak.krok = krok;
    hak.nazwa = nazwa;
    hak.start = [tekstSplash, otworz = std::move(otworz)] {
        PokazSplash(tekstSplash);
        otworz();
        UkryjSplash();
        return WynikStartu::Dalej;
    };
    hak.koniec = std::move(zamknij);
    ZarejestrujHak(std::move(hak));
}

WynikStartu UruchomStart()
{
    auto& s = stan();
    std::stable_sort(s.haki.begin(), s.haki.end(), [](const HakStartowy& a, const HakStartowy& b) { return a.krok < b.krok; });
    s.uruchomione.clear();
    s.koniecZrobiony = false;
    const std::vector<HakStartowy> kolejka = s.haki;
    // QOR_CZASY_STARTU=1: how long each start hook took, one line per hook on standard error.
    const bool czasy = qEnvironmentVariableIsSet("QOR_CZASY_STARTU");
    for (const auto& h : kolejka) {
        s.uruchomione.push_back(h);
        s.przebieg.append(h.nazwa);
        WynikStartu w = WynikStartu::Dalej;
        QElapsedTimer czas;
        czas.start();
        if (h.start) bezpiecznie(h.nazwa, [&] { w = h.start(); });
        if (czasy) std::fprintf(stderr, "krok %d %s: %.2f ms\n", h.krok, h.nazwa.toUtf8().constData(), double(czas.nsecsElapsed()) / 1e6);
        if (w == WynikStartu::ZakonczProgram) {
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
        if (it->koniec) bezpiecznie(it->nazwa, it->koniec);
    // Settings whose files could not be written are tried once more before the program ends.
    Ustawienia::PonowZapisy();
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
