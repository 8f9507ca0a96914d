/*
 * A process-wide clock on std::chrono::steady_clock, with callbacks through single-shot QTimers.
 */
#include "StripClock.h"

#include <QPointer>
#include <QTimer>

namespace kf {

namespace {

class SystemStripClock final : public StripClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    void callAfter(std::chrono::milliseconds delay, QObject* context,
                   std::function<void()> callback) override {
        // A negative delay becomes 0. Qt skips the callback if the context is destroyed first.
        QTimer::singleShot(std::max(delay, std::chrono::milliseconds(0)), Qt::PreciseTimer, context,
                           std::move(callback));
    }
};

} // namespace

std::shared_ptr<StripClock> StripClock::system() {
    // Created once on the first call; every caller shares it.
    static const auto clock = std::make_shared<SystemStripClock>();
    return clock;
}

} // namespace kf
