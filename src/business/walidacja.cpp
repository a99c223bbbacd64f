#include "business/walidacja.h"

#include <QVarLengthArray>

#include <initializer_list>

namespace qor {
namespace {

QVarLengthArray<int, 32> cyfry(const QString& t)
{
    QVarLengthArray<int, 32> w;
    for (QChar c : t)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) w.append(c.unicode() - '0');
    return w;
}

// Weighted sum of the leading digits; false when there are fewer than weights + 1 digits.
bool suma(const QString& t, std::initializer_list<int> wagi, int& s, int& kontrolna)
{
    const auto c = cyfry(t);
    if (c.size() < qsizetype(wagi.size()) + 1) return false;
    s = 0;
    int i = 0;
    for (int w : wagi) s += c[i++] * w;
    kontrolna = c[i];
    return true;
}

// Letters to their two-digit codes, digits kept, everything else dropped.
QString zamienLitery(QStringView t)
{
    QString w;
    w.reserve(t.size() * 2);
    for (QChar c : t) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) w += QString::number(c.unicode() - 'A' + 10);
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) w += c;
    }
    return w;
}

} // namespace

bool SprawdzNIP(const QString& t)
{
    // Exactly ten digits (separators and letters such as a "PL" in front are dropped). A weighted
    // sum of 10 mod 11 has no check digit: such a number was never issued.
    int s, k;
    return cyfry(t).size() == 10 && suma(t, {6, 5, 7, 2, 3, 4, 5, 6, 7}, s, k) && s % 11 != 10 && s % 11 == k;
}

namespace {

// The birth date held by the first six digits of a personal number: the month carries the
// century (+80 for the 1800s, +20 for the 2000s, +40 for the 2100s, +60 for the 2200s).
bool DataPESEL(const QVarLengthArray<int, 32>& c)
{
    static constexpr int kWiek[] = {1900, 2000, 2100, 2200, 1800};
    const int miesiacZapisany = c[2] * 10 + c[3];
    const int rok = kWiek[miesiacZapisany / 20] + c[0] * 10 + c[1];
    const int miesiac = miesiacZapisany % 20;
    const int dzien = c[4] * 10 + c[5];
    if (miesiac < 1 || miesiac > 12 || dzien < 1) return false;
    static constexpr int kDni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool przestepny = (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0;
    return dzien <= kDni[miesiac - 1] + (miesiac == 2 && przestepny ? 1 : 0);
}

} // namespace

bool SprawdzPESEL(const QString& t)
{
    // Exactly eleven digits whose first six are a real date of birth.
    const auto c = cyfry(t);
    int s, k;
    return c.size() == 11 && DataPESEL(c) && suma(t, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}, s, k) && (10 - s % 10) % 10 == k;
}

bool SprawdzREGON(const QString& t)
{
    // Nine digits, or fourteen (a local unit): then the nine-digit number it starts with and the
    // fourteenth digit over all thirteen before it are both checked.
    const auto c = cyfry(t);
    if (c.size() != 9 && c.size() != 14) return false;
    int s, k;
    if (!suma(t, {8, 9, 2, 3, 4, 5, 6, 7}, s, k) || (s % 11) % 10 != k) return false;
    if (c.size() == 9) return true;
    return suma(t, {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8}, s, k) && (s % 11) % 10 == k;
}

bool SprawdzNumerBanku(const QString& t)
{
    int s, k;
    return suma(t, {7, 1, 3, 9, 7, 11, 3}, s, k) && s % 10 == k;
}

bool SprawdzEAN13(const QString& t)
{
    int s, k;
    return suma(t, {1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3}, s, k) && (10 - s % 10) % 10 == k;
}

int CyfraKontrolnaEAN13(const QString& t)
{
    const auto c = cyfry(t);
    if (c.size() < 12) return 0;
    int s = 0;
    for (int i = 0; i < 12; ++i) s += c[i] * (i % 2 == 0 ? 1 : 3);
    return (10 - s % 10) % 10;
}

QString OpisNIP(const QString& t) { return SprawdzNIP(t) ? QStringLiteral("NIP OK") : QStringLiteral("Błędny NIP!"); }

QString CyfryIBAN(const QString& t)
{
    const QString obrocony = t.mid(4) + t.left(4);
    return zamienLitery(obrocony);
}

int Modulo97(const QString& cyfryTekst)
{
    QStringView reszta(cyfryTekst);
    QString r;
    while (!reszta.isEmpty()) {
        const qsizetype bierz = std::min<qsizetype>(8 - r.size(), reszta.size());
        const QString kawalek = r + reszta.left(bierz).toString();
        reszta = reszta.mid(bierz);
        bool ok = false;
        const qlonglong n = kawalek.toLongLong(&ok);
        r = QString::number(ok ? n % 97 : 0);
    }
    return r.isEmpty() ? 0 : r.toInt();
}

bool SprawdzKonto(const QString& konto)
{
    // Only letters and digits take part: spaces, hyphens and other separators typed anywhere,
    // also inside the first four characters, must not move digits into the rotation of the check.
    QString zwarty;
    zwarty.reserve(konto.size());
    for (QChar c : konto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) zwarty += c;
    // A number written with its country letters ("PL61 ..."): the check of the full number.
    auto litera = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    // A Polish number has 26 digits behind its letters; another country's is checked by mod 97 only.
    auto polski = [](const QString& z) {
        if (z.size() != 28) return false;
        for (qsizetype i = 2; i < z.size(); ++i)
            if (z[i] < u'0' || z[i] > u'9') return false;
        return true;
    };
    if (zwarty.size() >= 2 && litera(zwarty[0]) && litera(zwarty[1])) {
        if (zwarty.startsWith(QLatin1String("PL")) && !polski(zwarty)) return false;
        return Modulo97(CyfryIBAN(zwarty)) == 1;
    }
    // A national number: the country letters go in front. Lower-case letters (a "pl" written by
    // hand) are dropped so that the number behind them is checked. A text of digits is checked
    // only this way, so its own check digits decide (never four digits rotated as if they were
    // country letters).
    QString bezMalych;
    bezMalych.reserve(zwarty.size());
    for (QChar c : zwarty)
        if (!(c >= u'a' && c <= u'z')) bezMalych += c;
    const QString zKrajem = QStringLiteral("PL") + bezMalych;
    return polski(zKrajem) && Modulo97(CyfryIBAN(zKrajem)) == 1;
}

QString NumerNRB(const QString& tekst, bool zLiterami)
{
    const qsizetype myslnik = tekst.indexOf(QLatin1Char('-'));
    const QString bank = myslnik < 0 ? tekst : tekst.left(myslnik);
    QString konto;
    if (myslnik >= 0) {
        const qsizetype nastepny = tekst.indexOf(QLatin1Char('-'), myslnik + 1);
        konto = nastepny < 0 ? tekst.mid(myslnik + 1) : tekst.mid(myslnik + 1, nastepny - myslnik - 1);
    }
    konto = konto.rightJustified(16, QLatin1Char('0'));
    const QString baza = bank + QLatin1Char('-') + konto;
    QString cyfryBazy = zamienLitery(QString(baza + QStringLiteral("PL00")));
    if (cyfryBazy.size() > 30) cyfryBazy.truncate(30);
    const int kontrolna = 98 - Modulo97(cyfryBazy);
    QString wynik = QStringLiteral("%1 ").arg(kontrolna, 2, 10, QLatin1Char('0'));
    for (QChar c : baza)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) wynik += c;
    if (zLiterami) {
        wynik.prepend(QStringLiteral("PL "));
        for (int poz : {11, 16, 21, 26, 31, 36, 41, 46})
            if (wynik.size() >= poz) wynik.insert(poz - 1, QLatin1Char(' '));
    } else if (wynik.size() >= 12) {
        wynik.insert(11, QLatin1Char(' '));
    }
    return wynik;
}

} // namespace qor
