#include "TimePlanning.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kf {

namespace {

// Where an interval plan starts and ends within a video of `duration`: the in and out points,
// kept inside the video. Empty when nothing of the video lies between them.
struct Span {
    double start = 0;
    double end = 0;
};

std::optional<Span> spanOf(const InOutPoints& points, double duration) {
    if (!std::isfinite(duration))
        return std::nullopt;
    const double start = std::max(0.0, points.inPoint.value_or(0.0));
    const double end = std::min(duration, points.outPoint.value_or(duration));
    if (!std::isfinite(start) || !(start <= end))
        return std::nullopt;
    return Span{start, end};
}

// Times start, start + s, start + 2s, ... each computed as one fused multiply-add, up to and
// including the end when a multiple lands exactly on it.
std::vector<MediaTime> stride(const InOutPoints& points, double duration, double step) {
    std::vector<MediaTime> times;
    const std::optional<Span> span = spanOf(points, duration);
    if (!span || !std::isfinite(step) || step <= 0)
        return times;
    for (std::size_t i = 0; i < kMaxPlannedTimes; ++i) {
        const double t = std::fma(static_cast<double>(i), step, span->start);
        if (t > span->end)
            break;
        times.push_back(MediaTime::fromSeconds(t));
        if (t == span->end)
            break;
    }
    return times;
}

double framesStep(std::int64_t count, float nominalFrameRate) {
    if (count < 1 || !(nominalFrameRate > 0))
        return 0;
    return static_cast<double>(count) / static_cast<double>(nominalFrameRate);
}

std::vector<MediaTime> plannedTimestamps(const std::vector<MediaTime>& input, double duration) {
    std::vector<double> seconds;
    seconds.reserve(input.size());
    for (const MediaTime& time : input) {
        const double s = time.seconds();
        if (std::isfinite(s) && s >= 0 && s <= duration)
            seconds.push_back(s);
    }
    std::sort(seconds.begin(), seconds.end());

    std::vector<MediaTime> times;
    double lastKept = 0;
    for (double s : seconds) {
        if (!times.empty() && s - lastKept < 0.001)
            continue;
        lastKept = s;
        times.push_back(MediaTime::fromSeconds(s));
        if (times.size() == kMaxPlannedTimes)
            break;
    }
    return times;
}

std::int64_t strideCount(const InOutPoints& points, double duration, double step) {
    const std::optional<Span> span = spanOf(points, duration);
    if (!span || !std::isfinite(step) || step <= 0)
        return 0;
    const double count = std::floor((span->end - span->start) / step) + 1;
    return static_cast<std::int64_t>(std::min(count, static_cast<double>(kMaxPlannedTimes)));
}

bool hasRate(float nominalFrameRate) {
    return nominalFrameRate > 0 && std::isfinite(nominalFrameRate);
}

// The step of an interval in seconds; 0 (no plan) when it would repeat frames.
double secondsStep(double seconds, float nominalFrameRate) {
    return isShorterThanOneFrame(seconds, nominalFrameRate) ? 0 : seconds;
}

} // namespace

bool isShorterThanOneFrame(double seconds, float nominalFrameRate) {
    // A hair of slack lets exactly one frame (1/30 s typed as a decimal) through.
    return hasRate(nominalFrameRate) && seconds > 0 &&
           seconds * static_cast<double>(nominalFrameRate) < 1 - 1e-9;
}

double shortestIntervalSeconds(float nominalFrameRate) {
    if (!hasRate(nominalFrameRate))
        return 0;
    return std::ceil(1000 / static_cast<double>(nominalFrameRate) - 1e-9) / 1000;
}

std::vector<MediaTime> planTimes(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate) {
    if (!(duration > 0))
        return {};
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return stride(interval->points, duration, secondsStep(interval->seconds, nominalFrameRate));
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return stride(frames->points, duration, framesStep(frames->count, nominalFrameRate));
    if (const auto* timestamps = std::get_if<Timestamps>(&mode))
        return plannedTimestamps(timestamps->times, duration);
    return {}; // shots are found in the frames, not planned from the duration
}

std::int64_t estimatedFrameCount(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate) {
    if (!(duration > 0))
        return 0;
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return strideCount(interval->points, duration,
                           secondsStep(interval->seconds, nominalFrameRate));
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return strideCount(frames->points, duration, framesStep(frames->count, nominalFrameRate));
    return static_cast<std::int64_t>(planTimes(mode, duration, nominalFrameRate).size());
}

} // namespace kf
