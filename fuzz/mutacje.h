#pragma once
// The deterministic mutations the test suite replays for every reader of outside bytes: the
// seed itself, every prefix of it, and for each of its first 600 positions the bytes 00, FF, 7F,
// 80 and the flipped lowest bit there, and a few long-count patterns inserted there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace qor::fuzz {

inline QList<QByteArray> Ziarna(const QString& folder)
{
    QList<QByteArray> w;
    const QDir d(folder);
    for (const QString& n : d.entryList(QDir::Files, QDir::Name)) {
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly)) w << f.readAll();
    }
    return w;
}

template <class F>
void Mutacje(const QByteArray& z, F&& f, qsizetype zasiegMax = 600)
{
    f(z);
    for (qsizetype n = 0; n < z.size(); ++n) f(z.left(n));
    const qsizetype zasieg = qMin(z.size(), zasiegMax);
    const QByteArray wstawki[] = {QByteArray::fromHex("FFFFFFFFFF7F"),
                                  QByteArray::fromHex("FF7F"),
                                  QByteArray::fromHex("FFFFFF7F"),
                                  QByteArray::fromHex("0080"),
                                  QByteArray("\r\n"),
                                  QByteArray("\""),
                                  QByteArray("\\x"),
                                  QByteArray("[")};
    for (qsizetype i = 0; i < zasieg; ++i) {
        for (char b : {char(0x00), char(0xFF), char(0x7F), char(0x80)}) {
            QByteArray m = z;
            m[i] = b;
            f(m);
        }
        QByteArray x = z;
        x[i] = char(x[i] ^ 0x01);
        f(x);
        for (const QByteArray& w : wstawki) f(QByteArray(z).insert(i, w));
    }
}

} // namespace qor::fuzz
