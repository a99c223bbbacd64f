#pragma once
// The fuzz check of the cabinet reader (see czytniki.h for what the checks promise).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "app/cab/qorcab.h"
#include "persistence/blad.h"

namespace qor::fuzz {

// A cabinet archive: its contents read, and every entry extracted into a folder of its own;
// nothing is ever written outside that folder.
inline void CzytajCab(const QByteArray& dane, const QString& folder)
{
    const QString plik = folder + QStringLiteral("/wejscie.cab");
    const QString cel = folder + QStringLiteral("/cel");
    QDir(cel).removeRecursively();
    QDir().mkpath(cel);
    {
        QFile f(plik);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(dane);
    }
    TCABFile c;
    c.CABFile = plik;
    c.TargetPath = cel;
    try {
        c.ReadContents();
    } catch (const Blad&) {
        return;
    }
    for (const TCABFileEntry& e : c.CABFileContents) {
        if (c.Extract(e.Name) && !TCABFile::BezpiecznaNazwa(e.Name)) std::abort();
    }
    for (const QString& n : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (n != QLatin1String("wejscie.cab") && n != QLatin1String("cel")) std::abort();
    for (const QFileInfo& fi : QDir(cel).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!fi.isFile()) std::abort(); // only plain files land there
}

} // namespace qor::fuzz
