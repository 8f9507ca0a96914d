#pragma once

#include "ExtractionMode.h"
#include "media/MediaTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kf {

// No plan is longer than this: a day of 60 fps video frame by frame fits, while an absurd
// interval or duration cannot exhaust memory.
inline constexpr std::size_t kMaxPlannedTimes = 6'000'000;

// Whether an interval of `seconds` is shorter than one frame at `nominalFrameRate`: such a plan
// would ask for the same frame again and again, so it plans nothing. False without a rate.
bool isShorterThanOneFrame(double seconds, float nominalFrameRate);

// The shortest interval in whole milliseconds that is at least one frame long: what to suggest
// in place of one that is shorter. 0 without a rate.
double shortestIntervalSeconds(float nominalFrameRate);

// The exact, ascending list of times an export extracts. Every time has timescale 600.
// `duration` is where the picture ends: no plan asks for a time past the last frame. Scenes plan
// nothing here: their stills come from the shot analysis (planStills).
std::vector<MediaTime> planTimes(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate);

// The count shown before an export starts; may differ from the plan by one at the end of an
// interval run, because it divides where the plan multiplies.
std::int64_t estimatedFrameCount(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate);

} // namespace kf
