#include "strip/CapturedMarks.h"

#include <algorithm>
#include <cmath>

namespace kf {

bool isCapturedCell(const std::vector<MediaTime>& capturedTimes, MediaTime cellTime,
                    double density) {
    const double cell = cellTime.seconds();
    if (capturedTimes.empty() || !(density > 0) || !std::isfinite(cell))
        return false;
    const double reach = 0.5 / density;
    // The nearest captured times are the first one at or after the cell and the one before it.
    const auto next = std::lower_bound(
        capturedTimes.begin(), capturedTimes.end(), cell,
        [](const MediaTime& time, double seconds) { return time.seconds() < seconds; });
    if (next != capturedTimes.end() && std::abs(next->seconds() - cell) < reach)
        return true;
    return next != capturedTimes.begin() && std::abs(std::prev(next)->seconds() - cell) < reach;
}

} // namespace kf
