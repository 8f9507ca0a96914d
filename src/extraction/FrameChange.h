#pragma once

#include "media/LumaPicture.h"

#include <array>
#include <deque>

namespace kf {

// How much a frame differs from the frames just before it, each difference the mean absolute
// difference of two small grey pictures: 0 for the same picture, 1 for black against white.
struct FrameChange {
    // How many earlier frames `fromEarlier` reaches back to: a flash of light, or a frame that
    // stands alone, lasts fewer frames than this.
    static constexpr int kLookBack = 6;
    static constexpr int kRegions = 4;

    double fromPrevious = 0;
    // The share of the picture's regions (a grid of kRegions × kRegions) that changed from the
    // previous frame at least half as much as the whole picture did: near 1 where the whole
    // picture changed, as at a cut, small where one part of it did (a clock ticking, a caption).
    double spread = 0;
    // fromEarlier[k] is the difference from the frame k + 2 frames back; 1 where there is none.
    std::array<double, kLookBack - 1> fromEarlier{};

    // The difference from the frame `framesBack` (2 … kLookBack) frames back.
    double from(int framesBack) const { return fromEarlier[std::size_t(framesBack - 2)]; }
};

// The mean absolute difference of two pictures of one size, from 0 to 1; 1 when their sizes
// differ (the video changed its shape).
double pictureDifference(const LumaPicture& a, const LumaPicture& b);

// How evenly the difference of two pictures of one size spreads over them (see
// FrameChange::spread); 1 when their sizes differ, 0 when they are the same.
double differenceSpread(const LumaPicture& a, const LumaPicture& b);

// Measures each frame of a sequence against the frames just before it.
class FrameChangeMeter {
public:
    // The change of `picture`, the next frame, from those added before it.
    FrameChange add(LumaPicture picture);

private:
    std::deque<LumaPicture> recent_; // newest first
};

} // namespace kf
