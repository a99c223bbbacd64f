#pragma once
// Helpers shared by the data generators: reading the source CSV files.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

#include "persistence/zapis.h"

namespace qor::mapgen {

// The generators build and drop big arrays (a few per step, each the size of the picture) many
// times. Kept in the process's heap when freed, instead of being given back to the system at once,
// their memory is used again by the next step rather than asked for, page by page, anew.
inline void UstawPamiec()
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

[[noreturn]] inline void Przerwij(const QString& tekst)
{
    std::fprintf(stderr, "%s\n", tekst.toUtf8().constData());
    std::exit(1);
}

inline QByteArray CzytajPlik(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) Przerwij(QStringLiteral("Nie można odczytać pliku %1").arg(sciezka));
    return f.readAll();
}

// The whole file, through a temporary file renamed into place (a build cut short leaves no
// half-written output behind). Generated files are build products, made again from the sources
// by the next build: like a compiler's output they are not waited for on the disk.
inline void ZapiszPlik(const QString& sciezka, QByteArrayView dane)
{
    QString blad;
    if (!qor::ZapiszCalyPlik(sciezka, dane, &blad, qor::Trwalosc::BezSynchronizacji))
        Przerwij(QStringLiteral("Nie można zapisać pliku %1: %2").arg(sciezka, blad));
}

// Why a place name cannot be taken as it is, or an empty text. Names are shown in lists and
// labels drawn by the markup renderer and written to text files split at ';': a name with a
// markup character ('<', '>', '&'), a control character (a line break or tab included) or ';'
// would be drawn or read back as something else, so the build stops on it.
inline QString BladNazwy(const QString& nazwa)
{
    for (const QChar c : nazwa) {
        const char16_t u = c.unicode();
        if (u == u'<' || u == u'>' || u == u'&') return QStringLiteral("znacznik (znak „%1”)").arg(c);
        if (u == u';') return QStringLiteral("średnik");
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c.category() == QChar::Other_Format)
            return QStringLiteral("znak sterujący U+%1").arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
    }
    return QString();
}

// One CSV file: comma separated, a header row, fields quoted with '"' only where needed (inside
// quotes '""' is one '"' and a comma or a line break is text; outside them a CR is dropped). The
// text is read once; a field is kept as its place in that text and made a string only when it is
// asked for, so a column nobody reads costs nothing.
class TabelaCsv {
public:
    explicit TabelaCsv(const QString& sciezka) : tekst_(QString::fromUtf8(CzytajPlik(sciezka))), sciezka_(sciezka)
    {
        Rozbij();
        if (wiersze_.empty()) Przerwij(QStringLiteral("Pusty plik %1").arg(sciezka));
        const Wiersz& w = wiersze_.front();
        for (int i = 0; i < w.liczbaPol; ++i) kolumny_.insert(tekstPola(pola_[w.pierwszePole + size_t(i)]), i);
        wiersze_.erase(wiersze_.begin());
    }
    int liczba() const { return int(wiersze_.size()); }
    // The number of a column, for reading many rows (stops the build when there is no such
    // column and there are rows to read; -1 in a table without rows).
    int kolumna(const QString& nazwa) const
    {
        auto it = kolumny_.find(nazwa);
        if (it == kolumny_.end() && wiersze_.empty()) return -1;
        if (it == kolumny_.end()) Przerwij(QStringLiteral("Brak kolumny %1 w %2").arg(nazwa, sciezka_));
        return *it;
    }
    QString pole(int wiersz, int kolumna) const
    {
        const Wiersz& w = wiersze_[size_t(wiersz)];
        return kolumna < w.liczbaPol ? tekstPola(pola_[w.pierwszePole + size_t(kolumna)]) : QString();
    }
    QString pole(int wiersz, const QString& kolumna) const { return pole(wiersz, this->kolumna(kolumna)); }
    // The same field as a view into the table's text (valid while the table lives).
    QStringView widok(int wiersz, int kolumna) const
    {
        const Wiersz& w = wiersze_[size_t(wiersz)];
        if (kolumna >= w.liczbaPol) return QStringView();
        const Pole& p = pola_[w.pierwszePole + size_t(kolumna)];
        return QStringView(p.rozwiniete ? rozwiniete_ : tekst_).sliced(p.od, p.dlugosc);
    }
    // A field that holds a place name: refused, with the row, when it could not be shown as
    // plain text (see BladNazwy).
    QString nazwa(int wiersz, int kolumna) const
    {
        QString n = pole(wiersz, kolumna);
        const QString blad = BladNazwy(n);
        if (!blad.isEmpty()) {
            const Wiersz& w = wiersze_[size_t(wiersz)];
            Przerwij(QStringLiteral("%1, wiersz %2: %3 w polu %4: %5")
                         .arg(sciezka_)
                         .arg(w.numer)
                         .arg(blad, naglowek(kolumna), QStringView(tekst_).sliced(w.od, w.dlugosc).trimmed()));
        }
        return n;
    }
    QString nazwa(int wiersz, const QString& kolumna) const { return nazwa(wiersz, this->kolumna(kolumna)); }

private:
    // A field: a stretch of the file's text, or (a field with quotes or a CR) of `rozwiniete_`,
    // where its text stands as read.
    struct Pole {
        qsizetype od = 0;
        qsizetype dlugosc = 0;
        bool rozwiniete = false;
    };
    struct Wiersz {
        size_t pierwszePole = 0;
        int liczbaPol = 0;
        int numer = 0;    // of the row's first line in the file, counted from 1
        qsizetype od = 0; // the row as written: from the first character to its line break
        qsizetype dlugosc = 0;
    };
    QString tekstPola(const Pole& p) const { return (p.rozwiniete ? rozwiniete_ : tekst_).sliced(p.od, p.dlugosc); }
    QString naglowek(int kolumna) const
    {
        for (auto it = kolumny_.cbegin(); it != kolumny_.cend(); ++it)
            if (*it == kolumna) return it.key();
        return QString();
    }
    void Rozbij()
    {
        const QChar* t = tekst_.constData();
        const qsizetype n = tekst_.size();
        bool wCudzyslowie = false, cokolwiek = false;
        int numer = 1, poczatekNumer = 1;
        qsizetype poczatek = 0;
        // The field being read: a plain stretch from `odPola` while it has no quote and no CR,
        // then copied to `rozwiniete_` from `odRozwiniecia` on.
        qsizetype odPola = 0;
        bool rozwijane = false;
        qsizetype odRozwiniecia = 0;
        size_t pierwszePole = 0;
        auto zacznijRozwijanie = [&](qsizetype i) {
            if (rozwijane) return;
            rozwijane = true;
            odRozwiniecia = rozwiniete_.size();
            rozwiniete_.append(QStringView(t + odPola, i - odPola));
        };
        auto koniecPola = [&](qsizetype i) {
            if (rozwijane) pola_.push_back({odRozwiniecia, rozwiniete_.size() - odRozwiniecia, true});
            else pola_.push_back({odPola, i - odPola, false});
            rozwijane = false;
            odPola = i + 1;
        };
        auto poleNiepuste = [&](qsizetype i) { return rozwijane ? rozwiniete_.size() > odRozwiniecia : i > odPola; };
        auto koniecWiersza = [&](qsizetype koniecOstatniego, qsizetype i) {
            koniecPola(koniecOstatniego);
            wiersze_.push_back({pierwszePole, int(pola_.size() - pierwszePole), poczatekNumer, poczatek, i - poczatek});
            pierwszePole = pola_.size();
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c == u'\n') ++numer;
            if (wCudzyslowie) {
                if (c == u'"') {
                    if (i + 1 < n && t[i + 1] == u'"') {
                        rozwiniete_.append(u'"');
                        ++i;
                    } else wCudzyslowie = false;
                } else rozwiniete_.append(QChar(c));
                continue;
            }
            if (c == u'"') {
                zacznijRozwijanie(i);
                wCudzyslowie = true;
                cokolwiek = true;
            } else if (c == u',') {
                koniecPola(i);
                cokolwiek = true;
            } else if (c == u'\r') {
                // (a CR before the line break ends a plain field where it stands)
                if (rozwijane || i + 1 >= n || t[i + 1] != u'\n') zacznijRozwijanie(i);
            } else if (c == u'\n') {
                const qsizetype koniec = !rozwijane && i > odPola && t[i - 1] == u'\r' ? i - 1 : i;
                if (cokolwiek || poleNiepuste(koniec)) koniecWiersza(koniec, i);
                else if (rozwijane) rozwiniete_.truncate(odRozwiniecia);
                // (an empty line leaves nothing behind)
                pola_.resize(pierwszePole);
                rozwijane = false;
                odPola = i + 1;
                cokolwiek = false;
                poczatek = i + 1;
                poczatekNumer = numer;
            } else {
                if (rozwijane) rozwiniete_.append(QChar(c));
                cokolwiek = true;
            }
        }
        if (cokolwiek || poleNiepuste(n)) koniecWiersza(n, n);
    }

    QString tekst_;
    QString rozwiniete_;
    std::vector<Pole> pola_;
    std::vector<Wiersz> wiersze_;
    QHash<QString, int> kolumny_;
    QString sciezka_;
};

} // namespace qor::mapgen
