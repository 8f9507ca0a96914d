#pragma once

#include "ExtractionRequest.h"
#include "ShotAnalysis.h"
#include "VideoMetadata.h"
#include "media/FrameGenerator.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// The stills a run takes from one video: a time for each, and, where the frame is chosen by its
// sharpness, the span it is chosen from (one per time; empty when every still is the frame for
// its time).
struct StillPlan {
    std::vector<MediaTime> times;
    std::vector<FrameSpan> spans;
    // With the request's nearestKeyframes: how far from its time a still may take a keyframe.
    std::optional<MediaTime> keyframeReach;
};

// Plans the stills of `request` for the video of `asset`: the planned times of an interval or
// manual mode, with the spans of "sharpest nearby" where it is on, or one still per shot for
// scenes (measuring the video first when the mode does not carry its changes; `progress` follows
// that). Throws ExtractionPipeline::ExtractionError (noFramesToExport) when there are none,
// MediaError, or CancelledError.
StillPlan planStills(const ExtractionRequest& request,
                     const std::shared_ptr<const MediaAsset>& asset, const VideoMetadata& metadata,
                     const AnalysisProgress& progress = {}, std::stop_token stop = {});

// The frames of the plan, in its order, from `generator`.
FrameSequence planFrames(FrameGenerator& generator, StillPlan plan, std::stop_token stop = {});

// The spans of "sharpest nearby": `reach` seconds either side of each time, but never more than
// half of `interval`, so that the spans of two times never overlap.
std::vector<FrameSpan> sharpestNearbySpans(const std::vector<MediaTime>& times, double reach,
                                           double interval);

} // namespace kf
