#include "media/LumaScan.h"

#include "media/MediaError.h"
#include "media/ffmpeg/LumaScaler.h"
#include "media/ffmpeg/VideoDecoder.h"

#include <QCoreApplication>

namespace kf {

LumaScan::LumaScan(std::shared_ptr<const MediaAsset> asset, int maximumWidth, int maximumHeight,
                   std::stop_token stop)
    : asset_(std::move(asset)), maximumWidth_(maximumWidth), maximumHeight_(maximumHeight),
      scaler_(std::make_unique<LumaScaler>()) {
    if (asset_->videoTracks().empty())
        throw MediaError(MediaError::Code::noVideoStream,
                         QCoreApplication::translate("kf::media", "File has no video track"));
    decoder_ =
        std::make_unique<VideoDecoder>(asset_->source(), asset_->videoTracks().front().streamIndex,
                                       std::move(stop), VideoDecoder::Purpose::measures);
}

LumaScan::~LumaScan() = default;

std::optional<ScannedFrame> LumaScan::next() {
    const ffmpeg::FramePtr frame = decoder_->nextFrame();
    if (!frame)
        return std::nullopt;
    return ScannedFrame{decoder_->clock().mediaTime(frame->best_effort_timestamp),
                        scaler_->scale(*frame, maximumWidth_, maximumHeight_)};
}

} // namespace kf
