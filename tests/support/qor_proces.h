#pragma once
// Runs a built program of the project (by default the qor tool) as a separate process, with every
// path under a temporary root, the C locale and off-screen drawing, and collects what it printed.
#include <QMap>
#include <QString>
#include <QStringList>

namespace qor::test {

struct WynikProgramu {
    int kod = -1; // exit status; -1 when it did not finish in time, -2 when it crashed
    QString wyjscie, bledy;
};

// `srodowisko` adds or overrides environment variables of the child.
WynikProgramu UruchomQor(const QStringList& argumenty, const QMap<QString, QString>& srodowisko = {});
WynikProgramu UruchomProgram(const QString& program, const QStringList& argumenty, const QMap<QString, QString>& srodowisko = {},
                             int limitMs = 30000);
bool JestQor();

} // namespace qor::test
