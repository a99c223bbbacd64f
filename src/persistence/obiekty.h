#pragma once
// Stored objects: the common root of everything a stream can carry, the base class of all
// stored records (`tQorObject`) and the errors of the stream layer.
//
// A stored class derives from `tQorObject` (or from `tQorList`, persistence/listy.h), overrides
// `Load` and `Store` so that `Load` reads exactly what `Store` writes, and is registered under a
// 16-bit type id (persistence/rejestr_typow.h) before any file is read.
#include <QString>
#include <QStringList>

#include "persistence/blad.h"
#include "persistence/pamiec_rekordow.h"

namespace qor {

class tQorStream;
class tQorObject;
class tQorList;

// Errors of this layer. All of them carry the message text only (what() gives it in UTF-8).
class EqorException : public Blad {
public:
    using Blad::Blad;
}; // messages 201, 202, 203
class EStreamError : public Blad {
public:
    using Blad::Blad;
}; // base of the stream errors
class EReadError : public EStreamError {
public:
    EReadError();
}; // "Stream read error"
class EWriteError : public EStreamError {
public:
    EWriteError();
}; // "Stream write error"
class ERangeError : public Blad {
public:
    ERangeError();
}; // "Range check error"
class EAbstractError : public Blad {
public:
    EAbstractError();
}; // "Abstract Error"
class EFileError : public Blad {
public:
    using Blad::Blad;
}; // file functions

// Tag of the blank-instance constructor: a registered class may offer `T(tPusty)`, which leaves
// every field zero, empty or absent and skips what the ordinary constructor sets up. `Load`
// then sets up everything the object needs. Classes without it are made with `T()`.
struct tPusty {};

// The common root of stored things (objects and lists). Only the type registry and the stream
// look at it; everything else works with `tQorObject` or `tQorList`.
class tQorTrwaly {
public:
    virtual ~tQorTrwaly() = default;
    // Records read from a list file are cut from one block for the whole file
    // (persistence/pamiec_rekordow.h); every other object comes from the allocator.
    static void* operator new(std::size_t rozmiar) { return PrzydzielRekord(rozmiar); }
    static void operator delete(void* p) noexcept { ZwolnijRekord(p); }
    // Registered class name of the exact class of this object (the first registration), or its
    // C++ class name without namespaces when the class is not registered.
    QString NazwaKlasy() const;
    // This as a record or as a list, null when it is not one: what dynamic_cast gives, for one
    // virtual call (the stream asks it of every record it reads or writes).
    virtual const tQorObject* JakoObiekt() const { return nullptr; }
    virtual const tQorList* JakoLista() const { return nullptr; }
};

class tQorObject : public tQorTrwaly {
public:
    tQorObject() = default;
    explicit tQorObject(tPusty) {}
    const tQorObject* JakoObiekt() const final { return this; }

    // When set the object is never written: `PutObject` writes nothing for it, not even a type id.
    bool NoStore = false;

    virtual void Load(tQorStream& s);
    virtual void Store(tQorStream& s);
    // Delimited text line of the record's values; tQorObject itself has none ("Abstract Error").
    virtual void ExportString(QChar separator, QString& wynik);
    virtual void ExportTitleString(QChar separator, QString& wynik);
    virtual void NormalizeExportString(QString& tekst, QChar separator);

    // Names of the values that Store writes, in stored order (used by tools that show records;
    // a class may leave it empty and its values are then numbered).
    virtual QStringList NazwyPol() const { return {}; }
    // What each of those values means, where the stream's own kind does not say it (a block is
    // only bytes): in stored order, missing entries are Zwykla (shown as the stream wrote them,
    // blocks as hexadecimal bytes: reserved space and unknown bytes).
    enum class FormaPola : unsigned char {
        Zwykla,
        Punkt,    // two 32-bit little-endian signed numbers, x then y
        Liczba,   // one little-endian unsigned number of the block's size
        Liczby32, // 32-bit signed numbers
        Liczby64, // 64-bit signed numbers
        Flagi,    // one byte each, 0 false, 1 true
        Daty,     // 8-byte day numbers from 30 December 1899, 0 = no date
        Data,     // one such day number
    };
    virtual QList<FormaPola> FormyPol() const { return {}; }
};

} // namespace qor
