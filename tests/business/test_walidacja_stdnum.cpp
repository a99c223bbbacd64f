// The identifier checks against an independent implementation: python-stdnum (Debian's
// python3-stdnum, installed by scripts/install-deps.sh). Thousands of random valid numbers and
// their corruptions (a changed digit, two digits swapped, a digit too many or too few, an
// impossible date, the last digit of a 14-digit REGON) in the spellings both accept, checked in
// one run of python3; every verdict must agree.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>

#include <random>

#include "business/walidacja.h"

using namespace qor;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Reads "kind<TAB>number" lines, prints 1 or 0 for each.
constexpr const char* kSkrypt = R"PY(
import sys
from stdnum.pl import nip, pesel, regon
from stdnum import iban
out = []
for line in sys.stdin.read().split('\n'):
    if not line:
        continue
    kind, number = line.split('\t', 1)
    if kind == 'nip': ok = nip.is_valid(number)
    elif kind == 'pesel': ok = pesel.is_valid(number)
    elif kind == 'regon': ok = regon.is_valid(number)
    elif kind == 'iban': ok = iban.is_valid(number)
    elif kind == 'nrb': ok = iban.is_valid('PL' + number)
    else: raise SystemExit('unknown kind ' + kind)
    out.append('1' if ok else '0')
sys.stdout.write('\n'.join(out) + '\n')
)PY";

struct Probka {
    QString rodzaj;
    QString numer;
};

class Generator {
public:
    explicit Generator(unsigned ziarno) : los_(ziarno) {}

    int cyfra() { return int(los_() % 10); }
    int zakres(int od, int doWlacznie) { return od + int(los_() % unsigned(doWlacznie - od + 1)); }

    QString cyfry(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i) s += QChar(u'0' + cyfra());
        return s;
    }

    static int suma(const QString& s, std::initializer_list<int> wagi)
    {
        int w = 0, i = 0;
        for (int waga : wagi) w += (s[i++].unicode() - '0') * waga;
        return w;
    }

    QString nip()
    {
        // About one in eleven bodies has no check digit at all; it is kept with a 0 (invalid).
        const QString p = cyfry(9);
        const int r = suma(p, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
        return p + QChar(u'0' + r % 10);
    }

    QString pesel(bool mozliwaData)
    {
        static const int kWiek[] = {1900, 2000, 2100, 2200, 1800};
        static const int kDni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int wiek = zakres(0, 4);
        const int rok = zakres(0, 99);
        const int pelny = kWiek[wiek] + rok;
        int miesiac = zakres(1, 12);
        const bool przestepny = (pelny % 4 == 0 && pelny % 100 != 0) || pelny % 400 == 0;
        const int ile = kDni[miesiac - 1] + (miesiac == 2 && przestepny ? 1 : 0);
        int dzien = zakres(1, ile);
        if (!mozliwaData) {
            switch (zakres(0, 3)) {
            case 0: dzien = ile + 1; break; // 31 April, 29 February 2001, 32 January
            case 1: dzien = 0; break;
            case 2: miesiac = zakres(13, 19); break; // no such month in any century
            default: dzien = zakres(ile + 1, 99); break;
            }
        }
        const QString p = QStringLiteral("%1%2%3")
                              .arg(rok, 2, 10, QLatin1Char('0'))
                              .arg(miesiac + 20 * wiek, 2, 10, QLatin1Char('0'))
                              .arg(dzien, 2, 10, QLatin1Char('0')) +
                          cyfry(4);
        const int s = suma(p, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3});
        return p + QChar(u'0' + (10 - s % 10) % 10);
    }

    QString regon9()
    {
        const QString p = cyfry(8);
        return p + QChar(u'0' + (suma(p, {8, 9, 2, 3, 4, 5, 6, 7}) % 11) % 10);
    }

    QString regon14()
    {
        const QString p = regon9() + cyfry(4);
        return p + QChar(u'0' + (suma(p, {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8}) % 11) % 10);
    }

    // A national account number: check digits, 8-digit sort code, 16-digit account.
    QString nrb()
    {
        const QString bban = cyfry(24);
        const int r = Modulo97(bban + QStringLiteral("252100"));
        return QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + bban;
    }

    // One corruption of a digit string: a changed digit, two neighbours swapped, a digit added or
    // dropped.
    QString zepsuj(const QString& s)
    {
        QString w = s;
        const int i = zakres(0, int(s.size()) - 1);
        switch (zakres(0, 3)) {
        case 0: w[i] = QChar(u'0' + (w[i].unicode() - '0' + zakres(1, 9)) % 10); break;
        case 1:
            if (i + 1 < w.size()) std::swap(w[i], w[i + 1]);
            else w[i] = QChar(u'0' + (w[i].unicode() - '0' + 1) % 10);
            break;
        case 2: w.insert(i, QChar(u'0' + cyfra())); break;
        default: w.remove(i, 1); break;
        }
        return w;
    }

    // The spellings both sides accept: bare, in groups with hyphens or spaces.
    QString zapisz(const QString& s)
    {
        switch (zakres(0, 3)) {
        case 0: return s;
        case 1: {
            QString w;
            for (qsizetype i = 0; i < s.size(); ++i) w += (i && i % 3 == 0 ? QStringLiteral("-") : QString()) + s[i];
            return w;
        }
        case 2: {
            QString w;
            for (qsizetype i = 0; i < s.size(); ++i) w += (i && i % 4 == 0 ? QStringLiteral(" ") : QString()) + s[i];
            return w;
        }
        default: return QStringLiteral(" ") + s + QStringLiteral(" ");
        }
    }

private:
    std::mt19937 los_;
};

bool naszWynik(const Probka& p)
{
    if (p.rodzaj == QLatin1String("nip")) return SprawdzNIP(p.numer);
    if (p.rodzaj == QLatin1String("pesel")) return SprawdzPESEL(p.numer);
    if (p.rodzaj == QLatin1String("regon")) return SprawdzREGON(p.numer);
    return SprawdzKonto(p.numer);
}

QList<Probka> probki(unsigned ziarno)
{
    Generator g(ziarno);
    QList<Probka> w;
    auto dodaj = [&](const char* rodzaj, const QString& numer) { w.append({QString::fromLatin1(rodzaj), numer}); };
    for (int i = 0; i < 1500; ++i) {
        const QString n = g.nip();
        dodaj("nip", g.zapisz(n));
        dodaj("nip", g.zapisz(g.zepsuj(n)));
        if (i % 10 == 0) dodaj("nip", QStringLiteral("PL") + n);
        if (i % 10 == 1) dodaj("nip", n + QChar(u'0' + g.cyfra())); // 11 digits

        const QString p = g.pesel(true);
        dodaj("pesel", g.zapisz(p));
        dodaj("pesel", g.zapisz(g.zepsuj(p)));
        dodaj("pesel", g.zapisz(g.pesel(false)));

        const QString r9 = g.regon9();
        dodaj("regon", g.zapisz(r9));
        dodaj("regon", g.zapisz(g.zepsuj(r9)));
        const QString r14 = g.regon14();
        dodaj("regon", g.zapisz(r14));
        dodaj("regon", g.zapisz(g.zepsuj(r14)));
        QString zlaOstatnia = r14;
        zlaOstatnia[13] = QChar(u'0' + (r14[13].unicode() - '0' + g.zakres(1, 9)) % 10);
        dodaj("regon", zlaOstatnia);

        const QString k = g.nrb();
        const QString zepsute = g.zepsuj(k);
        if (i % 2 == 0) {
            dodaj("iban", g.zapisz(QStringLiteral("PL") + k));
            dodaj("iban", g.zapisz(QStringLiteral("PL") + zepsute));
            if (i % 6 == 0) dodaj("iban", QStringLiteral("pl") + k);
        } else {
            dodaj("nrb", g.zapisz(k));
            dodaj("nrb", g.zapisz(zepsute));
        }
    }
    return w;
}

TEST(WalidacjaWyrocznia, ZgodnaZPythonStdnum)
{
    ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(kPython))) << kPython << " is missing (scripts/install-deps.sh)";
    const unsigned ziarno = 20270103;
    const QList<Probka> lista = probki(ziarno);
    QByteArray wejscie;
    for (const Probka& p : lista) wejscie += p.rodzaj.toLatin1() + '\t' + p.numer.toUtf8() + '\n';

    QProcess python;
    python.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QString::fromLatin1(kSkrypt)});
    ASSERT_TRUE(python.waitForStarted(10000));
    python.write(wejscie);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString()
                                    << "\n(python3-stdnum comes from scripts/install-deps.sh)";
    const QList<QByteArray> werdykty = python.readAllStandardOutput().split('\n');
    ASSERT_GE(werdykty.size(), lista.size());

    int niezgodne = 0, wazne = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const bool ich = werdykty[i] == "1";
        wazne += ich;
        if (ich != naszWynik(lista[i])) {
            if (++niezgodne <= 20)
                ADD_FAILURE() << lista[i].rodzaj.toStdString() << " \"" << lista[i].numer.toStdString() << "\": stdnum " << ich << ", here "
                              << !ich;
        }
    }
    EXPECT_EQ(niezgodne, 0) << "of " << lista.size() << " numbers (seed " << ziarno << ")";
    // Both sides of the comparison are well represented.
    EXPECT_GT(wazne, lista.size() / 4);
    EXPECT_LT(wazne, lista.size() * 3 / 4);
}

} // namespace
