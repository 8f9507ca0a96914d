#pragma once

#include "ExtractionRequest.h"
#include "ShotAnalysis.h"
#include "VideoMetadata.h"
#include "media/FrameGenerator.h"
#include "media/KeptFrame.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// What the shot analysis left of a still's frame, so that it is not decoded again: the frame
// kept whole, or the time of the frame it handed over (StillHandover) to be written while it
// measured. Neither where the frame is decoded.
struct AnalysedFrame {
    std::optional<KeptFrame> kept{};
    std::optional<MediaTime> handedOver{};

    bool needsDecoding() const { return !kept && !handedOver; }
};

// The stills a run takes from one video: a time for each, and, where the frame is chosen by its
// sharpness, the span it is chosen from (one per time; empty when every still is the frame for
// its time).
struct StillPlan {
    std::vector<MediaTime> times;
    std::vector<FrameSpan> spans;
    // With the request's nearestKeyframes: how far from its time a still may take a keyframe.
    std::optional<MediaTime> keyframeReach;
    // Only the frames other frames refer to take part in a span (FrameScore), as for shots.
    bool referenceFramesOnly = false;
    // Empty, or one per time: what the shot analysis left of the still's frame.
    std::vector<AnalysedFrame> analysed{};
};

// The frames of a plan, in its order: the frames the plan carries kept, the others decoded.
class StillFrames {
public:
    // The next result, or nullopt after the last, or once the stop is requested before a kept
    // frame (see FrameSequence::next). A frame the analysis handed over comes with its own time
    // and no picture: it is written already.
    std::optional<FrameResult> next();
    // How many decoders serve the sequence at once.
    std::size_t decoderCount() const { return decoded_ ? decoded_->decoderCount() : 1; }

private:
    friend StillFrames planFrames(FrameGenerator&, StillPlan, std::stop_token, int);
    StillFrames(StillPlan plan, std::optional<FrameSequence> decoded, int bitsPerSample,
                std::stop_token stop);

    std::vector<MediaTime> times_;
    std::vector<AnalysedFrame> analysed_;
    std::optional<FrameSequence> decoded_;
    int bitsPerSample_ = 8;
    std::stop_token stop_;
    std::size_t position_ = 0;
};

// Plans the stills of `request` for the video of `asset`: the planned times of an interval or
// manual mode, with the spans of "sharpest nearby" where it is on, or one still per shot for
// scenes (measuring the video first when the mode does not carry its changes; `progress` follows
// that, and the stills it chooses go to `handOver`). Throws ExtractionPipeline::ExtractionError
// (noFramesToExport) when there are none, MediaError, or CancelledError.
StillPlan planStills(const ExtractionRequest& request,
                     const std::shared_ptr<const MediaAsset>& asset, const VideoMetadata& metadata,
                     const AnalysisProgress& progress = {}, std::stop_token stop = {},
                     const StillHandover& handOver = {});

// The frames of the plan, in its order, from `generator` where they are not kept; a kept frame
// comes with `bitsPerSample` as the generator's setting (FrameGenerator::setBitsPerSample).
StillFrames planFrames(FrameGenerator& generator, StillPlan plan, std::stop_token stop = {},
                       int bitsPerSample = 8);

// The spans of "sharpest nearby": `reach` seconds either side of each time, but never more than
// half of `interval`, so that the spans of two times never overlap.
std::vector<FrameSpan> sharpestNearbySpans(const std::vector<MediaTime>& times, double reach,
                                           double interval);

} // namespace kf
