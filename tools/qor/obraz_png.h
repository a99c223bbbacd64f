#pragma once
// Pictures the qor commands write: encoded in memory, then written whole by the program's
// whole-file writer, so a failed write (a full disk, a device in the way) leaves the old file and
// is reported.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include "persistence/zapis.h"

namespace qor::narzedzie {

inline bool ZapiszPng(const QImage& obraz, const QString& plik, QString* blad)
{
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    QImageWriter pisarz(&bufor, "PNG");
    if (!pisarz.write(obraz)) {
        if (blad) *blad = pisarz.errorString();
        return false;
    }
    return ZapiszCalyPlik(plik, dane, blad);
}

} // namespace qor::narzedzie
