#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace kf {

// The monotonic clock and timers the strip's pre-render pass waits on; tests give a clock they
// move by hand.
class StripClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~StripClock() = default;
    virtual TimePoint now() const = 0;
    // Calls `callback` on `context`'s thread once `delay` has passed, unless `context` is gone.
    virtual void callAfter(std::chrono::milliseconds delay, QObject* context,
                           std::function<void()> callback) = 0;

    // The steady clock and Qt's timers.
    static std::shared_ptr<StripClock> system();
};

} // namespace kf
