#include "app/praca_obok.h"

#include <sched.h>

namespace qor::app {

PracaObok::PracaObok(std::function<void()> praca) : praca_(std::move(praca))
{
    cpu_set_t inne;
    CPU_ZERO(&inne);
    const int ten = sched_getcpu();
    if (ten >= 0 && sched_getaffinity(0, sizeof inne, &inne) == 0) {
        CPU_CLR(ten, &inne);
        pthread_attr_t atrybuty;
        if (CPU_COUNT(&inne) > 0 && pthread_attr_init(&atrybuty) == 0) {
            if (pthread_attr_setaffinity_np(&atrybuty, sizeof inne, &inne) == 0)
                watek_ = pthread_create(&id_, &atrybuty, &PracaObok::uruchom, &praca_) == 0;
            pthread_attr_destroy(&atrybuty);
        }
    }
    if (!watek_) praca_();
}

PracaObok::~PracaObok() { zaczekaj(); }

void PracaObok::zaczekaj()
{
    if (watek_ && !czekano_) pthread_join(id_, nullptr);
    czekano_ = true;
}

void* PracaObok::uruchom(void* praca)
{
    try {
        (*static_cast<std::function<void()>*>(praca))();
    } catch (...) {
        // A job's failure leaves its result empty; it must not end the program from its thread.
    }
    return nullptr;
}

} // namespace qor::app
