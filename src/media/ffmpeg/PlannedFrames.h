#pragma once

#include "media/DecodeRuns.h"
#include "media/FrameRequest.h"

#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

class FrameSource;

// What a frame sequence asks for: one result per time, or, with spans, the frame of each span
// that `score` rates highest.
struct FramePlan {
    FrameRequest request{};
    std::vector<MediaTime> times{};
    std::vector<FrameSpan> spans{}; // empty, or one per time
    FrameScore score{};

    std::size_t size() const { return times.size(); }
    // The frames each element may be taken from, for splitting the plan between decoders.
    std::vector<PlanReach> reaches() const;
};

// The result for element `position` of `plan`, from a decoder that serves the plan's elements in
// order up to `end` (exclusive) and nothing after them: knowing what comes next lets it stop
// reading early. `lastDelivered` carries the frame given for the element before, so that spans
// never give one frame twice; it is updated. A MediaError comes back in the result; throws
// CancelledError once `stop` is requested.
// The result for an element once the stop is requested.
FrameResult interruptedResult(const MediaTime& requestedTime);

FrameResult fetchPlanned(FrameSource& source, const FramePlan& plan, std::size_t position,
                         std::size_t end, std::optional<MediaTime>& lastDelivered,
                         std::stop_token stop);

} // namespace kf
