#pragma once

#include "ShotAnalysis.h"
#include "media/LumaScan.h"

#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace kf {

// Takes the stills of the shots that may start, while a scan that keeps its frames
// (LumaScan::Frames::kept) reads the video: for each such shot, the sharpness of the frames it
// decoded in the shot's first second, and the frame that wins there, kept whole. The frames of
// the last moments are held until it is known whether a shot starts before them; the winner is
// handed over where a handover takes it, else kept. Memory stays bounded, and a still that does
// not fit is left to be decoded again.
class ShotStills {
public:
    // A shot's still is taken from the frame `clearFrames` after its start (counting every frame,
    // decoded or passed over) to the last frame within `reachSeconds` of the start.
    ShotStills(const LumaScan& scan, std::size_t clearFrames, double reachSeconds,
               StillHandover handOver = {});

    // Every frame the scan gives, in order.
    void add(const ScannedFrame& frame);
    // A frame, given already, that may start a shot; a time told twice counts once.
    void mayStartAt(const MediaTime& time);
    // After the scan's last frame: what was measured, in increasing order of the shots' starts.
    std::vector<StillMeasures> finish();

private:
    struct Recent {
        KeptFrame frame;
        std::optional<double> sharpness{};
    };
    struct Contender {
        KeptFrame frame;
        double sharpness = 0;
    };
    struct Span {
        StillMeasures measures;
        // The frames that may still win, whatever the span's end turns out to be.
        std::vector<Contender> contenders{};
    };

    static double sharpnessOf(Recent& recent);
    // Opens the start's span; false while the frames after the start are not all read yet.
    bool openSpan(const MediaTime& start);
    double reachEnd(const MediaTime& start) const;
    void offer(Span& span, const KeptFrame& frame, double sharpness) const;
    void close(Span& span);

    const LumaScan& scan_;
    std::size_t clearFrames_;
    double reachSeconds_;
    StillHandover handOver_;
    std::deque<Recent> recent_;
    std::size_t recentBytes_ = 0;
    // The latest frame measured whose picture is not held.
    std::optional<MediaTime> latestMissing_;
    std::vector<Span> open_;
    std::vector<StillMeasures> closed_;
    std::set<MediaTime> starts_;
    std::vector<MediaTime> waiting_;
    std::size_t keptBytes_ = 0;
};

} // namespace kf
