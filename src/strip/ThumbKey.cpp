#include "ThumbKey.h"

#include <cmath>

namespace kf {

qint64 ThumbKey::millisecondsOf(double seconds) {
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

ThumbKey ThumbKey::of(MediaTime time, int widthBucket) {
    return {millisecondsOf(time.seconds()), widthBucket};
}

} // namespace kf
