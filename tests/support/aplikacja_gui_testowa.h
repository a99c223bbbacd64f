#pragma once
// The GUI application (no widgets) of a test executable: created on first use and kept until the
// process ends (the common test main ends it without static destructors).
#include <QGuiApplication>

namespace qor::test {

inline void ZapewnijAplikacjeGui()
{
    static int argc = 1;
    static char nazwa[] = "test";
    static char* argv[] = {nazwa, nullptr};
    if (!qApp) new QGuiApplication(argc, argv);
}

} // namespace qor::test
