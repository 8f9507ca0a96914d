#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace kf {

// How a decoded frame's pixels are to be read, with the conventions for what it leaves
// untagged: the matrix of its size (HD BT.709, SD BT.601), video range for YUV and grey, full
// range for RGB.
AVColorSpace effectiveMatrix(const AVFrame& frame);
bool isFullRange(const AVFrame& frame);
// Bits per sample of the frame's first component (8 for yuv420p, 10 for yuv420p10le).
int sampleDepth(const AVFrame& frame);

} // namespace kf
