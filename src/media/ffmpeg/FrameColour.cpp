/*
 * Reads a decoded frame's colour matrix, range and bit depth, filling untagged values by
 * convention.
 */
#include "media/ffmpeg/FrameColour.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace kf {

AVColorSpace effectiveMatrix(const AVFrame& frame) {
    switch (frame.colorspace) {
    case AVCOL_SPC_UNSPECIFIED:
    case AVCOL_SPC_RESERVED:
        // Decides by size. Example: 1280×720 is taller than 576 and gets BT.709, while 720×576
        // gets SMPTE 170M.
        return frame.height > 576 || frame.width > 1024 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    default:
        return frame.colorspace;
    }
}

bool isFullRange(const AVFrame& frame) {
    if (frame.color_range == AVCOL_RANGE_JPEG)
        return true;
    if (frame.color_range == AVCOL_RANGE_MPEG)
        return false;
    switch (frame.format) { // the old "J" formats are full range by definition
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default: {
        const auto* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
        // Untagged RGB formats count as full range; every other format, including one FFmpeg does
        // not know, counts as video range.
        return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_RGB);
    }
    }
}

int sampleDepth(const AVFrame& frame) {
    const auto* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    // Falls back to 8 bits for an unknown format or one without components.
    return descriptor && descriptor->nb_components > 0 ? descriptor->comp[0].depth : 8;
}

} // namespace kf
