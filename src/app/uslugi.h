#pragma once
// Services of the higher modules that lower ones and the main window call by name: the online
// services and the setup tools register their entry operations here at start, and whoever needs
// one (the Help menu of the main window, the About window, the update) runs it without
// including the module that provides it.
#include <QString>
#include <functional>

namespace qor {

// An entry operation; it receives the product name ("Okrevia") where it needs one.
using Usluga = std::function<void(const QString& produkt)>;

// The names in use (the uninstaller has its own registration, UstawOknoUsuwatora).
namespace usluga {
inline constexpr const char16_t* KontaktTechniczny = u"kontaktTechniczny"; // PokazKontaktTechniczny
inline constexpr const char16_t* OProgramie = u"oProgramie";               // PokazOProgramie
inline constexpr const char16_t* Aktualizacja = u"aktualizacja";           // AktualizujProgram
inline constexpr const char16_t* ZmienZestawDanych = u"zmienZestawDanych"; // SwitchDataSet
} // namespace usluga

// Registers (or, with an empty function, removes) a service.
void ZarejestrujUsluge(const QString& nazwa, Usluga usluga);
bool JestUsluga(const QString& nazwa);
// Runs a service; false when none is registered under that name.
bool UruchomUsluge(const QString& nazwa, const QString& produkt = QString());

// A replacement of the big backup made before an update (label, extra file), returning whether
// the archive was made; without one the update runs ZrobDuzaKopie (app/qorbackup.h). For tests.
using DuzaKopiaPrzedAktualizacja = std::function<bool(const QString& etykieta, const QString& dodatkowyPlik)>;
void UstawDuzaKopiePrzedAktualizacja(DuzaKopiaPrzedAktualizacja f);
const DuzaKopiaPrzedAktualizacja& DuzaKopiaPrzedAktualizacji();

// The single autostart entry that earlier versions of the automatic update wrote for a downloaded
// installer: $XDG_CONFIG_HOME/autostart/okrevia-aktualizacja.desktop. It never removed itself; the
// installer removes it when it starts. (Today each installer has its own entry that deletes
// itself: PlikAutostartuAktualizacji(name) in online/aktualizacja.h.)
QString PlikAutostartuAktualizacji();
bool UsunAutostartAktualizacji(); // true when no entry is left

} // namespace qor
