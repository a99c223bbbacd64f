#include "persistence/listy.h"

#include <QFileInfo>
#include <algorithm>

#include "persistence/generyczne.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/strumien.h"

namespace qor {

// Never destroyed: a list that lives in a static object may leave its registry at exit, after
// the function-local statics are gone.
QList<tQorList*>& UserLists()
{
    static auto* l = new QList<tQorList*>;
    return *l;
}

QList<tQorList*>& ReferenceLists()
{
    static auto* l = new QList<tQorList*>;
    return *l;
}

tQorList::~tQorList()
{
    FreeAll();
    UserLists().removeAll(this);
    ReferenceLists().removeAll(this);
}

// The capacity grows like the platform list's: by 4 up to 8, by 16 up to 64, then by a quarter.
// It is part of the wide list record, so it follows the same steps.
void tQorList::zwieksz()
{
    int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
    SetCapacity(capacity_ + delta);
}

void tQorList::SetCapacity(int c)
{
    if (c < Count()) throw ERangeError();
    capacity_ = c;
    items_.reserve(size_t(c));
}

int tQorList::Add(tQorTrwaly* item)
{
    if (Count() == capacity_) zwieksz();
    items_.push_back(item);
    return Count() - 1;
}

void tQorList::Insert(int index, tQorTrwaly* item)
{
    if (index < 0 || index > Count()) throw ERangeError();
    if (Count() == capacity_) zwieksz();
    items_.insert(items_.begin() + index, item);
}

int tQorList::IndexOf(const tQorTrwaly* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

int tQorList::Remove(const tQorTrwaly* item)
{
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

void tQorList::Delete(int index)
{
    if (index < 0 || index >= Count()) throw ERangeError();
    items_.erase(items_.begin() + index);
}

tQorTrwaly* tQorList::Extract(int index)
{
    if (index < 0 || index >= Count()) return nullptr;
    tQorTrwaly* t = items_[index];
    Delete(index);
    return t;
}

void tQorList::Exchange(int a, int b)
{
    if (a < 0 || a >= Count() || b < 0 || b >= Count()) throw ERangeError();
    std::swap(items_[a], items_[b]);
}

void tQorList::Clear()
{
    naglowek_.znany = false;
    items_.clear();
    items_.shrink_to_fit();
    capacity_ = 0;
}

void tQorList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

void tQorList::Sort(const std::function<int(const tQorTrwaly*, const tQorTrwaly*)>& porownaj)
{
    std::stable_sort(items_.begin(), items_.end(), [&](const tQorTrwaly* a, const tQorTrwaly* b) { return porownaj(a, b) < 0; });
}

tQorObject* tQorList::ObjectAt(int index)
{
    if (index < 0 || index >= Count()) return nullptr;
    return dynamic_cast<tQorObject*>(items_[index]);
}

tQorTrwaly* tQorList::At(int index)
{
    EnsureLoaded();
    return items_.at(size_t(index));
}

void tQorList::AtPut(int index, tQorTrwaly* item)
{
    EnsureLoaded();
    items_.at(size_t(index)) = item;
}

void tQorList::EnsureLoaded()
{
    if (!NotLoaded) return;
    // Cleared first: the load below reads items through this list.
    NotLoaded = false;
    PokazSplash(QStringLiteral("Odczytuję dane... ") + FileName);
    LoadFromFile(FileName, false);
    UkryjSplash();
}

void tQorList::Unload()
{
    FreeAll();
    NotLoaded = true;
}

int tQorList::CountLoaded()
{
    EnsureLoaded();
    return Count();
}

tQorTrwaly* tQorList::FirstThat(int kierunek, bool (*warunek)(void*, tQorTrwaly*), void* kontekst)
{
    return FirstThat([&](tQorTrwaly* t) { return warunek(kontekst, t); }, kierunek);
}

void tQorList::ForEach(int kierunek, void (*akcja)(void*, tQorTrwaly*), void* kontekst)
{
    ForEach([&](tQorTrwaly* t) { akcja(kontekst, t); }, kierunek);
}

tQorTrwaly* tQorList::FirstThat(const std::function<bool(tQorTrwaly*)>& warunek, int kierunek)
{
    const int n = Count();
    if (kierunek == 0) {
        for (int i = 0; i < n && i < Count(); ++i)
            if (warunek(items_[i])) return items_[i];
    } else if (kierunek == 1) {
        for (int i = n - 1; i >= 0; --i)
            if (i < Count() && warunek(items_[i])) return items_[i];
    }
    return nullptr;
}

void tQorList::ForEach(const std::function<void(tQorTrwaly*)>& akcja, int kierunek)
{
    const int n = Count();
    if (kierunek == 0) {
        for (int i = 0; i < n && i < Count(); ++i) akcja(items_[i]);
    } else if (kierunek == 1) {
        for (int i = n - 1; i >= 0; --i)
            if (i < Count()) akcja(items_[i]);
    }
}

bool tQorList::szerokaForma(const tQorStream& s) const { return WideCounts || s.WideCounts; }

void tQorList::Load(tQorStream& s)
{
    Naglowek n;
    n.szeroki = szerokaForma(s);
    if (n.szeroki) {
        s.ReadBuffer(n.pola, sizeof n.pola);
    } else {
        qint16 naglowek[3];
        s.ReadBuffer(naglowek, sizeof naglowek);
        for (int k = 0; k < 3; ++k) n.pola[k] = naglowek[k];
    }
    const bool bylaPusta = Count() == 0;
    naglowek_.znany = false;
    qint64 liczba = n.pola[0];
    if (liczba < 0) liczba = 0;
    // The count is a claim of the file, not a promise: records are read while bytes remain and
    // nothing is reserved from it. A record cut by the end of the bytes fails its own read, and a
    // count larger than the records present fails after the last whole record; either way the
    // records read whole stay in the list (the caller reports the damage).
    if (auto* o = s.obserwator()) o->poczatekListy(qint32(liczba));
    // Room for the references at once, so that a large list is not moved to ever larger arrays
    // (whose fresh pages cost more than the moving). Only as many as the bytes left can hold:
    // every record takes at least its two-byte type id. The logical capacity (part of the wide
    // header) still grows in its own steps.
    const qint64 mozliwe = qMin(liczba, qMax<qint64>(0, s.Remaining()) / 2);
    if (mozliwe > 0) items_.reserve(items_.size() + size_t(mozliwe));
    for (qint64 i = 0; i < liczba; ++i) {
        if (s.Remaining() <= 0) throw EReadError();
        Add(s.GetObject().release());
    }
    if (auto* o = s.obserwator()) o->koniecListy();
    if (bylaPusta && n.pola[0] == Count()) {
        naglowek_ = n;
        naglowek_.znany = true;
    }
}

namespace {
// An item whose NoStore is set writes nothing, so it is not counted either: the header always
// tells how many records follow.
bool zapisywany(const tQorTrwaly* t)
{
    const tQorObject* o = t ? t->JakoObiekt() : nullptr;
    return !o || !o->NoStore;
}
} // namespace

void tQorList::Store(tQorStream& s)
{
    EnsureLoaded();
    int n = 0;
    for (const tQorTrwaly* t : items_)
        if (zapisywany(t)) ++n;
    const bool szeroki = szerokaForma(s);
    const bool jakWczytany = naglowek_.znany && naglowek_.szeroki == szeroki && naglowek_.pola[0] == n;
    if (szeroki) {
        qint32 naglowek[3] = {n, qMax(capacity_, n), 0};
        if (jakWczytany) std::copy(naglowek_.pola, naglowek_.pola + 3, naglowek);
        s.WriteBuffer(naglowek, sizeof naglowek);
    } else {
        if (n > 32767) throw ERangeError();
        qint16 naglowek[3] = {qint16(n), qint16(n), 0};
        if (jakWczytany)
            for (int k = 0; k < 3; ++k) naglowek[k] = qint16(naglowek_.pola[k]);
        s.WriteBuffer(naglowek, sizeof naglowek);
    }
    for (int i = 0; i < Count(); ++i) {
        const tQorTrwaly* t = At(i);
        if (zapisywany(t)) s.PutObject(t);
        s.OddajCzesc();
    }
}

bool tQorList::Save()
{
    if (FileName.isEmpty()) return false;
    return SaveToFile(FileName, true);
}

void tQorList::FreeAll()
{
    naglowek_.znany = false;
    Pack();
    for (auto*& t : items_) {
        tQorTrwaly* x = t;
        t = nullptr;
        delete x;
    }
    Pack();
}

bool tQorList::HasDuplicate(const tQorTrwaly* item)
{
    auto* g = dynamic_cast<const TqorGenericItem*>(item);
    if (!g) return false;
    for (tQorTrwaly* t : items_) {
        if (t == item) continue;
        auto* h = dynamic_cast<TqorGenericItem*>(t);
        if (h && g->SameAs(h)) return true;
    }
    return false;
}

void tQorList::SummaryText(QString& wynik)
{
    wynik = QStringLiteral("baza zawiera %1 pozycji").arg(Count()) + QStringLiteral("\r\n") + OpisPliku(FileName);
}

void tQorSortedList::Load(tQorStream& s)
{
    tQorList::Load(s);
    quint8 b = Duplicates;
    s.ReadBlock(&b, 1);
    Duplicates = b;
}

void tQorSortedList::Store(tQorStream& s)
{
    tQorList::Store(s);
    s.WriteByte(Duplicates);
}

} // namespace qor
