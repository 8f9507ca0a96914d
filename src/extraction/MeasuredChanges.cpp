#include "MeasuredChanges.h"

#include "SceneCuts.h"

#include <algorithm>

namespace kf {

namespace {
// How many frames after a frame are measured before it is looked at: its neighbourhood, and
// time for the scan to have read the frames passed over before it.
constexpr std::size_t kSettled = kCutNeighbourhood + 4;
constexpr auto kLookBack = std::size_t(FrameChange::kLookBack);
} // namespace

void MeasuredChanges::add(ScannedFrame frame) {
    times_.push_back(frame.time);
    changes_.push_back(meter_.add(frame.luma));
    pictures_.push_back(std::move(frame.luma));
    look(false);
}

void MeasuredChanges::finish() {
    look(true);
}

void MeasuredChanges::look(bool toTheEnd) {
    while (looked_ < times_.size() && (toTheEnd || times_.size() - looked_ > kSettled)) {
        const std::size_t i = looked_++;
        if (!mayStartShot(changes_, i))
            continue;
        if (!scan_.passedOver(times_[i - 1], times_[i]) || !fillGapBefore(i)) {
            possibleStarts_.push_back(times_[i]);
            continue;
        }
        // The frames before the gap have other neighbours now: look at them again, as far back
        // as their pictures are kept.
        const std::size_t back = i > kCutNeighbourhood ? i - kCutNeighbourhood : 1;
        looked_ = std::max({back, firstWithPicture() + kLookBack, std::size_t(1)});
    }
    const std::size_t keepFrom =
        looked_ > kCutNeighbourhood + kLookBack ? looked_ - kCutNeighbourhood - kLookBack : 0;
    while (firstWithPicture() < keepFrom)
        pictures_.pop_front();
}

bool MeasuredChanges::fillGapBefore(std::size_t i) {
    std::vector<ScannedFrame> missed = scan_.between(times_[i - 1], times_[i]);
    if (missed.empty())
        return false;
    const std::size_t first = firstWithPicture();
    const auto at = std::ptrdiff_t(i);
    times_.insert(times_.begin() + at, missed.size(), MediaTime());
    changes_.insert(changes_.begin() + at, missed.size(), FrameChange());
    pictures_.insert(pictures_.begin() + (at - std::ptrdiff_t(first)), missed.size(), {});
    for (std::size_t k = 0; k < missed.size(); ++k) {
        times_[i + k] = missed[k].time;
        pictures_[i + k - first] = std::move(missed[k].luma);
    }
    // Measure again from the gap on, each frame against the frames now before it.
    FrameChangeMeter meter;
    for (std::size_t e = std::max(first, i >= kLookBack ? i - kLookBack : 0); e < times_.size();
         ++e) {
        const FrameChange change = meter.add(pictures_[e - first]);
        if (e >= i)
            changes_[e] = change;
    }
    meter_ = std::move(meter);
    return true;
}

} // namespace kf
