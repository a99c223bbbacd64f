// Main of every test executable. The process ends with _Exit after the tests, without running
// static destructors: a Qt application object kept in a function-local static would otherwise be
// destroyed after Qt's own globals and crash the finished test run.
//
// In the sanitizer build the leak check, which normally runs at exit, runs here before _Exit: a
// leak fails the test run like a failed test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define OKREVIA_SPRAWDZ_WYCIEKI 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OKREVIA_SPRAWDZ_WYCIEKI 1
#endif
#endif
#ifdef OKREVIA_SPRAWDZ_WYCIEKI
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef OKREVIA_SPRAWDZ_WYCIEKI
    if (__lsan_do_recoverable_leak_check() != 0 && rc == 0) rc = 1;
    std::fflush(stderr);
#endif
    std::_Exit(rc);
}
