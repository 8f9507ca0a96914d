#include "ThumbKey.h"

#include <cmath>
#include <cstdlib>

namespace kf {

qint64 ThumbKey::millisecondsOf(double seconds) {
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

ThumbKey ThumbKey::of(MediaTime time, int widthBucket) {
    long long scaled = 0;
    if (!time.isNumeric() || __builtin_mul_overflow(time.value(), 1000LL, &scaled))
        return {millisecondsOf(time.seconds()), widthBucket};
    // In integers, so that keys never depend on how the seconds were rounded.
    const std::lldiv_t division = std::lldiv(scaled, time.timescale());
    qint64 millis = division.quot;
    if (2 * std::llabs(division.rem) >= time.timescale())
        millis += scaled < 0 ? -1 : 1;
    return {millis, widthBucket};
}

} // namespace kf
