#pragma once
// The cursor table: numbered cursors registered at start-up. 111-120, 121-130, 131-140,
// 141-150, 211-220 and 221-230 are ten-frame animations; 150 drag, 151 drag of many, 159
// loudspeaker, 161 help, 171 monitor, 181 saving a file, 191 reading a file; 3 hand and 4 item
// are added by the application step. The program has no cursor pictures of its own: the
// numbers stand for the closest cursor shapes of the system.
#include <QCursor>

namespace qor::app {

void ZaladujKursory(); // start hook of step 2
void ZarejestrujKursor(int numer, const QCursor& kursor);
bool JestKursor(int numer);
QCursor Kursor(int numer); // the arrow for a number nobody registered
// The animation frame shown for the i-th voivodeship of a long loop (121 + i mod 10).
QCursor KlatkaPetli(int indeks);

// The busy cursor for the length of a scope (nothing without a GUI application): the override
// cursor is set on construction and restored on destruction, also when the scope is left by an
// exception. `Klatka` moves an animated busy cursor on (frame 121 + i mod 10) while at least one
// is in force; long loops call it at every voivodeship.
class KursorZajety {
public:
    KursorZajety(); // the first frame of the loop animation
    explicit KursorZajety(Qt::CursorShape ksztalt);
    ~KursorZajety();
    static void Klatka(int indeks);
    KursorZajety(const KursorZajety&) = delete;
    KursorZajety& operator=(const KursorZajety&) = delete;

private:
    bool aktywny_ = false;
};

} // namespace qor::app
