// Cabinet folders the program never writes (LZX) are decompressed by libgcab in the module the
// reader opens at the first such folder: the bytes come out whole, beside the folders the reader
// decompresses itself, and a damaged LZX folder fails without leaving a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QtEndian>

#include "app/cab/qorcab.h"
#include "support/pliki_testowe.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

using test::czytaj;
using test::zapisz;

template <class T>
void dopisz(QByteArray& b, T v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One folder of a cabinet: its compression type and its entries, each with the bytes of its one
// data block.
struct Folder {
    quint16 typ;
    QList<QPair<QByteArray, QByteArray>> pliki; // name, contents
    bool uszkodzony = false;                    // a byte of the data changed after its checksum
};

// The LZX stream of one uncompressed block (no E8 translation): the 28 header bits (0, type 3,
// the 24-bit size) padded to 32, the three repeated offsets, the bytes, a pad byte to an even
// length.
QByteArray blokLzx(const QByteArray& tresc)
{
    const quint32 n = quint32(tresc.size());
    const quint32 bity = (0u << 31) | (3u << 28) | (n << 4);
    QByteArray b;
    dopisz<quint16>(b, quint16(bity >> 16));
    dopisz<quint16>(b, quint16(bity & 0xFFFF));
    for (int i = 0; i < 3; ++i) dopisz<quint32>(b, 1);
    b += tresc;
    if (tresc.size() & 1) b += '\0';
    return b;
}

// The checksum of a data block (over its bytes, then over its two sizes).
quint32 Suma(const QByteArray& b, quint32 suma)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    qsizetype n = b.size();
    for (; n >= 4; n -= 4, p += 4) suma ^= quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    quint32 reszta = 0;
    switch (n) {
    case 3: reszta |= quint32(*p++) << 16; [[fallthrough]];
    case 2: reszta |= quint32(*p++) << 8; [[fallthrough]];
    case 1: reszta |= quint32(*p++);
    }
    return suma ^ reszta;
}

// A cabinet written here from the format alone: each folder one data block holding its entries
// one after another (stored, or one uncompressed LZX block), with its checksum.
QByteArray Archiwum(const QList<Folder>& foldery)
{
    int ilePlikow = 0;
    for (const Folder& f : foldery) ilePlikow += int(f.pliki.size());
    QByteArray pliki;
    for (int nr = 0; nr < foldery.size(); ++nr) {
        quint32 od = 0;
        for (const auto& [nazwa, tresc] : foldery[nr].pliki) {
            dopisz<quint32>(pliki, quint32(tresc.size()));
            dopisz<quint32>(pliki, od);
            dopisz<quint16>(pliki, quint16(nr));
            dopisz<quint16>(pliki, 0x5821); // 1 January 2024
            dopisz<quint16>(pliki, 0x6000); // 12:00
            dopisz<quint16>(pliki, 0x20);
            pliki += nazwa + '\0';
            od += quint32(tresc.size());
        }
    }
    const quint32 poczatekPlikow = 36 + 8 * quint32(foldery.size());
    quint32 poczatekDanych = poczatekPlikow + quint32(pliki.size());
    QByteArray katalog, dane;
    for (const Folder& f : foldery) {
        dopisz<quint32>(katalog, poczatekDanych + quint32(dane.size()));
        dopisz<quint16>(katalog, 1);
        dopisz<quint16>(katalog, f.typ);
        QByteArray tresc;
        for (const auto& p : f.pliki) tresc += p.second;
        QByteArray blok = (f.typ & 0x0F) == 3 ? blokLzx(tresc) : tresc;
        QByteArray rozmiary;
        dopisz<quint16>(rozmiary, quint16(blok.size()));
        dopisz<quint16>(rozmiary, quint16(tresc.size()));
        dopisz<quint32>(dane, Suma(rozmiary, Suma(blok, 0)));
        if (f.uszkodzony) blok[blok.size() - 2] = char(blok[blok.size() - 2] ^ 0x55);
        dane += rozmiary + blok;
    }
    QByteArray b("MSCF");
    dopisz<quint32>(b, 0);
    dopisz<quint32>(b, poczatekDanych + quint32(dane.size()));
    dopisz<quint32>(b, 0);
    dopisz<quint32>(b, poczatekPlikow);
    dopisz<quint32>(b, 0);
    b += char(3);
    b += char(1);
    dopisz<quint16>(b, quint16(foldery.size()));
    dopisz<quint16>(b, quint16(ilePlikow));
    dopisz<quint16>(b, 0);
    dopisz<quint16>(b, 0x1234);
    dopisz<quint16>(b, 0);
    return b + katalog + pliki + dane;
}

constexpr quint16 kLzx = 0x0F03; // LZX, a window of 2^15 bytes
constexpr quint16 kBrak = 0;

class CabLzx : public test::SrodowiskoTestowe {};

TEST_F(CabLzx, FolderyLzxRozpakowujeModulObokWlasnych)
{
    struct Przypadek {
        const char* opis;
        QList<Folder> foldery;
        QList<QPair<QByteArray, QByteArray>> oczekiwane; // what comes out, by name
    };
    const QByteArray a("dane LZX 11"), b("drugi plik, parzysty"), c("zapisane bez kompresji");
    const QList<Przypadek> przypadki = {
        {"jeden plik LZX", {{kLzx, {{"a.dat", a}}}}, {{"a.dat", a}}},
        {"dwa pliki w folderze LZX", {{kLzx, {{"a.dat", a}, {"b.dat", b}}}}, {{"a.dat", a}, {"b.dat", b}}},
        {"folder zwykły i folder LZX", {{kBrak, {{"c.dat", c}}}, {kLzx, {{"a.dat", a}}}}, {{"c.dat", c}, {"a.dat", a}}},
    };
    int i = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString archiwum = sciezka(QStringLiteral("k%1.cab").arg(i));
        const QString folder = sciezka(QStringLiteral("wy%1").arg(i++));
        QDir().mkpath(folder);
        zapisz(archiwum, Archiwum(p.foldery));
        // The archive is a correct one to an independent reader.
        if (!QStandardPaths::findExecutable(QStringLiteral("cabextract")).isEmpty()) {
            const auto w = test::UruchomProgram(QStringLiteral("cabextract"), {QStringLiteral("-t"), archiwum});
            EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString() << w.bledy.toStdString();
        }
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.ReadContents();
        QList<QPair<QString, QString>> wpisy;
        for (const auto& o : p.oczekiwane)
            wpisy.append({QString::fromLatin1(o.first), folder + QStringLiteral("/") + QString::fromLatin1(o.first)});
        EXPECT_EQ(cab.ExtractMany(wpisy), p.oczekiwane.size()) << cab.OstatniBlad().toStdString();
        for (const auto& o : p.oczekiwane) EXPECT_EQ(czytaj(folder + QStringLiteral("/") + QString::fromLatin1(o.first)), o.second);
    }
}

TEST_F(CabLzx, UszkodzonyFolderLzxNieZostawiaPliku)
{
    const QString archiwum = sciezka(QStringLiteral("zly.cab"));
    const QString folder = sciezka(QStringLiteral("wy"));
    QDir().mkpath(folder);
    Folder f{kLzx, {{"a.dat", QByteArray("dane LZX 11")}}, true};
    zapisz(archiwum, Archiwum({f}));
    TCABFile cab;
    cab.CABFile = archiwum;
    cab.TargetPath = folder;
    bool ok = true;
    try {
        ok = cab.Extract(QStringLiteral("a.dat"));
    } catch (const ECABFileError&) {
        ok = false;
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(cab.OstatniBlad().isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
