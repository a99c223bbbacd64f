#pragma once
// The in-memory stream every data file is made of.
//
// A stream image is the plain concatenation of the values written into it: little-endian,
// two's complement, no alignment, no header. Encodings:
//   text        16-bit signed length L, then L bytes (Windows-1250), no terminator;
//               L = 0 empty; L = -1 (FF FF) followed by a 32-bit length N and N bytes.
//               The long form is written exactly for texts longer than 30000 bytes. When
//               reading, any other negative L is the empty text and consumes nothing more.
//   object      16-bit unsigned type id (0 = no object), then the fields the class's Store writes
//   integer     4 bytes; flag 1 byte (0/1); date-time 8-byte double (days since 30.12.1899);
//   amount      8-byte signed count of ten-thousandths; blocks: n raw bytes.
//
// Reading never trusts a declared length: a text longer than the bytes that remain fails at
// once with "Stream read error", before anything of that size is allocated.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

#include "persistence/obiekty.h"

namespace qor {

// Receives every value a stream reads (used by tools that show a file's contents).
class ObserwatorOdczytu {
public:
    enum class Rodzaj { Bajt, Flaga, Liczba16, Liczba16BezZnaku, Liczba32, Liczba64, Podwojna, Tekst, Blok };
    virtual ~ObserwatorOdczytu() = default;
    virtual void wartosc(Rodzaj rodzaj, QByteArrayView bajty) = 0;
    // An object record starts (after its type id) or ends; `klasa` is the registered name.
    virtual void poczatekObiektu(quint16 id, const QString& klasa, const tQorTrwaly* obiekt) = 0;
    virtual void koniecObiektu(const tQorTrwaly* obiekt) = 0;
    // A list record starts (count read) or ends.
    virtual void poczatekListy(qint32 liczba) = 0;
    virtual void koniecListy() = 0;
};

class tQorStream {
public:
    tQorStream() = default;
    explicit tQorStream(QByteArray dane);
    virtual ~tQorStream() = default;
    tQorStream(const tQorStream&) = delete;
    tQorStream& operator=(const tQorStream&) = delete;

    // When set every list written into or read from this stream uses 32-bit header fields.
    bool WideCounts = false;

    qint64 Size() const { return size_; }
    qint64 Position() const { return pos_; }
    qint64 Remaining() const { return size_ - pos_; }
    void Seek(qint64 pozycja);
    void SetSize(qint64 rozmiar);
    void Clear()
    {
        size_ = 0;
        pos_ = 0;
    }
    // Room for at least `n` bytes, so that writing an image of about that size grows nothing.
    void Rezerwuj(qint64 n) { zapewnij(n); }
    // Takes over a buffer (its bytes do not matter: the stream starts empty) and gives its own
    // back, so that repeated images reuse memory the process touched already.
    void PrzejmijBufor(QByteArray&& bufor)
    {
        buf_ = std::move(bufor);
        size_ = 0;
        pos_ = 0;
        tylkoNaprzod_ = false;
    }
    QByteArray OddajBufor()
    {
        size_ = 0;
        pos_ = 0;
        return std::move(buf_);
    }
    // Writing in pieces, for an image that need not be held whole: while an outlet is set, a
    // list hands what has been written to it between its records (OddajCzesc) once that reaches
    // `rozmiarCzesci` bytes, and the stream goes on from empty; the image is the pieces in the
    // order handed. The outlet stops the writing by raising an error.
    using Ujscie = std::function<void(QByteArrayView)>;
    void UstawUjscie(Ujscie ujscie, qint64 rozmiarCzesci)
    {
        ujscie_ = std::move(ujscie);
        rozmiarCzesci_ = rozmiarCzesci;
    }
    // Hands the bytes written so far to the outlet when they fill a piece (`reszta`: whatever
    // there is, at the end of the image). Nothing happens without an outlet, or when the
    // position is not at the end.
    void OddajCzesc(bool reszta = false)
    {
        if (ujscie_ && pos_ == size_ && size_ > 0 && (reszta || size_ >= rozmiarCzesci_)) oddaj();
    }
    qint64 Oddane() const { return oddane_; } // bytes handed to the outlet
    // Counting only: what is written adds to Policzone() and nothing is kept (the size of an image
    // without making it). Position, size and the bytes held stay as they were.
    void UstawLiczenie(bool tak)
    {
        liczenie_ = tak;
        policzone_ = 0;
    }
    qint64 Policzone() const { return policzone_; }
    // The bytes held (a copy) and a view of them (valid until the next write).
    QByteArray Data() const { return QByteArray(buf_.constData(), size_); }
    QByteArrayView Widok() const { return QByteArrayView(buf_.constData(), size_); }
    const char* constData() const { return buf_.constData(); }

    // Whole file in / out. LoadFromFile raises EFileError when the file cannot be read; the
    // position is 0 afterwards. SaveToFile writes through a temporary file in the same folder,
    // flushed to disk and renamed over the target, so the target is either the old file or
    // the complete new one; it raises EFileError (the old file untouched) on any failure.
    void LoadFromFile(const QString& sciezka);
    void SaveToFile(const QString& sciezka) const;
    // The same, the bytes of a regular file read into memory of the caller's: `miejsce(n)` gives
    // room for the file's n bytes, which must stay valid while the stream is read (null: the
    // stream's own buffer as above). Read that way, the stream is read forwards only: the bytes
    // before the position may be reused meanwhile (records cut below the bytes still to be read,
    // persistence/pamiec_rekordow.h), so going back fails with "Stream read error". Whether the
    // bytes are in the caller's memory: ZCudzejPamieci.
    void LoadFromFile(const QString& sciezka, const std::function<char*(qint64)>& miejsce);
    bool ZCudzejPamieci() const { return tylkoNaprzod_; }
    // Where the position is kept (the offset of the first byte not read yet), for the memory the
    // records are cut from; valid as long as the stream.
    const qint64* AdresPozycji() const { return &pos_; }

    // Raw operations. ReadBuffer reads exactly n bytes or fails with "Stream read error"
    // (consuming nothing); Read copies what there is, up to n bytes, and returns that count.
    void ReadBuffer(void* cel, qint64 n);
    qint64 Read(void* cel, qint64 n);
    void WriteBuffer(const void* zrodlo, qint64 n);
    void WriteBuffer(QByteArrayView b) { WriteBuffer(b.data(), b.size()); }
    // Pieces written one after another, as WriteBuffer of each in turn.
    void WriteBuffers(std::initializer_list<QByteArrayView> czesci);
    // A fixed block read with a partial read, reported to the observer as one block.
    qint64 ReadBlock(void* cel, qint64 n);
    // A fixed block read exactly.
    void ReadExactBlock(void* cel, qint64 n);
    // The next n bytes in place, the position moved past them, when all of them are there and no
    // observer is set (which must see every value as its own); otherwise null and nothing read,
    // and the caller reads value by value. Valid until the stream changes.
    const char* Kolejne(qint64 n)
    {
        if (obserwator_ || n > Remaining()) return nullptr;
        const char* p = buf_.constData() + pos_;
        pos_ += n;
        return p;
    }

    quint8 ReadByte();
    bool ReadBool();
    qint16 ReadInt16();
    quint16 ReadUInt16();
    qint32 ReadInt32();
    qint64 ReadInt64();  // money amounts
    double ReadDouble(); // date-times
    void WriteByte(quint8 v) { zapiszWartosc(v); }
    void WriteBool(bool v) { zapiszWartosc<quint8>(v ? 1 : 0); }
    void WriteInt16(qint16 v) { zapiszWartosc(v); }
    void WriteUInt16(quint16 v) { zapiszWartosc(v); }
    void WriteInt32(qint32 v) { zapiszWartosc(v); }
    void WriteInt64(qint64 v) { zapiszWartosc(v); }
    void WriteDouble(double v) { zapiszWartosc(v); }

    // Texts. ReadText gives the stored bytes (an empty array for the empty text); ReadString
    // decodes them from Windows-1250 up to the first NUL. WriteText writes bytes up to the first
    // NUL (texts are NUL-terminated); WriteString encodes from Windows-1250 first.
    virtual QByteArray ReadText();
    // The same as a view of the stream's bytes (valid until the stream changes).
    QByteArrayView ReadTextView();
    virtual void ReadString(QString& wynik);
    QString ReadString()
    {
        QString s;
        ReadString(s);
        return s;
    }
    virtual void WriteText(const char* tekst);
    void WriteText(const QByteArray& tekst);
    virtual void WriteString(const QString& tekst);

    // Objects. GetObject gives a new object (the caller owns it) or none for type id 0.
    virtual std::unique_ptr<tQorTrwaly> GetObject();
    virtual void PutObject(const tQorTrwaly* obiekt);

    void ustawObserwatora(ObserwatorOdczytu* o) { obserwator_ = o; }
    ObserwatorOdczytu* obserwator() const { return obserwator_; }

private:
    template <class T>
    void zapiszWartosc(T v)
    {
        WriteBuffer(&v, sizeof v); // every supported machine is little-endian
    }
    template <class T>
    T czytajWartosc(ObserwatorOdczytu::Rodzaj r)
    {
        T v;
        if (Remaining() < qint64(sizeof v)) throw EReadError();
        std::memcpy(&v, buf_.constData() + pos_, sizeof v);
        if (obserwator_) obserwator_->wartosc(r, QByteArrayView(buf_.constData() + pos_, sizeof v));
        pos_ += sizeof v;
        return v;
    }
    void zapewnij(qint64 rozmiar);
    void oddaj();
    void zapiszDlugoscTekstu(qint64 n);
    void zapiszTekst(const char* dane, qint64 n);
    const char* czytajTekst(qint64& n); // validates a text record; its bytes stay in the buffer

    QByteArray buf_; // capacity; the first size_ bytes are the data
    qint64 size_ = 0;
    qint64 pos_ = 0;
    ObserwatorOdczytu* obserwator_ = nullptr;
    bool tylkoNaprzod_ = false; // the bytes are the caller's and read forwards only
    int glebokosc_ = 0; // objects being read inside one another
    // The type of the last record read (a list file is thousands of records of one type), valid
    // while the registry keeps its size.
    quint16 ostatnieId_ = 0;
    int ostatniRozmiarRejestru_ = -1;
    const struct tQorRecObject* ostatniTyp_ = nullptr;
    Ujscie ujscie_;
    qint64 rozmiarCzesci_ = 0;
    qint64 oddane_ = 0;
    bool liczenie_ = false;
    qint64 policzone_ = 0;
};

// Objects nested deeper than this (lists in lists in ...) are taken for a damaged file: the
// read fails with "Stream read error" instead of exhausting the stack.
inline constexpr int NajwiekszaGlebokoscObiektow = 512;

} // namespace qor
