#pragma once

#include "FrameChange.h"
#include "media/LumaScan.h"

#include <deque>
#include <utility>
#include <vector>

namespace kf {

// The changes of the frames a scan gives, in order, with the frames it passed over decoded and
// measured wherever a cut may fall among them: between two measured frames that stand out as a
// cut might, so that every cut found later, at any sensitivity, lies on its own frame.
class MeasuredChanges {
public:
    explicit MeasuredChanges(LumaScan& scan) : scan_(scan) {}

    // The scan's next frame. Throws what LumaScan::between throws.
    void add(ScannedFrame frame);
    // After the scan's last frame.
    void finish();

    // The frames found since the last call that may start a shot (mayStartShot), when they were
    // looked at; a frame looked at again after a gap was filled before it may come twice.
    std::vector<MediaTime> takePossibleStarts() { return std::exchange(possibleStarts_, {}); }

    // The frames measured, in presentation order, and the change of each.
    const std::vector<MediaTime>& times() const { return times_; }
    const std::vector<FrameChange>& changes() const { return changes_; }

private:
    void look(bool toTheEnd);
    // Measures the frames passed over before frame i; false when there were none to decode.
    bool fillGapBefore(std::size_t i);
    std::size_t firstWithPicture() const { return times_.size() - pictures_.size(); }

    LumaScan& scan_;
    std::vector<MediaTime> times_;
    std::vector<FrameChange> changes_;
    // The pictures of the latest frames, as many as looking at them again may need.
    std::deque<LumaPicture> pictures_;
    FrameChangeMeter meter_;
    std::size_t looked_ = 1; // the frames before it were looked at
    std::vector<MediaTime> possibleStarts_;
};

} // namespace kf
