// A small program for the running-programs tests: says "gotowy" and waits until its standard
// input ends.
#include <cstdio>

int main()
{
    std::printf("gotowy\n");
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF) {
    }
    return 0;
}
