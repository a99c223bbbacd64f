// Main of every test executable. The process ends with _Exit after the tests, without running
// static destructors: a Qt application object kept in a function-local static would otherwise be
// destroyed after Qt's own globals and crash the finished test run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(rc);
}
