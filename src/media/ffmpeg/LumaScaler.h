#pragma once

#include "media/LumaPicture.h"
#include "media/ffmpeg/FFmpegResources.h"

namespace kf {

// Reduces decoded frames to small grey pictures: the luma alone, averaged over the area each
// output pixel covers, whatever the frame's pixel format. The display matrix and pixel aspect
// are left alone: measures compare frames of one video with each other.
class LumaScaler {
public:
    // Fits the picture within `maximumWidth` × `maximumHeight`, keeping its shape; a frame
    // already that small keeps its size. Throws MediaError (decodeFailed) when the frame cannot
    // be converted.
    LumaPicture scale(const AVFrame& frame, int maximumWidth, int maximumHeight);

private:
    int width_ = 0, height_ = 0, format_ = -1, outWidth_ = 0, outHeight_ = 0;
    ffmpeg::SwsContextPtr context_;
};

} // namespace kf
