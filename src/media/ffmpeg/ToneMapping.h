#pragma once

#include "media/ffmpeg/FFmpegResources.h"

#include <QImage>

namespace kf {

// Writes a linear-light picture (planar float RGB, BT.709 primaries, 1.0 = SDR reference white)
// into `image` as BT.709 code values for a display, 8 or 16 bits as the image's format has it
// (RGBX8888, RGBA8888, RGBX64 or RGBA64; alpha opaque). Above 1, light up to `peak` is rolled
// off with Hable's filmic curve on the brightest component, which keeps the hue, as
// libavfilter's tonemap filter does (desat 0); a peak of 1 or less only clips. The frame and the
// image have the same size. One pass from the float frame into the image: no tone-mapped float
// frame and no planar 8-bit frame in between, each as large as a 4K picture.
void toneMapInto(const AVFrame& linear, double peak, QImage& image);

} // namespace kf
