/*
 * Keeps the hand-captured instants sorted and free of repeats. Each edit copies the list, changes
 * the copy and hands it to setManualTimes, which stores it and signals only when storeIfChanged
 * reports a change.
 */
#include "state/CapturedTimes.h"

#include "state/StoreIfChanged.h"

#include <algorithm>
#include <utility>

namespace kf {

void CapturedTimes::addManualTime(MediaTime time) {
    if (!time.isNumeric())
        return;
    if (std::find(manualTimes_.begin(), manualTimes_.end(), time) != manualTimes_.end())
        return;
    std::vector<MediaTime> times = manualTimes_;
    const double seconds = time.seconds();
    // Inserting before the first later instant keeps the list ascending: with 1 s and 3 s stored,
    // 2 s lands between them.
    const auto later = std::find_if(times.begin(), times.end(),
                                    [&](const MediaTime& t) { return t.seconds() > seconds; });
    times.insert(later, time);
    setManualTimes(std::move(times));
}

void CapturedTimes::removeManualTime(qsizetype index) {
    if (index < 0 || index >= qsizetype(manualTimes_.size()))
        return;
    std::vector<MediaTime> times = manualTimes_;
    times.erase(times.begin() + index);
    setManualTimes(std::move(times));
}

void CapturedTimes::clearManualTimes() {
    setManualTimes({});
}

void CapturedTimes::setManualTimes(std::vector<MediaTime> times) {
    if (storeIfChanged(manualTimes_, std::move(times)))
        Q_EMIT manualTimesChanged(manualTimes_);
}

} // namespace kf
