#pragma once

#include "ExportDefaults.h"
#include "SceneCuts.h"
#include "media/MediaTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kf {

// The part of a video an interval export covers, in seconds on the media timeline: from the in
// point to the out point, both included. An absent point is that end of the video.
struct InOutPoints {
    std::optional<double> inPoint;
    std::optional<double> outPoint;

    bool isWholeVideo() const { return !inPoint && !outPoint; }
    friend bool operator==(const InOutPoints&, const InOutPoints&) = default;
};

// One frame every `seconds`, from the in point (the start).
struct IntervalSeconds {
    IntervalSeconds() = default;
    IntervalSeconds(double seconds, InOutPoints points = {}) : seconds(seconds), points(points) {}

    double seconds = exportDefaults::intervalSeconds;
    InOutPoints points;
    friend bool operator==(const IntervalSeconds&, const IntervalSeconds&) = default;
};

// One frame every `count` source frames, from the in point (the start).
struct IntervalFrames {
    IntervalFrames() = default;
    IntervalFrames(std::int64_t count, InOutPoints points = {}) : count(count), points(points) {}

    std::int64_t count = 30;
    InOutPoints points;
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
