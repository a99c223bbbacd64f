#include "persistence/rejestr_magazyn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRecursiveMutex>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

#include <sys/stat.h>

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <atomic>

#include "persistence/komunikaty.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {

QVariant WartoscRejestru::naWariant() const
{
    switch (typ) {
    case TypWartosciRejestru::Liczba: return QVariant(int(liczba));
    case TypWartosciRejestru::Bajty: return QVariant(bajty);
    default: return QVariant(tekst);
    }
}

QByteArray StempelPliku(const QString& plik)
{
    struct stat st {};
    if (::stat(QFile::encodeName(plik).constData(), &st) != 0) return {};
    // Compared for equality only (every settings read asks): the fields' bytes as they are.
    const qint64 pola[] = {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(pola), sizeof pola);
}

BlokadaPlikuUstawien::BlokadaPlikuUstawien(const QString& plik)
{
    if (ZapisGrupowy::trwa()) return;
    auto* b = new QLockFile(plik + QStringLiteral(".lock"));
    b->setStaleLockTime(10000);
    if (b->tryLock(2000)) blokada_ = b;
    else delete b;
}

BlokadaPlikuUstawien::~BlokadaPlikuUstawien() { delete static_cast<QLockFile*>(blokada_); }

QString ZachowajUszkodzony(const QString& plik)
{
    const QString kopia = plik + QStringLiteral(".uszkodzony-") + Zegar::teraz().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFile::exists(kopia)) return kopia;
    // Read through the regular-file check: a FIFO in the file's place must not stall the copy.
    const auto dane = CzytajZwyklyPlik(plik);
    return dane && ZapiszCalyPlik(kopia, *dane) ? kopia : QString();
}

namespace {

QRecursiveMutex& blokada()
{
    static QRecursiveMutex m;
    return m;
}

// The stores live for the whole run (never destroyed: callers may still use one during exit).
QHash<QString, MagazynRejestru*>& magazyny()
{
    static auto* m = new QHash<QString, MagazynRejestru*>;
    return *m;
}

QString zlozone(const QString& s) { return s.toCaseFolded(); }

// zlozone(a) == zlozone(b) without making the folded copies while the texts are ASCII (value
// names almost always are): pairs of equal characters and ASCII letters differing in case fold
// alike, an ASCII pair that differs otherwise decides, and any other pair leaves it to the
// folded texts.
bool zlozoneRowne(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return a.toString().toCaseFolded() == b.toString().toCaseFolded();
        const auto male = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (male(x) != male(y)) return false;
    }
    // Up to here the pairs fold alike: a longer text has more left to fold.
    return a.size() == b.size();
}

QByteArray zakodujTekst(const QString& s)
{
    QString w;
    w.reserve(s.size() + 2);
    w += QLatin1Char('"');
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\')) w += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"')) w += QStringLiteral("\\\"");
        else if (u == '\r') w += QStringLiteral("\\r");
        else if (u == '\n') w += QStringLiteral("\\n");
        else if (u == '\t') w += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f) w += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else w += c;
    }
    w += QLatin1Char('"');
    return w.toUtf8();
}

int cyfraHex(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// The value of two hexadecimal digits, or -1 when either is not one.
int dwieCyfryHex(QChar a, QChar b)
{
    const int x = cyfraHex(a), y = cyfraHex(b);
    return x < 0 || y < 0 ? -1 : x * 16 + y;
}

// Reads a quoted text starting at s[i] (the opening quote); i ends after the closing quote.
bool czytajCytat(const QString& s, qsizetype& i, QString& wynik)
{
    if (i >= s.size() || s.at(i) != QLatin1Char('"')) return false;
    ++i;
    wynik.clear();
    while (i < s.size()) {
        const QChar c = s.at(i++);
        if (c == QLatin1Char('"')) return true;
        if (c != QLatin1Char('\\')) {
            wynik += c;
            continue;
        }
        if (i >= s.size()) return false;
        const QChar e = s.at(i++);
        switch (e.unicode()) {
        case '\\': wynik += QLatin1Char('\\'); break;
        case '"': wynik += QLatin1Char('"'); break;
        case 'r': wynik += QLatin1Char('\r'); break;
        case 'n': wynik += QLatin1Char('\n'); break;
        case 't': wynik += QLatin1Char('\t'); break;
        case 'x': {
            // Exactly two hexadecimal digits, as the writer puts them (no sign, no spaces).
            if (i + 2 > s.size()) return false;
            const int v = dwieCyfryHex(s.at(i), s.at(i + 1));
            if (v < 0) return false;
            wynik += QChar(ushort(v));
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return false; // no closing quote: a cut line
}

bool czytajWartosc(const QString& linia, WartoscRejestru& w)
{
    qsizetype i = 0;
    if (!czytajCytat(linia, i, w.nazwa)) return false;
    if (i >= linia.size() || linia.at(i) != QLatin1Char('=')) return false;
    ++i;
    const QString reszta = linia.mid(i);
    if (reszta.startsWith(QLatin1Char('"'))) {
        qsizetype j = 0;
        w.typ = TypWartosciRejestru::Tekst;
        return czytajCytat(reszta, j, w.tekst) && reszta.mid(j).trimmed().isEmpty();
    }
    if (reszta.startsWith(QLatin1String("expand:"))) {
        qsizetype j = 7;
        w.typ = TypWartosciRejestru::TekstRozszerzalny;
        return czytajCytat(reszta, j, w.tekst) && reszta.mid(j).trimmed().isEmpty();
    }
    if (reszta.startsWith(QLatin1String("dword:"))) {
        const QString h = reszta.mid(6).trimmed();
        if (h.size() != 8) return false;
        quint32 v = 0;
        for (int k = 0; k < 8; k += 2) {
            const int b = dwieCyfryHex(h.at(k), h.at(k + 1));
            if (b < 0) return false;
            v = (v << 8) | quint32(b);
        }
        w.typ = TypWartosciRejestru::Liczba;
        w.liczba = qint32(v);
        return true;
    }
    if (reszta.startsWith(QLatin1String("hex:"))) {
        const QString h = reszta.mid(4).trimmed();
        w.typ = TypWartosciRejestru::Bajty;
        w.bajty.clear();
        if (h.isEmpty()) return true;
        for (const QString& b : h.split(QLatin1Char(','))) {
            const QString t = b.trimmed();
            const int v = t.size() == 2 ? dwieCyfryHex(t.at(0), t.at(1)) : -1;
            if (v < 0) return false;
            w.bajty.append(char(v));
        }
        return true;
    }
    return false;
}

QByteArray zapiszWartosc(const WartoscRejestru& w)
{
    QByteArray l = zakodujTekst(w.nazwa) + '=';
    switch (w.typ) {
    case TypWartosciRejestru::Tekst: l += zakodujTekst(w.tekst); break;
    case TypWartosciRejestru::TekstRozszerzalny: l += "expand:" + zakodujTekst(w.tekst); break;
    case TypWartosciRejestru::Liczba: l += "dword:" + QByteArray::number(quint32(w.liczba), 16).rightJustified(8, '0'); break;
    case TypWartosciRejestru::Bajty: {
        l += "hex:";
        QByteArrayList b;
        for (char c : w.bajty) b.append(QByteArray::number(uchar(c), 16).rightJustified(2, '0'));
        l += b.join(',');
        break;
    }
    }
    return l;
}

// A text file holds no control bytes other than tab, CR, LF (and a DOS end-of-file mark).
bool wygladaNaBinarny(const QByteArray& b)
{
    for (char c : b) {
        const uchar u = uchar(c);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != 0x1a) return true;
    }
    return false;
}

} // namespace

MagazynRejestru::Dane::Klucz* MagazynRejestru::Dane::znajdz(const QString& klucz)
{
    for (auto& x : klucze)
        if (x.nazwa.compare(klucz, Qt::CaseInsensitive) == 0) return &x;
    return nullptr;
}

const MagazynRejestru::Dane::Klucz* MagazynRejestru::Dane::znajdz(const QString& klucz) const
{
    return const_cast<Dane*>(this)->znajdz(klucz);
}

QString MagazynRejestru::normalizujKlucz(const QString& klucz)
{
    // Already in the stored form (the usual case): no separator to turn, none leading, trailing
    // or doubled.
    if (!klucz.contains(QLatin1Char('/')) && !klucz.startsWith(QLatin1Char('\\')) && !klucz.endsWith(QLatin1Char('\\')) &&
        !klucz.contains(QLatin1String("\\\\")))
        return klucz;
    QString k = klucz;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList czesci = k.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return czesci.join(QLatin1Char('\\'));
}

QByteArray MagazynRejestru::zapiszTekst(const Dane& d)
{
    QByteArray w = "; Okrevia - rejestr ustawień (plik tekstowy UTF-8)\n";
    for (const auto& k : d.klucze) {
        w += "\n[" + k.nazwa.toUtf8() + "]\n";
        for (const auto& v : k.wartosci) w += zapiszWartosc(v) + '\n';
    }
    return w;
}

MagazynRejestru::Dane MagazynRejestru::czytajTekst(const QByteArray& bajty, QList<int>* nieczytelne, bool* binarny)
{
    Dane d;
    if (binarny) *binarny = false;
    if (wygladaNaBinarny(bajty)) {
        if (binarny) *binarny = true;
        return d;
    }
    QByteArray b = bajty;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    const QList<QByteArray> linie = b.split('\n');
    Dane::Klucz* biezacy = nullptr;
    for (qsizetype n = 0; n < linie.size(); ++n) {
        QByteArray surowa = linie[n];
        if (surowa.endsWith('\r')) surowa.chop(1);
        auto dekoder = QStringDecoder(QStringDecoder::Utf8);
        const QString linia = dekoder(surowa);
        const QString t = linia.trimmed();
        bool dobra = true;
        if (dekoder.hasError()) dobra = false;
        else if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) || t == QLatin1String("\x1a")) continue;
        else if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString nazwa = normalizujKlucz(t.mid(1, t.size() - 2));
            biezacy = d.znajdz(nazwa);
            if (!biezacy) {
                d.klucze.append({nazwa, {}});
                biezacy = &d.klucze.last();
            }
            continue;
        } else if (biezacy) {
            WartoscRejestru w;
            dobra = czytajWartosc(t, w);
            if (dobra) {
                bool byla = false;
                for (auto& x : biezacy->wartosci)
                    if (zlozoneRowne(x.nazwa, w.nazwa)) {
                        x = w;
                        byla = true;
                    }
                if (!byla) biezacy->wartosci.append(w);
            }
        } else {
            dobra = false;
        }
        if (!dobra && nieczytelne) nieczytelne->append(int(n + 1));
    }
    return d;
}

MagazynRejestru& MagazynRejestru::dlaPliku(const QString& plik)
{
    QMutexLocker l(&blokada());
    auto& m = magazyny();
    auto it = m.find(plik);
    if (it == m.end()) it = m.insert(plik, new MagazynRejestru(plik));
    return **it;
}

bool MagazynRejestru::ponowZapis(QString* blad)
{
    QMutexLocker l(&blokada());
    if (!niezapisany_ || ZapisGrupowy::trwa()) return true; // a group writes at its end
    BlokadaPlikuUstawien bp(plik_);
    return zapiszPlik(blad);
}

bool MagazynRejestru::ponowWszystkie(QStringList* bledy)
{
    QList<MagazynRejestru*> lista;
    {
        QMutexLocker l(&blokada());
        lista = magazyny().values();
    }
    bool ok = true;
    for (MagazynRejestru* m : lista) {
        QString blad;
        if (!m->ponowZapis(&blad)) {
            ok = false;
            if (bledy) *bledy << blad;
        }
    }
    return ok;
}

void MagazynRejestru::zapomnijWszystkie()
{
    QMutexLocker l(&blokada());
    for (auto* m : magazyny()) {
        m->wczytany_ = false;
        m->niezapisany_ = false;
        m->stempel_.clear();
        m->zgloszonyStempel_.clear();
        m->ostrzezonyKlucz_.clear();
    }
}

void MagazynRejestru::odswiez()
{
    if (brudny_ || niezapisany_) return; // changes not yet written are newer than the file
    const bool wGrupie = ZapisGrupowy::trwa();
    if (wczytany_ && wGrupie && sprawdzonyWPokoleniu_ == ZapisGrupowy::pokolenie()) return;
    const QByteArray st = StempelPliku(plik_);
    sprawdzonyWPokoleniu_ = wGrupie ? ZapisGrupowy::pokolenie() : 0;
    if (wczytany_ && st == stempel_) return;
    wczytany_ = true;
    stempel_ = st;
    dane_ = Dane();
    if (st.isEmpty()) return; // no file yet: an empty store
    QString problem;
    QString blad;
    QList<int> zle;
    bool binarny = false;
    const auto bajty = CzytajZwyklyPlik(plik_, &blad);
    if (!bajty) {
        problem = QStringLiteral("Pliku nie da się otworzyć (%1). Program używa ustawień domyślnych.").arg(blad);
    } else {
        dane_ = czytajTekst(*bajty, &zle, &binarny);
        if (binarny) {
            problem = QStringLiteral("Plik jest uszkodzony albo nie jest plikiem tekstowym. Program używa ustawień domyślnych.");
        } else if (!zle.isEmpty()) {
            QStringList nr;
            for (int n : zle.mid(0, 10)) nr << QString::number(n);
            if (zle.size() > 10) nr << QStringLiteral("...");
            problem = QStringLiteral("Nie da się odczytać wierszy: %1. Dla tych ustawień program używa wartości domyślnych.")
                          .arg(nr.join(QStringLiteral(", ")));
        }
    }
    if (problem.isEmpty() || zgloszonyStempel_ == st) return;
    zgloszonyStempel_ = st;
    kopiaUszkodzonego_ = ZachowajUszkodzony(plik_);
    kopiaZrobiona_ = !kopiaUszkodzonego_.isEmpty();
    if (kopiaZrobiona_) problem += QStringLiteral("\r\nKopia uszkodzonego pliku: %1").arg(QDir::toNativeSeparators(kopiaUszkodzonego_));
    KomunikatDwa(QStringLiteral("!Nie mogę odczytać pliku rejestru ustawień %1").arg(QDir::toNativeSeparators(plik_)), problem);
}

bool MagazynRejestru::zapiszPlik(QString* blad)
{
    if (ZapisGrupowy::trwa()) {
        brudny_ = true;
        return true;
    }
    brudny_ = false;
    if (!kopiaZrobiona_) {
        // The damaged file could not be copied aside when it was read: try again before it is replaced.
        kopiaUszkodzonego_ = ZachowajUszkodzony(plik_);
        kopiaZrobiona_ = true;
    }
    QDir().mkpath(QFileInfo(plik_).absolutePath());
    QString przyczyna;
    if (!ZapiszCalyPlik(plik_, zapiszTekst(dane_), &przyczyna)) {
        if (blad) *blad = QStringLiteral("Nie mogę zapisać pliku %1 (%2).").arg(QDir::toNativeSeparators(plik_), przyczyna);
        niezapisany_ = true; // the run goes on with the values in memory
        return false;
    }
    niezapisany_ = false;
    stempel_ = StempelPliku(plik_);
    zgloszonyStempel_ = stempel_;
    return true;
}

void MagazynRejestru::ostrzezOBledzieZapisu(const QString& blad)
{
    const QString klucz = QStringLiteral("RegSaveErr") + QString::number(DzienNaLiczbe(Zegar::dzis()));
    {
        QMutexLocker l(&blokada());
        if (ostrzezonyKlucz_ == klucz) return;
        ostrzezonyKlucz_ = klucz;
    }
    // The warning itself may store settings (its don't-show-again box): never nested.
    static bool wTrakcie = false;
    if (wTrakcie) return;
    wTrakcie = true;
    KomunikatZKluczem(QStringLiteral("Nie udała się wymiana danych z Rejestrem Windows! ") + blad, klucz, true);
    wTrakcie = false;
}

bool MagazynRejestru::istniejeKlucz(const QString& klucz)
{
    QMutexLocker l(&blokada());
    odswiez();
    return istniejeWDanych(normalizujKlucz(klucz));
}

bool MagazynRejestru::istniejeWDanych(const QString& n) const
{
    if (n.isEmpty() || dane_.znajdz(n)) return true;
    const QString k = zlozone(n);
    for (const auto& x : dane_.klucze) {
        const QString n = zlozone(x.nazwa);
        if (n == k || n.startsWith(k + QLatin1Char('\\'))) return true;
    }
    return false;
}

std::optional<WartoscRejestru> MagazynRejestru::czytaj(const QString& klucz, const QString& nazwa, bool* kluczJest)
{
    QMutexLocker l(&blokada());
    odswiez();
    // Both questions under one look at the file.
    const QString n = normalizujKlucz(klucz);
    const auto* k = dane_.znajdz(n);
    if (kluczJest) *kluczJest = k || istniejeWDanych(n);
    if (!k) return std::nullopt;
    for (const auto& w : k->wartosci)
        if (w.nazwa.compare(nazwa, Qt::CaseInsensitive) == 0) return w;
    return std::nullopt;
}

QStringList MagazynRejestru::nazwyWartosci(const QString& klucz)
{
    QMutexLocker l(&blokada());
    odswiez();
    QStringList w;
    if (const auto* k = dane_.znajdz(normalizujKlucz(klucz)))
        for (const auto& x : k->wartosci) w << x.nazwa;
    return w;
}

QStringList MagazynRejestru::podklucze(const QString& klucz)
{
    QMutexLocker l(&blokada());
    odswiez();
    const QString k = normalizujKlucz(klucz);
    const QString przedrostek = k.isEmpty() ? QString() : zlozone(k) + QLatin1Char('\\');
    QStringList w;
    QStringList zlozoneW;
    for (const auto& x : dane_.klucze) {
        if (!zlozone(x.nazwa).startsWith(przedrostek) || x.nazwa.size() <= przedrostek.size()) continue;
        const QString czesc = x.nazwa.mid(przedrostek.size()).section(QLatin1Char('\\'), 0, 0);
        if (!zlozoneW.contains(zlozone(czesc))) {
            zlozoneW << zlozone(czesc);
            w << czesc;
        }
    }
    return w;
}

bool MagazynRejestru::zmien(std::function<bool(Dane&)> zmiana, QString* blad)
{
    QMutexLocker l(&blokada());
    BlokadaPlikuUstawien bp(plik_);
    odswiez();
    if (!zmiana(dane_)) return !niezapisany_ || zapiszPlik(blad); // nothing new (a failed write is retried)
    if (ZapisGrupowy::trwa()) oczekujace_.push_back(std::move(zmiana));
    return zapiszPlik(blad);
}

bool MagazynRejestru::zapiszOdlozone(QString* blad)
{
    // Another process wrote the file since this one read it: its version with this group's
    // changes made on it again.
    if (!niezapisany_ && wczytany_ && StempelPliku(plik_) != stempel_) {
        brudny_ = false;
        wczytany_ = false;
        odswiez();
        for (auto& z : oczekujace_) z(dane_);
    }
    oczekujace_.clear();
    return zapiszPlik(blad);
}

namespace {
bool takieSame(const WartoscRejestru& a, const WartoscRejestru& b)
{
    if (a.typ != b.typ) return false;
    switch (a.typ) {
    case TypWartosciRejestru::Liczba: return a.liczba == b.liczba;
    case TypWartosciRejestru::Bajty: return a.bajty == b.bajty;
    default: return a.tekst == b.tekst;
    }
}
} // namespace

bool MagazynRejestru::zapisz(const QString& klucz, const WartoscRejestru& w, QString* blad)
{
    const QString k = normalizujKlucz(klucz);
    return zmien(
        [k, w](Dane& d) {
            auto* x = d.znajdz(k);
            if (!x) {
                d.klucze.append({k, {}});
                x = &d.klucze.last();
            }
            for (auto& v : x->wartosci) {
                if (zlozoneRowne(v.nazwa, w.nazwa)) {
                    if (takieSame(v, w)) return false;
                    const QString nazwa = v.nazwa;
                    v = w;
                    v.nazwa = nazwa;
                    return true;
                }
            }
            x->wartosci.append(w);
            return true;
        },
        blad);
}

bool MagazynRejestru::usunWartosc(const QString& klucz, const QString& nazwa, QString* blad)
{
    const QString k = normalizujKlucz(klucz);
    return zmien(
        [k, nazwa](Dane& d) {
            auto* x = d.znajdz(k);
            if (!x) return false;
            const qsizetype przed = x->wartosci.size();
            x->wartosci.removeIf([&](const WartoscRejestru& v) { return zlozoneRowne(v.nazwa, nazwa); });
            return x->wartosci.size() != przed;
        },
        blad);
}

bool MagazynRejestru::usunKlucz(const QString& klucz, QString* blad)
{
    const QString k = zlozone(normalizujKlucz(klucz));
    if (k.isEmpty()) return false;
    return zmien(
        [k](Dane& d) {
            const qsizetype przed = d.klucze.size();
            d.klucze.removeIf([&](const Dane::Klucz& x) {
                const QString n = zlozone(x.nazwa);
                return n == k || n.startsWith(k + QLatin1Char('\\'));
            });
            return d.klucze.size() != przed;
        },
        blad);
}

bool MagazynRejestru::utworzKlucz(const QString& klucz, QString* blad)
{
    const QString k = normalizujKlucz(klucz);
    return zmien(
        [k](Dane& d) {
            if (d.znajdz(k)) return false;
            d.klucze.append({k, {}});
            return true;
        },
        blad);
}

namespace {
int& glebokoscGrupy()
{
    static int g = 0;
    return g;
}
QList<void (*)()>& poGrupie()
{
    static QList<void (*)()> l;
    return l;
}
// Starts at 1: 0 is "never checked inside a group".
std::atomic<quint64> pokolenieGrupy{1};
} // namespace

ZapisGrupowy::ZapisGrupowy()
{
    QMutexLocker l(&blokada());
    if (glebokoscGrupy()++ == 0) {
        pokolenieGrupy.fetch_add(1, std::memory_order_relaxed);
        // Every wake-up of the thread's event loop is a new generation: what another process
        // wrote while the loop waited (a dialog open in the group) is seen at the next read.
        static QPointer<QAbstractEventDispatcher> polaczony;
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        if (d && polaczony != d) {
            polaczony = d;
            QObject::connect(
                d, &QAbstractEventDispatcher::awake, d, [] { pokolenieGrupy.fetch_add(1, std::memory_order_relaxed); },
                Qt::DirectConnection);
        }
    }
}

quint64 ZapisGrupowy::pokolenie() { return pokolenieGrupy.load(std::memory_order_relaxed); }

ZapisGrupowy::~ZapisGrupowy()
{
    QList<MagazynRejestru*> dozapisania;
    {
        QMutexLocker l(&blokada());
        if (--glebokoscGrupy() > 0) return;
        for (auto* m : magazyny())
            if (m->brudny_) dozapisania << m;
    }
    for (auto* m : dozapisania) {
        QString blad;
        QMutexLocker l(&blokada());
        BlokadaPlikuUstawien bp(m->plik_);
        if (!m->zapiszOdlozone(&blad)) {
            m->brudny_ = false;
            l.unlock();
            m->ostrzezOBledzieZapisu(blad);
        }
    }
    for (auto f : poGrupie()) f();
}

bool ZapisGrupowy::trwa() { return glebokoscGrupy() > 0; }

void ZapisGrupowy::zapiszZebrane()
{
    int otwarte = 0;
    {
        QMutexLocker l(&blokada());
        otwarte = glebokoscGrupy();
        glebokoscGrupy() = 0;
    }
    if (otwarte > 0) {
        ZapisGrupowy koniec; // its end writes what every group collected
    }
    QMutexLocker l(&blokada());
    glebokoscGrupy() += otwarte;
}

void ZapisGrupowy::poZakonczeniu(void (*zapisz)())
{
    QMutexLocker l(&blokada());
    if (!poGrupie().contains(zapisz)) poGrupie().append(zapisz);
}

} // namespace qor
