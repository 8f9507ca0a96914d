#pragma once

#include "ExportDefaults.h"
#include "SceneCuts.h"
#include "media/MediaTime.h"

#include <cstdint>
#include <memory>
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

struct FrameChanges;

// One still per shot, the shots found by the shot analysis of the video.
struct Scenes {
    CutSettings cuts;
    // The video's measured changes when they are known already (the window keeps them for the
    // loaded video); a run without them measures the video first.
    std::shared_ptr<const FrameChanges> measured;
    friend bool operator==(const Scenes&, const Scenes&) = default;
};

using ExtractionMode = std::variant<IntervalSeconds, IntervalFrames, Timestamps, Scenes>;

} // namespace kf
