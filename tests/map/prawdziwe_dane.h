#pragma once
// The county data the build generated, put into the program folder of the test environment and
// read the way the program reads it. False when the build has not generated it.
#include <QDir>
#include <QFile>

#include "map/model/powiaty.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"

namespace qor::test {

inline bool WczytajPrawdziweDane()
{
    const QString dane = QStringLiteral(OKREVIA_BIN_DIR "/woj1999.dat");
    if (!QFile::exists(dane)) return false;
    const QString folder = srodowisko().folderProgramu();
    QDir().mkpath(folder);
    QFile::copy(dane, QDir(folder).filePath(QStringLiteral("woj1999.dat")));
    RejestrujTypyPowiatow();
    WczytajWojewodztwa();
    return true;
}

// For a suite of window tests: the given folder (alive to the end of the run) becomes the root and
// the program folder, and the county data is read there once, every message answered silently.
inline void WczytajPrawdziweDaneDlaZestawu(const QString& folder)
{
    srodowisko().ustawKorzen(folder);
    srodowisko().ustawFolderProgramu(folder);
    OdpowiadaczSkryptowy cichy;
    ustawOdpowiadacz(&cichy);
    WczytajPrawdziweDane();
    ustawOdpowiadacz(nullptr);
}

} // namespace qor::test
