#pragma once
// The framework's rounding and money amounts.
//
// Rounding: a value whose fractional part is exactly one half in magnitude is rounded after
// adding 0.1, so 2.5 gives 3 and -2.5 gives -2; every other value goes to the nearest integer.
// All map coordinates, scale arithmetic and money roundings go through Zaokraglij.
//
// Money: a `Kwota` is a 64-bit count of ten-thousandths of the unit (1 zł = 10000), exact for
// every amount an invoice can carry. Conversions from double round with Zaokraglij.
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace qor {

inline qint64 Zaokraglij(double x)
{
    if (!std::isfinite(x)) return 0;
    // Values beyond the 64-bit range are clamped rather than left undefined.
    if (x >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (x <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    const double calosc = std::trunc(x);
    if (std::fabs(x - calosc) == 0.5) return static_cast<qint64>(std::llround(x + 0.1));
    return static_cast<qint64>(std::llround(x));
}

// The same rounding for the places that keep coordinates and sizes as int.
inline int ZaokraglijInt(double x)
{
    const qint64 w = Zaokraglij(x);
    if (w > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (w < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(w);
}

// A money amount in ten-thousandths of the unit.
using Kwota = qint64;
inline constexpr Kwota KwotaJednostka = 10000; // one złoty
inline constexpr Kwota KwotaGrosz = 100;       // one grosz (a hundredth)

inline Kwota KwotaZLiczby(double zlote) { return Zaokraglij(zlote * 10000.0); }
inline double KwotaNaLiczbe(Kwota k) { return static_cast<double>(k) / 10000.0; }
inline Kwota KwotaZGroszy(qint64 grosze) { return grosze * KwotaGrosz; }

// Whole hundredths of an amount: an exact half of a grosz goes away from zero
// (0.005 gives 0.01, -0.005 gives -0.01); the result is a count of hundredths.
inline qint64 KwotaWGroszach(Kwota k)
{
    const qint64 znak = k < 0 ? -1 : 1;
    const quint64 m = k < 0 ? quint64(0) - quint64(k) : quint64(k);
    return znak * static_cast<qint64>((m + 50) / 100);
}

// The amount rounded to whole hundredths (still in ten-thousandths).
inline Kwota ZaokraglijDoGroszy(Kwota k) { return KwotaWGroszach(k) * KwotaGrosz; }

} // namespace qor
