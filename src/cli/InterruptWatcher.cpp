/*
 * Blocks SIGINT, SIGTERM and SIGUSR1 in the constructing thread, and one waiter thread takes them
 * with sigwait. SIGINT or SIGTERM sets interrupted_ and requests a stop on source_; SIGUSR1 only
 * wakes the loop.
 */
#include "InterruptWatcher.h"

#include <csignal>
#include <pthread.h>

namespace kf::cli {

namespace {
sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1); // wakes the waiter at shutdown
    return set;
}
} // namespace

InterruptWatcher::InterruptWatcher() {
    const sigset_t set = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::jthread([this, set](std::stop_token shutdown) {
        while (!shutdown.stop_requested()) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0 || signal == SIGUSR1)
                continue;
            interrupted_ = true;
            source_.request_stop();
        }
    });
}

InterruptWatcher::~InterruptWatcher() {
    // The stop is requested before SIGUSR1 wakes the waiter, so its loop ends instead of waiting
    // again; the jthread member then joins it.
    waiter_.request_stop();
    pthread_kill(waiter_.native_handle(), SIGUSR1);
}

} // namespace kf::cli
