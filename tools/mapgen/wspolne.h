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
#include <vector>

#include "persistence/zapis.h"

namespace qor::mapgen {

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
// half-written output behind).
inline void ZapiszPlik(const QString& sciezka, const QByteArray& dane)
{
    QString blad;
    if (!qor::ZapiszCalyPlik(sciezka, dane, &blad)) Przerwij(QStringLiteral("Nie można zapisać pliku %1: %2").arg(sciezka, blad));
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

// One CSV file: comma separated, a header row, fields quoted with '"' only where needed.
class TabelaCsv {
public:
    explicit TabelaCsv(const QString& sciezka)
    {
        const QString tekst = QString::fromUtf8(CzytajPlik(sciezka));
        std::vector<QStringList> wiersze = Rozbij(tekst, linie_);
        if (wiersze.empty()) Przerwij(QStringLiteral("Pusty plik %1").arg(sciezka));
        naglowek_ = wiersze.front();
        for (int i = 0; i < naglowek_.size(); ++i) kolumny_.insert(naglowek_[i], i);
        wiersze_.assign(wiersze.begin() + 1, wiersze.end());
        linie_.erase(linie_.begin());
        sciezka_ = sciezka;
    }
    int liczba() const { return int(wiersze_.size()); }
    QString pole(int wiersz, const QString& kolumna) const
    {
        auto it = kolumny_.find(kolumna);
        if (it == kolumny_.end()) Przerwij(QStringLiteral("Brak kolumny %1 w %2").arg(kolumna, sciezka_));
        const QStringList& w = wiersze_[wiersz];
        return *it < w.size() ? w[*it] : QString();
    }
    // A field that holds a place name: refused, with the row, when it could not be shown as
    // plain text (see BladNazwy).
    QString nazwa(int wiersz, const QString& kolumna) const
    {
        const QString n = pole(wiersz, kolumna);
        if (!BladNazwy(n).isEmpty())
            Przerwij(QStringLiteral("%1, wiersz %2: %3 w polu %4: %5")
                         .arg(sciezka_).arg(linie_[size_t(wiersz)].numer).arg(BladNazwy(n), kolumna, linie_[size_t(wiersz)].tekst));
        return n;
    }

private:
    struct Linia {
        int numer = 0;  // of the row's first line in the file, counted from 1
        QString tekst;  // the row as written
    };
    static std::vector<QStringList> Rozbij(const QString& t, std::vector<Linia>& linie)
    {
        std::vector<QStringList> wynik;
        QStringList wiersz;
        QString pole;
        bool wCudzyslowie = false, cokolwiek = false;
        int numer = 1, poczatekNumer = 1;
        qsizetype poczatek = 0;
        auto koniecWiersza = [&](qsizetype i) {
            wiersz << pole;
            wynik.push_back(wiersz);
            linie.push_back({poczatekNumer, t.mid(poczatek, i - poczatek).trimmed()});
        };
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'\n') ++numer;
            if (wCudzyslowie) {
                if (c == u'"') {
                    if (i + 1 < t.size() && t[i + 1] == u'"') { pole += u'"'; ++i; }
                    else wCudzyslowie = false;
                } else pole += c;
                continue;
            }
            if (c == u'"') { wCudzyslowie = true; cokolwiek = true; }
            else if (c == u',') { wiersz << pole; pole.clear(); cokolwiek = true; }
            else if (c == u'\r') {}
            else if (c == u'\n') {
                if (cokolwiek || !pole.isEmpty()) koniecWiersza(i);
                wiersz.clear(); pole.clear(); cokolwiek = false;
                poczatek = i + 1;
                poczatekNumer = numer;
            } else { pole += c; cokolwiek = true; }
        }
        if (cokolwiek || !pole.isEmpty()) koniecWiersza(t.size());
        return wynik;
    }
    QStringList naglowek_;
    QHash<QString, int> kolumny_;
    std::vector<QStringList> wiersze_;
    std::vector<Linia> linie_;
    QString sciezka_;
};

} // namespace qor::mapgen
