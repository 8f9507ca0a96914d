#pragma once

#include "FrameChange.h"

#include <cstddef>
#include <span>
#include <vector>

namespace kf {

// How readily a change of picture counts as a cut.
struct CutSettings {
    static constexpr double kDefaultSensitivity = 0.5;
    static constexpr double kDefaultMinimumShotSeconds = 1.0;
    // A day: longer than any shot.
    static constexpr double kLongestMinimumShotSeconds = 86'400;

    // 0 finds only the plainest cuts, 1 every change that stands out at all.
    double sensitivity = kDefaultSensitivity;
    // No shot is shorter: a flicker of changes within it makes one cut at most.
    double minimumShotSeconds = kDefaultMinimumShotSeconds;

    friend bool operator==(const CutSettings&, const CutSettings&) = default;
};

// How many changes either side of a frame findCuts compares it with.
inline constexpr std::size_t kCutNeighbourhood = 12;

// The first frame of every shot, ascending; frame 0 always starts one. `changes[i]` is frame i's
// change and `times[i]` its time in seconds (ascending, as long as `changes`).
//
// A frame starts a shot when its change from the previous frame stands out from the changes
// around it on both sides, so that the steady change of a pan or of fast motion, and the
// spread-out change of a fade or dissolve, cut nothing, while a cut between two dark shots,
// small as it is, still stands out from the stillness around it. A change that soon returns to
// the picture before it (a flash, a frame that stands alone) is no cut either, nor one confined
// to a part of the picture (a counter ticking over, a caption appearing). Of cuts closer
// than the minimum shot length, to each other or to either end, the stronger is kept.
std::vector<std::size_t> findCuts(std::span<const FrameChange> changes,
                                  std::span<const double> times, const CutSettings& settings);

// Whether frame i stands out as findCuts asks of a cut at the highest sensitivity, the minimum
// shot length aside: every cut that findCuts finds at any setting is such a frame. Needs the
// changes of kCutNeighbourhood frames after i, or all of them to the end.
bool mayStartShot(std::span<const FrameChange> changes, std::size_t i);

} // namespace kf
