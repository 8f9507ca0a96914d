/*
 * Turns an extraction request into a StillPlan, and then into the frames a run writes. For scenes
 * it takes one still per shot from the shot analysis, measuring the video first when the scenes
 * carry no measurement; that still may already be kept whole or handed over. Every other mode
 * takes its planned times, with sharpest-nearby spans or a keyframe reach where the mode has an
 * interval. planFrames sends only the times that still need decoding to the FrameGenerator, and
 * StillFrames merges those results back with the analysed ones in plan order.
 */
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
    // For example, 12 frames at 24 fps give 0.5 s; without a positive rate there is no interval,
    // so planStills sets neither spans nor a keyframe reach.
    if (const auto* frames = std::get_if<IntervalFrames>(&mode); frames && nominalFrameRate > 0)
        return double(frames->count) / double(nominalFrameRate);
    return std::nullopt;
}

// The measuring pass may itself keep or hand over stills (StillTaking::whileMeasuring). Shots
// without a still span are skipped, and if none remain this throws noFramesToExport.
StillPlan planShots(const Scenes& scenes, const std::shared_ptr<const MediaAsset>& asset,
                    const AnalysisProgress& progress, std::stop_token stop,
                    const StillHandover& handOver) {
    std::shared_ptr<const FrameChanges> measured = scenes.measured;
    if (!measured)
        measured = std::make_shared<const FrameChanges>(measureFrameChanges(
            asset, progress, std::move(stop), StillTaking::whileMeasuring, handOver));
    StillPlan plan;
    plan.referenceFramesOnly = true;
    for (const Shot& shot : findShots(*measured, scenes.cuts)) {
        std::optional<FrameSpan> span = shotStillSpan(*measured, shot);
        if (!span)
            continue;
        AnalysedFrame analysed;
        if (std::optional<ChosenStill> chosen = chosenStill(*measured, shot, *span)) {
            // The analysis chose the frame: only it is decoded, or nothing where it was kept or
            // handed over.
            span->from = chosen->time;
            span->to = chosen->time;
            analysed.kept = std::move(chosen->kept);
            if (chosen->handedOver)
                analysed.handedOver = chosen->time;
        }
        // times, spans and analysed grow together, so index i in each names the same still;
        // planFrames and StillFrames rely on that.
        plan.times.push_back(span->time);
        plan.spans.push_back(*span);
        plan.analysed.push_back(std::move(analysed));
    }
    if (plan.spans.empty())
        throw ExtractionPipeline::ExtractionError::noFramesToExport(
            QCoreApplication::translate("kf::extraction", "no frame of the video could be read"));
    return plan;
}

} // namespace

std::vector<FrameSpan> sharpestNearbySpans(const std::vector<MediaTime>& times, double reach,
                                           double interval) {
    // The cap keeps neighbouring spans from overlapping: a reach of 2 s with a 1 s interval
    // becomes 0.5 s, so a still at 10 s is chosen from 9.5 to 10.5 s. A NaN, negative or infinite
    // reach becomes 0, a span of the time alone.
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
                     const AnalysisProgress& progress, std::stop_token stop,
                     const StillHandover& handOver) {
    if (const auto* scenes = std::get_if<Scenes>(&request.mode))
        return planShots(*scenes, asset, progress, std::move(stop), handOver);
    StillPlan plan;
    plan.times = ExtractionPipeline::plannedTimes(request.mode, metadata);
    const std::optional<double> interval = intervalOf(request.mode, metadata.nominalFrameRate);
    // Where both options are set, sharpest nearby wins over nearest keyframes; a 2 s interval lets
    // a keyframe lie up to 1 s from its time.
    if (request.sharpestNearby && interval)
        plan.spans = sharpestNearbySpans(plan.times, *request.sharpestNearby, *interval);
    else if (request.nearestKeyframes && interval)
        plan.keyframeReach = MediaTime::fromSeconds(*interval / 2, 1'000'000);
    return plan;
}

StillFrames::StillFrames(StillPlan plan, std::optional<FrameSequence> decoded, int bitsPerSample,
                         std::stop_token stop)
    : times_(std::move(plan.times)), analysed_(std::move(plan.analysed)),
      decoded_(std::move(decoded)), bitsPerSample_(bitsPerSample), stop_(std::move(stop)) {}

// Positions the analysis left undecided take the next decoded result; the decoded sequence holds
// exactly those times in the same order (planFrames), so the two stay in step.
std::optional<FrameResult> StillFrames::next() {
    if (position_ >= times_.size())
        return std::nullopt;
    const std::size_t position = position_++;
    if (position >= analysed_.size() || analysed_[position].needsDecoding())
        return decoded_ ? decoded_->next() : std::nullopt;
    // The stop is checked only before a kept or handed-over frame; decoded frames leave
    // cancellation to the FrameSequence.
    if (stop_.stop_requested())
        return std::nullopt;
    FrameResult result;
    result.requestedTime = times_[position];
    if (const std::optional<MediaTime>& handedOver = analysed_[position].handedOver) {
        result.actualTime = *handedOver;
        return result;
    }
    const KeptFrame& kept = *analysed_[position].kept;
    try {
        result.image = kept.image(bitsPerSample_);
        result.actualTime = kept.time();
    } catch (const MediaError& error) {
        // A kept frame that fails to read becomes this result's error instead of an exception, so
        // the next call carries on with the following still.
        result.error = error;
    }
    // Held no longer than needed.
    analysed_[position].kept.reset();
    return result;
}

// Builds a second plan of only the times that need decoding, so the generator decodes nothing the
// analysis already left. Without spans it asks for the frames at those times. With spans it asks
// for the sharpest frame of each span, scored on reference frames only when the plan says so. When
// nothing needs decoding, no sequence is made.
StillFrames planFrames(FrameGenerator& generator, StillPlan plan, std::stop_token stop,
                       int bitsPerSample) {
    generator.setKeyframeReach(plan.keyframeReach.value_or(MediaTime::zero()));
    StillPlan decoded{.times = {},
                      .spans = {},
                      .keyframeReach = plan.keyframeReach,
                      .referenceFramesOnly = plan.referenceFramesOnly,
                      .analysed = {}};
    for (std::size_t i = 0; i < plan.times.size(); ++i) {
        if (i < plan.analysed.size() && !plan.analysed[i].needsDecoding())
            continue;
        decoded.times.push_back(plan.times[i]);
        // spans is either empty or one per time, so spans[i] belongs to times[i].
        if (!plan.spans.empty())
            decoded.spans.push_back(plan.spans[i]);
    }
    std::optional<FrameSequence> sequence;
    if (!decoded.times.empty() && decoded.spans.empty()) {
        sequence = generator.images(std::move(decoded.times), stop);
    } else if (!decoded.times.empty()) {
        FrameScore score = sharpestFrameScore();
        score.referenceFramesOnly = decoded.referenceFramesOnly;
        sequence = generator.bestImages(std::move(decoded.spans), std::move(score), stop);
    }
    return StillFrames(std::move(plan), std::move(sequence), bitsPerSample, std::move(stop));
}

} // namespace kf
