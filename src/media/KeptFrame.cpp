/*
 * Keeps a decoded frame, shared through a shared pointer, so it can be reduced to a small grey
 * picture now and converted to a full-size image later; the constructor records how much buffer
 * memory the frame holds.
 */
#include "media/KeptFrame.h"

#include "media/VideoTrackInfo.h"
#include "media/ffmpeg/FrameConverter.h"
#include "media/ffmpeg/LumaScaler.h"

namespace kf {

KeptFrame::KeptFrame(MediaTime time, std::shared_ptr<const AVFrame> frame,
                     std::shared_ptr<const VideoTrackInfo> track)
    : time_(time), frame_(std::move(frame)), track_(std::move(track)) {
    // Adds up every non-null buffer the frame references, so bytes() covers all of its planes.
    for (const AVBufferRef* buffer : frame_->buf)
        if (buffer)
            bytes_ += buffer->size;
}

LumaPicture KeptFrame::luma(int maximumWidth) const {
    // Frames measured one after another at one size share the scaler's set-up.
    thread_local LumaScaler scaler;
    return scaler.scale(*frame_, maximumWidth, maximumWidth);
}

QImage KeptFrame::image(int bitsPerSample) const {
    // Any depth above 8 asks for 16-bit output, so a request for 10 gives the same result as one
    // for 16.
    return FrameConverter().convert(*frame_, *track_, 0, bitsPerSample > 8 ? 16 : 8);
}

} // namespace kf
