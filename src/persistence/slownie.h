#pragma once
// Numbers, money amounts, dates and durations in Polish words, as invoices, transfer forms and
// messages print them.
//
// Dates are the program's date-times: doubles counting days from 30 December 1899 with the time
// of day as the fraction (persistence/zegar.h converts them); the date 0 means "no date" and
// gives "-". "Today" is qor::Zegar's.
#include <QDateTime>
#include <QString>
#include <QStringView>

#include "persistence/zaokraglenie.h"

namespace qor {

// Words addressed by number: 38000.. cardinal, 39000.. ordinal, 40100.. hundreds ordinal,
// 41010.. weekdays and 41020.. months in the genitive; any other key gives "".
QString SlowoZTabeli(int klucz);

// The Polish form of a counted noun: the singular for 1; the nominative plural when the last
// digit is 2, 3 or 4 and the last two digits are not 12, 13 or 14; otherwise the genitive
// plural (5 dni, 22 dni... 112 tysięcy, 122 tysiące). The sign of the count does not matter.
QString FormaLiczebnika(qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz);
// SafeFormat of the format with the count as a number (%d) and the noun (%s);
// "--- błąd ---" when the formatting fails.
QString FormaMnoga(QStringView format, qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz);
// The same with the count in words (LiczbaSlownie, %s).
QString FormaMnogaSlownie(QStringView format, qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz);

// "dwa tysiące sto pięć"; "### za dużo! ;) ###" beyond ±999999999. A number ending in 000
// keeps the space after its last group ("dwa tysiące ").
QString LiczbaSlownie(qint64 n);
// "minus dwa 50/100": whole units in words and the hundredths (rounded, a half going up).
QString KwotaSlownie(Kwota kwota);

// Date patterns: d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz,
// t tt, c, am/pm a/p ampm, "/" (date separator), ":" (time separator), '...' and "..." literals,
// and the program's own codes: "mmmmm" the month's genitive name ("1 maja 2024"), "%r"/"%R" the
// month in Roman numerals (lower/upper case), "#" a double quote and "`" an apostrophe in the
// result. Day and month names are Polish whatever the machine's locale.
// A code beyond position 255 of the pattern or a result longer than 255 characters throws
// qor::Blad("Range check error").
QString FormatujDate(QStringView wzor, double data);
QString FormatujDate(QStringView wzor, const QDateTime& data); // an invalid QDateTime is the date 0

QString DataDluga(double data);        // "środa, 1 maja 2024"
QString DataKrotka(double data);       // "1 maja 2024"
QString DataLiczbowa(double data);     // "1.05.2024"
QString DataDlugaZCzasem(double data); // "środa, 1 maja 2024, 9:05"

// Roman numerals for 1..3998, the decimal number otherwise.
QString LiczbaRzymska(int n);

// "dzisiaj", "jutro", "tydzień temu", "za 3 miesiące", ... against today.
QString DataWzgledna(double data);
// "1 godz. 5 min. 3 sek.", "0,47 sek." for a span in days.
QString CzasTrwania(double okres);
// A document number from a prefix pattern, the number and a suffix pattern, the patterns filled
// with the document's date ("\"FV/\"", "12", "\"/\"yyyy" -> "FV/12/2024"); only d, m, y, quoted
// literals and the program's own codes are read in the patterns, every other letter is literal.
QString NumerDokumentu(QStringView prefiks, QStringView numer, QStringView sufiks, double data);

} // namespace qor
