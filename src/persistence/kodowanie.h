#pragma once
// Windows-1250, the code page of every text in the program's files.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qor::cp1250 {

QString dekoduj(const QByteArray& dane);
QString dekoduj(const char* dane, qsizetype n);
// Decodes n bytes onto the end of `wynik`.
void dopisz(QString& wynik, const char* dane, qsizetype n);
// Characters outside the code page become '?' (and *straty is set when given).
QByteArray koduj(QStringView tekst, bool* straty = nullptr);
// The same straight into `cel` (n bytes); returns true when some character became '?'.
bool koduj(const QChar* tekst, qsizetype n, char* cel);
// Encodes up to n characters into `cel`, stopping before the first NUL; returns how many.
qsizetype kodujDoNul(const QChar* tekst, qsizetype n, char* cel);
bool daSieZakodowac(QChar c);

} // namespace qor::cp1250
