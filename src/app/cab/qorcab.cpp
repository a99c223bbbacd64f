#include "app/cab/qorcab.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstring>

#include <libgcab.h>
#include <zlib.h>

#include "persistence/biblioteka.h"
#include "persistence/kodowanie.h"
#include "persistence/porownanie.h"
#include "persistence/zapis.h"

namespace qor {
namespace {

// libgcab (with GIO and GObject under it) is opened when the first archive is read, not when the
// program starts: most runs never read one, and the libraries cost start-up time to load.
struct BibliotekaCab {
    bool gotowa = false;
    QString blad;
#define QOR_CAB_FUNKCJA(nazwa) decltype(&::nazwa) nazwa = nullptr;
#define QOR_CAB_FUNKCJE(F)                                                                                    \
    F(gcab_cabinet_new) F(gcab_cabinet_load) F(gcab_cabinet_get_folders) F(gcab_cabinet_extract)             \
    F(gcab_folder_get_files) F(gcab_file_get_name) F(gcab_file_get_attributes) F(gcab_file_get_size)          \
    F(gcab_file_get_date_time) F(gcab_file_get_bytes) F(g_file_new_for_path) F(g_file_read) F(g_object_unref) \
    F(g_error_free) F(g_utf8_validate) F(g_slist_free) F(g_bytes_get_data) F(g_date_time_unref)              \
    F(g_date_time_get_year) F(g_date_time_get_month) F(g_date_time_get_day_of_month)                          \
    F(g_date_time_get_hour) F(g_date_time_get_minute) F(g_date_time_get_second)
    QOR_CAB_FUNKCJE(QOR_CAB_FUNKCJA)
#undef QOR_CAB_FUNKCJA

    BibliotekaCab()
    {
        BibliotekaOtwierana b("libgcab-1.0.so.0");
#define QOR_CAB_FUNKCJA(nazwa) QOR_ZNAJDZ_FUNKCJE(b, nazwa);
        QOR_CAB_FUNKCJE(QOR_CAB_FUNKCJA)
#undef QOR_CAB_FUNKCJA
        gotowa = b.gotowa();
        blad = b.blad();
    }
};
#undef QOR_CAB_FUNKCJE

// The library, opened at the first call; an archive cannot be read without it.
const BibliotekaCab& cab()
{
    static const BibliotekaCab b;
    if (!b.gotowa)
        throw ECABFileError(-1, QStringLiteral("Nie mogę czytać archiwów CAB: brak biblioteki libgcab (%1).").arg(b.blad));
    return b;
}

// Owning references of GLib objects.
template <class T> struct GRef {
    T* p = nullptr;
    GRef() = default;
    explicit GRef(T* x) : p(x) {}
    ~GRef() { reset(); }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    GRef(GRef&& o) noexcept : p(o.p) { o.p = nullptr; }
    GRef& operator=(GRef&& o) noexcept
    {
        if (this != &o) {
            reset();
            p = o.p;
            o.p = nullptr;
        }
        return *this;
    }
    void reset(T* x = nullptr)
    {
        if (p) cab().g_object_unref(p);
        p = x;
    }
    T* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct GBlad {
    GError* e = nullptr;
    ~GBlad()
    {
        if (e) cab().g_error_free(e);
    }
    GError** operator&() { return &e; }
    QString tekst() const { return e ? QString::fromUtf8(e->message) : QString(); }
};

QString nazwaWpisu(GCabFile* f)
{
    const BibliotekaCab& g = cab();
    const char* n = g.gcab_file_get_name(f);
    if (!n) return QString();
    const QByteArray b(n);
    if ((g.gcab_file_get_attributes(f) & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF) || g.g_utf8_validate(b.constData(), b.size(), nullptr))
        return QString::fromUtf8(b);
    return cp1250::dekoduj(b);
}

// Cabinet date-times are the wall-clock fields without a zone: written from the local time's
// fields (rekordPliku), read back as local time.
QDateTime zDatyCab(GDateTime* d)
{
    if (!d) return {};
    const BibliotekaCab& g = cab();
    const QDateTime t(QDate(g.g_date_time_get_year(d), g.g_date_time_get_month(d), g.g_date_time_get_day_of_month(d)),
                      QTime(g.g_date_time_get_hour(d), g.g_date_time_get_minute(d), g.g_date_time_get_second(d)));
    return t.isValid() ? t : QDateTime();
}

} // namespace

// --- contents -----------------------------------------------------------------------------------

int TCABFileContents::IndexOf(const QString& nazwa) const
{
    for (int i = 0; i < pozycje_.size(); ++i)
        if (RowneBezWielkosci(pozycje_[i].Name, nazwa)) return i;
    return -1;
}

const TCABFileEntry* TCABFileContents::Find(const QString& nazwa) const
{
    const int i = IndexOf(nazwa);
    return i < 0 ? nullptr : &pozycje_[i];
}

// --- errors -------------------------------------------------------------------------------------

QString ECABFileError::TekstKodu(int kod)
{
    switch (kod) {
    case 0: return QStringLiteral("No error");
    case 1: return QStringLiteral("Failure opening file to be stored in cabinet");
    case 2: return QStringLiteral("Failure reading file to be stored in cabinet");
    case 3: return QStringLiteral("Insufficient memory in FCI");
    case 4: return QStringLiteral("Could not create a temporary file");
    case 5: return QStringLiteral("Unknown compression type");
    case 6: return QStringLiteral("Could not create cabinet file");
    case 7: return QStringLiteral("Client requested abort");
    case 8: return QStringLiteral("Failure compressing data");
    default: return QStringLiteral("Unknown error");
    }
}

ECABFileError::ECABFileError(int kod) : Blad(TekstKodu(kod)), kod_(kod) {}
ECABFileError::ECABFileError(int kod, const QString& tekst) : Blad(tekst), kod_(kod) {}

// --- the component --------------------------------------------------------------------------------

struct TCABFile::Wnetrze {
    GRef<GCabCabinet> cab;
    GRef<GFileInputStream> strumien;
    QString plik;                  // the archive these were read from
    QList<GCabFile*> pliki;        // in archive order, parallel to CABFileContents
};

TCABFile::TCABFile() : w_(std::make_unique<Wnetrze>()) {}
TCABFile::~TCABFile() = default;

bool TCABFile::BezpiecznaNazwa(const QString& n)
{
    if (n.isEmpty() || n == u"." || n == u"..") return false;
    if (n.toUtf8().size() > 255) return false;
    if (n.size() >= 2 && n[1] == u':' && n[0].isLetter()) return false;
    for (const QChar c : n) {
        if (c.unicode() < 32 || c.unicode() == 127 || c == u'/' || c == u'\\') return false;
    }
    return true;
}

namespace {

struct PlikWejsciowy {
    QString sciezka, nazwa;
    qint64 rozmiar;
    QDateTime data;
};

void put16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v & 0xFF);
    b[i + 1] = char(v >> 8);
}
void put32(QByteArray& b, qsizetype i, quint32 v)
{
    put16(b, i, quint16(v & 0xFFFF));
    put16(b, i + 2, quint16(v >> 16));
}

// The data-block checksum of the cabinet format: 32-bit little-endian words XORed, the 1-3 bytes
// left over taken big-end first.
quint32 sumaKontrolna(const uchar* p, qsizetype n, quint32 ziarno)
{
    quint32 s = ziarno;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) s ^= quint32(p[i]) | (quint32(p[i + 1]) << 8) | (quint32(p[i + 2]) << 16) | (quint32(p[i + 3]) << 24);
    quint32 reszta = 0;
    for (; i < n; ++i) reszta = (reszta << 8) | p[i];
    return s ^ reszta;
}

// The file record of the cabinet format.
QByteArray rekordPliku(const PlikWejsciowy& p, quint32 przesuniecie, quint16 folder)
{
    const QByteArray nazwa = p.nazwa.toUtf8();
    QByteArray r(16, '\0');
    put32(r, 0, quint32(p.rozmiar));
    put32(r, 4, przesuniecie);
    put16(r, 8, folder);
    const QDateTime l = p.data.toLocalTime();
    const QDate d = l.date();
    const QTime t = l.time();
    const int rok = qBound(1980, d.year(), 2107);
    put16(r, 10, quint16(((rok - 1980) << 9) | (d.month() << 5) | d.day()));
    put16(r, 12, quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)));
    quint16 atrybuty = GCAB_FILE_ATTRIBUTE_ARCH;
    for (const QChar c : p.nazwa)
        if (c.unicode() > 127) atrybuty |= GCAB_FILE_ATTRIBUTE_NAME_IS_UTF;
    put16(r, 14, atrybuty);
    return r + nazwa + '\0';
}

// One folder: the files' bytes one after another, cut into data blocks of 32768 bytes. MSZIP
// blocks are each a whole deflate stream behind "CK" that may refer back to the previous 32 kB
// (the history the format keeps between the blocks of a folder); a stored block stays as it is.
struct WynikFolderu {
    quint16 blokow = 0;
    qint64 bajtow = 0;
};

class PisarzFolderu {
public:
    PisarzFolderu(QFile& wyjscie, bool mszip) : f_(wyjscie), mszip_(mszip)
    {
        if (mszip_ && deflateInit2(&z_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw ECABFileError(3);
        blok_.reserve(kBlok);
    }
    ~PisarzFolderu()
    {
        if (mszip_) deflateEnd(&z_);
    }
    PisarzFolderu(const PisarzFolderu&) = delete;
    PisarzFolderu& operator=(const PisarzFolderu&) = delete;

    void dodaj(const char* p, qint64 n)
    {
        while (n > 0) {
            const qint64 ile = qMin<qint64>(n, kBlok - blok_.size());
            blok_.append(p, qsizetype(ile));
            p += ile;
            n -= ile;
            if (blok_.size() == kBlok) zapiszBlok();
        }
    }
    WynikFolderu zakoncz()
    {
        if (!blok_.isEmpty()) zapiszBlok();
        return w_;
    }

private:
    static constexpr qsizetype kBlok = 32768;

    void zapiszBlok()
    {
        if (w_.blokow == 65535) throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": za dużo danych w jednym folderze"));
        QByteArray dane;
        if (mszip_) {
            dane.resize(2 + qsizetype(deflateBound(&z_, uLong(blok_.size()))) + 32);
            dane[0] = 'C';
            dane[1] = 'K';
            // One deflate stream for the whole folder: each block is flushed to a byte boundary
            // (Z_SYNC_FLUSH) and closed with an empty final block, so that it is a complete
            // stream for the reader, while the compressor keeps its window and refers back into
            // the previous block (the history the reader holds) without being primed again.
            z_.next_in = reinterpret_cast<Bytef*>(blok_.data());
            z_.avail_in = uInt(blok_.size());
            z_.next_out = reinterpret_cast<Bytef*>(dane.data() + 2);
            z_.avail_out = uInt(dane.size() - 4);
            if (deflate(&z_, Z_SYNC_FLUSH) != Z_OK || z_.avail_in != 0) throw ECABFileError(8);
            qsizetype n = dane.size() - 2 - qsizetype(z_.avail_out);
            dane[n++] = '\x03'; // BFINAL, fixed codes, end of block
            dane[n++] = '\x00';
            dane.resize(n);
        } else {
            dane = blok_;
        }
        QByteArray naglowek(8, '\0');
        put16(naglowek, 4, quint16(dane.size()));
        put16(naglowek, 6, quint16(blok_.size()));
        const quint32 s = sumaKontrolna(reinterpret_cast<const uchar*>(naglowek.constData()) + 4, 4,
                                        sumaKontrolna(reinterpret_cast<const uchar*>(dane.constData()), dane.size(), 0));
        put32(naglowek, 0, s);
        if (f_.write(naglowek) != naglowek.size() || f_.write(dane) != dane.size())
            throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": ") + f_.errorString());
        ++w_.blokow;
        w_.bajtow += naglowek.size() + dane.size();
        blok_.clear();
    }

    QFile& f_;
    bool mszip_;
    z_stream z_{};
    QByteArray blok_;
    WynikFolderu w_;
};

} // namespace

bool TCABFile::Create()
{
    if (CompressionType != typNone && CompressionType != typMSZIP) throw ECABFileError(5);
    if (CABFile.isEmpty()) throw ECABFileError(6);
    w_ = std::make_unique<Wnetrze>(); // what was read before no longer describes the file

    // Every file is checked before anything is written; files go into one folder until it holds
    // the threshold, and the next file begins a new folder.
    QList<QList<PlikWejsciowy>> foldery;
    QSet<QString> nazwy;
    qint64 suma = 0, wFolderze = 0;
    qint64 rekordyPlikow = 0;
    for (const TCABFileEntry& e : CABFileContents) {
        const QFileInfo fi(e.Name);
        if (!fi.isFile() || !fi.isReadable())
            throw ECABFileError(1, ECABFileError::TekstKodu(1) + QStringLiteral(": ") + e.Name);
        const QString nazwa = fi.fileName();
        if (!BezpiecznaNazwa(nazwa)) throw ECABFileError(1, ECABFileError::TekstKodu(1) + QStringLiteral(": ") + e.Name);
        const QString klucz = MaleLitery(nazwa);
        if (nazwy.contains(klucz))
            throw ECABFileError(1, QStringLiteral("Dwa pliki o tej samej nazwie nie mogą być w jednym archiwum: ") + nazwa);
        nazwy.insert(klucz);
        if (fi.size() > kLimitArchiwum)
            throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": plik jest za duży: ") + e.Name);
        if (foldery.isEmpty() || wFolderze >= kProgFolderu) {
            foldery.append(QList<PlikWejsciowy>());
            wFolderze = 0;
        }
        foldery.last().append(PlikWejsciowy{fi.absoluteFilePath(), nazwa, fi.size(), fi.lastModified()});
        wFolderze += fi.size();
        suma += fi.size();
        rekordyPlikow += 16 + nazwa.toUtf8().size() + 1;
    }
    if (CABFileContents.Count() > 65535) throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": za dużo plików"));
    if (CompressionType == typNone && suma > kLimitArchiwum)
        throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": archiwum byłoby za duże"));
    const qint64 poczatekPlikow = 36 + 8 * qint64(foldery.size());
    const qint64 poczatekDanych = poczatekPlikow + rekordyPlikow;

    ECABFileError bladWewnatrz(0);
    bool zgloszony = false;
    QString bladZapisu;
    const bool ok = ZapiszPlikPrzezTymczasowy(
        CABFile,
        [&](const QString& tymczasowy, QString*) {
            try {
                QFile f(tymczasowy);
                if (!f.open(QIODevice::ReadWrite)) throw ECABFileError(4, ECABFileError::TekstKodu(4) + QStringLiteral(": ") + f.errorString());
                auto pisz = [&](const QByteArray& b) {
                    if (f.write(b) != b.size()) throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": ") + f.errorString());
                };
                QByteArray naglowek(int(poczatekDanych), '\0');
                pisz(naglowek); // filled in at the end
                qint64 wczesniej = 0;
                qint64 polozenie = poczatekDanych;
                qsizetype rekord = poczatekPlikow;
                char bufor[65536];
                for (int i = 0; i < foldery.size(); ++i) {
                    PisarzFolderu pisarz(f, CompressionType == typMSZIP);
                    const qint64 poczatekFolderu = polozenie;
                    quint32 wFolderze = 0;
                    for (const PlikWejsciowy& p : foldery[i]) {
                        const QByteArray r = rekordPliku(p, wFolderze, quint16(i));
                        naglowek.replace(rekord, r.size(), r);
                        rekord += r.size();
                        QFile we(p.sciezka);
                        if (!we.open(QIODevice::ReadOnly))
                            throw ECABFileError(1, ECABFileError::TekstKodu(1) + QStringLiteral(": ") + p.sciezka + QStringLiteral("\r\n") + we.errorString());
                        // Exactly the size the record gives: a file that grows meanwhile is cut
                        // there, one that shrinks is an error.
                        qint64 zostalo = p.rozmiar;
                        while (zostalo > 0) {
                            const qint64 n = we.read(bufor, qMin<qint64>(zostalo, qint64(sizeof bufor)));
                            if (n <= 0)
                                throw ECABFileError(2, ECABFileError::TekstKodu(2) + QStringLiteral(": ") + p.sciezka);
                            pisarz.dodaj(bufor, n);
                            zostalo -= n;
                            wczesniej += n;
                            if (OnCompressProgress) OnCompressProgress(wczesniej, suma);
                        }
                        wFolderze += quint32(p.rozmiar);
                    }
                    const WynikFolderu w = pisarz.zakoncz();
                    polozenie += w.bajtow;
                    if (polozenie > kLimitArchiwum)
                        throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": archiwum byłoby za duże"));
                    const qsizetype f8 = 36 + 8 * i;
                    put32(naglowek, f8, quint32(poczatekFolderu));
                    put16(naglowek, f8 + 4, w.blokow);
                    put16(naglowek, f8 + 6, CompressionType == typMSZIP ? 1 : 0);
                }
                if (rekord != poczatekDanych) throw ECABFileError(8);
                std::memcpy(naglowek.data(), "MSCF", 4);
                put32(naglowek, 8, quint32(polozenie));
                put32(naglowek, 16, quint32(poczatekPlikow));
                naglowek[24] = 3; // version 1.3
                naglowek[25] = 1;
                put16(naglowek, 26, quint16(foldery.size()));
                put16(naglowek, 28, quint16(CABFileContents.Count()));
                put16(naglowek, 30, 0);
                put16(naglowek, 32, kIdZestawu);
                put16(naglowek, 34, 0);
                if (!f.seek(0)) throw ECABFileError(6);
                pisz(naglowek);
                if (!f.flush()) throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": ") + f.errorString());
                if (OnCompressProgress) OnCompressProgress(suma, suma);
                return true;
            } catch (const ECABFileError& e) {
                bladWewnatrz = e;
                zgloszony = true;
                return false;
            }
        },
        true, &bladZapisu);
    if (zgloszony) throw bladWewnatrz;
    if (!ok) throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": ") + bladZapisu);
    return true;
}

void TCABFile::ReadContents()
{
    CABFileContents.Clear();
    w_ = std::make_unique<Wnetrze>();
    const QFileInfo fi(CABFile);
    if (!fi.isFile()) throw ECABFileError(-1, QStringLiteral("Nie ma pliku archiwum:\r\n") + CABFile);
    const BibliotekaCab& g = cab();
    GRef<GFile> gf(g.g_file_new_for_path(QFile::encodeName(fi.absoluteFilePath()).constData()));
    GBlad b;
    GRef<GFileInputStream> wej(g.g_file_read(gf.get(), nullptr, &b));
    if (!wej) throw ECABFileError(-1, QStringLiteral("Nie mogę otworzyć archiwum:\r\n") + CABFile + QStringLiteral("\r\n") + b.tekst());
    GRef<GCabCabinet> cab(g.gcab_cabinet_new());
    GBlad bl;
    // Plain casts: the checking cast macros would call into GObject directly.
    if (!g.gcab_cabinet_load(cab.get(), reinterpret_cast<GInputStream*>(wej.get()), nullptr, &bl))
        throw ECABFileError(-1, QStringLiteral("To nie jest archiwum CAB albo archiwum jest uszkodzone:\r\n") + CABFile
                                    + QStringLiteral("\r\n") + bl.tekst());
    GPtrArray* foldery = g.gcab_cabinet_get_folders(cab.get());
    for (guint i = 0; foldery && i < foldery->len; ++i) {
        GSList* lista = g.gcab_folder_get_files(static_cast<GCabFolder*>(g_ptr_array_index(foldery, i)));
        for (GSList* l = lista; l; l = l->next) {
            auto* f = static_cast<GCabFile*>(l->data);
            TCABFileEntry e;
            e.Name = nazwaWpisu(f);
            e.Size = g.gcab_file_get_size(f);
            GDateTime* d = g.gcab_file_get_date_time(f);
            e.DateTime = zDatyCab(d);
            if (d) g.g_date_time_unref(d);
            CABFileContents.Add(e);
            w_->pliki.append(f);
        }
        g.g_slist_free(lista);
    }
    w_->cab = std::move(cab);
    w_->strumien = std::move(wej);
    w_->plik = CABFile;
}

bool TCABFile::Extract(const QString& nazwa)
{
    QString cel = TargetPath;
    if (!cel.isEmpty() && !cel.endsWith(QLatin1Char('/'))) cel += QLatin1Char('/');
    // The file takes the entry's own name (the lookup ignores letter case).
    if (!w_->cab || w_->plik != CABFile) {
        try {
            ReadContents();
        } catch (const Blad& e) {
            blad_ = e.tekst();
            return false;
        }
    }
    const TCABFileEntry* e = CABFileContents.Find(nazwa);
    return ExtractMany({{nazwa, cel + (e ? e->Name : nazwa)}}) == 1;
}

bool TCABFile::ExtractTo(const QString& nazwa, const QString& plikDocelowy)
{
    return ExtractMany({{nazwa, plikDocelowy}}) == 1;
}

int TCABFile::ExtractMany(const QList<QPair<QString, QString>>& wpisyICele)
{
    blad_.clear();
    if (wpisyICele.isEmpty()) return 0;
    if (!w_->cab || w_->plik != CABFile) {
        try {
            ReadContents();
        } catch (const Blad& e) {
            blad_ = e.tekst();
            return 0;
        }
    }
    auto zapamietaj = [&](const QString& t) {
        if (blad_.isEmpty()) blad_ = t;
    };
    struct Zadanie {
        GCabFile* plik;
        int indeks;
        QString cel;
    };
    QList<Zadanie> zadania;
    QSet<GCabFile*> wybrane;
    for (const auto& [nazwa, cel] : wpisyICele) {
        const int i = CABFileContents.IndexOf(nazwa);
        if (i < 0) {
            zapamietaj(QStringLiteral("Nie znalazłem pliku w archiwum!\r\n") + nazwa);
            continue;
        }
        const QString& wNazwa = CABFileContents[i].Name;
        if (!BezpiecznaNazwa(wNazwa)) {
            zapamietaj(QStringLiteral("Nazwa pliku w archiwum nie jest zwykłą nazwą pliku, więc go nie rozpakuję:\r\n") + wNazwa);
            continue;
        }
        if (cel.isEmpty()) {
            zapamietaj(QStringLiteral("Nie podano, dokąd rozpakować plik ") + wNazwa);
            continue;
        }
        zadania.append(Zadanie{w_->pliki[i], i, cel});
        wybrane.insert(w_->pliki[i]);
    }
    if (zadania.isEmpty()) return 0;

    struct Kontekst {
        QSet<GCabFile*>* wybrane;
    } k{&wybrane};
    auto wybierz = [](GCabFile* f, gpointer dane) -> gboolean {
        return static_cast<Kontekst*>(dane)->wybrane->contains(f) ? TRUE : FALSE;
    };
    GBlad b;
    const BibliotekaCab& g = cab();
    // Into memory (no path): libgcab never writes a file itself.
    const bool ok = g.gcab_cabinet_extract(w_->cab.get(), nullptr, wybierz, nullptr, &k, nullptr, &b);
    const QString bladArchiwum = b.tekst();
    int ile = 0;
    for (const Zadanie& z : zadania) {
        const TCABFileEntry& e = CABFileContents[z.indeks];
        GBytes* dane = g.gcab_file_get_bytes(z.plik);
        gsize n = 0;
        const void* p = dane ? g.g_bytes_get_data(dane, &n) : nullptr;
        if (!dane || qint64(n) != e.Size || (!ok && !p)) {
            zapamietaj(QStringLiteral("Dane pliku %1 w archiwum są uszkodzone albo niepełne:\r\n%2%3")
                           .arg(e.Name, CABFile, bladArchiwum.isEmpty() ? QString() : QStringLiteral("\r\n") + bladArchiwum));
            continue;
        }
        if (!ok) {
            // The archive failed somewhere: only entries whose data came out whole are trusted,
            // and a failure anywhere in their folder makes them doubtful too.
            zapamietaj(QStringLiteral("Dane pliku %1 w archiwum są uszkodzone albo niepełne:\r\n%2\r\n%3").arg(e.Name, CABFile, bladArchiwum));
            continue;
        }
        QString bladZapisu;
        if (!ZapiszPlikBezpiecznie(z.cel, QByteArrayView(static_cast<const char*>(p), qsizetype(n)), &bladZapisu)) {
            zapamietaj(bladZapisu);
            continue;
        }
        if (e.DateTime.isValid()) {
            QFile f(z.cel);
            if (f.open(QIODevice::ReadWrite)) f.setFileTime(e.DateTime, QFileDevice::FileModificationTime);
        }
        ++ile;
    }
    return ile;
}

} // namespace qor
