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

// The exact, ascending list of times an export extracts. Every time has timescale 600. Scenes
// plan nothing here: their stills come from the shot analysis (planStills).
std::vector<MediaTime> planTimes(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate);

// The count shown before an export starts; may differ from the plan by one at the end of an
// interval run, because it divides where the plan multiplies.
std::int64_t estimatedFrameCount(const ExtractionMode& mode, double duration,
                                 float nominalFrameRate);

} // namespace kf
