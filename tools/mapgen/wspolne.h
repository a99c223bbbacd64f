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

inline void ZapiszPlik(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dane) != dane.size() || !f.flush())
        Przerwij(QStringLiteral("Nie można zapisać pliku %1").arg(sciezka));
}

// One CSV file: comma separated, a header row, fields quoted with '"' only where needed.
class TabelaCsv {
public:
    explicit TabelaCsv(const QString& sciezka)
    {
        const QString tekst = QString::fromUtf8(CzytajPlik(sciezka));
        std::vector<QStringList> wiersze = Rozbij(tekst);
        if (wiersze.empty()) Przerwij(QStringLiteral("Pusty plik %1").arg(sciezka));
        naglowek_ = wiersze.front();
        for (int i = 0; i < naglowek_.size(); ++i) kolumny_.insert(naglowek_[i], i);
        wiersze_.assign(wiersze.begin() + 1, wiersze.end());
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

private:
    static std::vector<QStringList> Rozbij(const QString& t)
    {
        std::vector<QStringList> wynik;
        QStringList wiersz;
        QString pole;
        bool wCudzyslowie = false, cokolwiek = false;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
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
                if (cokolwiek || !pole.isEmpty()) { wiersz << pole; wynik.push_back(wiersz); }
                wiersz.clear(); pole.clear(); cokolwiek = false;
            } else { pole += c; cokolwiek = true; }
        }
        if (cokolwiek || !pole.isEmpty()) { wiersz << pole; wynik.push_back(wiersz); }
        return wynik;
    }
    QStringList naglowek_;
    QHash<QString, int> kolumny_;
    std::vector<QStringList> wiersze_;
    QString sciezka_;
};

} // namespace qor::mapgen
