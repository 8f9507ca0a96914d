#pragma once

#include "media/LumaPicture.h"
#include "media/MediaAsset.h"

#include <memory>
#include <optional>
#include <stop_token>

namespace kf {

class VideoDecoder;
class LumaScaler;

// One frame of a scan: its own time on the media timeline and its small grey picture.
struct ScannedFrame {
    MediaTime time;
    LumaPicture luma;
};

// Reads every frame of the asset's first video track once, from the first to the last, in
// presentation order, as small grey pictures for measuring. Decoding takes every shortcut that
// a picture this small cannot show (see VideoDecoder::Purpose::measures). Used by one thread at
// a time.
class LumaScan {
public:
    // Pictures fit within `maximumWidth` × `maximumHeight`. Throws MediaError (noVideoStream,
    // openFailed, decodeFailed) or CancelledError once `stop` is requested.
    LumaScan(std::shared_ptr<const MediaAsset> asset, int maximumWidth, int maximumHeight,
             std::stop_token stop);
    ~LumaScan();
    LumaScan(const LumaScan&) = delete;
    LumaScan& operator=(const LumaScan&) = delete;

    // The next frame, or nullopt after the last. Throws MediaError or CancelledError.
    std::optional<ScannedFrame> next();

private:
    std::shared_ptr<const MediaAsset> asset_;
    int maximumWidth_;
    int maximumHeight_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<LumaScaler> scaler_;
};

} // namespace kf
