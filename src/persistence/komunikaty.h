#pragma once
// The message functions: the one way every part of the program talks to the user.
// They prepare a request of kind "uwaga" for the dialog seam (persistence/okna.h); the warning
// dialog of the ui library (or a scripted responder in tests) answers it.
//
// Fields of an "uwaga" request: "tytul", "naglowek", "szczegoly", "informacja", "klucz",
// "oferujWyciszenie" (bool), "limitSekund" (int), plus what the dialog needs to show it
// (documented in komunikaty.cpp).
#include <QString>

namespace qor {

// Result 1 for OK/Tak, 2 for Anuluj/Nie.
int OknoUwagi(const QString& tytul, const QString& naglowek, const QString& szczegoly, const QString& informacja,
              const QString& klucz, bool oferujWyciszenie, int limitSekund);

bool Komunikat(const QString& tekst);
bool KomunikatDwa(const QString& naglowek, const QString& szczegoly);
bool KomunikatZInfo(const QString& naglowek, const QString& szczegoly, const QString& informacja);
bool KomunikatZKluczem(const QString& tekst, const QString& klucz, bool oferujWyciszenie);

// Raises an error for the user: "%" is put in front of the text (stop picture) unless the text
// is at most one character long or already starts with "%". Throws qor::Blad.
[[noreturn]] void ZglosBlad(const QString& tekst);

// The application's title used by the message functions ("Okrevia" once the program runs).
QString TytulAplikacji();
void UstawTytulAplikacji(const QString& tytul);

// Set when the last dialog closed itself after its time-out.
bool KomunikatUtracony();
void UstawKomunikatUtracony(bool);

} // namespace qor
