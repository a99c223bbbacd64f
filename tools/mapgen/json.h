#pragma once
// A small JSON reader for the generators' source files (the county boundaries): the whole text
// parsed once into flat arrays, values reached by index. A number is read straight from its
// text (correctly rounded, as QJsonDocument reads it; a negative zero is 0), a
// string is UTF-8 decoded from its bytes once its escapes are resolved. Missing members and
// values of another type read as empty, 0 or "" (as QJsonValue gives them); of repeated keys in
// an object the last one counts.
#include <QByteArray>
#include <QString>
#include <charconv>
#include <string>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qor::mapgen {

class DokumentJson {
public:
    enum class Typ : std::uint8_t { Brak, Null, Logiczna, Liczba, Tekst, Tablica, Obiekt };
    using Indeks = std::uint32_t;
    static constexpr Indeks kBrak = 0; // the missing value (Typ::Brak)

    // False (and `blad` with the place) when the text is not one JSON value.
    bool parsuj(const QByteArray& tekst, QString* blad)
    {
        t_ = tekst.constData();
        n_ = size_t(tekst.size());
        i_ = 0;
        wartosci_.clear();
        wartosci_.reserve(n_ / 6 + 16); // about one value in every few bytes of a coordinate list
        dzieci_.reserve(n_ / 6 + 16);
        wartosci_.push_back(Wartosc{}); // index 0: missing
        dzieci_.clear();
        klucze_.clear();
        teksty_.clear();
        stos_.clear();
        blad_ = nullptr;
        pomin();
        const Indeks k = wartosc(0);
        pomin();
        if (!blad_ && i_ != n_) blad_ = "nadmiarowy tekst po wartości";
        if (blad_) {
            if (blad) *blad = QStringLiteral("%1 (bajt %2)").arg(QString::fromUtf8(blad_)).arg(i_);
            return false;
        }
        korzen_ = k;
        return true;
    }
    Indeks korzen() const { return korzen_; }

    Typ typ(Indeks w) const { return wartosci_[w].typ; }
    // An object's member (kBrak when there is none or `w` is no object).
    Indeks pole(Indeks w, std::string_view klucz) const
    {
        const Wartosc& o = wartosci_[w];
        if (o.typ != Typ::Obiekt) return kBrak;
        for (Indeks i = o.liczba; i-- > 0;) { // the last of repeated keys
            const Indeks k = klucze_[o.od + i];
            if (tekst(k) == klucz) return dzieci_[o.od + i];
        }
        return kBrak;
    }
    // An array's elements (none when `w` is no array).
    Indeks rozmiar(Indeks w) const { return wartosci_[w].typ == Typ::Tablica ? wartosci_[w].liczba : 0; }
    Indeks element(Indeks w, Indeks i) const { return dzieci_[wartosci_[w].od + i]; }
    double liczba(Indeks w) const { return wartosci_[w].typ == Typ::Liczba ? wartosci_[w].x : 0.0; }
    // A string's bytes (UTF-8, escapes resolved); empty for any other value.
    std::string_view tekst(Indeks w) const
    {
        const Wartosc& s = wartosci_[w];
        return s.typ == Typ::Tekst ? std::string_view(teksty_.data() + s.od, s.liczba) : std::string_view();
    }
    QString napis(Indeks w) const
    {
        const std::string_view s = tekst(w);
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }

private:
    struct Wartosc {
        Typ typ = Typ::Brak;
        Indeks od = 0;     // first child (arrays, objects) or first byte (strings)
        Indeks liczba = 0; // children or bytes
        double x = 0;
    };
    static constexpr int kGlebokosc = 512;

    void pomin()
    {
        while (i_ < n_ && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    Indeks dodaj(const Wartosc& w)
    {
        wartosci_.push_back(w);
        return Indeks(wartosci_.size() - 1);
    }
    bool slowo(const char* s, size_t dl)
    {
        if (n_ - i_ < dl || std::string_view(t_ + i_, dl) != std::string_view(s, dl)) return false;
        i_ += dl;
        return true;
    }
    Indeks wartosc(int glebokosc)
    {
        if (blad_) return kBrak;
        if (glebokosc > kGlebokosc) {
            blad_ = "zbyt głębokie zagnieżdżenie";
            return kBrak;
        }
        if (i_ >= n_) {
            blad_ = "nieoczekiwany koniec tekstu";
            return kBrak;
        }
        const char c = t_[i_];
        if (c == '{' || c == '[') return zlozona(c == '{', glebokosc);
        if (c == '"') return napisJson();
        if (c == 't' && slowo("true", 4)) return dodaj({Typ::Logiczna, 0, 1, 0});
        if (c == 'f' && slowo("false", 5)) return dodaj({Typ::Logiczna, 0, 0, 0});
        if (c == 'n' && slowo("null", 4)) return dodaj({Typ::Null, 0, 0, 0});
        if (c == '-' || (c >= '0' && c <= '9')) return liczbaJson();
        blad_ = "niedozwolony znak";
        return kBrak;
    }
    Indeks liczbaJson()
    {
        const size_t p = i_;
        bool calkowita = true;
        if (t_[i_] == '-') ++i_;
        auto cyfry = [&] {
            const size_t a = i_;
            while (i_ < n_ && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
            return i_ > a;
        };
        if (i_ < n_ && t_[i_] == '0') ++i_;
        else if (!cyfry()) {
            blad_ = "błędna liczba";
            return kBrak;
        }
        if (i_ < n_ && t_[i_] == '.') {
            ++i_;
            calkowita = false;
            if (!cyfry()) {
                blad_ = "błędna liczba";
                return kBrak;
            }
        }
        if (i_ < n_ && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            calkowita = false;
            if (i_ < n_ && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!cyfry()) {
                blad_ = "błędna liczba";
                return kBrak;
            }
        }
        double x = 0;
        long long calk = 0;
        if (szybkaLiczba(p, x)) {
        } else if (calkowita && std::from_chars(t_ + p, t_ + i_, calk).ec == std::errc()) x = double(calk);
        else if (std::from_chars(t_ + p, t_ + i_, x).ec != std::errc()) {
            blad_ = "liczba poza zakresem";
            return kBrak;
        }
        if (x == 0) x = 0; // a negative zero is read as zero, as QJsonDocument keeps whole numbers
        return dodaj({Typ::Liczba, 0, 0, x});
    }
    // A plain decimal (no exponent) of at most 15 digits: its digits as a whole number and a
    // power of ten are both exact doubles, so their quotient is the correctly rounded value, the
    // same from_chars gives (the usual fast path of decimal reading).
    bool szybkaLiczba(size_t od, double& x) const
    {
        static constexpr double kPotegi[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        size_t i = od;
        const bool minus = t_[i] == '-';
        if (minus) ++i;
        std::uint64_t m = 0;
        int cyfr = 0, poPrzecinku = 0;
        bool przecinek = false;
        for (; i < i_; ++i) {
            const char c = t_[i];
            if (c == '.') {
                przecinek = true;
                continue;
            }
            if (c < '0' || c > '9') return false; // an exponent
            m = m * 10 + std::uint64_t(c - '0');
            if (++cyfr > 15) return false;
            if (przecinek) ++poPrzecinku;
        }
        x = double(m) / kPotegi[poPrzecinku];
        if (minus) x = -x;
        return true;
    }
    static int cyfraHex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool hex4(std::uint32_t& u)
    {
        if (n_ - i_ < 4) return false;
        u = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = cyfraHex(t_[i_ + size_t(k)]);
            if (h < 0) return false;
            u = u * 16 + std::uint32_t(h);
        }
        i_ += 4;
        return true;
    }
    void utf8(std::uint32_t u)
    {
        if (u < 0x80) teksty_.push_back(char(u));
        else if (u < 0x800) {
            teksty_.push_back(char(0xC0 | (u >> 6)));
            teksty_.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            teksty_.push_back(char(0xE0 | (u >> 12)));
            teksty_.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            teksty_.push_back(char(0x80 | (u & 0x3F)));
        } else {
            teksty_.push_back(char(0xF0 | (u >> 18)));
            teksty_.push_back(char(0x80 | ((u >> 12) & 0x3F)));
            teksty_.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            teksty_.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    Indeks napisJson()
    {
        ++i_; // '"'
        const size_t od = teksty_.size();
        for (;;) {
            const size_t a = i_;
            while (i_ < n_ && t_[i_] != '"' && t_[i_] != '\\' && static_cast<unsigned char>(t_[i_]) >= 0x20) ++i_;
            teksty_.append(t_ + a, i_ - a);
            if (i_ >= n_) {
                blad_ = "niezakończony napis";
                return kBrak;
            }
            const char c = t_[i_];
            if (c == '"') {
                ++i_;
                break;
            }
            if (c != '\\') {
                blad_ = "znak sterujący w napisie";
                return kBrak;
            }
            if (++i_ >= n_) {
                blad_ = "niezakończony napis";
                return kBrak;
            }
            const char e = t_[i_++];
            switch (e) {
            case '"': teksty_.push_back('"'); break;
            case '\\': teksty_.push_back('\\'); break;
            case '/': teksty_.push_back('/'); break;
            case 'b': teksty_.push_back('\b'); break;
            case 'f': teksty_.push_back('\f'); break;
            case 'n': teksty_.push_back('\n'); break;
            case 'r': teksty_.push_back('\r'); break;
            case 't': teksty_.push_back('\t'); break;
            case 'u': {
                std::uint32_t u = 0;
                if (!hex4(u)) {
                    blad_ = "błędna sekwencja \\u";
                    return kBrak;
                }
                if (u >= 0xD800 && u < 0xDC00 && n_ - i_ >= 6 && t_[i_] == '\\' && t_[i_ + 1] == 'u') {
                    const size_t wstecz = i_;
                    i_ += 2;
                    std::uint32_t d = 0;
                    if (hex4(d) && d >= 0xDC00 && d < 0xE000) u = 0x10000 + ((u - 0xD800) << 10) + (d - 0xDC00);
                    else i_ = wstecz;
                }
                if (u >= 0xD800 && u < 0xE000) u = 0xFFFD; // a lone surrogate
                utf8(u);
                break;
            }
            default: blad_ = "błędna sekwencja ucieczki"; return kBrak;
            }
        }
        return dodaj({Typ::Tekst, Indeks(od), Indeks(teksty_.size() - od), 0});
    }
    Indeks zlozona(bool obiekt, int glebokosc)
    {
        ++i_; // '{' or '['
        const size_t poczatek = stos_.size();
        pomin();
        const char koniec = obiekt ? '}' : ']';
        if (i_ < n_ && t_[i_] == koniec) ++i_;
        else
            for (;;) {
                Indeks k = kBrak;
                if (obiekt) {
                    if (i_ >= n_ || t_[i_] != '"') {
                        blad_ = "oczekiwano nazwy pola";
                        return kBrak;
                    }
                    k = napisJson();
                    pomin();
                    if (blad_) return kBrak;
                    if (i_ >= n_ || t_[i_] != ':') {
                        blad_ = "oczekiwano dwukropka";
                        return kBrak;
                    }
                    ++i_;
                    pomin();
                }
                const Indeks w = wartosc(glebokosc + 1);
                if (blad_) return kBrak;
                stos_.push_back({k, w});
                pomin();
                if (i_ < n_ && t_[i_] == ',') {
                    ++i_;
                    pomin();
                    continue;
                }
                if (i_ < n_ && t_[i_] == koniec) {
                    ++i_;
                    break;
                }
                blad_ = obiekt ? "oczekiwano przecinka lub '}'" : "oczekiwano przecinka lub ']'";
                return kBrak;
            }
        const Indeks od = Indeks(dzieci_.size());
        for (size_t j = poczatek; j < stos_.size(); ++j) {
            dzieci_.push_back(stos_[j].wartosc);
            if (obiekt) klucze_.push_back(stos_[j].klucz);
        }
        if (!obiekt) klucze_.resize(dzieci_.size()); // (keeps keys and children at one index)
        const Indeks liczbaDzieci = Indeks(stos_.size() - poczatek);
        stos_.resize(poczatek);
        return dodaj({obiekt ? Typ::Obiekt : Typ::Tablica, od, liczbaDzieci, 0});
    }

    struct Czlon {
        Indeks klucz, wartosc;
    };
    const char* t_ = nullptr;
    size_t n_ = 0, i_ = 0;
    const char* blad_ = nullptr;
    Indeks korzen_ = kBrak;
    std::vector<Wartosc> wartosci_;
    std::vector<Indeks> dzieci_, klucze_;
    std::vector<Czlon> stos_;
    std::string teksty_;
};

} // namespace qor::mapgen
