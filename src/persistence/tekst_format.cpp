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
    if (s.size() < cyfry)
        s = QString(cyfry - s.size(), u'0') + s;
    return s;
}

QString zPrecyzjaCalkowita(qint64 v, int precyzja)
{
    const bool minus = v < 0;
    QString cyfry = minus ? QString::number(quint64(0) - quint64(v)) : QString::number(v);
    if (precyzja > 0 && cyfry.size() < precyzja)
        cyfry = QString(precyzja - cyfry.size(), u'0') + cyfry;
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
        if (*p >= '0' && *p <= '9')
            mantysa.append(*p);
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
    while (d.size() < zostaw + 1)
        d.append('0');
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
    while (w.calosc.size() > 1 && w.calosc.at(0) == u'0')
        w.calosc.remove(0, 1);
    if (w.minus && w.calosc == QLatin1String("0") && w.ulamek.count(u'0') == w.ulamek.size())
        w.minus = false;
    return w;
}

QString Stalo(double v, int miejsca, bool tysiace)
{
    const Cyfry c = CyfryDziesietne(v, miejsca);
    if (!c.specjalna.isEmpty())
        return c.specjalna;
    QString calosc = c.calosc;
    if (tysiace) {
        for (qsizetype i = calosc.size() - 3; i > 0; i -= 3)
            calosc.insert(i, SeparatorTysiecy());
    }
    QString w = c.minus ? u'-' + calosc : calosc;
    if (miejsca > 0)
        w += SeparatorDziesietny() + c.ulamek;
    return w;
}

QString Naukowo(double v, int precyzja)
{
    if (!std::isfinite(v))
        return CyfryDziesietne(v, 0).specjalna;
    if (precyzja < 1)
        precyzja = 1;
    if (precyzja > 18)
        precyzja = 18;
    if (v == 0)
        return QStringLiteral("0") + (precyzja > 1 ? SeparatorDziesietny() + QString(precyzja - 1, u'0') : QString()) + QStringLiteral("E+000");
    int wykladnik = int(std::floor(std::log10(std::fabs(v))));
    Cyfry c = CyfryDziesietne(v / std::pow(10.0, wykladnik), precyzja - 1);
    if (c.calosc.size() > 1) { // 9.99.. rounded up to 10
        ++wykladnik;
        c = CyfryDziesietne(v / std::pow(10.0, wykladnik), precyzja - 1);
    }
    QString w = (c.minus ? QStringLiteral("-") : QString()) + c.calosc;
    if (precyzja > 1)
        w += SeparatorDziesietny() + c.ulamek;
    w += wykladnik < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    w += QString::number(std::abs(wykladnik)).rightJustified(3, u'0');
    return w;
}

QString Ogolnie(double v, int precyzja)
{
    if (!std::isfinite(v))
        return CyfryDziesietne(v, 0).specjalna;
    if (precyzja < 1 || precyzja > 18)
        precyzja = 15;
    if (v == 0)
        return QStringLiteral("0");
    const int wykladnik = int(std::floor(std::log10(std::fabs(v))));
    if (wykladnik >= precyzja || wykladnik < -5) {
        QString w = Naukowo(v, precyzja);
        // Trailing zeros of the mantissa go, the exponent keeps no padding.
        const qsizetype e = w.indexOf(u'E');
        QString m = w.left(e), x = w.mid(e + 1);
        if (m.contains(SeparatorDziesietny())) {
            while (m.endsWith(u'0'))
                m.chop(1);
            if (m.endsWith(SeparatorDziesietny()))
                m.chop(1);
        }
        const QChar znak = x.at(0);
        QString cyfry = x.mid(1);
        while (cyfry.size() > 1 && cyfry.startsWith(u'0'))
            cyfry.remove(0, 1);
        return m + u'E' + (znak == u'-' ? QStringLiteral("-") : QString()) + cyfry;
    }
    QString w = Stalo(v, std::max(0, precyzja - 1 - wykladnik), false);
    if (w.contains(SeparatorDziesietny())) {
        while (w.endsWith(u'0'))
            w.chop(1);
        if (w.endsWith(SeparatorDziesietny()))
            w.chop(1);
    }
    return w;
}

} // namespace liczby

QString FormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile)
{
    QString w;
    w.reserve(wzor.size() + 16);
    qsizetype nastepny = 0;
    const qsizetype n = wzor.size();
    auto liczba = [&](qsizetype& i, int& wynik) -> bool {
        // A number or "*" at position i; false when neither.
        if (i < n && wzor[i] == u'*') {
            if (nastepny >= ile || argumenty[nastepny].rodzaj() != ArgFormatu::Rodzaj::Calkowita)
                bladFormatu(wzor);
            wynik = int(argumenty[nastepny++].calkowita());
            ++i;
            return true;
        }
        if (i < n && wzor[i].isDigit() && wzor[i].unicode() < 0x80) {
            qint64 v = 0;
            while (i < n && wzor[i].unicode() >= u'0' && wzor[i].unicode() <= u'9') {
                v = v * 10 + (wzor[i].unicode() - u'0');
                if (v > 100000)
                    bladFormatu(wzor);
                ++i;
            }
            wynik = int(v);
            return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = wzor[i];
        if (c != u'%') {
            const qsizetype start = i;
            while (i < n && wzor[i] != u'%')
                ++i;
            w += wzor.mid(start, i - start);
            continue;
        }
        ++i;
        if (i >= n)
            bladFormatu(wzor);
        if (wzor[i] == u'%') {
            w += u'%';
            ++i;
            continue;
        }
        // [index ":"]
        int szerokosc = -1, precyzja = -1;
        bool doLewej = false;
        {
            qsizetype j = i;
            const qsizetype zapas = nastepny;
            int v = 0;
            if (liczba(j, v) && j < n && wzor[j] == u':') {
                if (v < 0)
                    bladFormatu(wzor);
                nastepny = v;
                i = j + 1;
            } else {
                nastepny = zapas; // not an index: read again below as the width
            }
        }
        if (i < n && wzor[i] == u'-') {
            doLewej = true;
            ++i;
        }
        {
            int v = 0;
            if (liczba(i, v)) {
                szerokosc = v;
                if (szerokosc < 0) {
                    doLewej = true;
                    szerokosc = -szerokosc;
                }
            }
        }
        if (i < n && wzor[i] == u'.') {
            ++i;
            int v = 0;
            if (liczba(i, v))
                precyzja = v;
            else
                precyzja = 0;
        }
        if (i >= n)
            bladFormatu(wzor);
        const char16_t typ = MalaLitera(wzor[i]).unicode();
        ++i;
        if (nastepny >= ile)
            bladFormatu(wzor);
        const ArgFormatu& a = argumenty[nastepny++];
        QString kawalek;
        switch (typ) {
        case u'd':
            if (a.rodzaj() != ArgFormatu::Rodzaj::Calkowita)
                bladFormatu(wzor);
            kawalek = zPrecyzjaCalkowita(a.calkowita(), precyzja);
            break;
        case u'u':
            if (a.rodzaj() != ArgFormatu::Rodzaj::Calkowita)
                bladFormatu(wzor);
            {
                const qint64 v = a.calkowita();
                kawalek = QString::number(v < 0 && v >= -2147483648LL ? quint64(quint32(qint32(v))) : quint64(v));
                if (precyzja > 0 && kawalek.size() < precyzja)
                    kawalek = QString(precyzja - kawalek.size(), u'0') + kawalek;
            }
            break;
        case u'x':
            if (a.rodzaj() != ArgFormatu::Rodzaj::Calkowita)
                bladFormatu(wzor);
            kawalek = wSzesnastkowym(a.calkowita(), precyzja);
            break;
        case u'p':
            if (a.rodzaj() != ArgFormatu::Rodzaj::Calkowita)
                bladFormatu(wzor);
            kawalek = wSzesnastkowym(a.calkowita(), 8);
            break;
        case u'f':
        case u'n':
        case u'm':
        case u'e':
        case u'g': {
            if (a.rodzaj() != ArgFormatu::Rodzaj::Zmienna)
                bladFormatu(wzor);
            const double v = a.zmienna();
            if (typ == u'f')
                kawalek = liczby::Stalo(v, precyzja < 0 ? 2 : std::min(precyzja, 18), false);
            else if (typ == u'n')
                kawalek = liczby::Stalo(v, precyzja < 0 ? 2 : std::min(precyzja, 18), true);
            else if (typ == u'm')
                kawalek = liczby::Stalo(v, precyzja < 0 ? 2 : std::min(precyzja, 18), true) + QStringLiteral(" zł");
            else if (typ == u'e')
                kawalek = liczby::Naukowo(v, precyzja < 0 ? 15 : precyzja);
            else
                kawalek = liczby::Ogolnie(v, precyzja < 0 ? 15 : precyzja);
            break;
        }
        case u's':
            if (a.rodzaj() != ArgFormatu::Rodzaj::Tekst)
                bladFormatu(wzor);
            kawalek = a.tekst();
            if (precyzja >= 0 && kawalek.size() > precyzja)
                kawalek.truncate(precyzja);
            break;
        default:
            bladFormatu(wzor);
        }
        if (szerokosc > kawalek.size()) {
            const QString wypelnienie(szerokosc - kawalek.size(), u' ');
            kawalek = doLewej ? kawalek + wypelnienie : wypelnienie + kawalek;
        }
        w += kawalek;
    }
    return w;
}

QString SafeFormatZListy(QStringView wzor, const ArgFormatu* argumenty, qsizetype ile)
{
    QList<ArgFormatu> kopia(argumenty, argumenty + ile);
    for (ArgFormatu& a : kopia)
        if (a.rodzaj() == ArgFormatu::Rodzaj::Tekst && a.tekst().size() > 1024)
            a.tekst() = Skroc(1024, a.tekst());
    try {
        return FormatZListy(wzor, kopia.constData(), kopia.size());
    } catch (const Blad& b) {
        return b.tekst() + QStringLiteral("\r\n") + wzor.toString();
    }
}

} // namespace qor
