// Format and SafeFormat.
#include <cmath>
#include <cstdio>

#include "persistence/blad.h"
#include "persistence/tekst.h"
#include "persistence/tekst_liczby.h"

namespace qor {
namespace {

QChar gSeparatorDziesietny(u',');
QChar gSeparatorDaty(u'.');

[[noreturn]] void bladFormatu(QStringView wzor)
{
    throw Blad(QStringLiteral("Format '%1' jest nieprawidłowy lub niezgodny z argumentem").arg(wzor));
}

QString wSzesnastkowym(qint64 v, int cyfry)
{
    // Negative values show their two's complement in 32 bits when they fit there.
    quint64 u = (v < 0 && v >= -2147483648LL) ? quint64(quint32(qint32(v))) : quint64(v);
    QString s = QString::number(u, 16).toUpper();
    if (s.size() < cyfry) s = QString(cyfry - s.size(), u'0') + s;
    return s;
}

QString zPrecyzjaCalkowita(qint64 v, int precyzja)
{
    const bool minus = v < 0;
    QString cyfry = minus ? QString::number(quint64(0) - quint64(v)) : QString::number(v);
    if (precyzja > 0 && cyfry.size() < precyzja) cyfry = QString(precyzja - cyfry.size(), u'0') + cyfry;
    return minus ? u'-' + cyfry : cyfry;
}

} // namespace

QChar SeparatorDziesietny() { return gSeparatorDziesietny; }
QChar SeparatorTysiecy() { return QChar(0x00A0); }
QChar SeparatorDaty() { return gSeparatorDaty; }
QChar SeparatorCzasu() { return QChar(u':'); }
void UstawSeparatorDziesietny(QChar c) { gSeparatorDziesietny = c; }
void UstawSeparatorDaty(QChar c) { gSeparatorDaty = c; }

namespace liczby {

Cyfry CyfryDziesietne(double v, int miejsca)
{
    // 17 significant digits of the exact binary value, then rounding half away from zero on
    // those decimal digits: 1.25 gives 1.3 and 0.125 gives 0.13 with fewer places.
    Cyfry w;
    if (!std::isfinite(v)) {
        w.specjalna = std::isnan(v) ? QStringLiteral("NAN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
        return w;
    }
    w.minus = std::signbit(v) && v != 0;
    char bufor[64];
    std::snprintf(bufor, sizeof bufor, "%.16e", std::fabs(v));
    // bufor: d.dddddddddddddddde[+-]xx
    QByteArray mantysa;
    const char* p = bufor;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantysa.append(*p);
    int wykladnik = (*p == 'e') ? std::atoi(p + 1) : 0;
    // Digits before the decimal point: wykladnik + 1.
    int przed = wykladnik + 1;
    // Keep przed + miejsca digits, rounding on the next one.
    int zostaw = przed + miejsca;
    if (zostaw < 0) {
        w.calosc = QStringLiteral("0");
        w.ulamek = QString(miejsca, u'0');
        w.minus = false;
        return w;
    }
    QByteArray d = mantysa;
    while (d.size() < zostaw + 1) d.append('0');
    bool wGore = d.at(zostaw) >= '5';
    d.truncate(zostaw);
    if (wGore) {
        int i = d.size() - 1;
        for (; i >= 0; --i) {
            if (d[i] == '9') {
                d[i] = '0';
            } else {
                d[i] = char(d[i] + 1);
                break;
            }
        }
        if (i < 0) {
            d.prepend('1');
            ++przed;
        }
    }
    if (przed <= 0) {
        d.prepend(QByteArray(-przed, '0'));
        przed = 0;
    }
    w.calosc = przed > 0 ? QString::fromLatin1(d.left(przed)) : QStringLiteral("0");
    w.ulamek = QString::fromLatin1(d.mid(przed));
    while (w.calosc.size() > 1 && w.calosc.at(0) == u'0') w.calosc.remove(0, 1);
    if (w.minus && w.calosc == QLatin1String("0") && w.ulamek.count(u'0') == w.ulamek.size()) w.minus = false;
    return w;
}

QString Stalo(double v, int miejsca, bool tysiace)
{
    const Cyfry c = CyfryDziesietne(v, miejsca);
    if (!c.specjalna.isEmpty()) return c.specjalna;
    QString calosc = c.calosc;
    if (tysiace) {
        for (qsizetype i = calosc.size() - 3; i > 0; i -= 3) calosc.insert(i, SeparatorTysiecy());
    }
    QString w = c.minus ? u'-' + calosc : calosc;
    if (miejsca > 0) w += SeparatorDziesietny() + c.ulamek;
    return w;
}

QString Naukowo(double v, int precyzja)
{
    if (!std::isfinite(v)) return CyfryDziesietne(v, 0).specjalna;
    if (precyzja < 1) precyzja = 1;
    if (precyzja > 18) precyzja = 18;
    if (v == 0)
        return QStringLiteral("0") + (precyzja > 1 ? SeparatorDziesietny() + QString(precyzja - 1, u'0') : QString()) +
               QStringLiteral("E+000");
    int wykladnik = int(std::floor(std::log10(std::fabs(v))));
    Cyfry c = CyfryDziesietne(v / std::pow(10.0, wykladnik), precyzja - 1);
    if (c.calosc.size() > 1) { // 9.99.. rounded up to 10
        ++wykladnik;
        c = CyfryDziesietne(v / std::pow(10.0, wykladnik), precyzja - 1);
    }
    QString w = (c.minus ? QStringLiteral("-") : QString()) + c.calosc;
    if (precyzja > 1) w += SeparatorDziesietny() + c.ulamek;
    w += wykladnik < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    w += QString::number(std::abs(wykladnik)).rightJustified(3, u'0');
    return w;
}

QString Ogolnie(double v, int precyzja)
{
    if (!std::isfinite(v)) return CyfryDziesietne(v, 0).specjalna;
    if (precyzja < 1 || precyzja > 18) precyzja = 15;
    if (v == 0) return QStringLiteral("0");
    const int wykladnik = int(std::floor(std::log10(std::fabs(v))));
    if (wykladnik >= precyzja || wykladnik < -5) {
        QString w = Naukowo(v, precyzja);
        // Trailing zeros of the mantissa go, the exponent keeps no padding.
        const qsizetype e = w.indexOf(u'E');
        QString m = w.left(e), x = w.mid(e + 1);
        if (m.contains(SeparatorDziesietny())) {
            while (m.endsWith(u'0')) m.chop(1);
            if (m.endsWith(SeparatorDziesietny())) m.chop(1);
        }
        const QChar znak = x.at(0);
        QString cyfry = x.mid(1);
        while (cyfry.size() > 1 && cyfry.startsWith(u'0')) cyfry.remove(0, 1);
        return m + u'E' + (znak == u'-' ? QStringLiteral("-") : QString()) + cyfry;
    }
    QString w = Stalo(v, std::max(0, precyzja - 1 - wykladnik), false);
    if (w.contains(SeparatorDziesietny())) {
        while (w.endsWith(u'0')) w.chop(1);
        if (w.endsWith(SeparatorDziesietny())) w.chop(1);
    }
    return w;
}

} // namespace liczby

namespace {

// One "%" specifier of a pattern: [index ":"] ["-"] [width] ["." precision] type.
struct Specyfikacja {
    int szerokosc = -1, precyzja = -1;
    bool doLewej = false;
    char16_t typ = 0;
};

// Reads a pattern from left to right: the literal text, then each specifier with the argument
// it takes (the next one, or the one its index names).
class CzytnikFormatu {
public:
    CzytnikFormatu(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile) : wzor_(wzor), arg_(argumenty), ile_(ile) {}

    QString formatuj()
    {
        QString w;
        w.reserve(wzor_.size() + 16);
        while (i_ < wzor_.size()) {
            if (wzor_[i_] != u'%') {
                w += tekstDoProcenta();
                continue;
            }
            ++i_;
            if (i_ >= wzor_.size()) blad();
            if (wzor_[i_] == u'%') {
                w += u'%';
                ++i_;
                continue;
            }
            const Specyfikacja sp = czytajSpecyfikacje();
            if (nastepny_ >= ile_) blad();
            w += wyrownaj(tekstArgumentu(sp, arg_[nastepny_++]), sp);
        }
        return w;
    }

private:
    [[noreturn]] void blad() const { bladFormatu(wzor_); }

    QStringView tekstDoProcenta()
    {
        const qsizetype start = i_;
        while (i_ < wzor_.size() && wzor_[i_] != u'%') ++i_;
        return wzor_.mid(start, i_ - start);
    }

    // A number or "*" (the next argument, a whole number) at `i`; false when neither.
    bool czytajLiczbe(qsizetype& i, int& wynik)
    {
        const qsizetype n = wzor_.size();
        if (i < n && wzor_[i] == u'*') {
            if (nastepny_ >= ile_ || arg_[nastepny_].rodzaj() != ArgFormatu::Rodzaj::Calkowita) blad();
            wynik = int(arg_[nastepny_++].calkowita());
            ++i;
            return true;
        }
        if (i < n && wzor_[i].isDigit() && wzor_[i].unicode() < 0x80) {
            qint64 v = 0;
            while (i < n && wzor_[i].unicode() >= u'0' && wzor_[i].unicode() <= u'9') {
                v = v * 10 + (wzor_[i].unicode() - u'0');
                if (v > 100000) blad();
                ++i;
            }
            wynik = int(v);
            return true;
        }
        return false;
    }

    // [index ":"]: a number followed by ":" moves to that argument; anything else is read again
    // as the width.
    void czytajIndeks()
    {
        qsizetype j = i_;
        const qsizetype zapas = nastepny_;
        int v = 0;
        if (czytajLiczbe(j, v) && j < wzor_.size() && wzor_[j] == u':') {
            if (v < 0) blad();
            nastepny_ = v;
            i_ = j + 1;
        } else {
            nastepny_ = zapas;
        }
    }

    Specyfikacja czytajSpecyfikacje()
    {
        Specyfikacja sp;
        czytajIndeks();
        if (i_ < wzor_.size() && wzor_[i_] == u'-') {
            sp.doLewej = true;
            ++i_;
        }
        int v = 0;
        if (czytajLiczbe(i_, v)) {
            sp.szerokosc = v;
            if (sp.szerokosc < 0) { // a negative width from "*" aligns left
                sp.doLewej = true;
                sp.szerokosc = -sp.szerokosc;
            }
        }
        if (i_ < wzor_.size() && wzor_[i_] == u'.') {
            ++i_;
            sp.precyzja = czytajLiczbe(i_, v) ? v : 0;
        }
        if (i_ >= wzor_.size()) blad();
        sp.typ = MalaLitera(wzor_[i_]).unicode();
        ++i_;
        return sp;
    }

    QString tekstArgumentu(const Specyfikacja& sp, const ArgFormatu& a) const
    {
        switch (sp.typ) {
        case u'd':
        case u'u':
        case u'x':
        case u'p': return calkowita(sp, a);
        case u'f':
        case u'n':
        case u'm':
        case u'e':
        case u'g': return zmiennoprzecinkowa(sp, a);
        case u's': {
            if (a.rodzaj() != ArgFormatu::Rodzaj::Tekst) blad();
            QString t = a.tekst();
            if (sp.precyzja >= 0 && t.size() > sp.precyzja) t.truncate(sp.precyzja);
            return t;
        }
        default: blad();
        }
    }

    QString calkowita(const Specyfikacja& sp, const ArgFormatu& a) const
    {
        if (a.rodzaj() != ArgFormatu::Rodzaj::Calkowita) blad();
        const qint64 v = a.calkowita();
        switch (sp.typ) {
        case u'd': return zPrecyzjaCalkowita(v, sp.precyzja);
        case u'u': {
            QString t = QString::number(v < 0 && v >= -2147483648LL ? quint64(quint32(qint32(v))) : quint64(v));
            if (sp.precyzja > 0 && t.size() < sp.precyzja) t = QString(sp.precyzja - t.size(), u'0') + t;
            return t;
        }
        case u'x': return wSzesnastkowym(v, sp.precyzja);
        default: return wSzesnastkowym(v, 8); // 'p'
        }
    }

    QString zmiennoprzecinkowa(const Specyfikacja& sp, const ArgFormatu& a) const
    {
        if (a.rodzaj() != ArgFormatu::Rodzaj::Zmienna) blad();
        const double v = a.zmienna();
        const int miejsca = sp.precyzja < 0 ? 2 : std::min(sp.precyzja, 18);
        switch (sp.typ) {
        case u'f': return liczby::Stalo(v, miejsca, false);
        case u'n': return liczby::Stalo(v, miejsca, true);
        case u'm': return liczby::Stalo(v, miejsca, true) + QStringLiteral(" zł");
        case u'e': return liczby::Naukowo(v, sp.precyzja < 0 ? 15 : sp.precyzja);
        default: return liczby::Ogolnie(v, sp.precyzja < 0 ? 15 : sp.precyzja); // 'g'
        }
    }

    static QString wyrownaj(QString t, const Specyfikacja& sp)
    {
        if (sp.szerokosc <= t.size()) return t;
        const QString wypelnienie(sp.szerokosc - t.size(), u' ');
        return sp.doLewej ? t + wypelnienie : wypelnienie + t;
    }

    QStringView wzor_;
    const ArgFormatu* arg_;
    qsizetype ile_;
    qsizetype i_ = 0;
    qsizetype nastepny_ = 0;
};

} // namespace

QString FormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile)
{
    return CzytnikFormatu(wzor, argumenty, ile).formatuj();
}

QString SafeFormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile)
{
    QList<ArgFormatu> kopia(argumenty, argumenty + ile);
    for (ArgFormatu& a : kopia)
        if (a.rodzaj() == ArgFormatu::Rodzaj::Tekst && a.tekst().size() > 1024) a.tekst() = Skroc(1024, a.tekst());
    try {
        return FormatZListy(wzor, kopia.constData(), kopia.size());
    } catch (const Blad& b) {
        return b.tekst() + QStringLiteral("\r\n") + wzor.toString();
    }
}

} // namespace qor
