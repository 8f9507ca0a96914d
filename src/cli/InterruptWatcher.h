#pragma once

#include <atomic>
#include <stop_token>
#include <thread>

namespace kf::cli {

// Turns Ctrl+C (SIGINT) and SIGTERM into a stop request. The signals are blocked in the
// constructing thread and so in every thread started after it; one thread takes them with
// sigwait, so no work happens inside a signal handler. Construct it before any other thread.
class InterruptWatcher {
public:
    InterruptWatcher();
    ~InterruptWatcher();
    InterruptWatcher(const InterruptWatcher&) = delete;
    InterruptWatcher& operator=(const InterruptWatcher&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    bool interrupted() const { return interrupted_; }

private:
    std::stop_source source_;
    std::atomic<bool> interrupted_{false};
    std::jthread waiter_;
};

} // namespace kf::cli
