#pragma once
// A full disk in miniature: while the object lives, files this process writes cannot grow beyond
// `bajty` (a write past the limit fails with EFBIG instead of raising SIGXFSZ). Works for every
// user, root included, unlike a read-only folder.
#include <csignal>
#include <sys/resource.h>

namespace qor::test {

class LimitRozmiaruPliku {
public:
    explicit LimitRozmiaruPliku(rlim_t bajty)
    {
        poprzedniSygnal_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = ::getrlimit(RLIMIT_FSIZE, &poprzedni_) == 0;
        rlimit nowy = poprzedni_;
        nowy.rlim_cur = bajty;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &nowy) == 0;
    }
    ~LimitRozmiaruPliku()
    {
        ::setrlimit(RLIMIT_FSIZE, &poprzedni_);
        std::signal(SIGXFSZ, poprzedniSygnal_);
    }
    LimitRozmiaruPliku(const LimitRozmiaruPliku&) = delete;
    LimitRozmiaruPliku& operator=(const LimitRozmiaruPliku&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit poprzedni_{};
    void (*poprzedniSygnal_)(int) = nullptr;
    bool ok_ = false;
};

} // namespace qor::test
