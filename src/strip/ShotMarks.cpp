#include "strip/ShotMarks.h"

#include <algorithm>
#include <cmath>

namespace kf {

bool isShotStartCell(const std::vector<MediaTime>& shotStarts, MediaTime cellTime, double density) {
    const double cell = cellTime.seconds();
    if (shotStarts.empty() || !(density > 0) || !std::isfinite(cell))
        return false;
    // The last start at or before the cell is the one that can mark it.
    const auto after = std::upper_bound(
        shotStarts.begin(), shotStarts.end(), cell,
        [](double seconds, const MediaTime& start) { return seconds < start.seconds(); });
    if (after == shotStarts.begin())
        return false;
    return std::prev(after)->seconds() > cell - 1 / density;
}

} // namespace kf
