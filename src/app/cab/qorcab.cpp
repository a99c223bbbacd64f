#include "app/cab/qorcab.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstring>

#include <libgcab.h>

#include "persistence/kodowanie.h"
#include "persistence/porownanie.h"
#include "persistence/zapis.h"

namespace qor {
namespace {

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
        if (p) g_object_unref(p);
        p = x;
    }
    T* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct GBlad {
    GError* e = nullptr;
    ~GBlad()
    {
        if (e) g_error_free(e);
    }
    GError** operator&() { return &e; }
    QString tekst() const { return e ? QString::fromUtf8(e->message) : QString(); }
};

QString nazwaWpisu(GCabFile* f)
{
    const char* n = gcab_file_get_name(f);
    if (!n) return QString();
    const QByteArray b(n);
    if ((gcab_file_get_attributes(f) & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF) || g_utf8_validate(b.constData(), b.size(), nullptr))
        return QString::fromUtf8(b);
    return cp1250::dekoduj(b);
}

// Cabinet date-times are the wall-clock fields without a zone: written from the local time's
// fields, read back as local time.
GDateTime* naDateCab(const QDateTime& t)
{
    const QDateTime l = t.toLocalTime();
    const QDate d = l.date();
    const QTime c = l.time();
    return g_date_time_new_utc(qBound(1980, d.year(), 2107), d.month(), d.day(), c.hour(), c.minute(), c.second());
}

QDateTime zDatyCab(GDateTime* d)
{
    if (!d) return {};
    const QDateTime t(QDate(g_date_time_get_year(d), g_date_time_get_month(d), g_date_time_get_day_of_month(d)),
                      QTime(g_date_time_get_hour(d), g_date_time_get_minute(d), g_date_time_get_second(d)));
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

quint16 u16(const QByteArray& b, qsizetype i) { return quint16(quint8(b[i]) | (quint8(b[i + 1]) << 8)); }
quint32 u32(const QByteArray& b, qsizetype i) { return quint32(u16(b, i)) | (quint32(u16(b, i + 2)) << 16); }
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

// One folder compressed by libgcab: a complete one-folder cabinet in memory, whose file records
// and data blocks are then laid into the final cabinet.
struct CzescFolderu {
    QByteArray pliki;   // the CFFILE records
    QByteArray dane;    // the CFDATA blocks
    quint16 blokow = 0;
    quint16 kompresja = 0;
};

CzescFolderu skompresujFolder(const QList<PlikWejsciowy>& pliki, int typ, const std::function<void(qint64)>& postep)
{
    GRef<GCabCabinet> cab(gcab_cabinet_new());
    GCabFolder* folder = gcab_folder_new(typ);
    GBlad bf;
    const bool dodany = gcab_cabinet_add_folder(cab.get(), folder, &bf);
    g_object_unref(folder); // the cabinet holds it
    if (!dodany) throw ECABFileError(3, ECABFileError::TekstKodu(3) + QStringLiteral(": ") + bf.tekst());
    for (const PlikWejsciowy& p : pliki) {
        GRef<GFile> gf(g_file_new_for_path(QFile::encodeName(p.sciezka).constData()));
        GRef<GCabFile> cf(gcab_file_new_with_file(p.nazwa.toUtf8().constData(), gf.get()));
        if (GDateTime* d = naDateCab(p.data)) {
            gcab_file_set_date_time(cf.get(), d);
            g_date_time_unref(d);
        }
        guint32 atrybuty = GCAB_FILE_ATTRIBUTE_ARCH;
        for (const QChar c : p.nazwa)
            if (c.unicode() > 127) atrybuty |= GCAB_FILE_ATTRIBUTE_NAME_IS_UTF;
        gcab_file_set_attributes(cf.get(), atrybuty);
        GBlad b;
        if (!gcab_folder_add_file(folder, cf.get(), FALSE, nullptr, &b))
            throw ECABFileError(1, ECABFileError::TekstKodu(1) + QStringLiteral(": ") + p.sciezka + QStringLiteral("\r\n") + b.tekst());
    }
    GRef<GOutputStream> pamiec(g_memory_output_stream_new_resizable());
    struct Kontekst {
        const std::function<void(qint64)>* postep;
    } k{&postep};
    auto naPostep = [](goffset zrobione, goffset, gpointer d) {
        const auto* kk = static_cast<Kontekst*>(d);
        if (*kk->postep) (*kk->postep)(qint64(zrobione));
    };
    GBlad bz;
    if (!gcab_cabinet_write(cab.get(), pamiec.get(), nullptr, naPostep, &k, nullptr, &bz)) {
        // The input files are read while writing; a failure there is one of reading them.
        const bool wejscie = bz.e && bz.e->domain == G_IO_ERROR;
        const int kod = wejscie ? 2 : 8;
        throw ECABFileError(kod, ECABFileError::TekstKodu(kod) + QStringLiteral(": ") + bz.tekst());
    }
    g_output_stream_close(pamiec.get(), nullptr, nullptr);
    auto* m = G_MEMORY_OUTPUT_STREAM(pamiec.get());
    const QByteArray obraz(static_cast<const char*>(g_memory_output_stream_get_data(m)),
                           qsizetype(g_memory_output_stream_get_data_size(m)));
    // The one-folder cabinet: header (36 bytes, no reserved areas), one folder record, the file
    // records, the data blocks.
    if (obraz.size() < 44 || obraz.left(4) != "MSCF" || u16(obraz, 26) != 1 || u16(obraz, 30) != 0
        || u16(obraz, 28) != pliki.size())
        throw ECABFileError(8);
    const quint32 poczatekPlikow = u32(obraz, 16);
    const quint32 poczatekDanych = u32(obraz, 36);
    if (poczatekPlikow != 44 || poczatekDanych < poczatekPlikow || poczatekDanych > quint32(obraz.size())) throw ECABFileError(8);
    CzescFolderu c;
    c.pliki = obraz.mid(poczatekPlikow, poczatekDanych - poczatekPlikow);
    c.dane = obraz.mid(poczatekDanych);
    c.blokow = u16(obraz, 40);
    c.kompresja = u16(obraz, 42);
    return c;
}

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
    const int typ = CompressionType == typNone ? GCAB_COMPRESSION_NONE : GCAB_COMPRESSION_MSZIP;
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
                for (int i = 0; i < foldery.size(); ++i) {
                    qint64 wTym = 0;
                    for (const PlikWejsciowy& p : foldery[i]) wTym += p.rozmiar;
                    CzescFolderu c = skompresujFolder(foldery[i], typ, [&](qint64 z) {
                        if (OnCompressProgress) OnCompressProgress(wczesniej + qMin(z, wTym), suma);
                    });
                    wczesniej += wTym;
                    if (polozenie + c.dane.size() > kLimitArchiwum)
                        throw ECABFileError(6, ECABFileError::TekstKodu(6) + QStringLiteral(": archiwum byłoby za duże"));
                    const qsizetype f8 = 36 + 8 * i;
                    put32(naglowek, f8, quint32(polozenie));
                    put16(naglowek, f8 + 4, c.blokow);
                    put16(naglowek, f8 + 6, c.kompresja);
                    // The file records of the part, each moved to its folder's number.
                    for (qsizetype j = 0; j < c.pliki.size();) {
                        const qsizetype koniecNazwy = c.pliki.indexOf('\0', j + 16);
                        if (koniecNazwy < 0 || rekord + (koniecNazwy + 1 - j) > poczatekDanych) throw ECABFileError(8);
                        QByteArray r = c.pliki.mid(j, koniecNazwy + 1 - j);
                        put16(r, 8, quint16(i));
                        naglowek.replace(rekord, r.size(), r);
                        rekord += r.size();
                        j = koniecNazwy + 1;
                    }
                    pisz(c.dane);
                    polozenie += c.dane.size();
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
    GRef<GFile> gf(g_file_new_for_path(QFile::encodeName(fi.absoluteFilePath()).constData()));
    GBlad b;
    GRef<GFileInputStream> wej(g_file_read(gf.get(), nullptr, &b));
    if (!wej) throw ECABFileError(-1, QStringLiteral("Nie mogę otworzyć archiwum:\r\n") + CABFile + QStringLiteral("\r\n") + b.tekst());
    GRef<GCabCabinet> cab(gcab_cabinet_new());
    GBlad bl;
    if (!gcab_cabinet_load(cab.get(), G_INPUT_STREAM(wej.get()), nullptr, &bl))
        throw ECABFileError(-1, QStringLiteral("To nie jest archiwum CAB albo archiwum jest uszkodzone:\r\n") + CABFile
                                    + QStringLiteral("\r\n") + bl.tekst());
    GPtrArray* foldery = gcab_cabinet_get_folders(cab.get());
    for (guint i = 0; foldery && i < foldery->len; ++i) {
        GSList* lista = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(foldery, i)));
        for (GSList* l = lista; l; l = l->next) {
            auto* f = GCAB_FILE(l->data);
            TCABFileEntry e;
            e.Name = nazwaWpisu(f);
            e.Size = gcab_file_get_size(f);
            GDateTime* d = gcab_file_get_date_time(f);
            e.DateTime = zDatyCab(d);
            if (d) g_date_time_unref(d);
            CABFileContents.Add(e);
            w_->pliki.append(f);
        }
        g_slist_free(lista);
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
    // Into memory (no path): libgcab never writes a file itself.
    const bool ok = gcab_cabinet_extract(w_->cab.get(), nullptr, wybierz, nullptr, &k, nullptr, &b);
    const QString bladArchiwum = b.tekst();
    int ile = 0;
    for (const Zadanie& z : zadania) {
        const TCABFileEntry& e = CABFileContents[z.indeks];
        GBytes* dane = gcab_file_get_bytes(z.plik);
        gsize n = 0;
        const void* p = dane ? g_bytes_get_data(dane, &n) : nullptr;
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
