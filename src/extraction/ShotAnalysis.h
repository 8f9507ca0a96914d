#pragma once

#include "FrameChange.h"
#include "SceneCuts.h"
#include "media/FrameRequest.h"
#include "media/KeptFrame.h"
#include "media/MediaAsset.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// The frames the analysis measured for the still of a shot that may start at `shotStart`: each
// frame it decoded (for H.264 and HEVC in MP4 or Matroska, the frames other frames refer to)
// from the frame two after the start to the last one within a second of it, with its sharpness.
struct StillMeasures {
    struct Frame {
        MediaTime time{};
        double sharpness = 0;
    };
    MediaTime shotStart{};
    MediaTime from{};
    MediaTime to{};
    std::vector<Frame> frames{};
    // The frame that is the still where the shot lasts a second or more, decoded exactly and
    // kept whole; absent where memory did not allow, or where it was handed over instead.
    std::optional<KeptFrame> kept{};
    // The time of that frame where it was handed over (StillHandover) instead of kept.
    std::optional<MediaTime> handedOver{};
};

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
    // Where the analysis took the stills while it measured: for each frame that may start a
    // shot, in increasing order of its time.
    std::vector<StillMeasures> stills{};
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

// Whether the analysis takes the shots' stills (FrameChanges::stills) as it reads the video: for
// an export that follows, which then decodes next to nothing again. It costs the decoder's
// shortcuts that change pixels, and memory for the frames of the last second or so.
enum class StillTaking { none, whileMeasuring };

// Takes a still the analysis has chosen, as soon as it is chosen (on the measuring thread), for
// the export that follows to write it while the analysis goes on. Returns whether it took it; a
// still not taken is kept as memory allows.
using StillHandover = std::function<bool(const KeptFrame& still)>;

// Reads the video once, decoded small, and measures the change of its frames. Runs on any
// thread; throws MediaError, or CancelledError once `stop` is requested (checked after every
// frame, and in the file's I/O). With stills taken, each chosen still goes to `handOver` where
// one is given.
FrameChanges measureFrameChanges(std::shared_ptr<const MediaAsset> asset,
                                 const AnalysisProgress& progress = {}, std::stop_token stop = {},
                                 StillTaking stills = StillTaking::none,
                                 const StillHandover& handOver = {});

// The shots at these settings; the first and the last count. Empty when nothing was measured.
std::vector<Shot> findShots(const FrameChanges& measured, const CutSettings& settings);

// Where each shot's still is taken from: the sharpest frame of its first second (or of the
// whole shot when shorter), kept two frames clear of the cut when the shot is long enough. The
// span's time is its first frame, which wins among frames as sharp.
std::vector<FrameSpan> shotStillSpans(const FrameChanges& measured, const std::vector<Shot>& shots);
// The same for one shot; nullopt for a shot without frames.
std::optional<FrameSpan> shotStillSpan(const FrameChanges& measured, const Shot& shot);

// The frame of `span` among those `measures` holds that sharpestFrameScore rates highest, the
// earliest of frames alike (as FrameGenerator::bestImages has it); nullopt when none lies there.
std::optional<MediaTime> sharpestMeasured(const StillMeasures& measures, const FrameSpan& span);

// The still of a shot whose span is `span`, as the analysis chose it while it measured: the frame
// of the span that sharpestFrameScore rates highest among those it decoded, and that frame
// itself where it was kept, or word that it was handed over. Nullopt where the analysis did not
// measure that span whole: the frames of the span are then measured anew, among the same frames.
struct ChosenStill {
    MediaTime time{};
    std::optional<KeptFrame> kept{};
    bool handedOver = false;
};
std::optional<ChosenStill> chosenStill(const FrameChanges& measured, const Shot& shot,
                                       const FrameSpan& span);

} // namespace kf
