#pragma once
// The texts of a record kept as they are stored: a fixed number of Windows-1250 texts in one heap
// block per record, laid out exactly as the stream writes them (persistence/strumien.h: a 16-bit
// length and the bytes; the long form for texts longer than 30000 bytes).
//
// Loading copies the record's text records from the stream in one piece when every one of them
// is in the form a save writes (no NUL inside, the short form up to 30000 bytes and the long form
// above); any other text goes through the reading rules of `tQorStream::ReadString` one by one
// (cut at the first NUL, other negative lengths empty) and is kept as a save writes it, so a
// load-save cycle gives the same bytes as reading into QString and writing that back. Saving
// writes the block in one piece.
//
// A text reads as a QString decoded through `qor::cp1250` and is set from a QString encoded at
// once (characters outside the code page become '?', a NUL ends the text): what the record holds
// is always what a save writes.
//
// Ownership: the block belongs to the record alone. Copying a record copies its block; moving
// moves it; nothing points into a list or a stream, so a record taken out of its list or
// outliving it keeps its texts.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstring>

namespace qor {

class tQorStream;

// The untemplated part: the block and what is done with it; `n` is the number of texts.
class ObrazTekstow {
public:
    ObrazTekstow() = default;
    ObrazTekstow(const ObrazTekstow& o);
    ObrazTekstow(ObrazTekstow&& o) noexcept : blok_(o.blok_) { o.blok_ = nullptr; }
    ObrazTekstow& operator=(const ObrazTekstow& o);
    ObrazTekstow& operator=(ObrazTekstow&& o) noexcept;
    ~ObrazTekstow();

    // The stored bytes of text k (a view valid until the texts change).
    QByteArrayView bajty(int k) const;
    QString tekst(int k) const;
    void ustaw(int n, int k, QStringView tekst);
    // Appends text k, decoded, to `wynik`.
    void dopisz(int k, QString& wynik) const;
    // Appends every text decoded, each followed by `separator`.
    void dopiszWszystkie(int n, QString& wynik, QChar separator) const;
    void wyczysc();
    bool rowne(const ObrazTekstow& o) const;

    // The n text records at the stream's position (reading rules as ReadString) / written back.
    void wczytaj(tQorStream& s, int n);
    void zapisz(tQorStream& s, int n) const;
    // The n text records as a save writes them (valid until the texts change).
    QByteArrayView obraz(int n) const;
    // Bytes the n text records take in a stream.
    qint64 rozmiarObrazu(int n) const;

private:
    // The block: its image size (8 bytes), then the image. No block: every text empty.
    qint64 rozmiar() const;
    const char* bajtyObrazu() const;
    void wczytajRegulami(tQorStream& s, int n);
    char* blok_ = nullptr;
};

// One text of a record: a reference to it (like `QString&`), read as a QString, set from one.
// Keep a QString, not this, to keep the value beyond the record.
class TekstZapisany {
public:
    TekstZapisany(ObrazTekstow* o, int n, int k) : o_(o), n_(n), k_(k) {}
    TekstZapisany(const TekstZapisany&) = default;

    operator QString() const { return o_->tekst(k_); }
    QString toString() const { return o_->tekst(k_); }
    QByteArrayView bajty() const { return o_->bajty(k_); }
    bool isEmpty() const { return o_->bajty(k_).isEmpty(); }
    qsizetype size() const { return o_->bajty(k_).size(); } // one character a byte

    TekstZapisany& operator=(const QString& t)
    {
        o_->ustaw(n_, k_, t);
        return *this;
    }
    TekstZapisany& operator=(QStringView t)
    {
        o_->ustaw(n_, k_, t);
        return *this;
    }
    // Sets the value (a copy), as assigning one QString to another.
    TekstZapisany& operator=(const TekstZapisany& t)
    {
        const QString v = t.toString();
        o_->ustaw(n_, k_, v);
        return *this;
    }

    friend bool operator==(const TekstZapisany& a, const TekstZapisany& b) { return a.bajty() == b.bajty(); }
    friend bool operator==(const TekstZapisany& a, const QString& b) { return a.toString() == b; }
    friend bool operator==(const TekstZapisany& a, QStringView b) { return a.toString() == b; }

private:
    ObrazTekstow* o_;
    int n_;
    int k_;
};

// N texts of a record, addressed as S[k] (of a const record: the text as a QString).
template <int N>
class TekstyZapisane {
public:
    static constexpr int size() { return N; }
    TekstZapisany operator[](int k) { return TekstZapisany(&o_, N, k); }
    QString operator[](int k) const { return o_.tekst(k); }
    QString tekst(int k) const { return o_.tekst(k); }
    QByteArrayView bajty(int k) const { return o_.bajty(k); }
    void ustaw(int k, QStringView t) { o_.ustaw(N, k, t); }
    void dopiszWszystkie(QString& wynik, QChar separator) const { o_.dopiszWszystkie(N, wynik, separator); }
    void wyczysc() { o_.wyczysc(); }
    void wczytaj(tQorStream& s) { o_.wczytaj(s, N); }
    void zapisz(tQorStream& s) const { o_.zapisz(s, N); }
    QByteArrayView obraz() const { return o_.obraz(N); }
    qint64 rozmiarObrazu() const { return o_.rozmiarObrazu(N); }
    friend bool operator==(const TekstyZapisane& a, const TekstyZapisane& b) { return a.o_.rowne(b.o_); }

private:
    ObrazTekstow o_;
};

} // namespace qor
