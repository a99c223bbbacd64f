#include "app/nazwa_aplikacji.h"

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

#include "app/wersja_generowana.h"
#include "persistence/srodowisko.h"

// The program's own block, defined by the program (weak: tests and tools without one).
extern "C" {
extern const char qor_nazwy_programu[] __attribute__((weak));
extern const unsigned qor_dlugosc_nazw_programu __attribute__((weak));
}

namespace qor {
namespace {

// The block itself. "used" keeps it in every program linking this file.
#define QOR_PARA(k, v) k "\0" v "\0"
__attribute__((section("qor_wersja"), used)) const char kBlokWersji[] = "QORWERSJA1\0" QOR_PARA("ProductName", OKREVIA_PRODUKT)
    QOR_PARA("CompanyName", OKREVIA_FIRMA) QOR_PARA("FileDescription", OKREVIA_OPIS) QOR_PARA("FileVersion", OKREVIA_WERSJA_PLIKU)
        QOR_PARA("Comments", OKREVIA_UWAGI) "\0";
#undef QOR_PARA

const char kSekcja[] = "qor_wersja";

// The pairs of the block that starts at `od` with the text `znacznik`.
void parsujOd(const QByteArray& b, const QByteArray& znacznik, QMap<QString, QString>& w)
{
    const qsizetype od = b.indexOf(znacznik + '\0');
    if (od < 0) return;
    const QList<QByteArray> czesci = b.mid(od).split('\0');
    for (qsizetype i = 1; i + 1 < czesci.size(); i += 2) {
        if (czesci[i].isEmpty()) break;
        w.insert(QString::fromUtf8(czesci[i]), QString::fromUtf8(czesci[i + 1]));
    }
}

// The section holds the library's block ("QORWERSJA1": the maker, the version) and, in a
// program that names itself (okrevia_nazwy_programu in cmake/Okrevia.cmake), the program's own
// block ("QORPROGRAM1": its product name, description, whether it has windows), which wins.
QMap<QString, QString> parsujBlok(const QByteArray& b)
{
    QMap<QString, QString> w;
    if (!b.startsWith("QORWERSJA1") && !b.startsWith("QORPROGRAM1")) return w;
    parsujOd(b, "QORWERSJA1", w);
    QMap<QString, QString> wlasne;
    parsujOd(b, "QORPROGRAM1", wlasne);
    for (auto it = wlasne.cbegin(); it != wlasne.cend(); ++it) w.insert(it.key(), it.value());
    return w;
}

template <typename T>
std::optional<T> liczba(const QByteArray& b, qint64 poz, bool le)
{
    T v{};
    if (poz < 0 || poz + qint64(sizeof v) > b.size()) return std::nullopt;
    std::memcpy(&v, b.constData() + poz, sizeof v);
    return le ? qFromLittleEndian(v) : qFromBigEndian(v);
}

// Finds the section "qor_wersja" in an ELF file; returns its bytes. The file header, the section
// header table and the section names are each read in one piece (every running program is looked
// at this way at start-up).
QByteArray czytajSekcjeElf(const QString& plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const qint64 rozmiarPliku = f.size();
    const QByteArray glowa = f.read(64);
    if (glowa.size() < 52 || !glowa.startsWith("\x7f"
                                               "ELF"))
        return {};
    const bool elf64 = glowa[4] == 2;
    const bool le = glowa[5] == 1;
    quint64 shoff = 0;
    quint16 shentsize = 0, shnum = 0, shstrndx = 0;
    if (elf64) {
        shoff = liczba<quint64>(glowa, 0x28, le).value_or(0);
        shentsize = liczba<quint16>(glowa, 0x3A, le).value_or(0);
        shnum = liczba<quint16>(glowa, 0x3C, le).value_or(0);
        shstrndx = liczba<quint16>(glowa, 0x3E, le).value_or(0);
    } else {
        shoff = liczba<quint32>(glowa, 0x20, le).value_or(0);
        shentsize = liczba<quint16>(glowa, 0x2E, le).value_or(0);
        shnum = liczba<quint16>(glowa, 0x30, le).value_or(0);
        shstrndx = liczba<quint16>(glowa, 0x32, le).value_or(0);
    }
    if (!shoff || !shnum || shstrndx >= shnum || shentsize < (elf64 ? 64 : 40) || shoff > quint64(rozmiarPliku)) return {};
    const quint64 rozmiarTablicy = quint64(shnum) * shentsize;
    if (rozmiarTablicy > (1u << 22) || shoff + rozmiarTablicy > quint64(rozmiarPliku)) return {};
    if (!f.seek(qint64(shoff))) return {};
    const QByteArray tablica = f.read(qint64(rozmiarTablicy));
    if (quint64(tablica.size()) != rozmiarTablicy) return {};
    auto naglowek = [&](quint16 i, quint32& nazwa, quint64& offset, quint64& rozmiar) {
        const qint64 p = qint64(quint64(i) * shentsize);
        nazwa = liczba<quint32>(tablica, p, le).value_or(0);
        if (elf64) {
            offset = liczba<quint64>(tablica, p + 0x18, le).value_or(0);
            rozmiar = liczba<quint64>(tablica, p + 0x20, le).value_or(0);
        } else {
            offset = liczba<quint32>(tablica, p + 0x10, le).value_or(0);
            rozmiar = liczba<quint32>(tablica, p + 0x14, le).value_or(0);
        }
    };
    quint32 n = 0;
    quint64 strOff = 0, strRozm = 0;
    naglowek(shstrndx, n, strOff, strRozm);
    if (strRozm == 0 || strRozm > (1u << 20) || strOff + strRozm > quint64(rozmiarPliku)) return {};
    if (!f.seek(qint64(strOff))) return {};
    const QByteArray nazwy = f.read(qint64(strRozm));
    for (quint16 i = 0; i < shnum; ++i) {
        quint64 off = 0, rozm = 0;
        naglowek(i, n, off, rozm);
        if (n >= quint32(nazwy.size())) continue;
        if (qstrcmp(nazwy.constData() + n, kSekcja) != 0) continue; // the names end with the array's NUL at worst
        if (rozm == 0 || rozm > 65536 || off + rozm > quint64(rozmiarPliku)) return {};
        if (!f.seek(qint64(off))) return {};
        return f.read(qint64(rozm));
    }
    return {};
}

TNazwaAplikacji zBloku(const QMap<QString, QString>& b, const QString& plik)
{
    TNazwaAplikacji n;
    n.Firma = b.value(QStringLiteral("CompanyName"));
    n.Produkt = b.value(QStringLiteral("ProductName"));
    n.Wersja = b.value(QStringLiteral("FileVersion"));
    n.Uwagi = b.value(QStringLiteral("Comments"));
    n.Opis = b.value(QStringLiteral("FileDescription"));
    n.Okna = b.value(QStringLiteral("Okna"), QStringLiteral("tak")) != QLatin1String("nie");
    if (!n.Firma.isEmpty() || !n.Produkt.isEmpty()) n.Pelna = QStringLiteral("%1 (%2) %3").arg(n.Produkt, n.Firma, n.Wersja);
    else n.Pelna = QFileInfo(plik).fileName().section(QLatin1Char('.'), 0, 0);
    return n;
}

struct StanNazwy {
    std::optional<TNazwaAplikacji> zastepcze;
};
std::optional<TNazwaAplikacji>& zastepcze() { return srodowisko().stan<StanNazwy>().zastepcze; }

} // namespace

QMap<QString, QString> CzytajBlokWersji(const QString& plik) { return parsujBlok(czytajSekcjeElf(plik)); }

TNazwaAplikacji TNazwaAplikacji::zPliku(const QString& plik) { return zBloku(CzytajBlokWersji(plik), plik); }

TNazwaAplikacji TNazwaAplikacji::wbudowane()
{
    QByteArray b(kBlokWersji, sizeof kBlokWersji);
    if (&qor_nazwy_programu != nullptr && &qor_dlugosc_nazw_programu != nullptr)
        b += QByteArray(qor_nazwy_programu, qor_dlugosc_nazw_programu);
    return zBloku(parsujBlok(b), srodowisko().plikProgramu());
}

const TNazwaAplikacji& TNazwaAplikacji::programu()
{
    if (zastepcze()) return *zastepcze();
    static const TNazwaAplikacji n = [] {
        TNazwaAplikacji z = zPliku(srodowisko().plikProgramu());
        // A program file that cannot be read still knows its own names.
        if (z.Produkt.isEmpty() && z.Firma.isEmpty()) z = wbudowane();
        return z;
    }();
    return n;
}

void TNazwaAplikacji::ustawDlaProgramu(const TNazwaAplikacji& n)
{
    if (n.Produkt.isEmpty() && n.Firma.isEmpty()) zastepcze().reset();
    else zastepcze() = n;
}

} // namespace qor
