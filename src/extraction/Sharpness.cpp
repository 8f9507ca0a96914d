/*
 * Rates frames by sharpness, measured as the variance of a four-neighbour Laplacian over a
 * picture's inner pixels. The rating is then lowered by up to a tenth according to how far the
 * frame lies from its span's planned time.
 */
#include "Sharpness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kf {

namespace {
// The handicap of a frame at the far edge of its span.
constexpr double kEdgeHandicap = 0.1;
} // namespace

double sharpness(const LumaPicture& picture) {
    if (picture.width < 3 || picture.height < 3)
        return 0;
    // Whole numbers: the sums stay exact, and the loop runs on integers.
    std::int64_t sum = 0;
    std::int64_t sumOfSquares = 0;
    const auto width = std::size_t(picture.width);
    // Border rows and columns are skipped because they lack a neighbour, so a 3 × 3 picture gives
    // one value.
    for (int y = 1; y + 1 < picture.height; ++y) {
        const std::uint8_t* row = picture.pixels.data() + std::size_t(y) * width;
        const std::uint8_t* above = row - width;
        const std::uint8_t* below = row + width;
        std::int64_t rowSum = 0;
        std::int64_t rowSquares = 0;
        for (std::size_t x = 1; x + 1 < width; ++x) {
            const int laplacian = 4 * row[x] - row[x - 1] - row[x + 1] - above[x] - below[x];
            rowSum += laplacian;
            rowSquares += laplacian * laplacian;
        }
        sum += rowSum;
        sumOfSquares += rowSquares;
    }
    const double count = double(picture.width - 2) * double(picture.height - 2);
    const double mean = double(sum) / count;
    // The variance is the mean of squares minus the squared mean; the floor at 0 absorbs a small
    // negative from rounding.
    return std::max(0.0, double(sumOfSquares) / count - mean * mean);
}

double sharpestFrameValue(double sharpness, MediaTime frameTime, const FrameSpan& span) {
    const double time = span.time.seconds();
    // The 1e-9 floor keeps the division finite for a span of a single instant.
    const double reach = std::max({time - span.from.seconds(), span.to.seconds() - time, 1e-9});
    // Example: time 10, from 10, to 11, frame at 10.5 gives offset 0.5, so the value is 0.95 ×
    // sharpness. Frames farther out are capped at 0.9.
    const double offset = std::min(std::abs(frameTime.seconds() - time) / reach, 1.0);
    return sharpness * (1 - kEdgeHandicap * offset);
}

FrameScore sharpestFrameScore() {
    FrameScore score;
    score.lumaWidth = kSharpnessWidth;
    score.measure = [](const LumaPicture& luma, MediaTime frameTime, const FrameSpan& span) {
        return sharpestFrameValue(sharpness(luma), frameTime, span);
    };
    return score;
}

} // namespace kf
