#pragma once
// What the persistence layer shows while it works: texts of the splash window and the mouse
// cursor. The application connects its splash window and cursors here at start-up; without
// them (tools, tests) the calls do nothing.
#include <QString>

namespace qor {

struct ObslugaSplash {
    void (*pokaz)(const QString& tekst) = nullptr;     // shows the splash window with a text
    void (*komunikat)(const QString& tekst) = nullptr; // changes the text of a shown splash
    void (*ukryj)() = nullptr;                         // hides the splash window
    // A loading group has ended: the window goes soon and the end-of-loading action runs (which
    // data sets use to refresh the main window's caption). Without it: as `ukryj`.
    void (*koniec)() = nullptr;
    void (*postep)(int pozycja, int maksimum) = nullptr; // the progress bar of a long job
};
void UstawObslugeSplash(const ObslugaSplash& obsluga);

enum class Kursor { Normalny, Zajety, Szukanie, Zapis };
// `ustaw` is called with the cursor wanted; `nastepnaKlatka` advances an animated cursor
// (called repeatedly during long searches and saves).
struct ObslugaKursora {
    void (*ustaw)(Kursor k) = nullptr;
    void (*nastepnaKlatka)() = nullptr;
};
void UstawObslugeKursora(const ObslugaKursora& obsluga);

// Used by the persistence layer.
void PokazSplash(const QString& tekst);
void KomunikatSplash(const QString& tekst);
void PostepSplash(int pozycja, int maksimum);
void UkryjSplash();
void KoniecSplash(); // at the end of each loading group of the start-up
void UstawKursor(Kursor k);
void NastepnaKlatkaKursora();

Kursor BiezacyKursor();

// Shows a cursor for its lifetime and then restores the one shown before (so nested ones do
// not end the outer one early).
class ZajetyKursor {
public:
    explicit ZajetyKursor(Kursor k = Kursor::Zajety) : poprzedni_(BiezacyKursor()) { UstawKursor(k); }
    ~ZajetyKursor() { UstawKursor(poprzedni_); }
    ZajetyKursor(const ZajetyKursor&) = delete;
    ZajetyKursor& operator=(const ZajetyKursor&) = delete;

private:
    Kursor poprzedni_;
};

} // namespace qor
