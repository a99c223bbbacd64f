#pragma once
// Checksums of Polish identifiers and bank account numbers.
//
// Every routine first reduces its input to the decimal digits it contains (hyphens, spaces and
// any other characters are dropped). A NIP has exactly 10 digits, a PESEL exactly 11 with a real
// date of birth, a REGON 9 or 14 (both check digits of a 14-digit one count); other lengths give
// false. The sort code and the 13-digit code check their leading digits only.
#include <QString>

namespace qor {

bool SprawdzNIP(const QString& tekst);   // tax number: 10 digits, weights 6 5 7 2 3 4 5 6 7, sum mod 11 (10: invalid)
bool SprawdzPESEL(const QString& tekst); // personal number: 11 digits, weights 1 3 7 9 ..., (10 - sum mod 10) mod 10, a real date
bool SprawdzREGON(const QString& tekst); // statistical number: 9 or 14 digits, weights 8 9 2 3 4 5 6 7 (and 2 4 8 5 0 9 7 3 6 1 2 4 8),
                                         // (sum mod 11) mod 10
bool SprawdzNumerBanku(const QString& tekst); // bank sort code: 8 digits, weights 7 1 3 9 7 11 3, sum mod 10
bool SprawdzEAN13(const QString& tekst);      // 13-digit code: weights 1 3 1 3 ..., (10 - sum mod 10) mod 10
// The check digit of a 13-digit code from its first 12 digits; 0 when fewer than 12 digits are given.
int CyfraKontrolnaEAN13(const QString& tekst);
// "NIP OK" or "Błędny NIP!".
QString OpisNIP(const QString& tekst);

// The digits of an account for the mod-97 check: the first four characters moved to the end,
// capital letters A..Z replaced by 10..35, digits kept, every other character dropped.
QString CyfryIBAN(const QString& tekst);
// The remainder mod 97 of a number written in decimal digits (any length), computed 8 digits at a
// time. An empty text gives 0.
int Modulo97(const QString& cyfry);
// Whether the text is a well-formed account: a full number with the country letters ("PL61 1090
// ...", also "pl61 ...") or a national number starting with its check digits, with any spaces and
// hyphens. Only letters and digits count, so a separator never shifts the check. A Polish number
// has exactly 26 digits.
bool SprawdzKonto(const QString& konto);
// The national account number (check digits, bank sort code, account) built from
// "SORTCODE-ACCOUNT"; the account is padded with zeros to 16 digits. With `zLiterami` the result is
// "PL CC BBBB BBBB AAAA AAAA AAAA AAAA", without it "CC BBBBBBBB AAAAAAAAAAAAAAAA".
QString NumerNRB(const QString& tekst, bool zLiterami);

} // namespace qor
