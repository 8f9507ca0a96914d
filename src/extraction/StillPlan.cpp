#include "StillPlan.h"

#include "ExtractionPipeline.h"
#include "Sharpness.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// The distance between planned times, where the mode has one.
std::optional<double> intervalOf(const ExtractionMode& mode, float nominalFrameRate) {
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return interval->seconds;
    if (const auto* frames = std::get_if<IntervalFrames>(&mode); frames && nominalFrameRate > 0)
        return double(frames->count) / double(nominalFrameRate);
    return std::nullopt;
}

StillPlan planShots(const Scenes& scenes, const std::shared_ptr<const MediaAsset>& asset,
                    const AnalysisProgress& progress, std::stop_token stop) {
    std::shared_ptr<const FrameChanges> measured = scenes.measured;
    if (!measured)
        measured = std::make_shared<const FrameChanges>(
            measureFrameChanges(asset, progress, std::move(stop)));
    StillPlan plan;
    plan.spans = shotStillSpans(*measured, findShots(*measured, scenes.cuts));
    if (plan.spans.empty())
        throw ExtractionPipeline::ExtractionError::noFramesToExport(
            QCoreApplication::translate("kf::extraction", "no frame of the video could be read"));
    for (const FrameSpan& span : plan.spans)
        plan.times.push_back(span.time);
    return plan;
}

} // namespace

std::vector<FrameSpan> sharpestNearbySpans(const std::vector<MediaTime>& times, double reach,
                                           double interval) {
    reach = std::min(reach, interval / 2);
    if (!(reach > 0) || !std::isfinite(reach))
        reach = 0;
    std::vector<FrameSpan> spans;
    spans.reserve(times.size());
    for (const MediaTime& time : times) {
        const double t = time.seconds();
        // Microseconds keep the span's bounds true to a frame of any rate.
        spans.push_back({time, MediaTime::fromSeconds(t - reach, 1'000'000),
                         MediaTime::fromSeconds(t + reach, 1'000'000)});
    }
    return spans;
}

StillPlan planStills(const ExtractionRequest& request,
                     const std::shared_ptr<const MediaAsset>& asset, const VideoMetadata& metadata,
                     const AnalysisProgress& progress, std::stop_token stop) {
    if (const auto* scenes = std::get_if<Scenes>(&request.mode))
        return planShots(*scenes, asset, progress, std::move(stop));
    StillPlan plan;
    plan.times = ExtractionPipeline::plannedTimes(request.mode, metadata);
    const std::optional<double> interval = intervalOf(request.mode, metadata.nominalFrameRate);
    if (request.sharpestNearby && interval)
        plan.spans = sharpestNearbySpans(plan.times, *request.sharpestNearby, *interval);
    else if (request.nearestKeyframes && interval)
        plan.keyframeReach = MediaTime::fromSeconds(*interval / 2, 1'000'000);
    return plan;
}

FrameSequence planFrames(FrameGenerator& generator, StillPlan plan, std::stop_token stop) {
    generator.setKeyframeReach(plan.keyframeReach.value_or(MediaTime::zero()));
    if (plan.spans.empty())
        return generator.images(std::move(plan.times), std::move(stop));
    return generator.bestImages(std::move(plan.spans), sharpestFrameScore(), std::move(stop));
}

} // namespace kf
