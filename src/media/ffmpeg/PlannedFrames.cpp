#include "media/ffmpeg/PlannedFrames.h"

#include "media/ffmpeg/FrameSource.h"

namespace kf {

namespace {

MediaTime later(const MediaTime& time, const MediaTime& by) {
    if (!time.isNumeric() || !by.isNumeric() || !(by > MediaTime::zero()))
        return time;
    return MediaTime::fromSeconds(time.seconds() + by.seconds(), 1'000'000);
}

} // namespace

std::vector<PlanReach> FramePlan::reaches() const {
    std::vector<PlanReach> result;
    result.reserve(size());
    if (!spans.empty()) {
        // Every frame of a span is scored, from the keyframe before its start.
        for (const FrameSpan& span : spans)
            result.push_back({.from = span.from, .to = span.to});
        return result;
    }
    // A time is served from the keyframe before the last frame it accepts: the end of its
    // tolerance, or the time itself. A keyframe taken for its time is decoded on its own after a
    // seek of its own, so only the exact frame standing in for it counts.
    const bool keyframes = request.keyframeReach > MediaTime::zero();
    for (const MediaTime& time : times) {
        const MediaTime last = keyframes ? time : later(time, request.toleranceAfter);
        result.push_back({.from = last, .to = last});
    }
    return result;
}

FrameResult interruptedResult(const MediaTime& requestedTime) {
    FrameResult result;
    result.requestedTime = requestedTime;
    result.error = MediaError::interruptedError();
    return result;
}

FrameResult fetchPlanned(FrameSource& source, const FramePlan& plan, std::size_t position,
                         std::size_t end, std::optional<MediaTime>& lastDelivered,
                         std::stop_token stop) {
    FrameResult result;
    result.requestedTime = plan.times[position];
    UpcomingRequest upcoming{true, std::nullopt};
    if (position + 1 < end)
        upcoming.time =
            plan.spans.empty() ? plan.times[position + 1] : plan.spans[position + 1].from;
    try {
        if (plan.spans.empty())
            return source.fetch(result.requestedTime, plan.request, std::move(stop), upcoming);
        result = source.fetchBest(plan.spans[position], plan.request, plan.score, lastDelivered,
                                  std::move(stop), upcoming);
        lastDelivered = result.actualTime;
    } catch (const MediaError& error) {
        result.error = error;
    }
    return result;
}

} // namespace kf
