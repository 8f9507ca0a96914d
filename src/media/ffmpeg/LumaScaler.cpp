/*
 * Shrinks a decoded frame into a grey 8-bit picture that fits a given box, never enlarging it, so
 * that frames can be measured. The swscale context is kept between calls and rebuilt only when the
 * source size, source format or output size changes.
 */
#include "media/ffmpeg/LumaScaler.h"

#include "media/MediaError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace kf {

LumaPicture LumaScaler::scale(const AVFrame& frame, int maximumWidth, int maximumHeight) {
    if (frame.width <= 0 || frame.height <= 0)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video's frame has no picture."));
    // The fit never exceeds 1, so small frames keep their size; a 1920x1080 frame in a 64x64 box
    // gives fit 1/30 and a 64x36 picture.
    const double fit =
        std::min({1.0, double(maximumWidth) / frame.width, double(maximumHeight) / frame.height});
    // At least one pixel each way, so a very thin frame never rounds to zero.
    const int outWidth = std::max(1, int(std::lround(frame.width * fit)));
    const int outHeight = std::max(1, int(std::lround(frame.height * fit)));
    if (!context_ || frame.width != width_ || frame.height != height_ || frame.format != format_ ||
        outWidth != outWidth_ || outHeight != outHeight_) {
        // Area averaging: a shrink by thirty keeps no aliasing from fine detail, which would
        // otherwise read as change between frames.
        context_.reset(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format),
                                      outWidth, outHeight, AV_PIX_FMT_GRAY8, SWS_AREA, nullptr,
                                      nullptr, nullptr));
        if (!context_)
            throw MediaError(
                MediaError::Code::decodeFailed,
                QCoreApplication::translate("kf::media", "The video's frames cannot be measured."));
        // Recorded only once the context exists; after a failure the context is empty, so the next
        // call builds it anew.
        width_ = frame.width;
        height_ = frame.height;
        format_ = frame.format;
        outWidth_ = outWidth;
        outHeight_ = outHeight;
    }
    LumaPicture picture;
    picture.width = outWidth;
    picture.height = outHeight;
    picture.pixels.resize(std::size_t(outWidth) * std::size_t(outHeight));
    std::uint8_t* planes[4] = {picture.pixels.data(), nullptr, nullptr, nullptr};
    // Rows are packed with no padding, matching the pixel vector's size.
    const int strides[4] = {outWidth, 0, 0, 0};
    const int rc =
        sws_scale(context_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    // sws_scale gives the number of output rows written, or a negative error.
    if (rc <= 0)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video's frames cannot be measured."));
    return picture;
}

} // namespace kf
