#include "app/okna/kursory.h"

#include <QGuiApplication>
#include <QHash>

#include "persistence/srodowisko.h"

namespace qor::app {
namespace {
// The program's cursors by number, and how many busy cursors are in force.
struct StanKursorow {
    QHash<int, QCursor> tabela;
    int zajetych = 0;
};
StanKursorow& stan() { return srodowisko().stan<StanKursorow>(); }
QHash<int, QCursor>& tabela() { return stan().tabela; }
} // namespace

void ZarejestrujKursor(int numer, const QCursor& kursor) { tabela().insert(numer, kursor); }
bool JestKursor(int numer) { return tabela().contains(numer); }
QCursor Kursor(int numer) { return tabela().value(numer, QCursor(Qt::ArrowCursor)); }
QCursor KlatkaPetli(int indeks) { return Kursor(121 + (indeks % 10 + 10) % 10); }

namespace {
bool zEkranem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

// No cursor may even be made without a GUI application.
KursorZajety::KursorZajety()
{
    if (!zEkranem()) return;
    QGuiApplication::setOverrideCursor(KlatkaPetli(0));
    aktywny_ = true;
    ++stan().zajetych;
}

KursorZajety::KursorZajety(Qt::CursorShape ksztalt)
{
    if (!zEkranem()) return;
    QGuiApplication::setOverrideCursor(QCursor(ksztalt));
    aktywny_ = true;
    ++stan().zajetych;
}

KursorZajety::~KursorZajety()
{
    if (!aktywny_) return;
    --stan().zajetych;
    QGuiApplication::restoreOverrideCursor();
}

void KursorZajety::Klatka(int indeks)
{
    if (stan().zajetych > 0) QGuiApplication::changeOverrideCursor(KlatkaPetli(indeks));
}

void ZaladujKursory()
{
    // Animations: "CRD", "PAP", "HP", "KELN", "DUPEK", "SKEJT", frames 1..10.
    for (int baza : {111, 121, 131, 141, 211, 221})
        for (int k = 0; k < 10; ++k) ZarejestrujKursor(baza + k, QCursor(Qt::BusyCursor));
    ZarejestrujKursor(150, QCursor(Qt::DragMoveCursor)); // after the last frame of 141..150: the drag cursor stays
    ZarejestrujKursor(151, QCursor(Qt::DragCopyCursor));
    ZarejestrujKursor(159, QCursor(Qt::PointingHandCursor));
    ZarejestrujKursor(161, QCursor(Qt::WhatsThisCursor));
    ZarejestrujKursor(171, QCursor(Qt::ArrowCursor));
    ZarejestrujKursor(181, QCursor(Qt::WaitCursor));
    ZarejestrujKursor(191, QCursor(Qt::BusyCursor));
}

} // namespace qor::app
