#include "persistence/strumien.h"

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>

#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/listy.h"
#include "persistence/rejestr_typow.h"
#include "persistence/zapis.h"

namespace qor {

EReadError::EReadError() : EStreamError(QStringLiteral("Stream read error")) {}
EWriteError::EWriteError() : EStreamError(QStringLiteral("Stream write error")) {}
ERangeError::ERangeError() : Blad(QStringLiteral("Range check error")) {}
EAbstractError::EAbstractError() : Blad(QStringLiteral("Abstract Error")) {}

namespace {
// Texts longer than this are written in the long form.
constexpr qint64 kNajdluzszyKrotki = 30000;
} // namespace

tQorStream::tQorStream(QByteArray dane) : buf_(std::move(dane)), size_(buf_.size()) {}

void tQorStream::zapewnij(qint64 rozmiar)
{
    if (rozmiar <= buf_.size()) return;
    if (rozmiar > std::numeric_limits<qsizetype>::max() / 2) throw EWriteError();
    qint64 nowy = qMax<qint64>(rozmiar, qMax<qint64>(256, qint64(buf_.size()) * 2));
    // QByteArray::resize keeps the bytes already there.
    buf_.resize(nowy);
}

void tQorStream::oddaj()
{
    ujscie_(Widok());
    oddane_ += size_;
    size_ = 0;
    pos_ = 0;
}

void tQorStream::Seek(qint64 pozycja)
{
    if (pozycja < 0) pozycja = 0;
    if (tylkoNaprzod_ && pozycja < pos_) throw EReadError();
    pos_ = pozycja;
}

void tQorStream::SetSize(qint64 rozmiar)
{
    if (rozmiar < 0) rozmiar = 0;
    if (rozmiar > size_) {
        zapewnij(rozmiar);
        std::memset(buf_.data() + size_, 0, rozmiar - size_);
    }
    size_ = rozmiar;
    if (pos_ > size_) pos_ = size_;
}

namespace {

// A large buffer about to be filled whole: its pages are made present in one go (huge pages
// where the system gives them on request) instead of one page fault per 4 KB during the read.
void PrzygotujStrony(char* dane, qint64 rozmiar)
{
    constexpr qint64 kOd = 1 << 20;
    if (rozmiar < kOd) return;
    static const qint64 strona = ::sysconf(_SC_PAGESIZE);
    const quintptr poczatek = (quintptr(dane) + quintptr(strona) - 1) & ~quintptr(strona - 1);
    const quintptr koniec = (quintptr(dane) + quintptr(rozmiar)) & ~quintptr(strona - 1);
    if (koniec <= poczatek) return;
    void* p = reinterpret_cast<void*>(poczatek);
    // Memory the allocator gives again (a list read before) is present already: nothing to do.
    std::vector<unsigned char> obecne(size_t((koniec - poczatek) / quintptr(strona)));
    if (::mincore(p, koniec - poczatek, obecne.data()) == 0) {
        bool wszystkie = true;
        for (unsigned char o : obecne)
            if (!(o & 1)) {
                wszystkie = false;
                break;
            }
        if (wszystkie) return;
    }
#ifdef MADV_HUGEPAGE
    ::madvise(p, koniec - poczatek, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(p, koniec - poczatek, MADV_POPULATE_WRITE); // older systems: EINVAL, nothing done
#endif
}

} // namespace

void tQorStream::LoadFromFile(const QString& sciezka) { LoadFromFile(sciezka, {}); }

void tQorStream::LoadFromFile(const QString& sciezka, const std::function<char*(qint64)>& miejsce)
{
    QFile f;
    QString blad;
    if (!OtworzZwyklyDoOdczytu(f, sciezka, &blad))
        throw EFileError(QStringLiteral("Nie można otworzyć pliku \"%1\": %2").arg(sciezka, blad));
    QByteArray dane;
    const qint64 rozmiar = f.size();
    char* cel = rozmiar > 0 && !f.isSequential() && miejsce ? miejsce(rozmiar) : nullptr;
    if (cel) {
        // Straight into the caller's memory.
        qint64 przeczytane = 0;
        while (przeczytane < rozmiar) {
            const qint64 n = f.read(cel + przeczytane, rozmiar - przeczytane);
            if (n <= 0) break;
            przeczytane += n;
        }
        char wiecej;
        const bool urosl = przeczytane == rozmiar && f.read(&wiecej, 1) == 1;
        if (f.error() != QFileDevice::NoError)
            throw EFileError(QStringLiteral("Błąd odczytu pliku \"%1\": %2").arg(sciezka, f.errorString()));
        if (!urosl) {
            buf_ = QByteArray::fromRawData(cel, przeczytane);
            size_ = przeczytane;
            pos_ = 0;
            tylkoNaprzod_ = true;
            return;
        }
        // Grown meanwhile: the whole of it in a buffer of the stream's own.
        dane = QByteArray(cel, przeczytane) + wiecej + f.readAll();
    } else if (rozmiar > 0 && f.isSequential() == false) {
        // A regular file is read in one piece into a buffer of its size.
        dane.resize(rozmiar);
        PrzygotujStrony(dane.data(), rozmiar);
        qint64 przeczytane = 0;
        while (przeczytane < rozmiar) {
            const qint64 n = f.read(dane.data() + przeczytane, rozmiar - przeczytane);
            if (n <= 0) break;
            przeczytane += n;
        }
        dane.resize(przeczytane);
        if (przeczytane == rozmiar) dane += f.readAll(); // grown meanwhile
    } else {
        dane = f.readAll();
    }
    if (f.error() != QFileDevice::NoError) throw EFileError(QStringLiteral("Błąd odczytu pliku \"%1\": %2").arg(sciezka, f.errorString()));
    buf_ = std::move(dane);
    size_ = buf_.size();
    pos_ = 0;
    tylkoNaprzod_ = false;
}

void tQorStream::SaveToFile(const QString& sciezka) const
{
    QString blad;
    if (!ZapiszPlikBezpiecznie(sciezka, Widok(), &blad)) throw EFileError(blad);
}

void tQorStream::ReadBuffer(void* cel, qint64 n)
{
    if (n <= 0) return;
    if (Remaining() < n) throw EReadError();
    std::memcpy(cel, buf_.constData() + pos_, n);
    pos_ += n;
}

qint64 tQorStream::Read(void* cel, qint64 n)
{
    if (n <= 0) return 0;
    const qint64 m = qMin(n, qMax<qint64>(0, Remaining()));
    if (m > 0) std::memcpy(cel, buf_.constData() + pos_, m);
    pos_ += m;
    return m;
}

void tQorStream::WriteBuffer(const void* zrodlo, qint64 n)
{
    if (n <= 0) return;
    if (liczenie_) {
        policzone_ += n;
        return;
    }
    if (pos_ > std::numeric_limits<qint64>::max() - n) throw EWriteError();
    const qint64 koniec = pos_ + n;
    zapewnij(koniec);
    if (pos_ > size_) std::memset(buf_.data() + size_, 0, pos_ - size_);
    std::memcpy(buf_.data() + pos_, zrodlo, n);
    pos_ = koniec;
    if (koniec > size_) size_ = koniec;
}

void tQorStream::WriteBuffers(std::initializer_list<QByteArrayView> czesci)
{
    qint64 n = 0;
    for (const QByteArrayView& c : czesci) n += c.size();
    if (n <= 0) return;
    if (liczenie_) {
        policzone_ += n;
        return;
    }
    if (pos_ > std::numeric_limits<qint64>::max() - n) throw EWriteError();
    const qint64 koniec = pos_ + n;
    zapewnij(koniec);
    if (pos_ > size_) std::memset(buf_.data() + size_, 0, pos_ - size_);
    char* cel = buf_.data() + pos_;
    for (const QByteArrayView& c : czesci) {
        if (c.isEmpty()) continue;
        std::memcpy(cel, c.data(), size_t(c.size()));
        cel += c.size();
    }
    pos_ = koniec;
    if (koniec > size_) size_ = koniec;
}

qint64 tQorStream::ReadBlock(void* cel, qint64 n)
{
    const qint64 start = pos_;
    const qint64 m = Read(cel, n);
    if (obserwator_) obserwator_->wartosc(ObserwatorOdczytu::Rodzaj::Blok, QByteArrayView(buf_.constData() + start, m));
    return m;
}

void tQorStream::ReadExactBlock(void* cel, qint64 n)
{
    const qint64 start = pos_;
    ReadBuffer(cel, n);
    if (obserwator_) obserwator_->wartosc(ObserwatorOdczytu::Rodzaj::Blok, QByteArrayView(buf_.constData() + start, n));
}

quint8 tQorStream::ReadByte() { return czytajWartosc<quint8>(ObserwatorOdczytu::Rodzaj::Bajt); }
bool tQorStream::ReadBool() { return czytajWartosc<quint8>(ObserwatorOdczytu::Rodzaj::Flaga) != 0; }
qint16 tQorStream::ReadInt16() { return czytajWartosc<qint16>(ObserwatorOdczytu::Rodzaj::Liczba16); }
quint16 tQorStream::ReadUInt16() { return czytajWartosc<quint16>(ObserwatorOdczytu::Rodzaj::Liczba16BezZnaku); }
qint32 tQorStream::ReadInt32() { return czytajWartosc<qint32>(ObserwatorOdczytu::Rodzaj::Liczba32); }
qint64 tQorStream::ReadInt64() { return czytajWartosc<qint64>(ObserwatorOdczytu::Rodzaj::Liczba64); }
double tQorStream::ReadDouble() { return czytajWartosc<double>(ObserwatorOdczytu::Rodzaj::Podwojna); }

const char* tQorStream::czytajTekst(qint64& n)
{
    const qint64 start = pos_;
    if (Remaining() < 2) throw EReadError();
    qint16 krotka;
    std::memcpy(&krotka, buf_.constData() + pos_, 2);
    qint64 naglowek = 2;
    if (krotka >= 0) {
        n = krotka;
    } else if (krotka == -1) {
        if (Remaining() < 6) throw EReadError();
        qint32 dluga;
        std::memcpy(&dluga, buf_.constData() + pos_ + 2, 4);
        if (dluga == -1) throw EReadError();
        if (dluga < 0) throw ERangeError();
        naglowek = 6;
        n = dluga;
    } else {
        // Any other negative length is the empty text; only the two length bytes are consumed.
        n = 0;
    }
    pos_ = start + naglowek;
    // A length beyond the data fails before anything of that size is allocated.
    if (n > Remaining()) throw EReadError();
    const char* dane = buf_.constData() + pos_;
    pos_ += n;
    if (obserwator_) obserwator_->wartosc(ObserwatorOdczytu::Rodzaj::Tekst, QByteArrayView(dane, n));
    return dane;
}

QByteArray tQorStream::ReadText()
{
    qint64 n = 0;
    const char* dane = czytajTekst(n);
    return n > 0 ? QByteArray(dane, n) : QByteArray();
}

QByteArrayView tQorStream::ReadTextView()
{
    qint64 n = 0;
    const char* dane = czytajTekst(n);
    return QByteArrayView(dane, n);
}

void tQorStream::ReadString(QString& wynik)
{
    qint64 n = 0;
    const char* dane = czytajTekst(n);
    if (n <= 0) {
        wynik.clear();
        return;
    }
    if (const void* nul = std::memchr(dane, 0, size_t(n))) n = static_cast<const char*>(nul) - dane;
    wynik = cp1250::dekoduj(dane, n);
}

void tQorStream::zapiszDlugoscTekstu(qint64 n)
{
    if (n <= 0) {
        WriteInt16(0);
    } else if (n > kNajdluzszyKrotki) {
        if (n > std::numeric_limits<qint32>::max()) throw ERangeError();
        WriteInt16(-1);
        WriteInt32(qint32(n));
    } else {
        WriteInt16(qint16(n));
    }
}

void tQorStream::zapiszTekst(const char* dane, qint64 n)
{
    zapiszDlugoscTekstu(n);
    if (n > 0) WriteBuffer(dane, n);
}

void tQorStream::WriteText(const char* tekst) { zapiszTekst(tekst, tekst ? qint64(std::strlen(tekst)) : 0); }

void tQorStream::WriteText(const QByteArray& tekst)
{
    const qsizetype nul = tekst.indexOf('\0');
    zapiszTekst(tekst.constData(), nul < 0 ? tekst.size() : nul);
}

void tQorStream::WriteString(const QString& tekst)
{
    // Texts are NUL-terminated: a NUL character ends the text.
    qint64 n = tekst.size();
    if (liczenie_) {
        const qsizetype nul = tekst.indexOf(QChar(0));
        if (nul >= 0) n = nul;
        policzone_ += (n > kNajdluzszyKrotki ? 6 : 2) + n;
        if (n > std::numeric_limits<qint32>::max()) throw ERangeError();
        return;
    }
    if (n > 0 && n <= kNajdluzszyKrotki && pos_ <= size_) {
        // One pass: the characters are encoded straight behind room for the 16-bit length, which
        // is written once the encoder has met the end or a NUL.
        zapewnij(pos_ + 2 + n);
        char* cel = buf_.data() + pos_ + 2;
        const qint64 m = cp1250::kodujDoNul(tekst.constData(), n, cel);
        const qint16 dl = qint16(m);
        std::memcpy(buf_.data() + pos_, &dl, 2);
        pos_ += 2 + m;
        if (pos_ > size_) size_ = pos_;
        return;
    }
    const qsizetype nul = tekst.indexOf(QChar(0));
    if (nul >= 0) n = nul;
    zapiszDlugoscTekstu(n);
    if (n <= 0) return;
    const qint64 koniec = pos_ + n;
    zapewnij(koniec);
    if (pos_ > size_) std::memset(buf_.data() + size_, 0, pos_ - size_);
    cp1250::koduj(tekst.constData(), n, buf_.data() + pos_);
    pos_ = koniec;
    if (koniec > size_) size_ = koniec;
}

std::unique_ptr<tQorTrwaly> tQorStream::GetObject()
{
    quint16 id;
    ReadBuffer(&id, 2);
    if (id == 0) {
        if (obserwator_) obserwator_->poczatekObiektu(0, QString(), nullptr);
        return nullptr;
    }
    const tQorRecObject* typ;
    if (id == ostatnieId_ && ostatniRozmiarRejestru_ == LiczbaTypow()) {
        typ = ostatniTyp_;
    } else {
        typ = FindTypeById(id);
        if (!typ) throw EqorException(Komunikat202(id));
        ostatnieId_ = id;
        ostatniRozmiarRejestru_ = LiczbaTypow();
        ostatniTyp_ = typ;
    }
    if (glebokosc_ >= NajwiekszaGlebokoscObiektow) throw EReadError();
    struct Poziom {
        int& g;
        explicit Poziom(int& x) : g(x) { ++g; }
        ~Poziom() { --g; }
    } poziom(glebokosc_);
    std::unique_ptr<tQorTrwaly> obiekt(typ->fabryka());
    if (obserwator_) obserwator_->poczatekObiektu(id, typ->klasa, obiekt.get());
    if (auto* o = const_cast<tQorObject*>(obiekt->JakoObiekt())) {
        o->Load(*this);
    } else if (auto* l = const_cast<tQorList*>(obiekt->JakoLista())) {
        l->Load(*this);
    } else {
        throw EqorException(Komunikat203(typ->klasa));
    }
    if (obserwator_) obserwator_->koniecObiektu(obiekt.get());
    return obiekt;
}

void tQorStream::PutObject(const tQorTrwaly* obiekt)
{
    auto* o = obiekt ? obiekt->JakoObiekt() : nullptr;
    if (o && o->NoStore) return;
    if (!obiekt) {
        WriteUInt16(0);
        return;
    }
    const tQorRecObject* typ = FindTypeByType(std::type_index(typeid(*obiekt)));
    if (!typ) {
        // No type id exists for the class: the message names number 0.
        const QString tekst = Komunikat202(0);
        Komunikat(tekst);
        throw EqorException(tekst);
    }
    auto* l = obiekt->JakoLista();
    if (!o && !l) throw EqorException(Komunikat203(typ->klasa));
    WriteUInt16(typ->id);
    // Store does not change the object; the virtual operations are declared non-const.
    if (o) const_cast<tQorObject*>(o)->Store(*this);
    else const_cast<tQorList*>(l)->Store(*this);
}

} // namespace qor
