#pragma once

#include "ExportDefaults.h"
#include "media/MediaTime.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace kf {

// One frame every `seconds`, from 0.
struct IntervalSeconds {
    double seconds = exportDefaults::intervalSeconds;
    friend bool operator==(const IntervalSeconds&, const IntervalSeconds&) = default;
};

// One frame every `count` source frames, from 0.
struct IntervalFrames {
    std::int64_t count = 30;
    friend bool operator==(const IntervalFrames&, const IntervalFrames&) = default;
};

// Exactly these times: the manual captures.
struct Timestamps {
    std::vector<MediaTime> times;
    friend bool operator==(const Timestamps&, const Timestamps&) = default;
};

using ExtractionMode = std::variant<IntervalSeconds, IntervalFrames, Timestamps>;

} // namespace kf
