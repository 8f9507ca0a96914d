#pragma once

#include "FrameChange.h"
#include "SceneCuts.h"
#include "media/FrameRequest.h"
#include "media/MediaAsset.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace kf {

// What the shot analysis measured of a video: every frame's time, and the change of each
// measured frame from the measured frames before it. The frames between two measured ones were
// not decoded: no cut can fall among them (see MeasuredChanges). It does not depend on the
// sensitivity, so a video is measured once and its shots found again at once whenever the
// sensitivity or the minimum shot length changes.
struct FrameChanges {
    // Frame k of the video is shown from times[k]; ascending.
    std::vector<MediaTime> times;
    // The frame numbers of the measured frames, ascending, and the change of each.
    std::vector<std::size_t> measuredFrames;
    std::vector<FrameChange> changes;
    // Where the last frame's display ends: the end of the last shot.
    MediaTime end;
};

// One shot: its frames `firstFrame` … `firstFrame + frameCount - 1`, shown from `start` until
// `end`.
struct Shot {
    std::size_t firstFrame = 0;
    std::size_t frameCount = 0;
    MediaTime start;
    MediaTime end;
};

// Called with the share of the video measured so far, 0 to 1, whenever a whole per cent more is
// done; on the measuring thread.
using AnalysisProgress = std::function<void(double done)>;

// Reads the video once, decoded small, and measures the change of its frames. Runs on any
// thread; throws MediaError, or CancelledError once `stop` is requested (checked after every
// frame, and in the file's I/O).
FrameChanges measureFrameChanges(std::shared_ptr<const MediaAsset> asset,
                                 const AnalysisProgress& progress = {}, std::stop_token stop = {});

// The shots at these settings; the first and the last count. Empty when nothing was measured.
std::vector<Shot> findShots(const FrameChanges& measured, const CutSettings& settings);

// Where each shot's still is taken from: the sharpest frame of its first second (or of the
// whole shot when shorter), kept two frames clear of the cut when the shot is long enough. The
// span's time is its first frame, which wins among frames as sharp.
std::vector<FrameSpan> shotStillSpans(const FrameChanges& measured, const std::vector<Shot>& shots);

} // namespace kf
