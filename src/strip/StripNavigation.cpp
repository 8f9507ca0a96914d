/*
 * Maps times to strip cell indexes and works out the targets of steps, jumps and page moves. The
 * time-based functions first clamp seconds into 0 … duration and fall back to a fixed answer when
 * a time or density is not usable.
 */
#include "strip/StripNavigation.h"

#include <algorithm>
#include <cmath>

namespace kf::StripNavigation {

namespace {

// The max is taken last, so a negative duration makes every result 0.
double clampedSeconds(double seconds, double duration) {
    return std::max(std::min(seconds, duration), 0.0);
}

} // namespace

qint64 cellIndexAt(MediaTime time, qint64 count, double duration, double density) {
    const double seconds = time.seconds();
    if (!std::isfinite(seconds) || count < 1 || !(density > 0))
        return -1;
    // Example: 2.26 s at density 2 gives round(4.52) = 5. A time past the end clamps to the
    // duration, and the min with count − 1 keeps the last cell when duration × density rounds up
    // to count.
    const double index = std::round(clampedSeconds(seconds, duration) * density);
    return std::min(count - 1, qint64(index));
}

qint64 stepBase(std::optional<MediaTime> heading, qint64 activeIndex, double duration,
                double density) {
    const double seconds = heading ? heading->seconds() : NAN;
    if (!std::isfinite(seconds) || !(density > 0))
        return std::max<qint64>(activeIndex, 0);
    // Unlike cellIndexAt, this index is not capped by a cell count.
    return qint64(std::round(clampedSeconds(seconds, duration) * density));
}

MediaTime jumpTarget(MediaTime from, double seconds, double duration) {
    double start = from.seconds();
    if (!std::isfinite(start))
        start = 0;
    return MediaTime::fromSeconds(clampedSeconds(start + seconds, duration), 600);
}

qint64 pageSize(double visibleHeight, double cellHeight, int cellsPerRow) {
    // Each row takes the cell height plus one point, so 300 points at cell height 99 hold
    // trunc(300 / 100) = 3 rows. A NaN or infinite quotient falls back to one row.
    double rows = std::trunc(visibleHeight / (cellHeight + 1));
    if (!std::isfinite(rows) || rows < 2)
        rows = 1;
    return qint64(rows) * std::max(cellsPerRow, 1);
}

} // namespace kf::StripNavigation
