#pragma once

#include "media/MediaTime.h"

#include <cstddef>
#include <vector>

namespace kf {

// The frames one element of a plan may be taken from: those presented within [from, to]. A time
// asked for exactly reaches from itself to itself.
struct PlanReach {
    MediaTime from;
    MediaTime to;
};

// Consecutive elements of a plan, [first, first + count), that one decoder serves in plan order.
struct DecodeRun {
    std::size_t first = 0;
    std::size_t count = 0;

    friend bool operator==(const DecodeRun&, const DecodeRun&) = default;
};

// Splits a plan into runs that several decoders can serve at once without decoding any frame
// twice: a run ends where the next element's frames lie wholly between other keyframes than the
// element before it, since a decoder reaching the next element seeks to its keyframe anyway.
// `keyframes` are the keyframes' presentation times in increasing order; without them the plan
// stays one run. Elements whose time is not a point on the timeline (invalid, indefinite) join
// the run before them: they fail without decoding. Every element lands in exactly one run, and
// the runs follow the plan's order.
std::vector<DecodeRun> splitIntoDecodeRuns(const std::vector<PlanReach>& plan,
                                           const std::vector<MediaTime>& keyframes);

} // namespace kf
