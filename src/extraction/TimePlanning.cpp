#include "TimePlanning.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// Times 0, s, 2s, ... each computed as one fused multiply-add, up to and including the
// duration when a multiple lands exactly on it.
std::vector<MediaTime> stride(double duration, double step) {
    std::vector<MediaTime> times;
    if (!std::isfinite(duration) || !std::isfinite(step) || step <= 0)
        return times;
    for (std::size_t i = 0; i < kMaxPlannedTimes; ++i) {
        const double t = std::fma(static_cast<double>(i), step, 0.0);
        if (t > duration)
            break;
        times.push_back(MediaTime::fromSeconds(t));
        if (t == duration)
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

std::int64_t strideCount(double duration, double step) {
    if (!std::isfinite(duration) || !std::isfinite(step) || step <= 0)
        return 0;
    const double count = std::floor(duration / step) + 1;
    return static_cast<std::int64_t>(std::min(count, static_cast<double>(kMaxPlannedTimes)));
}

} // namespace

std::vector<MediaTime> planTimes(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate) {
    if (!(duration > 0))
        return {};
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return stride(duration, interval->seconds);
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return stride(duration, framesStep(frames->count, nominalFrameRate));
    if (const auto* timestamps = std::get_if<Timestamps>(&mode))
        return plannedTimestamps(timestamps->times, duration);
    return {}; // shots are found in the frames, not planned from the duration
}

std::int64_t estimatedFrameCount(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate) {
    if (!(duration > 0))
        return 0;
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return strideCount(duration, interval->seconds);
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return strideCount(duration, framesStep(frames->count, nominalFrameRate));
    return static_cast<std::int64_t>(planTimes(mode, duration, nominalFrameRate).size());
}

} // namespace kf
