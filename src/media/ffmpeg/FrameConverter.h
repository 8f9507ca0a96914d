#pragma once

#include "media/VideoTrackInfo.h"
#include "media/ffmpeg/FFmpegResources.h"

#include <QImage>
#include <QSize>

namespace kf {

// Turns decoded frames into upright 8-bit sRGB images at display size: one swscale pass that
// converts the colours and scales, then the track's quarter turn or mirror.
class FrameConverter {
public:
    // `maximumWidth` limits the upright width (0 = none); the aspect ratio is kept.
    // Throws MediaError (decodeFailed) when the frame cannot be converted.
    QImage convert(const AVFrame& frame, const VideoTrackInfo& track, int maximumWidth);

    // The upright size convert() gives a frame of `frameSize` with pixel aspect `aspect`.
    static QSize outputSize(QSize frameSize, AVRational aspect, const DisplayMatrix& transform,
                            int maximumWidth);

private:
    struct Setup {
        int width = 0, height = 0, format = -1;
        int outWidth = 0, outHeight = 0;
        int colorspace = -1;
        bool fullRange = false;
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    Setup setup_;
    ffmpeg::SwsContextPtr context_;
};

} // namespace kf
