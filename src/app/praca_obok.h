#pragma once
// PracaObok: a job run on a thread kept off the calling thread's processor while the caller goes
// on. A new thread starts on its parent's processor, and two busy threads on one processor take as
// long as one doing both; so the job's thread may run on any allowed processor but the caller's.
// With a single processor, or when no thread can be made, the job runs at once in the constructor.
// zaczekaj() (and the destructor) waits for the job.
#include <functional>
#include <pthread.h>

namespace qor::app {

class PracaObok {
public:
    explicit PracaObok(std::function<void()> praca);
    ~PracaObok();
    PracaObok(const PracaObok&) = delete;
    PracaObok& operator=(const PracaObok&) = delete;
    void zaczekaj();
    // Whether the job runs (or ran) on a thread of its own.
    bool naWatku() const { return watek_; }

private:
    static void* uruchom(void* praca);
    std::function<void()> praca_;
    pthread_t id_{};
    bool watek_ = false;
    bool czekano_ = false;
};

} // namespace qor::app
