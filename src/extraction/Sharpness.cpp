#include "Sharpness.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {
// The reduced picture the measure reads: wide enough that the blur of a moving camera at full
// size still spans a pixel or more.
constexpr int kMeasureWidth = 480;
// The handicap of a frame at the far edge of its span.
constexpr double kEdgeHandicap = 0.1;
} // namespace

double sharpness(const LumaPicture& picture) {
    if (picture.width < 3 || picture.height < 3)
        return 0;
    double sum = 0;
    double sumOfSquares = 0;
    for (int y = 1; y + 1 < picture.height; ++y) {
        for (int x = 1; x + 1 < picture.width; ++x) {
            const double laplacian = 4.0 * picture.at(x, y) - picture.at(x - 1, y) -
                                     picture.at(x + 1, y) - picture.at(x, y - 1) -
                                     picture.at(x, y + 1);
            sum += laplacian;
            sumOfSquares += laplacian * laplacian;
        }
    }
    const double count = double(picture.width - 2) * double(picture.height - 2);
    const double mean = sum / count;
    return std::max(0.0, sumOfSquares / count - mean * mean);
}

FrameScore sharpestFrameScore() {
    FrameScore score;
    score.lumaWidth = kMeasureWidth;
    score.measure = [](const LumaPicture& luma, MediaTime frameTime, const FrameSpan& span) {
        const double time = span.time.seconds();
        const double reach = std::max({time - span.from.seconds(), span.to.seconds() - time, 1e-9});
        const double offset = std::min(std::abs(frameTime.seconds() - time) / reach, 1.0);
        return sharpness(luma) * (1 - kEdgeHandicap * offset);
    };
    return score;
}

} // namespace kf
