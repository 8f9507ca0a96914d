#pragma once

#include "media/FrameRequest.h"
#include "media/LumaPicture.h"

namespace kf {

// How sharp a picture is: the variance of its Laplacian (local contrast), which motion blur
// and defocus lower. Comparable between frames of one video at one size; 0 for a flat picture
// or one smaller than 3 × 3.
double sharpness(const LumaPicture& picture);

// Rates the frames of a span for FrameGenerator::bestImages: the sharpest wins, and a frame at
// the far edge of the span needs a tenth more sharpness than one at its time, so that frames
// alike in sharpness (the measure varies a little from frame to frame of any video) give the
// frame nearest to the planned time.
FrameScore sharpestFrameScore();

// The score sharpestFrameScore gives a frame of `sharpness` shown at `frameTime` in `span`.
double sharpestFrameValue(double sharpness, MediaTime frameTime, const FrameSpan& span);

// The frames of a span are measured on their luma fitted within this many pixels a side: wide
// enough that the blur of a moving camera at full size still spans a pixel or more.
inline constexpr int kSharpnessWidth = 480;

} // namespace kf
