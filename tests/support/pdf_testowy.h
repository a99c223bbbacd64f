#pragma once
// What a printed PDF holds, read by poppler's tools: the words with their boxes (pdftotext -bbox)
// and the number of pages (pdfinfo).
#include <QList>
#include <QString>

namespace qor::test {

struct Slowo {
    int strona;            // from 1
    double x0, y0, x1, y1; // points
    QString tekst;         // as printed (the XHTML escapes undone)
};

QList<Slowo> SlowaPdf(const QString& pdf);
int StronyPdf(const QString& pdf); // -1 when it cannot be read

} // namespace qor::test
