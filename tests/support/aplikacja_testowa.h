#pragma once
// The widget application of a test executable: created on first use and kept until the process
// ends (the common test main ends it without static destructors).
#include <QApplication>

namespace qor::test {

inline void ZapewnijAplikacje()
{
    static int argc = 1;
    static char nazwa[] = "test";
    static char* argv[] = {nazwa, nullptr};
    if (!qApp) new QApplication(argc, argv);
}

} // namespace qor::test
