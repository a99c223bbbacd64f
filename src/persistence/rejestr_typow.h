#pragma once
// The type registry: 16-bit type ids written in front of every object record, each standing for
// a class and a factory of blank instances of it. Filled at start-up (step 1 of the start hooks,
// persistence/start.h) by every module that defines stored classes; never emptied.
//
//   qor::RegisterType<TPowiat>(231, "TPowiat");
//
// Messages: 201 (id already in use), 202 (unregistered type), 203 (neither object nor list).
#include <QString>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "persistence/obiekty.h"

namespace qor {

using FabrykaTypu = std::function<tQorTrwaly*()>;

struct tQorRecObject {
    quint16 id = 0;
    QString klasa;       // registered class name
    std::type_index typ; // exact C++ class
    FabrykaTypu fabryka; // makes a blank instance
};

// A blank instance of T: `T(tPusty{})` when the class offers it, otherwise `T()`.
template <class T>
T* PustaInstancja()
{
    if constexpr (std::is_constructible_v<T, tPusty>) return new T(tPusty{});
    else return new T();
}

// Raises EqorException 201 (with the class name) when the id is already in use.
void RegisterType(quint16 id, const QString& klasa, std::type_index typ, FabrykaTypu fabryka);
template <class T>
void RegisterType(quint16 id, const QString& klasa)
{
    RegisterType(id, klasa, std::type_index(typeid(T)), [] { return static_cast<tQorTrwaly*>(PustaInstancja<T>()); });
}

const tQorRecObject* FindTypeById(quint16 id);
const tQorRecObject* FindTypeByClassName(const QString& klasa); // exact, case-sensitive; first match
const tQorRecObject* FindTypeByType(std::type_index typ);       // first registration of the exact class
int LiczbaTypow();

// Message texts (numbered 201, 202, 203).
QString Komunikat201(const QString& klasa);
QString Komunikat202(int id);
QString Komunikat203(const QString& klasa);

// Registers the framework's own stored classes (ids 50, 100, 101, 700, 711-714, 4021).
// Safe to call more than once; the start hook of step 1 calls it.
void RejestrujTypyPodstawowe();

// Registration functions of other modules, to be run together by RejestrujWszystkieTypy
// (tools and tests that read any data file). Each runs once.
void DodajRejestracjeTypow(const QString& modul, std::function<void()> rejestracja);
void RejestrujWszystkieTypy();

} // namespace qor
