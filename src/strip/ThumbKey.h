#pragma once

#include "media/MediaTime.h"

#include <QHashFunctions>
#include <QtGlobal>

namespace kf {

// Identifies one cached thumbnail: a sample time to the millisecond and the cell-width class
// its bitmap was rendered for (60, 120 or 240). Times that round to the same millisecond share
// a key.
struct ThumbKey {
    qint64 timeMillis = 0;
    int widthBucket = 0;

    // Milliseconds are seconds × 1000 rounded half away from zero. `time` must be numeric.
    static ThumbKey of(MediaTime time, int widthBucket);
    static qint64 millisecondsOf(double seconds);

    friend bool operator==(const ThumbKey&, const ThumbKey&) = default;
};

inline size_t qHash(const ThumbKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.timeMillis, key.widthBucket);
}

} // namespace kf
