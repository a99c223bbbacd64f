#pragma once
// Memory for the records of a list file being read: one block from the system for all of them.
//
// A large list is thousands of small records (each object and its texts). Made one by one, each
// page of their memory is a page fault of its own the first time the program reads its data;
// made inside a `ZakresRekordow`, they are cut from one block asked for at once with its pages
// present (huge pages where the system gives them on request), sized from the file.
//
// Stored objects (tQorTrwaly and descendants) and the text blocks of records are allocated
// through `PrzydzielRekord` / `ZwolnijRekord`: inside a range on this thread they come from the
// range's block (while it has room; then from the allocator as usual); outside, from the
// allocator. Freeing works for both, from any thread: when the last record cut from a block is
// freed, the block is kept for the next large list (one at most, its pages still present) or
// given back to the system. Records freed one by one leave their place unused until then (the
// lists of the program free their records together).
#include <cstddef>
#include <QtGlobal>

namespace qor {

void* PrzydzielRekord(std::size_t rozmiar);
void ZwolnijRekord(void* p) noexcept;

class ZakresRekordow {
public:
    // `bajty`: what the records will take (about); small amounts use the allocator anyway.
    explicit ZakresRekordow(qint64 bajty);
    // The same, the block also taking the bytes of the file the records are read from (`plik`
    // bytes) at its end, so that the file and its records need one block of fresh memory, not
    // two: MiejscePliku gives where to read the file (null: no block, read it elsewhere). Records
    // are cut only below the file's bytes, and once the reading has begun (Czytanie) only below
    // the first byte not read yet: a record never takes bytes still to be read, and the bytes
    // read before the position may be gone (the reader never goes back). Records that find no
    // room there come from the allocator.
    ZakresRekordow(qint64 bajty, qint64 plik);
    ~ZakresRekordow();
    ZakresRekordow(const ZakresRekordow&) = delete;
    ZakresRekordow& operator=(const ZakresRekordow&) = delete;

    char* MiejscePliku() const;
    // The reading of the file's bytes at MiejscePliku has begun; `*pozycja` is the offset in
    // them of the first byte not read yet, valid until the range ends. Null: the file went
    // elsewhere after all, the whole block is the records'.
    void Czytanie(const qint64* pozycja);

private:
    void* blok_ = nullptr;
    void* poprzedni_ = nullptr;
};

// Bytes the blocks of records hold now (for the figures of memory per file byte); the block kept
// for the next large list after its records were all freed is not counted.
qint64 PamiecBlokowRekordow();
// Gives the kept block back to the system (what malloc_trim is for the allocator).
void ZwolnijZapasRekordow();
// Whether records are cut from blocks at all (not under the address sanitizer, which must see
// each record allocated on its own).
bool BlokiRekordow();

} // namespace qor
