#include "strip/ShotMarks.h"

#include <algorithm>

namespace kf {

bool isShotStartCell(const std::vector<MediaTime>& shotStarts, const StripGeometry& geometry,
                     qint64 index) {
    if (shotStarts.empty() || !geometry.isDensityUsable() || index < 0)
        return false;
    // The cells' own times, as the strip rounds them, so that a start falls to exactly one cell.
    const MediaTime cell = geometry.sampleTime(index);
    const auto after =
        std::upper_bound(shotStarts.begin(), shotStarts.end(), cell,
                         [](const MediaTime& t, const MediaTime& start) { return t < start; });
    if (after == shotStarts.begin())
        return false;
    return index == 0 || *std::prev(after) > geometry.sampleTime(index - 1);
}

} // namespace kf
