#pragma once
// Object lists: the container of all stored data, and the list record.
//
// List record (little-endian):            narrow (default)     wide (WideCounts of list or stream)
//   1  count                               16-bit signed        32-bit signed
//   2  count again / capacity              16-bit               32-bit
//   3  0                                   16-bit               32-bit
//   4  count object records (PutObject)
// tQorSortedList and its descendants append one byte, Duplicates (read with a partial read).
// A list file is exactly one list record, with no type id in front of it.
//
// A list owns its items (tQorObject descendants or nested lists); FreeAll and destruction free
// them. Items may be null (an absent object read from a file).
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "persistence/obiekty.h"

namespace qor {

class tQorStream;

class tQorList : public tQorTrwaly {
public:
    tQorList() = default;
    explicit tQorList(tPusty) {}
    ~tQorList() override;
    const tQorList* JakoLista() const final { return this; }
    tQorList(const tQorList&) = delete;
    tQorList& operator=(const tQorList&) = delete;

    bool WideCounts = false;
    QString FileName;    // full path of the list's file; empty for other lists
    qint32 FileSize = 0; // size of that file as last read or written by this list
    double FileDate = 0; // its last-write time (days since 30.12.1899) as last read or written
    quint8 Kind = 0;     // data kind (0..43) whose file this list holds
    bool NotLoaded = false;
    bool Opened = false;

    // --- the platform list -------------------------------------------------------------
    int Count() const { return int(items_.size()); } // raw count (does not read the file)
    int Capacity() const { return capacity_; }
    void SetCapacity(int c);
    int Add(tQorTrwaly* item);
    void Insert(int index, tQorTrwaly* item);
    int IndexOf(const tQorTrwaly* item) const;
    int Remove(const tQorTrwaly* item); // takes the item out (not freed); its old index or -1
    void Delete(int index);             // takes the entry out (not freed)
    tQorTrwaly* Extract(int index);     // takes the entry out and gives it to the caller
    void Exchange(int a, int b);
    void Clear(); // empties the list (items not freed)
    void Pack();  // removes the null entries
    void Sort(const std::function<int(const tQorTrwaly*, const tQorTrwaly*)>& porownaj);
    tQorTrwaly* Items(int index) const { return items_[index]; } // raw, no loading
    const std::vector<tQorTrwaly*>& items() const { return items_; }

    // --- operations of the stored list ---------------------------------------------------
    virtual tQorObject* ObjectAt(int index);
    virtual tQorTrwaly* At(int index);
    virtual void AtPut(int index, tQorTrwaly* item);
    virtual void EnsureLoaded();
    virtual void Unload();
    // Direction 0: first to last, 1: last to first, any other value visits nothing.
    // They take the count at their start and do not read the file first.
    virtual tQorTrwaly* FirstThat(int kierunek, bool (*warunek)(void* kontekst, tQorTrwaly* item), void* kontekst);
    virtual void ForEach(int kierunek, void (*akcja)(void* kontekst, tQorTrwaly* item), void* kontekst);
    virtual tQorTrwaly* FirstThat(const std::function<bool(tQorTrwaly*)>& warunek, int kierunek = 0);
    virtual void ForEach(const std::function<void(tQorTrwaly*)>& akcja, int kierunek = 0);
    virtual void Load(tQorStream& s);
    virtual void Store(tQorStream& s);
    virtual bool Save();
    virtual void FreeAll();
    virtual bool HasDuplicate(const tQorTrwaly* item);
    virtual void SummaryText(QString& wynik);
    QString SummaryText()
    {
        QString s;
        SummaryText(s);
        return s;
    }

    // Class-level opening of a data list (see persistence/pliki_danych.h): resolves the kind's
    // file from `nazwa` (given back resolved), reads it (or marks it NotLoaded for a reference
    // kind), offers to create it when missing, and registers the list in UserLists or
    // ReferenceLists. A second call does nothing.
    tQorList* Open(int kind, QString& nazwa);
    template <class L = tQorList>
    static L* Otworz(int kind, QString& nazwa)
    {
        L* l = new L();
        l->Open(kind, nazwa);
        return l;
    }

    int CountLoaded(); // Count after EnsureLoaded

    // Files (persistence/zapis.h describes the protocols).
    bool LoadFromFile(const QString& sciezka, bool zostawNiepusta);
    bool SaveToFile(const QString& sciezka, bool malaKopia);
    bool SaveEmergencyCopy(const QString& sciezka);

    template <class T>
    T* AtAs(int index)
    {
        return dynamic_cast<T*>(At(index));
    }

protected:
    bool szerokaForma(const tQorStream& s) const;

private:
    void zwieksz();
    std::vector<tQorTrwaly*> items_;
    int capacity_ = 0;
    // The header last read into an empty list: written back as it was (reserved fields
    // included) while the list keeps that form and count.
    struct Naglowek {
        bool znany = false;
        bool szeroki = false;
        qint32 pola[3] = {0, 0, 0};
    } naglowek_;
};

class tQorSortedList : public tQorList {
public:
    tQorSortedList() = default;
    explicit tQorSortedList(tPusty p) : tQorList(p) {}
    quint8 Duplicates = 0; // stored after the list record as it was read; not interpreted
    void Load(tQorStream& s) override;
    void Store(tQorStream& s) override;
};

// Every list that has been opened: user data (saved by save-all) and reference data.
// They hold references only.
QList<tQorList*>& UserLists();
QList<tQorList*>& ReferenceLists();

} // namespace qor
