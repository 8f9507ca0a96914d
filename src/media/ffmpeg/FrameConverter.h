#pragma once

#include "media/VideoTrackInfo.h"
#include "media/ffmpeg/FFmpegResources.h"
#include "media/ffmpeg/PictureFilter.h"

#include <QImage>
#include <QSize>

namespace kf {

// Turns decoded frames into upright sRGB images at display size: one swscale pass that
// converts the colours and scales, then the track's quarter turn or mirror. Frames that are
// interlaced, HDR or wide gamut are deinterlaced, tone-mapped and gamut-mapped first
// (PictureFilter); the others take the swscale pass alone.
class FrameConverter {
public:
    // `maximumWidth` limits the upright width (0 = none); the aspect ratio is kept. With
    // `bitsPerSample` 16, a source of more than 8 bits gives a 16-bit image (Format_RGBX64 or
    // Format_RGBA64); otherwise the image is Format_RGBX8888 (Format_RGBA8888 with alpha).
    // `neighbours` lets an interlaced frame be compared with the frames around it.
    // Throws MediaError (decodeFailed) when the frame cannot be converted.
    QImage convert(const AVFrame& frame, const VideoTrackInfo& track, int maximumWidth,
                   int bitsPerSample = 8, FrameNeighbours neighbours = {});

    // The upright size convert() gives a frame of `frameSize` with pixel aspect `aspect`.
    static QSize outputSize(QSize frameSize, AVRational aspect, const DisplayMatrix& transform,
                            int maximumWidth);

private:
    struct Setup {
        int width = 0, height = 0, format = -1;
        int outWidth = 0, outHeight = 0, outFormat = -1;
        int colorspace = -1;
        bool fullRange = false;
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    // An image whose pixels the caller fills; its cleanup hands the buffer back.
    QImage allocateImage(QSize size, qsizetype stride, QImage::Format format);

    Setup setup_;
    ffmpeg::SwsContextPtr context_;
    PictureFilter filter_;
    // Buffers for images too large for the heap, all of poolBytes_.
    ffmpeg::BufferPoolPtr pool_;
    qsizetype poolBytes_ = 0;
};

} // namespace kf
